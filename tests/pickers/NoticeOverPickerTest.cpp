// A picker that keeps itself in front while its record box is empty gives way to a notice: the
// message dialog shown while the picker is open stands in front of it, whichever picker.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "observation/EntryFrameFixture.h"
#include "observation/FrmKashf.h"
#include "observation/messages_clouds.h"
#include "pickers/FrmNTF.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"
#include "pickers/messages_ntf.h"
#include "shell/FrmERR.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;

struct Holder {
    const char* name;
    std::function<Form&(App&)> open;
};

TEST(NoticeOverPicker, EveryPickerThatHoldsTheFrontGivesWayToTheMessageDialog) {
    const Holder holders[] = {
        {"FrmBCO", [](App& a) -> Form& { return a.form<pickers::FrmBCO>(); }},
        {"FrmBCOBCOY", [](App& a) -> Form& { return a.form<pickers::FrmBCOBCOY>(); }},
        {"Frmgozashteh1", [](App& a) -> Form& { return a.form<pickers::Frmgozashteh1>(); }},
        {"FrmNTF", [](App& a) -> Form& { return a.form<pickers::FrmNTF>(); }},
        {"FrmZamin", [](App& a) -> Form& { return a.form<pickers::FrmZamin>(); }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        testsupport::ScriptedRun run;
        App& app = run.app;
        observation::FrmKashf* k = nullptr;
        Form* picker = nullptr;
        // A new report: every box a picker fills is empty.
        run.ui.run([&] {
            app.form<archive::FrmDisplayKashf>();
            k = &app.form<observation::FrmKashf>();
            k->show();
            picker = &h.open(app);
            picker->show();
        });
        ASSERT_EQ(app.activeForm(), picker);
        // It holds the front against the entry window ...
        run.ui.focus(k->Text74);
        ASSERT_EQ(app.activeForm(), picker);
        // ... and not against a notice.
        run.ui.run([&] { shell::ShowMessage(app, "  پيام  "); });
        auto* err = app.peek<shell::FrmERR>();
        ASSERT_NE(err, nullptr);
        EXPECT_TRUE(err->visible());
        EXPECT_EQ(app.activeForm(), err);
        // Once the notice is read, the picker is in front again.
        run.ui.click(err->Command1);
        EXPECT_EQ(app.activeForm(), picker);
    }
}

// No picker opens over a notice of the message dialog, nor the question an opener asks: a
// click on a weather picture while a refusal is up brings the refusal to the front to be read.
class NoticeFirst : public entrytest::EntryFrame {};

TEST_F(NoticeFirst, NoPickerOpensWhileANoticeIsUp) {
    const struct {
        const char* what;
        const char* report;
        observation::PickerMode mode;
        platform::forms::Image observation::FrmKashf::*picture;
    } openers[] = {
        {"recent weather", "METAR    ", observation::PickerMode::RecentMetar, &observation::FrmKashf::Image7},
        {"first METAR weather", "METAR    ", observation::PickerMode::FirstMetar,
         &observation::FrmKashf::Image10},
        {"W1", "SYNOP    ", observation::PickerMode::W1, &observation::FrmKashf::Image2},
        {"SYNOP weather", "SYNOP    ", observation::PickerMode::SynopWw, &observation::FrmKashf::Image1},
    };
    observation::FrmKashf& k = open();
    app.module<observation::PickerWindows>().onShow = nullptr;  // the picker windows themselves
    for (const auto& o : openers) {
        SCOPED_TRACE(o.what);
        pickType(o.report);
        closeMessage();
        ui.run([&] {
            k.Text4.setText("8000");
            // The refusal of a low cloud height, left up.
            shell::ShowMessage(app, observation::cloudmsg::kReenterLowBase);
            k.show();
        });
        auto* err = app.peek<shell::FrmERR>();
        ASSERT_TRUE(err && err->visible());
        // The entry window shown again by the program waits behind it.
        ASSERT_EQ(app.activeForm(), err);
        std::set<Form*> before;
        for (Form* f : app.loadedForms())
            if (f->visible()) before.insert(f);
        host.clearLog();
        ui.click(k.*o.picture);
        EXPECT_TRUE(host.messages().empty());  // no question
        for (Form* f : app.loadedForms())
            if (f->visible() && !before.count(f)) ADD_FAILURE() << f->name() << " opened over the notice";
        EXPECT_EQ(app.activeForm(), err);
        EXPECT_EQ(err->Label1.caption(), observation::cloudmsg::kReenterLowBase);
        // Read and closed, the picture opens its picker.
        ui.click(err->Command1);
        host.answerNext(mb::Yes);  // the phenomenon question, where it is asked
        ui.click(k.*o.picture);
        EXPECT_EQ(observation::members(app).Imag, o.mode);
        EXPECT_NE(app.activeForm(), &k);
        const std::vector<Form*> opened = app.loadedForms();
        for (Form* f : opened)
            if (f->visible() && !before.count(f)) ui.run([f] { f->unload(); });
        ui.run([&] { k.show(); });
    }
}

// While a notice is up it is the window in use: what the observer clicks behind it (the entry
// window, a picture, a box) brings the notice to the front, and
// his Enter then closes it; the refused box stays empty with the focus, and nothing opens.
TEST_F(NoticeFirst, AClickBehindANoticeLeavesItTheKeys) {
    using observation::FrmKashf;
    const struct {
        const char* what;
        std::function<void(FrmKashf&)> click;
    } clicks[] = {
        {"the entry window, then its recent-weather picture",
         [this](FrmKashf& k) {
             ui.activate(k);
             ui.click(k.Image7);
         }},
        {"the recent-weather picture alone", [this](FrmKashf& k) { ui.click(k.Image7); }},
        {"the entry window alone", [this](FrmKashf& k) { ui.activate(k); }},
        {"another box of the entry window",
         [this](FrmKashf& k) {
             ui.activate(k);
             ui.click(k.Text9);
         }},
    };
    FrmKashf& k = open();
    pickType("METAR    ");
    closeMessage();
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        pickers.clear();
        ui.run([&] { k.show(); });
        ui.type(k.Text7, "2600");
        ui.enter();
        auto* err = app.peek<shell::FrmERR>();
        ASSERT_TRUE(err && err->visible());
        ASSERT_EQ(err->Label1.caption(), observation::cloudmsg::kReenterLowBase);
        ASSERT_EQ(k.Text7.text(), "");
        c.click(k);
        EXPECT_EQ(app.activeForm(), err);
        ui.advance(keys::kAnswerGraceMs + 100);
        ui.enter();
        EXPECT_FALSE(app.isLoaded<shell::FrmERR>() && app.peek<shell::FrmERR>()->visible());
        EXPECT_EQ(k.Text7.text(), "");
        EXPECT_EQ(app.activeForm(), &k);
        EXPECT_EQ(app.focused(), &k.Text7);
        EXPECT_TRUE(pickers.empty());
    }
}

// The home picture clicked behind a notice takes the observer nowhere: the notice is read first,
// and the entry window stays with the report being typed.
TEST_F(NoticeFirst, TheHomePictureBehindANoticeWaitsForIt) {
    observation::FrmKashf& k = open();
    pickType("METAR    ");
    closeMessage();
    ui.type(k.Text7, "2600");
    ui.enter();
    auto* err = app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    ui.click(k.Image13);
    ASSERT_EQ(app.peek<observation::FrmKashf>(), &k);  // not unloaded, not loaded afresh
    EXPECT_TRUE(k.visible());
    EXPECT_EQ(app.activeForm(), err);
}

// The notice that asks for the pressure change, raised as the tendency picker closes, is the
// window in use once the picker is gone: the observer's first Enter closes it.
TEST(NoticeOverPicker, ThePressureChangeNoticeIsTheWindowInUse) {
    testsupport::ScriptedRun run;
    App& app = run.app;
    observation::FrmKashf* k = nullptr;
    run.ui.run([&] {
        app.form<archive::FrmDisplayKashf>();
        k = &app.form<observation::FrmKashf>();
        k->show();
        k->Text1.setText("03");
        k->Text18.setText("850.3");
        // The tendency boxes of a synoptic report; nothing stored three hours back.
        k->Text38.setVisible(true);
        k->Text25.setVisible(true);
        pickers::FrmNTF::openFromEntryWindow(app);
    });
    ASSERT_TRUE(app.isLoaded<pickers::FrmNTF>());
    run.ui.click(app.form<pickers::FrmNTF>().picture(2));
    EXPECT_FALSE(app.isLoaded<pickers::FrmNTF>());
    auto* err = app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), pickers::msg::kEnterPressureChange);
    EXPECT_EQ(app.activeForm(), err);
    EXPECT_EQ(k->activeControl(), &k->Text25);
    run.ui.advance(keys::kAnswerGraceMs + 100);
    run.ui.enter();
    EXPECT_FALSE(app.isLoaded<shell::FrmERR>() && app.peek<shell::FrmERR>()->visible());
    EXPECT_EQ(app.activeForm(), k);
    EXPECT_EQ(app.focused(), &k->Text25);
}

}  // namespace
