// A picker the entry window opened closes with it, its choice not taken, however the window
// closes; and while one is open no composer and no save goes on beneath it without a word.
#include <functional>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "observation/PickerWindows.h"
#include "observation/messages_header.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/FrmNTF.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"

namespace {

using namespace savetest;
using observation::Picker;
using observation::PickerMode;

// A picker as the entry window opens it: the mode it fills and the window.
struct OpenedPicker {
    const char* what;
    PickerMode mode;
    std::function<void(App&)> open;
    std::function<Form*(App&)> peek;
    // Keeps itself in front while the record has nothing of it: a press on the entry window
    // gives it the focus back, and goes no further.
    bool keepsInFront = false;
};

template <class T>
OpenedPicker shown(const char* what, PickerMode mode, Picker p, bool keepsInFront = false) {
    return {what, mode, [p](App& a) { observation::showPicker(a, p); }, [](App& a) { return a.peek<T>(); },
            keepsInFront};
}

const std::vector<OpenedPicker>& everyPicker() {
    static const std::vector<OpenedPicker> pickers = {
        shown<pickers::FrmFeali>("present weather", PickerMode::SecondMetar, Picker::Feali),
        shown<pickers::FrmGozashteh>("recent weather", PickerMode::RecentMetar, Picker::Gozashteh),
        shown<pickers::Frmgozashteh1>("past weather W1", PickerMode::W1, Picker::Gozashteh1),
        shown<pickers::FrmGozashteh2>("past weather W2", PickerMode::W2, Picker::Gozashteh2),
        shown<pickers::FrmBCO>("sky letters", PickerMode::FirstMetar, Picker::BCO),
        shown<pickers::FrmBCOY>("dry sky letters", PickerMode::FirstMetar, Picker::BCOY),
        shown<pickers::FrmBCOBCOY>("all sky letters", PickerMode::RecentMetar, Picker::BCOBCOY),
        shown<pickers::FrmZamin>("state of ground", PickerMode::None, Picker::Zamin, true),
        {"pressure tendency", PickerMode::None, [](App& a) { pickers::FrmNTF::openFromEntryWindow(a); },
         [](App& a) -> Form* { return a.peek<pickers::FrmNTF>(); }},
    };
    return pickers;
}

// The program on the scripted host, one for each case.
class OpenPicker : public SaveScenario {
public:
    void TestBody() override {}
    using SaveScenario::app;
    using SaveScenario::chooseObserver;
    using SaveScenario::code;
    using SaveScenario::composeSynop;
    using SaveScenario::dialogText;
    using SaveScenario::host;
    using SaveScenario::k;
    using SaveScenario::members;
    using SaveScenario::pressShown;
    using SaveScenario::record;
    using SaveScenario::typed;
    using SaveScenario::ui;

    // A SYN & MET report of a 24-hour station, its first METAR weather picked and its QNH given.
    FrmKashf& synMet() {
        stationIs(words::kStationType24h);
        FrmKashf& f = typed("SYN & MET", "06", {2009, 3, 14, 6, 30, 0},
                            {{"Text15", "-4.9"}, {"Text10", "0"}, {"Text11", "0"}, {"Text19", "1012.3"}});
        rainPicked();
        ui.run([&] {
            f.Text38.setVisible(true);
            f.Text25.setVisible(true);
            f.Text68.setText("5");
        });
        return f;
    }
    Form* open(const OpenedPicker& p) {
        ui.run([&] {
            members().Imag = p.mode;
            p.open(app);
        });
        Form* w = p.peek(app);
        return w && w->visible() ? w : nullptr;
    }
    void closeDialog() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
    // What the pickers write outside the entry window: the pending record's weather boxes and the
    // coded groups.
    std::vector<std::string> picks() {
        auto& r = record();
        return {r.TXTWW1.text(), r.TXTWW3.text(),     r.TXTWW4.text(),     r.TXTWW5.text(),
                r.TXTWW6.text(), code().Text4.text(), code().Text47.text()};
    }
};

// Every picker left open as the entry window closes, by its button back to the main window or by
// the close box: the picker closes with it, its choice not taken.
TEST(EveryPicker, ClosesWithTheEntryWindow) {
    const struct {
        const char* what;
        std::function<void(OpenPicker&)> close;
        bool keepsThePendingRecord;
    } ways[] = {
        {"back to the main window",
         [](OpenPicker& t) {
             t.ui.hover(t.k().Image12);
             t.ui.click(t.k().Image13);
         },
         false},
        {"the close box", [](OpenPicker& t) { t.ui.close(t.k()); }, true},
    };
    for (const auto& way : ways) {
        for (const OpenedPicker& p : everyPicker()) {
            SCOPED_TRACE(std::string(p.what) + ", " + way.what);
            OpenPicker t;
            t.synMet();
            Form* picker = t.open(p);
            ASSERT_NE(picker, nullptr);
            ASSERT_EQ(picker->owner(), &t.k());
            const std::vector<std::string> before = t.picks();
            FrmKashf* const entry = &t.k();
            way.close(t);
            // The main window's activation may load a fresh entry window, never shown.
            ASSERT_NE(t.app.peek<FrmKashf>(), entry);
            EXPECT_EQ(p.peek(t.app), nullptr) << "the picker outlived the entry window";
            // Nothing was picked on its way out.
            if (way.keepsThePendingRecord) {
                EXPECT_EQ(t.picks(), before);
            }
        }
    }
}

// The present weather picker hidden by a vicinity choice, which leaves it loaded: the save closes
// it with the entry window.
TEST_F(OpenPicker, APickerHiddenByItsChoiceClosesWithTheSave) {
    FrmKashf& f = synMet();
    Form* picker = open(everyPicker().front());
    ASSERT_NE(picker, nullptr);
    ui.pick(static_cast<pickers::FrmFeali*>(picker)->CmbVC, "None");
    ASSERT_TRUE(app.isLoaded<pickers::FrmFeali>());
    ASSERT_FALSE(picker->visible());
    composeSynop();
    pressShown(f.Command4);
    ASSERT_EQ(members().Command4Click, 1) << dialogText();
    chooseObserver();
    ui.click(f.ZAKHIREH);
    ASSERT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_FALSE(app.isLoaded<pickers::FrmFeali>());
}

// While a picker of the entry window is open, every composer button and the save say which one is
// open, and compose and store nothing: the message that stood goes as any refused press's does,
// and the picker stays open for the pick. Closed, the presses go on.
TEST(EveryPicker, APressBeneathItSaysWhichIsOpen) {
    const struct {
        const char* what;
        CommandButton FrmKashf::*button;
        const TextBox FrmKashf::*message;
    } presses[] = {
        {"SYNOP", &FrmKashf::Cmdsynop, &FrmKashf::txtSYN},
        {"reduced SYNOP", &FrmKashf::cmdsynop1218, nullptr},
        {"METAR", &FrmKashf::Command4, &FrmKashf::TXTMET},
        {"SPECI", &FrmKashf::Command8, &FrmKashf::TXTSPE},
        {"save", &FrmKashf::ZAKHIREH, nullptr},
    };
    for (const OpenedPicker& p : everyPicker()) {
        SCOPED_TRACE(p.what);
        OpenPicker t;
        FrmKashf& f = t.synMet();
        t.ui.run([&] { f.txt1.setText("0630"); });
        t.composeSynop();
        t.pressShown(f.Command4);
        ASSERT_EQ(t.members().Command4Click, 1) << t.dialogText();
        t.chooseObserver();
        Form* picker = t.open(p);
        ASSERT_NE(picker, nullptr);
        const std::string word = observation::msg::pickerStillOpen(picker->caption());
        for (const auto& press : presses) {
            SCOPED_TRACE(press.what);
            t.host.clearLog();
            const std::string before = press.message ? (f.*press.message).text() : "";
            t.pressShown(f.*press.button);
            EXPECT_EQ(t.host.messages(), std::vector<std::string>{});
            if (p.keepsInFront) {
                // The picker in front took the press back: nothing done, nothing withdrawn.
                EXPECT_EQ(t.dialogText(), "");
                ASSERT_NE(t.app.focused(), nullptr);
                EXPECT_EQ(&t.app.focused()->form(), picker);
                if (press.message) {
                    EXPECT_EQ((f.*press.message).text(), before);
                }
            } else {
                EXPECT_EQ(t.dialogText(), word);
                if (press.message) {
                    EXPECT_EQ((f.*press.message).text(), "");
                }
            }
            EXPECT_TRUE(t.app.isLoaded<FrmKashf>());
            EXPECT_EQ(p.peek(t.app), picker);
            EXPECT_TRUE(picker->visible());
            t.closeDialog();
        }
        if (!p.keepsInFront) {
            const auto& m = t.members();
            EXPECT_EQ(m.CmdsynopClick + m.Command4Click + m.Command8Click, 0);
        }
    }
}

// The observer's case: a SPECI at 3000 m, whose present weather picker opens from its picture with
// no question. The SPECI pressed beneath it composes nothing and says so; picked, the SPECI carries
// the weather group.
TEST_F(OpenPicker, ASpeciBeneathThePresentWeatherPickerWaitsForThePick) {
    stationIs(words::kStationType24h);
    FrmKashf& f = typed("SPECI    ", "", {2009, 3, 14, 10, 20, 0},
                        {{"Text15", "-4.9"},
                         {"Text10", "0"},
                         {"Text11", "0"},
                         {"Text19", "1012.3"},
                         {"txt1", "1015"},
                         {"Text4", "3000"},
                         {"TxtVM", ""},
                         {"Text31", "90"}});
    ui.click(f.Image10);
    auto* picker = app.peek<pickers::FrmFeali>();
    ASSERT_TRUE(picker && picker->visible()) << dialogText();
    pressShown(f.Command8);
    EXPECT_EQ(dialogText(), observation::msg::pickerStillOpen(picker->caption()));
    EXPECT_EQ(f.TXTSPE.text(), "");
    EXPECT_EQ(members().Command8Click, 0);
    closeDialog();
    ui.click(picker->P(10));  // mist
    ASSERT_FALSE(app.isLoaded<pickers::FrmFeali>()) << ::testing::PrintToString(host.messages());
    pressShown(f.Command8);
    EXPECT_EQ(dialogText(), "");
    EXPECT_NE(f.TXTSPE.text().find(" BR "), std::string::npos) << f.TXTSPE.text();
}

}  // namespace
