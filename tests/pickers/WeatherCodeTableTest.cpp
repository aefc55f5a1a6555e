// The present-weather code table: for each code and picker mode, with the observation values
// that decide it, what a pick writes, or the exact refusal or question.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "pickers/RecentWeather.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_feali.h"
#include "platform/text/Text.h"

namespace {

using namespace pickers;
using O = PickPlan::Outcome;
namespace m = pickers::msg;

constexpr const char* kNoType = "       0";

// An observation, built up from a quiet one: no cloud type, total cloud 5, humidity 70, a
// light wind and 3000 m of visibility, no minimum.
struct Obs : PickInputs {
    Obs() : PickInputs{"5", "70", "3", "3000", "", {kNoType, kNoType, kNoType}, kNoType, false} {}
    Obs& inHumidityMode() { return humidityMode = true, *this; }
    Obs& n(std::string v) { return totalCloud = std::move(v), *this; }
    Obs& hum(std::string v) { return humidity = std::move(v), *this; }
    Obs& ff(std::string v) { return wind = std::move(v), *this; }
    Obs& vis(std::string v) { return prevailing = std::move(v), *this; }
    Obs& min(std::string v) { return minimum = std::move(v), *this; }
    Obs& layer(int i, std::string v) { return low.at(i) = std::move(v), *this; }
    Obs& mid(std::string v) { return middle = std::move(v), *this; }
    Obs& cb() { return layer(0, "CB     3"); }
    Obs& st() { return layer(2, "ST,FS  6"); }
    Obs& sc() { return layer(1, "SC     4"); }
};

std::string group(const std::optional<GroupWrite>& g) {
    if (!g) return "-";
    return g->record + "|" + g->slot + "|" + (g->txtpic ? std::to_string(*g->txtpic) : "keep");
}

// What a mode-10 or mode-8 pick does: "record|slot|txtpic" of its group, or its refusal.
std::string metarOutcome(const PickPlan& p, PickerMode pickerMode) {
    if (p.outcome == O::Refuse) {
        if (p.message == m::kMetarRefusal) return "METAR";
        if (p.message == m::kPastWeatherRefusal) return "PAST";
        return "refused: " + p.message;
    }
    if (p.outcome != O::Accept) return "not decided";
    return group(pickerMode == PickerMode::FirstMetar ? p.first : p.second);
}

// The w'w' of each code as FM 15 (code table 4678) reports its phenomenon: intensity, SH, TS
// or FZ and every precipitation type; the record box holds what the message sends, and the
// second group keeps its own intensity.
struct Row {
    int code;
    Obs obs;             // passes the code's checks
    const char* first;   // mode 10
    const char* second;  // mode 8
};

const Row kRows[] = {
    {0, Obs(), "METAR", "PAST"},
    {1, Obs(), "METAR", "METAR"},
    {2, Obs(), "METAR", "METAR"},
    {3, Obs(), "METAR", "METAR"},
    {4, Obs(), "FU|FU|4", "FU|FU|4"},
    {5, Obs(), "HZ|HZ|5", "HZ|HZ|5"},
    {6, Obs(), "DU|DU|6", "DU|DU|6"},
    {7, Obs(), "SA|SA|7", "SA|SA|7"},
    {8, Obs(), "PO|PO|8", "PO|PO|8"},
    {9, Obs(), "VCDS|VCDS|9", "VCDS|VCDS|9"},
    {10, Obs().hum("85"), "BR|BR|10", "BR|BR|10"},
    {11, Obs().vis("800"), "MIFG|MIFG|11", "MIFG|MIFG|11"},
    {12, Obs().vis("800"), "MIFG|MIFG|12", "MIFG|MIFG|12"},
    {13, Obs(), "METAR", "METAR"},
    {14, Obs(), "METAR", "METAR"},
    {15, Obs(), "METAR", "METAR"},
    {16, Obs(), "METAR", "METAR"},
    {17, Obs().cb(), "TS|TS|17", "TS|TS|keep"},
    {18, Obs().ff("8"), "SQ|SQ|18", "SQ|SQ|18"},
    {19, Obs(), "+FC|+FC|19", "+FC|+FC|keep"},
    {20, Obs(), "METAR", "METAR"},
    {21, Obs(), "METAR", "METAR"},
    {22, Obs(), "METAR", "METAR"},
    {23, Obs(), "METAR", "METAR"},
    {24, Obs(), "METAR", "METAR"},
    {25, Obs(), "METAR", "METAR"},
    {26, Obs(), "METAR", "METAR"},
    {27, Obs(), "METAR", "METAR"},
    {28, Obs(), "METAR", "METAR"},
    {29, Obs(), "METAR", "METAR"},
    {30, Obs().ff("16").vis("800"), "DS|DS|30", "DS|DS|keep"},
    {31, Obs().ff("16").vis("800"), "DS|DS|31", "DS|DS|keep"},
    {32, Obs().ff("16").vis("800"), "DS|DS|32", "DS|DS|keep"},
    {33, Obs().ff("16").vis("800"), "+DS|+DS|33", "+DS|+DS|keep"},
    {34, Obs().ff("16").vis("800"), "+DS|+DS|34", "+DS|+DS|keep"},
    {35, Obs().ff("16").vis("800"), "+DS|+DS|35", "+DS|+DS|keep"},
    {36, Obs(), "DRSN|DRSN|36", "DRSN|DRSN|keep"},
    {37, Obs(), "DRSN|DRSN|37", "DRSN|DRSN|keep"},
    {38, Obs(), "BLSN|BLSN|38", "BLSN|BLSN|keep"},
    {39, Obs(), "BLSN|BLSN|39", "BLSN|BLSN|keep"},
    {40, Obs().hum("96").vis("800").n("9"), "VCFG|VCFG|40", "VCFG|VCFG|keep"},
    {41, Obs().hum("96").vis("800"), "BCFG|BCFG|41", "BCFG|BCFG|keep"},
    {42, Obs().hum("96").vis("800"), "FG|FG|42", "FG|FG|keep"},
    {43, Obs().hum("96").vis("800").n("9"), "FG|FG|43", "FG|FG|keep"},
    {44, Obs().hum("96").vis("800"), "FG|FG|44", "FG|FG|keep"},
    {45, Obs().hum("96").vis("800").n("9"), "FG|FG|45", "FG|FG|keep"},
    {46, Obs().hum("96").vis("800"), "FG|FG|46", "FG|FG|keep"},
    {47, Obs().hum("96").vis("800").n("9"), "FG|FG|47", "FG|FG|keep"},
    {48, Obs().hum("96").vis("800"), "FZFG|FZFG|48", "FZFG|FZFG|keep"},
    {49, Obs().hum("96").vis("800").n("9"), "FZFG|FZFG|49", "FZFG|FZFG|keep"},
    {50, Obs().st(), "-DZ|-DZ|50", "-DZ|-DZ|keep"},
    {51, Obs().st(), "-DZ|-DZ|51", "-DZ|-DZ|keep"},
    {52, Obs().st(), "DZ|DZ|52", "DZ|DZ|keep"},
    {53, Obs().st(), "DZ|DZ|53", "DZ|DZ|keep"},
    {54, Obs().st().vis("800"), "+DZ|+DZ|54", "+DZ|+DZ|keep"},
    {55, Obs().st().vis("800"), "+DZ|+DZ|55", "+DZ|+DZ|keep"},
    {56, Obs().st(), "-FZDZ|-FZDZ|56", "-FZDZ|-FZDZ|56"},
    {57, Obs().st(), "+FZDZ|+FZDZ|57", "+FZDZ|+FZDZ|keep"},
    {58, Obs(), "-DZRA|-DZRA|58", "-DZRA|-DZRA|58"},
    {59, Obs(), "+DZRA|+DZRA|59", "+DZRA|+DZRA|keep"},
    {60, Obs().sc(), "-RA|-RA|60", "-RA|-RA|60"},
    {61, Obs().sc(), "-RA|-RA|61", "-RA|-RA|61"},
    {62, Obs().sc(), "RA|RA|62", "RA|RA|keep"},
    {63, Obs().sc(), "RA|RA|63", "RA|RA|keep"},
    {64, Obs().sc(), "+RA|+RA|64", "+RA|+RA|keep"},
    {65, Obs().sc(), "+RA|+RA|65", "+RA|+RA|keep"},
    {66, Obs().sc(), "-FZRA|-FZRA|66", "-FZRA|-FZRA|66"},
    {67, Obs().sc(), "+FZRA|+FZRA|67", "+FZRA|+FZRA|keep"},
    {68, Obs().mid("NS     2"), "-RASN|-RASN|68", "-RASN|-RASN|68"},
    {69, Obs().mid("AS     2"), "+RASN|+RASN|69", "+RASN|+RASN|keep"},
    {70, Obs().sc(), "-SN|-SN|70", "-SN|-SN|70"},
    {71, Obs().sc(), "-SN|-SN|71", "-SN|-SN|71"},
    {72, Obs().sc(), "SN|SN|72", "SN|SN|keep"},
    {73, Obs().sc(), "SN|SN|73", "SN|SN|keep"},
    {74, Obs().sc().vis("800"), "+SN|+SN|74", "+SN|+SN|keep"},
    {75, Obs().sc().vis("800"), "+SN|+SN|75", "+SN|+SN|keep"},
    {76, Obs().sc(), "IC|IC|76", "IC|IC|keep"},
    {77, Obs().st(), "SG|SG|77", "SG|SG|keep"},
    {78, Obs(), "METAR", "METAR"},
    {79, Obs().layer(1, "CB     9"), "PL|PL|79", "PL|PL|keep"},
    {80, Obs().cb(), "-SHRA|-SHRA|80", "-SHRA|-SHRA|80"},
    {81, Obs().cb(), "+SHRA|+SHRA|81", "+SHRA|+SHRA|81"},
    {82, Obs().cb(), "+SHRA|+SHRA|82", "+SHRA|+SHRA|82"},
    {83, Obs().cb(), "-SHSNRA|-SHSNRA|83", "-SHSNRA|-SHSNRA|83"},
    {84, Obs().cb(), "+SHSNRA|+SHSNRA|84", "+SHSNRA|+SHSNRA|84"},
    {85, Obs().cb(), "-SHSN|-SHSN|85", "-SHSN|-SHSN|85"},
    {86, Obs().cb(), "+SHSN|+SHSN|86", "+SHSN|+SHSN|86"},
    {87, Obs().cb(), "-SHGS|-SHGS|87", "-SHGS|-SHGS|87"},
    {88, Obs().cb(), "+SHGS|+SHGS|88", "+SHGS|+SHGS|keep"},
    {89, Obs().cb(), "-SHGR|-SHGR|89", "-SHGR|-SHGR|89"},
    {90, Obs().cb(), "+SHGR|+SHGR|90", "+SHGR|+SHGR|keep"},
    {91, Obs(), "-RA|-RA|91", "-RA|-RA|keep"},
    {92, Obs(), "+RA|+RA|92", "+RA|+RA|keep"},
    {93, Obs(), "-SHGR|-SHGR|93", "-SHGR|-SHGR|keep"},
    {94, Obs(), "+SHGR|+SHGR|94", "+SHGR|+SHGR|keep"},
    {95, Obs().layer(2, "CB     9"), "TSRA|TSRA|95", "TSRA|TSRA|keep"},
    {96, Obs().cb(), "TSGR|TSGR|96", "TSGR|TSGR|keep"},
    {97, Obs().cb(), "+TSRA|+TSRA|97", "+TSRA|+TSRA|keep"},
    {98, Obs().cb(), "TS DS|TS DS|98", "TS DS|TS DS|keep"},
    {99, Obs().cb(), "+TSGR|+TSGR|99", "+TSGR|+TSGR|keep"},
};

// Every code with an observation that passes its checks, in each mode.
TEST(WeatherCodeTable, EveryCodeInEveryMode) {
    int expected = 0;
    for (const Row& r : kRows) {
        SCOPED_TRACE("code " + twoDigits(r.code));
        ASSERT_EQ(r.code, expected++);
        // The SYNOP ww accepts every code and writes no METAR group.
        const PickPlan synop = planPick(r.code, PickerMode::SynopWw, r.obs);
        EXPECT_EQ(synop.outcome, O::Accept);
        EXPECT_TRUE(synop.synop);
        EXPECT_FALSE(synop.first || synop.second);

        const PickPlan first = planPick(r.code, PickerMode::FirstMetar, r.obs);
        EXPECT_EQ(metarOutcome(first, PickerMode::FirstMetar), r.first);
        const PickPlan second = planPick(r.code, PickerMode::SecondMetar, r.obs);
        EXPECT_EQ(metarOutcome(second, PickerMode::SecondMetar), r.second);
        for (const PickPlan* p : {&first, &second}) {
            EXPECT_FALSE(p->synop);
            EXPECT_FALSE(p->first && p->second);
        }

        // Other modes (the placeholder of the second group, none, past weather) write
        // nothing; codes 11 and 13 refuse the recent-weather mode.
        for (PickerMode other : {PickerMode::None, PickerMode::W1, PickerMode::SecondMetarPlaceholder,
                                 PickerMode::RecentMetar, PickerMode::W2}) {
            const PickPlan p = planPick(r.code, other, r.obs);
            EXPECT_FALSE(p.synop || p.first || p.second);
            if (other == PickerMode::RecentMetar && (r.code == 11 || r.code == 13)) {
                EXPECT_EQ(p.outcome, O::Refuse);
                EXPECT_EQ(p.message, m::kPastWeatherRefusal);
            } else {
                EXPECT_EQ(p.outcome, O::Accept) << "mode " << static_cast<int>(other);
            }
        }
    }
    EXPECT_EQ(expected, 100);
}

// The three modes of the present-weather picks, short for the table below.
constexpr PickerMode Ww = PickerMode::SynopWw, First = PickerMode::FirstMetar,
                     Second = PickerMode::SecondMetar;

// A check that fails, or holds at its bound.
struct CheckCase {
    int code;
    PickerMode pickerMode;
    Obs obs;
    O outcome;
    std::string message;  // refusal or question; empty for an accepted pick
};

const std::string kFive =
    "با توجه به اينكه ديد افقي بيش از 5000 متر ميباشد براي هواي حاضر متار مورد استفاده واقع نميگيردد";

const CheckCase kChecks[] = {
    // Cloud amount: "TR" counts as one octa; an empty box as none.
    {3, Ww, Obs().n("0"), O::Refuse, m::kCloudZero},
    {3, Ww, Obs().n("TR"), O::Accept, ""},
    {14, Ww, Obs().n(""), O::Refuse, m::kCloudZero},
    {19, First, Obs().n("0"), O::Refuse, m::kCloudZero},
    // Haze and dust: humidity rounded half to even, at most 80.
    {5, Ww, Obs().hum("80.5"), O::Accept, ""},
    {5, Ww, Obs().hum("81"), O::Refuse, m::kHumidityAbove80},
    {6, First, Obs().hum("80.6"), O::Refuse, m::kHumidityAbove80},
    // Smoke to sand for the second group above 5000 m: each code's own blanks.
    {4, Second, Obs().vis("5000"), O::Accept, ""},
    {4, Second, Obs().vis("5001"), O::Refuse, std::string(11, ' ') + kFive + std::string(7, ' ')},
    {5, Second, Obs().vis("5001"), O::Refuse, std::string(12, ' ') + kFive + std::string(6, ' ')},
    {6, Second, Obs().vis("7000"), O::Refuse, std::string(10, ' ') + kFive + std::string(6, ' ')},
    {7, Second, Obs().vis("7000"), O::Refuse, std::string(9, ' ') + kFive + std::string(5, ' ')},
    // Mist: humidity at least 80, visibility 1000 to 9999; above 5000 m no second group.
    {10, Ww, Obs().hum("79.5"), O::Accept, ""},
    {10, Ww, Obs().hum("79.4"), O::Refuse, m::kHumidityBelow80},
    {10, First, Obs().hum(""), O::Refuse, m::kHumidityNotTyped},
    {10, Ww, Obs().hum("").inHumidityMode(), O::Refuse, m::kHumidityNotTypedInHumidityMode},
    // Haze asks for no humidity: an empty box is none above 80.
    {5, Ww, Obs().hum(""), O::Accept, ""},
    {10, Ww, Obs().hum("90").vis("999"), O::Refuse, m::kMistVisibility},
    {10, Ww, Obs().hum("90").vis("10000"), O::Refuse, m::kMistVisibility},
    {10, Ww, Obs().hum("90").vis("1000"), O::Accept, ""},
    {10, Ww, Obs().hum("90").vis("9999"), O::Accept, ""},
    {10, Second, Obs().hum("90").vis("5001"), O::Refuse, m::kAbove5000_10},
    // Shallow fog below 1000 m.
    {11, Ww, Obs().vis("999"), O::Accept, ""},
    {11, Ww, Obs().vis("1000"), O::Refuse, m::kAbove999},
    // Thunder without rain: a cumulonimbus (exactly "CB", five blanks, 3 or 9), then cloud.
    {17, Ww, Obs().layer(1, "CB     9").n("TR"), O::Accept, ""},
    {17, Ww, Obs().layer(1, "CB    3"), O::Refuse, m::kCloudType},
    {17, Ww, Obs().cb().n("0"), O::Refuse, m::kCloudZero},
    {17, Ww, Obs().n("0"), O::Refuse, m::kCloudType},
    // Squall: at least 8 m/s, an empty box counting as calm.
    {18, Ww, Obs().ff("8"), O::Accept, ""},
    {18, Ww, Obs().ff("7.9"), O::Refuse, m::kSquallWind},
    {18, Ww, Obs().ff(""), O::Refuse, m::kSquallWind},
    // The past hour: fog of the past hour is refused at less than 1000 m, before anything.
    {28, Ww, Obs().vis("999"), O::Refuse, m::kBelow1000Now},
    {28, First, Obs().vis("999"), O::Refuse, m::kBelow1000Now},
    {28, Ww, Obs().vis("1000"), O::Accept, ""},
    {21, First, Obs(), O::Refuse, m::kMetarRefusal},
    // Duststorms: wind at least 16, then visibility below 1000.
    {30, Ww, Obs().ff("15").vis("800"), O::Refuse, m::kStormWind},
    {31, Ww, Obs().ff("10").vis("800"), O::Refuse, m::kStormWind31},
    {33, Ww, Obs().ff("").vis("800"), O::Refuse, m::kStormWind},
    {32, Ww, Obs().ff("20").vis("999"), O::Accept, ""},
    {32, Ww, Obs().ff("20").vis("1000"), O::Refuse, m::kAbove999},
    {36, Ww, Obs().ff("0").vis("20000"), O::Accept, ""},
    // Fog: humidity 95 or more, then the sky, then visibility below 1000.
    {41, Ww, Obs().hum("94.5").vis("800"), O::Refuse, m::kHumidityBelow95},
    {41, Ww, Obs().hum("94.6").vis("800"), O::Accept, ""},
    // A humidity box emptied with the readings it comes from names them, in the observer's mode.
    {41, Ww, Obs().hum("").vis("800"), O::Refuse, m::kHumidityNotTyped},
    {45, First, Obs().hum("").vis("800").n("9"), O::Refuse, m::kHumidityNotTyped},
    {41, Ww, Obs().hum("").vis("800").inHumidityMode(), O::Refuse, m::kHumidityNotTypedInHumidityMode},
    {41, Ww, Obs().hum("0").vis("800"), O::Refuse, m::kHumidityBelow95},
    {42, Ww, Obs().hum("96").vis("800").n("9"), O::Refuse, m::kCloudNotNine},
    {42, Ww, Obs().hum("96").vis("800").n("TR"), O::Accept, ""},
    {43, Ww, Obs().hum("96").vis("800").n("TR"), O::Refuse, m::kCloudNine},
    {43, Ww, Obs().hum("90").n("5"), O::Refuse, m::kHumidityBelow95},
    {42, Ww, Obs().hum("96").vis("1000"), O::Refuse,
     std::string(9, ' ') + "ديد افقي مساوي ويابيشتر از 1000 متر ميباشد" + std::string(9, ' ')},
    {48, Ww, Obs().hum("96").vis("1000"), O::Refuse,
     std::string(5, ' ') + "ديد افقي مساوي ويابيشتر از 1000 متر ميباشد" + std::string(4, ' ')},
    // Drizzle: stratus in any low layer, else the question under an overcast sky.
    {50, Ww, Obs().layer(2, "ST,FS  6").n("0"), O::Accept, ""},
    {50, Ww, Obs().layer(0, "ST,FS 6").n("9"), O::Ask, m::kConfirmKind},
    {50, Ww, Obs().mid("NS     2").n("8"), O::Refuse, m::kCloudType},
    {56, Ww, Obs().n("TR"), O::Refuse, m::kCloudType},
    {52, Ww, Obs().st().vis("4000"), O::Accept, ""},
    {52, Ww, Obs().st().vis("4001"), O::Refuse, m::kDrizzleVisibility52},
    {53, Ww, Obs().st().vis("4001"), O::Refuse, m::kDrizzleVisibility53},
    {57, Ww, Obs().st().vis("4001"), O::Refuse, m::kDrizzleVisibility57},
    {54, Ww, Obs().st().vis("1000"), O::Refuse, m::kBelow1000},
    {58, Ww, Obs().n("0").vis(""), O::Accept, ""},
    // Rain: stratocumulus 4 or 5, or altostratus or nimbostratus; freezing rain never asks.
    {63, Ww, Obs().layer(1, "SC     4"), O::Accept, ""},
    {62, Ww, Obs().layer(0, "SC     5").n("9"), O::Accept, ""},
    {60, Ww, Obs().mid("AS     1").n("9"), O::Ask, m::kConfirmKind},
    {65, Ww, Obs().n("TR"), O::Refuse, m::kCloudType},
    {66, Ww, Obs().mid("AC     3").n("9"), O::Refuse, m::kCloudType},
    {69, Ww, Obs().layer(0, "SC    4"), O::Refuse, m::kCloudType},
    // Snow; snow grains need stratus; ice pellets a "CB     9" or a layered middle cloud.
    {70, Ww, Obs().mid("NS     2"), O::Accept, ""},
    {77, Ww, Obs().mid("NS     2").n("9"), O::Ask, m::kConfirmKind},
    {79, Ww, Obs().layer(0, "CB     3").n("9"), O::Refuse, m::kCloudType},
    {72, Ww, Obs().sc().vis("999"), O::Refuse, m::kSnowVisibility72},
    {72, Ww, Obs().sc().vis("1000"), O::Accept, ""},
    {74, Ww, Obs().sc().vis("1000"), O::Refuse, m::kSnowVisibility74},
    {74, Ww, Obs().sc().vis("999"), O::Accept, ""},
    {76, First, Obs().sc(), O::Accept, ""},  // diamond dust, "IC"
    {78, First, Obs().sc(), O::Refuse, m::kMetarRefusal},
    {78, Ww, Obs().n(""), O::Accept, ""},
    // Showers: a cumulonimbus; 83 to 85 ask under an overcast sky; 86 also 4000 m or less.
    {80, Ww, Obs().layer(0, "SC     4").n("9"), O::Refuse, m::kCloudType},
    {84, Ww, Obs().n("9"), O::Ask, m::kConfirmKind},
    {84, Ww, Obs().n("8"), O::Refuse, m::kCloudType},
    {86, Ww, Obs().cb().vis("4000"), O::Accept, ""},
    {86, Ww, Obs().cb().vis("4001"), O::Refuse, m::kShowerVisibility86},
    {86, Ww, Obs().n("9").vis("4001"), O::Refuse, m::kCloudType},
    {86, Ww, Obs().layer(0, "cb     3"), O::Refuse, m::kCloudType},
    // Thunderstorms need a cumulonimbus; rain or hail after one does not.
    {97, Ww, Obs().layer(0, "CU     2").layer(1, "SC     5").layer(2, ""), O::Refuse, m::kCloudType},
    {91, Ww, Obs().layer(0, "").layer(1, "").layer(2, "").mid(""), O::Accept, ""},
    // A visibility the checks need and the observer has not typed is asked for, not guessed.
    {11, Ww, Obs().vis(""), O::Refuse, m::kNoVisibility},
    {45, Ww, Obs().hum("97").n("9").vis("/"), O::Refuse, m::kNoVisibility},
    {4, First, Obs().vis(""), O::Refuse, m::kNoVisibility},
    {4, Ww, Obs().vis(""), O::Accept, ""},
};

// A phenomenon picked as present weather and again as recent weather is reported once: the
// recent-weather group is held back by the present weather's record text as the pick wrote
// it, in either METAR group.
TEST(WeatherCodeTable, RecentWeatherHeldBackByTheSamePhenomenonNow) {
    for (const Row& r : kRows) {
        const RecentCode& recent = recentCode(r.code);
        if (recent.kind != RecentCode::Kind::Group || recent.holdBack.empty()) continue;
        // Weather of the preceding hour is no present weather of a METAR: held back by what is
        // reported now, as the recent-weather picker's own table shows.
        if (r.code >= 20 && r.code <= 29) continue;
        SCOPED_TRACE("code " + twoDigits(r.code));
        const PickPlan first = planPick(r.code, PickerMode::FirstMetar, r.obs);
        const PickPlan second = planPick(r.code, PickerMode::SecondMetar, r.obs);
        ASSERT_TRUE(first.first && second.second);
        EXPECT_EQ(planRecent(r.code, PickerMode::RecentMetar, first.first->record, "").group, "");
        EXPECT_EQ(planRecent(r.code, PickerMode::RecentMetar, "", second.second->record).group, "");
        EXPECT_EQ(planRecent(r.code, PickerMode::RecentMetar, "", "").group, recent.text);
    }
}

TEST(WeatherCodeTable, ChecksAndTheirBounds) {
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE("code " + twoDigits(c.code) + " mode " + std::to_string(static_cast<int>(c.pickerMode)) +
                     " N '" + c.obs.totalCloud + "' U '" + c.obs.humidity + "' ff '" + c.obs.wind + "' VV '" +
                     c.obs.prevailing + "' VM '" + c.obs.minimum + "'");
        const PickPlan p = planPick(c.code, c.pickerMode, c.obs);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(p.message, c.message);
    }
}

// The answer to the question: Yes runs the checks that follow the cloud check, No writes
// nothing.
TEST(WeatherCodeTable, AnswersToTheQuestion) {
    const Obs overcast = Obs().n("9");
    PickPlan no = planPick(60, PickerMode::FirstMetar, overcast, false);
    EXPECT_EQ(no.outcome, O::Decline);
    EXPECT_FALSE(no.synop || no.first || no.second);

    PickPlan yes = planPick(60, PickerMode::FirstMetar, overcast, true);
    EXPECT_EQ(yes.outcome, O::Accept);
    EXPECT_EQ(group(yes.first), "-RA|-RA|60");

    // Code 53 with 5000 m: question, then its visibility refusal.
    EXPECT_EQ(planPick(53, PickerMode::SynopWw, Obs().n("9").vis("5000"), true).message,
              m::kDrizzleVisibility53);
    // Code 74 words its visibility refusal otherwise after Yes; code 75 does not.
    EXPECT_EQ(planPick(74, PickerMode::SynopWw, Obs().n("9").vis("1500"), true).message,
              m::kSnowVisibility74Confirmed);
    EXPECT_EQ(planPick(75, PickerMode::SynopWw, Obs().n("9").vis("1500"), true).message,
              m::kSnowVisibility74);
    // Code 76 for a METAR group: the question, then diamond dust, "IC".
    const PickPlan p76 = planPick(76, PickerMode::FirstMetar, Obs().n("9"), true);
    EXPECT_EQ(p76.outcome, O::Accept);
    EXPECT_EQ(group(p76.first), "IC|IC|76");
}

// A METAR group that is not reported above 5000 m leaves no slot and no code for the
// composers; smoke and sand keep their record text, haze, dust and mist an empty one.
TEST(WeatherCodeTable, FirstGroupAbove5000MetresIsNotReported) {
    EXPECT_EQ(group(planPick(4, PickerMode::FirstMetar, Obs().vis("6000")).first), "FU||0");
    EXPECT_EQ(group(planPick(7, PickerMode::FirstMetar, Obs().vis("5001")).first), "SA||0");
    EXPECT_EQ(group(planPick(5, PickerMode::FirstMetar, Obs().vis("7000")).first), "||0");
    EXPECT_EQ(group(planPick(6, PickerMode::FirstMetar, Obs().vis("7000")).first), "||0");
    EXPECT_EQ(group(planPick(10, PickerMode::FirstMetar, Obs().hum("90").vis("6000")).first), "||0");
    EXPECT_EQ(group(planPick(10, PickerMode::FirstMetar, Obs().hum("90").vis("5000")).first), "BR|BR|10");
}

// Smoke, haze, dust, sand and mist go in a METAR group only at a visibility of 5000 m or
// less that the message carries: the prevailing one, or the minimum where the message sends
// it (below 1500 m, or below half the prevailing one and below 5000 m). Not reported, the
// first group keeps no slot; the second is refused.
TEST(WeatherCodeTable, FiveKilometreLimitByTheVisibilityTheMessageCarries) {
    struct Case {
        const char *prevailing, *minimum;
        int code;
        PickerMode pickerMode;
        std::string outcome;  // "record|slot|txtpic", or "refused: " and the message
    };
    const std::string refused = "refused: ";
    const Case cases[] = {
        // A minimum the message leaves out: the prevailing visibility decides.
        {"8000", "4000", 10, First, "||0"},
        {"8000", "4000", 10, Second, refused + m::kMinimumNotReported},
        {"9000", "4600", 5, First, "||0"},
        {"9000", "4600", 4, First, "FU||0"},
        {"6000", "4000", 7, Second, refused + m::kMinimumNotReported},
        {"6000", "5500", 4, Second, refused + m::kAbove5000_04},  // the minimum above 5000 m too
        // A minimum the message sends: the weather goes with it.
        {"8000", "3000", 10, First, "BR|BR|10"},
        {"8000", "3000", 10, Second, "BR|BR|10"},
        {"9000", "4400", 4, First, "FU|FU|4"},
        {"12000", "4900", 5, First, "HZ|HZ|5"},
        {"7000", "1400", 10, Second, "BR|BR|10"},
        {"6000", "2900", 7, Second, "SA|SA|7"},
        // A minimum above the prevailing visibility is never sent and steers nothing.
        {"5000", "5300", 5, First, "HZ|HZ|5"},
        {"5000", "5300", 5, Second, "HZ|HZ|5"},
        {"4000", "6000", 6, First, "DU|DU|6"},
        // No minimum: the prevailing visibility alone, 5000 m the last reported.
        {"5000", "", 6, First, "DU|DU|6"},
        {"5001", "", 6, Second, refused + m::kAbove5000_06},
        {"5001", "", 7, First, "SA||0"},
        // The other checks still read the minimum typed: mist refuses 900 m.
        {"7000", "900", 10, First, refused + m::kMistVisibility},
        // The limit needs the prevailing visibility, and a minimum typed as a number.
        {"", "3000", 4, First, refused + m::kNoVisibility},
        {"8000", "4k", 4, Second, refused + m::kNoVisibility},
    };
    for (const Case& c : cases) {
        const Obs obs = Obs().hum(c.code == 10 ? "90" : "70").vis(c.prevailing).min(c.minimum);
        EXPECT_EQ(metarOutcome(planPick(c.code, c.pickerMode, obs), c.pickerMode), c.outcome)
            << twoDigits(c.code) << " mode " << static_cast<int>(c.pickerMode) << " VV " << c.prevailing
            << " VM " << c.minimum;
    }
    // The SYNOP ww knows no such limit.
    EXPECT_EQ(planPick(10, Ww, Obs().hum("90").vis("8000").min("4000")).outcome, O::Accept);
}

// A METAR pick's other checks read the visibility the message carries as well: a minimum typed
// above the prevailing one, never sent, steers none of them. The SYNOP ww reads the minimum typed.
TEST(WeatherCodeTable, MetarChecksReadTheVisibilityTheMessageCarries) {
    const std::string refused = "refused: ";
    const std::string fog44 = refused + std::string(8, ' ') + m::kFogVisibilityWords + std::string(5, ' ');
    const struct {
        const char *prevailing, *minimum;
        int code;
        PickerMode pickerMode;
        std::string outcome;
    } cases[] = {
        {"800", "1200", 10, First, refused + m::kMistVisibility},
        {"800", "1200", 44, First, "FG|FG|44"},
        {"800", "1200", 11, Second, "MIFG|MIFG|11"},
        {"800", "", 10, Second, refused + m::kMistVisibility},
        // Not below half the prevailing one, nor below 1500 m: the prevailing one decides.
        {"3000", "2000", 10, First, "BR|BR|10"},
        {"3000", "900", 44, First, "FG|FG|44"},  // sent: the fog goes with it
        {"1200", "900", 10, First, refused + m::kMistVisibility},
        {"1200", "", 44, Second, fog44},
    };
    for (const auto& c : cases) {
        const Obs obs = Obs().hum(c.code == 10 ? "90" : "97").vis(c.prevailing).min(c.minimum);
        EXPECT_EQ(metarOutcome(planPick(c.code, c.pickerMode, obs), c.pickerMode), c.outcome)
            << twoDigits(c.code) << " mode " << static_cast<int>(c.pickerMode) << " VV " << c.prevailing
            << " VM " << c.minimum;
    }
    EXPECT_EQ(planPick(10, Ww, Obs().hum("90").vis("800").min("1200")).outcome, O::Accept);
    EXPECT_EQ(planPick(44, Ww, Obs().hum("97").vis("800").min("1200")).outcome, O::Refuse);
}

TEST(WeatherCodeTable, ToolTipTexts) {
    EXPECT_STREQ(weatherTip(18).codeLine, "METAR CODE SQ           SYNOP CODE 18");
    EXPECT_EQ(platform::text::len(weatherTip(18).description), 352);
    EXPECT_STREQ(weatherTip(0).codeLine, " metar not code                 synop code  00");
    EXPECT_STREQ(weatherTip(41).description, " تكه هاي از مه ");
    EXPECT_STREQ(weatherTip(54).codeLine, "METAR CODE XXDZ         SYNOP CODE 54");
    // A line that names the METAR text names the one the pick sends.
    EXPECT_STREQ(weatherTip(76).codeLine, "METAR CODE IC         SYNOP CODE 76");
    EXPECT_STREQ(weatherTip(79).codeLine, "METAR CODE PL         SYNOP CODE 79");
    EXPECT_STREQ(weatherTip(87).codeLine, "METAR CODE -SHGS       SYNOP CODE 87");
    EXPECT_STREQ(weatherTip(98).codeLine, " METAR CODE TS DS        SYNOP CODE 98");
    // Each line names its own code; no two rows share a line or a description.
    std::set<std::string> lines, descriptions;
    for (int code = 0; code < 100; ++code) {
        const std::string line = weatherTip(code).codeLine;
        EXPECT_EQ(line.substr(line.size() - 2), twoDigits(code));
        EXPECT_TRUE(lines.insert(line).second) << code;
        EXPECT_TRUE(descriptions.insert(weatherTip(code).description).second) << code;
    }
    EXPECT_THROW(weatherTip(100), std::out_of_range);
    EXPECT_THROW(planPick(-1, PickerMode::SynopWw, Obs()), std::out_of_range);
}

TEST(WeatherCodeTable, SymbolPictures) {
    EXPECT_EQ(symbolPicture(4), "wmo/WeatherSymbol_WMO_PresentWeather_ww_04");
    EXPECT_EQ(symbolPicture(95), "wmo/WeatherSymbol_WMO_PresentWeather_ww_95");
}

}  // namespace
