// The sky-state letters: the total-cloud limits, the keys and why a letter is ruled out, as tables.
#include "pickers/SkyLetters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "pickers/messages_bco.h"

namespace {

using namespace pickers;

TEST(SkyLetterRules, TotalCloudLimitsTheLetters) {
    using A = std::array<bool, 4>;  // b, bc, c, o
    const struct {
        std::string N;
        A allowed;
    } cases[] = {
        {"TR", {true, false, false, false}}, {"0", {true, false, false, false}},
        {"2", {true, false, false, false}},  {"3", {false, true, false, false}},
        {"5", {false, true, false, false}},  {"6", {false, false, true, false}},
        {"7", {false, false, true, false}},  {"8", {false, false, true, true}},
        {"9", {true, true, true, true}},     {"", {true, true, true, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(skyLettersAllowed(c.N), c.allowed) << c.N;
}

// The total cloud describes the sky now: the present weather and the recent weather follow it,
// the past weather of the hours since the last main observation does not.
TEST(SkyLetterRules, OnlyTheFieldsOfTheSkyNowFollowTheTotalCloud) {
    using observation::PickerMode;
    for (PickerMode m :
         {PickerMode::SynopWw, PickerMode::FirstMetar, PickerMode::SecondMetar, PickerMode::RecentMetar})
        EXPECT_TRUE(skyLettersFollowCloud(m)) << static_cast<int>(m);
    for (PickerMode m : {PickerMode::W1, PickerMode::W2})
        EXPECT_FALSE(skyLettersFollowCloud(m)) << static_cast<int>(m);
}

TEST(SkyLetterRules, Keys) {
    for (auto [ch, role] : {std::pair{'b', 0},
                            {'B', 0},
                            {'c', 2},
                            {'C', 2},
                            {'o', 3},
                            {'O', 3},
                            {'x', -1},
                            {'1', -1},
                            {' ', -1},
                            {'\xD8', -1}})
        EXPECT_EQ(skyLetterKey(ch), role) << ch;
    EXPECT_EQ(skyLetterText(5), " bcy");
}

TEST(SkyLetterRules, WhyALetterIsRuledOut) {
    const struct {
        int letter;
        const char* N;
        const char* why;
    } cases[] = {
        {0, "8", "حالت آسمان b با مقدار كل ابر 8 نمي خواند؛ c يا o را انتخاب كنيد"},
        {5, "TR", "حالت آسمان bcy با مقدار كل ابر TR نمي خواند؛ by را انتخاب كنيد"},
        {3, "4", "حالت آسمان o با مقدار كل ابر 4 نمي خواند؛ bc را انتخاب كنيد"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skyLetterRefusal(c.letter, c.N, skyLettersAllowed(c.N)), c.why) << c.letter;
}

}  // namespace
