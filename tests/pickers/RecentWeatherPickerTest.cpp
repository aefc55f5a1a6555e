// The recent-weather picker: the window on the scripted host (picks, the mode test, code 28,
// disabled symbols, tool tips, Cancel); the code table and hold-back rule are RecentWeatherTest.
#include <gtest/gtest.h>

#include <string>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/RecentWeather.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_gozashteh.h"
#include "shell/FrmCode.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using namespace pickers;
using observation::FrmKashf;
using observation::PickerMode;

class RecentWeather : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;
    platform::forms::testing::ScriptedHost& host = run.host;
    FrmKashf* k = nullptr;
    archive::FrmDisplayKashf* record = nullptr;
    shell::FrmCode* code = nullptr;

    void SetUp() override {
        ui.run([&] {
            record = &app.form<archive::FrmDisplayKashf>();
            code = &app.form<shell::FrmCode>();
            k = &app.form<FrmKashf>();
            k->show();
            observation::members(k->app()).Imag = PickerMode::RecentMetar;
            app.form<FrmGozashteh>().show();
        });
    }
    FrmGozashteh& picker() { return app.form<FrmGozashteh>(); }
    bool pickerShown() const { return app.isLoaded<FrmGozashteh>() && app.peek<FrmGozashteh>()->visible(); }
    bool tipShown() const { return app.toolTip() != nullptr; }
    void reopen() {
        ui.run([&] { picker().show(); });
    }
    std::string written() { return record->TXTWW2.text() + "|" + code->Text2.text(); }
};

TEST_F(RecentWeather, PickWritesAndHides) {
    ui.hover(picker().P(21));
    ASSERT_TRUE(tipShown());
    ui.click(picker().P(21));
    EXPECT_EQ(written(), "RERA|RERA");
    EXPECT_EQ(k->Image7.picture(), symbolPicture(21));
    EXPECT_FALSE(pickerShown());
    EXPECT_FALSE(tipShown());

    // A display-only code after a group code takes the group back.
    reopen();
    ui.click(picker().P(45));
    EXPECT_EQ(written(), "FG|");
    EXPECT_EQ(k->Image7.picture(), symbolPicture(45));

    // Held back by the second METAR group the message sends.
    ui.run([&] { code->Text47.setText("-RA"); });
    reopen();
    ui.click(picker().P(63));
    EXPECT_EQ(written(), "RERA|");
}

// A present weather the record keeps but the message leaves out (a vicinity thunderstorm from
// 8000 m) holds nothing back.
TEST_F(RecentWeather, HeldBackOnlyByWhatTheMessageSends) {
    ui.run([&] {
        record->TXTWW1.setText("VCTS");
        code->Text4.setText("");
    });
    ui.click(picker().P(95));
    EXPECT_EQ(written(), "RETS|RETS");
    ui.run([&] { code->Text4.setText("VCTS"); });
    reopen();
    ui.click(picker().P(95));
    EXPECT_EQ(written(), "RETS|");
}

TEST_F(RecentWeather, OtherModeWritesNothing) {
    ui.run([&] {
        record->TXTWW2.setText("RESN");
        code->Text2.setText("RESN");
        observation::members(k->app()).Imag = observation::PickerMode::FirstMetar;
    });
    ui.click(picker().P(21));
    EXPECT_EQ(written(), "RESN|RESN");
    EXPECT_FALSE(pickerShown());
}

TEST_F(RecentWeather, FogInThePastHourOnlyTellsTheObserver) {
    ui.hover(picker().P(27));
    ui.click(picker().P(28));
    ASSERT_FALSE(host.shown().empty());
    EXPECT_EQ(host.shown().back().text, msg::kRecentFog);
    EXPECT_TRUE(pickerShown());
    EXPECT_FALSE(tipShown());  // a click puts a tool tip away
    EXPECT_EQ(written(), "|");
}

TEST_F(RecentWeather, DisabledSymbolsNeitherPickNorTip) {
    for (int c : {0, 1, 2, 3, 9, 13, 14, 15, 16, 76, 78, 83, 85}) {
        ui.click(picker().P(c));
        ui.hover(picker().P(c));
    }
    EXPECT_TRUE(pickerShown());
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(written(), "|");
    ui.hover(picker().P(77));
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(app.toolTip()->heading, weatherTip(77).codeLine);
    // Off 77 the tip goes; over a symbol without one none comes.
    ui.hover(picker().P(78));
    EXPECT_FALSE(tipShown());
}

TEST_F(RecentWeather, TipShowsThePickersOwnLine) {
    ui.hover(picker().P(6));
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(app.toolTip()->heading, " METAR  HZ                   SYNOP CODE   06");
    EXPECT_EQ(app.toolTip()->text, weatherTip(6).description);
}

TEST_F(RecentWeather, CancelKeepsTheEarlierPick) {
    ui.click(picker().P(95));
    reopen();
    ui.hover(picker().P(60));
    ui.click(picker().Command1);
    EXPECT_FALSE(app.isLoaded<FrmGozashteh>());
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(written(), "RETS|RETS");
    EXPECT_EQ(k->Image7.picture(), symbolPicture(95));
}

}  // namespace
