// The pressure tendency: the main hour it is measured against and the amount of the change.
#include "pickers/PressureTendency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PressureTendency, PreviousMainHourByTheHoursLeadingNumber) {
    struct Case {
        const char* hour;
        int box;  // index of 00, 03 .. 21; -1 none
    };
    for (const Case& c : std::vector<Case>{{"00", 7},
                                           {"0", 7},
                                           {"", 7},
                                           {"03", 0},
                                           {"3", 0},
                                           {"06", 1},
                                           {"09", 2},
                                           {"12", 3},
                                           {"15", 4},
                                           {"18", 5},
                                           {"21", 6},
                                           {"01", -1},
                                           {"4.5", -1},
                                           {"24", -1},
                                           {"23", -1}})
        EXPECT_EQ(pickers::previousMainHour(c.hour).value_or(-1), c.box) << c.hour;
}

TEST(PressureTendency, AmountIsTheAbsoluteChangeToOneDecimal) {
    struct Case {
        const char *now, *before, *amount;
    };
    for (const Case& c : std::vector<Case>{{"850.3", "849.1", "1.2"},
                                           {"849.1", "850.3", "1.2"},
                                           {"850.3", "850.3", "0"},
                                           {"1012.30", "1012.3", "0"},
                                           {"850", "849.75", "0.2"},  // halves to even
                                           {"850", "849.25", "0.8"},
                                           {"850.3", "  ", "850.3"}})
        EXPECT_EQ(pickers::pressureChangeAmount(c.now, c.before), c.amount) << c.now << " " << c.before;
    EXPECT_TRUE(pickers::hasLeadingNumber(" 849.1"));
    EXPECT_TRUE(pickers::hasLeadingNumber("-.5"));
    for (const char* t : {"", "   ", "x12", "-", "."}) EXPECT_FALSE(pickers::hasLeadingNumber(t)) << t;
}

}  // namespace
