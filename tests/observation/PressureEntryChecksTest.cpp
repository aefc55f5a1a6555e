// The rules of the pressure boxes on plain texts: a reading typed key by key against the
// filter and the limits, the pressure-change filter, the QNH group and the derived texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observation/PressureChecks.h"
#include "observation/messages_pressure.h"
#include "platform/text/Text.h"

namespace {

using namespace observation;
namespace msg = observation::messages::pressure;

// Absolute maximum, maximum, minimum, absolute minimum of the station's pressure.
const words::ElementLimits kLimits{1050.0, 1030.0, 880.0, 850.0};

// A reading typed key by key into a box of six characters: a refusal empties the box, a
// question is answered `answer` (No empties the box). Gives the text left and every
// message and question, in order.
struct Typed {
    std::string text;
    std::vector<std::string> shown;
};
Typed typeReading(const std::string& keys, bool answerYes = true) {
    Typed t;
    for (char32_t c : platform::text::toU32(keys)) {
        if (platform::text::len(t.text) >= 6) continue;
        t.text += platform::text::fromCodePoint(c);
        const PressureVerdict v = JudgePressureReading(t.text, kLimits, PressureMoment::Typing);
        if (v.kind == PressureVerdict::Refused || v.kind == PressureVerdict::Doubtful)
            t.shown.emplace_back(v.message);
        if (v.kind == PressureVerdict::Refused || (v.kind == PressureVerdict::Doubtful && !answerYes))
            t.text.clear();
    }
    return t;
}

const std::string kLong(msg::kCheckPressure);
const std::string kShort(msg::kCheckPressureShort);
const std::string kBelow(msg::kPressureBelowLimit);
const std::string kAbove(msg::kPressureAboveLimit);
const std::string kAsk(msg::kConfirmPressure);

TEST(PressureReading, TypedKeyByKey) {
    struct Case {
        const char* name;
        std::string keys;
        bool yes;
        std::string text;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"a four-figure reading", "1013.2", true, "1013.2", {}},
        {"a three-figure reading", "998.5", true, "998.5", {}},
        {"below the absolute minimum", "840", true, "", {kBelow}},
        {"above the absolute maximum", "1051", true, "", {kAbove}},
        // Refused readings are emptied: one more key cannot carry them past the limits.
        {"above the absolute maximum, then the point", "1051.5", true, "5", {kAbove, kLong}},
        {"no four-figure reading starts with 106", "1060", true, "0", {kBelow}},
        // Outside the normal limits nothing is asked of a figure on the way: 870 may still be
        // 870.5, and the question waits for the reading whole.
        {"below the minimum", "870.5", false, "870.5", {}},
        {"above the maximum with four figures", "1040", false, "1040", {}},
        {"a point first", ".", true, "", {kLong}},
        {"a point second", "9.", true, "", {kLong}},
        {"a point third", "99.", true, "", {kLong}},
        {"two points", "1013..", true, "", {kLong}},
        {"a letter second", "1a", true, "", {kShort}},
        {"a letter third", "10a", true, "", {kShort}},
        {"a minus first", "-", true, "", {kLong}},
        {"a letter fourth", "101a", true, "", {kLong}},
        {"a sukun in place of a digit", "101\xd9\x92", true, "", {kLong}},
        {"five figures", "101325", true, "5", {kAbove}},
    };
    for (const Case& c : cases) {
        const Typed t = typeReading(c.keys, c.yes);
        EXPECT_EQ(t.text, c.text) << c.name;
        EXPECT_EQ(t.shown, c.shown) << c.name;
    }
}

TEST(PressureReading, JudgedWhole) {
    auto judge = [](std::string_view text, PressureMoment m = PressureMoment::Typing) {
        return JudgePressureReading(text, kLimits, m);
    };
    // Unfinished readings wait while typed and are refused when the box is left.
    for (std::string t : {"1", "10", "101", "105"}) {
        EXPECT_EQ(judge(t).kind, PressureVerdict::Pending) << t;
        EXPECT_EQ(judge(t, PressureMoment::Leaving).kind, PressureVerdict::Refused) << t;
        EXPECT_EQ(judge(t, PressureMoment::Leaving).message, msg::kCheckPressure) << t;
    }
    EXPECT_EQ(judge("", PressureMoment::Leaving).kind, PressureVerdict::Refused);
    // 99 and 106 are no start of a four-figure reading.
    EXPECT_EQ(judge("106").message, msg::kPressureBelowLimit);
    // A point no longer hides a reading from the limits.
    EXPECT_EQ(judge("101.5").message, msg::kPressureBelowLimit);
    EXPECT_EQ(judge("1200.").message, msg::kPressureAboveLimit);
    // A letter before a point in the fourth place is refused too.
    EXPECT_EQ(judge("a50.5").message, msg::kCheckPressure);
    EXPECT_EQ(judge("85a.5").message, msg::kCheckPressure);
    // The question is asked of the reading whole, as the box is left, decimals or not.
    for (std::string t : {"870", "870.5", "1040"}) {
        EXPECT_EQ(judge(t).kind, PressureVerdict::Accepted) << t;
        EXPECT_EQ(judge(t, PressureMoment::Leaving).kind, PressureVerdict::Doubtful) << t;
        EXPECT_EQ(judge(t, PressureMoment::Leaving).message, msg::kConfirmPressure) << t;
    }
    EXPECT_EQ(judge("1013.2", PressureMoment::Leaving).kind, PressureVerdict::Accepted);
    // Limits equal to the value pass.
    EXPECT_EQ(judge("850", PressureMoment::Leaving).kind, PressureVerdict::Doubtful);
    EXPECT_EQ(judge("880", PressureMoment::Leaving).kind, PressureVerdict::Accepted);
    EXPECT_EQ(judge("1050", PressureMoment::Leaving).kind, PressureVerdict::Doubtful);
}

TEST(PressureChange, FilterAndLimits) {
    for (std::string ok : {"", ".", "1", "1.2", ".5", "12.3", "20"})
        EXPECT_EQ(PressureChangeFilter(ok), std::nullopt) << ok;
    for (std::string bad : {"1.2.", ".5.", "a", "-", "1-", "12a", "1\xd9\x92"})
        EXPECT_EQ(PressureChangeFilter(bad), msg::kCheckPressureChange) << bad;
    using words::LimitOutcome;
    EXPECT_EQ(words::LimitTest(20, PressureChangeLimits()), LimitOutcome::AboveNormal);
    EXPECT_EQ(words::LimitTest(20.1, PressureChangeLimits()), LimitOutcome::AboveAbsolute);
    EXPECT_EQ(words::LimitTest(5, PressureChangeLimits()), LimitOutcome::Inside);
    EXPECT_EQ(words::LimitTest(5.1, PressureChangeLimits()), LimitOutcome::AboveNormal);
}

TEST(QnhGroup, WholeHectopascalsTruncated) {
    EXPECT_EQ(QnhGroup("1013.6"), "Q1013");
    EXPECT_EQ(QnhGroup("999.9"), "Q0999");
    EXPECT_EQ(QnhGroup("1000"), "Q1000");
    EXPECT_EQ(QnhGroup("987.4"), "Q0987");
    EXPECT_EQ(QnhGroup("1"), "Q01");
    EXPECT_EQ(QnhGroup("101"), "Q0101");
}

TEST(DerivedTexts, RoundedAndMarked) {
    formulas::DerivedQuantities q;
    q.BaroCorrection = -1.25;
    q.QFE = 1013.04;
    q.VapourPressure = 10.125;
    q.QFF = 1020.35;
    q.QNH = 1012.45;
    q.QNHInches = 29.8987;
    q.H850 = 1480.06;
    q.DewPoint = 7.05;
    q.RelHumidity = 55.55;
    DerivedTexts t = DerivedBoxTexts(q, false);
    EXPECT_EQ(t.correction, "-1.2");
    EXPECT_EQ(t.qfe, "1013");
    EXPECT_EQ(t.vapour, "10.12");
    EXPECT_EQ(t.qff, "1020.4");
    EXPECT_EQ(t.qnh, "1012.4");
    EXPECT_EQ(t.qnhInches, "29.90");  // four characters get a trailing 0
    EXPECT_EQ(t.h850, "1480.1");
    EXPECT_EQ(t.dewPoint, "7");
    EXPECT_EQ(t.humidity, "55.6");
    t = DerivedBoxTexts(q, true);
    EXPECT_EQ(t.qff, "+++++");
    EXPECT_EQ(t.h850, "+++++");
    // Without the dry bulb of twelve hours before the report asks for, nothing is reduced.
    t = DerivedBoxTexts(q, false, true);
    EXPECT_EQ(t.qff, "");
    EXPECT_EQ(t.h850, "");
    EXPECT_EQ(t.qnh, "1012.4");
    EXPECT_EQ(DerivedBoxTexts(q, true, true).qff, "+++++");
    // A humidity the formulas find out of range is kept in no box.
    formulas::DerivedQuantities above = q;
    above.RelHumidity = 101.19;
    above.Message = "out of range";
    EXPECT_EQ(DerivedBoxTexts(above, false).humidity, "");
    EXPECT_EQ(DerivedBoxTexts(above, false).dewPoint, "7");

    // A computation that stopped after the vapour pressure leaves the rest empty.
    formulas::DerivedQuantities stopped;
    stopped.BaroCorrection = 0.5;
    stopped.QFE = 900;
    stopped.VapourPressure = -0.5;
    t = DerivedBoxTexts(stopped, false);
    EXPECT_EQ(t.vapour, "-0.5");
    for (const std::string* s : {&t.qff, &t.qnh, &t.qnhInches, &t.h850, &t.dewPoint, &t.humidity})
        EXPECT_EQ(*s, "");
    q.QNHInches = 30.0;
    EXPECT_EQ(DerivedBoxTexts(q, false).qnhInches, "30");
}

// Whether the readings as they stand give derived quantities: the normal mode computes with the
// wet bulb typed, unless it lies above the dry bulb; the humidity mode with the humidity typed,
// whatever wet bulb it worked out before; a barograph station without an attached thermometer.
// What the barometer gives (`pressure`) waits for the dry bulb, the attached thermometer and the
// pressure reading alone, never for the psychrometer or the dry bulb of twelve hours before.
TEST(ReadingsComplete, TheReadingsAsTheyStand) {
    using P = PressureVerdict;
    struct Case {
        TypedReadings r;
        P::Kind verdict;
        bool whole;
        bool pressure;
    };
    const TypedReadings normal{"-12.3", "-13", "15", "880", "-4", false, std::nullopt, false};
    auto with = [](TypedReadings r, auto change) {
        change(r);
        return r;
    };
    const TypedReadings humidity =
        with(normal, [](TypedReadings& r) { r.humidityMode = true, r.humidity = 90.0, r.wetBulb = "-8.1"; });
    for (const Case& c : std::vector<Case>{
             {normal, P::Accepted, true, true},
             {normal, P::Doubtful, true, true},
             {with(normal, [](TypedReadings& r) { r.pressure = "88"; }), P::Pending, false, false},
             {normal, P::Pending, false, false},
             {normal, P::Refused, false, false},
             {with(normal, [](TypedReadings& r) { r.dryBulb = ""; }), P::Accepted, false, false},
             {with(normal, [](TypedReadings& r) { r.wetBulb = ""; }), P::Accepted, false, true},
             {with(normal, [](TypedReadings& r) { r.attached = ""; }), P::Accepted, false, false},
             {with(normal, [](TypedReadings& r) { r.dryBulb = "-"; }), P::Accepted, false, false},
             {with(normal, [](TypedReadings& r) { r.dryBulb = "-."; }), P::Accepted, false, false},
             {with(normal, [](TypedReadings& r) { r.attached = "-"; }), P::Accepted, false, false},
             {with(normal, [](TypedReadings& r) { r.wetBulb = "."; }), P::Accepted, false, true},
             {with(normal, [](TypedReadings& r) { r.wetBulb = "-"; }), P::Accepted, false, true},
             {with(normal, [](TypedReadings& r) { r.temperature12h = "-"; }), P::Accepted, false, true},
             {with(normal, [](TypedReadings& r) { r.temperature12h = ""; }), P::Accepted, true, true},
             // The dry bulb typed again beside the wet bulb read: 1 on its way to 12.3.
             {with(normal, [](TypedReadings& r) { r.dryBulb = "1", r.wetBulb = "8.7"; }), P::Accepted, false,
              true},
             {with(normal, [](TypedReadings& r) { r.dryBulb = "-5", r.wetBulb = "-4.8"; }), P::Accepted, true,
              true},
             // The station pressure typed at a barograph station: no attached thermometer.
             {with(normal, [](TypedReadings& r) { r.attached = "", r.barograph = true; }), P::Accepted, true,
              true},
             {with(normal, [](TypedReadings& r) { r.attached = "", r.barograph = true, r.wetBulb = ""; }),
              P::Accepted, false, true},
             // The humidity mode's wet bulb, worked out for -8, above -8.6: no reading to hold.
             {with(humidity, [](TypedReadings& r) { r.dryBulb = "-8.6"; }), P::Accepted, true, true},
             {with(humidity, [](TypedReadings& r) { r.wetBulb = ""; }), P::Accepted, true, true},
             {with(humidity, [](TypedReadings& r) { r.humidity.reset(); }), P::Accepted, false, true},
             {with(humidity, [](TypedReadings& r) { r.pressure = "1"; }), P::Pending, false, false},
         }) {
        const std::string row = std::string(c.r.dryBulb) + "|" + std::string(c.r.wetBulb) + "|" +
                                std::string(c.r.attached) + "|" + std::string(c.r.pressure) + "|" +
                                std::string(c.r.temperature12h) + "|" + std::to_string(c.r.humidityMode) +
                                "|" + std::to_string(c.r.barograph);
        EXPECT_EQ(ReadingsComplete(c.r, c.verdict), c.whole) << row;
        EXPECT_EQ(PressureReadingsComplete(c.r, c.verdict), c.pressure) << row;
    }
}

TEST(HumidityModeOffered, BelowTheThresholdOfTheHour) {
    EXPECT_FALSE(HumidityModeOffered(-2.0, false));
    EXPECT_TRUE(HumidityModeOffered(-2.1, false));
    EXPECT_FALSE(HumidityModeOffered(-1.0, true));
    EXPECT_TRUE(HumidityModeOffered(-1.1, true));
}

}  // namespace
