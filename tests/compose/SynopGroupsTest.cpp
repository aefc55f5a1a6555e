// The single SYNOP group coders: box texts in, exact group texts out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compose/SynopGroups.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "words/StationTypes.h"

namespace {

using namespace compose;
using std::nullopt;
using Opt = std::optional<std::string>;

// Nddff is one figure for the cloud amount, two for the direction in tens of degrees and two for
// the speed: "T", "360", "07" gives 1 36 07. A trace of cloud counts as 1 here, while amountFigure
// codes the same "TR" as 0. The direction texts carry trailing blanks in places ("VRB ", "000 "),
// so the coder must not depend on their width. VRB takes dd 99 only when there is a speed.
TEST(SynopWind, NddffAnd00fff) {
    struct Case {
        const char *N, *dir, *speed, *nddff;
        Opt fff;
    } cases[] = {
        {"TR", "VRB ", "3", "19903", nullopt},
        {"5", "VRB ", "00", "50000", nullopt},  // variable without speed: calm, dd 00
        {"5", "VRB ", "", "50000", nullopt},
        {"5", "VRB ", "1", "59901", nullopt},
        {"tr", "050", "12", "10512", nullopt},
        {"T", "360", "07", "13607", nullopt},
        {"0", "CALM", "00", "00000", nullopt},
        {"4", "000 ", "", "40000", nullopt},
        {"8", "270", "105", "82799", "00105"},  // 99 and 00fff, never "//"
        {"8", "270", "100", "82799", "00100"},
        {"8", "270", "99", "82799", "00099"},  // 99 units are "99 or more": 00fff tells which
        {"8", "270", "98", "82798", nullopt},
    };
    // A case with nullopt demands that no second group exists at all; an empty text in fff00 would
    // fail. The 00fff group comes in at 99, not at 100, because ff 99 alone cannot tell 99 from
    // more.
    for (const Case& c : cases) {
        const WindGroups w = windGroups(c.N, c.dir, c.speed);
        EXPECT_EQ(w.Nddff, c.nddff) << c.N << "|" << c.dir << "|" << c.speed;
        EXPECT_EQ(w.fff00, c.fff) << c.speed;
    }
    // The two empty boxes are not alike: an empty speed counts as 00 (see "000 " above), but a
    // speed without a direction is refused with an exception.
    EXPECT_THROW(windGroups("4", "", "5"), platform::RuntimeError);
}

// The scale changes its step twice. Up to 5000 m the figure is whole hundreds of metres, so 4950
// gives 49. From 6000 m it is whole kilometres plus 50, so 6999 gives 56 and 30000 gives 80.
// Beyond 30 km each 5 km adds one, so 32000 is still 80 and 35000 is 81. Figures 51 to 55 do not
// occur, hence 5500 stays at 50. Rounding to the nearest step would break the 99, 999 and 6999
// cases.
TEST(SynopWind, VisibilityFigureTruncatesToTheShorterDistance) {
    struct Case {
        double metres;
        const char* VV;
    } cases[] = {
        {50, "00"},    {99, "00"},    {100, "01"},   {150, "01"},   {250, "02"},   {960, "09"},
        {999, "09"},   {1000, "10"},  {1050, "10"},  {1099, "10"},  {4000, "40"},  {4950, "49"},
        {5000, "50"},  {5500, "50"},  {6000, "56"},  {6999, "56"},  {10000, "60"}, {30000, "80"},
        {32000, "80"}, {35000, "81"}, {40000, "82"}, {70000, "88"}, {75000, "89"},
    };
    for (const Case& c : cases) EXPECT_EQ(visibilityFigure(c.metres), c.VV) << c.metres;
}

// The cases sit on both sides of the limits: a base equal to a limit belongs to the higher figure,
// so 49 gives 0 but 50 gives 1, and 2499 gives 8 but 2500 gives 9. Zero or a negative base is not
// a low cloud but an unknown one, coded "/".
TEST(SynopWind, CloudBaseFigure) {
    struct Case {
        double base;
        const char* h;
    } cases[] = {{30, "0"},   {49, "0"},   {50, "1"},   {99, "1"},   {100, "2"},  {299, "3"},  {300, "4"},
                 {450, "4"},  {600, "5"},  {999, "5"},  {1000, "6"}, {1499, "6"}, {1500, "7"}, {2000, "8"},
                 {2499, "8"}, {2500, "9"}, {7000, "9"}, {0, "/"},    {-5, "/"}};
    for (const Case& c : cases) EXPECT_EQ(cloudBaseFigure(c.base), c.h) << c.base;
}

// Steps of 30 m run to 1500 m (290 / 30 = 9.67, so 09), then steps of 300 m plus 50 to 9000 m
// (1800 / 300 = 6, so 56), then 1500 m each to 21000 m, and 89 above that. Between 1500 and 1800 m
// the figure stays at 50, as 1650 shows; applying the 300 m rule there would give 55, which the
// scale leaves out.
TEST(SynopWind, HeightCodesAndVerticalVisibility) {
    struct Case {
        double metres;
        const char* hshs;
    } cases[] = {{0, "00"},     {30, "01"},    {150, "05"},  {290, "09"},  {300, "10"},
                 {1500, "50"},  {1650, "50"},  {1800, "56"}, {9000, "80"}, {10500, "81"},
                 {12000, "82"}, {21000, "88"}, {22000, "89"}};
    for (const Case& c : cases) EXPECT_EQ(heightCode(c.metres), c.hshs) << c.metres;

    // The group is "89/" followed by the height code of the box, here 150 / 30 = 5, so 05.
    EXPECT_EQ(verticalVisibilityGroup("150"), "89/05");
    EXPECT_EQ(verticalVisibilityGroup("1650"), "89/50");
    // One slash or two in the box both mean observed but not measurable, and still send a group.
    // An empty box sends none, and a text that is no number is refused.
    EXPECT_EQ(verticalVisibilityGroup("/"), "89///");
    EXPECT_EQ(verticalVisibilityGroup("//"), "89///");
    EXPECT_EQ(verticalVisibilityGroup(""), nullopt);
    EXPECT_THROW(verticalVisibilityGroup("x"), platform::RuntimeError);
}

// The group is the figure, a sign (0 or 1) and three digits of tenths: "-3.2" gives 1 1 032. The
// sign follows the value and not the text, so "-0.0" is coded as plus while "-0.4" keeps its 1.
// Further decimals do not lengthen the group ("12.34" gives 123), and a value of three whole
// digits has no room and gives nullopt.
TEST(SynopTemperature, SignAndTenths) {
    struct Case {
        char figure;
        const char* celsius;
        Opt group;
    } cases[] = {
        {'1', "12.3", "10123"},  {'1', "5.0", "10050"},   {'1', "0.5", "10005"},   {'1', "0.0", "10000"},
        {'1', "-0.0", "10000"},  {'1', "99.9", "10999"},  {'1', "-3.2", "11032"},  {'1', "-0.4", "11004"},
        {'1', "-12.5", "11125"}, {'1', "-50.1", "11501"}, {'1', "100", nullopt},   {'1', "-100", nullopt},
        {'2', "-0.1", "21001"},  {'9', "8.7", "90087"},   {'1', "12.34", "10123"},
    };
    for (const Case& c : cases) EXPECT_EQ(temperatureGroup(c.figure, c.celsius), c.group) << c.celsius;
    // An empty box throws, unlike a value that is too large, which only leaves the group out.
    // Callers have to handle both outcomes.
    EXPECT_THROW(temperatureGroup('2', ""), platform::RuntimeError);
}

TEST(SynopTemperature, HumidityTendencyPressureAnd850) {
    struct H {
        const char *in, *out;
    } humidity[] = {{"87.5", "088"},
                    {"86.5", "086"},
                    {"9.5", "010"},
                    {"10.5", "010"},
                    {"99.5", "100"},
                    {"100.0", "100"},
                    {"5.2", "005"},
                    {"0", "000"},
                    {"120", "   "},
                    // A humidity not there keeps the field's columns: "000".
                    {"", "000"},
                    {".", "000"},
                    {"-", "000"}};
    for (const H& c : humidity) EXPECT_EQ(humidityField(c.in), c.out) << c.in;

    // The change is coded in tenths on three digits (12.0 gives 120). The two inputs fail
    // differently: without the characteristic its place takes a slash, without the amount the
    // whole group goes.
    EXPECT_EQ(tendencyGroup("3", "0.7"), "53007");
    EXPECT_EQ(tendencyGroup("3", "1.5"), "53015");
    EXPECT_EQ(tendencyGroup("3", "12.0"), "53120");
    EXPECT_EQ(tendencyGroup("3", "0"), "53000");
    EXPECT_EQ(tendencyGroup("", "1.0"), "5/010");
    EXPECT_EQ(tendencyGroup("3", ""), nullopt);

    // Only the last four digits of the tenths are kept: 1012.3 is 10123 tenths and sends 0123, and
    // 1000.0 sends 0000. Below 1000 hPa nothing is lost, as 875.4 sends 8754.
    EXPECT_EQ(pressureGroup('3', "1012.3"), "30123");
    EXPECT_EQ(pressureGroup('3', "875.4"), "38754");
    EXPECT_EQ(pressureGroup('4', "998.7"), "49987");
    EXPECT_EQ(pressureGroup('4', "1000.0"), "40000");
    EXPECT_THROW(pressureGroup('4', "+++++"), platform::RuntimeError);

    // Five characters always: the last three digits of the height.
    EXPECT_EQ(height850Group("1523.4"), "48523");
    // Rounding comes before the thousands are cut, and ties go to the even metre: 1523.5 and
    // 1524.5 both become 1524 and send 524.
    EXPECT_EQ(height850Group("1523.5"), "48524");
    EXPECT_EQ(height850Group("1524.5"), "48524");
    EXPECT_EQ(height850Group("1050"), "48050");
    EXPECT_EQ(height850Group("1000"), "48000");
    EXPECT_EQ(height850Group("950"), "48950");
    // The same "+++++" that pressureGroup refuses with an exception merely leaves this group out.
    EXPECT_EQ(height850Group("+++++"), nullopt);

    // The field is kept only for an elevation from 750 to 2300 m, both ends included, and not at
    // the intermediate hour 03. The 749.9 and 2300.1 cases hold those ends exactly; a comparison
    // on rounded metres would let them in.
    struct F {
        const char *elevation, *hour;
        bool kept;
    } fields[] = {{"1200", "06", true},   {"1200", "03", false},   {"500", "06", false},
                  {"749.9", "12", false}, {"2300.1", "12", false}, {"750", "12", true},
                  {"2300", "00", true},   {"", "18", false}};
    for (const F& c : fields)
        EXPECT_EQ(height850Field("48523", c.elevation, c.hour), c.kept ? "48523" : "     ")
            << c.elevation << " " << c.hour;
    // With a fitting station and hour, a missing group still fills its five columns with blanks,
    // so the fields after it keep their place.
    EXPECT_EQ(height850Field(nullopt, "1200", "06"), "     ");
}

// The result comes from the genus named first, not from the figure at the end of the item: "AC,AS
// 7" gives 3 and "AS,AC  7" gives 4 although both end in 7. That last figure is the cloud type,
// which cloudTypeGroup uses instead.
TEST(SynopClouds, GenusAndAmountFigures) {
    EXPECT_EQ(genusFigure(CloudFamily::Low, "ST,FS  6"), "7");
    EXPECT_EQ(genusFigure(CloudFamily::Low, "FS,FCU 7"), "7");
    EXPECT_EQ(genusFigure(CloudFamily::Low, "CB     3"), "9");
    EXPECT_EQ(genusFigure(CloudFamily::Middle, "NS     2"), "5");
    EXPECT_EQ(genusFigure(CloudFamily::Middle, "AS     2"), "4");
    EXPECT_EQ(genusFigure(CloudFamily::Middle, "AC,AS  7"), "3");
    EXPECT_EQ(genusFigure(CloudFamily::Middle, "AS,AC  7"), "4");
    EXPECT_EQ(genusFigure(CloudFamily::High, "CC,CS  9"), "1");
    // Items are matched to the letter, including case and the number of blanks: "CU    1" has one
    // blank fewer than the valid "CU     1" and finds nothing.
    for (const char* none : {"       X", "       0", "      0", "cu     1", "CU    1"})
        EXPECT_EQ(genusFigure(CloudFamily::Low, none), "") << none;
    EXPECT_EQ(genusFigure(CloudFamily::Low, "AC     3"), "");  // not a low item
    EXPECT_EQ(amountFigure("TR"), "0");
    EXPECT_EQ(amountFigure("tr"), "0");
    EXPECT_EQ(amountFigure("3"), "3");
}

// Fills the five fixed places from a shorter list. The position carries meaning, with the low
// layers at 0 to 2, the middle one at 3 and the high one at 4, so a case that skips a level has to
// put `none` in between. Places not given become layers of amount 0, and entries after the fifth
// are ignored.
CloudLayers layers(std::vector<CloudLayer> l) {
    CloudLayers out;
    for (int i = 0; i < 5; ++i)
        out[i] = i < static_cast<int>(l.size()) ? l[i] : CloudLayer{"0", "0", "       0"};
    return out;
}

// Each group is 8, the amount, the genus and the height code: 3 oktas of CU at 600 m give 8 3 8
// 20, since 600 / 30 = 20. In the first case the amounts 3, 5 and 6 pass the thresholds 1, 3 and
// 5, and the layers above no longer qualify. Cumulonimbus is sent outside that walk, and a skipped
// layer leaves no gap, because the groups move up to the front slots.
TEST(SynopClouds, LayerGroupsChoice) {
    const CloudLayer none{"0", "0", "       0"};
    struct Case {
        const char* what;
        CloudLayers layers;
        // The text of the vertical visibility box as it is now; it decides whether `first` may
        // stay.
        const char* vertical;
        // A group already coded for the first slot. With the box at "150" it is kept as "89/05";
        // with the box empty it is stale and must not reach the slots.
        Opt first;
        std::array<Opt, 4> slots;
    } cases[] = {
        {"1-3-5 walk; middle and high not reported",
         layers({{"3", "600", "CU     2"},
                 {"5", "1200", "SC     5"},
                 {"6", "2000", "ST,FS  6"},
                 {"2", "3000", "AC     3"},
                 {"1", "7000", "CI     1"}}),
         "",
         nullopt,
         {"83820", "85640", "86756", nullopt}},
        {"overcast first layer hides the rest",
         layers({{"8", "300", "ST,FS  6"}, none, none, {"9", "X", "       X"}, {"X", "X", "       X"}}),
         "",
         nullopt,
         {"88710", nullopt, nullopt, nullopt}},
        {"CB first layer, layer 2 overcast, hidden middle and high",
         layers({{"2", "600", "CB     9"},
                 {"8", "900", "ST,FS  6"},
                 none,
                 {"9", "X", "       X"},
                 {"X", "X", "       X"}}),
         "",
         nullopt,
         {"82920", "88730", nullopt, nullopt}},
        {"trace first layer, CB in layer 2",
         layers({{"TR", "300", "CU     1"},
                 {"2", "900", "CB     9"},
                 none,
                 {"1", "3000", "AC     3"},
                 {"1", "7000", "CI     1"}}),
         "",
         nullopt,
         {"82930", "81360", "81073", nullopt}},
        {"no low cloud, middle layer",
         layers({none, none, none, {"4", "2400", "AS     2"}, none}),
         "",
         nullopt,
         {"84458", nullopt, nullopt, nullopt}},
        {"the amount-0 group of layer 1 leaves",
         layers({none, none, {"3", "900", "CB     9"}}),
         "",
         nullopt,
         {"83930", nullopt, nullopt, nullopt}},
        {"sky obscured keeps the vertical visibility",
         layers({}),
         "150",
         "89/05",
         {"89/05", nullopt, nullopt, nullopt}},
        {"a stale vertical-visibility group without a box leaves",
         layers({}),
         "",
         "89/05",
         {nullopt, nullopt, nullopt, nullopt}},
        {"2 oktas at 1650 m",
         layers({{"1", "300", "CU     1"}, {"5", "1650", "SC     5"}}),
         "",
         nullopt,
         {"81810", "85650", nullopt, nullopt}},
        // Two cumulonimbus layers: each gets its group besides the 1-3-5 walk.
        {"two CB low layers",
         layers({{"1", "600", "CU     1"},
                 {"1", "900", "CB     9"},
                 {"2", "1200", "CB     3"},
                 {"4", "3000", "AC     3"},
                 {"6", "7000", "CI     1"}}),
         "",
         nullopt,
         {"81820", "81930", "82940", "84360"}},
        {"three CB low layers",
         layers({{"2", "600", "CB     9"},
                 {"1", "900", "CB     9"},
                 {"3", "1500", "CB     3"},
                 {"5", "3000", "AC     3"}}),
         "",
         nullopt,
         {"82920", "81930", "83950", "85360"}},
        // A cumulonimbus is never dropped: a trace of it is Ns 1, and the layers above follow
        // as after any first layer of cumulonimbus.
        {"trace of CB as the first layer",
         layers(
             {{"TR", "600", "CB     9"}, none, none, {"1", "3000", "AC     3"}, {"3", "7000", "CI     1"}}),
         "",
         nullopt,
         {"81920", "81360", "83073", nullopt}},
        {"trace of CB, layer 2 above it",
         layers({{"tr", "450", "CB     3"}, {"3", "1200", "SC     5"}, {"5", "1500", "SC     4"}}),
         "",
         nullopt,
         {"81915", "83640", "85650", nullopt}},
        {"trace of CB beside a CB layer 2",
         layers({{"TR", "600", "CB     9"}, {"2", "900", "CB     9"}}),
         "",
         nullopt,
         {"81920", "82930", nullopt, nullopt}},
        {"trace of CB in layer 2 under a trace first layer",
         layers({{"TR", "300", "CU     1"}, {"TR", "900", "CB     9"}, none, {"1", "3000", "AC     3"}}),
         "",
         nullopt,
         {"81930", "81360", nullopt, nullopt}},
        {"a trace of another genus still leaves",
         layers({{"TR", "300", "CU     1"}, {"2", "900", "SC     5"}}),
         "",
         nullopt,
         {"82630", nullopt, nullopt, nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(layerGroups(c.layers, c.vertical, c.first), c.slots) << c.what;
    // A base that cannot be read stops the whole choice with an exception; it does not just drop
    // that layer.
    EXPECT_THROW(layerGroups(layers({{"3", "abc", "CU     1"}}), "", nullopt), platform::RuntimeError);
}

// The group is 8, an amount and the three type figures, read from the end of each item: "CU
// 2", "AC     3" and "CI     1" give 231. With no low cloud the amount is that of the middle
// level, so Nh "0" and middle "4" give 84020. An item ending in X becomes a slash. A total amount
// of 0 or 9 leaves the group out, whereas a mere trace still sends it with amount 0.
TEST(SynopClouds, CloudTypeGroup) {
    struct Case {
        const char *N, *Nh, *cl, *middleAmount, *cm, *ch;
        Opt group;
    } cases[] = {
        {"7", "3", "CU     2", "2", "AC     3", "CI     1", "83231"},
        {"8", "8", "ST,FS  6", "9", "       X", "       X", "886//"},
        {"5", "TR", "CU     1", "1", "AC     3", "CI     1", "81131"},
        {"5", "0", "      0", "4", "AS     2", "       0", "84020"},
        {"3", "3", "       X", "0", "       X", "       0", "83//0"},
        {"3", "0", "      0", "tr", "       0", "CI     1", "80001"},
        {"3", "0", "      0", "TR", "       0", "CI     1", "80001"},
        {"0", "0", "      0", "0", "       0", "       0", nullopt},
        {"9", "0", "      0", "0", "       0", "       0", nullopt},
    };
    for (const Case& c : cases) {
        const CloudTypeGroup g = cloudTypeGroup(c.N, c.Nh, c.cl, c.middleAmount, c.cm, c.ch);
        EXPECT_EQ(g.group, c.group) << c.N << " " << c.Nh << " " << c.cl;
    }
    // The type figures are also returned one by one, and must agree with the last three digits of
    // the group 83231.
    const CloudTypeGroup g = cloudTypeGroup("7", "3", "CU     2", "2", "AC     3", "CI     1");
    EXPECT_EQ(g.CL + g.CM + g.CH, "231");
}

// The minimum is coded at 03 with leading figure 2, the maximum at 15 with leading figure 1; sign
// and tenths follow as in temperatureGroup, so "-3.4" gives 2 1 034.
TEST(SynopExtremes, MinimumAndMaximumAtTheirHours) {
    EXPECT_EQ(minimumGroup("03", "-3.4"), "21034");
    EXPECT_EQ(minimumGroup("03", "0.0"), "20000");
    EXPECT_EQ(minimumGroup("03", "12.3"), "20123");
    EXPECT_EQ(minimumGroup("03", "-45.6"), "21456");
    EXPECT_EQ(minimumGroup("03", "100"), nullopt);
    EXPECT_EQ(maximumGroup("15", "12.5"), "10125");
    EXPECT_EQ(maximumGroup("15", "-0.5"), "11005");
    // At these hours even the unreadable "x" gives nullopt and no exception, so the hour has to be
    // checked before the value is read. Otherwise a box that does not matter at that hour could
    // block the message.
    for (const char* hour : {"06", "09", "21", "00"}) {
        EXPECT_EQ(minimumGroup(hour, "x"), nullopt) << hour;
        EXPECT_EQ(maximumGroup(hour, "x"), nullopt) << hour;
    }
    // At its own hour the minimum is required: an empty box is refused, while 100 above is only
    // left out.
    EXPECT_THROW(minimumGroup("03", ""), platform::RuntimeError);
}

// The group is 6, three figures of amount and a period figure. Below 1 mm the amount is 990 plus
// the tenths, so 0.3 gives 993 and a trace 990; from 1 mm it is whole millimetres, capped at 989.
// A tie goes up here (2.5 gives 003), unlike the humidity. The period figure depends on the
// station type, 1 to 4 at hour 06. No rain, an empty box or a slash sends a group at the main
// hours, but zero and the slash send none at 03 and 21.
TEST(SynopPrecipitation, SixHourGroup) {
    const std::string s24(words::kStationType24h);
    struct Case {
        const char *hour, *amount;
        std::string type;
        Opt group;
    } cases[] = {
        {"00", "0", s24, "60001"},
        {"03", "0", s24, nullopt},
        {"12", "", s24, "60001"},
        {"03", "TR", s24, "69901"},
        {"18", "/", s24, "6///1"},
        {"21", "/", s24, nullopt},
        {"00", "0.3", s24, "69931"},
        {"00", "0.9", s24, "69991"},
        {"00", "1", s24, "60011"},
        {"00", "2.5", s24, "60031"},
        {"00", "12.4", s24, "60121"},
        {"00", "12.45", s24, "60121"},
        {"00", "99.5", s24, "61001"},
        {"00", "988.4", s24, "69881"},
        {"00", "1200", s24, "69891"},
        {"00", "0.05", s24, nullopt},
        {"00", "abc", s24, nullopt},
        {"06", "5.0", s24, "60051"},
        {"06", "5.0", std::string(words::kStationType18h), "60052"},
        {"06", "5.0", std::string(words::kStationType12h), "60053"},
        {"06", "5.0", std::string(words::kStationType6h), "60054"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(precipitationGroup(c.hour, c.type, c.amount), c.group) << c.hour << " " << c.amount;
}

// Four figures hold tenths of a millimetre: 12.3 gives 0123. Since 9999 is taken by the trace,
// 999.9 has to stop at 9998. The group belongs to hour 06, so the same 12.3 gives nothing at 12.
TEST(SynopPrecipitation, TwentyFourHourGroup) {
    struct Case {
        const char *hour, *amount;
        Opt group;
    } cases[] = {{"06", "TR", "79999"},   {"06", "0", "70000"},     {"06", "0.5", "70005"},
                 {"06", "12.3", "70123"}, {"06", "999.9", "79998"}, {"06", "0.05", nullopt},
                 {"06", "1000", nullopt}, {"06", "/", "7////"},     {"12", "12.3", nullopt},
                 {"06", "", nullopt}};
    for (const Case& c : cases) EXPECT_EQ(precipitation24Group(c.hour, c.amount), c.group) << c.amount;
    // Unreadable text throws here, while precipitationGroup answers "abc" with nullopt.
    EXPECT_THROW(precipitation24Group("06", "x"), platform::RuntimeError);
}

// Soil temperature is coded as sign and tenths. A box that is empty or holds just "-" counts as
// not filled in and gives nullopt.
TEST(SynopSection3, SoilGroundSnow) {
    EXPECT_EQ(soilGroup("0"), "10000");
    EXPECT_EQ(soilGroup("12.3"), "10123");
    EXPECT_EQ(soilGroup("-2.5"), "11025");
    EXPECT_EQ(soilGroup("-0.4"), "11004");
    EXPECT_EQ(soilGroup("100.0"), nullopt);
    EXPECT_EQ(soilGroup(""), nullopt);
    EXPECT_EQ(soilGroup("-"), nullopt);
    // "-." is refused here, although groundFigures below takes the same text as no value.
    EXPECT_THROW(soilGroup("-."), platform::RuntimeError);

    // Whole degrees with the sign apart: 2.5 goes up to 03, and -0.4 keeps its minus sign although
    // the figure itself becomes 00.
    struct G {
        const char *in, *sn, *tg;
    } ground[] = {{"2.5", "0", "03"}, {"-2.5", "1", "03"}, {"-0.4", "1", "00"}, {"12.4", "0", "12"}};
    for (const G& c : ground) {
        auto f = groundFigures(c.in);
        // Must be ASSERT and not EXPECT: the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(f) << c.in;
        EXPECT_EQ(f->sn + f->tg, std::string(c.sn) + c.tg) << c.in;
    }
    for (const char* none : {"/", "", ".", "-", "-."}) EXPECT_FALSE(groundFigures(none)) << none;
    // 3EsnTgTg from the picked E and the box as it is now.
    EXPECT_EQ(groundGroup("2", "-2.5"), "32103");
    // A slash gives no figures but still sends the group with slashes. A missing E, in contrast,
    // removes the group whatever the temperature.
    EXPECT_EQ(groundGroup("2", "/"), "32///");
    EXPECT_EQ(groundGroup("", "-2.5"), nullopt);

    // A small depth is 997, even at 0.5; from there whole centimetres are sent, and 1.5 gives 002.
    // Inputs of 998 and 999 go through unchanged.
    struct S {
        const char* in;
        Opt sss;
    } snow[] = {{"0.4", "997"}, {"0.5", "997"}, {"1.5", "002"}, {"12", "012"},  {"998", "998"},
                {"999", "999"}, {"", nullopt},  {"/", nullopt}, {"//", nullopt}};
    for (const S& c : snow) EXPECT_EQ(snowDepthFigure(c.in), c.sss) << c.in;
    EXPECT_EQ(snowGroup("5", "012"), "45012");
    // A missing E becomes a slash here, while groundGroup drops its group for the same reason.
    EXPECT_EQ(snowGroup("", "012"), "4/012");
}

// The group is 5, three figures of tenths and the instrument figure: 4.3 with figure 2 gives 5 043
// 2. The kind tells the caller why there is no group. The order of the checks shows in the last
// two cases: an empty amount is Absent even without an instrument, but an "X" needs the instrument
// figure and reports its lack.
TEST(SynopSection3, EvaporationSunshineRadiation) {
    const std::string ggi(words::kEvaporationInstruments[2]);
    struct E {
        const char* mm;
        std::string instrument;
        EvaporationResult::Kind kind;
        const char* group;
    } evaporation[] = {
        {"4.3", ggi, EvaporationResult::Group, "50432"},
        {"0", ggi, EvaporationResult::Group, "50002"},
        {"12.5", std::string(words::kEvaporationInstruments[0]), EvaporationResult::Group, "51250"},
        {"X", ggi, EvaporationResult::Group, "5///2"},
        {"//", ggi, EvaporationResult::Group, "5///2"},
        {"", ggi, EvaporationResult::Absent, ""},
        {"-", ggi, EvaporationResult::Absent, ""},
        {"-1.2", ggi, EvaporationResult::Negative, ""},
        {"100.0", ggi, EvaporationResult::Absent, ""},
        // A station without an iE figure cannot code the group.
        {"4.3", "طشت", EvaporationResult::NoInstrumentFigure, ""},
        {"X", "", EvaporationResult::NoInstrumentFigure, ""},
        {"", "", EvaporationResult::Absent, ""},
    };
    for (const E& c : evaporation) {
        const EvaporationResult r = evaporationGroup(c.mm, c.instrument);
        EXPECT_EQ(r.kind, c.kind) << c.mm;
        // For each kind other than Group the text has to be empty, so nothing half coded can be
        // sent by mistake.
        EXPECT_EQ(r.group, c.group) << c.mm;
    }

    EXPECT_EQ(sunshineGroup("7.5"), "55075");
    EXPECT_EQ(sunshineGroup("12.3"), "55123");
    EXPECT_EQ(sunshineGroup("0"), "55000");
    EXPECT_EQ(sunshineGroup("/"), "55///");
    EXPECT_EQ(sunshineGroup("8.25"), "55082");  // to whole tenths, five characters
    EXPECT_EQ(sunshineGroup(""), nullopt);

    // The amount is the product of both inputs, sent on four digits: 5 times 4.2 is 21, so 0021.
    // 5000 times 3 is 15000, which has five digits, and the group is left out.
    EXPECT_EQ(radiationGroup("1234", "1"), "21234");
    EXPECT_EQ(radiationGroup("5", "4.2"), "20021");
    EXPECT_EQ(radiationGroup("/", "1"), "2////");
    EXPECT_EQ(radiationGroup("5000", "3"), nullopt);
    EXPECT_EQ(radiationGroup("", "1"), nullopt);
}

// Each number coder at the edge of what its group holds: the last value it codes, the first
// it leaves out, and values far beyond any integer either way.
TEST(SynopBounds, AValueTheGroupCannotHoldLeavesItOut) {
    struct Case {
        const char* what;
        // One signature for coders with different parameters and results; the lambdas below fix
        // the other arguments, and sunshineGroup and height850Group fit as they are.
        std::function<Opt(const char*)> code;
        const char* in;
        Opt out;
    };
    const auto temperature = [](const char* t) { return temperatureGroup('1', t); };
    const auto tendency = [](const char* t) { return tendencyGroup("2", t); };
    // humidityField reports a value out of range as three blanks, so these are turned into nullopt
    // to compare like the others.
    const auto humidity = [](const char* t) -> Opt {
        const std::string f = humidityField(t);
        return f == "   " ? nullopt : Opt(f);
    };
    const auto snow = [](const char* t) { return snowDepthFigure(t); };
    const auto ground = [](const char* t) { return groundGroup("2", t); };
    // Negative gets its own text, since otherwise a negative amount and one too large would both
    // read as nullopt and could be swapped unnoticed.
    const auto evaporation = [](const char* t) -> Opt {
        const EvaporationResult e = evaporationGroup(t, words::kEvaporationInstruments[1]);
        if (e.kind == EvaporationResult::Negative) return "negative";
        return e.kind == EvaporationResult::Group ? Opt(e.group) : nullopt;
    };
    const auto rain = [](const char* t) { return precipitationGroup("06", words::kStationType18h, t); };
    // The limits apply after rounding: humidity 100.5 goes to the even 100 and stays, 100.6
    // becomes 101 and leaves; snow 999.4 gives 999, but 999.5 would need four figures. The 850 hPa
    // height has no such limit of its own, as only its last three digits are sent: 1e18 still
    // gives 000, and 2e18 is refused.
    const Case cases[] = {
        {"temperature", temperature, "-99.9", "11999"},
        {"temperature", temperature, "100", nullopt},
        {"temperature", temperature, "1e19", nullopt},
        {"temperature", temperature, "-1e300", nullopt},
        {"tendency", tendency, "-99.9", "52999"},
        {"tendency", tendency, "100", nullopt},
        {"tendency", tendency, "1e300", nullopt},
        {"tendency", tendency, "-1e19", nullopt},
        {"humidity", humidity, "100.5", "100"},
        {"humidity", humidity, "100.6", nullopt},
        {"humidity", humidity, "1e400", nullopt},
        {"humidity", humidity, "-1e19", nullopt},
        {"850 hPa", height850Group, "1e18", "48000"},
        {"850 hPa", height850Group, "2e18", nullopt},
        {"850 hPa", height850Group, "1e300", nullopt},
        {"850 hPa", height850Group, "-1e19", nullopt},
        {"snow", snow, "999.4", "999"},
        {"snow", snow, "999.5", nullopt},
        {"snow", snow, "1e400", nullopt},
        {"snow", snow, "-1e19", nullopt},
        {"ground", ground, "99.4", "32099"},
        {"ground", ground, "-99.4", "32199"},
        {"ground", ground, "99.5", nullopt},  // 99.6 by the rule of a last 5: three figures
        {"ground", ground, "100", nullopt},
        {"ground", ground, "1500", nullopt},
        {"ground", ground, "1e19", nullopt},
        {"ground", ground, "-1e300", nullopt},
        {"evaporation", evaporation, "99.9", "59991"},
        {"evaporation", evaporation, "100", nullopt},
        {"evaporation", evaporation, "1e300", nullopt},
        {"evaporation", evaporation, "-1e300", "negative"},
        {"sunshine", sunshineGroup, "99.9", "55999"},
        {"sunshine", sunshineGroup, "100", nullopt},
        {"sunshine", sunshineGroup, "1e19", nullopt},
        {"sunshine", sunshineGroup, "-1e19", nullopt},
        // 989 is "989 mm or more"; the tenths below 1 mm are one figure.
        {"6-hour rain", rain, "989", "69892"},
        {"6-hour rain", rain, "1e300", "69892"},
        {"6-hour rain", rain, "-1e300", nullopt},
        {"6-hour rain", rain, "0.9999999999", "69992"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code(c.in), c.out) << c.what << " " << c.in;
    for (const char* t : {"1e19", "-1e19", "1e300"}) EXPECT_FALSE(groundFigures(t)) << t;
    // 1e400 reads as infinity and the product is not a number. Comparisons of order with that are
    // false, so a check that only asks whether the product is too large would let it through.
    EXPECT_EQ(radiationGroup("0", "1e400"), nullopt);  // 0 times infinity
}

// These coders answer a value beyond their integer range with an exception whose text is
// "Overflow". The helper checks type and text; ADD_FAILURE does not throw or return, so the calls
// after a missing refusal still run.
TEST(SynopBounds, GroupsWithoutAWayToLeaveOutRefuseTheValue) {
    auto overflow = [](const std::function<void()>& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << ": no refusal";
        } catch (const platform::RuntimeError& e) {
            EXPECT_STREQ(e.what(), "Overflow") << what;
        }
    };
    // 1e17 hPa is 1e18 tenths, whose last four digits are zeros, so it is still coded; twice that
    // is refused. The limit applies to the scaled value and not to the text in the box.
    EXPECT_EQ(pressureGroup('4', "1e17"), "40000");
    overflow([] { pressureGroup('4', "2e17"); }, "pressure 2e17");
    overflow([] { pressureGroup('4', "1e300"); }, "pressure 1e300");
    overflow([] { pressureGroup('3', "-1e19"); }, "pressure -1e19");

    // A speed that can be converted is capped in both groups: ff stops at 99 and 00fff at 999.
    // Only 1e19, which no longer converts, is refused.
    const WindGroups fast = windGroups("8", "270", "1e18");
    EXPECT_EQ(fast.Nddff, "82799");
    EXPECT_EQ(fast.fff00, "00999");
    overflow([] { windGroups("8", "270", "1e19"); }, "speed 1e19");
    overflow([] { windGroups("8", "1e300", "5"); }, "direction 1e300");
    overflow([] { windGroups("8", "-1e20", "5"); }, "direction -1e20");

    // Every height has a code figure.
    EXPECT_EQ(heightCode(21000), "88");
    // 21000 m is the last height with figure 88, so the least excess has to give 89. Huge values
    // of either sign end at 89 and 00 and do not throw, unlike the wind and pressure coders.
    EXPECT_EQ(heightCode(21000.1), "89");
    EXPECT_EQ(heightCode(1e300), "89");
    EXPECT_EQ(heightCode(-1e300), "00");
    EXPECT_EQ(verticalVisibilityGroup("1e300"), "89/89");
}

// The group is 7, two figures of present weather and one each for W1 and W2. A part not picked is
// filled with slashes to keep the five characters, and " b" counts as not picked. Only when
// nothing at all is picked is there no group.
TEST(SynopWeather, GroupFromThePicksWithSlashesForMissingParts) {
    struct Case {
        const char *ww, *W1, *W2;
        Opt group;
    } cases[] = {{"61", "6", "2", "76162"},
                 {"02", "", "", "702//"},
                 {"", "8", "", "7//8/"},
                 {" b", "1", "", "7//1/"},
                 {"", "", "", nullopt}};
    for (const Case& c : cases) EXPECT_EQ(weatherGroup(c.ww, c.W1, c.W2), c.group) << c.ww << c.W1 << c.W2;
}

// Five blanks, the form a left-out field has in the message, give an empty optional. The other two
// cases pin the length of the result: a single character comes back as one, and four characters
// come back as five.
TEST(WindRoseWind, AbsentGroupGivesNothing) {
    EXPECT_FALSE(windRoseWind("     ").has_value());
    EXPECT_EQ(windRoseWind("8").value(), "0");  // one character: not padded
    EXPECT_EQ(windRoseWind("0000").value(), "00000");
}

}  // namespace
