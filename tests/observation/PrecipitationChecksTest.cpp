// The precipitation rules on plain texts: typing, the indicator rule, the working copy of
// the hour and the sums of the eight past periods.
#include <gtest/gtest.h>

#include <string>

#include "observation/PrecipitationChecks.h"

namespace {

using namespace observation;

TEST(RainTyping, TypedTexts) {
    using R = RainTyping;
    const struct {
        const char* typed;
        R expected;
    } cases[] = {
        {"", R::Accept},     {"/", R::Accept},   {"t", R::Trace},   {"T", R::Trace},    {"TR", R::Accept},
        {"TR5", R::Trace},   {".", R::Accept},   {".5", R::Accept}, {"0.5", R::Accept}, {"12.5", R::Accept},
        {"1234", R::Accept}, {"/5", R::Refuse},  {"5/", R::Refuse}, {"..", R::Refuse},  {"1.2.", R::Refuse},
        {"1..2", R::Refuse}, {"5 ", R::Refuse},  {"-5", R::Refuse}, {"5T", R::Refuse},  {"1ْ", R::Refuse},
        {"ْ12", R::Refuse},   {"a12", R::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(RainTypingCheck(c.typed), c.expected) << c.typed;
}

TEST(RainIndicatorRule, MainHoursNeedIrOne) {
    const struct {
        const char* amount;
        const char* iRiX;
        const char* hour;
        bool refused;
    } cases[] = {
        {"2.5", "31", "06", true},
        {"TR", "31", "06", true},
        {"0", "31", "06", false},
        {"00", "31", "06", true},
        {"0.0", "31", "12", true},
        {"2.5", "31", "09", false},
        {"TR", "11", "18", false},
        {"2.5", "", "00", true},
        {"2.5", "x1", "00", true},
        {"2.5", "31", "", true},
        {"2.5", "11", "", false},
        // The hour's leading number decides; one beyond any integer is no main hour.
        {"2.5", "31", "18.9", true},
        {"2.5", "31", "&H6", true},
        {"2.5", "31", "1e18", false},
        {"2.5", "31", "1e19", false},
        {"2.5", "31", "-1e19", false},
        {"2.5", "31", "4294967302", false},
        {"2.5", "31", "1e400", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RainRefusedByIndicator(c.amount, c.iRiX, c.hour), c.refused)
            << c.amount << " iR " << c.iRiX << " at " << c.hour;
}

TEST(RainCopyIndex, SynopticHoursOnly) {
    EXPECT_EQ(RainCopyIndex("00"), 0);
    EXPECT_EQ(RainCopyIndex("03"), 1);
    EXPECT_EQ(RainCopyIndex("18"), 6);
    EXPECT_EQ(RainCopyIndex("21"), 7);
    for (const char* h : {"", "13", "24", "x", "-3"}) EXPECT_EQ(RainCopyIndex(h), std::nullopt) << h;
}

// Copies indexed 00, 03, 06, 09, 12, 15, 18, 21 (copy 00 is the period 21-00).
RainCopies copies(std::initializer_list<const char*> v) {
    RainCopies c;
    int i = 0;
    for (const char* s : v) c[i++] = s;
    return c;
}

TEST(RainSums, SixHourAndDaySums) {
    const struct {
        const char* name;
        RainCopies copies;
        int index;
        bool twelveHour;
        const char* past6;
        const char* text53;
        const char* text51;
    } cases[] = {
        {"18 UTC numbers", copies({"0", "0", "0", "0", "0", "1.5", "2", "0"}), 6, false, "3.5", "", ""},
        {"18 UTC traces", copies({"0", "0", "0", "0", "0", "TR", "TR", "0"}), 6, false, "TR", "TR", "TR"},
        {"18 UTC trace and 0", copies({"0", "1", "0", "0", "0", "TR", "0", "0"}), 6, false, "TR", "", ""},
        {"18 UTC not measured", copies({"0", "0", "0", "0", "0", "/", "2", "0"}), 6, false, "/", "", ""},
        {"12 UTC", copies({"0", "0", "0", "0.1", "0.2", "0", "0", "0"}), 4, false, "0.3", "", ""},
        {"06 UTC 24 h", copies({"1", "2", "3", "4", "5", "6", "7", "8"}), 2, false, "5", "36", ""},
        {"06 UTC one slash", copies({"1", "2", "3", "/", "5", "6", "7", "8"}), 2, false, "5", "/", ""},
        {"06 UTC 12-hour station", copies({"0", "2", "3", "0", "0", "1", "0", "0"}), 2, true, "6", "6", ""},
        {"06 UTC 12-hour 12-15 slash", copies({"0", "2", "3", "0", "0", "/", "0", "0"}), 2, true, "/", "/",
         ""},
        // A 12-hour station has no box for 15-18, 18-21 and 21-00 (their rain is in the 03 UTC
        // amount): they count 0, whatever their copies hold; a missed day period is unknown.
        {"06 UTC 12-hour night empty", copies({"", "2", "3", "4", "5", "6", "", ""}), 2, true, "11", "20",
         ""},
        {"06 UTC 12-hour night held", copies({"7", "2", "3", "4", "5", "6", "/", "TR"}), 2, true, "11", "20",
         ""},
        {"06 UTC 12-hour day missed", copies({"", "2", "3", "", "5", "6", "", ""}), 2, true, "11", "/", ""},
        {"06 UTC 24-hour night empty", copies({"", "2", "3", "4", "5", "6", "", ""}), 2, false, "5", "/", ""},
        {"00 UTC day", copies({"1", "2", "3", "4", "5", "6", "7", "8"}), 0, false, "9", "", "36"},
        {"00 UTC day slash", copies({"/", "2", "3", "4", "5", "6", "7", "8"}), 0, false, "/", "", "/"},
        // A copy that holds no amount counts as not measured.
        {"00 UTC empty copy", copies({"1", "", "3", "4", "5", "6", "7", "8"}), 0, false, "9", "", "/"},
        {"00 UTC lone point", copies({"1", "2", "3", "4", "5", "6", "7", "."}), 0, false, "/", "", "/"},
    };
    for (const auto& c : cases) {
        const auto s = RainSumsAt(c.copies, c.index, c.twelveHour);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->past6, std::optional<std::string>(c.past6)) << c.name;
        EXPECT_EQ(s->text53, c.text53) << c.name;
        EXPECT_EQ(s->text51, c.text51) << c.name;
    }
    for (int index : {1, 3, 5, 7})
        EXPECT_FALSE(RainSumsAt(copies({"1", "1", "1", "1", "1", "1", "1", "1"}), index, false));
}

TEST(RainAmount, NormalisedAndLeadingZero) {
    EXPECT_EQ(RainNormalised(""), "0");
    EXPECT_EQ(RainNormalised("."), "0");
    EXPECT_EQ(RainNormalised("TR"), "TR");
    EXPECT_EQ(RainWithLeadingZero(".5"), "0.5");
    EXPECT_EQ(RainWithLeadingZero("12.5"), "12.5");
    EXPECT_EQ(RainWithLeadingZero("0"), "0");
}

}  // namespace
