// The maximum visibility and the visibility directions on plain texts.
#include <gtest/gtest.h>

#include <string>

#include "observation/WindVisibilityChecks.h"

namespace {

using namespace observation;
using O = VisibilityLeave::Outcome;

// One or two digits, or a number with a point, count as kilometres: "8" gives 8000 and "1.5" gives
// 1500. From three digits on the value is already in metres, so "050" gives 50 and "2999" stays,
// while "3000" is refused.
TEST(MaximumVisibilityLeave, MetresWithTheQuestionButNoSteps) {
    const struct {
        const char* typed;
        O outcome;
        // Empty for a refusal as well as for an empty box, so only the outcome tells the two
        // apart.
        const char* text;
    } cases[] = {
        {"", O::Empty, ""},          {"8", O::Keep, "8000"},     {"25", O::Confirm, "25000"},
        {"33", O::Confirm, "33000"}, {"0", O::Confirm, "0"},     {"050", O::Keep, "50"},
        {"1.5", O::Keep, "1500"},    {"12.5", O::Keep, "12500"}, {"2999", O::Keep, "2999"},
        {"3000", O::Refuse, ""},     {"1..", O::Refuse, ""},     {"5-", O::Refuse, ""},
    };
    for (const auto& c : cases) {
        const VisibilityLeave v = MaximumVisibilityLeave(c.typed);
        EXPECT_EQ(v.outcome, c.outcome) << c.typed;
        EXPECT_EQ(v.text, c.text) << c.typed;
    }
}

// The comparison is strict: 1500 against 1500 fails. With no minimum even "0" passes.
TEST(MaximumVisibilityLeave, ExceedsTheMinimum) {
    const struct {
        const char* maximum;
        const char* minimum;
        bool exceeds;
    } cases[] = {
        {"8000", "1500", true}, {"1500", "1500", false}, {"1000", "1500", false},
        {"50", "", true},       {"0", "", true},         {"150.", "100", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceedsMinimumVisibility(c.maximum, c.minimum), c.exceeds) << c.maximum << " " << c.minimum;
}

// Only the first character counts, in either case, so "Sx" passes; a leading blank is not skipped.
TEST(VisibilityDirection, FirstLetterWhileTyped) {
    for (const char* t : {"N", "s", "W", "e", "Sx", "nw"}) EXPECT_TRUE(StartsWithCompassLetter(t)) << t;
    for (const char* t : {"", "X", "1", "ن", " N"}) EXPECT_FALSE(StartsWithCompassLetter(t)) << t;
}

// Both letters must share one case; they are then capitalised and N or S put first: "wn" becomes
// "NW", but "Ne" is refused.
TEST(VisibilityDirection, NormalFormWhenLeft) {
    const struct {
        const char* typed;
        // An empty string is an accepted result, distinct from nullptr.
        const char* left;  // nullptr: refused
    } cases[] = {
        {"", ""},        {"E", "E"},      {"e", "E"},       {"n", "N"},     {"S", "S"},
        {"w", "W"},      {"NE", "NE"},    {"nw", "NW"},     {"se", "SE"},   {"SW", "SW"},
        {"EN", "NE"},    {"wn", "NW"},    {"ES", "SE"},     {"ws", "SW"},   {"Ne", nullptr},
        {"sW", nullptr}, {"NN", nullptr}, {"NNE", nullptr}, {"X", nullptr}, {"N ", nullptr},
    };
    for (const auto& c : cases) {
        const auto d = VisibilityDirectionLeave(c.typed);
        if (c.left) {
            // Stops the test here, since the next line dereferences d.
            ASSERT_TRUE(d) << c.typed;
            EXPECT_EQ(*d, c.left) << c.typed;
        } else {
            EXPECT_FALSE(d) << c.typed;
        }
    }
}

}  // namespace
