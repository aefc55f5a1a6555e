// The wind and visibility rules on plain texts, as tables of typed text and outcome.
#include <gtest/gtest.h>

#include <string>

#include "observation/WindVisibilityChecks.h"

namespace {

using namespace observation;
using D = DirectionTyping;

TEST(WindDirectionTyping, MeanDirection) {
    const struct {
        const char* typed;
        D expected;
    } cases[] = {
        {"", D::Accept},    {"CALM", D::Accept}, {"000 ", D::Accept}, {"VRB ", D::Accept}, {"c", D::Calm},
        {"C", D::Calm},     {"v", D::Variable},  {"V", D::Variable},  {"0", D::CalmZero},  {"2", D::Accept},
        {"27", D::Accept},  {"270", D::Accept},  {"360", D::Accept},  {"010", D::Accept},  {"275", D::Refuse},
        {"370", D::Refuse}, {"2700", D::Refuse}, {"x", D::Refuse},    {"5c", D::Refuse},   {"27.", D::Refuse},
        {"VRB", D::Refuse}, {"00", D::Accept},   {"ْ", D::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(WindDirectionTypingCheck(c.typed), c.expected) << c.typed;
}

TEST(WindDirectionTyping, SectorEnds) {
    const struct {
        const char* typed;
        D expected;
    } cases[] = {
        {"0", D::Accept}, {"5", D::Accept},   {"275", D::Accept},  {"360", D::Accept},  {"370", D::Refuse},
        {"c", D::Calm},   {"V", D::Variable}, {"000 ", D::Refuse}, {"CALM", D::Accept}, {"2a", D::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(WindSectorTypingCheck(c.typed), c.expected) << c.typed;
}

TEST(WindDirectionLeave, CompletesTwoFiguresAndRefusesOthers) {
    const struct {
        const char* typed;
        bool refused;
        const char* text;
    } cases[] = {
        {"5", true, ""}, {"55", true, ""},        {"50", false, "050"},    {"270", false, "270"},
        {"", false, ""}, {"CALM", false, "CALM"}, {"VRB ", false, "VRB "}, {"000 ", false, "000 "},
    };
    for (const auto& c : cases) {
        const TextVerdict v = WindDirectionLeave(c.typed);
        EXPECT_EQ(v.refused, c.refused) << c.typed;
        if (!c.refused) {
            EXPECT_EQ(v.text, c.text) << c.typed;
        }
    }
}

TEST(WindSpeedTyping, FiguresAndTheStationMaximum) {
    using S = SpeedTyping;
    const struct {
        const char* typed;
        double maximum;
        S expected;
    } cases[] = {
        {"", 20, S::Accept},
        {"7", 20, S::Accept},
        {"7", 0, S::Accept},
        {"20", 20, S::Accept},
        {"25", 20, S::AboveStationMaximum},
        {"05", 0, S::AboveStationMaximum},
        {"00", 0, S::Accept},
        {"1a", 20, S::Refuse},
        {"a", 20, S::Refuse},
        {"1000", 99, S::Refuse},
        {"120", 99, S::AboveStationMaximum},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindSpeedTypingCheck(c.typed, c.maximum), c.expected) << c.typed << " max " << c.maximum;
}

TEST(WindSpeedLeave, AgainstTheDirection) {
    using O = SpeedLeave::Outcome;
    const struct {
        const char* speed;
        const char* direction;
        O outcome;
        const char* text;
    } cases[] = {
        {"0", "270", O::Refuse, ""},  {"0", "CALM", O::Keep, "00"}, {"0", "VRB ", O::Keep, "00"},
        {"0", "000 ", O::Keep, "00"}, {"5", "000 ", O::Refuse, ""}, {"5", "CALM", O::Refuse, ""},
        {"5", "270", O::Keep, "05"},  {"49", "270", O::Keep, "49"}, {"50", "270", O::ConfirmAbove49, "50"},
        {"", "270", O::Keep, ""},
    };
    for (const auto& c : cases) {
        const SpeedLeave v = WindSpeedLeave(c.speed, c.direction);
        EXPECT_EQ(v.outcome, c.outcome) << c.speed << " / " << c.direction;
        if (c.outcome != O::Refuse) {
            EXPECT_EQ(v.text, c.text) << c.speed;
        }
    }
}

TEST(WindGroupLeave, FiveCharactersOrFiveBlanks) {
    EXPECT_EQ(WindGroupLeave("").text, "     ");
    EXPECT_TRUE(WindGroupLeave("2715").refused);
    EXPECT_EQ(WindGroupLeave("27015").text, "27015");
    EXPECT_FALSE(WindGroupLeave("abcde").refused);
}

TEST(VisibilityKeyFilter, TypedTexts) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"", true},      {"7", true},      {"050", true},    {"1.5", true},    {"12.5", true},
        {"12.50", true}, {"2999", true},   {"20000", true},  {"150.", true},   {"-", false},
        {".", false},    {"1.2.5", false}, {"1..", false},   {"1.2.", false},  {"5-", false},
        {"1ْ", false},    {"a", false},     {"1234.", false}, {"12.5.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibilityKeyFilter(c.typed), c.accepted) << c.typed;
}

TEST(VisibilityLeave, PrevailingInMetres) {
    using O = VisibilityLeave::Outcome;
    const struct {
        const char* typed;
        O outcome;
        const char* text;
    } cases[] = {
        {"", O::Empty, ""},       {"7", O::Keep, "7000"},      {"45", O::Confirm, "45000"},
        {"0", O::Confirm, "0"},   {"050", O::Keep, "50"},      {"0.5", O::Keep, "500"},
        {"1.5", O::Keep, "1500"}, {"33.5", O::Keep, "33500"},  {"2999", O::Keep, "2999"},
        {"3000", O::Refuse, ""},  {"100", O::Keep, "100"},     {"150.", O::Keep, "150."},
        {"20", O::Keep, "20000"}, {"21", O::Confirm, "21000"}, {"1..", O::Refuse, ""},
        {"5-", O::Refuse, ""},    {"12.50", O::Keep, "12500"},
    };
    for (const auto& c : cases) {
        const VisibilityLeave v = PrevailingVisibilityLeave(c.typed);
        EXPECT_EQ(v.outcome, c.outcome) << c.typed;
        EXPECT_EQ(v.text, c.text) << c.typed;
    }
}

TEST(VisibilityLeave, MinimumWithoutQuestionOrSteps) {
    using O = VisibilityLeave::Outcome;
    const struct {
        const char* typed;
        O outcome;
        const char* text;
    } cases[] = {
        {"", O::Empty, ""},      {"7", O::Keep, "7000"}, {"33", O::Keep, "33000"},
        {"3000", O::Refuse, ""}, {"050", O::Keep, "50"}, {"1.5", O::Keep, "1500"},
        {"800", O::Keep, "800"}, {"1..", O::Refuse, ""}, {"5-", O::Refuse, ""},
    };
    for (const auto& c : cases) {
        const VisibilityLeave v = MinimumVisibilityLeave(c.typed);
        EXPECT_EQ(v.outcome, c.outcome) << c.typed;
        EXPECT_EQ(v.text, c.text) << c.typed;
    }
}

TEST(VisibilityLeave, FiveKmSteps) {
    const struct {
        const char* metres;
        const char* stepped;
    } cases[] = {
        {"33000", "30000"}, {"67000", "65000"}, {"30000", "30000"}, {"45000", "45000"},
        {"72000", "72000"}, {"29000", "29000"}, {"69999", "65000"}, {"70000", "70000"},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibilityFiveKmStep(c.metres), c.stepped) << c.metres;
}

}  // namespace
