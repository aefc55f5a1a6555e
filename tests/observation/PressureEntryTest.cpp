// The barometer, barograph, station-pressure, QNH and pressure-change boxes of the entry
// window, typed as an observer types them, with the derived quantities they recompute.
#include <gmock/gmock.h>

#include "ReadingsFixture.h"
#include "compose/messages_synop.h"
#include "formulas/messages.h"
#include "observation/PressureChecks.h"
#include "observation/messages_pressure.h"
#include "observation/messages_temperature.h"

namespace readings {
namespace {

namespace pmsg = observation::messages::pressure;
namespace tmsg = observation::messages::temperature;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Pressure : public Entry {
protected:
    // Dry bulb 25, wet bulb 18, attached thermometer 24 at 03 UTC, the temperature of
    // twelve hours before 20, typed along the entry chain up to the barometer box.
    void psychrometer(const std::string& dry = "25", const std::string& wet = "18") {
        k.txtt12.setText("20");
        ui.focus(k.Text27);
        typeEnter(dry);
        EXPECT_EQ(focused(), &k.Text28);
        typeEnter(wet);
        EXPECT_EQ(focused(), &k.Text13);
        typeEnter("24");
        EXPECT_EQ(focused(), &k.Text14);
    }
};

TEST_F(Pressure, TypedObservationFillsTheDerivedBoxes) {
    psychrometer();
    ui.type("1005");
    EXPECT_EQ(k.Text15.text(), "-4.9");
    EXPECT_EQ(k.Text18.text(), "1000.1");
    EXPECT_EQ(k.Text30.text(), "15.04");
    EXPECT_EQ(k.Text21.text(), "1011.6");
    EXPECT_EQ(k.Text19.text(), "1011.8");
    EXPECT_EQ(k.Text20.text(), "29.88");
    EXPECT_EQ(k.Text24.text(), "1515.3");
    EXPECT_EQ(k.Text29.text(), "13.1");
    EXPECT_EQ(k.Text31.text(), "47.5");
    EXPECT_EQ(app.form<shell::FrmCode>().Text3.text(), "Q1011");
    EXPECT_EQ(dialog(), "");
    EXPECT_THAT(host.messages(), IsEmpty());

    // A key released in a thermometer box recomputes at once.
    ui.focus(k.Text13);
    EXPECT_EQ(k.Text13.selText(), "24");  // kept, selected: the figures typed replace it
    ui.type("2");
    EXPECT_EQ(k.Text15.text(), "-1.1");  // the correction of an attached thermometer of 2 degrees
    ui.type("4");
    EXPECT_EQ(k.Text15.text(), "-4.9");

    // Enter in a synoptic report goes to the tendency box.
    ui.focus(k.Text14);
    ui.enter();
    EXPECT_TRUE(tendencyPickerOpened());
}

TEST_F(Pressure, PersianFiguresAndDecimalSeparatorAreTheSameReadings) {
    // Dry 25.4, wet 18.2, attached 24 and the reading 1005.3 typed on a Persian keyboard.
    k.txtt12.setText("20");
    ui.focus(k.Text27);
    typeEnter("۲۵٫۴");
    typeEnter("۱۸٫۲");
    typeEnter("۲۴");
    ui.type("۱۰۰۵٫۳");
    EXPECT_EQ(k.Text27.text(), "25.4");
    EXPECT_EQ(k.Text28.text(), "18.2");
    EXPECT_EQ(k.Text13.text(), "24");
    EXPECT_EQ(k.Text14.text(), "1005.3");
    EXPECT_EQ(k.Text18.text(), "1000.4");  // the station pressure of the reading 1005.3
    EXPECT_EQ(dialog(), "");
    EXPECT_THAT(host.messages(), IsEmpty());
}

TEST_F(Pressure, ReadingTypedKeyByKey) {
    psychrometer();
    ui.type("1");
    EXPECT_EQ(derived(), "Text15= Text18= Text19= Text20= Text21= Text24= Text29= Text30= Text31= ");
    ui.type("00");
    EXPECT_EQ(k.Text18.text(), "");  // 100 may become 1000..1059: nothing yet
    ui.type("5");
    EXPECT_EQ(k.Text18.text(), "1000.1");
    ui.type(".");
    EXPECT_EQ(k.Text18.text(), "1000.1");
    ui.type("4");
    EXPECT_EQ(k.Text14.text(), "1005.4");
    EXPECT_EQ(k.Text18.text(), "1000.5");
    EXPECT_THAT(host.messages(), IsEmpty());
    EXPECT_EQ(dialog(), "");
}

TEST_F(Pressure, RefusedReadingIsEmptiedAndCannotPassByOneMoreKey) {
    psychrometer();
    ui.type("1051");
    EXPECT_EQ(dialog(), pmsg::kPressureAboveLimit);
    EXPECT_EQ(k.Text14.text(), "");
    EXPECT_EQ(focused(), &k.Text14);
    EXPECT_EQ(k.Text18.text(), "");
    ui.type(".");
    EXPECT_EQ(dialog(), pmsg::kCheckPressure);
    EXPECT_EQ(k.Text14.text(), "");
    ui.type("930");
    EXPECT_EQ(dialog(), pmsg::kPressureBelowLimit);
    EXPECT_EQ(k.Text14.text(), "");
    ui.type(
        "9"
        "\xd9\x92");  // the sukun in place of a digit
    EXPECT_EQ(dialog(), pmsg::kCheckPressureShort);
    EXPECT_EQ(k.Text14.text(), "");
}

// Outside the normal limits the reading is asked about once it is whole, as the box is left,
// never while its figures are typed (945 may still become 945.5).
TEST_F(Pressure, ReadingOutsideTheNormalLimitsIsAskedOnce) {
    psychrometer();
    ui.type("945");
    EXPECT_TRUE(host.messages().empty());
    host.answerNext(No);
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text14.text(), "");
    EXPECT_EQ(focused(), &k.Text14);
    ui.type("945.5");
    host.answerNext(Yes);
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text14.text(), "945.5");
    EXPECT_FALSE(k.Text18.text().empty());
    EXPECT_THAT(host.messages(), ElementsAre(pmsg::kConfirmPressure, pmsg::kConfirmPressure));
    EXPECT_EQ(dialog(), "");
}

// An unfinished reading is refused however the box is left: no Enter keeps the focus without a
// word, so the figure typed next never joins the reading.
TEST_F(Pressure, UnfinishedReadingIsRefusedWhenLeftOrEntered) {
    psychrometer();
    for (const char* unfinished : {"101", "99", "1"}) {
        ui.type(unfinished);
        ui.enter();
        EXPECT_EQ(dialog(), pmsg::kCheckPressure) << unfinished;
        EXPECT_EQ(k.Text14.text(), "") << unfinished;
        EXPECT_EQ(focused(), &k.Text14) << unfinished;
    }
    ui.type("102");
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), pmsg::kCheckPressure);
    EXPECT_EQ(focused(), &k.Text14);
    // Enter in the empty box: nothing typed, nothing to join.
    ui.enter();
    EXPECT_EQ(focused(), &k.Text14);
    EXPECT_EQ(dialog(), "");
}

TEST_F(Pressure, MetarFamilyCarriesNoSeaLevelPressureNorHeight) {
    for (const char* type : {"METAR    ", "METAR(30')", "SPECI    ", "SYN & MET"}) {
        report(type, "03");
        k.Text27.setText("25");
        k.Text28.setText("18");
        k.Text13.setText("24");
        k.txtt12.setText("20");
        k.Text14.setText("");
        k.Text14.setText("1005");
        const bool metar = std::string(type) != "SYN & MET";
        EXPECT_EQ(k.Text21.text(), metar ? "+++++" : "1011.6") << type;
        EXPECT_EQ(k.Text24.text(), metar ? "+++++" : "1515.3") << type;
        EXPECT_EQ(k.Text19.text(), "1011.8") << type;
    }
}

// A wet bulb that leaves no vapour beside the dry bulb is refused when the readings are left,
// by whichever door: the notice, the wet bulb emptied and focused to be typed again, and nothing
// worked out from it kept, the negative vapour pressure least of all. What the pressure gives
// does not come from it and stays, the QNH group with it: 1005 at 24 degrees and 100 m is
// corrected by -4.896 to 1000.104 hPa, whose QNH is 1011.750 hPa (29.877 inches).
TEST_F(Pressure, NegativeVapourPressureIsRefusedAndNothingOfItStays) {
    enum Door { Enter, Tab, Click };
    for (const Door door : {Enter, Tab, Click}) {
        SCOPED_TRACE(door);
        ui.run([&] {
            for (TextBox* b : {&k.Text27, &k.Text28, &k.Text13, &k.Text14}) b->setText("");
        });
        psychrometer("30", "5");
        ui.type("1005");
        // Nothing is told while the reading is typed, and nothing worked out from the wet bulb is
        // shown; what the pressure gives is.
        EXPECT_EQ(dialog(), "");
        EXPECT_EQ(k.Text28.text(), "5");
        EXPECT_EQ(
            derived(),
            "Text15=-4.9 Text18=1000.1 Text19=1011.8 Text20=29.88 Text21= Text24= Text29= Text30= Text31= ");
        if (door == Enter) ui.enter();
        if (door == Tab) ui.tab();
        if (door == Click) ui.click(k.Text74);
        EXPECT_EQ(dialog(), formulas::messages::kCheckWetBulb);
        EXPECT_EQ(k.Text28.text(), "");
        EXPECT_EQ(focused(), &k.Text28);
        EXPECT_EQ(
            derived(),
            "Text15=-4.9 Text18=1000.1 Text19=1011.8 Text20=29.88 Text21= Text24= Text29= Text30= Text31= ");
        EXPECT_EQ(app.form<shell::FrmCode>().Text3.text(), "Q1011");
        EXPECT_EQ(k.Text14.text(), "1005");
        // The wet bulb typed again gives the readings' values.
        ui.type("18");
        EXPECT_EQ(k.Text18.text(), "1000.1");
        EXPECT_EQ(k.Text30.text(), "11.04");
    }
}

TEST_F(Pressure, AttachedThermometerIsCheckedAgainWhenTheReadingIsReached) {
    struct Case {
        const char* attached;
        int answer;  // 0: no question
        std::string kept, dialogText;
        bool backToAttached;
    };
    station.txtmaxm1.setText("55");
    const std::string none;
    for (const Case& c : {Case{"12.34", 0, "12.3", none, false}, Case{"12.25", 0, "12.2", none, false},
                          Case{"47", Yes, "47", none, false}, Case{"46", No, "", none, true},
                          Case{"51", 0, "", std::string(tmsg::kAttachedOutOfRange), true},
                          Case{"-19", 0, "", std::string(tmsg::kTemperatureOutOfRange), true},
                          // Asked for, and the observer goes on.
                          Case{"", 0, "", std::string(tmsg::kEnterAttached), false}}) {
        k.Text13.setText(c.attached);
        k.Text14.setText("1005");
        if (c.answer) host.answerNext(c.answer);
        ui.focus(k.Text14);
        EXPECT_EQ(k.Text13.text(), c.kept) << c.attached;
        EXPECT_EQ(dialog(), c.dialogText) << c.attached;
        EXPECT_EQ(focused(), c.backToAttached ? static_cast<Control*>(&k.Text13) : &k.Text14) << c.attached;
        ui.focus(k.Text74);
        dialog();
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(Pressure, AKeyTypedBeforeTheQuestionAppearedDoesNotAnswerIt) {
    // "3" Enter Enter in the attached thermometer: the second Enter reaches the doubtful
    // value's question 30 ms after it appeared and answers nothing; the observer reads it
    // and answers No. The same Enter once the question has been seen answers Yes, its default.
    k.txtt12.setText("20");
    ui.focus(k.Text27);
    typeEnter("25");
    typeEnter("18");
    struct Case {
        int afterMs;
        int answer;  // scripted, 0: none
        std::string kept;
        int heldBack;
    };
    for (const Case& c : {Case{30, No, "", 1}, Case{keys::kAnswerGraceMs - 1, No, "", 1},
                          Case{keys::kAnswerGraceMs, 0, "3", 0}}) {
        ASSERT_EQ(focused(), &k.Text13) << c.afterMs;
        ui.selectAll(k.Text13);
        ui.type("3");
        host.keyInNextBox(keys::Return, c.afterMs);
        if (c.answer) host.answerNext(c.answer);
        // Accepted, the value is not asked about again when the reading box is reached.
        const std::size_t asked = host.shown().size();
        ui.enter();
        EXPECT_EQ(k.Text13.text(), c.kept) << c.afterMs;
        ASSERT_GT(host.shown().size(), asked);
        EXPECT_EQ(host.shown()[asked].text, tmsg::kConfirmPreviousTemperature) << c.afterMs;
        EXPECT_EQ(host.shown()[asked].keysHeldBack, c.heldBack) << c.afterMs;
        EXPECT_TRUE(host.scriptDone()) << c.afterMs;
        EXPECT_EQ(focused(), c.kept.empty() ? &k.Text13 : &k.Text14) << c.afterMs;
        EXPECT_EQ(dialog(), "") << c.afterMs;
    }
}

// Left empty, the reading is asked for and the observer goes on; the presses judge the readings.
TEST_F(Pressure, EmptyReadingAtABarometerStationIsAskedFor) {
    psychrometer();
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), compose::msg::boxToCheck(compose::msg::kBoxBarometer));
    EXPECT_EQ(focused(), &k.Text74);
    EXPECT_FALSE(k.Frameh5.visible());
    EXPECT_EQ(k.Text29.text(), "");
}

TEST_F(Pressure, EnterAfterTheReadingByReportTypeAndTotalCloud) {
    struct Case {
        const char* type;
        const char* cloud;
        const char* qfe;
        TextBox FrmKashf::*target;
    };
    for (const Case& c :
         {Case{"SYNOP    ", "5", "", &FrmKashf::Text38}, Case{"SYN & MET", "0", "", &FrmKashf::Text38},
          // Without the station pressure (the readings not all typed) the reading still leads on:
          // an Enter that kept the focus would let the next figure join it.
          Case{"METAR    ", "TR", "", &FrmKashf::Text6}, Case{"METAR    ", "0", "", &FrmKashf::Text74},
          Case{"METAR    ", "", "", &FrmKashf::Text74}, Case{"SPECI    ", "9", "", &FrmKashf::Text74},
          Case{"METAR    ", "5", "880.1", &FrmKashf::Text6},
          Case{"METAR(30')", "TR", "880.1", &FrmKashf::Text6}}) {
        report(c.type, "06");
        k.Text5.setText(c.cloud);
        k.Text13.setText("20");
        ui.focus(k.Text14);
        k.Text14.setText("1005");
        k.Text18.setText(c.qfe);
        ui.enter();
        if (c.target == &FrmKashf::Text38) {
            EXPECT_TRUE(tendencyPickerOpened()) << c.type;
        } else {
            EXPECT_EQ(focused(), &(k.*c.target)) << c.type << " N=" << c.cloud << " QFE=" << c.qfe;
        }
        k.Text14.setText("");
    }
}

TEST_F(Pressure, BarographStationTypesTheStationPressure) {
    barographStation();
    k.txtt12.setText("20");
    ui.focus(k.Text27);
    typeEnter("25");
    typeEnter("18");
    // The wet bulb hands over to the barograph box in the place of the reading.
    EXPECT_EQ(focused(), &k.Text41);
    EXPECT_TRUE(k.Text41.visible());
    EXPECT_FALSE(k.Text14.visible());
    EXPECT_TRUE(k.Frameh5.visible());
    for (const char* step : {"1", "10", "100", "1000", "1000.", "1000.1"}) {
        ui.type(std::string(1, step[std::string(step).size() - 1]));
        EXPECT_EQ(k.Text18.text(), step);
        EXPECT_EQ(k.Text19.text(), "");
    }
    ui.enter();
    EXPECT_TRUE(tendencyPickerOpened());
    EXPECT_EQ(k.Text15.text(), "0");
    EXPECT_EQ(k.Text18.text(), "1000.1");
    EXPECT_EQ(k.Text21.text(), "1011.6");
    EXPECT_EQ(k.Text19.text(), "1011.7");
    EXPECT_EQ(k.Text20.text(), "29.88");
    EXPECT_EQ(k.Text29.text(), "13.1");
    EXPECT_EQ(k.Text31.text(), "47.5");
    EXPECT_EQ(dialog(), "");
}

TEST_F(Pressure, BarographTextThatIsNoPressureIsRefused) {
    barographStation();
    k.Text27.setText("25");
    k.Text28.setText("18");
    k.Text41.setVisible(true);
    enum When { Typed, Entered, Left };
    struct Case {
        const char* keys;
        When when;
        std::string message;
    };
    for (const Case& c : {Case{"12", Entered, std::string(pmsg::kCheckPressure)},
                          Case{"102", Left, std::string(pmsg::kCheckPressure)},
                          Case{"102", Entered, std::string(pmsg::kCheckPressure)},
                          Case{"9.", Typed, std::string(pmsg::kCheckPressure)},
                          Case{"1051", Typed, std::string(pmsg::kPressureAboveLimit)},
                          Case{"930", Typed, std::string(pmsg::kPressureBelowLimit)}}) {
        ui.focus(k.Text41);
        ui.type(c.keys);
        if (c.when == Entered) ui.enter();
        if (c.when == Left) ui.focus(k.Text74);
        EXPECT_EQ(dialog(), c.message) << c.keys;
        EXPECT_EQ(k.Text41.text(), "") << c.keys;
        EXPECT_EQ(k.Text18.text(), "") << c.keys;
        EXPECT_EQ(focused(), &k.Text41) << c.keys;
    }
    // Below the normal minimum: asked once, of the reading whole, when it is left.
    ui.type("945");
    EXPECT_TRUE(host.messages().empty());
    host.answerNext(No);
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text41.text(), "");
    EXPECT_EQ(focused(), &k.Text41);
    EXPECT_THAT(host.messages(), ElementsAre(pmsg::kConfirmPressure));
}

TEST_F(Pressure, EnterInTheBarographBoxByReportTypeAndTotalCloud) {
    barographStation();
    k.Text41.setVisible(true);
    struct Case {
        const char* type;
        const char* cloud;
        TextBox FrmKashf::*target;
    };
    for (const Case& c :
         {Case{"SYNOP    ", "5", &FrmKashf::Text38}, Case{"METAR    ", "0", &FrmKashf::Text74},
          Case{"METAR    ", "", &FrmKashf::Text74}, Case{"METAR    ", "TR", &FrmKashf::Text6},
          Case{"SPECI    ", "5", &FrmKashf::Text6}}) {
        report(c.type, "06");
        k.Text5.setText(c.cloud);
        ui.focus(k.Text41);
        k.Text41.setText("1005");
        ui.enter();
        if (c.target == &FrmKashf::Text38) {
            EXPECT_TRUE(tendencyPickerOpened()) << c.type;
        } else {
            EXPECT_EQ(focused(), &(k.*c.target)) << c.type << " N=" << c.cloud;
        }
    }
    ui.focus(k.Text41);
    k.Text41.setText("");
    ui.enter();
    EXPECT_EQ(focused(), &k.Text41);
}

TEST_F(Pressure, QnhBoxWritesTheMetarGroup) {
    auto& code = app.form<shell::FrmCode>();
    for (auto [qnh, group] : std::vector<std::pair<std::string, std::string>>{
             {"1013.6", "Q1013"}, {"999.9", "Q0999"}, {"1000.0", "Q1000"}, {"987.4", "Q0987"}}) {
        k.Text19.setText(qnh);
        EXPECT_EQ(code.Text3.text(), group) << qnh;
        EXPECT_EQ(code.Text26.text(), group) << qnh;
    }
    k.Text19.setText("");
    EXPECT_EQ(code.Text3.text(), "Q0987");
}

TEST_F(Pressure, PressureChangeFilterLimitsAndEnter) {
    ui.focus(k.Text25);
    ui.type("1.2");
    EXPECT_EQ(k.Text25.text(), "1.2");
    ui.type(".");
    EXPECT_EQ(dialog(), pmsg::kCheckPressureChange);
    EXPECT_EQ(k.Text25.text(), "");
    ui.type("-");
    EXPECT_EQ(dialog(), pmsg::kCheckPressureChange);

    struct Leave {
        const char* text;
        int answer;
        std::string kept, message;
    };
    const std::string none;
    for (const Leave& c :
         {Leave{"20", Yes, "20", none}, Leave{"19", No, "", none},
          Leave{"20.1", 0, "", std::string(pmsg::kPressureChangeOutOfRange)}, Leave{"5", 0, "5", none},
          Leave{"5.1", Yes, "5.1", none}, Leave{".", 0, ".", none}}) {
        ui.focus(k.Text25);
        k.Text25.setText(c.text);
        if (c.answer) host.answerNext(c.answer);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Text25.text(), c.kept) << c.text;
        EXPECT_EQ(dialog(), c.message) << c.text;
        EXPECT_EQ(focused(), c.kept == c.text ? &k.Text74 : &k.Text25) << c.text;
    }
    EXPECT_TRUE(host.scriptDone());

    // Enter by total cloud, hour and station type.
    struct Chain {
        const char* cloud;
        const char* hour;
        std::string_view stationType;
        TextBox FrmKashf::*target;
    };
    k.Frame6.setVisible(true);
    k.Frame15.setVisible(true);
    for (const Chain& c : {Chain{"TR", "03", words::kStationType24h, &FrmKashf::Text6},
                           Chain{"3", "06", words::kStationType24h, &FrmKashf::Text6},
                           Chain{"0", "03", words::kStationType24h, &FrmKashf::Text59},
                           Chain{"9", "15", words::kStationType12h, &FrmKashf::Text59},
                           Chain{"0", "06", words::kStationType24h, &FrmKashf::Text50},
                           Chain{"0", "06", words::kStationType12h, &FrmKashf::Text42}}) {
        report("SYNOP    ", c.hour);
        stationType(c.stationType);
        k.Text5.setText(c.cloud);
        ui.focus(k.Text25);
        k.Text25.setText("1.2");
        ui.enter();
        EXPECT_EQ(focused(), &(k.*c.target)) << c.cloud << " " << c.hour;
        k.Text59.setText("");
    }
    EXPECT_FALSE(k.Text50.visible());  // the 12-hour station's box was shown instead

    // The steady tendency writes no change.
    k.Text25.setText("3.5");
    k.Text38.setText("3");
    EXPECT_EQ(k.Text25.text(), "3.5");
    k.Text38.setText("4");
    EXPECT_EQ(k.Text25.text(), "0");
}

TEST_F(Pressure, EnterInTheStationPressureByHour) {
    k.Txttimesun.setVisible(true);
    k.Txtmaxwind.setVisible(true);
    for (auto [hour, target] : std::vector<std::pair<std::string, Control*>>{{"18", &k.Txttimesun},
                                                                             {"21", &k.Txtmaxwind},
                                                                             {"00", &k.Text74},
                                                                             {"03", &k.Text18},
                                                                             {"", &k.Text18}}) {
        k.Text1.setText(hour);
        ui.focus(k.Text18);
        ui.enter();
        EXPECT_EQ(focused(), target) << hour;
    }
}

}  // namespace
}  // namespace readings
