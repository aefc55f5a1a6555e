// The present weather picker on the scripted host: picks in each mode, refusals, the question,
// Cancel, the vicinity list, the tool tips, and what the rest of the program reads afterwards.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "compose/MetarSyntax.h"
#include "compose/MetarWeatherPick.h"
#include "observation/FrmKashf.h"
#include "pickers/FrmFeali.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_feali.h"
#include "shell/FrmCode.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using namespace pickers;
using observation::FrmKashf;
namespace m = pickers::msg;
namespace scripted = platform::forms::testing;

class PresentWeather : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    scripted::Ui& ui = run.ui;
    scripted::ScriptedHost& host = run.host;
    FrmKashf* k = nullptr;
    archive::FrmDisplayKashf* record = nullptr;
    shell::FrmCode* code = nullptr;

    void SetUp() override {
        ui.run([&] {
            record = &app.form<archive::FrmDisplayKashf>();
            code = &app.form<shell::FrmCode>();
            k = &app.form<FrmKashf>();
            k->show();
            // An observation already holding a pick in every slot: a pick that must leave a
            // slot alone shows it.
            record->TXTWW4.setText("61");
            record->TXTWW1.setText("-RA");
            record->TXTWW3.setText("BR");
            code->Text4.setText("-RA");
            code->Text47.setText("BR");
            k->Image1.setPicture(symbolPicture(61));
            k->Image10.setPicture(symbolPicture(61));
            k->Image8.setPicture(symbolPicture(10));
            k->Text5.setText("5");
            observation::members(k->app()).wwSynop = "61";
            FrmFeali::members(app) = {};
            app.module<compose::MetarWeatherPick>().ww = 61;
            k->Text4.setText("3000");
        });
        host.clearLog();
    }

    FrmFeali& open(PickerMode pickerMode) {
        observation::members(k->app()).Imag = pickerMode;
        ui.run([&] { app.form<FrmFeali>().show(); });
        return app.form<FrmFeali>();
    }
    void pick(int c) { ui.click(app.form<FrmFeali>().P(c)); }
    bool pickerOpen() const { return app.isLoaded<FrmFeali>() && app.peek<FrmFeali>()->visible(); }
    // The code of the last pick kept for the composers (-1: none).
    int metarCode() { return app.module<compose::MetarWeatherPick>().ww; }
    bool tipShown() const { return app.toolTip() != nullptr; }

    // The last message box or question.
    const scripted::Shown& lastBox() const {
        for (auto it = host.shown().rbegin(); it != host.shown().rend(); ++it)
            if (it->kind == scripted::Shown::Message || it->kind == scripted::Shown::Question) return *it;
        throw std::logic_error("no message box shown");
    }

    // The slots of the observation in one line, to show what a pick left alone.
    std::string slots() const {
        return record->TXTWW4.text() + " " + record->TXTWW1.text() + " " + record->TXTWW3.text() + " " +
               code->Text4.text() + " " + code->Text47.text() + " " + observation::members(k->app()).wwSynop;
    }
    static constexpr const char* kUntouched = "61 -RA BR -RA BR 61";
};

TEST_F(PresentWeather, SynopPickWritesTheCodeAndPictureOnly) {
    k->Combo2.setText("SC     4");
    open(PickerMode::SynopWw);
    pick(60);
    EXPECT_EQ(record->TXTWW4.text(), "60");
    EXPECT_EQ(k->Image1.picture(), "wmo/WeatherSymbol_WMO_PresentWeather_ww_60");
    EXPECT_EQ(observation::members(k->app()).wwSynop, "60");
    EXPECT_EQ(metarCode(), 61);
    EXPECT_EQ(slots(), "60 -RA BR -RA BR 60");
    EXPECT_EQ(k->Image10.picture(), symbolPicture(61));
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_EQ(app.activeForm(), k);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PresentWeather, FirstMetarGroupPick) {
    k->Text3.setText("8");
    open(PickerMode::FirstMetar);
    pick(18);
    EXPECT_EQ(metarCode(), 18);
    EXPECT_EQ(record->TXTWW1.text(), "SQ");
    EXPECT_EQ(code->Text4.text(), "SQ");
    EXPECT_EQ(code->Text17.text(), "SQ");  // the SPECI twin follows
    EXPECT_EQ(k->Image10.picture(), symbolPicture(18));
    EXPECT_EQ(record->TXTWW4.text(), "61");
    EXPECT_EQ(k->Image1.picture(), symbolPicture(61));
    EXPECT_EQ(code->Text47.text(), "BR");
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
}

TEST_F(PresentWeather, SecondMetarGroupKeepsItsIntensity) {
    open(PickerMode::SecondMetar);
    pick(19);
    EXPECT_EQ(record->TXTWW3.text(), "+FC");
    EXPECT_EQ(code->Text47.text(), "+FC");
    EXPECT_EQ(code->Text18.text(), "+FC");
    EXPECT_EQ(k->Image8.picture(), symbolPicture(19));
    EXPECT_EQ(metarCode(), 61);  // code 19 leaves it
    EXPECT_EQ(code->Text4.text(), "-RA");
}

TEST_F(PresentWeather, PlaceholderModeWritesNothing) {
    open(PickerMode::SecondMetarPlaceholder);
    pick(38);
    EXPECT_EQ(slots(), kUntouched);
    EXPECT_EQ(k->Image8.picture(), symbolPicture(10));
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PresentWeather, RefusalKeepsThePickerOpen) {
    FrmFeali& f = open(PickerMode::FirstMetar);
    ui.hover(f.P(1));
    pick(1);
    ASSERT_EQ(host.messages().size(), 1u);
    const auto& box = lastBox();
    EXPECT_EQ(box.text, m::kMetarRefusal);
    EXPECT_EQ(box.title, app.title);
    EXPECT_EQ(box.buttons, mb::OKOnly);
    EXPECT_TRUE(pickerOpen());
    EXPECT_EQ(app.activeForm(), &f);
    // The click put the tip away, as a tool tip goes; the next move brings it back.
    EXPECT_FALSE(tipShown());
    ui.hover(f.P(1));
    EXPECT_TRUE(tipShown());
    // Nothing of the group changed.
    EXPECT_EQ(metarCode(), 61);
    EXPECT_EQ(slots(), kUntouched);
    EXPECT_EQ(k->Image10.picture(), symbolPicture(61));

    // A failed check writes nothing at all; then another symbol can be picked.
    host.answerNext(mb::Yes);  // a clear sky over the SYNOP rain
    k->Text5.setText("0");
    pick(3);
    EXPECT_EQ(host.messages().back(), m::kCloudZero);
    EXPECT_EQ(slots(), kUntouched);
    pick(8);
    EXPECT_EQ(code->Text4.text(), "PO");
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_FALSE(tipShown());
}

TEST_F(PresentWeather, QuestionAnsweredNoChangesNothing) {
    k->Text5.setText("9");
    open(PickerMode::FirstMetar);
    host.answerNext(mb::No);
    pick(60);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(lastBox().text, m::kConfirmKind);
    EXPECT_EQ(lastBox().title, app.title);
    EXPECT_EQ(lastBox().buttons, mb::YesNo | mb::Question);
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_EQ(app.activeForm(), k);
    EXPECT_EQ(metarCode(), 61);
    EXPECT_EQ(slots(), kUntouched);
}

TEST_F(PresentWeather, QuestionAnsweredYesGoesOnWithTheChecks) {
    k->Text5.setText("9");
    open(PickerMode::FirstMetar);
    host.answerNext(mb::Yes);
    pick(60);
    EXPECT_EQ(code->Text4.text(), "-RA");
    EXPECT_EQ(metarCode(), 60);
    EXPECT_FALSE(app.isLoaded<FrmFeali>());

    // Yes, then the visibility refusal of code 74: the picker stays open.
    k->Text4.setText("1500");
    open(PickerMode::SynopWw);
    host.answerNext(mb::Yes);
    pick(74);
    EXPECT_EQ(host.messages().back(), m::kSnowVisibility74Confirmed);
    EXPECT_TRUE(pickerOpen());
    EXPECT_EQ(record->TXTWW4.text(), "61");
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PresentWeather, CancelEmptiesOnlyTheSecondGroup) {
    open(PickerMode::FirstMetar);
    ui.click(app.form<FrmFeali>().Command1);
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_EQ(slots(), kUntouched);

    k->Image4.setVisible(false);
    open(PickerMode::SecondMetar);
    ui.click(app.form<FrmFeali>().Command1);
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_TRUE(k->Image4.visible());
    EXPECT_FALSE(k->Image8.visible());
    EXPECT_EQ(record->TXTWW3.text(), "");
    EXPECT_EQ(code->Text47.text(), "");
    EXPECT_EQ(code->Text4.text(), "-RA");
    EXPECT_EQ(metarCode(), 61);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PresentWeather, VicinityReportedUpTo7999Metres) {
    struct Case {
        const char* visibility;
        bool reported;
    };
    for (const Case c : {Case{"7999", true}, Case{"", true}, Case{"8000", false}}) {
        SCOPED_TRACE(c.visibility);
        host.clearLog();
        code->Text47.setText("BR");
        k->Text4.setText(c.visibility);
        FrmFeali& f = open(PickerMode::FirstMetar);
        ui.pick(f.CmbVC, "VCFG");
        EXPECT_TRUE(k->LabVC.visible());
        EXPECT_EQ(k->LabVC.caption(), "VCFG");
        EXPECT_EQ(record->TXTWW1.text(), "VCFG");
        EXPECT_EQ(code->Text4.text(), c.reported ? "VCFG" : "");
        EXPECT_EQ(code->Text47.text(), "");
        if (c.reported) {
            EXPECT_TRUE(host.messages().empty());
        } else {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(lastBox().text, m::kVicinityNotReported);
            EXPECT_EQ(lastBox().title, app.title);
            EXPECT_EQ(lastBox().buttons, mb::OKOnly);
        }
        // Hidden, not unloaded: shown again it still shows the choice.
        EXPECT_TRUE(app.isLoaded<FrmFeali>());
        EXPECT_FALSE(f.visible());
        EXPECT_EQ(app.activeForm(), k);
        EXPECT_EQ(record->TXTWW3.text(), "BR");
        ui.run([&] { f.show(); });
        EXPECT_EQ(f.CmbVC.text(), "VCFG");
        ui.run([&] { app.unload<FrmFeali>(); });
    }
}

TEST_F(PresentWeather, VicinityNoneClearsOnlyAVicinityGroup) {
    // After a picked group: it stays, in both slots and the record.
    FrmFeali& f = open(PickerMode::FirstMetar);
    ui.pick(f.CmbVC, "None");
    EXPECT_FALSE(k->LabVC.visible());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(slots(), kUntouched);

    // After a vicinity group: it goes.
    ui.run([&] { f.show(); });
    ui.pick(f.CmbVC, "VCSH");
    EXPECT_EQ(code->Text4.text(), "VCSH");
    ui.run([&] { f.show(); });
    ui.pick(f.CmbVC, "None");
    EXPECT_EQ(code->Text4.text(), "");
    EXPECT_EQ(record->TXTWW1.text(), "");
    EXPECT_FALSE(k->LabVC.visible());
    EXPECT_TRUE(host.messages().empty());
}

// The vicinity list in the observers' order, each choice a present-weather group of FM 15
// (blowing dust in the vicinity is VCBLDU; decoders drop an unknown group silently).
TEST_F(PresentWeather, VicinityListOffersTheGroupsOfFm15) {
    const FrmFeali& f = open(PickerMode::FirstMetar);
    const std::vector<std::string> expected = {"None", "VCSS", "VCFG",   "VCFC",   "VCSH",  "VCTS",
                                               "VCDS", "VCPO", "VCBLDU", "VCBLSA", "VCBLSN"};
    EXPECT_EQ(f.CmbVC.items(), expected);
    for (size_t i = 1; i < expected.size(); ++i) {
        const std::string metar = " 27010KT 6000 " + expected[i] + " BKN020 12/10 Q1002=";
        EXPECT_EQ(testsupport::fm15Fault(metar, false), "") << metar;
    }
}

TEST_F(PresentWeather, ToolTipFollowsThePointer) {
    FrmFeali& f = open(PickerMode::SynopWw);
    ui.hover(f.P(18));
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(app.toolTip()->heading, "METAR CODE SQ           SYNOP CODE 18");
    EXPECT_EQ(app.toolTip()->text, weatherTip(18).description);
    ui.hover(f.P(41));
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(app.toolTip()->heading, "METAR CODE BCFG         SYNOP CODE 41");
    EXPECT_EQ(app.toolTip()->text, " تكه هاي از مه ");
    // No window of its own: the picker stays the active window and the only one shown.
    EXPECT_EQ(app.activeForm(), &f);
    ui.hover(f);
    EXPECT_FALSE(tipShown());
    ui.hover(f.P(0));
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(app.toolTip()->heading, " metar not code                 synop code  00");
    // Cancel unloads the picker and the tip goes with it.
    ui.click(f.Command1);
    EXPECT_FALSE(tipShown());
}

TEST_F(PresentWeather, ModeIsReadAtTheClick) {
    open(PickerMode::SynopWw);
    observation::members(k->app()).Imag =
        PickerMode::SecondMetar;  // another picker button of the entry window
    pick(9);
    EXPECT_EQ(record->TXTWW3.text(), "VCDS");
    EXPECT_EQ(code->Text47.text(), "VCDS");
    EXPECT_EQ(record->TXTWW4.text(), "61");
}

// The SYNOP uses of present weather read the accepted SYNOP ww, not the last click.
TEST_F(PresentWeather, AcceptedSynopWwOutlivesMetarAndRefusedPicks) {
    k->Combo1.setText("SC     5");
    open(PickerMode::SynopWw);
    pick(61);
    EXPECT_EQ(observation::members(k->app()).wwSynop, "61");
    k->Text31.setText("97");
    k->TxtVM.setText("800");
    open(PickerMode::FirstMetar);
    pick(43);  // refused: fog with the sky invisible needs total cloud 9
    EXPECT_EQ(host.messages().back(), m::kCloudNine);
    k->Text5.setText("9");
    pick(43);
    EXPECT_EQ(code->Text4.text(), "FG");
    open(PickerMode::SecondMetar);
    pick(0);  // refused for METAR
    EXPECT_EQ(host.messages().back(), m::kPastWeatherRefusal);
    ui.run([&] { app.unload<FrmFeali>(); });
    EXPECT_EQ(observation::members(k->app()).wwSynop, "61");
    EXPECT_EQ(record->TXTWW4.text(), "61");
}

// Haze, dust and mist touch the first METAR group only when accepted for it.
TEST_F(PresentWeather, HazeLeavesTheFirstGroupOfOtherTargets) {
    k->Text31.setText("70");
    open(PickerMode::SynopWw);
    pick(5);
    EXPECT_EQ(record->TXTWW4.text(), "05");
    EXPECT_EQ(record->TXTWW1.text(), "-RA");
    EXPECT_EQ(code->Text4.text(), "-RA");

    k->Text31.setText("85");
    open(PickerMode::FirstMetar);
    pick(6);
    EXPECT_EQ(host.messages().back(), m::kHumidityAbove80);
    EXPECT_EQ(code->Text4.text(), "-RA");
    EXPECT_EQ(record->TXTWW1.text(), "-RA");
    pick(10);  // mist, 3000 m
    EXPECT_EQ(code->Text4.text(), "BR");
    EXPECT_EQ(metarCode(), 10);
}

// Above 5000 m the first group is not reported: the slot and the composers' code go, the
// picture and (for smoke and sand) the record stay.
TEST_F(PresentWeather, SmokeAbove5000MetresEmptiesTheSlot) {
    k->Text4.setText("6000");
    open(PickerMode::FirstMetar);
    pick(4);
    EXPECT_EQ(record->TXTWW1.text(), "FU");
    EXPECT_EQ(k->Image10.picture(), symbolPicture(4));
    EXPECT_EQ(code->Text4.text(), "");
    EXPECT_EQ(metarCode(), -1);
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
}

// The checks read the visibility and humidity at each click, not at the picker's load.
TEST_F(PresentWeather, ChecksReadTheObservationAtEachClick) {
    k->Text4.setText("800");
    FrmFeali& f = open(PickerMode::SynopWw);
    EXPECT_EQ(f.did, "800");
    k->Text4.setText("3000");
    pick(11);
    EXPECT_EQ(host.messages().back(), m::kAbove999);
    EXPECT_EQ(f.did, "3000");
    // The minimum visibility goes first when typed.
    k->TxtVM.setText("900");
    pick(11);
    EXPECT_FALSE(app.isLoaded<FrmFeali>());
    EXPECT_EQ(record->TXTWW4.text(), "11");

    k->Text31.setText("96");
    open(PickerMode::SynopWw);
    k->Text31.setText("90");
    pick(41);
    EXPECT_EQ(host.messages().back(), m::kHumidityBelow95);
}

// Code 27 and mist above 5000 m are refused for the second group instead of closing as if
// picked.
TEST_F(PresentWeather, SecondGroupRefusesPastHailAndUnreportedMist) {
    open(PickerMode::SecondMetar);
    pick(27);
    EXPECT_EQ(host.messages().back(), m::kMetarRefusal);
    EXPECT_TRUE(pickerOpen());
    k->Text31.setText("90");
    k->Text4.setText("6000");
    pick(10);
    EXPECT_EQ(host.messages().back(), m::kAbove5000_10);
    EXPECT_TRUE(pickerOpen());
    EXPECT_EQ(record->TXTWW3.text(), "BR");
    EXPECT_EQ(slots(), kUntouched);
}

TEST_F(PresentWeather, RainShowerGroupNamesItsPrecipitation) {
    k->Combo3.setText("CB     9");
    open(PickerMode::FirstMetar);
    pick(81);
    EXPECT_EQ(code->Text4.text(), "+SHRA");
    EXPECT_EQ(record->TXTWW1.text(), "+SHRA");
    open(PickerMode::SecondMetar);
    pick(82);
    EXPECT_EQ(code->Text47.text(), "+SHRA");
    EXPECT_EQ(record->TXTWW3.text(), "+SHRA");
}

}  // namespace
