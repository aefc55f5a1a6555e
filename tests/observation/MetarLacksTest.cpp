// A METAR or SPECI that would go without its temperature or its QNH is asked about at the
// press, naming what it would lack. No (the default) composes nothing and leads to the box to
// type first; Yes sends it without them, never with half a group, and the record and the
// bulletin hold what was sent. Through the entry window, its save and the archive's commit.
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SaveFixture.h"
#include "compose/MetarGroups.h"
#include "compose/MetarSyntax.h"
#include "formulas/messages.h"
#include "observation/PickSlots.h"
#include "pickers/FrmFeali.h"
#include "pickers/messages_feali.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"

namespace {

using namespace savetest;

// The boxes as the entry left them, and what the press then asks and sends.
struct Emptied {
    const char* name;
    std::vector<const char*> boxes;
    compose::MetarLacks lacks;
    const char* typeFirst;  // the box the focus goes to after No
    const char* end;        // the message after its cloud groups, on Yes
};

const Emptied kEmptied[] = {
    // The dew point stays in its box, but no group goes out without the air temperature.
    {"DryBulb", {"Text27"}, {.temperature = true}, "Text27", " Q1007="},
    // The dew point is worked out from the wet bulb and goes with it.
    {"WetBulb", {"Text28", "Text29"}, {.dewPoint = true}, "Text28", " 12/// Q1007="},
    {"Qnh", {"Text19", "Text20"}, {.qnh = true}, "Text14", " 12/05="},
    {"Both", {"Text27", "Text19", "Text20"}, {.temperature = true, .qnh = true}, "Text27", "="},
};

class MetarLacksAtThePress : public SaveScenario {
protected:
    static constexpr const char* kSkyAndWeather = " 27010KT 8000 1500 -RA SCT020TCU BKN040";

    // The observation with its readings typed: the recompute leaves 12/05 and QNH 1007.
    FrmKashf& observation(bool speci, const std::vector<std::pair<std::string, std::string>>& other = {}) {
        stationIs(words::kStationType24h);
        std::vector<std::pair<std::string, std::string>> more = {
            {"Text13", "20"}, {"Text14", "876.1"}, {"Text15", "-4.9"}, {"Text10", "0"}, {"Text11", "0"}};
        if (speci) more.emplace_back("txt1", "1320");
        more.insert(more.end(), other.begin(), other.end());
        FrmKashf& f =
            typed(speci ? "SPECI    " : "METAR    ", speci ? "13" : "10", {2009, 3, 14, 10, 5, 0}, more);
        rainPicked();
        return f;
    }
    // The button of the report type, as its choice in the list leaves it.
    CommandButton& button(bool speci) {
        CommandButton& b = speci ? k().Command8 : k().Command4;
        ui.run([&] {
            b.setEnabled(true);
            b.setVisible(true);
        });
        return b;
    }
    std::string message(bool speci) { return (speci ? k().TXTSPE : k().TXTMET).text(); }
    static std::string expected(bool speci, const std::string& end) {
        return (speci ? "141320Z" : "") + std::string(kSkyAndWeather) + end;
    }
    int composed(bool speci) { return speci ? members().Command8Click : members().Command4Click; }
    std::string focused() { return app.focused() ? app.focused()->name() : ""; }

    // The bulletin's message, joined again where the bulletin cut it.
    std::string filed(bool speci) {
        const auto lines = platform::files::readLines(programFile(speci ? "SPECI.dat" : "METAR.dat"));
        std::string text;
        for (size_t i = 2; i < lines.size() && lines[i] != "NNNN"; ++i) text += (i > 2 ? " " : "") + lines[i];
        return text;
    }
    bool filedAtAll(bool speci) {
        return platform::files::exists(programFile(speci ? "SPECI.dat" : "METAR.dat"));
    }
    static std::string walkQuestion() { return compose::lacksQuestion({.temperature = true}, false); }
    void dryBulbErasedThenPressedAndRefused();
    // The dry bulb entered again and the humidity typed in its place, down the Enter chain to
    // the barometer, whose reading stays.
    void humidityMode(FrmKashf& f, const std::string& dry, const std::string& humidity) {
        ui.click(f.Text27);
        host.answerNext(mb::Yes);
        ui.type(dry);
        ui.enter();
        ASSERT_EQ(focused(), "Text31");
        ui.type(humidity);
        ui.enter();
        ASSERT_EQ(focused(), "Text13");
        ui.type("20");
        ui.enter();
        ASSERT_EQ(focused(), "Text14");
        ASSERT_EQ(dialogText(), "");
    }
    void saveAndCommit() {
        chooseObserver();
        ui.click(k().ZAKHIREH);
        ASSERT_FALSE(app.isLoaded<FrmKashf>()) << dialogText();
        ui.click(record().save);
    }
};

void PrintTo(const Emptied& e, std::ostream* os) { *os << e.name; }

std::string caseName(const std::tuple<bool, Emptied, int>& p) {
    return std::string(std::get<0>(p) ? "Speci" : "Metar") + std::get<1>(p).name +
           (std::get<2>(p) == mb::Yes ? "Yes" : "No");
}

class MetarLacksTable : public MetarLacksAtThePress,
                        public ::testing::WithParamInterface<std::tuple<bool, Emptied, int>> {};

TEST_P(MetarLacksTable, AskedNamingWhatItLacks) {
    const auto& [speci, c, answer] = GetParam();
    FrmKashf& f = observation(speci);
    ui.run([&] {
        for (const char* box : c.boxes) dynamic_cast<TextControl*>(f.findControl(box))->setText("");
    });
    host.answerNext(answer);
    press(button(speci));
    ASSERT_TRUE(host.scriptDone());
    EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion(c.lacks, speci)});

    if (answer == mb::No) {
        EXPECT_EQ(message(speci), "");
        EXPECT_EQ(composed(speci), 0);
        EXPECT_FALSE(f.ZAKHIREH.enabled());
        EXPECT_EQ(focused(), c.typeFirst);
        EXPECT_EQ(dialogText(), "");
        return;
    }
    const std::string sent = expected(speci, c.end);
    EXPECT_EQ(message(speci), sent);
    EXPECT_EQ(testsupport::fm15Fault(sent, speci, true), "") << sent;
    EXPECT_EQ(composed(speci), 1);
    saveAndCommit();
    EXPECT_EQ(host.messages().size(), 1u) << ::testing::PrintToString(host.messages());
    EXPECT_EQ(lastStored().at(speci ? "COODSPE" : "COODMET"), sent);
    EXPECT_EQ(filed(speci), speci ? "SPECI OIII " + sent : "METAR OIII 141000Z" + sent);
}

INSTANTIATE_TEST_SUITE_P(Press, MetarLacksTable,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kEmptied),
                                            ::testing::Values(mb::No, mb::Yes)),
                         [](const auto& info) { return caseName(info.param); });

// The readings typed down the chain with the wet bulb passed by, or typed and refused for leaving
// no vapour once the barometer is read: the QNH is worked out without it, the press asks only
// about the dew point, and Yes sends the Q group. Each reading corrected then (the wet bulb among
// them, refused likewise) and the press again: the Q group the readings give still goes, and it
// is the one they give with the wet bulb typed.
struct QnhCorrection {
    const char* name;
    const char* wetBulb;                                     // typed in the chain
    std::vector<std::pair<const char*, const char*>> typed;  // box and reading, after the press
    std::string_view notice;                                 // told as the first is left
    const char* temperature;                                 // the group sent without dew point
    const char* qnh;                                         // the Q group sent
};

const QnhCorrection kQnhCorrections[] = {
    {"None", "", {}, "", "12///", "Q1007"},
    {"DryBulb", "", {{"Text27", "14.1"}}, "", "14///", "Q1007"},
    {"Attached", "", {{"Text13", "24"}}, "", "12///", "Q1006"},
    {"Barometer", "", {{"Text14", "880.1"}}, "", "12///", "Q1011"},
    {"WetBulbWithoutVapourThenBarometer",
     "",
     {{"Text28", "-2"}, {"Text14", "880.1"}},
     formulas::messages::kCheckWetBulb,
     "12///",
     "Q1011"},
    {"WetBulbRefusedInTheChainThenBarometer", "-2", {{"Text14", "880.1"}}, "", "12///", "Q1011"},
};

void PrintTo(const QnhCorrection& c, std::ostream* os) { *os << c.name; }

class QnhWithoutTheWetBulb : public MetarLacksAtThePress,
                             public ::testing::WithParamInterface<std::tuple<bool, QnhCorrection>> {
protected:
    // The reading typed into its box, which is then left by a click elsewhere.
    void typeInto(const std::string& box, const std::string& reading) {
        ui.click(*k().findControl(box));
        ui.type(reading);
        ui.click(k().Text74);
    }
    // The press answered Yes to the question about the dew point alone.
    void pressedWithoutDewPoint(bool speci) {
        host.clearLog();
        host.answerNext(mb::Yes);
        press(button(speci));
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(host.messages(),
                  std::vector<std::string>{compose::lacksQuestion({.dewPoint = true}, speci)});
    }
};

TEST_P(QnhWithoutTheWetBulb, TheQGroupGoesWhateverThePsychrometerHolds) {
    const auto& [speci, c] = GetParam();
    // The window as the report opens it: no reading typed, nothing worked out. The remarks box,
    // where a click leaves a reading, looks at the high base again: one it takes.
    std::vector<std::pair<std::string, std::string>> empty = {{"Text22", "6000"}};
    for (const char* box : {"Text27", "Text28", "Text29", "Text31", "Text13", "Text14", "Text15", "Text18",
                            "Text19", "Text20", "Text21", "Text24", "Text30"})
        empty.emplace_back(box, "");
    FrmKashf& f = observation(speci, empty);
    ui.click(f.Text27);
    ui.type("12.3");
    ui.enter();
    ASSERT_EQ(focused(), "Text28");
    ui.type(c.wetBulb);
    ui.enter();
    ASSERT_EQ(focused(), "Text13");
    ui.type("20");
    ui.enter();
    ASSERT_EQ(focused(), "Text14");
    ui.type("876.1");
    ui.click(f.Text74);
    if (*c.wetBulb) {
        // Judged once the barometer is read; the notice answered, the wet bulb is passed by.
        ASSERT_EQ(dialogText(), formulas::messages::kCheckWetBulb);
        ui.click(app.form<shell::FrmERR>().Command1);
        ASSERT_EQ(focused(), "Text28");
        ui.click(f.Text74);
    }
    ASSERT_EQ(dialogText(), "");
    EXPECT_EQ(f.Text19.text(), "1007.2");
    EXPECT_EQ(f.Text29.text(), "");
    pressedWithoutDewPoint(speci);
    ASSERT_EQ(message(speci), expected(speci, " 12/// Q1007="));

    for (std::size_t i = 0; i < c.typed.size(); ++i) {
        typeInto(c.typed[i].first, c.typed[i].second);
        EXPECT_EQ(dialogText(), i == 0 ? c.notice : "") << c.typed[i].first;
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
    EXPECT_EQ(f.Text28.text(), "");
    if (!c.typed.empty()) {
        EXPECT_EQ(message(speci), "") << "the message stands on what changed";
        pressedWithoutDewPoint(speci);
    }
    const std::string sent = expected(speci, " " + std::string(c.temperature) + " " + c.qnh + "=");
    EXPECT_EQ(message(speci), sent);
    EXPECT_EQ(testsupport::fm15Fault(sent, speci, true), "") << sent;

    // The wet bulb typed: the QNH it gives is the one sent.
    const std::string qnh = f.Text19.text();
    typeInto("Text28", "8.7");
    EXPECT_EQ(dialogText(), "");
    EXPECT_NE(f.Text29.text(), "");
    EXPECT_EQ(f.Text19.text(), qnh);
    host.clearLog();
    press(button(speci));
    EXPECT_EQ(host.messages(), std::vector<std::string>{});
    const std::string whole = message(speci);
    EXPECT_NE(whole.find(std::string(" ") + c.qnh + "="), std::string::npos) << whole;
    saveAndCommit();
    EXPECT_EQ(lastStored().at(speci ? "COODSPE" : "COODMET"), whole);
}

INSTANTIATE_TEST_SUITE_P(Press, QnhWithoutTheWetBulb,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kQnhCorrections)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Speci" : "Metar") +
                                    std::get<1>(info.param).name;
                         });

// The observer corrects the total cloud: the Enter chain reaches the dry bulb, which keeps its
// reading, selected, and the press composes the whole message again without a question.
TEST_F(MetarLacksAtThePress, TotalCloudCorrectedThenEnterKeepsTheReadings) {
    FrmKashf& f = observation(false);
    press(f.Command4);
    ASSERT_EQ(f.TXTMET.text(), expected(false, " 12/05 Q1007="));
    ui.click(f.Text5);
    ui.type("4");
    ui.enter();
    ASSERT_EQ(focused(), "Text27");
    EXPECT_EQ(f.Text27.selText(), "12.3");
    EXPECT_EQ(f.Text29.text(), "5");
    EXPECT_EQ(f.Text19.text(), "1007.2");
    host.clearLog();
    press(f.Command4);
    EXPECT_EQ(host.messages(), std::vector<std::string>{});
    EXPECT_EQ(f.TXTMET.text(), expected(false, " 12/05 Q1007="));
}

// Or he erases the dry bulb it reached, and what is worked out from it goes with it (the QNH
// does not come from it and stays). The press asks; Enter on the question, read, is No, and the
// dry bulb has the focus.
void MetarLacksAtThePress::dryBulbErasedThenPressedAndRefused() {
    FrmKashf& f = observation(false);
    press(f.Command4);
    ASSERT_EQ(f.TXTMET.text(), expected(false, " 12/05 Q1007="));
    ASSERT_EQ(host.messages(), std::vector<std::string>{});

    ui.click(f.Text5);
    ui.type("4");
    ui.enter();
    ASSERT_EQ(focused(), "Text27");
    ui.backspace();
    ASSERT_EQ(f.Text27.text(), "");
    host.keyInNextBox(keys::Return, 1500);
    press(f.Command4);
    EXPECT_EQ(host.messages(), std::vector<std::string>{walkQuestion()});
    EXPECT_EQ(f.TXTMET.text(), "");
    EXPECT_EQ(focused(), "Text27");
    EXPECT_FALSE(filedAtAll(false));
    host.clearLog();
}

// Pressed again and answered Yes: it goes without the temperature.
TEST_F(MetarLacksAtThePress, DryBulbErasedThenThePressAnsweredYes) {
    ASSERT_NO_FATAL_FAILURE(dryBulbErasedThenPressedAndRefused());
    host.answerNext(mb::Yes);
    press(k().Command4);
    EXPECT_EQ(host.messages(), std::vector<std::string>{walkQuestion()});
    const std::string sent = expected(false, " Q1007=");
    EXPECT_EQ(k().TXTMET.text(), sent);
    saveAndCommit();
    EXPECT_EQ(lastStored().at("COODMET"), sent);
    EXPECT_EQ(platform::text::trim(lastStored().at("TDRY")), "");
    EXPECT_EQ(filed(false), "METAR OIII 141000Z" + sent);
}

// Or he types the readings again down the chain: the dry bulb's first figure, below the wet bulb
// still there, raises no notice that would take the figures after it, and the press then sends
// the whole message without a question.
TEST_F(MetarLacksAtThePress, DryBulbErasedThenTheReadingsTypedAgain) {
    ASSERT_NO_FATAL_FAILURE(dryBulbErasedThenPressedAndRefused());
    for (const auto& [box, value] :
         {std::pair{"Text27", "12.3"}, std::pair{"Text28", "8.7"}, std::pair{"Text13", "20"}}) {
        ASSERT_EQ(focused(), box);
        ui.type(value);
        ui.enter();
        EXPECT_EQ(dialogText(), "");
    }
    EXPECT_EQ(k().Text27.text(), "12.3");
    EXPECT_EQ(k().Text29.text(), "5");
    press(k().Command4);
    EXPECT_EQ(host.messages(), std::vector<std::string>{});
    EXPECT_EQ(k().TXTMET.text(), expected(false, " 12/05 Q1007="));
}

// The humidity mode at 1200 m: -8 at 90 %, then the dry bulb corrected to -8.6 and the METAR
// pressed. The wet bulb and the dew point are those of the reading corrected at the humidity
// typed, which stays as typed.
TEST_F(MetarLacksAtThePress, HumidityModeDryBulbCorrectedThenThePress) {
    FrmKashf& f = observation(false);
    ASSERT_NO_FATAL_FAILURE(humidityMode(f, "-8", "90"));
    ASSERT_EQ(f.Text29.text(), "-9.4");
    ui.click(f.Text27);
    ui.type("-8.6");
    host.clearLog();
    press(f.Command4);
    EXPECT_EQ(host.messages(), std::vector<std::string>{});
    EXPECT_EQ(f.Text28.text(), "-8.7");
    EXPECT_EQ(f.Text29.text(), "-9.9");
    EXPECT_EQ(f.Text31.text(), "90");
    const std::string sent = expected(false, " M09/M10 Q1007=");
    EXPECT_EQ(f.TXTMET.text(), sent);
    saveAndCommit();
    EXPECT_EQ(lastStored().at("COODMET"), sent);
    EXPECT_EQ(platform::text::trim(lastStored().at("RH")), "90");
}

// In the humidity mode the dew point is worked out from the humidity typed: No leads to the
// humidity box, open to typing.
TEST_F(MetarLacksAtThePress, InTheHumidityModeNoLeadsToTheHumidityBox) {
    FrmKashf& f = observation(false);
    ASSERT_NO_FATAL_FAILURE(humidityMode(f, "-8", "90"));
    ASSERT_TRUE(f.Text31.locked());
    // The attached thermometer erased, and what was worked out with it.
    ui.click(f.Text13);
    ui.backspace();
    ASSERT_EQ(f.Text13.text(), "");
    host.clearLog();
    host.answerNext(mb::No);
    press(f.Command4);
    EXPECT_EQ(host.messages(),
              std::vector<std::string>{compose::lacksQuestion({.dewPoint = true, .qnh = true}, false)});
    EXPECT_EQ(f.TXTMET.text(), "");
    EXPECT_EQ(focused(), "Text31");
    EXPECT_FALSE(f.Text31.locked());
}

// The wet bulb erased takes what is worked out from it, the humidity as well: the SPECI sent
// without its dew point leaves no humidity in the record without its readings. The
// QNH does not come from the wet bulb, and goes out.
TEST_F(MetarLacksAtThePress, TheWetBulbErasedTakesTheHumidityWithIt) {
    FrmKashf& f = observation(true);
    ASSERT_NE(f.Text31.text(), "");
    ui.click(f.Text28);
    EXPECT_EQ(f.Text28.selText(), "8.7");
    ui.backspace();
    EXPECT_EQ(f.Text28.text(), "");
    EXPECT_EQ(f.Text29.text(), "");
    EXPECT_EQ(f.Text31.text(), "");
    EXPECT_EQ(f.Text19.text(), "1007.2");
    host.answerNext(mb::Yes);
    press(button(true));
    EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion({.dewPoint = true}, true)});
    const std::string sent = expected(true, " 12/// Q1007=");
    EXPECT_EQ(message(true), sent);
    saveAndCommit();
    for (const char* field : {"TWET", "DEW", "EHPA", "RH"})
        EXPECT_EQ(platform::text::trim(lastStored().at(field)), "") << field;
    EXPECT_EQ(lastStored().at("COODSPE"), sent);
}

// Keys typed before the question could be read decide nothing: an Enter that came with the
// press is held back and the observer's own answer counts.
TEST_F(MetarLacksAtThePress, AnEnterTypedAheadNeverAnswersTheQuestion) {
    FrmKashf& f = observation(false);
    ui.run([&] { f.Text19.setText(""); });
    host.keyInNextBox(keys::Return, 5);
    host.answerNext(mb::Yes);
    press(f.Command4);
    ASSERT_TRUE(host.scriptDone());
    ASSERT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion({.qnh = true}, false)});
    const platform::forms::testing::Shown& asked = host.shown().back();
    EXPECT_EQ(asked.keysHeldBack, 1);
    EXPECT_EQ(asked.answer, mb::Yes);
    EXPECT_EQ(f.TXTMET.text(), expected(false, " 12/05="));
}

// A pick that needs the humidity (fog, mist), the humidity gone with the reading it comes from:
// the press refuses the pick in its picker's words, naming the readings to type, before it would
// ask whether the message goes without what it lacks, and asks nothing. A Yes is never followed
// by a refusal of what it let go. Where the pick needs no humidity, or the humidity typed in its
// mode stays (it is the observer's reading, not worked out from the dry bulb), the question is
// asked and Yes sends the message without what it lacks.
struct HumidityGone {
    const char* name;
    int ww;                  // the METAR weather picked; 61, the rain, needs no humidity
    const char* visibility;  // the prevailing one
    bool humidityMode;       // the dry bulb at -8 with the humidity typed, 97 %
    const char* erased;      // the reading box the observer erases
    bool humidityStays;      // the humidity typed in its mode does not go with the dry bulb
    const char* refusal;     // none: the question is asked, and answered Yes
    compose::MetarLacks lacks;
    const char* sent;  // the message on Yes, after the SPECI's time group
};

const HumidityGone kHumidityGone[] = {
    {"FogWetBulb", 44, "800", false, "Text28", false, pickers::msg::kHumidityNotTyped, {}, nullptr},
    {"MistWetBulb", 10, "4000", false, "Text28", false, pickers::msg::kHumidityNotTyped, {}, nullptr},
    {"FogDryBulb", 44, "800", false, "Text27", false, pickers::msg::kHumidityNotTyped, {}, nullptr},
    {"FogHumidityModeDryBulb",
     44,
     "800",
     true,
     "Text27",
     true,
     nullptr,
     {.temperature = true},
     " 27010KT 0800 FG SCT020TCU BKN040 Q1007="},
    {"RainWetBulb",
     61,
     "8000",
     false,
     "Text28",
     false,
     nullptr,
     {.dewPoint = true},
     " 27010KT 8000 1500 -RA SCT020TCU BKN040 12/// Q1007="},
};

void PrintTo(const HumidityGone& g, std::ostream* os) { *os << g.name; }

class HumidityGoneTable : public MetarLacksAtThePress,
                          public ::testing::WithParamInterface<std::tuple<bool, HumidityGone>> {};

TEST_P(HumidityGoneTable, APickThatNeedsItIsRefusedBeforeAnyQuestion) {
    const auto& [speci, c] = GetParam();
    FrmKashf& f =
        // A wet bulb near the dry bulb: the humidity worked out from them (96 %) lets fog be picked.
        observation(speci, {{"Text4", c.visibility}, {"TxtVM", c.ww == 61 ? "1500" : ""}, {"Text28", "12"}});
    if (c.humidityMode) {
        ASSERT_NO_FATAL_FAILURE(humidityMode(f, "-8", "97"));
    }
    if (c.ww != 61) {
        ui.run([&] {
            observation::clearSlot(app, observation::PickerMode::FirstMetar);
            app.module<compose::MetarWeatherPick>().ww = -1;
        });
        ui.click(f.Image10);
        ui.click(app.form<pickers::FrmFeali>().P(c.ww));
        ASSERT_EQ(dialogText(), "");
        ASSERT_EQ(record().TXTWW1.text(), c.ww == 10 ? "BR" : "FG");
    }
    ui.click(*f.findControl(c.erased));
    ui.backspace();
    ASSERT_EQ(f.Text29.text(), "");
    ASSERT_EQ(f.Text31.text() != "", c.humidityStays) << f.Text31.text();
    host.clearLog();
    if (!c.refusal) host.answerNext(mb::Yes);
    press(button(speci));
    EXPECT_TRUE(host.scriptDone());
    if (c.refusal) {
        EXPECT_EQ(host.messages(), std::vector<std::string>{});
        EXPECT_EQ(dialogText(), c.refusal);
        EXPECT_EQ(message(speci), "");
        EXPECT_EQ(composed(speci), 0);
        EXPECT_FALSE(f.ZAKHIREH.enabled());
        return;
    }
    // The QNH does not come from the reading erased and stays.
    EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion(c.lacks, speci)});
    EXPECT_EQ(dialogText(), "");
    const std::string sent = (speci ? "141320Z" : "") + std::string(c.sent);
    EXPECT_EQ(message(speci), sent);
    EXPECT_EQ(testsupport::fm15Fault(sent, speci, true), "") << sent;
    EXPECT_EQ(composed(speci), 1);
}

INSTANTIATE_TEST_SUITE_P(Press, HumidityGoneTable,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kHumidityGone)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Speci" : "Metar") +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
