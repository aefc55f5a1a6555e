// The recent weather: the code table and the hold-back rule as a table, and the tool-tip lines.
#include "pickers/RecentWeather.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pickers/WeatherCodes.h"
#include "pickers/messages_gozashteh.h"

namespace {

using namespace pickers;
using observation::PickerMode;

struct PlanCase {
    int code;
    std::string first, second;
    bool write;
    std::string record, group;
};

TEST(RecentWeatherPlan, TextsGroupsAndHoldBack) {
    const PlanCase cases[] = {
        {21, "", "", true, "RERA", "RERA"},
        // Display-only codes report no group.
        {45, "", "", true, "FG", ""},
        {17, "", "", true, "RETS", ""},
        {29, "", "", true, "RETS", "RETS"},
        {60, "", "", true, "RERA", ""},
        {56, "", "", true, "-FZDZ", ""},
        {48, "", "", true, "FZFG", ""},
        // Held back by the same phenomenon now, whatever its intensity, in either group.
        {53, "DZ", "", true, "REDZ", ""},
        {53, "-DZ", "", true, "REDZ", ""},
        {62, "", "+RA", true, "RERA", ""},
        {37, "DRSN", "", true, "REDRSN", ""},  // drifting snow is no recent weather: shown only
        {39, "BLSN", "", true, "REBLSN", ""},
        {57, "+FZDZ", "", true, "REFZDZ", ""},  // freezing drizzle now holds back its own kind only
        {88, "-SHGS", "", true, "RESHGS", ""},
        {89, "", "+SHGR", true, "RESHGR", ""},
        {93, "-SHGR", "", true, "RESHGR", ""},
        {96, "+TSGR", "", true, "RETSGR", ""},
        {98, "TS DS", "", true, "RETS", ""},  // the thunderstorm of the two groups
        {98, "", "TS", true, "RETS", ""},
        {95, "TS DS", "", true, "RETS", ""},
        {59, "+DZRA", "", true, "RERA", ""},
        {79, "PL", "", true, "REPL", ""},
        {84, "+SHSNRA", "", true, "RESHSN", ""},
        {86, "", "-SHSNRA", true, "RESHSN", ""},
        // The present weather as the picks write it now: rain showers, a thunderstorm with
        // rain, slight rain and snow.
        {81, "+SHRA", "", true, "RESHRA", ""},
        {82, "-SHRA", "", true, "RESHRA", ""},
        {81, "", "SHRA", true, "RESHRA", ""},
        {95, "TSRA", "", true, "RETS", ""},
        {97, "", "TSRA", true, "RETS", ""},
        {97, "+TS", "", true, "RETS", ""},
        {69, "-RASN", "", true, "RERASN", ""},
        {69, "+RASN", "", true, "RERASN", ""},
        // The duststorm codes, by sand or by dust; the one that has decreased is reported
        // whatever blows now.
        {31, "DS", "", true, "REDS", ""},
        {31, "SA", "", true, "REDS", ""},
        {35, "", "+DS", true, "REDS", ""},
        {30, "SA", "", true, "REDS", "REDS"},
        {30, "+DS", "", true, "REDS", "REDS"},
        // The precipitation now, whatever group carries it: drizzle with rain holds back
        // recent drizzle and recent rain; a shower or a freezing one is the same rain.
        {62, "+DZRA", "", true, "RERA", ""},
        {63, "", "-DZRA", true, "RERA", ""},
        {21, "-DZRA", "", true, "RERA", ""},
        {53, "-DZRA", "", true, "REDZ", ""},
        {20, "+DZRA", "", true, "REDZ", ""},
        {81, "-RA", "", true, "RESHRA", ""},
        {72, "+SHSN", "", true, "RESN", ""},
        {89, "+TSGR", "", true, "RESHGR", ""},
        {69, "-RA", "-SN", true, "RERASN", ""},  // rain and snow, one in each group
        {77, "SG", "", true, "RESG", ""},
        // A thunderstorm now holds back every recent thunderstorm, with whatever precipitation.
        {95, "TSSA", "", true, "RETS", ""},
        {96, "TSRA", "", true, "RETSGR", ""},
        {99, "", "-TSRA", true, "RETSGR", ""},
        {99, "TS DS", "", true, "RETSGR", ""},
        {95, "", "+TSGR", true, "RETS", ""},
        {99, "TSGR", "", true, "RETSGR", ""},
        {29, "+TSRA", "", true, "RETS", ""},
        {19, "+FC", "", true, "REFC", ""},
        // Another precipitation, or no precipitation, does not hold back.
        {69, "-RA", "", true, "RERASN", "RERASN"},  // no snow now
        {79, "-SHSNRA", "", true, "REPL", "REPL"},
        {88, "+TSGR", "", true, "RESHGS", "RESHGS"},
        {72, "BLSN", "DRSN", true, "RESN", "RESN"},  // snow raised by the wind is no snowfall
        {95, "-SHRA", "", true, "RETS", "RETS"},
        {98, "DS", "", true, "RETS", "RETS"},
        {19, "", "", true, "REFC", "REFC"},
        // Weather in the vicinity is not at the station: it holds nothing back but a recent
        // thunderstorm, whose thunder is heard now. The picks of ww 09 and 40 read VCDS and VCFG.
        {95, "VCTS", "", true, "RETS", ""},
        {96, "", "VCTS", true, "RETSGR", ""},
        {31, "VCDS", "", true, "REDS", "REDS"},
        {62, "VCFG", "VCSH", true, "RERA", "RERA"},
        // Not quite a group: no phenomenon.
        {98, "TS  DS", "", true, "RETS", "RETS"},  // two blanks: one text, no thunderstorm
        {59, "-DZ", "", true, "RERA", "RERA"},
        {62, "RA ", "ra", true, "RERA", "RERA"},
        {62, " b", "VCSH", true, "RERA", "RERA"},
        {81, "SH", "", true, "RESHRA", "RESHRA"},
        {62, "RADZX", "", true, "RERA", "RERA"},
        // Every group is RE with a recent weather of code table D-6: a squall and drifting
        // snow are shown only; the others in FM 15's words.
        {18, "", "", true, "RESQ", ""},
        {36, "", "", true, "REDRSN", ""},
        {23, "", "", true, "RERASN", "RERASN"},
        {25, "", "", true, "RESHRA", "RESHRA"},
        {27, "", "", true, "RESHGR", "RESHGR"},
        {58, "", "", true, "-DZRA", ""},
        {87, "", "", true, "RESHGS", ""},
        {90, "", "", true, "RESHGR", "RESHGR"},
        {94, "", "", true, "RESHGR", "RESHGR"},
    };
    for (const PlanCase& c : cases) {
        const RecentPlan p = planRecent(c.code, PickerMode::RecentMetar, c.first, c.second);
        const std::string at = twoDigits(c.code) + " '" + c.first + "' '" + c.second + "'";
        EXPECT_EQ(p.write, c.write) << at;
        EXPECT_EQ(p.record, c.record) << at;
        EXPECT_EQ(p.group, c.group) << at;
    }
    // Another mode: nothing is written.
    for (PickerMode m : {PickerMode::None, PickerMode::SynopWw, PickerMode::FirstMetar})
        EXPECT_FALSE(planRecent(21, m, "", "").write) << static_cast<int>(m);
    for (int code : {0, 3, 9, 13, 16, 28, 76, 78, 83, 85})
        EXPECT_FALSE(planRecent(code, PickerMode::RecentMetar, "", "").write) << code;
}

// The hold-back against what the message sends. Each row: the recent code, the picks of the
// two present-weather groups (a ww code or a choice of the vicinity list) and the prevailing
// visibility; the picks go through the present-weather rules, so that a group the message
// leaves out (a vicinity from 8000 m, sand above 5000 m) holds nothing back.
TEST(RecentWeatherPlan, HeldBackOnlyByThePresentGroupsTheMessageSends) {
    struct Case {
        int recent;
        std::string first, second;  // "95": ww 95 picked; "VCTS": the vicinity list; "": nothing
        const char* prevailing;
        bool sent;
    };
    const Case cases[] = {
        // A thunderstorm in the vicinity: heard now up to 7999 m, where the message sends it.
        {95, "VCTS", "", "7999", false},
        {95, "VCTS", "", "8000", true},
        {95, "VCTS", "", "9000", true},
        {96, "VCTS", "", "12000", true},
        {97, "95", "", "9000", false},  // a thunderstorm at the station, at any visibility
        // Sand: sent up to 5000 m only, in either group.
        {31, "07", "", "5000", false},
        {31, "07", "", "6000", true},
        {33, "", "07", "4000", false},
        {33, "", "07", "6000", true},  // the second group refuses the pick: nothing sent
        {31, "VCDS", "", "3000", true},
        // Freezing rain or drizzle of the past hour: held back only by freezing precipitation
        // of the same kind now, never by plain rain or drizzle.
        {24, "61", "", "4000", true},
        {24, "80", "", "4000", true},
        {24, "68", "", "4000", true},
        {24, "50", "", "4000", true},
        {24, "95", "", "4000", true},
        {24, "", "61", "4000", true},
        {24, "56", "", "4000", true},
        {24, "66", "", "4000", false},
        {24, "", "67", "4000", false},
        {67, "61", "", "4000", true},
        {67, "66", "", "4000", false},
        {57, "50", "", "4000", true},
        {57, "58", "", "4000", true},
        {57, "66", "", "4000", true},
        {57, "56", "", "4000", false},
        {57, "", "57", "4000", false},
        // Plain rain and drizzle keep their hold-back.
        {62, "61", "", "4000", false},
        {53, "", "50", "4000", false},
    };
    for (const Case& c : cases) {
        // Every cloud a pick may ask for, humidity for haze, a light wind.
        const std::array<std::string, 3> low = {"CB     3", "ST,FS  6", "SC     4"};
        const PickInputs obs{"8", "70", "3", c.prevailing, "", low, "NS     2"};
        const auto sent = [&](const std::string& pick, PickerMode m) -> std::string {
            if (pick.empty()) return "";
            if (pick.rfind("VC", 0) == 0) return vicinityReported(c.prevailing) ? pick : "";
            const PickPlan p = planPick(std::stoi(pick), m, obs, true);
            const auto& g = m == PickerMode::FirstMetar ? p.first : p.second;
            return p.outcome == PickPlan::Outcome::Accept && g ? g->slot : "";
        };
        const std::string first = sent(c.first, PickerMode::FirstMetar);
        const std::string second = sent(c.second, PickerMode::SecondMetar);
        const RecentPlan p = planRecent(c.recent, PickerMode::RecentMetar, first, second);
        EXPECT_EQ(p.group, c.sent ? recentCode(c.recent).text : "")
            << twoDigits(c.recent) << " beside '" << c.first << "' '" << c.second << "' at " << c.prevailing
            << " m: sends '" << first << "' '" << second << "'";
    }
}

TEST(RecentWeatherPlan, TextsFitTheRecordField) {
    for (int code = 0; code < 100; ++code) EXPECT_LE(recentCode(code).text.size(), 7u) << code;
}

TEST(RecentWeatherTips, OwnLinesAndTheSharedOnes) {
    EXPECT_STREQ(recentTipLine(6), " METAR  HZ                   SYNOP CODE   06");
    EXPECT_STREQ(recentTipLine(33), "METAR CODE REDS           SYNOP CODE 33");
    EXPECT_STREQ(recentTipLine(38), "METAR CODE BLSN             SYNOP CODE 38");
    EXPECT_STREQ(recentTipLine(5), weatherTip(5).codeLine);
    EXPECT_STREQ(recentTipLine(95), weatherTip(95).codeLine);
}

}  // namespace
