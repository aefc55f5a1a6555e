// The state of ground: what a choice writes and the keyboard rule, as tables.
#include "pickers/GroundState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pickers;

struct PlanCase {
    bool snow;
    int digit;
    GroundInputs in;
    std::string EE1, SS1, group3, group4;
};

TEST(GroundStatePlan, GroupsAndMembersOfEveryKindOfChoice) {
    const PlanCase cases[] = {
        // Ground minimum not measured: the slashes replace sn and TgTg.
        {false, 7, {"/", "0", "05", ""}, "7", "", "37///", "     "},
        {true, 3, {"/", "0", "05", "012"}, "/", "3", "3////", "43012"},
        // Measured: sign and degrees, blanks around them dropped.
        {false, 2, {"-3", "1", "03", ""}, "2", "", "32103", "     "},
        {true, 2, {"-3", " 1", "03 ", ""}, "/", "2", "3/103", "42"},
        // Only the exact "/" means not measured; empty members add nothing.
        {false, 4, {" /", "", "", ""}, "4", "", "34", "     "},
        {true, 0, {"12", "0", "12", "998"}, "/", "0", "3/012", "40998"},
    };
    for (const PlanCase& c : cases) {
        const GroundChoice g = planGroundState(c.snow, c.digit, c.in);
        const std::string at = (c.snow ? "E'=" : "E=") + std::to_string(c.digit);
        EXPECT_EQ(g.EE1, c.EE1) << at;
        EXPECT_EQ(g.SS1, c.SS1) << at;
        EXPECT_EQ(g.record, std::to_string(c.digit)) << at;
        EXPECT_EQ(g.group3, c.group3) << at;
        EXPECT_EQ(g.group4, c.group4) << at;
        EXPECT_EQ(g.picture, groundPicture(c.snow, c.digit)) << at;
    }
    EXPECT_EQ(groundPicture(true, 9), "wmo/WeatherSymbol_WMO_StateOfGround_Eprime_9");
    EXPECT_EQ(groundPicture(false, 0), "wmo/WeatherSymbol_WMO_StateOfGround_E_0");
}

TEST(GroundStateKeys, BoxTextDecides) {
    using A = GroundKey::Action;
    struct Case {
        int key;
        std::string box;
        A action;
        bool snow;
        int digit;
    } cases[] = {
        {'7', "7", A::Choose, false, 7},
        {'3', ".3", A::Choose, true, 3},
        {'.', ".", A::Wait, false, -1},
        {13, ".", A::Wait, false, -1},
        {13, "5", A::Wait, false, -1},
        {'.', "..", A::Close, false, -1},
        {'a', ".a", A::Close, false, -1},
        {'a', "a", A::Close, false, -1},
        {'3', "123", A::Choose, false, 1},
        // Two digits typed fast are no E' choice: only a point makes one.
        {'2', "12", A::Choose, false, 1},
        // A key released in an empty box (Shift, an arrow, Backspace over the point).
        {16, "", A::Wait, false, -1},
        {8, "", A::Wait, false, -1},
        // Digits of another script are no code.
        {0, "\xDB\xB3", A::Close, false, -1},
    };
    for (const Case& c : cases) {
        const GroundKey k = decideGroundKey(c.key, c.box);
        EXPECT_EQ(k.action, c.action) << "'" << c.box << "'";
        if (c.action != A::Choose) continue;
        EXPECT_EQ(k.snow, c.snow) << "'" << c.box << "'";
        EXPECT_EQ(k.digit, c.digit) << "'" << c.box << "'";
    }
}

}  // namespace
