// The past weather W1 and W2: what a pick refuses, withdraws and writes, and the pictures.
#include "pickers/PastWeather.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pickers;

TEST(PastWeatherPlan, RefusalWithdrawalAndGroup) {
    struct Case {
        bool second;
        int code;
        PastWeatherState now;
        bool refused, withdrawn;
        std::string group;
    } cases[] = {
        // W2 above W1 is refused; equal and 0 are taken.
        {true, 7, {"61", "6", ""}, true, false, ""},
        {true, 6, {"61", "6", ""}, false, false, "76166"},
        {true, 2, {"61", "6", ""}, false, false, "76162"},
        // No W1 yet: only 0.
        {true, 1, {"", "", ""}, true, false, ""},
        {true, 0, {"", "", ""}, false, false, "7///0"},
        // A new W1 keeps a W2 it still covers ...
        {false, 8, {"61", "6", "2"}, false, false, "76182"},
        {false, 2, {"61", "6", "2"}, false, false, "76122"},
        // ... and withdraws one above it.
        {false, 1, {"61", "6", "2"}, false, true, "7611/"},
        // A sky-state letter in the W2 box is no code to compare.
        {false, 3, {"", "", " b"}, false, false, "7//3/"},
    };
    for (const Case& c : cases) {
        const PastWeatherPlan p = planPastWeather(c.second, c.code, c.now);
        const std::string at = (c.second ? "W2=" : "W1=") + std::to_string(c.code) + " W1 '" + c.now.W1 +
                               "' W2 '" + c.now.W2 + "'";
        EXPECT_EQ(p.refused, c.refused) << at;
        EXPECT_EQ(p.withdrawW2, c.withdrawn) << at;
        if (!c.refused) {
            EXPECT_EQ(p.group, c.group) << at;
        }
    }
}

TEST(PastWeatherPlan, PicturesNeverLookLikeAnEmptyBox) {
    for (int code = 0; code < 10; ++code) EXPECT_FALSE(pastWeatherPicture(code).empty()) << code;
    // 0, 1 and 2 have no WMO symbol: each shows its own figure.
    EXPECT_EQ(pastWeatherPicture(1), "PastWeather_1");
    EXPECT_NE(pastWeatherPicture(0), pastWeatherPicture(2));
    EXPECT_EQ(pastWeatherPicture(9), "wmo/WeatherSymbol_WMO_PastWeather_W1W2_9");
}

}  // namespace
