// The METAR and SPECI buttons of the entry window: observations filled in as the entry
// boxes leave them, the composers run by a click, then the coded-group store, the message,
// its bulletin lines, the flags, the observer list and the messages shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MetarSyntax.h"
#include "archive/FrmDisplayKashf.h"
#include "compose/MetarWeatherPick.h"
#include "compose/messages_metar.h"
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/PickSlots.h"
#include "observation/messages_header.h"
#include "observation/messages_save.h"
#include "observation/messages_wind.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/RecentWeather.h"
#include "pickers/SkyLetterPickers.h"
#include "pickers/SkyLetters.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_feali.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;
using observation::PickerMode;
using shell::FrmCode;
namespace msg = compose::msg;

class MetarComposer : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;
    FrmKashf& k = app.form<FrmKashf>();
    FrmCode& code = app.form<FrmCode>();
    shell::FrmOption& option = app.form<shell::FrmOption>();
    archive::FrmDisplayKashf& record = app.form<archive::FrmDisplayKashf>();

    void SetUp() override {
        closeDialog();  // a notice of the report before is read first
        if (!k.visible()) app.programEvent([&] { k.show(); });
        option.TXTCOD.setText("OIII");
        option.txthmin.setText("300");
        k.Combo5.setText("METAR    ");
        // A moderate rain under a broken sky, as the entry boxes leave it.
        fill({{&k.TXTDAYmi, "12"},
              {&k.Text1, "06"},
              {&k.Text2, "270"},
              {&k.Text3, "5"},
              {&k.TXTGUSTY, ""},
              {&k.Text4, "8000"},
              {&k.TxtVM, ""},
              {&k.Text26, ""},
              {&k.Text5, "6"},
              {&k.Text6, "3"},
              {&k.Text7, "600"},
              {&k.Combo1, "SC     5"},
              {&k.Text17, "5"},
              {&k.Text16, "3000"},
              {&k.Combo6, "AC     3"},
              {&k.Text27, "25.4"},
              {&k.Text29, "10.5"},
              {&k.Text19, "1013.8"},
              {&k.Text20, "29.94"}});
        for (TextBox* b : {&k.Text8, &k.Text9, &k.Text10, &k.Text11, &k.Text23, &k.Text22}) b->setText("0");
        for (ComboBox* c : {&k.Combo2, &k.Combo3, &k.Combo9}) c->setText("       0");
        for (TextBox* b : {&k.Text12, &k.Text40, &k.Text39, &k.Txt_NLC}) b->setText("");
        observation::clearSlot(app, PickerMode::SecondMetar);
        k.LabVC.setVisible(false);
        weather("-RA", 61);
    }

    using Boxes = std::vector<std::pair<TextControl*, std::string>>;
    // No cloud at all, and what else a case fills.
    Boxes clearSky(Boxes more = {}) {
        Boxes b = {{&k.Text5, "0"},  {&k.Text6, "0"},  {&k.Text7, "0"},        {&k.Combo1, "       0"},
                   {&k.Text17, "0"}, {&k.Text16, "0"}, {&k.Combo6, "       0"}};
        b.insert(b.end(), more.begin(), more.end());
        return b;
    }
    void fill(Boxes boxes) {
        for (auto& [box, text] : boxes) box->setText(text);
    }
    // The present-weather picker's results for a METAR group, written where the pickers write.
    void weather(const std::string& group, int ww, PickerMode mode = PickerMode::FirstMetar) {
        observation::fillSlot(app, mode, {pickers::symbolPicture(ww), group, group, {}, ww});
        app.module<compose::MetarWeatherPick>().ww = ww;
    }
    void noWeather() {
        observation::clearSlot(app, PickerMode::FirstMetar);
        app.module<compose::MetarWeatherPick>().ww = -1;
    }
    void skyState(const std::string& letter) {
        noWeather();
        for (int l = 0; l < pickers::kSkyLetters; ++l)
            if (pickers::skyLetterText(l) == letter)
                observation::fillSlot(app, PickerMode::FirstMetar, {pickers::skyLetterPicture(l), letter});
    }
    // Yes to the phenomenon question, where the visibility asks it (the prevailing one alone
    // for the second group).
    void yesToPhenomenonQuestion(bool prevailingOnly) {
        if (observation::visibilityNeedsQuestion(
                observation::openerVisibility(k.TxtVM.text(), k.Text4.text(), prevailingOnly)))
            run.host.answerNext(mb::Yes);
    }
    // The observer's picks on the entry window: the picture of the first METAR present weather
    // or of the recent weather, Yes to the phenomenon question where it is asked, the symbol.
    // A notice left up is read first: no picker opens over it.
    void pickWeather(int ww) {
        closeDialog();
        noWeather();
        yesToPhenomenonQuestion(false);
        ui.click(k.Image10);
        ui.click(app.form<pickers::FrmFeali>().P(ww));
    }
    // The second METAR present weather, after Yes to the second phenomenon.
    void pickSecondWeather(int ww) {
        closeDialog();
        k.Image8.setVisible(true);
        k.Image8.setPicture(k.ImageEMPTY.picture());
        run.host.answerNext(mb::Yes);
        yesToPhenomenonQuestion(true);
        ui.click(k.Image8);
        ui.click(app.form<pickers::FrmFeali>().P(ww));
    }
    // A choice of the vicinity list for the first METAR present weather.
    void pickVicinity(const std::string& item) {
        closeDialog();
        noWeather();
        yesToPhenomenonQuestion(false);
        ui.click(k.Image10);
        ui.pick(app.form<pickers::FrmFeali>().CmbVC, item);
    }
    void pickRecentWeather(int ww) {
        closeDialog();
        k.Image7.setPicture(k.ImageEMPTY.picture());
        code.Text2.setText("");
        run.host.answerNext(mb::Yes);
        ui.click(k.Image7);
        ui.click(app.form<pickers::FrmGozashteh>().P(ww));
    }

    // What the message dialog shows now; "" when it is closed.
    std::string dialog() {
        auto* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err->Label1.caption() : "";
    }
    void closeDialog() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }

    // The METAR button's reminder of a present weather not chosen, modal: the observer reads
    // it and closes it.
    void answerReminder() {
        run.host.onNextModal([&](Form& f) {
            auto& err = static_cast<shell::FrmERR&>(f);
            EXPECT_EQ(err.Label1.caption(), msg::kPresentWeatherMissing);
            ui.click(err.Command1);
        });
    }
    // The reminder comes as the button takes the focus, before the observer could see it: the
    // press that brought it composes nothing, and he presses again.
    std::string metarAfterReminder() {
        ui.run([&] { k.TXTMET.setText(""); });
        answerReminder();
        ui.click(k.Command4);
        EXPECT_TRUE(run.host.scriptDone());
        EXPECT_EQ(k.TXTMET.text(), "");
        return metar();
    }
    // Clicks the METAR button; a message that is composed must follow FM 15.
    std::string metar() {
        ui.click(k.Command4);
        if (!k.TXTMET.text().empty()) {
            EXPECT_EQ(testsupport::fm15Fault(k.TXTMET.text(), false), "") << k.TXTMET.text();
        }
        return k.TXTMET.text();
    }
    std::string speci() {
        if (k.Combo5.text() != "SPECI    ") ui.pick(k.Combo5, "SPECI    ");
        ui.click(k.Command8);
        if (!k.TXTSPE.text().empty()) {
            EXPECT_EQ(testsupport::fm15Fault(k.TXTSPE.text(), true), "") << k.TXTSPE.text();
        }
        return k.TXTSPE.text();
    }
    std::string slotRecordOf(PickerMode mode) { return observation::slotRecord(app, mode); }
    std::vector<std::string> clouds() const {
        return {code.Text56.text(), code.Text57.text(), code.Text58.text(), code.Text59.text(),
                code.Text60.text()};
    }
};

TEST_F(MetarComposer, RoutineReportWithItsSlotsBulletinLinesAndObserverList) {
    fill({{&k.TXTGUSTY, "13"}, {&k.Text40, "240"}, {&k.Text39, "300"}, {&k.Txt_NLC, "2LC"}});
    EXPECT_EQ(metar(), " 27010G25KT 240V300 8000 -RA SCT020 BKN100 25/11 Q1013 2LC=");
    EXPECT_EQ(observation::members(k.app()).ME1, " 27010G25KT 240V300 8000 -RA SCT020 BKN100");
    EXPECT_EQ(observation::members(k.app()).ME2, "25/11 Q1013 2LC=");
    EXPECT_EQ(code.TXTUTC.text(), "0600");
    EXPECT_EQ(code.TXTCCCC.text(), "OIII");
    EXPECT_EQ(code.TXTYYGG.text(), "120550Z");
    EXPECT_EQ(code.Text10.text(), "120550Z");  // the SPECI-tab twin
    EXPECT_EQ(code.Text30.text(), "A2994");
    EXPECT_EQ(code.Txt_NLC.text(), "2LC");
    EXPECT_EQ(observation::members(k.app()).Command4Click, 1);
    EXPECT_TRUE(k.Combo7.enabled());
    EXPECT_EQ(dialog(), "");
    // Empty heights show "0" after the run; the lowest base is known.
    EXPECT_EQ(k.Text9.text(), "0");
    EXPECT_EQ(k.Text22.text(), "0");
    EXPECT_EQ(k.TEXTMIN.text(), "600");

    // The observer list is filled from the station's names when the mouse is released; a
    // name the station left empty (or blank) reads as the settings would store it.
    const char* names[] = {"Sara", "", "Ali", "Reza", "Mina", "   ", "Omid", "Nima"};
    TextBox* boxes[] = {&option.Text5, &option.Text6,  &option.Text7,  &option.Text8,
                        &option.Text9, &option.Text10, &option.Text11, &option.Text12};
    for (int i = 0; i < 8; ++i) boxes[i]->setText(names[i]);
    app.programEvent([&] { k.Command4.onMouseUp(1, 0, 0, 0); });
    const std::string onDuty(records::kOnDutyObserver);
    EXPECT_EQ(k.Combo7.items(),
              (std::vector<std::string>{"Ali", "Mina", "Nima", "Omid", "Reza", "Sara", onDuty, onDuty}));
    EXPECT_EQ(k.Combo7.text(), msg::kObserverPlaceholder);
}

TEST_F(MetarComposer, AFirstRunStationOffersTheObserverOnDutyAndNoBlankRow) {
    // The station as the first run made it, its settings never opened.
    metar();
    app.programEvent([&] { k.Command4.onMouseUp(1, 0, 0, 0); });
    EXPECT_EQ(k.Combo7.items(), std::vector<std::string>(8, std::string(records::kOnDutyObserver)));
    ui.pick(k.Combo7, std::string(records::kOnDutyObserver));
    EXPECT_EQ(k.Combo7.text(), records::kOnDutyObserver);
    EXPECT_TRUE(k.ZAKHIREH.enabled());
}

TEST_F(MetarComposer, CalmAndCavokUnderAClearSkyWithNegativeTemperatures) {
    fill(clearSky({{&k.Text2, "CALM"},
                   {&k.Text3, "0"},
                   {&k.TXTGUSTY, "4"},
                   {&k.Text4, "12000"},
                   {&k.Text27, "-3.5"},
                   {&k.Text29, "-7.6"},
                   {&k.Text19, "1030.2"}}));
    skyState(" b");
    EXPECT_EQ(metar(), " 00000KT CAVOK M03/M08 Q1030=");
    EXPECT_EQ(observation::members(k.app()).ME1, " 00000KT CAVOK M03/M08 Q1030=");
    EXPECT_EQ(observation::members(k.app()).ME2, "");
    EXPECT_EQ(code.TXTSKC.text(), "");
}

TEST_F(MetarComposer, SkcNscAndVerticalVisibility) {
    struct Case {
        std::vector<std::pair<TextControl*, std::string>> boxes;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             // clear sky below 10 km
             {clearSky({{&k.Text27, "0.4"}, {&k.Text29, "-0.3"}}), " 27010KT 8000 SKC 00/M00 Q1013="},
             // no cloud below 1500 m and the obstacle: NSC, no cloud groups
             {{{&k.Text2, "VRB "}, {&k.Text3, "2"}, {&k.Text6, "2"}, {&k.Text7, "1800"}, {&k.Text5, "4"}},
              " VRB04KT 8000 NSC 25/11 Q1013="},
             // sky obscured: vertical visibility in 30 m steps
             {{{&k.Text4, "150"},
               {&k.Text5, "9"},
               {&k.Text6, "0"},
               {&k.Text7, "0"},
               {&k.Combo1, "       0"},
               {&k.Text17, "0"},
               {&k.Text16, "0"},
               {&k.Combo6, "       0"},
               {&k.Text12, "1800"},
               {&k.Text27, "2.5"},
               {&k.Text29, "2.5"},
               {&k.Text31, "100"}},
              " 27010KT 0150 FG VV060 03/03 Q1013="},
         }) {
        SetUp();
        noWeather();
        if (std::string(c.message).find("FG") != std::string::npos) weather("FG", 45);
        if (std::string(c.message).find("NSC") != std::string::npos) skyState("");
        fill(c.boxes);
        k.Text74.setFocus();
        EXPECT_EQ(k.Image10.picture() == k.ImageEMPTY.picture() ? metarAfterReminder() : metar(), c.message);
        EXPECT_EQ(clouds(), std::vector<std::string>(5)) << c.message;
        closeDialog();
    }
}

// Without CAVOK a METAR always has its sky group: an obscured sky its vertical visibility
// (VV/// where it is not known), a trace of middle or high cloud as the only layer FEW.
TEST_F(MetarComposer, EverySkyHasItsGroupWithoutCavok) {
    const Boxes obscured = {{&k.Text4, "150"},       {&k.Text5, "9"},         {&k.Text6, "0"},
                            {&k.Text7, "0"},         {&k.Text17, "0"},        {&k.Text16, "0"},
                            {&k.Combo1, "       0"}, {&k.Combo6, "       0"}, {&k.Text31, "97"}};
    struct Case {
        const char* what;
        Boxes boxes;
        const char* sky;
    };
    for (const Case& c : std::vector<Case>{
             {"vertical visibility beyond 9000 m", {{&k.Text12, "9500"}}, "0150 FG VV///"},
             {"vertical visibility not typed", {{&k.Text12, ""}}, "0150 FG VV///"},
             {"vertical visibility of 9000 m", {{&k.Text12, "9000"}}, "0150 FG VV300"},
         }) {
        SetUp();
        weather("FG", 45);
        fill(obscured);
        fill(c.boxes);
        EXPECT_EQ(metar(), std::string(" 27010KT ") + c.sky + " 25/11 Q1013=") << c.what;
    }
    for (const Case& c : std::vector<Case>{
             {"a middle trace alone",
              {{&k.Text17, "TR"}, {&k.Text16, "1500"}, {&k.Combo6, "AC     3"}},
              "FEW050"},
             {"a middle trace alone at 1200 m",
              {{&k.Text17, "TR"}, {&k.Text16, "1200"}, {&k.Combo6, "AC     3"}},
              "FEW040"},
             {"a high trace alone at 1500 m",
              {{&k.Text23, "TR"}, {&k.Text22, "1500"}, {&k.Combo9, "CI     1"}},
              "FEW050"},
         }) {
        SetUp();
        // Slight rain after a thunderstorm, which asks for no cloud type.
        weather("-RA", 91);
        fill(clearSky({{&k.Text5, "1"}}));
        fill(c.boxes);
        EXPECT_EQ(metar(), std::string(" 27010KT 8000 -RA ") + c.sky + " 25/11 Q1013=") << c.what;
    }
}

TEST_F(MetarComposer, SeveralLayersWithConvectiveCloud) {
    // CB in the first layer, TCU in the third, merged CB at one base; the 1-3-5 rule for
    // the others.
    fill({{&k.Text5, "8"},
          {&k.Text6, "2"},
          {&k.Text7, "300"},
          {&k.Combo1, "CB     3"},
          {&k.Text8, "1"},
          {&k.Text9, "300"},
          {&k.Combo2, "CB     9"},
          {&k.Text10, "3"},
          {&k.Text11, "900"},
          {&k.Combo3, "CU     2"},
          {&k.Text17, "4"},
          {&k.Text16, "2400"},
          {&k.Text23, "6"},
          {&k.Text22, "6000"},
          {&k.Combo9, "CI     1"}});
    weather("TSRA", 95);
    EXPECT_EQ(metar(), " 27010KT 8000 TSRA SCT010CB SCT030TCU SCT080 BKN200 25/11 Q1013=");
    EXPECT_EQ(clouds(), (std::vector<std::string>{"SCT010CB", "SCT030TCU", "SCT080", "BKN200", ""}));

    // The SPECI reports the two layers at one base apart.
    k.txt1.setText("930");
    speci();
    EXPECT_EQ(clouds(), (std::vector<std::string>{"FEW010CB", "FEW010CB", "SCT030TCU", "SCT080", "BKN200"}));
}

TEST_F(MetarComposer, RefusalsConflictsAndFailuresLeaveNothingToSave) {
    struct Case {
        const char* what;
        std::vector<std::pair<TextControl*, std::string>> boxes;
        std::string dialog;
        Control* focus;
        bool nothingPicked = false;
        int ww = 61;  // the rain picked
    };
    for (const Case& c : std::vector<Case>{
             {"no cloud amount",
              {{&k.Text6, "0"},
               {&k.Text17, "0"},
               {&k.Text7, "0"},
               {&k.Text16, "0"},
               {&k.Combo1, "       0"},
               {&k.Combo6, "       0"}},
              msg::kLowCloudMissing,
              &k.Text6},
             // The observer still picks a sky-state letter or a phenomenon.
             {"CAVOK without present weather",
              {{&k.Text4, "10000"}, {&k.Text7, "1800"}, {&k.Text6, "3"}},
              msg::kCavokConflict,
              nullptr,
              true},
             // Rain after a thunderstorm asks for no cloud type.
             {"SKC with rain", clearSky(), msg::kSkcConflict, nullptr, false, 91},
             // A speed its box refused (no figure after the first) is asked for there.
             {"speed refused", {{&k.Text3, "5m"}}, observation::windmsg::kEnterSpeedFirst, &k.Text3},
             {"hour not an hour", {{&k.Text1, "x"}}, msg::kCheckTime, nullptr},
         }) {
        SetUp();
        weather("-RA", c.ww);
        ASSERT_NE(metar(), "") << c.what;
        fill(c.boxes);
        if (c.nothingPicked) noWeather();
        closeDialog();
        // The composer itself, as the keyboard presses the focused button.
        app.programEvent([&] { k.Command4_Click(); });
        EXPECT_EQ(dialog(), c.dialog) << c.what;
        EXPECT_EQ(k.TXTMET.text(), "") << c.what;
        EXPECT_EQ(observation::members(k.app()).ME1, "") << c.what;
        EXPECT_EQ(observation::members(k.app()).ME2, "") << c.what;
        EXPECT_EQ(observation::members(k.app()).Command4Click, 0) << c.what;
        EXPECT_FALSE(k.Combo7.enabled()) << c.what;
        if (c.focus) {
            EXPECT_EQ(k.activeControl(), c.focus) << c.what;
        }
        closeDialog();
    }
}

TEST_F(MetarComposer, ChosenObserverOpensTheSaveAndARefusedRunLeavesItSayingWhatItWaits) {
    option.Text5.setText("Sara");
    metar();
    app.programEvent([&] { k.Command4.onMouseUp(1, 0, 0, 0); });
    ui.pick(k.Combo7, "Sara");
    ASSERT_TRUE(k.ZAKHIREH.enabled());
    // A refused run leaves nothing to save: the save stays open to say what it waits for. The
    // next completed one (by the keyboard: the choice stays) lets it go.
    k.Text3.setText("x");
    app.programEvent([&] { k.Command4_Click(); });
    EXPECT_TRUE(k.ZAKHIREH.enabled());
    EXPECT_EQ(k.saveWaitsFor(), observation::msg::pressComposerAgain({"كد  متار"}, false));
    closeDialog();
    k.Text3.setText("5");
    app.programEvent([&] { k.Command4_Click(); });
    EXPECT_TRUE(k.ZAKHIREH.enabled());
    EXPECT_EQ(k.saveWaitsFor(), "");
}

TEST_F(MetarComposer, MergeAboveEightOktasStopsWithItsMessage) {
    weather("-SHRA", 80);  // from the cumulonimbus
    fill({{&k.Text5, "8"},
          {&k.Text6, "5"},
          {&k.Combo1, "CB     3"},
          {&k.Text8, "4"},
          {&k.Text9, "600"},
          {&k.Combo2, "CB     9"},
          {&k.Text17, "0"},
          {&k.Text16, "0"},
          {&k.Combo6, "       0"}});
    metar();
    EXPECT_EQ(run.host.messages().back(), msg::kMergeTooMuch);
    EXPECT_EQ(clouds(), (std::vector<std::string>{"BKN020CB", "SCT020CB", "", "", ""}));
    EXPECT_EQ(k.TXTMET.text(), "");
    EXPECT_EQ(observation::members(k.app()).Command4Click, 0);
}

TEST_F(MetarComposer, EmptiedQnhLeavesNoQGroupBehind) {
    metar();
    ASSERT_EQ(code.Text3.text(), "Q1013");
    k.Text19.setText("");
    k.Text20.setText("");
    run.host.answerNext(mb::Yes);
    ui.click(k.Command4);
    EXPECT_TRUE(run.host.scriptDone());
    EXPECT_EQ(code.Text3.text(), "");
    EXPECT_EQ(code.Text30.text(), "");
    EXPECT_EQ(k.TXTMET.text().find('Q'), std::string::npos) << k.TXTMET.text();
}

TEST_F(MetarComposer, HalfHourlyAndSynMetReports) {
    ui.pick(k.Combo5, "METAR(30')");
    k.txt1.setText("930");
    fill({{&k.TXTDAYmi, "07"}});
    metar();
    EXPECT_EQ(k.txt1.text(), "0930");
    EXPECT_EQ(code.TXTUTC.text(), "0930");
    EXPECT_EQ(code.TXTYYGG.text(), "070930Z");

    k.txt1.setText("");
    closeDialog();
    ui.click(k.Command4);
    EXPECT_EQ(dialog(), msg::kCheckTime);
    EXPECT_EQ(k.activeControl(), &k.txt1);
    EXPECT_EQ(observation::members(k.app()).Command4Click, 0);
    closeDialog();

    k.Combo5.setText("SYN & MET");
    metar();
    EXPECT_EQ(code.TXTYYGG.text(), "");
    EXPECT_EQ(observation::members(k.app()).Command4Click, 1);
    EXPECT_FALSE(k.Combo7.enabled());  // the SYNOP composer has not run
    observation::members(k.app()).CmdsynopClick = 1;
    metar();
    EXPECT_TRUE(k.Combo7.enabled());
}

TEST_F(MetarComposer, SpeciWithItsDateTimeGroupAndBulletinLines) {
    fill({{&k.TXTDAYmi, "07"},
          {&k.Text2, "240"},
          {&k.Text3, "8"},
          {&k.Text40, "210"},
          {&k.Text39, "270"},
          {&k.Text23, "6"},
          {&k.Text22, "6000"},
          {&k.Combo9, "CI     1"}});
    k.txt1.setText("930");
    EXPECT_EQ(speci(), "070930Z 24016KT 210V270 8000 -RA SCT020 BKN100 BKN200 25/11 Q1013=");
    EXPECT_EQ(k.txt1.text(), "0930");
    EXPECT_EQ(code.Text29.text(), "0930");
    EXPECT_EQ(code.Text10.text(), "070930Z");
    EXPECT_EQ(observation::members(k.app()).SP1, "070930Z 24016KT 210V270 8000 -RA SCT020 BKN100");
    EXPECT_EQ(observation::members(k.app()).SP2, "BKN200 25/11 Q1013=");
    EXPECT_EQ(observation::members(k.app()).Command8Click, 1);
    EXPECT_TRUE(k.Combo7.enabled());
    EXPECT_EQ(k.TXTMET.text(), "");  // the METAR is not touched

    // A second run forgets what the boxes no longer hold.
    fill({{&k.Text40, ""}});
    EXPECT_EQ(speci(), "070930Z 24016KT 8000 -RA SCT020 BKN100 BKN200 25/11 Q1013=");
}

TEST_F(MetarComposer, SpeciNeedsItsMinuteTime) {
    k.txt1.setText("0010");
    fill({{&k.TXTDAYmi, "01"}, {&k.Text1, "00"}});
    speci();
    ASSERT_EQ(code.Text10.text(), "010010Z");
    const std::string previous = observation::members(k.app()).SP1;
    for (const char* time : {"", "9a"}) {
        k.txt1.setText(time);
        closeDialog();  // the minute box refuses a letter as it is typed
        speci();
        EXPECT_EQ(dialog(), msg::kCheckTime) << time;
        EXPECT_EQ(k.activeControl(), &k.txt1) << time;
        EXPECT_EQ(k.TXTSPE.text(), "") << time;
        EXPECT_EQ(observation::members(k.app()).SP1, "") << time;
        EXPECT_EQ(observation::members(k.app()).Command8Click, 0) << time;
        EXPECT_FALSE(k.Combo7.enabled()) << time;
        closeDialog();
    }
}

TEST_F(MetarComposer, FocusChecksOfTheCloudLayersAndThePresentWeather) {
    struct Case {
        const char* what;
        std::vector<std::pair<TextControl*, std::string>> boxes;
        std::string dialog;
        TextControl* focus;
        bool emptied;
    };
    for (const Case& c : std::vector<Case>{
             {"amount 0 with a height",
              {{&k.Text6, "0"}, {&k.Text7, "600"}},
              msg::kCloudCheckFirst,
              &k.Text6,
              true},
             {"amount 0 with a type",
              {{&k.Text8, "0"}, {&k.Text9, "0"}, {&k.Combo2, "SC     5"}},
              msg::kCloudCheck,
              &k.Text8,
              true},
             {"no type", {{&k.Combo1, "       X"}}, msg::kCloudCheck, &k.Combo1, false},
             {"height 0 with an amount",
              {{&k.Text6, ""}, {&k.Text7, "0"}, {&k.Combo1, "       0"}},
              msg::kCloudCheck,
              &k.Text7,
              true},
             // The total cloud named keeps its figure, selected to be typed over.
             {"weather against a clear sky", clearSky(), msg::kWeatherVsCloud, &k.Text5, false},
         }) {
        SetUp();
        fill({{&k.Text8, "0"},
              {&k.Text9, "0"},
              {&k.Text10, "0"},
              {&k.Text11, "0"},
              {&k.Text23, "0"},
              {&k.Text22, "0"}});
        fill(c.boxes);
        const std::string before = c.focus->text();
        k.Text74.setFocus();
        ui.click(k.Command4);
        EXPECT_EQ(dialog(), c.dialog) << c.what;
        EXPECT_EQ(k.activeControl(), c.focus) << c.what;
        EXPECT_EQ(c.focus->text(), c.emptied ? "" : before) << c.what;
        EXPECT_EQ(k.TXTMET.text(), "") << c.what;  // the press composes nothing
        closeDialog();
    }

    // The third layer's seven-character "no type" item is no type.
    SetUp();
    fill({{&k.Text10, "0"}, {&k.Text11, "0"}, {&k.Combo3, "      0"}});
    k.Text74.setFocus();
    EXPECT_NE(metar(), "");
    EXPECT_EQ(dialog(), "");

    // Above an overcast the middle and high rules are passed over; the reminder of a
    // missing present weather, once answered, does not stop the next press.
    SetUp();
    noWeather();
    fill({{&k.Text5, "8"},
          {&k.Text6, "8"},
          {&k.Text17, "9"},
          {&k.Text16, "X"},
          {&k.Combo6, "       X"},
          {&k.Text23, "X"},
          {&k.Text22, "X"},
          {&k.Combo9, "       X"}});
    k.Text74.setFocus();
    EXPECT_EQ(metarAfterReminder(), " 27010KT 8000 OVC020 25/11 Q1013=");
    EXPECT_EQ(dialog(), "");
    EXPECT_TRUE(run.host.scriptDone());
}

TEST_F(MetarComposer, SameWeatherTwice) {
    k.Image8.setPicture(k.Image10.picture());
    run.host.onNextModal([&](Form& f) { ui.click(static_cast<shell::FrmERR&>(f).Command1); });
    k.Text40.setFocus();
    ui.click(k.Command4);
    EXPECT_EQ(run.host.windowsShown().back(), "FrmERR");
    EXPECT_EQ(k.activeControl(), &k.Text74);
    EXPECT_EQ(k.TXTMET.text(), "");

    // A vicinity phenomenon passes the check.
    k.LabVC.setVisible(true);
    k.Text40.setFocus();
    EXPECT_NE(metar(), "");
}

TEST_F(MetarComposer, WarningsWhenTheMouseIsOverAComposerButton) {
    k.Command8.setEnabled(true);
    ui.hover(k.Command8);
    EXPECT_EQ(k.Command8.backColor(), rgb(128, 255, 128));
    for (CommandButton* b : {&k.Cmdsynop, &k.Command4, &k.ZAKHIREH, &k.Command5, &k.cmdsynop1218})
        EXPECT_EQ(b->backColor(), rgb(224, 224, 224)) << b->name();
    EXPECT_TRUE(run.host.messages().empty());

    // The same group twice: the second goes, with its picture and its record box.
    weather("-RA", 61, PickerMode::SecondMetar);
    observation::members(k.app()).Imag = observation::PickerMode::SecondMetar;
    k.TWW.setText("2");
    ui.hover(k.Command4);
    EXPECT_EQ(run.host.messages(), std::vector<std::string>{msg::kSamePhenomena});
    EXPECT_EQ(k.Image8.picture(), k.ImageEMPTY.picture());
    EXPECT_EQ(code.Text47.text(), "");
    EXPECT_EQ(record.TXTWW3.text(), "");
    EXPECT_EQ(observation::members(k.app()).Imag, observation::PickerMode::None);
    EXPECT_EQ(k.TWW.text(), "0");
    EXPECT_EQ(metar(), " 27010KT 8000 -RA SCT020 BKN100 25/11 Q1013=");

    // Three convective low layers: that warning alone.
    run.host.clearLog();
    observation::fillSlot(app, PickerMode::SecondMetar, {.group = "-RA"});
    fill({{&k.Combo1, "CB     9"}, {&k.Combo2, "CU     2"}, {&k.Combo3, "CB     3"}});
    ui.hover(k.Command4);
    EXPECT_EQ(run.host.messages(), std::vector<std::string>{msg::kAllConvective});
    EXPECT_EQ(code.Text47.text(), "-RA");
    // With a vicinity phenomenon only the colours change.
    run.host.clearLog();
    k.LabVC.setVisible(true);
    ui.hover(k.Command4);
    EXPECT_TRUE(run.host.messages().empty());
}

TEST_F(MetarComposer, WeatherAtTenKilometresOrMoreIsSentWithoutCavok) {
    struct Case {
        const char* what;
        Boxes boxes;
        int ww;  // picked on the entry window; -1 the sky-state letter " b"
        const char* metar;
    };
    // A few clouds at 1800 m, above 1500 m and the obstacle: CAVOK but for the weather.
    const Boxes high = {{&k.Text4, "12000"}, {&k.Text6, "3"}, {&k.Text7, "1800"}};
    for (const Case& c : std::vector<Case>{
             {"rain under high clouds", high, 61, " 27010KT 9999 -RA NSC 25/11 Q1013="},
             {"slight freezing rain", high, 66, " 27010KT 9999 -FZRA NSC 25/11 Q1013="},
             {"rain at exactly 10 km",
              {{&k.Text4, "10000"}, {&k.Text6, "3"}, {&k.Text7, "1800"}},
              61,
              " 27010KT 9999 -RA NSC 25/11 Q1013="},
             {"rain under low cloud",
              {{&k.Text4, "12000"}},
              61,
              " 27010KT 9999 -RA SCT020 BKN100 25/11 Q1013="},
             {"haze, not reported above 5 km", high, 5, " 27010KT 9999 NSC 25/11 Q1013="},
             {"a sky-state letter", high, -1, " 27010KT CAVOK 25/11 Q1013="},
         }) {
        SetUp();
        fill(c.boxes);
        if (c.ww < 0)
            skyState(" c");  // six oktas
        else
            pickWeather(c.ww);
        EXPECT_EQ(metar(), c.metar) << c.what;
        EXPECT_EQ(dialog(), "") << c.what;
        EXPECT_TRUE(k.Combo7.enabled()) << c.what;
    }

    // Under a clear sky the weather goes with SKC, which rain from a clear sky refuses.
    SetUp();
    fill(clearSky({{&k.Text4, "12000"}}));
    pickWeather(8);  // dust whirls
    EXPECT_EQ(metar(), " 27010KT 9999 PO SKC 25/11 Q1013=");
    weather("-RA", 91);  // after a thunderstorm: no cloud type asked
    app.programEvent([&] { k.Command4_Click(); });
    EXPECT_EQ(dialog(), msg::kSkcConflict);
    EXPECT_EQ(k.TXTMET.text(), "");

    // The second group alone rules CAVOK out as well; the SPECI follows the same rule.
    SetUp();
    fill(high);
    skyState(" c");
    weather("RA", 61, PickerMode::SecondMetar);
    EXPECT_EQ(metar(), " 27010KT 9999 RA NSC 25/11 Q1013=");
    SetUp();
    fill(high);
    pickWeather(61);
    k.txt1.setText("930");
    EXPECT_EQ(speci(), "120930Z 27010KT 9999 -RA NSC 25/11 Q1013=");
}

TEST_F(MetarComposer, PrevailingVisibilityFirstThenTheMinimumWithItsDirection) {
    struct Case {
        const char* what;
        Boxes boxes;
        const char* metar;
    };
    for (const Case& c : std::vector<Case>{
             {"minimum with its direction",
              {{&k.Text4, "4000"}, {&k.TxtVM, "1900"}, {&k.CMbMAX, "E"}},
              " 27010KT 4000 1900E -RA SCT020 BKN100 25/11 Q1013="},
             // FM 15 reports the minimum below 1500 m, or below half the prevailing one and
             // below 5 km; any other is left out of the message.
             {"minimum not below half the prevailing one",
              {{&k.Text4, "4000"}, {&k.TxtVM, "2100"}, {&k.CMbMAX, "E"}},
              " 27010KT 4000 -RA SCT020 BKN100 25/11 Q1013="},
             {"minimum above the prevailing one",
              {{&k.Text4, "6000"}, {&k.TxtVM, "7000"}, {&k.CMbMAX, "NE"}},
              " 27010KT 6000 -RA SCT020 BKN100 25/11 Q1013="},
             {"minimum above half of 3000 m",
              {{&k.Text4, "3000"}, {&k.TxtVM, "2000"}, {&k.CMbMAX, "NE"}},
              " 27010KT 3000 -RA SCT020 BKN100 25/11 Q1013="},
             {"minimum of 5 km beside 12 km",
              {{&k.Text4, "12000"}, {&k.TxtVM, "5000"}, {&k.CMbMAX, "NE"}},
              " 27010KT 9999 -RA SCT020 BKN100 25/11 Q1013="},
             {"minimum below 1500 m beside 2000 m",
              {{&k.Text4, "2000"}, {&k.TxtVM, "1400"}, {&k.CMbMAX, "NE"}},
              " 27010KT 2000 1400NE -RA SCT020 BKN100 25/11 Q1013="},
             // Below 1500 m, but never the prevailing visibility or above it.
             {"minimum below 1500 m above the prevailing one",
              {{&k.Text4, "1000"}, {&k.TxtVM, "1200"}, {&k.CMbMAX, "NE"}},
              " 27010KT 1000 -RA SCT020 BKN100 25/11 Q1013="},
             {"minimum equal to the prevailing one",
              {{&k.Text4, "1000"}, {&k.TxtVM, "1000"}, {&k.CMbMAX, "NE"}},
              " 27010KT 1000 -RA SCT020 BKN100 25/11 Q1013="},
             {"minimum below the prevailing one",
              {{&k.Text4, "1000"}, {&k.TxtVM, "900"}, {&k.CMbMAX, "NE"}},
              " 27010KT 1000 0900NE -RA SCT020 BKN100 25/11 Q1013="},
             // A minimum rules out CAVOK only: NSC and SKC go with it.
             {"NSC with a minimum",
              {{&k.Text4, "4000"}, {&k.TxtVM, "1900"}, {&k.CMbMAX, "E"}, {&k.Text6, "3"}, {&k.Text7, "1800"}},
              " 27010KT 4000 1900E -RA NSC 25/11 Q1013="},
             {"SKC with a minimum", clearSky({{&k.Text4, "8000"}, {&k.TxtVM, "1200"}, {&k.CMbMAX, ""}}),
              " 27010KT 8000 1200 SKC 25/11 Q1013="},
             {"no CAVOK with a minimum",
              {{&k.Text4, "12000"},
               {&k.TxtVM, "800"},
               {&k.CMbMAX, "SW"},
               {&k.Text6, "3"},
               {&k.Text7, "1800"}},
              " 27010KT 9999 0800SW NSC 25/11 Q1013="},
             {"clear at 12 km with a minimum",
              clearSky({{&k.Text4, "12000"}, {&k.TxtVM, "900"}, {&k.CMbMAX, "S"}}),
              " 27010KT 9999 0900S SKC 25/11 Q1013="},
             {"no maximum visibility group",
              {{&k.TxtVM, "1200"}, {&k.CMbMAX, "NE"}, {&k.Text26, "6500"}, {&k.CMbMIN, "SW"}},
              " 27010KT 8000 1200NE -RA SCT020 BKN100 25/11 Q1013="},
             {"letters without a minimum go nowhere",
              {{&k.CMbMAX, "NE"}},
              " 27010KT 8000 -RA SCT020 BKN100 25/11 Q1013="},
         }) {
        SetUp();
        fill(c.boxes);
        // The letter the total cloud leaves.
        if (std::string(c.metar).find("RA") == std::string::npos)
            skyState(k.Text5.text() == "0" ? " b" : " c");
        const std::string minimum = k.TxtVM.text(), letters = k.CMbMAX.text();
        EXPECT_EQ(metar(), c.metar) << c.what;
        EXPECT_EQ(dialog(), "") << c.what;
        // The boxes keep what was typed, reported or not.
        EXPECT_EQ(k.TxtVM.text(), minimum) << c.what;
        EXPECT_EQ(k.CMbMAX.text(), letters) << c.what;
    }

    SetUp();
    fill({{&k.Text4, "4000"}, {&k.TxtVM, "1900"}, {&k.CMbMAX, "E"}});
    k.txt1.setText("930");
    EXPECT_EQ(speci(), "120930Z 27010KT 4000 1900E -RA SCT020 BKN100 25/11 Q1013=");
    EXPECT_EQ(code.TXTVVVv.text(), "4000");
    EXPECT_EQ(code.TXTVXVXVXDV.text(), "1900E");
    EXPECT_EQ(code.Text15.text(), "1900E");  // the SPECI-tab twin
    fill({{&k.TxtVM, "2100"}});
    EXPECT_EQ(speci(), "120930Z 27010KT 4000 -RA SCT020 BKN100 25/11 Q1013=");
    EXPECT_EQ(code.TXTVXVXVXDV.text(), "");
}

// FM 15's wind: a gust only 10 kt or more above the mean speed, calm for a variable
// direction without speed; the boxes keep what was typed.
TEST_F(MetarComposer, GustAndCalmAsFm15ReportsThem) {
    struct Case {
        const char *direction, *speed, *gust, *wind;
    };
    for (const Case& c : std::vector<Case>{
             {"270", "10", "8", "27019KT"},     // a gust below the mean speed
             {"270", "5", "10", "27010KT"},     // 19 kt: 9 above 10 kt
             {"270", "5", "11", "27010G21KT"},  // 21 kt: 11 above
             {"VRB ", "0", "", "00000KT"},
             {"VRB ", "00", "", "00000KT"},
             {"VRB ", "2", "", "VRB04KT"},
         }) {
        SetUp();
        fill({{&k.Text2, c.direction}, {&k.Text3, c.speed}, {&k.TXTGUSTY, c.gust}});
        EXPECT_EQ(metar(), std::string(" ") + c.wind + " 8000 -RA SCT020 BKN100 25/11 Q1013=") << c.wind;
        EXPECT_EQ(code.txtdddff.text(), c.wind);
        EXPECT_EQ(k.Text3.text(), c.speed);
        EXPECT_EQ(k.TXTGUSTY.text(), c.gust);
        k.txt1.setText("930");
        EXPECT_EQ(speci(), std::string("120930Z ") + c.wind + " 8000 -RA SCT020 BKN100 25/11 Q1013=")
            << c.wind;
        ui.pick(k.Combo5, "METAR    ");
    }
}

// 100 kt or more is P99 in the METAR, the mean speed and the gust alike; the SYNOP keeps its
// 00fff.
TEST_F(MetarComposer, WindOf100KnotsOrMoreIsP99) {
    struct Case {
        const char *speed, *gust, *wind;
    };
    for (const Case& c : std::vector<Case>{
             {"60", "70", "270P99GP99KT"},  // 117 and 136 kt
             {"41", "60", "27080GP99KT"},
             {"52", "", "270P99KT"},
             {"51", "", "27099KT"},
         }) {
        SetUp();
        option.txtmax8.setText("80");  // a station of such winds: no question at the boxes
        fill({{&k.Text3, c.speed}, {&k.TXTGUSTY, c.gust}});
        EXPECT_EQ(metar(), std::string(" ") + c.wind + " 8000 -RA SCT020 BKN100 25/11 Q1013=") << c.wind;
        EXPECT_EQ(k.Text3.text(), c.speed);
    }
}

TEST_F(MetarComposer, WeatherTextsKeepTheIntensityAndThePrecipitationOfTheirCode) {
    struct Case {
        int ww;
        const char* group;  // the record's text and the message's w'w'
        Boxes boxes;        // what else the code's checks need
        const char* sky = "8000 %s SCT020CB BKN100";
    };
    // Cumulonimbus low and nimbostratus in the middle: every pick below passes its cloud check.
    const Boxes fog = {{&k.Text31, "97"}, {&k.Text4, "800"}};
    for (const Case& c : std::vector<Case>{
             {9, "VCDS", {}},
             {37, "DRSN", {}},
             {39, "BLSN", {}},
             {56, "-FZDZ", {{&k.Combo1, "ST,FS  6"}}, "8000 %s SCT020 BKN100"},
             {58, "-DZRA", {}},
             {59, "+DZRA", {}},
             {66, "-FZRA", {}},
             {68, "-RASN", {}},
             {69, "+RASN", {}},
             {76, "IC", {}},
             {79, "PL", {}},
             {81, "+SHRA", {}},
             {83, "-SHSNRA", {}},
             {84, "+SHSNRA", {}},
             {85, "-SHSN", {}},
             {87, "-SHGS", {}},
             {88, "+SHGS", {}},
             {89, "-SHGR", {}},
             {90, "+SHGR", {}},
             {93, "-SHGR", {}},
             {94, "+SHGR", {}},
             {95, "TSRA", {}},
             {97, "+TSRA", {}},
             {98, "TS DS", {}},
             {99, "+TSGR", {}},
             {41, "BCFG", fog, "0800 %s SCT020CB BKN100"},
             {48, "FZFG", fog, "0800 %s SCT020CB BKN100"},
         }) {
        SetUp();
        fill({{&k.Combo1, "CB     3"}, {&k.Combo6, "NS     2"}});
        fill(c.boxes);
        pickWeather(c.ww);
        EXPECT_EQ(record.TXTWW1.text(), c.group) << c.ww;
        std::string sky = c.sky;
        sky.replace(sky.find("%s"), 2, c.group);
        EXPECT_EQ(metar(), " 27010KT " + sky + " 25/11 Q1013=") << c.ww;
    }
}

// Fog or mist picked, then the dry bulb erased: the humidity empties with it. The pick is refused
// naming the readings to type, not a humidity below its limit, before the message is offered
// without the temperature: no Yes of the observer is refused after it.
TEST_F(MetarComposer, FogOrMistWithTheHumidityEmptiedNamesTheReadingsToType) {
    for (const auto& [ww, visibility, humidity] :
         std::vector<std::tuple<int, const char*, const char*>>{{41, "800", "97"}, {10, "4000", "90"}}) {
        SetUp();
        fill({{&k.Combo1, "CB     3"},
              {&k.Combo6, "NS     2"},
              {&k.Text31, humidity},
              {&k.Text4, visibility}});
        pickWeather(ww);
        ASSERT_EQ(dialog(), "") << ww;
        ui.focus(k.Text27);
        ui.backspace();
        EXPECT_EQ(k.Text31.text(), "") << ww;
        run.host.clearLog();
        EXPECT_EQ(metar(), "") << ww;
        EXPECT_EQ(dialog(), pickers::msg::kHumidityNotTyped) << ww;
        EXPECT_TRUE(run.host.messages().empty()) << ww;
    }
}

// The second group keeps its own intensity, in the message and in its record box.
TEST_F(MetarComposer, SecondWeatherGroupKeepsItsIntensity) {
    struct Case {
        int first, second;
        const char* groups;
    };
    for (const Case& c :
         std::vector<Case>{{10, 80, "BR -SHRA"}, {10, 82, "BR +SHRA"}, {98, 10, "TS DS BR"}}) {
        SetUp();
        fill({{&k.Combo1, "CB     3"}, {&k.Combo6, "NS     2"}, {&k.Text31, "90"}, {&k.Text4, "4000"}});
        pickWeather(c.first);
        pickSecondWeather(c.second);
        const std::string second = record.TXTWW3.text();
        EXPECT_EQ(code.Text47.text(), second) << c.groups;
        EXPECT_EQ(metar(), std::string(" 27010KT 4000 ") + c.groups + " SCT020CB BKN100 25/11 Q1013=")
            << c.groups;
    }
}

// Every group the recent-weather picker can send is RE with a recent weather of code
// table D-6; every present weather of a pick passes the FM 15 checker.
TEST(MetarWeatherTables, RecentGroupsOfCodeTableD6AndPresentGroupsOfTable4678) {
    for (int code = 0; code < 100; ++code) {
        const pickers::RecentCode& r = pickers::recentCode(code);
        if (r.kind != pickers::RecentCode::Kind::Group) continue;
        EXPECT_EQ(r.text.substr(0, 2), "RE") << code;
        EXPECT_TRUE(testsupport::isRecentWeather(r.text.substr(2))) << code << " " << r.text;
        EXPECT_EQ(testsupport::fm15Fault(" 27010KT 8000 BKN020 12/10 Q1002 " + r.text + "=", false), "")
            << code;
    }
    const pickers::PickInputs any{"9",       "97", "20", "500", "", {"CB     9", "ST,FS  6", "SC     4"},
                                  "NS     2"};
    for (int code = 0; code < 100; ++code) {
        const pickers::PickPlan p = pickers::planPick(code, observation::PickerMode::FirstMetar, any, true);
        if (!p.first || p.first->slot.empty()) continue;
        EXPECT_EQ(p.first->record, p.first->slot) << code;
        EXPECT_EQ(testsupport::fm15Fault(" 27010KT 0500 " + p.first->slot + " VV003 12/10 Q1002=", false), "")
            << code << " " << p.first->slot;
    }
}

TEST_F(MetarComposer, RecentWeatherNotSentBesideTheSamePresentWeather) {
    struct Case {
        int now, recent;
        const char* group;  // the recent-weather group of the message
    };
    for (const Case& c : std::vector<Case>{
             {81, 81, ""},      // +SHRA now: no RESHRA
             {80, 82, ""},      // -SHRA now
             {95, 95, ""},      // TSRA now: no RETS
             {68, 69, ""},      // -RASN now: no RERASN
             {7, 31, ""},       // sand now
             {7, 30, "REDS"},   // a duststorm that has decreased is reported all the same
             {61, 81, ""},      // rain now, whether it showered before or not
             {80, 72, "RESN"},  // rain showers now, snow before
             {98, 97, ""},      // a thunderstorm now, with a duststorm: no RETS
             {79, 79, ""},      // ice pellets now: no REPL
             {61, 79, "REPL"},
             {80, 59, ""},      // drizzle with rain is sent as the rain: rain showers now
             {71, 59, "RERA"},  // ... snow now
             {61, 59, ""},      // ... held back by rain now
             {58, 59, ""},      // ... held back by drizzle with rain now
             {59, 62, ""},      // rain inside drizzle with rain
             {58, 53, ""},      // drizzle inside it
             {95, 96, ""},      // a thunderstorm now: no recent thunderstorm of any kind
             {99, 95, ""},
             {97, 99, ""},
             // Freezing rain or drizzle of the past hour beside plain rain or drizzle now.
             {61, 24, "REFZRA"},
             {95, 67, "REFZRA"},
             {58, 57, "REFZDZ"},
             {66, 24, ""},  // freezing rain now
         }) {
        SetUp();
        fill({{&k.Text4, "4000"}, {&k.Combo1, "CB     3"}, {&k.Combo6, "NS     2"}});
        pickWeather(c.now);
        pickRecentWeather(c.recent);
        const std::string message = metar();
        EXPECT_EQ(code.Text2.text(), c.group) << c.now << " " << c.recent;
        EXPECT_EQ(message.find(" RE") != std::string::npos, !std::string(c.group).empty()) << message;
    }
    SetUp();
    fill({{&k.Text4, "4000"}, {&k.Combo1, "CB     3"}, {&k.Combo6, "NS     2"}});
    pickWeather(81);
    pickRecentWeather(81);
    EXPECT_EQ(metar(), " 27010KT 4000 +SHRA SCT020CB BKN100 25/11 Q1013=");
}

// The composer holds the recent weather against the present weather it sends, whichever was
// picked first; the present weather cleared, the recent group is sent again.
TEST_F(MetarComposer, RecentWeatherFollowsThePresentWeatherOfTheMessage) {
    fill({{&k.Text4, "4000"}, {&k.Combo1, "CB     3"}, {&k.Combo6, "NS     2"}});
    noWeather();
    pickRecentWeather(95);
    EXPECT_EQ(code.Text2.text(), "RETS");
    pickWeather(95);
    EXPECT_EQ(metar(), " 27010KT 4000 TSRA SCT020CB BKN100 25/11 Q1013=");
    EXPECT_EQ(code.Text2.text(), "");
    EXPECT_EQ(record.TXTWW2.text(), "RETS");  // the record keeps what was picked
    k.txt1.setText("930");
    EXPECT_EQ(speci(), "120930Z 27010KT 4000 TSRA SCT020CB BKN100 25/11 Q1013=");

    ui.pick(k.Combo5, "METAR    ");
    skyState(" c");
    EXPECT_EQ(metar(), " 27010KT 4000 SCT020CB BKN100 25/11 Q1013 RETS=");
    EXPECT_EQ(code.Text2.text(), "RETS");
}

// The recent weather reaches the message by the code picked, whatever its picture is called.
TEST_F(MetarComposer, RecentWeatherGoesByTheCodePickedNotByItsPicture) {
    weather("-RA", 91);  // rain after a thunderstorm
    fill({{&k.Text4, "4000"}, {&k.Combo1, "CB     3"}});
    pickRecentWeather(95);
    k.Image7.setPicture("symbols/recent thunderstorm");
    EXPECT_EQ(metar(), " 27010KT 4000 -RA SCT020CB BKN100 25/11 Q1013 RETS=");
    EXPECT_EQ(observation::members(app).ME2, "RETS=");
    // A sky-state letter in its place is no recent weather, whatever its picture shows.
    observation::fillSlot(app, PickerMode::RecentMetar, {pickers::symbolPicture(95), " c", ""});
    EXPECT_EQ(metar(), " 27010KT 4000 -RA SCT020CB BKN100 25/11 Q1013=");
}

// A present weather picked but left out of the message (a thunderstorm of the vicinity list
// from 8000 m, sand above 5000 m) stays in the record and holds no recent weather back.
TEST_F(MetarComposer, RecentWeatherHeldBackOnlyByThePresentWeatherSent) {
    struct Case {
        const char* visibility;
        std::string vicinity;  // the vicinity list's choice, else ww picked
        int ww, recent;
        const char* record;  // the record's first present weather
        const char* metar;
    };
    for (const Case& c : std::vector<Case>{
             {"9000", "VCTS", 0, 95, "VCTS", " 27010KT 9000 SCT020CB BKN100 25/11 Q1013 RETS="},
             {"8000", "VCTS", 0, 97, "VCTS", " 27010KT 8000 SCT020CB BKN100 25/11 Q1013 RETS="},
             {"7000", "VCTS", 0, 95, "VCTS", " 27010KT 7000 VCTS SCT020CB BKN100 25/11 Q1013="},
             {"8000", "", 7, 31, "SA", " 27010KT 8000 SCT020CB BKN100 25/11 Q1013 REDS="},
             {"5000", "", 7, 31, "SA", " 27010KT 5000 SA SCT020CB BKN100 25/11 Q1013="},
         }) {
        SetUp();
        fill({{&k.Text4, c.visibility}, {&k.Combo1, "CB     3"}});
        if (c.vicinity.empty())
            pickWeather(c.ww);
        else
            pickVicinity(c.vicinity);
        pickRecentWeather(c.recent);
        EXPECT_EQ(record.TXTWW1.text(), c.record) << c.metar;
        EXPECT_EQ(metar(), c.metar);
        // Picked the other way round, the message is the same.
        pickRecentWeather(c.recent);
        if (c.vicinity.empty())
            pickWeather(c.ww);
        else
            pickVicinity(c.vicinity);
        EXPECT_EQ(metar(), c.metar);
        closeDialog();
    }
}

// Mist, haze, smoke, dust and sand go with the visibility the message carries, 5000 m or less:
// the prevailing one, or the minimum where the message sends it. A minimum it leaves out counts
// for nothing, nor does one above the prevailing visibility.
TEST_F(MetarComposer, ObscurationOnlyWithTheVisibilityTheMessageCarries) {
    struct Case {
        const char *visibility, *minimum, *humidity;
        int ww;
        const char* metar;
    };
    for (const Case& c : std::vector<Case>{
             {"8000", "4000", "90", 10, " 27010KT 8000 SCT020 BKN100 25/11 Q1013="},
             {"8000", "3000", "90", 10, " 27010KT 8000 3000SW BR SCT020 BKN100 25/11 Q1013="},
             {"9000", "4600", "70", 4, " 27010KT 9000 SCT020 BKN100 25/11 Q1013="},
             {"9000", "4400", "70", 4, " 27010KT 9000 4400SW FU SCT020 BKN100 25/11 Q1013="},
             {"5000", "5300", "70", 5, " 27010KT 5000 HZ SCT020 BKN100 25/11 Q1013="},
             {"7000", "1400", "90", 10, " 27010KT 7000 1400SW BR SCT020 BKN100 25/11 Q1013="},
         }) {
        SetUp();
        fill({{&k.Text4, c.visibility}, {&k.TxtVM, c.minimum}, {&k.CMbMAX, "SW"}, {&k.Text31, c.humidity}});
        pickWeather(c.ww);
        EXPECT_EQ(metar(), c.metar);
        EXPECT_EQ(dialog(), "") << c.metar;
    }

    // The second group is refused, and says why where the minimum typed would have allowed it.
    // The picker stays open for another pick: the METAR waits for it, and says so.
    SetUp();
    fill({{&k.Text4, "8000"}, {&k.TxtVM, "4000"}, {&k.CMbMAX, "SW"}, {&k.Text31, "90"}});
    pickSecondWeather(10);
    EXPECT_EQ(run.host.messages().back(), pickers::msg::kMinimumNotReported);
    EXPECT_EQ(record.TXTWW3.text(), "");
    EXPECT_EQ(code.Text47.text(), "");
    auto& picker = app.form<pickers::FrmFeali>();
    EXPECT_EQ(metar(), "");
    EXPECT_EQ(dialog(), observation::msg::pickerStillOpen(picker.caption()));
    closeDialog();
    fill({{&k.TxtVM, "3000"}});
    ui.click(app.form<pickers::FrmFeali>().P(10));
    EXPECT_EQ(metar(), " 27010KT 8000 3000SW -RA BR SCT020 BKN100 25/11 Q1013=");
}

// A pick the message sends is planned again at the press by its picker's whole plan for the
// group it was picked for, against the observation as it stands then. Whatever the order of
// typing and picking, the message does what the picker does with that observation: refuses in
// its words, leaves the group out without a word, or sends it; a kind the observer confirmed
// at the pick is not asked again.
TEST_F(MetarComposer, StoredPickJudgedAgainAsItsPickerJudgesItNow) {
    const std::string fog44 = std::string(8, ' ') + pickers::msg::kFogVisibilityWords + std::string(5, ' ');
    struct Case {
        const char* what;
        int ww;
        PickerMode mode;
        Boxes atPick, atPress;
        bool askedAtPick, askedAtPress;  // the picker asks the kind (answered Yes)
        std::string refusal;             // the picker's words at the press; empty: composed
        const char* metar;
    };
    constexpr PickerMode first = PickerMode::FirstMetar, second = PickerMode::SecondMetar;
    const std::vector<Case> cases = {
        {"mist left out at 6 km, the visibility corrected to 800 m",
         10,
         first,
         {{&k.Text4, "6000"}, {&k.Text31, "90"}},
         {{&k.Text4, "800"}},
         false,
         false,
         pickers::msg::kMistVisibility,
         ""},
        {"haze left out at 6 km, then 4 km and 95 %",
         5,
         first,
         {{&k.Text4, "6000"}, {&k.Text31, "70"}},
         {{&k.Text4, "4000"}, {&k.Text31, "95"}},
         false,
         false,
         pickers::msg::kHumidityAbove80,
         ""},
        {"fog picked at 800 m, the visibility corrected to 3000 m",
         44,
         first,
         {{&k.Text4, "800"}, {&k.Text31, "97"}},
         {{&k.Text4, "3000"}},
         false,
         false,
         fog44,
         ""},
        {"mist picked at 3000 m, the visibility corrected to 600 m",
         10,
         first,
         {{&k.Text4, "3000"}, {&k.Text31, "90"}},
         {{&k.Text4, "600"}},
         false,
         false,
         pickers::msg::kMistVisibility,
         ""},
        {"mist, a minimum typed above the prevailing 800 m",
         10,
         first,
         {{&k.Text4, "3000"}, {&k.Text31, "90"}},
         {{&k.Text4, "800"}, {&k.TxtVM, "1200"}},
         false,
         false,
         pickers::msg::kMistVisibility,
         ""},
        {"fog, a minimum typed above the prevailing 800 m",
         44,
         first,
         {{&k.Text4, "800"}, {&k.Text31, "97"}},
         {{&k.TxtVM, "1200"}},
         false,
         false,
         "",
         " 27010KT 0800 FG SCT020 BKN100 25/11 Q1013="},
        {"haze picked at 4 km, the visibility corrected to 6 km",
         5,
         first,
         {{&k.Text4, "4000"}, {&k.Text31, "70"}},
         {{&k.Text4, "6000"}},
         false,
         false,
         "",
         " 27010KT 6000 SCT020 BKN100 25/11 Q1013="},
        {"mist left out at 6 km, the visibility corrected to 4 km",
         10,
         first,
         {{&k.Text4, "6000"}, {&k.Text31, "90"}},
         {{&k.Text4, "4000"}},
         false,
         false,
         "",
         " 27010KT 4000 BR SCT020 BKN100 25/11 Q1013="},
        {"smoke left out at 6 km, the visibility corrected to 5 km",
         4,
         first,
         {{&k.Text4, "6000"}},
         {{&k.Text4, "5000"}},
         false,
         false,
         "",
         " 27010KT 5000 FU SCT020 BKN100 25/11 Q1013="},
        {"mist as the second group, the visibility raised above 5 km",
         10,
         second,
         {{&k.Text4, "4000"}, {&k.Text31, "90"}},
         {{&k.Text4, "5001"}},
         false,
         false,
         pickers::msg::kAbove5000_10,
         ""},
        {"haze as the second group, the humidity raised to 95 %",
         5,
         second,
         {{&k.Text4, "4000"}, {&k.Text31, "70"}},
         {{&k.Text31, "95"}},
         false,
         false,
         pickers::msg::kHumidityAbove80,
         ""},
        {"a squall, the wind corrected to 5 m/s",
         18,
         first,
         {{&k.Text3, "10"}},
         {{&k.Text3, "5"}},
         false,
         false,
         pickers::msg::kSquallWind,
         ""},
        {"a duststorm, the wind corrected to 10 m/s",
         33,
         first,
         {{&k.Text3, "20"}, {&k.Text4, "800"}},
         {{&k.Text3, "10"}},
         false,
         false,
         pickers::msg::kStormWind,
         ""},
        {"a thunderstorm, its cumulonimbus typed away",
         17,
         first,
         {{&k.Combo1, "CB     3"}},
         {{&k.Combo1, "SC     5"}},
         false,
         false,
         pickers::msg::kCloudType,
         ""},
        {"rain, the low cloud typed as cumulus",
         61,
         first,
         {},
         {{&k.Combo1, "CU     2"}},
         false,
         false,
         pickers::msg::kCloudType,
         ""},
        {"rain confirmed under an overcast at the pick",
         61,
         first,
         {{&k.Text5, "9"}, {&k.Combo1, "CU     2"}},
         {},
         true,
         true,
         "",
         " 27010KT 8000 -RA VV/// 25/11 Q1013="},
        {"rain, an overcast of cumulus typed after the pick",
         61,
         first,
         {},
         {{&k.Text5, "9"}, {&k.Combo1, "CU     2"}},
         false,
         true,
         "",
         " 27010KT 8000 -RA VV/// 25/11 Q1013="},
    };
    auto pick = [&](const Case& c, bool asked) {
        closeDialog();
        if (c.mode == first) {
            noWeather();
            yesToPhenomenonQuestion(false);
            if (asked) run.host.answerNext(mb::Yes);
            ui.click(k.Image10);
        } else {
            k.Image8.setVisible(true);
            k.Image8.setPicture(k.ImageEMPTY.picture());
            run.host.answerNext(mb::Yes);
            yesToPhenomenonQuestion(true);
            if (asked) run.host.answerNext(mb::Yes);
            ui.click(k.Image8);
        }
        ui.click(app.form<pickers::FrmFeali>().P(c.ww));
    };
    auto asked = [&] {
        int n = 0;
        // At the pick the question alone, at the press with the pick it is about.
        for (const auto& shown : run.host.shown()) n += shown.text.rfind(pickers::msg::kConfirmKind, 0) == 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picker itself, given the observation of the press.
        SetUp();
        option.txtmax8.setText("60");
        fill(c.atPick);
        fill(c.atPress);
        run.host.clearLog();
        pick(c, c.askedAtPress);
        EXPECT_TRUE(run.host.scriptDone());
        if (!c.refusal.empty()) {
            ASSERT_TRUE(app.isLoaded<pickers::FrmFeali>());
            EXPECT_EQ(run.host.messages().back(), c.refusal);
            app.unload<pickers::FrmFeali>();
        } else {
            ASSERT_FALSE(app.isLoaded<pickers::FrmFeali>());
            EXPECT_EQ(metar(), c.metar);
        }

        // Picked with the observation of the pick, typed over before the press.
        SetUp();
        option.txtmax8.setText("60");
        fill(c.atPick);
        pick(c, c.askedAtPick);
        ASSERT_FALSE(app.isLoaded<pickers::FrmFeali>());
        const std::string recordAtPick = slotRecordOf(c.mode);
        fill(c.atPress);
        run.host.clearLog();
        if (c.askedAtPress && !c.askedAtPick) run.host.answerNext(mb::Yes);
        const std::string after = metar();
        EXPECT_TRUE(run.host.scriptDone());
        EXPECT_EQ(asked(), c.askedAtPress && !c.askedAtPick ? 1 : 0);
        if (!c.refusal.empty()) {
            EXPECT_EQ(dialog(), c.refusal);
            EXPECT_EQ(after, "");
            EXPECT_EQ(observation::members(app).ME1, "");
            EXPECT_FALSE(k.Combo7.enabled());
            // The pick stays for the observer to change, or the observation.
            EXPECT_FALSE(k.isBlank(c.mode == second ? k.Image8 : k.Image10));
            EXPECT_EQ(slotRecordOf(c.mode), recordAtPick);
            closeDialog();
        } else {
            EXPECT_EQ(dialog(), "");
            EXPECT_EQ(after, c.metar);
            // Pressed again: the same message, and nothing more asked.
            run.host.clearLog();
            EXPECT_EQ(metar(), c.metar);
            EXPECT_EQ(asked(), 0);
        }
    }

    // The SPECI is judged by the same plan.
    SetUp();
    fill({{&k.Text4, "6000"}, {&k.Text31, "90"}});
    pickWeather(10);
    fill({{&k.Text4, "800"}});
    k.txt1.setText("930");
    EXPECT_EQ(speci(), "");
    EXPECT_EQ(dialog(), pickers::msg::kMistVisibility);
}

// Rain and snow picked under stratocumulus, then an overcast of cumulus typed: the press asks
// the kind of each, naming it. No withdraws that pick, as the picker's own No leaves it unmade:
// the message goes without its group, the observer list opens, and the next press asks nothing.
TEST_F(MetarComposer, NoToTheKindAtThePressLeavesThatGroupOut) {
    const struct {
        const char* what;
        int rain, snow;  // the answers
        const char* metar;
    } cases[] = {
        {"No to the rain, Yes to the snow", mb::No, mb::Yes, " 27010KT 8000 -SN VV/// 25/11 Q1013="},
        {"Yes to the rain, No to the snow", mb::Yes, mb::No, " 27010KT 8000 -RA VV/// 25/11 Q1013="},
        {"No to both", mb::No, mb::No, " 27010KT 8000 VV/// 25/11 Q1013="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pickWeather(61);
        pickSecondWeather(71);
        ASSERT_EQ(metar(), " 27010KT 8000 -RA -SN SCT020 BKN100 25/11 Q1013=");
        fill({{&k.Text5, "9"}, {&k.Combo1, "CU     2"}});
        run.host.clearLog();
        run.host.answerNext(c.rain);
        run.host.answerNext(c.snow);
        EXPECT_EQ(metar(), c.metar);
        EXPECT_TRUE(run.host.scriptDone());
        EXPECT_THAT(run.host.messages(), ::testing::ElementsAre(pickers::msg::confirmKindOf(true, "-RA"),
                                                                pickers::msg::confirmKindOf(false, "-SN")));
        // Each phenomenon first on its line, as the METAR writes it: a message box draws a line
        // begun so from left to right, the intensity sign in front.
        for (const auto& [asked, code] : {std::pair{0, "-RA"}, std::pair{1, "-SN"}}) {
            const std::string question = run.host.messages().at(asked);
            EXPECT_EQ(
                question.substr(question.find('\n') + 1).rfind(std::string("\u200E") + code + "  :  ", 0), 0u)
                << question;
        }
        EXPECT_EQ(dialog(), "");
        EXPECT_EQ(observation::members(app).Command4Click, 1);
        EXPECT_TRUE(k.Combo7.enabled());
        EXPECT_EQ(k.isBlank(k.Image10), c.rain == mb::No);
        EXPECT_EQ(slotRecordOf(PickerMode::FirstMetar), c.rain == mb::No ? "" : "-RA");
        EXPECT_EQ(k.isBlank(k.Image8), c.snow == mb::No);
        EXPECT_EQ(slotRecordOf(PickerMode::SecondMetar), c.snow == mb::No ? "" : "-SN");

        // Pressed again: the same message, nothing asked.
        run.host.clearLog();
        EXPECT_EQ(metar(), c.metar);
        EXPECT_TRUE(run.host.messages().empty());
    }
}

// Heavy snow picked at 800 m; since, an overcast of cumulus and 1500 m typed. The press would ask
// its kind, and its picker refuse the Yes for the visibility: the press refuses it at once, in
// the picker's words, and asks nothing. With the visibility below 1000 m again the kind is asked,
// and Yes sends it.
TEST_F(MetarComposer, AKindWhoseYesItsPickerRefusesIsRefusedWithoutTheQuestion) {
    fill({{&k.Text4, "800"}});
    pickWeather(74);
    ASSERT_EQ(metar(), " 27010KT 0800 +SN SCT020 BKN100 25/11 Q1013=");
    fill({{&k.Text5, "9"}, {&k.Combo1, "CU     2"}, {&k.Text4, "1500"}});
    run.host.clearLog();
    EXPECT_EQ(metar(), "");
    EXPECT_TRUE(run.host.messages().empty());
    EXPECT_EQ(dialog(), pickers::msg::kSnowVisibility74Confirmed);
    EXPECT_EQ(slotRecordOf(PickerMode::FirstMetar), "+SN");
    closeDialog();

    fill({{&k.Text4, "800"}});
    run.host.answerNext(mb::Yes);
    EXPECT_EQ(metar(), " 27010KT 0800 +SN VV/// 25/11 Q1013=");
    EXPECT_TRUE(run.host.scriptDone());
    EXPECT_EQ(run.host.messages(), std::vector<std::string>{pickers::msg::confirmKindOf(true, "+SN")});
    EXPECT_EQ(dialog(), "");
}

// The vicinity list's choice by the list's rule, up to 7999 m: beyond it the list says so once
// and the message goes out without the group, as it does when the choice is made there.
TEST_F(MetarComposer, VicinityBeyondItsVisibilityIsToldOnceAndLeftOut) {
    fill({{&k.Text4, "7000"}});
    pickVicinity("VCSH");
    EXPECT_EQ(metar(), " 27010KT 7000 VCSH SCT020 BKN100 25/11 Q1013=");
    fill({{&k.Text4, "9000"}});
    EXPECT_EQ(metar(), " 27010KT 9000 SCT020 BKN100 25/11 Q1013=");
    EXPECT_EQ(dialog(), pickers::msg::kVicinityNotReported);
    closeDialog();
    EXPECT_EQ(metar(), " 27010KT 9000 SCT020 BKN100 25/11 Q1013=");
    EXPECT_EQ(dialog(), "");
    fill({{&k.Text4, "7999"}});
    EXPECT_EQ(metar(), " 27010KT 7000 VCSH SCT020 BKN100 25/11 Q1013=");

    // Chosen at 9000 m: told at the choice, and not again at the press.
    SetUp();
    fill({{&k.Text4, "9000"}});
    run.host.clearLog();
    pickVicinity("VCTS");
    EXPECT_EQ(run.host.messages().back(), pickers::msg::kVicinityNotReported);
    EXPECT_EQ(metar(), " 27010KT 9000 SCT020 BKN100 25/11 Q1013=");
    EXPECT_EQ(dialog(), "");
}

// A sky-state letter standing for the METAR's present weather follows the total cloud as its
// picker does: typed over since the pick, the letter is refused in the picker's words.
TEST_F(MetarComposer, SkyLetterJudgedAgainstTheTotalCloudOfThePress) {
    fill({{&k.Text4, "9000"}, {&k.Text5, "4"}, {&k.Text31, "70"}});
    noWeather();
    run.host.answerNext(mb::No);  // no phenomenon to report: the letters
    ui.click(k.Image10);
    auto& letters = app.form<pickers::FrmBCO>();
    ui.click(letters.letter(1));  // bc
    ASSERT_EQ(record.TXTWW1.text(), " bc");
    answerReminder();
    EXPECT_EQ(metar(), " 27010KT 9000 SCT020 BKN100 25/11 Q1013=");
    fill({{&k.Text5, "7"}});
    EXPECT_EQ(metar(), "");
    EXPECT_EQ(dialog(), pickers::skyLetterRefusal(1, "7", pickers::skyLettersAllowed("7")));
    closeDialog();
}

TEST_F(MetarComposer, WeatherCodeBelongsToTheReport) {
    fill(clearSky());
    EXPECT_EQ(k.metarWeatherCode(), 61);
    // Its picture cleared: the code no longer counts.
    observation::clearSlot(app, PickerMode::FirstMetar);
    EXPECT_EQ(k.metarWeatherCode(), -1);
    EXPECT_EQ(metarAfterReminder(), " 27010KT 8000 SKC 25/11 Q1013=");
    // A new entry window is a new report.
    k.Image10.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
    app.unload<FrmKashf>();
    FrmKashf& next = app.form<FrmKashf>();
    next.Image10.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
    EXPECT_EQ(next.metarWeatherCode(), -1);
}

}  // namespace
