// What the formulas work out from readings the checks accept is what the air can be: an ice bulb
// above the dry bulb is saturation (a humidity of 100 and the dew point the dry bulb, in the boxes,
// the picks, the messages and the records), and a reading that leaves no vapour is refused in the
// observer's words, naming the box to type, with nothing worked out from it kept or sent.
#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <vector>

#include "ReadingsFixture.h"
#include "SaveFixture.h"
#include "compose/MetarGroups.h"
#include "compose/messages_synop.h"
#include "formulas/messages.h"
#include "observation/PickSlots.h"
#include "observation/PickerWindows.h"
#include "pickers/FrmFeali.h"
#include "pickers/WeatherCodes.h"
#include "platform/text/Text.h"

namespace {

using namespace platform::forms;
namespace txt = platform::text;
namespace fmsg = formulas::messages;
using ::testing::IsEmpty;

// No message the observer can meet is in English: every text shown holds a letter of his script.
bool persian(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

// The highland barometer station, its temperature limits open to the coldest air.
class Saturation : public readings::Entry {
protected:
    void SetUp() override {
        Entry::SetUp();
        highlandStation();
        for (words::Element e : {words::Element::DryBulb, words::Element::WetBulb}) {
            station.absoluteMinimumBox(e).setText("-60");
            station.minimumBox(e).setText("-55");
        }
    }

    // The readings typed again from the dry bulb, down the Enter chain.
    void readings(const std::string& dry, const std::string& wetOrHumidity, bool humidity) {
        ui.click(k.Command1);
        readingsDownTheChain(dry, wetOrHumidity, humidity);
    }

    enum Door { Enter, Tab, Click };
    void leave(Door door) {
        if (door == Enter) ui.enter();
        if (door == Tab) ui.tab();
        if (door == Click) ui.click(k.Text74);
    }

    // The present weather `ww` planned against the observation as its boxes hold it, in fog's
    // visibility and sky (mist's for 10).
    pickers::PickPlan::Outcome plan(int ww, observation::PickerMode mode) {
        pickers::PickInputs in = observation::pickInputs(k);
        in.prevailing = ww == 10 ? "3000" : "500";
        in.minimum.clear();
        if (ww != 10) in.totalCloud = "9";
        return pickers::planPick(ww, mode, in, true).outcome;
    }
};

// Over the dry bulbs from -5.5 to -3.2 and the wet bulbs the check accepts (up to 0.2 above):
// no humidity is shown above 100 nor a dew point above the dry bulb, nothing is told, and where
// the ice bulb gives more vapour than the air holds (0.2 above, from -4.8) the humidity box holds
// 100 and the dew point is the dry bulb; fog and mist are then picked as beside any humidity of 100.
TEST_F(Saturation, AnIceBulbTheCheckAcceptsIsSaturation) {
    int row = 0;
    for (int dryTenths = -55; dryTenths <= -32; ++dryTenths) {
        for (int above = 0; above <= 2; ++above, ++row) {
            const std::string dry = txt::str(dryTenths / 10.0);
            const std::string wet = txt::str((dryTenths + above) / 10.0);
            SCOPED_TRACE(dry + " beside " + wet);
            ASSERT_NO_FATAL_FAILURE(readings(dry, wet, false));
            host.clearLog();
            const Door door = static_cast<Door>(row % 3);
            leave(door);
            if (door == Enter) {
                ASSERT_TRUE(tendencyPickerOpened());
            }
            EXPECT_EQ(dialog(), "");
            EXPECT_THAT(host.messages(), IsEmpty());
            ASSERT_NE(k.Text31.text(), "");
            EXPECT_LE(txt::val(k.Text31.text()), 100.0);
            EXPECT_LE(txt::val(k.Text29.text()), dryTenths / 10.0);
            if (above < 2 || dryTenths < -48) continue;
            EXPECT_EQ(k.Text31.text(), "100");
            EXPECT_EQ(k.Text29.text(), dry);
            for (const int ww : {10, 45, 49}) {
                for (const auto mode :
                     {observation::PickerMode::SynopWw, observation::PickerMode::FirstMetar}) {
                    EXPECT_EQ(plan(ww, mode), pickers::PickPlan::Outcome::Accept) << ww;
                }
            }
        }
    }
}

// The humidity mode in the coldest air, a humidity of a few per cent typed (a figure missed):
// its vapour rounds to nothing. However the readings are left, the humidity is refused in the
// observer's words naming its box, which is emptied, open to typing and has the focus; no message
// box, nothing in English; nothing worked out from it stays, while what the pressure gives does,
// the METAR's QNH group with it. The humidity typed again gives the readings' values.
TEST_F(Saturation, AHumidityThatLeavesNoVapourIsRefusedInTheObserversWords) {
    struct Row {
        const char *dry, *humidity;
        Door door;
    };
    for (const Row& r : {Row{"-35.1", "1", Enter}, Row{"-40", "2", Tab}, Row{"-45", "3", Click},
                         Row{"-50", "5", Enter}, Row{"-40", "0.5", Click}}) {
        SCOPED_TRACE(std::string(r.dry) + " at " + r.humidity);
        ASSERT_NO_FATAL_FAILURE(readings(r.dry, r.humidity, true));
        // Nothing is told while the barometer is typed, and only what the pressure gives shown.
        EXPECT_EQ(dialog(), "");
        EXPECT_EQ(k.Text19.text(), "1014.2");
        EXPECT_EQ(k.Text29.text(), "");
        host.clearLog();
        leave(r.door);
        EXPECT_THAT(host.messages(), IsEmpty());
        const std::string told = dialog();
        EXPECT_EQ(told, fmsg::kCheckHumidity);
        EXPECT_TRUE(persian(told));
        EXPECT_EQ(focused(), &k.Text31);
        EXPECT_FALSE(k.Text31.locked());
        EXPECT_EQ(k.Text31.text(), "");
        for (TextBox* b : {&k.Text28, &k.Text29, &k.Text30, &k.Text21, &k.Text24})
            EXPECT_EQ(b->text(), "") << b->name();
        EXPECT_EQ(k.Text18.text(), "878.3");
        EXPECT_EQ(k.Text19.text(), "1014.2");
        EXPECT_EQ(app.form<shell::FrmCode>().Text3.text(), "Q1014");
        EXPECT_EQ(k.Text14.text(), "881.6");

        ui.type("60");
        ui.click(k.Text74);
        EXPECT_EQ(dialog(), "");
        EXPECT_NE(k.Text29.text(), "");
        EXPECT_NE(k.Text28.text(), "");
        EXPECT_EQ(k.Text19.text(), "1014.2");

        // Corrected to the same few per cent, the humidity's own Enter refuses it alike.
        ui.click(k.Text31);
        host.clearLog();
        typeEnter(r.humidity);
        EXPECT_THAT(host.messages(), IsEmpty());
        EXPECT_EQ(dialog(), fmsg::kCheckHumidity);
        EXPECT_EQ(focused(), &k.Text31);
        EXPECT_EQ(k.Text31.text(), "");
        EXPECT_EQ(k.Text29.text(), "");
        EXPECT_EQ(k.Text19.text(), "1014.2");
    }
}

// In the wet bulb's mode a vapour of nothing (7.2 beside -1.4 rounds it to 0.000) is the wet bulb
// to type again, in the words of a negative one, not a run-time failure.
TEST_F(Saturation, AWetBulbThatLeavesNoVapourIsRefusedInTheObserversWords) {
    ASSERT_NO_FATAL_FAILURE(readings("7.2", "-1.4", false));
    host.clearLog();
    ui.click(k.Text74);
    EXPECT_THAT(host.messages(), IsEmpty());
    EXPECT_EQ(dialog(), fmsg::kCheckWetBulb);
    EXPECT_EQ(focused(), &k.Text28);
    EXPECT_EQ(k.Text28.text(), "");
    for (TextBox* b : {&k.Text29, &k.Text30, &k.Text21, &k.Text24, &k.Text31})
        EXPECT_EQ(b->text(), "") << b->name();
}

}  // namespace

namespace {

using namespace savetest;

// The whole report at 1200 m, SYN & MET at 06: the readings typed by the observer, the
// present weather picked, both messages composed, saved and committed.
class SaturationAtThePress : public SaveScenario {
protected:
    void SetUp() override {
        stationIs(words::kStationType24h);
        pastIs("T06", "10.1");
        pastIs("QFE06B", "870.0");
        pastIs("txtutcpast", "03");
        typed("SYN & MET", "06", {2009, 3, 14, 6, 30, 0},
              {{"Text15", "-4.9"},
               {"Text10", "0"},
               {"Text11", "0"},
               {"Text22", "6000"},
               {"txtt12", "-4"},
               {"Text4", "4000"},
               {"TxtVM", ""}});
        for (words::Element e : {words::Element::DryBulb, words::Element::WetBulb}) {
            app.form<shell::FrmOption>().absoluteMinimumBox(e).setText("-60");
            app.form<shell::FrmOption>().minimumBox(e).setText("-55");
        }
        rainPicked();
    }

    // Down the Enter chain from an empty window, the barometer left by a click.
    void readings(const std::string& dry, const std::string& wetOrHumidity, bool humidity) {
        ui.click(k().Command1);
        host.answerNext(humidity ? mb::Yes : mb::No);
        for (const std::string& value : {dry, wetOrHumidity, std::string("20")}) {
            ui.type(value);
            ui.enter();
        }
        ASSERT_EQ(app.focused(), &k().Text14);
        ui.type("876.1");
        ui.click(k().Text74);
    }
    void pressMetar() { pressShown(k().Command4); }
    void saveAndCommit() {
        chooseObserver();
        ui.click(k().ZAKHIREH);
        ASSERT_FALSE(app.isLoaded<FrmKashf>()) << dialogText();
        ui.click(record().save);
    }
};

// -4 beside an ice bulb of -3.8: mist is picked in both pickers, and both messages carry the
// dew point equal to the air temperature; the climate record and the archive hold 100.
TEST_F(SaturationAtThePress, AnIceBulbAboveTheDryBulbGoesOutSaturated) {
    ASSERT_NO_FATAL_FAILURE(readings("-4", "-3.8", false));
    ASSERT_EQ(dialogText(), "");
    ASSERT_EQ(k().Text31.text(), "100");
    // The SYNOP's weather frame, as the report type's choice shows it.
    ui.run([&] {
        k().Frame17.setVisible(true);
        observation::clearSlot(app, observation::PickerMode::SynopWw);
        observation::clearSlot(app, observation::PickerMode::FirstMetar);
        app.module<compose::MetarWeatherPick>().ww = -1;
    });
    ui.click(k().Image1);
    ui.click(app.form<pickers::FrmFeali>().P(10));
    ASSERT_EQ(dialogText(), "");
    ASSERT_EQ(members().wwSynop, "10");
    ui.click(k().Image10);
    ui.click(app.form<pickers::FrmFeali>().P(10));
    ASSERT_EQ(dialogText(), "");
    ASSERT_EQ(record().TXTWW1.text(), "BR");

    host.clearLog();
    composeSynop();
    pressMetar();
    EXPECT_THAT(host.messages(), IsEmpty());
    EXPECT_EQ(dialogText(), "");
    EXPECT_THAT(k().txtSYN.text(), ::testing::HasSubstr(" 11040 21040 "));
    EXPECT_THAT(k().TXTMET.text(), ::testing::HasSubstr(" BR "));
    EXPECT_THAT(k().TXTMET.text(), ::testing::HasSubstr(" M04/M04 "));
    EXPECT_EQ(code().Text103.text(), "100");
    EXPECT_EQ(code().TXTSCDATA.text().substr(147, 3), "100");
    saveAndCommit();
    EXPECT_EQ(txt::trim(lastStored().at("RH")), "100");
    EXPECT_EQ(txt::trim(lastStored().at("DEW")), "-4");
}

// The humidity refused at -40 and the METAR pressed before it is typed again: asked about the
// dew point only, Yes sends the temperature without it and the QNH; no English text anywhere.
// The SYNOP, which cannot go without the dew point, names the humidity's box.
TEST_F(SaturationAtThePress, AfterTheHumidityIsRefusedTheMetarKeepsItsQnh) {
    ASSERT_NO_FATAL_FAILURE(readings("-40", "2", true));
    ASSERT_EQ(dialogText(), fmsg::kCheckHumidity);
    ui.click(app.form<shell::FrmERR>().Command1);
    host.clearLog();
    host.answerNext(mb::Yes);
    pressMetar();
    EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion({.dewPoint = true}, false)});
    EXPECT_THAT(k().TXTMET.text(), ::testing::EndsWith(" M40/// Q1007="));
    for (const auto& shown : host.messages()) EXPECT_TRUE(persian(shown)) << shown;

    // The SYNOP cannot go without its dew point: the box to type is named, the humidity's.
    host.clearLog();
    ui.run([&] {
        k().Cmdsynop.setEnabled(true);
        k().Cmdsynop.setVisible(true);
    });
    press(k().Cmdsynop);
    EXPECT_THAT(host.messages(), IsEmpty());
    EXPECT_EQ(dialogText(), compose::msg::boxToCheck(compose::msg::kBoxHumidity));
    EXPECT_EQ(k().txtSYN.text(), "");
}

// Air so dry that the humidity worked out is below 0.2 % (30 beside 11.1 at 876.1 hPa: 0.09 %):
// it is told, and the box keeps none; the SYNOP goes out with its dew point, and the climate
// record keeps its humidity field in its columns as a humidity not there, "000", in the slot
// and in every data file the save appends it to.
TEST_F(SaturationAtThePress, AHumidityNotThereIsZerosInTheClimateRecord) {
    ui.click(k().Command1);
    for (const char* value : {"30", "11.1", "20"}) {
        ui.type(value);
        ui.enter();
    }
    ui.type("876.1");
    ui.click(k().Text74);
    ASSERT_EQ(dialogText(), fmsg::kHumidityOutOfRange);
    ui.click(app.form<shell::FrmERR>().Command1);
    ASSERT_EQ(k().Text31.text(), "");
    ASSERT_EQ(k().Text29.text(), "-54.5");

    composeSynop();
    pressMetar();
    EXPECT_THAT(k().txtSYN.text(), ::testing::HasSubstr(" 10300 21545 "));
    EXPECT_EQ(code().Text103.text(), "000");
    const std::string line = code().TXTSCDATA.text();
    ASSERT_EQ(line.size(), 200u);
    EXPECT_EQ(line.substr(142, 8), "90111000");
    saveAndCommit();
    int records = 0;
    for (const auto& [name, content] : dataFiles()) {
        // The wind-rose lines are short; the climate records (the daily file's with its own head)
        // keep the positions.
        if (content.size() < 200) continue;
        ++records;
        EXPECT_EQ(content.substr(142, 8), "90111000") << name;
    }
    EXPECT_EQ(records, 3);
}

// At -39.9 a reading that leaves no vapour (the wet bulb -40.1 at 885.8 hPa and 32 degrees on
// the barometer: 0.000 hPa; in its mode a humidity of 2 %, 0.00 hPa), typed down the Enter chain
// and the barometer left, or corrected once the readings stood, and left by every way out: it is
// refused in the observer's words, while the correction, the station pressure and QNH, which do
// not come from it, are worked out and shown, the METAR's Q group with them. Asked about the dew
// point alone, a Yes sends the QNH; the SYNOP, which cannot go without its dew point, names the
// box to type.
enum class Path { DownTheChain, Corrected };
using NoVapourRow = std::tuple<bool, Path, Door>;

std::string noVapourRowName(const NoVapourRow& row) {
    const auto& [humidity, path, door] = row;
    return std::string(humidity ? "Humidity" : "WetBulb") +
           (path == Path::Corrected ? "Corrected" : "Typed") + "LeftBy" + name(door);
}

class NoVapourAtThePress : public SaturationAtThePress, public ::testing::WithParamInterface<NoVapourRow> {
protected:
    void leave(Door door) { leaveBy(door, k().Cmdsynop); }
    void pressSynop() { pressShown(k().Cmdsynop); }
    // Down the Enter chain from an empty window, the barometer's reading typed and left standing.
    void typeReadings(const char* wetOrHumidity, bool humidity) {
        ui.click(k().Command1);
        host.answerNext(humidity ? mb::Yes : mb::No);
        for (const char* value : {"-39.9", wetOrHumidity, "32"}) {
            ui.type(value);
            ui.enter();
        }
        ASSERT_EQ(app.focused(), &k().Text14);
        ui.type("885.8");
    }
};

TEST_P(NoVapourAtThePress, TheQnhStaysBesideTheReadingRefused) {
    const auto& [humidity, path, door] = GetParam();
    const char* noVapour = humidity ? "2" : "-40.1";
    TextBox& reading = humidity ? k().Text31 : k().Text28;
    if (path == Path::DownTheChain) {
        ASSERT_NO_FATAL_FAILURE(typeReadings(noVapour, humidity));
    } else {
        // The readings as read, the barometer left by a click.
        ASSERT_NO_FATAL_FAILURE(typeReadings(humidity ? "50" : "-39.9", humidity));
        ui.click(k().Text74);
        ASSERT_EQ(dialogText(), "");
        ASSERT_NE(k().Text29.text(), "");
        if (door == Door::SaveButton) {
            composeSynop();
            pressMetar();
            chooseObserver();
            ASSERT_TRUE(k().ZAKHIREH.enabled()) << dialogText();
        }
        // The humidity is typed again after the dry bulb's Enter, as its question opens the box.
        if (humidity) {
            ui.click(k().Text27);
            ui.type("-39.9");
            host.answerNext(mb::Yes);
            ui.enter();
        } else {
            ui.click(k().Text28);
        }
        ASSERT_EQ(app.focused(), &reading);
        ui.type(noVapour);
    }
    host.clearLog();
    leave(door);
    EXPECT_THAT(host.messages(), IsEmpty());
    EXPECT_EQ(dialogText(), humidity ? fmsg::kCheckHumidity : fmsg::kCheckWetBulb);
    EXPECT_EQ(k().activeControl(), &reading);
    EXPECT_EQ(reading.text(), "");
    for (TextBox* b : {&k().Text29, &k().Text30, &k().Text21, &k().Text24})
        EXPECT_EQ(b->text(), "") << b->name();
    // 885.8 corrected by -5.889 is 879.911 hPa, whose QNH at 1200 m is 1016.068 hPa.
    EXPECT_EQ(k().Text15.text(), "-5.9");
    EXPECT_EQ(k().Text18.text(), "879.9");
    EXPECT_EQ(k().Text19.text(), "1016.1");
    EXPECT_EQ(code().Text3.text(), "Q1016");
    EXPECT_EQ(k().TXTMET.text(), "");
    EXPECT_EQ(k().txtSYN.text(), "");
    ASSERT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_FALSE(record().visible());

    ui.click(app.form<shell::FrmERR>().Command1);
    host.clearLog();
    host.answerNext(mb::Yes);
    pressMetar();
    EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion({.dewPoint = true}, false)});
    EXPECT_THAT(k().TXTMET.text(), ::testing::EndsWith(" M40/// Q1016="));

    host.clearLog();
    pressSynop();
    EXPECT_THAT(host.messages(), IsEmpty());
    EXPECT_EQ(dialogText(),
              compose::msg::boxToCheck(humidity ? compose::msg::kBoxHumidity : compose::msg::kBoxWetBulb));
    EXPECT_EQ(k().txtSYN.text(), "");
    // The box named, given the focus, keeps the QNH beside it.
    EXPECT_EQ(k().activeControl(), &reading);
    EXPECT_EQ(k().Text19.text(), "1016.1");
}

// Typed down the chain, the save is not yet to be pressed: the barometer is left by the others.
INSTANTIATE_TEST_SUITE_P(Typed, NoVapourAtThePress,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Path::DownTheChain),
                                            ::testing::Values(Door::Enter, Door::Tab, Door::ShiftTab,
                                                              Door::Click, Door::MetarButton,
                                                              Door::SynopButton)),
                         [](const auto& info) { return noVapourRowName(info.param); });
INSTANTIATE_TEST_SUITE_P(Corrected, NoVapourAtThePress,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Path::Corrected),
                                            ::testing::Values(Door::Enter, Door::Tab, Door::ShiftTab,
                                                              Door::Click, Door::MetarButton,
                                                              Door::SynopButton, Door::SaveButton)),
                         [](const auto& info) { return noVapourRowName(info.param); });

}  // namespace
