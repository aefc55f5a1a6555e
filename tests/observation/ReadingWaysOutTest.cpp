// Every way out of a reading box judges the readings as its leave does, the Enter included,
// before the Enter moves on; a judgement never takes the place of what the leave asks next; the
// humidity mode follows the dry bulb and computes from the humidity typed; nothing worked out
// outlives the reading it came from.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ReadingsFixture.h"
#include "formulas/PressureHumidity.h"
#include "formulas/messages.h"
#include "observation/PressureChecks.h"
#include "observation/messages_pressure.h"
#include "observation/messages_temperature.h"
#include "platform/forms/messages.h"
#include "platform/text/Text.h"

namespace readings {
namespace {

namespace tmsg = observation::messages::temperature;
namespace fmsg = formulas::messages;
namespace pmsg = observation::messages::pressure;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The highland barometer station: a dry bulb of 20 beside a wet bulb of 2 leaves no vapour there.
class WaysOut : public Entry {
protected:
    void SetUp() override {
        Entry::SetUp();
        highlandStation();
    }

    bool humidityMode() { return observation::members(app).VAR_INVERS != 0; }
    shell::FrmERR* openDialog() {
        auto* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err : nullptr;
    }
    static std::string nothingDerived() {
        return "Text15= Text18= Text19= Text20= Text21= Text24= Text29= Text30= Text31= ";
    }
    // What the pressure gives, which no psychrometer reading enters: 881.6 at 15 degrees is
    // corrected by -3.317 to 878.283 hPa, whose QNH at 1200 m is 1014.239 hPa (29.950 inches).
    // The METAR family carries no sea-level pressure or 850 hPa height.
    static std::string pressureAlone(bool metar) {
        const std::string none = metar ? "+++++" : "";
        return "Text15=-3.3 Text18=878.3 Text19=1014.2 Text20=29.95 Text21=" + none + " Text24=" + none +
               " Text29= Text30= Text31= ";
    }
};

// The barometer's Enter judges the readings before it moves on: where they are to be refused
// the notice comes at that Enter, and the figure typed on (the cloud amount) is taken by nothing,
// never by the barometer. Readings that stand lead on, the figure lands in the next box.
TEST_F(WaysOut, TheBarometersEnterJudgesTheReadingsBeforeItMovesOn) {
    struct Row {
        const char* type;
        const char* hour;
        bool humidity;
        const char* dry;
        const char* wetOrHumidity;
    };
    for (const Row& r :
         {Row{"METAR    ", "04", false, "20", "2"}, Row{"SYNOP    ", "03", false, "20", "2"},
          Row{"METAR    ", "04", true, "-4", "100"}, Row{"SYNOP    ", "03", true, "-4", "100"}}) {
        SCOPED_TRACE(std::string(r.type) + r.dry + "/" + r.wetOrHumidity);
        ui.click(k.Command1);
        report(r.type, r.hour);
        ASSERT_NO_FATAL_FAILURE(readingsDownTheChain(r.dry, r.wetOrHumidity, r.humidity));
        // Nothing is told while the reading is typed.
        ASSERT_EQ(openDialog(), nullptr);
        host.clearLog();
        ui.enter();
        if (r.humidity) {
            // The humidity typed at -4: 100 % is a reading like any other.
            EXPECT_EQ(openDialog(), nullptr);
            EXPECT_EQ(k.Text31.text(), "100");
            EXPECT_NE(k.Text18.text(), "");
            if (std::string(r.type) == "SYNOP    ") {
                EXPECT_TRUE(tendencyPickerOpened());
                continue;
            }
            ASSERT_EQ(focused(), &k.Text6);
            ui.type("3");
            EXPECT_EQ(k.Text6.text(), "3");
            EXPECT_EQ(k.Text14.text(), "881.6");
            continue;
        }
        shell::FrmERR* err = openDialog();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->Label1.caption(), fmsg::kCheckWetBulb);
        ui.type("3");
        EXPECT_EQ(err->shownText(),
                  std::string(fmsg::kCheckWetBulb) + "\n" + platform::forms::msg::kKeysNotTaken);
        EXPECT_EQ(k.Text14.text(), "881.6");
        EXPECT_EQ(k.Text28.text(), "");
        EXPECT_EQ(derived(), pressureAlone(std::string(r.type) == "METAR    "));
        EXPECT_EQ(focused(), &k.Text28);
        EXPECT_EQ(app.peek<pickers::FrmNTF>(), nullptr);
        dialog();
    }
}

// The dry bulb corrected and left while the report asks for the dry bulb of twelve hours before
// that is not there: the request comes, also where the readings are to be judged; they are
// judged as that box is left. Meanwhile no sea-level pressure or 850 hPa height is worked out.
TEST_F(WaysOut, TheRequestForTheDryBulbOfTwelveHoursBeforeIsNeverLostToAJudgement) {
    ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("5", "2", false));
    const std::string qff = k.Text21.text();
    const std::string h850 = k.Text24.text();
    ASSERT_NE(qff, "");
    // The past hours hold no dry bulb of that hour: the box is emptied as the cloud is left.
    ui.run([&] { k.txtt12.setText(""); });
    EXPECT_EQ(k.Text21.text(), "");
    EXPECT_EQ(k.Text24.text(), "");
    EXPECT_NE(k.Text18.text(), "");
    EXPECT_NE(k.Text29.text(), "");
    ui.click(k.txtt12);
    ui.type("-4");
    ui.click(k.Text74);
    EXPECT_EQ(k.Text21.text(), qff);
    EXPECT_EQ(k.Text24.text(), h850);

    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "a click");
        ui.click(k.Command1);
        ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("5", "2", false));
        ui.run([&] { k.txtt12.setText(""); });
        // Corrected to a dry bulb beside which the wet bulb leaves no vapour.
        ui.click(k.Text27);
        ui.type("20");
        if (byEnter)
            ui.enter();
        else
            ui.click(k.Text74);
        EXPECT_EQ(dialog(), tmsg::kEnterTemperature12h);
        EXPECT_EQ(focused(), &k.txtt12);
        EXPECT_EQ(k.Text28.text(), "2");
        typeEnter("-4");
        EXPECT_EQ(dialog(), fmsg::kCheckWetBulb);
        EXPECT_EQ(focused(), &k.Text28);
        EXPECT_EQ(k.Text28.text(), "");
        EXPECT_EQ(derived(), pressureAlone(false));
    }
}

// The humidity mode follows the dry bulb. Corrected to -2 or above, the mode is left: the wet
// bulb worked out goes, and what was worked out with it (the pressures, which do not come from
// it, stay); its box is the observer's and nothing writes into it while he types; the humidity
// box is worked out again, locked. Corrected below, the question comes again.
TEST_F(WaysOut, TheHumidityModeFollowsTheDryBulb) {
    enum Door { Enter, Click };
    for (const Door door : {Enter, Click}) {
        SCOPED_TRACE(door == Enter ? "Enter" : "a click");
        ui.click(k.Command1);
        ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("-4", "100", true));
        ASSERT_TRUE(humidityMode());
        ASSERT_TRUE(k.Text28.locked());
        ui.click(k.Text27);
        ui.type("0.4");
        if (door == Enter)
            ui.enter();
        else
            ui.click(k.Text28);
        EXPECT_FALSE(humidityMode());
        EXPECT_EQ(focused(), &k.Text28);
        EXPECT_FALSE(k.Text28.locked());
        EXPECT_TRUE(k.Text31.locked());
        EXPECT_EQ(k.Text28.text(), "");
        EXPECT_EQ(derived(), pressureAlone(false));
        std::vector<std::string> typed;
        for (const char* figure : {"0", ".", "1"}) {
            ui.type(figure);
            typed.push_back(k.Text28.text());
            EXPECT_EQ(dialog(), "");
        }
        EXPECT_THAT(typed, ElementsAre("0", "0.", "0.1"));
        // The humidity worked out from the wet bulb read, in its box locked again.
        EXPECT_NE(k.Text31.text(), "");
        EXPECT_NE(k.Text31.text(), "100");
        EXPECT_TRUE(k.Text31.locked());
    }

    // Corrected below -2 the question comes again; No leaves the mode, the wet bulb to type.
    ui.click(k.Command1);
    ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("-4", "100", true));
    ui.click(k.Text27);
    ui.type("-5");
    host.clearLog();
    host.answerNext(No);
    ui.enter();
    EXPECT_THAT(host.messages(), ElementsAre(tmsg::kHumidityInstead));
    EXPECT_FALSE(humidityMode());
    EXPECT_EQ(focused(), &k.Text28);
    EXPECT_EQ(k.Text28.text(), "");
    EXPECT_FALSE(k.Text28.locked());
    EXPECT_EQ(k.Text31.text(), "");
}

// The humidity mode computes from the humidity typed: the box keeps it, and the vapour pressure
// and the dew point are those of the dry bulb and that humidity; the wet bulb worked out is shown
// rounded. A key in the humidity box recomputes at once, judged when the box is left.
TEST_F(WaysOut, TheHumidityTypedIsTheReading) {
    station.txtminm1.setText("-50");
    station.txtmin1.setText("-45");
    struct Row {
        const char* dry;
        const char* humidity;
        const char* dewPoint;  // worked out on paper from the humidity typed
        const char* vapour;
        const char* wetBulb;
    };
    for (const Row& r : {Row{"-39.6", "45", "-46.9", "0.09", "-39.7"},
                         Row{"-8.6", "90", "-9.9", "2.88", "-8.7"}, Row{"-4", "100", "-4", "4.55", "-3.8"}}) {
        SCOPED_TRACE(std::string(r.dry) + " at " + r.humidity);
        ui.click(k.Command1);
        ASSERT_NO_FATAL_FAILURE(readingsDownTheChain(r.dry, r.humidity, true, "880"));
        ui.click(k.Text74);
        EXPECT_EQ(dialog(), "");
        EXPECT_EQ(k.Text31.text(), r.humidity);
        EXPECT_EQ(k.Text29.text(), r.dewPoint);
        EXPECT_EQ(k.Text30.text(), r.vapour);
        EXPECT_EQ(k.Text28.text(), r.wetBulb);
    }

    // -8 at 90 %, the humidity corrected to 80 % and the box left by a click: the dew point of
    // 80 % from its first key.
    ui.click(k.Command1);
    ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("-8", "90", true, "880"));
    ASSERT_EQ(k.Text29.text(), "-9.4");
    ui.click(k.Text27);
    host.answerNext(Yes);
    typeEnter("-8");
    ASSERT_EQ(focused(), &k.Text31);
    ui.type("8");
    ui.type("0");
    EXPECT_EQ(k.Text29.text(), "-10.8");
    ui.click(k.Text74);
    EXPECT_EQ(k.Text31.text(), "80");
    EXPECT_EQ(k.Text29.text(), "-10.8");
    EXPECT_EQ(dialog(), "");
}

// Over the dry bulbs of the humidity mode and every humidity, the box keeps the humidity typed,
// and the dew point and the vapour pressure are the formulas' for it; where the vapour pressure
// rounds to nothing the humidity is refused in the observer's words, and its box emptied.
TEST_F(WaysOut, TheHumidityModeOverItsDryBulbsAndEveryHumidity) {
    station.txtminm1.setText("-50");
    station.txtmin1.setText("-45");
    ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("-45", "50", true, "880"));
    formulas::BarometerReadings b;
    b.StationHeight = 1200;
    b.LatitudeDegrees = 35;
    b.LatitudeMinutes = 41;
    b.Temperature12h = "-4";
    b.AttachedThermometer = 15;
    b.Barometer = 880;
    std::vector<int> tenths;
    for (int t = -450; t < -21; t += 9) tenths.push_back(t);
    tenths.push_back(-21);
    for (const int t : tenths) {
        const std::string dry = platform::text::str(t / 10.0);
        b.DryBulb = t / 10.0;
        ui.click(k.Text27);
        host.answerNext(Yes);
        typeEnter(dry);
        ASSERT_EQ(focused(), &k.Text31);
        for (int humidity = 1; humidity <= 100; ++humidity) {
            if (humidity > 1) ui.click(k.Text31);
            ui.type(std::to_string(humidity));
            host.clearLog();
            ui.click(k.Text74);
            const formulas::DerivedQuantities q = formulas::ComputeWetBulbFromHumidity(b, humidity);
            ASSERT_THAT(host.messages(), IsEmpty()) << dry << " at " << humidity;
            // Only where the vapour pressure rounds to nothing, in the coldest and driest air.
            if (q.HumidityCleared) {
                ASSERT_EQ(q.VapourPressure, 0.0) << dry << " at " << humidity;
                ASSERT_EQ(dialog(), fmsg::kCheckHumidity) << dry << " at " << humidity;
                ASSERT_EQ(k.Text31.text(), "") << dry << " at " << humidity;
                ASSERT_EQ(focused(), &k.Text31) << dry << " at " << humidity;
                continue;
            }
            const observation::DerivedTexts d = observation::DerivedBoxTexts(q, false);
            ASSERT_EQ(k.Text31.text(), std::to_string(humidity)) << dry;
            ASSERT_EQ(k.Text29.text(), d.dewPoint) << dry << " at " << humidity;
            ASSERT_EQ(k.Text30.text(), d.vapour) << dry << " at " << humidity;
            ASSERT_EQ(k.Text28.text(), q.WetBulb ? platform::text::str(*q.WetBulb) : "")
                << dry << " at " << humidity;
            ASSERT_EQ(dialog(), "") << dry << " at " << humidity;
        }
    }
}

// Nothing worked out outlives its reading: the attached thermometer reached again along the
// Enter chain keeps its reading and what is worked out with it; erased, everything worked out
// from it goes with it. A humidity the formulas find out of range (0.07 % beside a dry bulb of
// 30.1) is told and kept in no box.
TEST_F(WaysOut, NothingWorkedOutOutlivesItsReading) {
    ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("5", "2", false));
    const std::string worked = derived();
    ASSERT_NE(k.Text15.text(), "");
    ui.click(k.Text27);
    typeEnter("5");
    typeEnter("2");
    ASSERT_EQ(focused(), &k.Text13);
    EXPECT_EQ(k.Text13.selText(), "15");
    EXPECT_EQ(derived(), worked);
    ui.backspace();
    EXPECT_EQ(k.Text13.text(), "");
    EXPECT_EQ(derived(), nothingDerived());
    EXPECT_EQ(app.form<shell::FrmCode>().Text3.text(), "");

    ui.click(k.Command1);
    ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("30.1", "11.2", false));
    EXPECT_EQ(dialog(), "");
    ui.click(k.Text74);
    EXPECT_EQ(dialog(), fmsg::kHumidityOutOfRange);
    EXPECT_EQ(k.Text31.text(), "");
    EXPECT_EQ(k.Text28.text(), "11.2");
    EXPECT_NE(k.Text29.text(), "");
    EXPECT_NE(k.Text18.text(), "");
}

// A pressure reading left with a point and no figure after it is the number it is, by every way
// out: the box and the record hold "866", and a doubtful value is asked about once, as the box is
// left, and not again for the point dropped.
TEST_F(WaysOut, APressureReadingLeftWithATrailingPointIsTheNumberItIs) {
    enum Door { Enter, Tab, Click };
    for (Door door : {Enter, Tab, Click}) {
        SCOPED_TRACE(door);
        ui.click(k.Command1);
        report("METAR    ", "04");
        ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("5", "2", false, "866."));
        host.clearLog();
        host.answerNext(Yes);
        if (door == Enter) ui.enter();
        if (door == Tab) ui.tab();
        if (door == Click) ui.click(k.Text74);
        EXPECT_THAT(host.messages(), ElementsAre(pmsg::kConfirmPressure));
        EXPECT_EQ(k.Text14.text(), "866");
        EXPECT_NE(k.Text18.text(), "");
        EXPECT_NE(focused(), &k.Text14);
    }
    // The barograph's station pressure likewise.
    barographStation();
    for (Door door : {Enter, Tab, Click}) {
        SCOPED_TRACE(door);
        ui.click(k.Command1);
        report("METAR    ", "04");
        ui.focus(k.Text27);
        typeEnter("5");
        typeEnter("2");
        ASSERT_EQ(focused(), &k.Text41);
        host.answerNext(Yes);
        ui.type("866.");
        host.clearLog();
        if (door == Enter) ui.enter();
        if (door == Tab) ui.tab();
        if (door == Click) ui.click(k.Text74);
        EXPECT_THAT(host.messages(), ElementsAre(pmsg::kConfirmPressure));
        EXPECT_EQ(k.Text41.text(), "866");
        EXPECT_EQ(k.Text18.text(), "866");
        EXPECT_NE(focused(), &k.Text41);
    }
}

// The humidity box refuses in words a humidity it does not take, at its Enter as at every other
// way out: the box is emptied and open to typing, and the attached thermometer typed on is held by
// the notice, never taken as the humidity (nor the barometer's figures as the attached thermometer).
TEST_F(WaysOut, TheHumidityBoxRefusesInWords) {
    struct Row {
        const char* typed;
        std::string_view notice;
    };
    for (const Row& r : {Row{"101", fmsg::kHumidityOutOfRange}, Row{"0.1", fmsg::kHumidityOutOfRange},
                         Row{".", tmsg::kCheckHumidity}}) {
        SCOPED_TRACE(r.typed);
        ui.click(k.Command1);
        ui.focus(k.Text27);
        host.answerNext(Yes);
        typeEnter("-4");
        ASSERT_EQ(focused(), &k.Text31);
        typeEnter(r.typed);
        ui.type("15");
        shell::FrmERR* err = openDialog();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->shownText(), std::string(r.notice) + "\n" + platform::forms::msg::kKeysNotTaken);
        EXPECT_EQ(k.Text31.text(), "");
        EXPECT_EQ(k.Text13.text(), "");
        dialog();
        EXPECT_EQ(focused(), &k.Text31);
        EXPECT_FALSE(k.Text31.locked());
        typeEnter("80");
        EXPECT_EQ(focused(), &k.Text13);
        EXPECT_EQ(k.Text31.text(), "80");
    }
}

// The dry bulb of twelve hours before is asked for until it is typed: an Enter in its box left
// empty keeps the focus and asks again, and the wet bulb typed on is held by the notice.
TEST_F(WaysOut, TheDryBulbOfTwelveHoursBeforeIsAskedForUntilItIsTyped) {
    ui.run([&] { k.txtt12.setText(""); });
    ASSERT_TRUE(k.Frame6.visible());
    ui.focus(k.Text27);
    typeEnter("5");
    EXPECT_EQ(dialog(), tmsg::kEnterTemperature12h);
    ASSERT_EQ(focused(), &k.txtt12);
    ui.enter();
    ui.type("2");
    shell::FrmERR* err = openDialog();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->shownText(),
              std::string(tmsg::kEnterTemperature12h) + "\n" + platform::forms::msg::kKeysNotTaken);
    dialog();
    EXPECT_EQ(focused(), &k.txtt12);
    EXPECT_EQ(k.Text28.text(), "");
    typeEnter("-4");
    EXPECT_EQ(focused(), &k.Text28);
    EXPECT_EQ(dialog(), "");
}

// The barometer's question waits for the reading whole: 866.4 at a station whose minimum is 868
// asks nothing while its figures are typed; its Enter asks, and after Yes goes on as the Enter
// goes, the figure typed next landing in the next box.
TEST_F(WaysOut, TheBarometersQuestionWaitsForTheReadingWhole) {
    for (const char* type : {"METAR    ", "SYNOP    "}) {
        SCOPED_TRACE(type);
        ui.click(k.Command1);
        report(type, std::string(type) == "SYNOP    " ? "03" : "04");
        host.clearLog();
        ASSERT_NO_FATAL_FAILURE(readingsDownTheChain("5", "2", false, "866.4"));
        EXPECT_THAT(host.messages(), IsEmpty());
        EXPECT_EQ(k.Text14.text(), "866.4");
        host.answerNext(Yes);
        ui.enter();
        EXPECT_THAT(host.messages(), ElementsAre(pmsg::kConfirmPressure));
        EXPECT_EQ(k.Text14.text(), "866.4");
        EXPECT_NE(k.Text18.text(), "");
        if (std::string(type) == "SYNOP    ") {
            EXPECT_TRUE(tendencyPickerOpened());
            continue;
        }
        ASSERT_EQ(focused(), &k.Text6);
        ui.type("3");
        EXPECT_EQ(k.Text6.text(), "3");
        EXPECT_EQ(k.Text14.text(), "866.4");
    }
}

// At a 12-hour station's night hour the dry bulb's Enter of a METAR or SPECI moves on to the
// station pressure, whatever its minute time: the wet bulb is covered at that hour.
TEST_F(WaysOut, AtATwelveHourStationsNightTheDryBulbsEnterMovesOn) {
    stationType(words::kStationType12h);
    for (const char* type : {"METAR(30')", "SPECI    ", "METAR    "}) {
        SCOPED_TRACE(type);
        ui.click(k.Command1);
        report(type, "18");
        ui.run([&] { k.txt1.setText("1830"); });
        ASSERT_FALSE(k.Text28.shown());
        ui.focus(k.Text27);
        typeEnter("11");
        EXPECT_EQ(dialog(), "");
        EXPECT_EQ(focused(), &k.Text18);
        EXPECT_EQ(k.Text27.text(), "11");
    }
}

}  // namespace
}  // namespace readings
