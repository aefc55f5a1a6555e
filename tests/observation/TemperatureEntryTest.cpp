// The dry-bulb, wet-bulb, humidity, attached-thermometer, 12-hour, soil, ground-minimum and
// extreme temperature boxes of the entry window, typed as an observer types them.
#include <gmock/gmock.h>

#include "ReadingsFixture.h"
#include "formulas/messages.h"
#include "observation/PressureChecks.h"
#include "observation/messages_clouds.h"
#include "observation/messages_pressure.h"
#include "observation/messages_temperature.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmZamin.h"
#include "pickers/PickerChoices.h"
#include "shell/PastHours.h"

namespace readings {
namespace {

namespace msg = observation::messages::temperature;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Temperature : public Entry {};

// A refusal says why: the synoptic hour stored last and the one to follow it.
TEST_F(Temperature, HourMustFollowTheLastStoredSynopticHour) {
    struct Case {
        const char* type;
        const char* last;
        const char* hour;
        bool passes;
        const char* lastShown = "";
        const char* next = "";
    };
    for (const Case& c :
         {Case{"SYNOP    ", "18", "21", true}, Case{"SYNOP    ", "18", "00", false, "18", "21"},
          Case{"SYN & MET", "21", "00", true}, Case{"SYNOP    ", "21", "03", false, "21", "00"},
          Case{"SYNOP    ", "18", "18", false, "18", "21"}, Case{"SYNOP    ", "", "03", true},
          Case{"SYNOP    ", "", "06", false, "", "03"}, Case{"METAR    ", "", "06", true},
          Case{"METAR(30')", "09", "06", true}, Case{"SPECI    ", "09", "06", true}}) {
        report(c.type, c.hour);
        main.txtutcpast.setText(c.last);
        ui.focus(k.Text27);
        if (c.passes) {
            EXPECT_EQ(focused(), &k.Text27) << c.type << c.last << c.hour;
            EXPECT_EQ(dialog(), "");
        } else {
            EXPECT_EQ(focused(), &k.Text1) << c.type << c.last << c.hour;
            EXPECT_EQ(k.Text1.text(), "");
            EXPECT_EQ(dialog(), msg::noThreeHoursBefore(c.lastShown, c.next)) << c.type << c.last << c.hour;
        }
        ui.focus(k.Text74);
    }
}

// Entered, the dry bulb keeps its reading, selected, and what is worked out from the readings stays.
TEST_F(Temperature, EnteringTheDryBulbKeepsItsReading) {
    report("SYNOP    ", "3");
    k.Text27.setText("12");
    for (TextBox* b :
         {&k.Text15, &k.Text18, &k.Text19, &k.Text20, &k.Text21, &k.Text24, &k.Text29, &k.Text30, &k.Text31})
        b->setText("1");
    ui.focus(k.Text27);
    EXPECT_EQ(k.Text1.text(), "03");
    EXPECT_EQ(k.Text27.selText(), "12");
    EXPECT_EQ(derived(), "Text15=1 Text18=1 Text19=1 Text20=1 Text21=1 Text24=1 Text29=1 Text30=1 Text31=1 ");
    EXPECT_EQ(k.Text27.backColor(), colors::Green);
}

TEST_F(Temperature, TwelveHourTemperatureIsHeldAgainstTheLimitsWhenTheDryBulbIsEntered) {
    struct Case {
        const char* t12;
        int answer;
        std::string kept, message;
        Control* focus;
    };
    const std::string none;
    for (const Case& c : {Case{"45", Yes, "45", none, &k.Text27}, Case{"43", No, "", none, &k.txtt12},
                          Case{"45.1", 0, "", std::string(msg::kTemperatureOutOfRange), &k.txtt12},
                          Case{"-12", 0, "-12", none, &k.Text27}}) {
        k.txtt12.setText(c.t12);
        if (c.answer) host.answerNext(c.answer);
        ui.focus(k.Text27);
        EXPECT_EQ(k.txtt12.text(), c.kept) << c.t12;
        EXPECT_EQ(dialog(), c.message) << c.t12;
        EXPECT_EQ(focused(), c.focus) << c.t12;
        ui.focus(k.Text74);
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(Temperature, TwelveHourStationAsksForTheVerticalVisibility) {
    stationType(words::kStationType12h);
    k.Text5.setText("9");
    k.Text12.setText("");
    ui.focus(k.Text27);
    EXPECT_EQ(dialog(), msg::kEnterVerticalVisibility);
    // Said, and the observer goes on; the presses ask for it in its box.
    EXPECT_EQ(focused(), &k.Text27);
    // A trace of cloud checks nothing more, not even the 12-hour temperature.
    k.Text5.setText("TR");
    k.txtt12.setText("60");
    ui.focus(k.Text27);
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(k.txtt12.text(), "60");
    stationType(words::kStationType24h);
    k.Text5.setText("9");
    k.txtt12.setText("");
    ui.focus(k.Text74);
    ui.focus(k.Text27);
    EXPECT_EQ(dialog(), "");
}

TEST_F(Temperature, DryBulbEnterByStationTypeHourAndThreshold) {
    struct Case {
        std::string_view stationType;
        const char* hour;
        const char* dry;
        int answer;  // to the humidity question, 0 when none is asked
        std::string shown;
        Control* focus;
        int humidityMode;
    };
    const auto h12 = words::kStationType12h;
    const auto h24 = words::kStationType24h;
    for (const Case& c :
         {Case{h24, "03", "-2.0", 0, "-2", &k.Text28, 0}, Case{h24, "03", "-2.1", Yes, "-2.1", &k.Text31, 1},
          Case{h24, "03", "-2.1", No, "-2.1", &k.Text28, 0}, Case{h12, "12", "-2.0", 0, "-2", &k.Text28, 0},
          Case{h12, "21", "-1.0", 0, "-1", &k.Text18, 0}, Case{h12, "21", "-1.1", No, "-1.1", &k.Text18, 0},
          Case{h12, "00", "-1.1", Yes, "-1.1", &k.Text31, 1}, Case{h12, "18", "5.0", 0, "5", &k.Text18, 0},
          Case{h24, "03", "", 0, "", &k.Text27, 0}}) {
        report("SYNOP    ", c.hour);
        main.txtutcpast.setText(c.hour == std::string("00") ? "21" : std::to_string(std::stoi(c.hour) - 3));
        stationType(c.stationType);
        observation::members(k.app()).VAR_INVERS = 0;
        k.Text31.setLocked(true);
        ui.focus(k.Text27);
        // The reading of the case before stays, selected: the last case erases it.
        if (!*c.dry) ui.backspace();
        if (c.answer) host.answerNext(c.answer);
        typeEnter(c.dry);
        EXPECT_EQ(k.Text27.text(), c.shown) << c.hour << " " << c.dry;
        EXPECT_EQ(focused(), c.focus) << c.hour << " " << c.dry;
        EXPECT_EQ(observation::members(k.app()).VAR_INVERS, c.humidityMode) << c.hour << " " << c.dry;
        EXPECT_EQ(k.Text31.locked(), c.humidityMode == 0) << c.hour << " " << c.dry;
        EXPECT_EQ(dialog(), "");
        ui.focus(k.Text74);
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(Temperature, DryBulbLimitsOnEnterAtATwelveHourStationAndWhenLeft) {
    stationType(words::kStationType12h);
    report("SYNOP    ", "21");
    main.txtutcpast.setText("18");
    ui.focus(k.Text27);
    typeEnter("46");
    EXPECT_EQ(dialog(), msg::kTemperatureOutOfRange);
    EXPECT_EQ(k.Text27.text(), "");
    EXPECT_EQ(focused(), &k.Text27);
    host.answerNext(No);
    typeEnter("43");
    EXPECT_EQ(k.Text27.text(), "");
    EXPECT_EQ(focused(), &k.Text27);
    EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmPreviousTemperature));
    // Leaving holds both pairs as the Enter does.
    ui.type("46");
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), msg::kTemperatureOutOfRange);
    EXPECT_EQ(focused(), &k.Text27);
    ui.type("43");
    host.clearLog();
    host.answerNext(Yes);
    ui.focus(k.Text74);
    EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmPreviousTemperature));
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(focused(), &k.Text74);
}

TEST_F(Temperature, LeavingTheDryBulbWritesThePastHours) {
    for (int h = 0; h <= 21; h += 3) {
        shell::dryBulbCopy(main, h).setText("c" + std::to_string(h));
        shell::dryBulbBound(main, h).setText("old");
    }
    report("SYN & MET", "09");
    main.txtutcpast.setText("06");
    ui.focus(k.Text27);
    ui.type("12.5");
    ui.focus(k.Text74);
    EXPECT_EQ(main.txt09TB.text(), "12.5");
    EXPECT_EQ(main.txt00TB.text(), "c0");
    EXPECT_EQ(main.txt21TB.text(), "c21");
    EXPECT_EQ(main.txt09T.text(), "c9");
    EXPECT_EQ(dialog(), "");

    // The write does not spare the request for the 12-hour temperature: the sea-level
    // pressure would be reduced with 0.
    k.Frame6.setVisible(true);
    k.txtt12.setText("");
    ui.focus(k.Text27);
    ui.type("12.6");
    ui.focus(k.Text74);
    EXPECT_EQ(main.txt09TB.text(), "12.6");
    EXPECT_EQ(dialog(), msg::kEnterTemperature12h);
    EXPECT_EQ(focused(), &k.txtt12);

    // A SYNOP at a 24-hour station writes nothing, and asks for the 12-hour temperature.
    main.txt09TB.setText("old");
    report("SYNOP    ", "09");
    k.Text5.setText("3");
    k.Frame6.setVisible(true);
    k.txtt12.setText("");
    ui.focus(k.Text27);
    ui.type("12.5");
    ui.focus(k.Text74);
    EXPECT_EQ(main.txt09TB.text(), "old");
    EXPECT_EQ(dialog(), msg::kEnterTemperature12h);
}

TEST_F(Temperature, WetBulbAgainstTheDryBulbAndItsLimits) {
    struct Case {
        const char* dry;
        const char* wet;
        bool refused;
    };
    for (const Case& c :
         {Case{"5.0", "5.0", false}, Case{"5.0", "5.1", true}, Case{"-3.2", "-3.0", false},
          Case{"-3.1", "-3.0", true}, Case{"-5.0", "-4.8", false}, Case{"-5.0", "-4.7", true}}) {
        k.Text27.setText(c.dry);
        ui.focus(k.Text28);
        typeEnter(c.wet);
        if (c.refused) {
            EXPECT_EQ(dialog(), msg::kCheckTemperature) << c.dry << " " << c.wet;
            EXPECT_EQ(k.Text28.text(), "");
            EXPECT_EQ(focused(), &k.Text28);
        } else {
            EXPECT_EQ(dialog(), "") << c.dry << " " << c.wet;
            EXPECT_EQ(focused(), &k.Text13) << c.dry << " " << c.wet;
        }
        ui.focus(k.Text74);
    }
    // Leaving rounds to one decimal, halves to even, after the absolute limits.
    k.Text27.setText("20");
    for (auto [typed, kept] : std::vector<std::pair<std::string, std::string>>{
             {"12.25", "12.2"}, {"12.75", "12.8"}, {"12.0", "12"}, {"31", ""}}) {
        ui.focus(k.Text28);
        ui.type(typed);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Text28.text(), kept) << typed;
    }
    EXPECT_EQ(dialog(), msg::kTemperatureOutOfRange);
    // A text without a number cannot be rounded: refused, not kept.
    ui.type("-");
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), msg::kCheckTemperature);
    EXPECT_EQ(focused(), &k.Text28);
}

// A humidity out of range is refused in words, the box emptied and open to typing again.
TEST_F(Temperature, HumidityBoxRangeOnLeaving) {
    observation::members(k.app()).VAR_INVERS = 1;
    k.Text31.setLocked(false);
    const std::string out(formulas::messages::kHumidityOutOfRange);
    for (auto [typed, kept] : std::vector<std::pair<std::string, std::string>>{
             {"101", ""}, {"0.1", ""}, {"100", "100"}, {"0.2", "0.2"}}) {
        ui.focus(k.Text31);
        k.Text31.setText("");
        ui.type(typed);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Text31.text(), kept) << typed;
        EXPECT_EQ(dialog(), kept.empty() ? out : "") << typed;
        EXPECT_EQ(focused(), kept.empty() ? &k.Text31 : &k.Text74) << typed;
        EXPECT_FALSE(k.Text31.locked());
    }
    EXPECT_EQ(app.module<observation::HumidityInput>().RelHumidity, 0.2);
}

// A station at 1200 m, 35 degrees 41 minutes, below freezing: the observer types the
// humidity instead of the wet bulb.
TEST_F(Temperature, HumidityModeDerivesTheWetBulb) {
    highlandStation();
    ui.focus(k.Text27);
    host.answerNext(Yes);
    typeEnter("-2.1");
    ASSERT_EQ(focused(), &k.Text31);
    EXPECT_EQ(observation::members(k.app()).VAR_INVERS, 1);
    typeEnter("80");
    EXPECT_TRUE(k.Text31.locked());
    EXPECT_EQ(focused(), &k.Text13);
    typeEnter("15");
    EXPECT_EQ(focused(), &k.Text14);
    ui.type("880");
    EXPECT_EQ(k.Text28.text(), "-3");
    // The humidity stays as typed, the wet bulb worked out from it; the pressures as without it.
    EXPECT_EQ(derived(),
              "Text15=-3.3 Text18=876.7 Text19=1012.4 Text20=29.90 Text21=1017.8 Text24=1443.6 Text29=-5.1 "
              "Text30=4.19 Text31=80 ");
    EXPECT_EQ(dialog(), "");
}

// The same station with the wet bulb typed: the worked example of the ice formula.
TEST_F(Temperature, NormalModeBelowFreezing) {
    highlandStation();
    ui.focus(k.Text27);
    typeEnter("-2");
    typeEnter("-3");
    typeEnter("15");
    ui.type("880");
    EXPECT_EQ(derived(),
              "Text15=-3.3 Text18=876.7 Text19=1012.4 Text20=29.90 Text21=1017.8 Text24=1443.6 Text29=-5.3 "
              "Text30=4.13 Text31=78.2 ");
}

TEST_F(Temperature, AttachedThermometerOnEnter) {
    struct Case {
        const char* typed;
        std::vector<int> answers;  // the barometer box asks nothing more of a value confirmed
        std::string kept, message;
        bool movesOn;
    };
    k.Text14.setText("1005");
    const std::string none, out(msg::kAttachedOutOfRange);
    for (const Case& c : {Case{"12.36", {}, "12.4", none, true}, Case{"45", {Yes}, "45", none, true},
                          Case{"45.04", {No}, "", none, false}, Case{"45.06", {}, "", out, false},
                          Case{"-5", {Yes}, "-5", none, true}, Case{"-5.1", {}, "", out, false},
                          Case{"40", {}, "40", none, true}, Case{"5", {}, "5", none, true},
                          Case{"4.9", {No}, "", none, false},
                          Case{"-", {}, "", std::string(msg::kCheckTemperature), false}}) {
        ui.focus(k.Text13);
        k.Text13.setText("");
        for (int a : c.answers) host.answerNext(a);
        typeEnter(c.typed);
        EXPECT_EQ(k.Text13.text(), c.kept) << c.typed;
        EXPECT_EQ(dialog(), c.message) << c.typed;
        EXPECT_EQ(focused(), c.movesOn ? &k.Text14 : &k.Text13) << c.typed;
        EXPECT_TRUE(host.scriptDone()) << c.typed;
        ui.focus(k.Text74);
    }
    // The wet bulb once more when the attached thermometer is entered.
    k.Text27.setText("10.4");
    k.Text28.setText("10.5");
    ui.focus(k.Text13);
    EXPECT_EQ(dialog(), msg::kCheckTemperature);
    EXPECT_EQ(k.Text28.text(), "");
    EXPECT_EQ(focused(), &k.Text28);
}

TEST_F(Temperature, TwelveHourTemperatureBox) {
    k.Text4.setText("8000");
    k.Text5.setText("");
    k.txtt12.setText("20");
    // Reached by a click or by a handler's move the value stays, selected to be typed over; the
    // total cloud not yet given is asked for, and the observer goes on.
    ui.focus(k.txtt12);
    EXPECT_EQ(k.txtt12.text(), "20");
    EXPECT_EQ(dialog(), msg::kEnterTotalCloud);
    EXPECT_EQ(focused(), &k.txtt12);
    ui.focus(k.Text74);
    ui.run([&] { k.txtt12.setFocus(); });
    EXPECT_EQ(k.txtt12.text(), "20");
    EXPECT_EQ(dialog(), msg::kEnterTotalCloud);
    EXPECT_EQ(focused(), &k.txtt12);
    ui.focus(k.Text74);
    k.Text5.setText("3");
    ui.focus(k.txtt12);
    EXPECT_EQ(k.txtt12.selText(), "20");
    // The report's sea-level pressure needs it: an Enter in the box erased asks for it again.
    ASSERT_TRUE(k.Frame6.visible());
    ui.backspace();
    typeEnter("");
    EXPECT_EQ(dialog(), msg::kEnterTemperature12h);
    EXPECT_EQ(focused(), &k.txtt12);
    // A report without it passes it by.
    k.Frame6.setVisible(false);
    typeEnter("");
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(focused(), &k.Text28);
    k.Frame6.setVisible(true);
    ui.focus(k.txtt12);
    host.answerNext(No);
    typeEnter("43");
    EXPECT_EQ(k.txtt12.text(), "");
    EXPECT_EQ(focused(), &k.txtt12);
}

TEST_F(Temperature, SoilDepthsTheirLimitsAndTheirChain) {
    // Element 5: -22 / -12 / 60 / 70; element 6: -10 / -5 / 48 / 55; element 7: -2 / 2 / 35 / 40.
    k.Frame5.setVisible(true);
    struct Case {
        TextBox FrmKashf::*box;
        const char* value;
        int answer;
        std::string kept, message;
    };
    const std::string none, out(msg::kSoilOutOfRange);
    for (const Case& c :
         {Case{&FrmKashf::Text32, "60", 0, "60", none}, Case{&FrmKashf::Text32, "70", Yes, "70", none},
          Case{&FrmKashf::Text32, "71", 0, "", out}, Case{&FrmKashf::Text33, "50", No, "", none},
          Case{&FrmKashf::Text34, "56", 0, "", out}, Case{&FrmKashf::Text35, "-", 0, "-", none},
          Case{&FrmKashf::Text36, "1", Yes, "1", none}, Case{&FrmKashf::Text37, "41", 0, "", out},
          Case{&FrmKashf::Text37, "", 0, "", none}}) {
        TextBox& box = k.*c.box;
        ui.focus(box);
        ui.type(c.value);
        if (c.answer) host.answerNext(c.answer);
        ui.focus(k.Text74);
        EXPECT_EQ(box.text(), c.kept) << box.name() << " " << c.value;
        EXPECT_EQ(dialog(), c.message) << box.name() << " " << c.value;
        EXPECT_EQ(focused(), c.kept == c.value ? &k.Text74 : static_cast<Control*>(&box)) << box.name();
    }
    EXPECT_TRUE(host.scriptDone());
    // Enter goes one depth down, from 100 cm to the remarks.
    ui.focus(k.Text32);
    for (TextBox* next : {&k.Text33, &k.Text34, &k.Text35, &k.Text36, &k.Text37, &k.Text74}) {
        typeEnter("10");
        EXPECT_EQ(focused(), next);
    }
    // Reached again by a handler's move, the box keeps its value, selected whole.
    ui.run([&] { k.Text32.setFocus(); });
    EXPECT_EQ(k.Text32.selText(), "10");
    // The filter serves the soil boxes with their lengths.
    ui.type("12a");
    EXPECT_EQ(dialog(), msg::kCheckTemperatureShort);
    ui.type("-11.55");
    EXPECT_EQ(k.Text32.text(), "-11.5");
    ui.focus(k.Text34);
    ui.type("-12.5");
    EXPECT_EQ(k.Text34.text(), "-12.");
}

// A soil box the observer clicks, tabs or Enters into keeps its value, selected whole: he may only
// be looking at it, and what he types replaces it.
TEST_F(Temperature, SoilBoxReachedByClickOrTabKeepsItsValue) {
    k.Frame5.setVisible(true);
    ui.focus(k.Text32);
    for (const char* v : {"12", "11", "10.5", "9", "8", "7.5"}) typeEnter(v);
    ASSERT_EQ(focused(), &k.Text74);
    // A click.
    ui.focus(k.Text34);
    EXPECT_EQ(k.Text34.text(), "10.5");
    EXPECT_EQ(k.Text34.selText(), "10.5");
    // Tab, and back.
    ui.tab();
    ASSERT_NE(focused(), &k.Text34);
    ui.tab(true);
    ASSERT_EQ(focused(), &k.Text34);
    EXPECT_EQ(k.Text34.text(), "10.5");
    EXPECT_EQ(k.Text34.selText(), "10.5");
    ui.type("10");
    EXPECT_EQ(k.Text34.text(), "10");
    // Enter: the next depth, kept as well.
    ui.enter();
    EXPECT_EQ(focused(), &k.Text35);
    EXPECT_EQ(k.Text35.selText(), "9");
    EXPECT_EQ(k.Text33.text(), "11");
    EXPECT_EQ(dialog(), "");
}

TEST_F(Temperature, GroundMinimum) {
    k.Frame9.setVisible(true);
    ui.focus(k.Text68);
    ui.enter();
    EXPECT_EQ(dialog(), msg::kEnterGroundTemperature);
    EXPECT_EQ(focused(), &k.Text68);
    for (auto [typed, sn, tg] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"2.5", "0", "03"},
                                                                        {"2.50", "0", "03"},
                                                                        {"2.45", "0", "02"},
                                                                        {"-2.5", "1", "03"},
                                                                        {"-15", "1", "15"}}) {
        k.Text68.setText("");
        ui.type(typed);
        EXPECT_EQ(observation::members(k.app()).sn, sn) << typed;
        EXPECT_EQ(observation::members(k.app()).tg, tg) << typed;
    }
    // "/" passes, keeps the figures and is never held against the limits; Enter on it opens
    // the state-of-ground picker.
    k.Text68.setText("");
    ui.type("/");
    ui.enter();
    EXPECT_EQ(host.windowsShown().back(), "FrmZamin");
    app.form<pickers::FrmZamin>().hide();
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text68.text(), "/");
    EXPECT_EQ(observation::members(k.app()).tg, "15");
    EXPECT_EQ(dialog(), "");
    ui.focus(k.Text68);
    k.Text68.setText("");
    ui.type("/5");
    EXPECT_EQ(dialog(), msg::kCheckTemperature);
    EXPECT_EQ(k.Text68.text(), "");
    // A minimum that two figures cannot hold leaves no figures of its first characters.
    ui.type("100");
    EXPECT_EQ(observation::members(k.app()).sn + observation::members(k.app()).tg, "");
    k.Text68.setText("");
    // Leaving holds the absolute pair of element 5 only (-22..70).
    ui.type("65");
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), "");
    ui.focus(k.Text68);
    k.Text68.setText("71");
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), msg::kSoilOutOfRange);
    EXPECT_EQ(focused(), &k.Text68);
}

class ExtremeTemperatures : public Temperature {
protected:
    void SetUp() override {
        Temperature::SetUp();
        k.Frame15.setVisible(true);
        k.Frame6.setVisible(true);
        k.Text5.setText("0");
    }
    void past(std::vector<std::string> temperatures) {
        for (int i = 0; i < 8; ++i) shell::dryBulbCopy(main, 3 * i).setText(temperatures[i]);
    }
    // Leaves the box with the text typed in it.
    void leave(TextBox& box, const std::string& text) {
        ui.focus(box);
        box.setText(text);
        ui.focus(k.Text74);
    }
};

TEST_F(ExtremeTemperatures, MinimumAgainstTheDryBulbAndThePastHours) {
    k.Text27.setText("10.0");
    //     00     03    06    09    12    15    18      21
    past({"8.0", "15", "16", "17", "18", "20", "12.0", "9.5"});
    leave(k.Text59, "8.5");
    EXPECT_EQ(dialog(), msg::kMinimumAgainst00);
    EXPECT_EQ(k.Text59.text(), "8");
    EXPECT_EQ(focused(), &k.Text59);
    leave(k.Text59, "7.9");
    EXPECT_EQ(dialog(), "");
    leave(k.Text59, "10.1");
    EXPECT_EQ(dialog(), msg::kCheckTemperature);
    EXPECT_EQ(k.Text59.text(), "");
    leave(k.Text59, "5.0");
    EXPECT_EQ(k.Text59.text(), "5");
    leave(k.Text59, "-18.1");
    EXPECT_EQ(dialog(), msg::kSoilOutOfRange);
    host.answerNext(No);
    leave(k.Text59, "-15");
    EXPECT_EQ(k.Text59.text(), "");
    EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmSoil));

    // A past hour not stored is not compared: the replacement comes from the hours compared.
    past({"5.0", "", "", "", "", "", "1.5", ""});
    k.Text27.setText("6.0");
    leave(k.Text59, "3.0");
    EXPECT_EQ(dialog(), msg::kMinimumAgainst18);
    EXPECT_EQ(k.Text59.text(), "1.5");
    past({"", "", "", "", "", "", "", ""});
    leave(k.Text59, "3.0");
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(k.Text59.text(), "3");
    // An empty dry bulb is no dry bulb of 0.
    k.Text27.setText("");
    leave(k.Text59, "4");
    EXPECT_EQ(dialog(), "");
}

TEST_F(ExtremeTemperatures, MaximumAgainstTheMinimumTheDryBulbAndThePastHours) {
    report("SYNOP    ", "15");
    k.Text27.setText("23.0");
    k.Text59.setText("14.0");
    past({"1", "2", "15.0", "21.0", "25.0", "3", "4", "30"});
    leave(k.Text60, "24.0");
    EXPECT_EQ(dialog(), msg::kMaximumAgainst12);
    EXPECT_EQ(k.Text60.text(), "25");  // the highest of 12, 09 and 06 UTC
    leave(k.Text60, "13");
    EXPECT_EQ(dialog(), msg::kMinimumAboveMaximum);
    leave(k.Text60, "22.9");
    EXPECT_EQ(dialog(), msg::kCheckMaximum);
    leave(k.Text60, "25.04");
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(k.Text60.text(), "25");
    host.answerNext(No);
    leave(k.Text60, "43");
    EXPECT_EQ(k.Text60.text(), "");
    EXPECT_EQ(dialog(), "");
    // An empty minimum or dry bulb is not 0: a maximum below 0 stands on its own.
    report("SYNOP    ", "06");
    k.Text59.setText("");
    k.Text27.setText("");
    leave(k.Text60, "-3");
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(k.Text60.text(), "-3");
}

TEST_F(ExtremeTemperatures, EnterChainAndCloudHeights) {
    ui.focus(k.Text59);
    ui.enter();
    EXPECT_EQ(dialog(), msg::kEnterTemperature);
    EXPECT_EQ(focused(), &k.Text59);
    typeEnter("5");
    EXPECT_EQ(focused(), &k.Text60);
    ui.enter();
    EXPECT_EQ(focused(), &k.Text60);
    k.Text27.setText("20");
    typeEnter("25");
    EXPECT_EQ(focused(), &k.Text50);
    stationType(words::kStationType12h);
    ui.focus(k.Text60);
    EXPECT_EQ(k.Text60.selText(), "25");
    typeEnter("25");
    EXPECT_EQ(focused(), &k.Text42);
    EXPECT_FALSE(k.Text50.visible());

    k.Text5.setText("5");
    k.Text16.setText("1200");
    ui.focus(k.Text59);
    EXPECT_EQ(dialog(), observation::cloudmsg::kReenterMiddleBase);
    EXPECT_EQ(focused(), &k.Text16);
    k.Text16.setText("3900");
    k.Text22.setText("7000");
    ui.focus(k.Text59);
    EXPECT_EQ(dialog(), observation::cloudmsg::kReenterHighBase);
    EXPECT_EQ(focused(), &k.Text22);
    k.Text16.setText("X");
    k.Text22.setText("");
    ui.focus(k.Text59);
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(k.Text22.text(), "0");
    // The whole base is judged: "4E3" reads as 4000 but is no height.
    ui.focus(k.Text42);
    ui.run([&] {
        k.Text16.setText("3900");
        k.Text22.setText("4E3");
    });
    ui.focus(k.Text59);
    EXPECT_EQ(dialog(), observation::cloudmsg::kReenterHighBase);
    EXPECT_EQ(focused(), &k.Text22);
}

TEST_F(Temperature, DryBulbAboveThreeIsAskedWhileSnowIsPicked) {
    auto& picked = observation::members(k.app()).wwSynop;
    ui.focus(k.Text27);
    ui.type("12");  // nothing picked yet: nothing asked
    EXPECT_THAT(host.messages(), IsEmpty());
    k.Text27.setText("");
    picked = "71";
    host.answerNext(Yes);
    ui.type("3.1");  // 3 and 3. are not above 3
    EXPECT_EQ(k.Text27.text(), "3.1");
    host.answerNext(No);
    ui.type("5");
    EXPECT_EQ(k.Text27.text(), "");
    EXPECT_EQ(focused(), &k.Text27);
    EXPECT_EQ(dialog(), "");
    EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmDryBulbWithSnow, msg::kConfirmDryBulbWithSnow));
    // Yes leaves the text to the character tests.
    host.answerNext(Yes);
    host.answerNext(Yes);
    ui.type("4a");
    EXPECT_EQ(dialog(), msg::kCheckTemperatureShort);
    picked = "87";
    ui.type("12");
    EXPECT_EQ(k.Text27.text(), "12");
    EXPECT_TRUE(host.scriptDone());
}

// The question follows the SYNOP ww the picker accepted for this report: a METAR-mode pick
// is no SYNOP ww, and a new report starts without one.
TEST_F(Temperature, SnowQuestionFollowsTheAcceptedSynopWeatherOnly) {
    // Snow falling from nimbostratus, visibility 800 m: the picker takes 71 in every mode.
    k.Text4.setText("800");
    k.Combo6.setText("NS     2");
    auto pickWeather = [&](observation::PickerMode pickerMode, int code) {
        observation::members(k.app()).Imag = pickerMode;
        ui.run([&] { app.form<pickers::FrmFeali>().show(); });
        ui.click(app.form<pickers::FrmFeali>().P(code));
        ASSERT_FALSE(app.isLoaded<pickers::FrmFeali>()) << code;
    };
    auto dryBulb = [&](const char* value) {
        ui.focus(k.Text27);
        ui.type(value);
    };

    pickWeather(observation::PickerMode::FirstMetar, 71);
    ASSERT_EQ(observation::members(app).wwSynop, "");
    dryBulb("5");
    EXPECT_EQ(k.Text27.text(), "5");
    EXPECT_THAT(host.messages(), IsEmpty());

    k.Text27.setText("");
    pickWeather(observation::PickerMode::SynopWw, 71);
    host.answerNext(No);
    dryBulb("5");
    EXPECT_EQ(k.Text27.text(), "");
    EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmDryBulbWithSnow));

    // The next report: the snow of this one is no reason to ask.
    host.clearLog();
    ui.run([&] { pickers::forgetChoices(app); });
    EXPECT_EQ(observation::members(app).wwSynop, "");
    dryBulb("5");
    EXPECT_EQ(k.Text27.text(), "5");
    EXPECT_THAT(host.messages(), IsEmpty());
}

TEST_F(Temperature, FilterThroughTheBoxes) {
    // The pan boxes take "/", the maximum refuses with the long text only.
    k.Frame8.setVisible(true);
    ui.focus(k.Text63);
    ui.type("/");
    EXPECT_EQ(k.Text63.text(), "/");
    ui.focus(k.Text64);
    ui.type("5/");
    EXPECT_EQ(dialog(), msg::kCheckTemperatureShort);
    EXPECT_EQ(k.Text64.text(), "");
    k.Frame15.setVisible(true);
    ui.focus(k.Text60);
    ui.type("1a");
    EXPECT_EQ(dialog(), msg::kCheckTemperature);
    ui.focus(k.Text27);
    ui.type("123456");
    EXPECT_EQ(dialog(), msg::kCheckTemperatureShort);
    EXPECT_EQ(k.Text27.text(), "");
    // A letter slipped before the last two characters is refused too.
    k.Text27.setText("123");
    k.Text27.setSelStart(1);
    ui.type("a");
    EXPECT_EQ(dialog(), msg::kCheckTemperature);
    EXPECT_EQ(k.Text27.text(), "");
}

}  // namespace
}  // namespace readings
