// The rules of the temperature boxes on plain texts: the keystroke filter typed key by key,
// the ground-minimum group, the snow question, the wet bulb against the dry bulb, the
// continuity of the synoptic hours and the extremes against the past hours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formulas/messages.h"
#include "observation/TemperatureChecks.h"
#include "observation/messages_temperature.h"
#include "platform/text/Text.h"

namespace {

using namespace observation;
namespace msg = observation::messages::temperature;
using V = TemperatureFilterVariant;

// Types the keys one by one into a box whose change runs the filter; a refusal empties
// the whole box. Gives the text left and the refusal texts in order.
struct Typed {
    std::string text;
    // One entry for each refused key, in typing order. Typing goes on after a refusal, so a
    // sequence can end with text in the box and still have entries here.
    std::vector<std::string> refusals;
};
// The filter sees the whole text after each key, as a box's change handler would. With "1a5" the
// "1" passes, "1a" is refused and emptied, and "5" starts afresh, which leaves "5" and one
// refusal. A maxLength of 0 sets no limit.
Typed typeKeys(const std::string& keys, V variant, int maxLength = 0) {
    Typed t;
    // Keys are code points, not bytes: the sukun takes two bytes in UTF-8, and going byte by byte
    // would hand the filter half a character.
    for (char32_t c : platform::text::toU32(keys)) {
        // A dropped key never reaches the filter, so it leaves no refusal: at length 5, "12.345"
        // stops at "12.34".
        if (maxLength > 0 && platform::text::len(t.text) >= maxLength) continue;  // a full box takes no key
        t.text += platform::text::fromCodePoint(c);
        if (auto refusal = TemperatureKeyFilter(t.text, variant)) {
            t.refusals.emplace_back(*refusal);
            t.text.clear();
        }
    }
    return t;
}

// Held as std::string so that they can be listed among the expected refusals.
const std::string kLong(msg::kCheckTemperature);
const std::string kShort(msg::kCheckTemperatureShort);
const std::string kSukun = "\xd9\x92";  // U+0652

// In these cases the place of the slip picks the text: a wrong character in the second or third
// place gets the short one, in the first, fourth or fifth the long one. A second point gets the
// long text wherever it stands, and LongTextOnly gives no other.
TEST(TemperatureKeyFilter, TypedKeyByKey) {
    struct Case {
        const char* name;
        std::string keys;
        V variant;
        // The six-figure rows need 0 here: with 5, typeKeys would drop the sixth key and the
        // filter's length rule would not be reached.
        int maxLength;
        std::string text;
        std::vector<std::string> refusals;
    };
    const std::vector<Case> cases = {
        {"negative with a decimal", "-.5", V::Standard, 5, "-.5", {}},
        {"a lone point", ".", V::Standard, 5, ".", {}},
        {"a full reading", "-12.5", V::Standard, 5, "-12.5", {}},
        {"two points", "..", V::Standard, 5, "", {kLong}},
        {"second point after digits", "12..", V::Standard, 5, "", {kLong}},
        {"second point in the fifth place", "12.5.", V::Standard, 5, "", {kLong}},
        {"second point after a minus", "-1..", V::Standard, 5, "", {kLong}},
        {"six figures where no length holds", "123456", V::Standard, 0, "", {kShort}},
        {"six figures in the maximum box", "123456", V::LongTextOnly, 0, "", {kLong}},
        {"a letter first", "a", V::Standard, 5, "", {kLong}},
        {"a plus first", "+5", V::Standard, 5, "5", {kLong}},
        {"a letter second", "1a", V::Standard, 5, "", {kShort}},
        {"a letter second, maximum box", "1a", V::LongTextOnly, 5, "", {kLong}},
        {"a minus second", "5-", V::Standard, 5, "", {kShort}},
        {"two minus signs", "--", V::Standard, 5, "", {kShort}},
        {"a letter third", "12a", V::Standard, 5, "", {kShort}},
        {"a letter fifth", "1234a", V::Standard, 5, "", {kLong}},
        {"the box is emptied, then typing goes on", "1a5", V::Standard, 5, "5", {kShort}},
        {"a slash alone in the pan box", "/", V::NotObservedMark, 5, "/", {}},
        {"a slash before a figure in the pan box", "/5", V::NotObservedMark, 5, "", {kLong}},
        {"a slash after a figure in the pan box", "5/", V::NotObservedMark, 5, "", {kShort}},
        {"a slash alone elsewhere", "/", V::Standard, 5, "", {kLong}},
        {"a full box takes no sixth key", "12.345", V::Standard, 5, "12.34", {}},
        // The sukun is never a digit: refused where it stands, never kept inside a number.
        {"a sukun second", "1" + kSukun, V::Standard, 5, "", {kShort}},
        {"a sukun fourth", "12." + kSukun, V::Standard, 5, "", {kLong}},
    };
    for (const Case& c : cases) {
        const Typed t = typeKeys(c.keys, c.variant, c.maxLength);
        EXPECT_EQ(t.text, c.text) << c.name;
        // An empty text alone does not tell which message was given, so the refusals are compared
        // as well.
        EXPECT_EQ(t.refusals, c.refusals) << c.name;
    }
}

// The text arrives in one call here. A letter typed last gives the short text, as "1a" does above,
// but with figures after it, as in "1a23", the long one is expected.
TEST(TemperatureKeyFilter, WholeTextsSetByTheProgram) {
    // A text is judged whole: nothing before the last two characters escapes.
    EXPECT_EQ(TemperatureKeyFilter("1a23"), msg::kCheckTemperature);
    // Six characters alone would earn the short text; the long one shows that the points are
    // judged first.
    EXPECT_EQ(TemperatureKeyFilter("1..123"), msg::kCheckTemperature);  // two points before the length
    EXPECT_EQ(TemperatureKeyFilter("1-23"), msg::kCheckTemperature);
    EXPECT_EQ(TemperatureKeyFilter("-1.2."), msg::kCheckTemperature);
    EXPECT_EQ(TemperatureKeyFilter("12" + kSukun + "5"), msg::kCheckTemperature);
    // Unfinished texts must pass, since a reading such as "-.5" is typed through "-" and "-.".
    for (std::string ok : {"", "-", "-.", "12.3", "-0.5", "5."})
        EXPECT_EQ(TemperatureKeyFilter(ok), std::nullopt) << ok;
    // Characters outside code page 1256 (extended digits) are no digits either.
    EXPECT_EQ(TemperatureKeyFilter("\xdb\xb1\xdb\xb2"), msg::kCheckTemperature);
}

// The sign is taken from the value before rounding: "-0.4" gives "1" with "00", while "-0" is not
// below zero and gives "0". Rounding happens once, so "2.45" gives "02" and does not climb to "03"
// by way of 2.5.
TEST(GroundMinimum, SignAndWholeDegrees) {
    struct Case {
        std::string text, sn, tg;
    };
    // Halves away from zero on the value as written, whatever its form.
    for (const Case& c : std::vector<Case>{{"2.5", "0", "03"},
                                           {"-2.5", "1", "03"},
                                           {"2.4", "0", "02"},
                                           {"2.45", "0", "02"},
                                           {"2.50", "0", "03"},
                                           {"3.50", "0", "04"},
                                           {"0.5", "0", "01"},
                                           {"-0.4", "1", "00"},
                                           {"-0", "0", "00"},
                                           {"12", "0", "12"},
                                           {"-15", "1", "15"},
                                           {"1.", "0", "01"}}) {
        // The result is optional; the assertion ends the test before an empty one is dereferenced.
        const auto g = GroundMinimumGroup(c.text);
        ASSERT_TRUE(g) << c.text;
        EXPECT_EQ(g->sn, c.sn) << c.text;
        EXPECT_EQ(g->tg, c.tg) << c.text;
    }
    for (std::string none : {"", "/", "-", ".", "-."}) EXPECT_FALSE(GroundMinimumGroup(none)) << none;
    // Two figures hold 99 degrees: a minimum the filter lets through beyond them has none.
    const auto last = GroundMinimumGroup("-99.4");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->sn + last->tg, "199");
    // The limit holds after rounding: 99.4 still gives 99, but 99.5 becomes 100 and needs a third
    // figure. 1e19 exceeds a 64-bit integer and 1e400 a double, and both must still give no group.
    for (std::string beyond : {"99.5", "-99.5", "100", "1500", "-1500", "1e19", "-1e19", "1e400"})
        EXPECT_FALSE(GroundMinimumGroup(beyond)) << beyond;
}

TEST(DryBulbWithSnow, CodesAndThreshold) {
    // These codes and the refused ones below are neighbours, to pin the edges 67/68, 79/80, 82/83,
    // 88/89, 92/93 and 94/95, and the gap at 87.
    for (int ww : {68, 71, 79, 83, 86, 88, 93, 94}) EXPECT_TRUE(IsSnowTypeCode(ww)) << ww;
    for (int ww : {0, 67, 80, 82, 87, 89, 92, 95}) EXPECT_FALSE(IsSnowTypeCode(ww)) << ww;
    EXPECT_FALSE(DryBulbDoubtfulWithSnow("3", 71));
    EXPECT_FALSE(DryBulbDoubtfulWithSnow("3.0", 71));
    EXPECT_TRUE(DryBulbDoubtfulWithSnow("3.1", 71));
    // 4 is above the threshold, but 87 is not a snow code, so there is no doubt to raise.
    EXPECT_FALSE(DryBulbDoubtfulWithSnow("4", 87));
    EXPECT_FALSE(DryBulbDoubtfulWithSnow("-5", 71));
    EXPECT_FALSE(DryBulbDoubtfulWithSnow("-.", 71));
}

// The size of the difference does not decide alone: 0.1 above is refused at -3.1, yet 0.2 above
// passes at -3.2 and -5.0. In doubles, -4.8 minus -5.0 comes out slightly more than 0.2, so a bare
// comparison with 0.2 would refuse a pair that must pass.
TEST(WetBulb, AgainstTheDryBulb) {
    struct Case {
        double dry, wet;
        bool above;
    };
    for (const Case& c : std::vector<Case>{{5.0, 5.0, false},
                                           {5.0, 5.1, true},
                                           {-3.2, -3.0, false},
                                           {-3.1, -3.0, true},
                                           {-5.0, -4.8, false},
                                           {-5.0, -4.7, true},
                                           {10.4, 10.5, true}})
        EXPECT_EQ(WetBulbAboveDryBulb(c.dry, c.wet), c.above) << c.dry << " " << c.wet;
}

// The report's hour comes first, the stored one second. The day wraps from 21 to 00, and an empty
// text on either side behaves as "00" does: it may follow "21", and "03" may follow it.
TEST(SynopticHours, FollowTheLastStoredHour) {
    EXPECT_TRUE(FollowsLastSynopticHour("21", "18"));
    EXPECT_FALSE(FollowsLastSynopticHour("00", "18"));
    EXPECT_TRUE(FollowsLastSynopticHour("00", "21"));
    EXPECT_TRUE(FollowsLastSynopticHour("", "21"));
    EXPECT_FALSE(FollowsLastSynopticHour("03", "21"));
    EXPECT_TRUE(FollowsLastSynopticHour("03", ""));
    EXPECT_FALSE(FollowsLastSynopticHour("06", ""));
}

TEST(Extremes, AgainstThePastHours) {
    //                          00     03    06     09     12     15     18      21
    const PastHourTemperatures at03 = {"8.0", "15", "16", "17", "18", "20", "12.0", "9.5"};
    auto v = MinimumAgainstPastHours(3, 8.5, at03);
    ASSERT_TRUE(v);
    // 8.5 lies above the 8.0 of hour 00, so the message names that hour and its value is offered,
    // written without the trailing zero.
    EXPECT_EQ(v->message, msg::kMinimumAgainst00);
    EXPECT_EQ(v->replacement, "8");
    EXPECT_FALSE(MinimumAgainstPastHours(3, 7.9, at03));
    EXPECT_FALSE(MinimumAgainstPastHours(3, 8.0, at03));  // equal passes
    EXPECT_FALSE(MinimumAgainstPastHours(6, 30, at03));   // no table at 06
    v = MaximumAgainstPastHours(3, 11, at03);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->message, msg::kMaximumAgainst18);
    EXPECT_EQ(v->replacement, "12");  // the highest of the three compared, not of the day

    // A missing hour is not compared and gives no value.
    const PastHourTemperatures gap03 = {"5.0", "", "", "", "", "", "1.5", ""};
    // 3.0 is below the 5.0 of hour 00 but above the 1.5 of hour 18. Were the empty hours read as
    // 0, the replacement would be "0".
    v = MinimumAgainstPastHours(3, 3.0, gap03);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->message, msg::kMinimumAgainst18);
    EXPECT_EQ(v->replacement, "1.5");
    const PastHourTemperatures none = {};
    EXPECT_FALSE(MinimumAgainstPastHours(3, 3.0, none));
    // Read as zeros, the empty hours would refuse both the 3.0 above and this -30.
    EXPECT_FALSE(MaximumAgainstPastHours(15, -30, none));

    // Only the values at 06, 09 and 12 should count. The 30 at 21 would otherwise replace the
    // maximum, and the 1 at 00 the minimum.
    const PastHourTemperatures at15 = {"1", "2", "15.0", "21.0", "25.0", "3", "4", "30"};
    v = MaximumAgainstPastHours(15, 24.0, at15);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->message, msg::kMaximumAgainst12);
    EXPECT_EQ(v->replacement, "25");
    v = MinimumAgainstPastHours(15, 16, at15);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->message, msg::kMinimumAgainst06);
    EXPECT_EQ(v->replacement, "15");
}

TEST(Extremes, MessagesAsTheObserversKnowThem) {
    EXPECT_EQ(msg::kMinimumAgainst18, "مقدار دماي حداقل را با دماي ساعت 18  چــك نمـائيد");
    EXPECT_EQ(msg::kMaximumAgainst09, "مقدار دماي حداكثر را با دماي ساعت 09 چــك نمـائيد");
    // The length is in characters, not UTF-8 bytes, and differs by one between the two texts, so
    // exchanging them fails here.
    EXPECT_EQ(platform::text::len(msg::kCheckTemperature), 38);
    EXPECT_EQ(platform::text::len(msg::kCheckTemperatureShort), 37);
}

// 12.25 and 12.75 are exact in binary, so they are true ties: to even they give 12.2 and 12.8,
// where rounding away from zero would give 12.3 for the first. The ground minimum rounds its
// halves the other way.
TEST(RoundedTemperature, OneDecimalHalvesToEven) {
    EXPECT_EQ(RoundedTemperature("12.25"), "12.2");
    EXPECT_EQ(RoundedTemperature("12.75"), "12.8");
    EXPECT_EQ(RoundedTemperature("12.0"), "12");
    EXPECT_EQ(RoundedTemperature("-0.5"), "-0.5");
    EXPECT_EQ(RoundedTemperature("5."), "5");
    for (std::string none : {"-", ".", "-.", ""}) EXPECT_EQ(RoundedTemperature(none), std::nullopt) << none;
}

// The humidity typed in its mode: a number from 0.2 to 100 %, the limits themselves taken.
TEST(HumidityRefusal, ANumberFromAFifthToAHundred) {
    // An empty box is not refused, nor is "100.", a number whose decimals are not typed yet.
    for (std::string taken : {"", "0.2", "100", "55.5", "100."})
        EXPECT_EQ(HumidityRefusal(taken), std::nullopt) << taken;
    for (std::string out : {"101", "0.1", "0", "-5", "100.1"})
        EXPECT_EQ(HumidityRefusal(out), formulas::messages::kHumidityOutOfRange) << out;
    // What is no number gets its own text instead of the range one; "5a" must not be read as its
    // leading 5, which would be in range.
    for (std::string none : {".", "-", "5a", "a"})
        EXPECT_EQ(HumidityRefusal(none), msg::kCheckHumidity) << none;
}

}  // namespace
