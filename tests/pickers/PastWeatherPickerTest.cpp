// The past-weather pickers: both windows on the scripted host opened from the entry window of a
// new SYNOP report (the W2 <= W1 rule and the group are PastWeatherTest).
#include <gtest/gtest.h>

#include <string>

#include "archive/FrmDisplayKashf.h"
#include "observation/EntryFrameFixture.h"
#include "observation/FrmKashf.h"
#include "observation/PickerWindows.h"
#include "observation/messages_header.h"
#include "pickers/PastWeather.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/messages_pastweather.h"
#include "pickers/messages_titles.h"
#include "platform/forms/Layout.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"

namespace {

using namespace platform::forms;
using namespace pickers;

class PastWeatherPickers : public entrytest::EntryFrame {
protected:
    void SetUp() override {
        open();
        pickType("SYNOP    ", "1", "1");
        app.module<observation::PickerWindows>().onShow = nullptr;
        ui.run([&] { members().wwSynop = "61"; });
    }
    PastWeatherMembers& chosen() { return PastWeatherWindow::members(app); }
    template <class W>
    bool shown() const {
        return app.isLoaded<W>() && app.peek<W>()->visible();
    }
    Frmgozashteh1& openW1() {
        ui.click(k().Image2);
        return app.form<Frmgozashteh1>();
    }
    FrmGozashteh2& openW2() {
        ui.click(k().Image9);
        return app.form<FrmGozashteh2>();
    }
    // W1 and W2 as the record, the members, the pictures and the group show them.
    std::string written() {
        return record().TXTWW5.text() + "|" + record().TXTWW6.text() + "|" + chosen().ww1 + "|" +
               chosen().ww2 + "|" + code().Text85.text();
    }
    // The text of the modal message the next step shows; the observer closes it.
    std::string message;
    void closeTheMessageOnceShown() {
        host.onNextModal([this](Form& f) {
            auto& err = dynamic_cast<shell::FrmERR&>(f);
            message = err.Label1.caption();
            ui.click(err.Command1);
        });
    }
};

TEST_F(PastWeatherPickers, EscClosesEitherWithoutAPick) {
    ui.click(openW1().w(6));
    FrmGozashteh2& w2 = openW2();
    ASSERT_EQ(app.activeForm(), &w2);
    EXPECT_EQ(w2.Command1.caption(), msg::kCancel);
    ui.escape();
    EXPECT_FALSE(app.isLoaded<FrmGozashteh2>());
    EXPECT_TRUE(k().isBlank(k().Image9));
    EXPECT_EQ(written(), "6||6||7616/");
    // W1 reopened (its picture cleared first) goes the same way.
    ui.click(k().Image2);
    Frmgozashteh1& w1 = openW1();
    ASSERT_EQ(app.activeForm(), &w1);
    ui.escape();
    EXPECT_FALSE(app.isLoaded<Frmgozashteh1>());
    EXPECT_TRUE(k().isBlank(k().Image2));
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PastWeatherPickers, W1ThenW2WriteTheirBoxesAndTheGroup) {
    ui.click(openW1().w(6));
    EXPECT_FALSE(shown<Frmgozashteh1>());
    EXPECT_EQ(k().Image2.picture(), pastWeatherPicture(6));
    EXPECT_EQ(written(), "6||6||7616/");

    FrmGozashteh2& w2 = openW2();
    ASSERT_TRUE(shown<FrmGozashteh2>());
    closeTheMessageOnceShown();
    ui.click(w2.w(7));
    EXPECT_EQ(message, msg::kW2AboveW1);
    EXPECT_TRUE(shown<FrmGozashteh2>());
    EXPECT_TRUE(k().isBlank(k().Image9));
    EXPECT_EQ(written(), "6||6||7616/");

    ui.click(w2.w(6));
    EXPECT_EQ(k().Image9.picture(), pastWeatherPicture(6));
    EXPECT_EQ(written(), "6|6|6|6|76166");
}

// The two windows look alike: each says which past weather a pick sets.
TEST_F(PastWeatherPickers, EachWindowSaysWhichPastWeatherItSets) {
    Frmgozashteh1& w1 = openW1();
    EXPECT_EQ(w1.LabTitle.caption(), msg::kTitleW1);
    EXPECT_TRUE(w1.LabTitle.shown());
    ui.click(w1.w(6));
    FrmGozashteh2& w2 = openW2();
    EXPECT_EQ(w2.LabTitle.caption(), msg::kTitleW2);
    EXPECT_TRUE(w2.LabTitle.shown());
    EXPECT_NE(std::string(msg::kTitleW1), msg::kTitleW2);
}

// W2 opens right after W1 was picked where both pictures stay in view, on either screen; and
// which box is which is written on each.
TEST_F(PastWeatherPickers, W2OpensWhereW1StaysInViewAndEachBoxIsNamed) {
    namespace layout = platform::forms::layout;
    auto overlaps = [](const layout::Rect& a, const layout::Rect& b) {
        return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
    };
    for (auto [w, h] : {std::pair{800, 600}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        host.setScreen(w, h);
        // A filled picture's click empties it.
        for (Image* filled : {&k().Image9, &k().Image2})
            if (!k().isBlank(*filled)) ui.click(*filled);
        ui.click(openW1().w(6));
        FrmGozashteh2& w2 = openW2();
        const layout::Rect placed = layout::rectOf(w2);
        EXPECT_FALSE(overlaps(placed, layout::screenRectOf(k().Image9)));
        EXPECT_FALSE(overlaps(placed, layout::screenRectOf(k().Image2)));
        EXPECT_LE(placed.right(), layout::px(w));
        EXPECT_LE(placed.bottom(), layout::px(h));
        ui.click(w2.w(0));
    }
    EXPECT_EQ(k().Image2.toolTipText(), observation::msg::kPastWeatherW1Tip);
    EXPECT_EQ(k().Image9.toolTipText(), observation::msg::kPastWeatherW2Tip);
    EXPECT_NE(k().Image2.toolTipText(), k().Image9.toolTipText());
}

// A code without a symbol (W1 0 to 2) shows its figure and counts as chosen: the W2 window
// opens after it.
TEST_F(PastWeatherPickers, BlankSymbolIsAChoice) {
    ui.click(openW1().w(2));
    EXPECT_FALSE(k().isBlank(k().Image2));
    EXPECT_EQ(k().Image2.picture(), "PastWeather_2");
    ui.click(openW2().w(1));
    EXPECT_EQ(written(), "2|1|2|1|76121");
}

// Each window fills its own record box, whatever mode the entry window was left in.
TEST_F(PastWeatherPickers, EachWindowWritesItsOwnBox) {
    ui.click(openW1().w(8));
    ui.run([&] {
        members().Imag = observation::PickerMode::W1;
        app.form<FrmGozashteh2>().show();
    });
    ui.click(app.form<FrmGozashteh2>().w(5));
    ui.run([&] {
        members().Imag = observation::PickerMode::None;
        app.form<Frmgozashteh1>().show();
    });
    ui.click(app.form<Frmgozashteh1>().w(7));
    EXPECT_EQ(written(), "7|5|7|5|76175");
}

TEST_F(PastWeatherPickers, LowerW1WithdrawsW2) {
    ui.click(openW1().w(6));
    ui.click(openW2().w(4));
    ui.click(k().Image2);  // empties W1
    ui.click(openW1().w(3));
    EXPECT_EQ(written(), "3||3||7613/");
    EXPECT_TRUE(k().isBlank(k().Image9));
}

TEST_F(PastWeatherPickers, NewReportForgetsW1W2AndWw) {
    ui.click(openW1().w(6));
    ui.click(openW2().w(5));
    ui.run([&] {
        k().unload();
        record().show();
        record().newW.setEnabled(true);
    });
    ui.click(record().newW);
    EXPECT_EQ(chosen().ww1, "");
    EXPECT_EQ(chosen().ww2, "");
    EXPECT_EQ(members().wwSynop, "");
}

TEST_F(PastWeatherPickers, CancelHoldAndDescriptions) {
    Frmgozashteh1& w1 = openW1();
    ui.hover(w1.w(6));
    EXPECT_EQ(w1.Label1.caption(), "W6");
    EXPECT_EQ(w1.Lab1.caption(), "     باران      ");
    // Nothing chosen: going back to the entry window brings the picker back.
    ui.focus(k().Text74);
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(&ui.focused()->form(), &w1);
    ui.click(w1.Command1);
    EXPECT_FALSE(app.isLoaded<Frmgozashteh1>());
    EXPECT_EQ(written(), "||||     ");
}

}  // namespace
