// A reading typed again, corrected, or typed figure by figure gives what the same reading typed
// into an empty window gives. The humidity mode works its wet bulb out of the humidity typed,
// whatever the wet-bulb box showed before; no figure on the way to a reading is judged, and the
// figures typed on stay in their box; the reading is judged whole once its box is left.
#include <gmock/gmock.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ReadingsFixture.h"
#include "formulas/messages.h"
#include "observation/messages_temperature.h"
#include "platform/text/Text.h"

namespace readings {
namespace {

namespace msg = observation::messages::temperature;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TypedAgain : public Entry {
protected:
    void SetUp() override {
        Entry::SetUp();
        highlandStation();
    }

    using Boxes = std::map<std::string, std::string>;
    // The readings and every box worked out from them.
    Boxes boxes() const {
        Boxes b;
        for (const TextBox* box :
             {&k.Text27, &k.Text28, &k.Text13, &k.Text14, &k.Text15, &k.Text18, &k.Text19, &k.Text20,
              &k.Text21, &k.Text24, &k.Text29, &k.Text30, &k.Text31})
            b[box->name()] = box->text();
        return b;
    }
    static Boxes without(Boxes b, std::initializer_list<const char*> names) {
        for (const char* n : names) b.erase(n);
        return b;
    }
    static std::string nothingDerived() {
        return "Text15= Text18= Text19= Text20= Text21= Text24= Text29= Text30= Text31= ";
    }
    // What the pressure gives of the boxes, and nothing worked out from the psychrometer.
    static std::string pressureAlone(const Boxes& b) {
        return "Text15=" + b.at("Text15") + " Text18=" + b.at("Text18") + " Text19=" + b.at("Text19") +
               " Text20=" + b.at("Text20") + " Text21= Text24= Text29= Text30= Text31= ";
    }

    // Below the station's minimum of the dry bulb (-12) the reading is asked about first.
    static bool belowTheMinimum(const std::string& dry) { return platform::text::val(dry) < -12; }

    // A wet bulb of -13 that leaves no vapour beside the dry bulb: kept, nothing worked out from it
    // and nothing told while the readings are typed (what the pressure gives is shown); judged and
    // emptied once they are left, the pressure's quantities standing.
    void expectWetBulbJudgedOnLeaving() {
        EXPECT_EQ(dialog(), "");
        EXPECT_EQ(k.Text28.text(), "-13");
        const std::string pressure = pressureAlone(boxes());
        EXPECT_NE(pressure, nothingDerived());
        EXPECT_EQ(derived(), pressure);
        ui.focus(k.Text74);
        EXPECT_EQ(dialog(), formulas::messages::kCheckWetBulb);
        EXPECT_EQ(k.Text28.text(), "");
        EXPECT_EQ(derived(), pressure);
    }

    // Down the Enter chain from the dry bulb: Yes to the humidity question, the humidity, the
    // attached thermometer and the barometer.
    void humidityReading(const std::string& dry, const std::string& humidity) {
        ui.focus(k.Text27);
        if (belowTheMinimum(dry)) host.answerNext(Yes);
        host.answerNext(Yes);
        typeEnter(dry);
        ASSERT_EQ(focused(), &k.Text31);
        typeEnter(humidity);
        ASSERT_EQ(focused(), &k.Text13);
        typeEnter("15");
        ASSERT_EQ(focused(), &k.Text14);
        ui.type("880");
        ASSERT_EQ(dialog(), "");
        ASSERT_NE(k.Text29.text(), "");
    }
};

struct Row {
    const char* dry;
    const char* whole;  // its whole degrees, the reading it is corrected from
    const char* humidity;
};
const Row kRows[] = {
    {"-3.5", "-3", "95"}, {"-5.3", "-5", "95"},   {"-5.4", "-5", "98"},
    {"-8.6", "-8", "90"}, {"-12.7", "-12", "80"},
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.dry << "/" << r.humidity; }

class HumidityModeTypedAgain : public TypedAgain,
                               public ::testing::WithParamInterface<std::tuple<Row, bool>> {};

// The same reading from an empty window, then after the edit button from the reading before
// (its whole degrees, or itself): the dry bulb entered again, the reading typed, the humidity
// typed again down the Enter chain and the attached thermometer, which the chain reaches with its
// reading.
TEST_P(HumidityModeTypedAgain, GivesWhatTheReadingTypedIntoAnEmptyWindowGives) {
    const auto& [row, corrected] = GetParam();
    ASSERT_NO_FATAL_FAILURE(humidityReading(row.dry, row.humidity));
    const Boxes fromScratch = boxes();
    ui.click(k.Command1);
    ASSERT_EQ(focused(), &k.Text27);
    ASSERT_NO_FATAL_FAILURE(humidityReading(corrected ? row.whole : row.dry, row.humidity));
    host.clearLog();

    ui.click(k.Text27);
    ui.type(row.dry);
    EXPECT_EQ(boxes(), fromScratch);
    EXPECT_EQ(dialog(), "");
    if (belowTheMinimum(row.dry)) host.answerNext(Yes);
    host.answerNext(Yes);
    ui.enter();
    ASSERT_EQ(focused(), &k.Text31);
    EXPECT_EQ(boxes(), fromScratch);
    typeEnter(row.humidity);
    EXPECT_EQ(focused(), &k.Text13);
    EXPECT_EQ(dialog(), "");
    // The attached thermometer arrives with its reading, selected, and what is worked out stays
    // that of the readings from scratch; the humidity is the observer's reading, as typed.
    EXPECT_EQ(k.Text13.selText(), "15");
    EXPECT_EQ(k.Text31.text(), row.humidity);
    EXPECT_EQ(boxes(), fromScratch);
    typeEnter("15");
    EXPECT_EQ(focused(), &k.Text14);
    EXPECT_EQ(boxes(), fromScratch);
    EXPECT_EQ(dialog(), "");
    if (belowTheMinimum(row.dry)) {
        EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmPreviousTemperature, msg::kHumidityInstead));
    } else {
        EXPECT_THAT(host.messages(), ElementsAre(msg::kHumidityInstead));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HumidityModeTypedAgain,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Bool()),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).dry;
                             for (char& c : name)
                                 if (c == '-' || c == '.') c = '_';
                             return (std::get<1>(info.param) ? "CorrectedTo" : "TypedAgain") + name;
                         });

// Normal mode: the dry bulb typed again beside the wet bulb the observer read. "-1", on its way
// to -12.3, leaves no vapour beside -13: nothing worked out from the psychrometer is shown for it
// (what the pressure gives stays), nothing is asked, the wet bulb stays and the figures typed on
// land in the dry bulb. Left whole, the reading is judged, here
// with the question its limits ask, as its Enter asks it; a dry bulb that truly leaves no vapour
// beside that wet bulb is judged then.
TEST_F(TypedAgain, BelowZeroTheDryBulbTypedAgainIsJudgedWhole) {
    ui.focus(k.Text27);
    host.answerNext(Yes);  // -12.3, below the station's minimum, confirmed
    host.answerNext(No);   // the wet bulb is read
    typeEnter("-12.3");
    ASSERT_EQ(focused(), &k.Text28);
    typeEnter("-13");
    typeEnter("15");
    ui.type("880");
    const Boxes fromScratch = boxes();
    ASSERT_NE(k.Text29.text(), "");
    ASSERT_EQ(dialog(), "");
    host.clearLog();

    ui.click(k.Text27);
    std::vector<std::string> shown;
    for (const char* figure : {"-", "1", "2", ".", "3"}) {
        ui.type(figure);
        EXPECT_EQ(dialog(), "") << k.Text27.text();
        EXPECT_EQ(k.Text28.text(), "-13") << k.Text27.text();
        shown.push_back(derived());
    }
    EXPECT_EQ(k.Text27.text(), "-12.3");
    EXPECT_EQ(shown[1], pressureAlone(fromScratch));
    EXPECT_NE(shown[2], nothingDerived());
    EXPECT_EQ(boxes(), fromScratch);
    EXPECT_THAT(host.messages(), IsEmpty());
    // Left whole, it is asked about as its Enter asks.
    host.answerNext(Yes);
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(boxes(), fromScratch);
    EXPECT_THAT(host.messages(), ElementsAre(msg::kConfirmPreviousTemperature));

    ui.click(k.Text27);
    ui.type("5");
    expectWetBulbJudgedOnLeaving();
    EXPECT_EQ(k.Text27.text(), "5");
}

// Humidity mode, -4.9 at 100 %, the dry bulb typed again figure by figure: no notice takes the
// figures typed on; "-4" on the way shows what -4 at 100 % gives, and -4.9 once it stands. The
// humidity typed is the reading: 100 % stays 100 %, never refused as out of range.
TEST_F(TypedAgain, HumidityModeAFigureOnTheWayRaisesNoNotice) {
    ASSERT_NO_FATAL_FAILURE(humidityReading("-4", "100"));
    const Boxes atMinus4 = boxes();
    EXPECT_EQ(k.Text31.text(), "100");
    EXPECT_EQ(k.Text29.text(), "-4");
    ui.click(k.Text27);
    ui.type("-4.9");
    ui.focus(k.Text74);
    const Boxes fromScratch = boxes();
    host.clearLog();

    ui.click(k.Text27);
    std::vector<Boxes> shown;
    for (const char* figure : {"-", "4", ".", "9"}) {
        ui.type(figure);
        EXPECT_EQ(dialog(), "") << k.Text27.text();
        shown.push_back(boxes());
    }
    EXPECT_EQ(shown[1], atMinus4);
    EXPECT_EQ(k.Text27.text(), "-4.9");
    EXPECT_EQ(boxes(), fromScratch);
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(boxes(), fromScratch);

    ui.click(k.Text27);
    ui.type("-4");
    ui.focus(k.Text74);
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(boxes(), atMinus4);
    EXPECT_THAT(host.messages(), IsEmpty());
}

// The barometer typed last beside a wet bulb that leaves no vapour: its decimals land in its box,
// and the wet bulb is judged once the reading is left.
TEST_F(TypedAgain, TheBarometerTypedLastKeepsItsDecimalsBeforeTheWetBulbIsJudged) {
    ui.focus(k.Text27);
    typeEnter("5");
    typeEnter("-13");
    typeEnter("15");
    ASSERT_EQ(focused(), &k.Text14);
    ui.type("880.5");
    EXPECT_EQ(k.Text14.text(), "880.5");
    expectWetBulbJudgedOnLeaving();
    EXPECT_EQ(k.Text14.text(), "880.5");
}

}  // namespace
}  // namespace readings
