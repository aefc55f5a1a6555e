// The METAR and SPECI group coders, each as a table of inputs and the exact group texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "MetarSyntax.h"
#include "compose/MetarGroups.h"
#include "compose/messages_metar.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

namespace {

using namespace compose;
using platform::RuntimeError;

// A plain METAR is stamped at minute 50 of the hour before the one given, so hour 06 on day 12
// becomes 120550Z. The half-hourly type takes its minute time unshifted, 0930 giving 070930Z. The
// SYN & MET type gets an empty group, though its UTC text is still filled in.
TEST(MetarTime, RoutineReportIsStampedTenMinutesBeforeItsHour) {
    struct Case {
        // Here utc is the hour or minute time in four figures before the ten minutes are taken
        // off, while group is the stamp that goes into the message, so the two differ for a plain
        // METAR.
        const char *type, *day, *hour, *minute, *utc, *group;
    };
    // Hour 00 falls back to 2350 of the day before: 12 becomes 11, and 31 becomes 30. The coder is
    // given no month and so cannot tell the last day of the previous one, which is why day 01
    // keeps its own 0000. A one-figure hour is filled first, 5 giving 0500 and then 0450, and
    // blanks round the day are dropped.
    for (const Case& c : std::vector<Case>{
             {"METAR    ", "12", "06", "", "0600", "120550Z"},
             {"METAR    ", "12", "01", "", "0100", "120050Z"},
             {"METAR    ", "12", "10", "", "1000", "120950Z"},
             {"METAR    ", "12", "15", "", "1500", "121450Z"},
             {"METAR    ", "12", "23", "", "2300", "122250Z"},
             {"METAR    ", "12", "00", "", "0000", "112350Z"},
             {"METAR    ", "10", "00", "", "0000", "092350Z"},
             {"METAR    ", "31", "00", "", "0000", "302350Z"},
             {"METAR    ", "01", "00", "", "0000", "010000Z"},  // no roll into the month before
             {"METAR    ", "12", "5", "", "0500", "120450Z"},
             {"METAR    ", "12", "0", "", "0000", "112350Z"},
             {"METAR(30')", "07", "09", "0930", "0930", "070930Z"},
             {"METAR(30')", " 12 ", "12", "1230", "1230", "121230Z"},
             {"SYN & MET", "12", "06", "", "0600", ""},
         }) {
        const MetarTime t = metarTimeGroup(c.type, c.day, c.hour, c.minute);
        EXPECT_EQ(t.utc, c.utc) << c.type << c.day << "/" << c.hour;
        EXPECT_EQ(t.group, c.group) << c.type << c.day << "/" << c.hour;
    }
}

TEST(MetarTime, AnHourOrDayThatIsNoneFailsInsteadOfWritingAWrongGroup) {
    // The valid hours end at 23. An hour of 24 is refused rather than read as 00 of the next day,
    // and "1a" shows that a number followed by other text is not cut down to its leading figures.
    for (const char* hour : {"", "24", "1a", "-1", "123"})
        EXPECT_THROW(metarTimeGroup("METAR    ", "12", hour, ""), RuntimeError) << hour;
    // The day is needed at any hour: it is refused when empty at 06, where no step back is due,
    // and when unreadable at 00, where a day has to be taken off.
    EXPECT_THROW(metarTimeGroup("METAR    ", "", "06", ""), RuntimeError);
    EXPECT_THROW(metarTimeGroup("METAR    ", "xx", "00", ""), RuntimeError);
}

// The result compares equal to the filled text, or tests false when refused, so a caller must
// check it before use. Zeros are added on the left, 5 meaning 0005 and not 0500. Blanks are not
// trimmed here, so " 930" is refused although it has four characters.
TEST(MetarTime, MinuteTimeIsFilledToFourDigitsOrRefused) {
    EXPECT_EQ(fillMinuteTime("5"), "0005");
    EXPECT_EQ(fillMinuteTime("30"), "0030");
    EXPECT_EQ(fillMinuteTime("930"), "0930");
    EXPECT_EQ(fillMinuteTime("1230"), "1230");
    for (const char* bad : {"", "12345", "9 30", "12a", " 930"}) EXPECT_FALSE(fillMinuteTime(bad)) << bad;
}

// The rows fit a factor of 1.946 knots to the metre per second, rounded to the nearest whole knot:
// 13 gives 25.298 and is written 25. The P99 form, the gust rule and the calm rule then work on
// the speeds so converted.
TEST(MetarWind, GroupsInKnots) {
    struct Case {
        const char *dir, *speed, *gust, *group;
    };
    // The gust is compared after rounding. A mean of 0 with a gust of 5 gives 9.73 knots, short of
    // 10, but both are first rounded to 0 and 10, so G10 is kept. With 5 and 10 the rounded
    // figures are 10 and 19, and the gust is dropped. Directions in figures are filled to three,
    // 90 becoming 090, while a word that is not recognised passes through as typed.
    for (const Case& c : std::vector<Case>{
             {"270", "5", "", "27010KT"},
             {"270", "5", "13", "27010G25KT"},
             {"270", "10", "", "27019KT"},  // 19.46
             {"270", "0", "", "27000KT"},
             {"270", "1", "", "27002KT"},
             {"90", "3", "", "09006KT"},
             {"VRB ", "2", "", "VRB04KT"},
             // Two figures of knots: 100 kt or more is P99, for the mean and the gust alike.
             {"360", "51", "", "36099KT"},   // 99.2
             {"360", "52", "", "360P99KT"},  // 101.2
             {"270", "60", "", "270P99KT"},  // 116.8
             {"270", "41", "60", "27080GP99KT"},
             {"270", "60", "70", "270P99GP99KT"},
             {"VRB ", "55", "", "VRBP99KT"},
             // A gust only 10 kt or more above the mean speed, in knots as the groups have them.
             {"180", "4", "2", "18008KT"},
             {"270", "10", "8", "27019KT"},
             {"270", "5", "10", "27010KT"},       // 19 kt: 9 above
             {"270", "5", "10.3", "27010G20KT"},  // 20 kt: 10 above
             {"270", "0", "5", "27000G10KT"},
             {"360", "40", "46", "36078G90KT"},
             {"360", "48", "54", "36093GP99KT"},
             // A variable direction at 0 kt is calm, its gust dropped as with the calm words.
             {"VRB ", "0", "", "00000KT"},
             {"VRB ", "00", "6", "00000KT"},
             {"VRB ", "1", "", "VRB02KT"},
             {"CALM", "0", "", "00000KT"},
             {"c", "2", "5", "00000KT"},  // calm drops the gust
             {"0", "0", "", "00000KT"},
             {"000 ", "00", "", "00000KT"},
             {"Calm", "0", "", "Calm00KT"},   // not a calm word
             {"245", "2.57", "", "24505KT"},  // 5.0012 knots
         }) {
        EXPECT_EQ(windGroup(c.dir, c.speed, c.gust), c.group) << c.dir << " " << c.speed << " " << c.gust;
    }
    // The mean speed is required, whereas an empty gust simply means none. A gust that is present
    // must be a number.
    EXPECT_THROW(windGroup("270", "", ""), RuntimeError);
    EXPECT_THROW(windGroup("270", "5", "x"), RuntimeError);
    // The calm words do not excuse an unreadable speed: it is parsed even though the calm group
    // would not show it.
    EXPECT_THROW(windGroup("CALM", "abc", ""), RuntimeError);
}

// Both bounds are filled to three figures and kept in the order given, so 350 to 10 stays 350V010
// across north instead of being sorted. With no first bound there is no group.
TEST(MetarWind, VariableDirection) {
    EXPECT_EQ(variableWindGroup("240", "300"), "240V300");
    EXPECT_EQ(variableWindGroup("80", "120"), "080V120");
    EXPECT_EQ(variableWindGroup("350", "10"), "350V010");
    EXPECT_EQ(variableWindGroup("", "300"), "");
}

// Values are cut down to their step, not rounded: 50 m steps below 800 m, 100 m steps below 5000
// m, and 1000 m steps below 10 km. So 799.9 gives 0750, 4999 gives 4900 and 9999.5 gives 9000. The
// rows sit on both sides of these limits, where a change of step or a switch to rounding would
// show first.
TEST(MetarVisibility, TruncatedToItsSteps) {
    struct Case {
        double v;
        const char* group;
    };
    // The direction letters follow the four figures, except at 10 km and more, where 9999 stands
    // alone even though letters were passed.
    for (const Case& c : std::vector<Case>{{0, "0000NE"},
                                           {49, "0000NE"},
                                           {50, "0050NE"},
                                           {99, "0050NE"},
                                           {100, "0100NE"},
                                           {149, "0100NE"},
                                           {150, "0150NE"},
                                           {799, "0750NE"},
                                           {800, "0800NE"},
                                           {999, "0900NE"},
                                           {1000, "1000NE"},
                                           {2350, "2300NE"},
                                           {4999, "4900NE"},
                                           {5000, "5000NE"},
                                           {9999, "9000NE"},
                                           {10000, "9999"},
                                           {799.9, "0750NE"},
                                           {9999.5, "9000NE"},
                                           {25000, "9999"}})
        EXPECT_EQ(visibilityGroup(c.v, "NE"), c.group) << c.v;
    // Without letters the group is just its four figures, the form used for a prevailing
    // visibility.
    EXPECT_EQ(visibilityGroup(3000, ""), "3000");
}

// The minimum is sent when it is below 1500 m, or below both 5000 m and half of the prevailing
// visibility. In either case its coded figure must also be lower than the coded prevailing one, so
// the outcome depends on the truncation of visibilityGroup as well as on the values typed.
TEST(MetarVisibility, MinimumWithItsDirectionOrNone) {
    struct Case {
        const char* minimum;
        double prevailing;
        const char* group;
    };
    // The half and the 5 km limits are tested on the metres as typed: 1999 beside 4000 passes,
    // since it is below 2000, although both 1999 and 1950 would be written 1900. The comparison
    // with the prevailing one uses the written figures: 1050 and 1090 both read 1000, so nothing
    // is sent, while 999 reads 0900 and goes out beside 1000.
    for (const Case& c : std::vector<Case>{
             {"800", 8000, "0800SW"},
             {"1250", 1300, "1200SW"},  // below 1500 m, whatever the prevailing one
             // Never the prevailing one or above, as the groups read.
             {"1499", 1000, ""},
             {"1200", 1000, ""},
             {"1000", 1000, ""},
             {"1050", 1090, ""},  // both 1000 in the message
             {"999", 1000, "0900SW"},
             {"100", 150, "0100SW"},
             {"100", 140, ""},          // both 0100
             {"1500", 2000, ""},        // 1500 m, not below half of 2000 m
             {"2000", 4000, ""},        // exactly half: not below it
             {"1999", 4000, "1900SW"},  // below half and below 5 km
             {"3000", 8000, "3000SW"},
             {"4999", 12000, "4900SW"},
             {"5000", 12000, ""},  // half of 12 km, but not below 5 km
             {"3000", 2000, ""},   // issue: a minimum above the prevailing one is none
             {"7000", 6000, ""},
             {"2000", 3000, ""},  // above half of 3000 m
             {"", 8000, ""},      // none reported: no group, letters or not
         }) {
        EXPECT_EQ(minimumVisibilityGroup(c.minimum, "SW", c.prevailing), c.group)
            << c.minimum << " beside " << c.prevailing;
    }
    // An unreadable minimum is an error and is not treated like an empty one, which would drop the
    // group without telling the observer.
    EXPECT_THROW(minimumVisibilityGroup("8 km", "SW", 8000), RuntimeError);
}

// The visibility the weather of the message goes with: the minimum only where it is sent.
TEST(MetarVisibility, ReportedVisibilityIsTheMinimumOnlyWhereItIsSent) {
    // This must make the same choice as minimumVisibilityGroup. If the two drifted apart, weather
    // that depends on visibility would be judged by a value the message does not contain. For
    // example 1400 beside 2000 is more than half but below 1500, so both of them use it.
    EXPECT_EQ(reportedVisibility("", 8000), 8000);
    EXPECT_EQ(reportedVisibility("3000", 8000), 3000);  // below half of 8000
    EXPECT_EQ(reportedVisibility("4000", 8000), 8000);  // not below half: left out
    EXPECT_EQ(reportedVisibility("1400", 2000), 1400);
    EXPECT_EQ(reportedVisibility("5300", 5000), 5000);  // above the prevailing one
    EXPECT_EQ(reportedVisibility("1200", 1000), 1000);
    EXPECT_THROW(reportedVisibility("4 km", 8000), RuntimeError);
}

TEST(MetarVisibility, VerticalVisibilityInThirtyMetreSteps) {
    struct Case {
        const char *metres, *group;
    };
    for (const Case& c : std::vector<Case>{{"/", "VV///"},
                                           {"//", "VV///"},
                                           {"0", "VV000"},
                                           {"29", "VV000"},
                                           {"30", "VV001"},
                                           {"299", "VV009"},
                                           {"300", "VV010"},
                                           {"1500", "VV050"},
                                           {"1501", "VV050"},
                                           {"1799", "VV059"},
                                           {"1800", "VV060"},
                                           {"9000", "VV300"},
                                           {"9001", "VV///"},  // not known
                                           {"9999", "VV///"},
                                           {"", ""},
                                           {"45.5", "VV001"}})
        EXPECT_EQ(verticalVisibilityGroup(c.metres), c.group) << c.metres;
    // Text with a unit and negative heights are refused instead of being turned into VV///,
    // because that group would tell the reader something the observer did not enter.
    EXPECT_THROW(verticalVisibilityGroup("300m"), RuntimeError);
    EXPECT_THROW(verticalVisibilityGroup("-30"), RuntimeError);
}

// An obscured sky always has its vertical visibility, the message's only sky group.
TEST(MetarVisibility, ObscuredSkyAlwaysHasItsVerticalVisibility) {
    // A total cloud of 9 marks the obscured sky. There an empty box becomes VV///, unlike in
    // verticalVisibilityGroup, which returns nothing for it. For totals such as 8 or TR the empty
    // box still means no group.
    EXPECT_EQ(messageVerticalVisibility("9", "1800"), "VV060");
    EXPECT_EQ(messageVerticalVisibility("9", ""), "VV///");
    EXPECT_EQ(messageVerticalVisibility("9", "9500"), "VV///");
    EXPECT_EQ(messageVerticalVisibility("8", ""), "");
    EXPECT_EQ(messageVerticalVisibility("TR", ""), "");
}

// The sky qualifies when it is clear, or when it has no convective cloud and its base is above
// both 1500 m and the obstacle height. A qualifying sky gives CAVOK at 10 km and otherwise SKC or
// NSC. A base of 1800 over an obstacle of 300 thus gives CAVOK at 10000 m and NSC at 8000 m. When
// neither comes out, the sky has to be told by cloud groups or a vertical visibility.
TEST(MetarSky, CavokSkcAndNsc) {
    struct Case {
        const char* n;
        double v;
        bool convective;
        double base, obstacle;
        bool cavok;
        const char* word;
    };
    // The two limits on the base are strict and separate. A base of 1500 fails the first one, 1800
    // over an obstacle of 1800 fails the second, and 1700 under an obstacle of 1900 passes the
    // first but not the second. An obscured sky, total 9, gets no word even with a high base.
    for (const Case& c : std::vector<Case>{
             {"0", 10000, true, 0, 0, true, ""},  // a clear sky looks at nothing else
             {"0", 8000, false, 0, 0, false, "SKC"},
             {"3", 10000, false, 1800, 300, true, ""},
             {"3", 10000, false, 1800, 1800, false, ""},  // equal to the obstacle is not enough
             {"3", 10000, true, 1800, 300, false, ""},
             {"3", 8000, false, 1800, 300, false, "NSC"},
             {"TR", 8000, false, 1800, 300, false, "NSC"},
             {"3", 10000, false, 1500, 300, false, ""},  // not above 1500 m
             {"3", 8000, false, 1200, 300, false, ""},
             {"5", 12000, false, 2000, 1600, true, ""},
             {"5", 12000, false, 1700, 1900, false, ""},
             {"9", 12000, false, 3000, 0, false, ""},
             {"9", 8000, false, 3000, 0, false, ""},
             {"0", 9999.5, false, 0, 0, true, ""},  // CAVOK or SKC, never both
         }) {
        const SkyWords w = skyWords({c.n, c.v, c.convective, c.base, c.obstacle});
        EXPECT_EQ(w.cavok, c.cavok) << c.n << " " << c.v << " " << c.base;
        EXPECT_EQ(w.skcNsc, c.word) << c.n << " " << c.v << " " << c.base;
    }
    // The total cloud has to be written exactly: TR is accepted above, but tr and an empty box are
    // errors. Taking them for a clear sky would put a false SKC or CAVOK in the message.
    EXPECT_THROW(skyWords({"tr", 8000, false, 0, 0}), RuntimeError);
    EXPECT_THROW(skyWords({"", 8000, false, 0, 0}), RuntimeError);
}

TEST(MetarSky, PresentWeatherAndMinimumVisibility) {
    struct Case {
        const char* what;
        // The last two flags are the reported minimum visibility and then the present weather
        // phenomenon. The table of the previous test leaves both out, which means false.
        SkyInputs in;
        bool cavok;
        const char* word;
    };
    // Prevailing visibility, total cloud, cloud and obstacle as CAVOK would have them.
    for (const Case& c : std::vector<Case>{
             {"phenomenon, a few clouds high up", {"3", 12000, false, 1800, 300, false, true}, false, "NSC"},
             {"phenomenon under a clear sky", {"0", 12000, false, 0, 0, false, true}, false, "SKC"},
             {"phenomenon, cumulonimbus", {"3", 12000, true, 1800, 300, false, true}, false, ""},
             {"phenomenon, low cloud", {"6", 12000, false, 600, 300, false, true}, false, ""},
             // A reported minimum rules out CAVOK only: the sky is told all the same.
             {"minimum reported", {"3", 12000, false, 1800, 300, true, false}, false, "NSC"},
             {"minimum reported, clear sky", {"0", 8000, false, 0, 0, true, false}, false, "SKC"},
             {"minimum reported, clear at 10 km", {"0", 12000, false, 0, 0, true, false}, false, "SKC"},
             {"minimum reported, NSC clouds", {"3", 8000, false, 1800, 300, true, false}, false, "NSC"},
             {"minimum reported, low cloud", {"6", 12000, false, 600, 300, true, false}, false, ""},
             {"minimum reported, sky obscured", {"9", 12000, false, 0, 0, true, false}, false, ""},
         }) {
        // Either flag forbids CAVOK but leaves the judgement of the sky alone. With 12000 m and a
        // base of 1800 over 300, CAVOK would be due without the flags; with one of them set the
        // answer falls back to NSC, and for a clear sky to SKC. Low or convective cloud still
        // gives no word.
        const SkyWords w = skyWords(c.in);
        EXPECT_EQ(w.cavok, c.cavok) << c.what;
        EXPECT_EQ(w.skcNsc, c.word) << c.what;
    }
}

// The question is whether the weather forbids CAVOK, so it turns on what was picked and what
// reaches the message. Nothing picked is no phenomenon. Weather in the vicinity counts only once
// it has a group, and a sky-state letter only when a second group goes with it.
TEST(MetarSky, WhatCountsAsAPhenomenonForCavok) {
    struct Case {
        // The fields are the entry in the record, whether anything was picked, whether it is in
        // the vicinity, and the first and second weather groups of the message.
        PresentWeather w;
        bool phenomenon;
    };
    for (const Case& c : std::vector<Case>{
             {{"-RA", true, false, "-RA", ""}, true},
             {{" b", true, false, "", ""}, false},      // a sky-state letter
             {{" b", true, false, "", "BR"}, true},     // ... with a second group
             {{"", true, false, "", ""}, true},         // picked, not reported at this visibility
             {{"FU", true, false, "", ""}, true},       // the same, kept in the record
             {{"", false, false, "", ""}, false},       // nothing picked: the CAVOK check asks
             {{"VCSH", true, true, "", ""}, false},     // vicinity, not in the message
             {{"VCSH", true, true, "VCSH", ""}, true},  // vicinity in the message
         })
        EXPECT_EQ(isWeatherPhenomenon(c.w), c.phenomenon)
            << "'" << c.w.first << "' " << c.w.picked << c.w.vicinity << " " << c.w.firstGroup;
}

// Both functions compare the whole text, blanks included, without trimming or changing case. The
// leading blank is what sets the sky-state letter " b" apart from other entries, so trimming a
// record before the call would make it unrecognisable.
TEST(MetarSky, SkyStateLettersAndConvectiveTypes) {
    for (const char* s : {" b", " bc", " c", " o", " by", " bcy", " cy", " oy"})
        EXPECT_TRUE(isSkyStateLetter(s));
    for (const char* s : {"b", "", "-RA", "VCSH", " b "}) EXPECT_FALSE(isSkyStateLetter(s)) << s;
    // The type box is eight characters wide with its figure in the last place, and "CB    3" with
    // one blank too few does not match. Among the CU entries here the figure decides: 2 is
    // convective, 1 is not.
    for (const char* s : {"CU     2", "CB     3", "CB     9"}) EXPECT_TRUE(isConvectiveType(s));
    for (const char* s : {"CU     1", "SC     4", "cb     3", "CB    3", "       0"})
        EXPECT_FALSE(isConvectiveType(s));
}

// Builds the five layers the cloud functions take from the few a test names. The order matters:
// the first three are the low layers, which carry a type, and the last two are the middle and the
// high one.
FiveLayers layers(std::vector<CloudBoxes> five) {
    FiveLayers out;
    for (size_t i = 0; i < five.size() && i < 5; ++i) out[i] = five[i];
    // Unnamed layers get amount and base 0, as an entry form without cloud would have them. The
    // low ones also get the "no type" text, and the upper two an empty type. If five or more were
    // passed, this loop does not run and the extra ones are ignored.
    for (size_t i = five.size(); i < 5; ++i) out[i] = {"0", "0", i < 3 ? "       0" : ""};
    return out;
}

// The check finds a total cloud that no layer accounts for. A total of 0 or 9 needs no layers, so
// all zeros are fine there, but beside a total of 5 they are reported as missing. TR in any layer
// counts as an amount, while tr does not.
TEST(MetarClouds, EntryCheckOfTheAmounts) {
    const auto zero = layers({});
    EXPECT_FALSE(cloudAmountsMissing(zero, "0"));
    EXPECT_FALSE(cloudAmountsMissing(zero, "9"));
    EXPECT_TRUE(cloudAmountsMissing(zero, "5"));
    EXPECT_FALSE(cloudAmountsMissing(layers({{"0", "0", ""}, {"TR", "0", ""}}), "5"));
    EXPECT_TRUE(cloudAmountsMissing(layers({{"tr", "0", ""}}), "5"));
    auto x = zero;
    // An X is an answer in itself, and this one sits in the fifth layer, so the check has to look
    // at the upper layers as well as the low ones.
    x[4].amount = "X";
    EXPECT_FALSE(cloudAmountsMissing(x, "5"));
}

TEST(MetarClouds, HeightGroupsAndAmountWords) {
    struct Case {
        const char *metres, *group;
    };
    for (const Case& c : std::vector<Case>{{"0", "000"},
                                           {"29", "000"},
                                           {"30", "001"},
                                           {"59.8", "001"},
                                           {"59.9", "002"},
                                           {"600", "020"},
                                           {"1500", "050"},
                                           {"2500", "083"},
                                           {"3300", "110"},
                                           {"3900", "130"},
                                           {"6900", "230"}})
        EXPECT_EQ(cloudHeightGroup(c.metres), c.group) << c.metres;
    EXPECT_THROW(cloudHeightGroup("X"), RuntimeError);
    // The index is the amount in oktas. Zero gives FEW because a trace, or a convective layer
    // entered with amount 0, still has to be written with some word. Nine has no word, so a caller
    // must not build a group from it.
    const std::vector<std::string> words = {"FEW", "FEW", "FEW", "SCT", "SCT",
                                            "BKN", "BKN", "BKN", "OVC", ""};
    for (int a = 0; a <= 9; ++a) EXPECT_EQ(cloudAmountWord(a), words[a]) << a;
}

// The result is the base as it was typed, not a number, so 600 is returned and not 0600 when both
// stand for the same height. With a total of 9 the layers are ignored and the vertical visibility
// is returned instead; with no usable layer the previous value is kept.
TEST(MetarClouds, LowestBaseOfAllLayers) {
    struct Case {
        std::vector<CloudBoxes> l;
        const char *n, *previous, *vv, *lowest;
    };
    // In the first row the third layer has an amount of 1 but a base of 0, and is passed over in
    // favour of 600. Layers whose amount or base is X are skipped without an error, as the row
    // with the overcast at 300 shows.
    for (const Case& c : std::vector<Case>{
             {{{"3", "900", ""}, {"2", "600", ""}, {"1", "0", ""}}, "5", "", "", "600"},
             {{{"2", "2000", ""}, {"0", "0", ""}, {"0", "0", ""}, {"3", "1800", ""}}, "5", "", "", "1800"},
             {{{"0", "0", ""}, {"0", "0", ""}, {"0", "0", ""}, {"3", "3600", ""}, {"2", "3300", ""}},
              "5",
              "",
              "",
              "3300"},
             // a gap in the low layers hides nothing
             {{{"0", "0", ""}, {"5", "600", ""}, {"0", "0", ""}, {"3", "2400", ""}}, "5", "", "", "600"},
             {{{"8", "300", ""}, {"0", "0", ""}, {"0", "0", ""}, {"9", "X", ""}, {"X", "X", ""}},
              "8",
              "",
              "",
              "300"},
             {{}, "3", "1234", "", "1234"},
             {{{"3", "600", ""}}, "9", "1234", "/", "/"},
             {{{"3", "600", ""}, {"3", "0600", ""}}, "5", "", "", "600"},  // of two equal, the first
         }) {
        // The call takes the previous value before the total cloud, whereas the table lists the
        // total first. Both are text, so the compiler would not notice a swap.
        EXPECT_EQ(lowestCloudBase(layers(c.l), c.previous, c.n, c.vv), c.lowest) << c.lowest;
    }
}

// Convective layers are written whatever their amount and take no place in the okta rule. For the
// others, the first group is the lowest layer of any amount, the second the next one of 3 oktas or
// more, and the third the next one of 5 or more. With amounts 1, 2 and 4 this gives the first and
// the third layer, as the 4 meets the second condition and the 2 does not.
TEST(MetarClouds, GroupsByTheOktaRuleAfterEveryConvectiveLayer) {
    struct Case {
        const char* what;
        std::vector<CloudBoxes> l;
        std::vector<std::string> groups;
    };
    const char* none = "       0";
    // Merging joins convective layers that share a base and adds their oktas: 3 of CB and 2 of TCU
    // at 600 give 5, hence BKN020CB. CB wins over TCU, and two TCU stay TCU. The bases are
    // compared as typed, so 600 and 0600 remain two layers although both are written 020. A merged
    // layer still takes no place in the okta rule, so the layers above it start again with the
    // first condition.
    for (const Case& c : std::vector<Case>{
             {"2nd of exactly 2 oktas passed over",
              {{"2", "600", none}, {"2", "1200", none}, {"5", "2400", none}},
              {"FEW020", "BKN080"}},
             {"three layers at most",
              {{"3", "450", none},
               {"4", "900", none},
               {"6", "1500", none},
               {"7", "3000", ""},
               {"8", "6000", ""}},
              {"SCT015", "SCT030", "BKN050"}},
             {"1-3-5", {{"1", "300", none}, {"2", "600", none}, {"4", "900", none}}, {"FEW010", "SCT030"}},
             {"CB does not count in the rule",
              {{"2", "600", "CB     3"}, {"1", "900", none}},
              {"FEW020CB", "FEW030"}},
             {"TCU in the middle",
              {{"1", "300", "CU     1"},
               {"3", "900", "CU     2"},
               {"5", "1500", none},
               {"0", "0", ""},
               {"6", "6000", ""}},
              {"FEW010", "SCT030TCU", "BKN050", "BKN200"}},
             {"a gap in the low layers hides nothing",
              {{"0", "0", none}, {"5", "900", none}, {"0", "0", none}, {"3", "2400", ""}, {"5", "6000", ""}},
              {"BKN030", "SCT080", "BKN200"}},
             {"convective layers behind an empty first layer",
              {{"0", "0", none}, {"3", "900", "CB     3"}, {"2", "1200", none}},
              {"SCT030CB", "FEW040"}},
             {"convective whatever its amount",
              {{"1", "600", none}, {"0", "0", "CB     3"}},
              {"FEW020", "FEW000CB"}},
             {"all three low layers convective, then the rule",
              {{"2", "300", "CB     3"},
               {"3", "600", "CU     2"},
               {"1", "900", "CB     9"},
               {"4", "3000", ""},
               {"6", "6000", ""}},
              {"FEW010CB", "SCT020TCU", "FEW030CB", "SCT100", "BKN200"}},
             {"above an overcast",
              {{"3", "600", none}, {"0", "0", none}, {"0", "0", none}, {"8", "3000", ""}, {"9", "X", ""}},
              {"SCT020", "OVC100"}},
             {"traces",
              {{"TR", "300", none},
               {"0", "0", none},
               {"0", "0", none},
               {"TR", "3000", ""},
               {"tr", "6000", ""}},
              {"FEW010"}},
             // A trace is FEW at any level: the lowest layer of any amount.
             {"a middle trace alone",
              {{"0", "0", none}, {"0", "0", none}, {"0", "0", none}, {"TR", "1500", ""}, {"0", "0", ""}},
              {"FEW050"}},
             {"a high trace alone",
              {{"0", "0", none}, {"0", "0", none}, {"0", "0", none}, {"0", "0", ""}, {"TR", "7500", ""}},
              {"FEW250"}},
             {"a middle trace below two oktas of high cloud",
              {{"0", "0", none}, {"0", "0", none}, {"0", "0", none}, {"TR", "3000", ""}, {"2", "6000", ""}},
              {"FEW100"}},
             {"merge of 1 and 2",
              {{"3", "600", "CB     3"}, {"2", "600", "CU     2"}, {"6", "1500", none}, {"5", "3000", ""}},
              {"BKN020CB", "BKN050", "BKN100"}},
             {"merge of 2 and 3",
              {{"2", "300", none},
               {"3", "900", "CB     9"},
               {"3", "900", "CU     2"},
               {"3", "3000", ""},
               {"6", "6000", ""}},
              {"FEW010", "BKN030CB", "SCT100", "BKN200"}},
             {"two TCU stay TCU", {{"1", "600", "CU     2"}, {"2", "600", "CU     2"}}, {"SCT020TCU"}},
             {"exactly 8 merged", {{"5", "600", "CB     3"}, {"3", "600", "CB     9"}}, {"OVC020CB"}},
             {"typed bases differ",
              {{"5", "600", "CB     3"}, {"4", "0600", "CB     9"}},
              {"BKN020CB", "SCT020CB"}},
             {"three at one base are one layer",
              {{"1", "600", "CU     2"}, {"2", "600", "CB     3"}, {"1", "600", "CU     2"}},
              {"SCT020CB"}},
         }) {
        // The total of 7 is just one that is neither clear nor obscured; the rows do not vary it.
        // The last argument switches merging on.
        const CloudGroups g = cloudGroups(layers(c.l), "7", true);
        EXPECT_EQ(g.groups, c.groups) << c.what;
        // A total of exactly 8 oktas is still a valid merge, so the flag has to stay false for the
        // row that ends in OVC020CB.
        EXPECT_FALSE(g.tooMuchMerged) << c.what;
    }
}

TEST(MetarClouds, NoGroupsForAClearOrObscuredSkyAndNoMergeWhenAsked) {
    const auto l = layers({{"3", "600", "CB     3"}, {"2", "600", "CB     3"}});
    // The total cloud is looked at before the layers: with 0 or 9 even two CB layers produce
    // nothing, since SKC or the vertical visibility tells the sky then.
    EXPECT_TRUE(cloudGroups(l, "0", true).groups.empty());
    EXPECT_TRUE(cloudGroups(l, "9", true).groups.empty());
    // Without merging the two layers at one base are written side by side in entry order, each
    // with its own word for 3 and 2 oktas.
    EXPECT_EQ(cloudGroups(l, "TR", false).groups, (std::vector<std::string>{"SCT020CB", "FEW020CB"}));
    EXPECT_THROW(cloudGroups(layers({{"x", "600", "       0"}}), "5", true), RuntimeError);
    // The base here has letters O in place of zeros. It looks right on a form, so it must fail
    // loudly and not be read as 6.
    EXPECT_THROW(cloudGroups(layers({{"3", "6OO", "       0"}}), "5", true), RuntimeError);
}

// Here 5 and 4 oktas add up to 9, more than a sky can hold. The flag reports it, and the groups
// come back unmerged, so the caller has to check the flag to know that the merge it asked for was
// not done.
TEST(MetarClouds, MergeAboveEightOktasIsRefusedWithTheSelectedGroups) {
    const CloudGroups g =
        cloudGroups(layers({{"5", "600", "CB     3"}, {"4", "600", "CB     9"}}), "8", true);
    EXPECT_TRUE(g.tooMuchMerged);
    EXPECT_EQ(g.groups, (std::vector<std::string>{"BKN020CB", "SCT020CB"}));
}

// Halves go up towards the warmer degree on both sides of zero: 2.5 becomes 03 but -2.5 becomes
// M02. The M follows the value before rounding, so -0.3 is M00, while -0 is not below zero and is
// written 00. Rounding away from zero would make -12.5 into M13.
TEST(MetarTemperature, WholeDegreesHalvesUp) {
    struct Case {
        const char *t, *metar;
    };
    for (const Case& c : std::vector<Case>{{"0", "00"},
                                           {"0.0", "00"},
                                           {"-0", "00"},
                                           {"-0.3", "M00"},
                                           {"-0.5", "M00"},
                                           {"0.4", "00"},
                                           {"0.5", "01"},
                                           {"2.5", "03"},
                                           {"-2.5", "M02"},
                                           {"-1.5", "M01"},
                                           {"12.5", "13"},
                                           {"-12.5", "M12"},
                                           {"9.5", "10"},
                                           {"-9.5", "M09"},
                                           {"-9.6", "M10"},
                                           {"25.4", "25"},
                                           {"-40", "M40"},
                                           {"99.4", "99"},
                                           {" 7.2 ", "07"}})
        EXPECT_EQ(metarTemperature(c.t), c.metar) << c.t;
    // The limits apply to the rounded value: 99.4 still fits in two figures, 99.5 would become
    // 100. A solidus or an empty box is refused here, so temperatureGroup has to deal with a
    // missing value before it codes one.
    for (const char* bad : {"/", "-", "", "99.5", "-99.6"})
        EXPECT_THROW(metarTemperature(bad), RuntimeError) << bad;
}

// Both halves follow the same rounding, -3.5 giving M03 and -7.6 giving M08, and each keeps its
// own M for values just below zero.
TEST(MetarTemperature, GroupOfDryBulbAndDewPoint) {
    EXPECT_EQ(temperatureGroup("25.4", "10.5"), "25/11");
    EXPECT_EQ(temperatureGroup("2.5", "-0.5"), "03/M00");
    EXPECT_EQ(temperatureGroup("-3.5", "-7.6"), "M03/M08");
    EXPECT_EQ(temperatureGroup("0.0", "-12.5"), "00/M12");
    EXPECT_EQ(temperatureGroup("0", "-0.3"), "00/M00");
}

// Never half a group: FM 15 writes a missing dew point as two solidi in its place after the
// group's own solidus (18///), and has no form for a dew point without the air temperature.
TEST(MetarTemperature, GroupWithoutItsDewPointOrAirTemperature) {
    struct Case {
        const char *dry, *dew, *group;
    };
    // A solidus, an empty box and one with only blanks all count as missing, in either place.
    for (const Case& c : std::vector<Case>{{"18.0", "", "18///"},
                                           {"-3.5", "/", "M03///"},
                                           {"18.0", "  ", "18///"},
                                           {"", "4.2", ""},
                                           {"/", "4.2", ""},
                                           {"", "", ""}})
        EXPECT_EQ(temperatureGroup(c.dry, c.dew), c.group) << c.dry << "|" << c.dew;
}

// What a message would go without, the box typed first to fill it, and the question naming it.
TEST(MetarLacks, EmptyBoxesAreLackingAndASolidusIsTheObserversAnswer) {
    struct Case {
        const char *dry, *dew, *qnh;
        // The flags stand for the air temperature, the dew point and the QNH, in that order. When
        // the air temperature is lacking, the dew point flag stays false even if its box is empty
        // too, because the loss of the whole temperature group is already covered by the first
        // flag.
        MetarLacks lacks;
        TypeFirst first;
        const char* question;  // of the METAR
    };
    // The shared second line of the question, asking the observer to confirm. The rows hold just
    // the sentence that names what is missing.
    const std::string ask = "\nآيا تائيد مينمائيد ؟";
    for (const Case& c : std::vector<Case>{
             {"25.4",
              "",
              "1013.8",
              {false, true, false},
              TypeFirst::WetBulb,
              "متار بدون نقطه اشباع فرستاده ميشود"},
             {"",
              "10.5",
              "1013.8",
              {true, false, false},
              TypeFirst::DryBulb,
              "متار بدون دماي هوا و نقطه اشباع فرستاده ميشود"},
             {"25.4", "10.5", "", {false, false, true}, TypeFirst::Barometer, "متار بدون QNH فرستاده ميشود"},
             {"25.4",
              "",
              "",
              {false, true, true},
              TypeFirst::WetBulb,
              "متار بدون نقطه اشباع و QNH فرستاده ميشود"},
             {"",
              "",
              "",
              {true, false, true},
              TypeFirst::DryBulb,
              "متار بدون دماي هوا ، نقطه اشباع و QNH فرستاده ميشود"},
             {" ",
              "10.5",
              " ",
              {true, false, true},
              TypeFirst::DryBulb,
              "متار بدون دماي هوا ، نقطه اشباع و QNH فرستاده ميشود"},
         }) {
        // The second row has a dew point of 10.5 typed, yet its question names the air temperature
        // and the dew point together: temperatureGroup writes nothing without the air temperature,
        // so the message loses both.
        const MetarLacks l = metarLacks(c.dry, c.dew, c.qnh);
        EXPECT_EQ(l, c.lacks) << c.dry << "|" << c.dew << "|" << c.qnh;
        EXPECT_TRUE(l.any());
        // Of several lacking values the first box in the order air temperature, dew point, QNH
        // gets the cursor. The dew point is not typed itself, so its box is the wet bulb, or the
        // humidity when the second argument says so.
        EXPECT_EQ(typeFirst(l), c.first) << c.question;
        // In the humidity mode the dew point comes from the humidity typed.
        EXPECT_EQ(typeFirst(l, true), c.first == TypeFirst::WetBulb ? TypeFirst::Humidity : c.first)
            << c.question;
        EXPECT_EQ(lacksQuestion(l, false), c.question + ask);
    }
    // The second argument changes the name at the start of the question from METAR to SPECI; the
    // rest of the wording is shared.
    EXPECT_EQ(lacksQuestion(metarLacks("25.4", "10.5", ""), true), "اسپيسي بدون QNH فرستاده ميشود" + ask);
    // A solidus in all three boxes lacks nothing: the observer has said that there is no value,
    // and asking again would hold up the message for no reason.
    for (const auto& [dry, dew, qnh] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"25.4", "10.5", "1013.8"}, {"/", "/", "/"}, {"-0.4", "/", "985.6"}})
        EXPECT_FALSE(metarLacks(dry, dew, qnh).any()) << dry << "|" << dew << "|" << qnh;
}

TEST(MetarPressure, QnhGroups) {
    struct Case {
        const char *hpa, *group;
    };
    for (const Case& c : std::vector<Case>{{"1013.8", "Q1013"},
                                           {"1000.0", "Q1000"},
                                           {"999.9", "Q0999"},
                                           {"985.6", "Q0985"},
                                           {"", ""},  // an emptied box leaves no Q group behind
                                           {"/", ""}})
        EXPECT_EQ(qnhGroup(c.hpa), c.group) << c.hpa;
    // Inches are written as hundredths without the decimal point, 30.05 becoming A3005. An empty
    // box leaves the group out, but a solidus is refused here, unlike in qnhGroup.
    EXPECT_EQ(qnhInchesGroup("29.92"), "A2992");
    EXPECT_EQ(qnhInchesGroup("30.05"), "A3005");
    EXPECT_EQ(qnhInchesGroup("29.90"), "A2990");
    EXPECT_EQ(qnhInchesGroup(""), "");
    EXPECT_THROW(qnhInchesGroup("/"), RuntimeError);
}

// The last value each number coder holds, the first it does not, and values far beyond any
// integer either way: left out where the coder leaves a group out, else refused.
TEST(MetarBounds, AValueTheGroupCannotHoldIsLeftOutOrRefused) {
    struct Case {
        const char *hpa, *group;
    };
    // Four figures end at 9999.9, which is cut down to 9999. From 10000 on, and for huge values of
    // either sign, qnhGroup returns an empty text and does not throw.
    for (const Case& c : std::vector<Case>{
             {"9999.9", "Q9999"}, {"10000", ""}, {"1e19", ""}, {"1e300", ""}, {"-1e19", ""}, {"-1e300", ""}})
        EXPECT_EQ(qnhGroup(c.hpa), c.group) << c.hpa;

    // The last value that fits on the cold side: halves go up, so -99.5 becomes -99, while -99.6
    // in the list below would need -100.
    EXPECT_EQ(metarTemperature("-99.5"), "M99");
    // Converting a double to an integer type that cannot hold it is undefined in C++, so the range
    // has to be tested before the conversion. The speed of 1e18 is refused and not written as P99,
    // and the gust of -1e19 is refused although a gust below the mean speed would otherwise just
    // be dropped.
    for (const auto& call : std::vector<std::pair<const char*, std::function<void()>>>{
             {"temperature 99.5", [] { metarTemperature("99.5"); }},
             {"temperature -99.6", [] { metarTemperature("-99.6"); }},
             {"temperature 1e19", [] { metarTemperature("1e19"); }},
             {"temperature -1e300", [] { metarTemperature("-1e300"); }},
             {"speed 1e18", [] { windGroup("270", "1e18", ""); }},
             {"gust -1e19", [] { windGroup("270", "5", "-1e19"); }},
             {"day -1e19", [] { metarTimeGroup("METAR    ", "-1e19", "00", ""); }},
             {"cloud base 1e300", [] { cloudHeightGroup("1e300"); }},
             {"inches 1e300", [] { qnhInchesGroup("1e300"); }},
         }) {
        // The exception is caught by hand because its text is checked as well as its type: another
        // RuntimeError, for example one for an unreadable number, must not pass for the overflow
        // refusal.
        try {
            call.second();
            ADD_FAILURE() << call.first << ": no refusal";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), "Overflow") << call.first;
        }
    }
}

// Fills a message from pairs of slot index and group text; slots not named stay empty. The order
// of the pairs does not matter, and a repeated index keeps the last text.
MessageSlots slots(std::vector<std::pair<int, std::string>> set) {
    MessageSlots s{};
    for (auto& [i, t] : set) s[i] = t;
    return s;
}

// The time comes first, then the filled slots in index order with a blank before each, then the
// equals sign. Without a time the message therefore starts with a blank. A slot holding a single
// blank is not empty: in the CAVOK case slot 6 adds its blank between two separators, which makes
// the three blanks before SCT100.
TEST(MetarMessage, AssemblyInGroupOrder) {
    const MessageSlots example = slots({{1, "24015KT"},
                                        {2, "210V270"},
                                        {3, "9999"},
                                        {10, "FEW030"},
                                        {11, "SCT100"},
                                        {12, "BKN200"},
                                        {15, "25/10"},
                                        {16, "Q1013"}});
    EXPECT_EQ(assembleMessage("", example), " 24015KT 210V270 9999 FEW030 SCT100 BKN200 25/10 Q1013=");
    EXPECT_EQ(assembleMessage("120930Z", example),
              "120930Z 24015KT 210V270 9999 FEW030 SCT100 BKN200 25/10 Q1013=");
    // With no groups at all the closing sign still stands, and no blank separates it from the
    // time.
    EXPECT_EQ(assembleMessage("", MessageSlots{}), "=");
    EXPECT_EQ(assembleMessage("121230Z", MessageSlots{}), "121230Z=");
    // Rows 1 to 11 are taken as they are, the later ones trimmed.
    EXPECT_EQ(
        assembleMessage("", slots({{1, "00000KT"}, {3, "CAVOK"}, {6, " "}, {11, " SCT100 "}, {19, " 3LC"}})),
        " 00000KT CAVOK   SCT100 3LC=");
    // The slots are named in falling order here, yet come out as 3, 6, 8: the index alone decides
    // the place in the message.
    EXPECT_EQ(assembleMessage("", slots({{8, "NSC"}, {6, "-RA"}, {3, "8000"}})), " 8000 -RA NSC=");
}

// A message of up to 48 characters stays whole. A longer one is cut at its last blank within the
// first 48, and that blank goes to neither part. In the first example the blank after BKN200 is
// character 43 and the next one is 49, so the first part ends after 42 characters.
TEST(MetarMessage, SplitAtTheLastBlankUpToPosition48) {
    auto [a, b] = splitBulletin(" 24015KT 210V270 9999 FEW030 SCT100 BKN200 25/10 Q1013=");
    EXPECT_EQ(a, " 24015KT 210V270 9999 FEW030 SCT100 BKN200");
    EXPECT_EQ(b, "25/10 Q1013=");
    auto [c, d] = splitBulletin("120930Z 24015KT 210V270 9999 FEW030 SCT100 BKN200 25/10 Q1013=");
    EXPECT_EQ(c, "120930Z 24015KT 210V270 9999 FEW030 SCT100");
    EXPECT_EQ(d, "BKN200 25/10 Q1013=");

    // These three lengths surround the limit. The text of 48 characters is returned whole although
    // its leading blank would offer a cut.
    const std::string forty8 = " " + std::string(46, 'A') + "=";
    ASSERT_EQ(forty8.size(), 48u);
    EXPECT_EQ(splitBulletin(forty8), std::make_pair(forty8, std::string()));
    // A blank at 48 is a good cut.
    const std::string blankAt48 = " " + std::string(46, 'A') + " B=";
    EXPECT_EQ(splitBulletin(blankAt48), std::make_pair(" " + std::string(46, 'A'), std::string("B=")));
    // The only earlier blank is the leading one.
    const std::string long47 = " " + std::string(47, 'A') + " B=";
    // Here the next blank is character 49, one too far, so the cut falls on the leading blank. The
    // first part is empty and the second has 50 characters, which is not cut again.
    EXPECT_EQ(splitBulletin(long47), std::make_pair(std::string(), std::string(47, 'A') + " B="));
    EXPECT_EQ(splitBulletin("="), std::make_pair(std::string("="), std::string()));
}

// These cases test the checker that other tests can hold messages against. It returns an empty
// text for a good message and otherwise the fault it met first. The second argument says whether a
// time group is expected in front; without one the message must start with the blank that
// assembleMessage leaves.
TEST(MetarSyntaxChecker, TellsGoodMessagesFromBadOnes) {
    for (const char* good :
         {" 24015KT 210V270 9999 FEW030 SCT100 BKN200 25/10 Q1013=", " 00000KT CAVOK M03/M08 Q1030=",
          " VRB04KT 0800 -RA BR VV002 05/04 Q1008=", " 27010G25KT 8000 SKC 18/02 Q0999 2LC=",
          " 15045KT 4000 1900E -RA BKN020 12/10 Q1002=", " 15045KT 4000 1200 BKN020 12/10 Q1002=",
          " 27010KT 9999 -RA NSC 25/11 Q1013=", " 27010KT CAVOK 25/11 Q1013 RERA="})
        EXPECT_EQ(testsupport::fm15Fault(good, false), "") << good;
    EXPECT_EQ(testsupport::fm15Fault("120930Z 24015KT 9999 NSC 25/10 Q1013=", true), "");
    // Each message departs from a good one in one respect, such as the closing sign, the leading
    // or a doubled blank, cloud heights that fall, sky groups beside CAVOK or NSC, a missing
    // figure or the order of the groups. Only the presence of a fault is asserted, not its
    // wording.
    for (const char* bad :
         {" 24015KT 9999 FEW030 25/10 Q1013", "24015KT 9999 25/10 Q1013=", " 24015KT  9999 25/10 Q1013=",
          " 24015KT 9999 SCT100 FEW030 25/10 Q1013=", " 24015KT CAVOK FEW030 25/10 Q1013=",
          " 24015KT 9999 NSC FEW030 25/10 Q1013=", " 24015KT 9999 FEWCB 25/10 Q1013=",
          " 24015KT 9999 25 Q1013=", " 24015KT 9999 25/10 Q00=", " 2401KT 9999 25/10 Q1013=",
          " 24015KT 9999 Q1013 25/10="})
        EXPECT_NE(testsupport::fm15Fault(bad, false), "") << bad;
}

TEST(MetarSyntaxChecker, WindSpeedsOfTwoFiguresOrP99) {
    for (const char* good : {" 270P99KT 8000 BKN020 12/10 Q1002=", " 27080GP99KT 8000 BKN020 12/10 Q1002=",
                             " 270P99GP99KT 8000 BKN020 12/10 Q1002=", " 27099KT 8000 BKN020 12/10 Q1002="})
        EXPECT_EQ(testsupport::fm15Fault(good, false), "") << good;
    // The first message is what speeds of 60 and 70 m/s would give if windGroup wrote them out:
    // 116.8 and 136.2 knots, rounded to 117 and 136. The P form takes the figures 99 and nothing
    // else.
    for (const char* bad : {" 270117G136KT 8000 BKN020 12/10 Q1002=", " 270101KT 8000 BKN020 12/10 Q1002=",
                            " 27080G105KT 8000 BKN020 12/10 Q1002=", " 270P100KT 8000 BKN020 12/10 Q1002="})
        EXPECT_NE(testsupport::fm15Fault(bad, false), "") << bad;
}

TEST(MetarSyntaxChecker, WeatherGroupsAsCodeTables4678AndD6HaveThem) {
    struct Case {
        const char *message, *fault;
    };
    // The exact fault text is compared, so a message refused for some unrelated reason does not
    // pass. A pair of good and bad rows shows the order inside a group: RERASN is accepted and
    // RESNRA is not. Likewise RESHGR is good while RESH, which names no precipitation, is refused.
    for (const Case& c : std::vector<Case>{
             {" 27010KT 8000 -SHGS BKN020 12/10 Q1002 RESHGR=", ""},
             {" 27010KT 8000 +TSRA BKN020CB 12/10 Q1002 RERASN=", ""},
             {" 27010KT 3000 TS DS BKN020CB 12/10 Q1002 RETS=", ""},
             {" 27010KT 8000 IC BKN020 12/10 Q1002 REPL=", ""},
             {" 27010KT 8000 DRSN BKN020 12/10 Q1002 REBLSN REFZDZ=", ""},
             {" 27010KT 8000 BKN020 12/10 Q1002 RESH=", "recent weather not of code table D-6: RESH"},
             {" 27010KT 8000 BKN020 12/10 Q1002 REGR=", "recent weather not of code table D-6: REGR"},
             {" 27010KT 8000 BKN020 12/10 Q1002 RERADZ=", "recent weather not of code table D-6: RERADZ"},
             {" 27010KT 8000 BKN020 12/10 Q1002 RETSSA=", "recent weather not of code table D-6: RETSSA"},
             {" 27010KT 8000 BKN020 12/10 Q1002 RESNRA=", "recent weather not of code table D-6: RESNRA"},
             {" 27010KT 8000 BKN020 12/10 Q1002 REDRSN=", "recent weather not of code table D-6: REDRSN"},
             {" 27010KT 8000 BKN020 12/10 Q1002 REPE=", "group out of place: REPE"},  // PE is withdrawn
             {" 27010KT 8000 +BLSN BKN020 12/10 Q1002=", "intensity out of place: +BLSN"},
             {" 27010KT 8000 +DRSN BKN020 12/10 Q1002=", "intensity out of place: +DRSN"},
             {" 27010KT 0800 -FG BKN020 12/10 Q1002=", "intensity out of place: -FG"},
             {" 27010KT 8000 +FC BKN020CB 12/10 Q1002=", ""},
             {" 27010KT 0800 +DS BKN020 12/10 Q1002=", ""},
         })
        EXPECT_EQ(testsupport::fm15Fault(c.message, false), c.fault) << c.message;
}

TEST(MetarSyntaxChecker, VisibilityGroupsAndCavokAsTheCurrentEditionHasThem) {
    struct Case {
        const char *message, *fault;
    };
    // The checker sees only the written figures, so it has to allow for what truncation took away:
    // 6000 may stand for 6999, whose half is 3499.5, and a minimum of 2900 is accepted. A written
    // 3000 stands for at most 3099, whose half is about 1550, so 2000 is refused. Some faults name
    // the group where reading stopped: a second minimum is reported as a missing temperature
    // because the temperature is what the checker still expects there.
    for (const Case& c : std::vector<Case>{
             // the older layout: the minimum with its direction in place of the prevailing one
             {" 15045KT 2100E NSC 12/10 Q1002=", "missing visibility at '2100E'"},
             // the minimum before the prevailing one
             {" 15045KT 2100E 4000 -RA BKN020 12/10 Q1002=", "missing visibility at '2100E'"},
             // one minimum only
             {" 15045KT 4000 2100E 1500 BKN020 12/10 Q1002=", "missing temperature at '1500'"},
             {" 15045KT CAVOK 1200E 12/10 Q1002=", "CAVOK with a minimum visibility"},
             // SKC and NSC go with a minimum; some sky group always goes without CAVOK
             {" 15045KT 4000 1900E NSC 12/10 Q1002=", ""},
             {" 15045KT 4000 1200 SKC 12/10 Q1002=", ""},
             {" 15045KT 4000 1200 12/10 Q1002=",
              "no cloud group, NSC, SKC or vertical visibility without CAVOK"},
             {" 15045KT 9999 -RA 12/10 Q1002=",
              "no cloud group, NSC, SKC or vertical visibility without CAVOK"},
             // the minimum only below 1500 m, or below half the prevailing one and below 5 km
             {" 15045KT 9999 4900NE BKN020 12/10 Q1002=", ""},
             {" 15045KT 6000 2900NE BKN020 12/10 Q1002=", ""},  // 6000 may be up to 6999 m
             {" 15045KT 6000 7000NE BKN020 12/10 Q1002=", "minimum visibility FM 15 leaves out: 6000 7000NE"},
             {" 15045KT 3000 2000NE BKN020 12/10 Q1002=", "minimum visibility FM 15 leaves out: 3000 2000NE"},
             {" 15045KT 9999 5000NE BKN020 12/10 Q1002=", "minimum visibility FM 15 leaves out: 9999 5000NE"},
             // a minimum is below the prevailing visibility
             {" 15045KT 1000 1200NE BKN020 12/10 Q1002=", "minimum visibility FM 15 leaves out: 1000 1200NE"},
             {" 15045KT 1000 1000NE BKN020 12/10 Q1002=", "minimum visibility FM 15 leaves out: 1000 1000NE"},
             {" 15045KT 1000 0900NE BKN020 12/10 Q1002=", ""},
             // an obscured sky whose vertical visibility is not known
             {" 15045KT 0150 FG VV/// 12/10 Q1002=", ""},
             {" 27010KT CAVOK -RA 25/11 Q1013=", "present weather with CAVOK"},
             {" 27010KT CAVOK TSRA 25/11 Q1013=", "present weather with CAVOK"},
             {" 27010KT CAVOK NSC 25/11 Q1013=", "sky groups with CAVOK"},
             // mist, haze, smoke, dust and sand only at 5000 m or less, the minimum's included
             {" 27010KT 8000 BR BKN020 25/11 Q1013=", "obscuration above 5000 m: 8000 BR"},
             {" 27010KT 9000 -RA HZ BKN020 25/11 Q1013=", "obscuration above 5000 m: 9000 HZ"},
             {" 27010KT 9999 FU NSC 25/11 Q1013=", "obscuration above 5000 m: 9999 FU"},
             {" 27010KT 6000 SA BKN020 25/11 Q1013=", "obscuration above 5000 m: 6000 SA"},
             {" 27010KT 5000 HZ BKN020 25/11 Q1013=", ""},
             {" 27010KT 4000 DU BKN020 25/11 Q1013=", ""},
             {" 27010KT 8000 3000SW BR BKN020 25/11 Q1013=", ""},
             {" 27010KT 9000 VCFG BLSA +DS BKN020 25/11 Q1013=", ""},
         })
        EXPECT_EQ(testsupport::fm15Fault(c.message, false), c.fault) << c.message;
}

}  // namespace
