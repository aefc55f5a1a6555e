// One composer run over plain texts: the message text and its bulletin lines, the SCDATA
// and wind-rose records, the date of the report, the refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "compose/SynopCompose.h"
#include "compose/SynopLayout.h"
#include "compose/SynopSample.h"
#include "compose/messages_synop.h"
#include "words/StationTypes.h"

namespace {

using namespace compose;
using platform::forms::DateTime;
using synoptest::observation06;
using synoptest::station24;

DateTime at(int y, int m, int d, int h, int min = 0) { return {y, m, d, h, min, 0}; }

struct Composer {
    SynopBoxes boxes = observation06();
    SynopSlots slots;
    SynopFigures figures;
    StationSettings station = station24();
    SynopRun compose(const DateTime& clock = at(2009, 3, 14, 7)) {
        slots.Text87 = "90600";
        SynopRun run = composeSynop(boxes, slots, figures, station, clock);
        if (run.outcome == SynopRun::Done) {
            EXPECT_TRUE(synoptest::followsFm12(run.txtSYN, std::stoi(boxes.hour)));
        }
        return run;
    }
};

TEST(SynopRun, CompleteObservationGivesMessageRecordsAndLines) {
    Composer r;
    const SynopRun out = r.compose();
    ASSERT_EQ(out.outcome, SynopRun::Done) << out.error;
    EXPECT_EQ(
        out.txtSYN,
        "11558 62705 10123 20041 38754 40123 53015 60031 76162 83231 333 32103 50432 70123 83820 85640=");
    EXPECT_TRUE(synoptest::followsFm12(out.txtSYN));
    EXPECT_EQ(out.SY1, "11558 62705 10123 20041 38754 40123 53015 60031 76162 83231");
    EXPECT_EQ(out.SY2, "333 32103 50432 70123 83820 85640=");
    const std::string blank5 = "     ";
    EXPECT_EQ(r.slots.TXTSCDATA,
              "2"
              "40754"
              "090314"
              "06"
              "11558"
              "62705" +
                  blank5 +
                  "10123"
                  "20041"
                  "38754"
                  "40123"
                  "53015"
                  "60031"
                  "76162"
                  "83231"
                  "90600"
                  "333" +
                  blank5 + blank5 + "32103" + blank5 +
                  "48523"
                  "50432" +
                  blank5 + blank5 +
                  "70123"
                  "83820"
                  "85640" +
                  blank5 + blank5 +
                  "90087"
                  "057" +
                  blank5 + blank5 + "   " + std::string(30, ' ') +
                  "      "
                  " ");
    EXPECT_EQ(r.slots.TXTSCDATA.size(), 200u);
    EXPECT_EQ(r.slots.TXTgolbad, "4075409031406***27005*******");
    EXPECT_EQ(r.figures.sn + r.figures.tg, "103");
    EXPECT_EQ(r.figures.tt1 + r.figures.tt2 + r.figures.tt3, "231");
    EXPECT_EQ(r.boxes.lowestBase, "600");
}

TEST(SynopRun, RecordFieldsStandAtTheirPositions) {
    Composer r;
    r.boxes.hour = "03";
    r.boxes.minimum = "-3.4";
    r.boxes.soil = {"12.3", "-2.5", "0", "", "-", "100"};
    r.boxes.maxWind = "27015";
    r.boxes.gust = "27025";
    r.slots.Text7 = "9";
    ASSERT_EQ(r.compose().outcome, SynopRun::Done);
    const std::string& rec = r.slots.TXTSCDATA;
    ASSERT_EQ(rec.size(), 200u);
    auto at = [&](int from, int width) { return rec.substr(from - 1, width); };
    EXPECT_EQ(at(1, 14), "24075409031403");
    EXPECT_EQ(at(75, 3), "333");
    EXPECT_EQ(at(83, 5), "21034");
    EXPECT_EQ(at(98, 5), "     ");  // 4a3hhh only at a main hour
    EXPECT_EQ(at(151, 10), "2701527025");
    EXPECT_EQ(at(161, 3), "999");
    EXPECT_EQ(at(164, 30), "101231102510000               ");
    EXPECT_EQ(at(194, 7), "      9");
}

TEST(SynopRun, MessageSkipsAbsentGroupsAndAddsQnt) {
    SynopSlots s;
    s.Text76 = "32658";
    s.Text77 = "40000";
    s.Text80 = "20041";
    EXPECT_EQ(messageText(s), "32658 40000 20041 333=");
    s.TXT_QNT = " 1013 ";
    EXPECT_EQ(messageText(s), "32658 40000 20041 333 QNT1013=");
    EXPECT_TRUE(synoptest::followsFm12(messageText(s)));
    s.TXT_QNT = "   ";
    EXPECT_EQ(messageText(s), "32658 40000 20041 333 QNT=");
    s.Text76 = kBlank5;
    s.TXT_QNT.clear();
    EXPECT_EQ(messageText(s), " 40000 20041 333=");
}

TEST(SynopRun, BulletinLinesCutAtTheLastBlankUpTo61) {
    const std::string g = "11111 ";
    const std::string ten = g + g + g + g + g + g + g + g + g + g;  // 60 characters
    struct Case {
        std::string message, SY1, SY2;
    } cases[] = {
        {"11458 333=", "11458 333=", ""},
        {ten + "=", ten + "=", ""},                                 // 61: one line
        {ten + "22=", ten.substr(0, 59), "22="},                    // 62: cut at the blank at 60
        {ten + "22222 33333=", ten.substr(0, 59), "22222 33333="},  // the rest is not cut again
    };
    for (const Case& c : cases) {
        const auto [sy1, sy2] = bulletinLines(c.message);
        EXPECT_EQ(sy1, c.SY1) << c.message;
        EXPECT_EQ(sy2, c.SY2) << c.message;
        EXPECT_LE(sy1.size(), 61u);
    }
}

TEST(SynopRun, RefusalsLeaveNothingToSave) {
    struct Case {
        const char* what;
        void (*change)(Composer&);
        SynopRun::Outcome outcome;
    } cases[] = {
        {"iX 1 without weather", [](Composer& r) { r.boxes.ww = r.boxes.W1 = r.boxes.W2 = ""; },
         SynopRun::WeatherNotChosen},
        {"iX 4 without weather",
         [](Composer& r) {
             r.boxes.iRiX = "14";
             r.boxes.ww = r.boxes.W1 = r.boxes.W2 = "";
         },
         SynopRun::WeatherNotChosen},
        {"no layer amount",
         [](Composer& r) {
             for (CloudLayer& l : r.boxes.layers) l.amount = "0";
         },
         SynopRun::LowCloudMissing},
        {"negative evaporation", [](Composer& r) { r.boxes.evaporation = "-0.5"; },
         SynopRun::NegativeEvaporation},
        {"no iE figure", [](Composer& r) { r.station.evaporation = "طشت"; }, SynopRun::NoEvaporationFigure},
        {"station index of four figures", [](Composer& r) { r.station.index = "4075"; },
         SynopRun::RecordNot200},
        {"dew point missing", [](Composer& r) { r.boxes.dew = ""; }, SynopRun::Error},
        {"rain under iR 3", [](Composer& r) { r.boxes.iRiX = "31"; }, SynopRun::RainDisagrees},
        {"iR 1 without a group", [](Composer& r) { r.boxes.past6 = "0.05"; }, SynopRun::RainDisagrees},
    };
    for (const Case& c : cases) {
        Composer r;
        ASSERT_EQ(r.compose().outcome, SynopRun::Done);
        c.change(r);
        const SynopRun out = r.compose();
        EXPECT_EQ(out.outcome, c.outcome) << c.what;
        EXPECT_EQ(out.txtSYN, "") << c.what;
        EXPECT_EQ(out.SY1 + out.SY2, "") << c.what;
        EXPECT_EQ(r.slots.TXTSCDATA, "") << c.what;
        EXPECT_EQ(r.slots.TXTgolbad, "") << c.what;
    }
    // A box the message needs that holds no number is named, in the observer's words.
    const struct {
        const char* what;
        void (*change)(Composer&);
        const char* box;
    } empty[] = {
        // The dew point is worked out from the bulbs: the box typed is named.
        {"dew point", [](Composer& r) { r.boxes.dew = ""; }, compose::msg::kBoxWetBulb},
        {"dew point and dry bulb",
         [](Composer& r) {
             r.boxes.dry = "";
             r.boxes.dew = "";
         },
         compose::msg::kBoxDryBulb},
        {"minimum temperature at 03",
         [](Composer& r) {
             r.boxes.hour = "03";
             r.boxes.minimum = "";
         },
         compose::msg::kBoxMinimum},
        {"maximum temperature at 15",
         [](Composer& r) {
             r.boxes.hour = "15";
             r.boxes.maximum = "x";
         },
         compose::msg::kBoxMaximum},
        {"station pressure", [](Composer& r) { r.boxes.qfe = ""; }, compose::msg::kBoxStationPressure},
    };
    for (const auto& c : empty) {
        Composer r;
        c.change(r);
        const SynopRun out = r.compose();
        EXPECT_EQ(out.outcome, SynopRun::Error) << c.what;
        EXPECT_EQ(out.error, compose::msg::boxToCheck(c.box)) << c.what;
    }
}

// iR (WMO code table 1819) decides group 6, iX (1860) group 7; an amount that disagrees
// with iR composes nothing.
TEST(SynopRun, IndicatorsDecideTheRainAndWeatherGroups) {
    struct Case {
        const char *iRiX, *hour, *past6, *ww, *W1, *W2;
        SynopRun::Outcome outcome;
        const char *group6, *group7;
    } cases[] = {
        {"11", "06", "2.5", "61", "6", "2", SynopRun::Done, "60031", "76162"},
        {"11", "06", "0", "61", "6", "2", SynopRun::Done, "60001", "76162"},  // measured, none fell
        {"11", "06", "", "61", "6", "2", SynopRun::Done, "60001", "76162"},
        {"11", "12", "/", "61", "6", "2", SynopRun::Done, "6///1", "76162"},
        {"11", "09", "TR", "61", "", "", SynopRun::Done, "69901", "761//"},
        // iR 1 where no group can be made.
        {"11", "09", "0", "61", "6", "2", SynopRun::RainDisagrees, "", ""},
        {"11", "06", "0.05", "61", "6", "2", SynopRun::RainDisagrees, "", ""},
        {"11", "15", "/", "61", "6", "2", SynopRun::RainDisagrees, "", ""},
        // iR 3 (none fell) and 4 (not measured): RRR 000 and /// go quietly, rain disagrees.
        {"31", "06", "0", "61", "6", "2", SynopRun::Done, "     ", "76162"},
        {"41", "12", "/", "61", "6", "2", SynopRun::Done, "     ", "76162"},
        {"42", "09", "0", "", "", "", SynopRun::Done, "     ", "     "},
        {"31", "09", "2.5", "61", "6", "2", SynopRun::RainDisagrees, "", ""},
        {"31", "06", "TR", "61", "6", "2", SynopRun::RainDisagrees, "", ""},
        {"41", "18", "0.3", "61", "6", "2", SynopRun::RainDisagrees, "", ""},
        // iR 2 (section 3): the group as the amount makes it, in its record field as ever.
        {"21", "09", "0", "61", "6", "2", SynopRun::Done, "     ", "76162"},
        {"21", "09", "2.5", "61", "6", "2", SynopRun::Done, "60031", "76162"},
        {"21", "06", "0", "61", "6", "2", SynopRun::Done, "60001", "76162"},
        // iX 2, 3, 5, 6: no weather group, whatever was picked; iX 4 reports it.
        {"12", "06", "2.5", " bc", " c", " b", SynopRun::Done, "60031", "     "},
        {"13", "06", "2.5", "61", "6", "2", SynopRun::Done, "60031", "     "},
        {"15", "06", "2.5", " c", "", "", SynopRun::Done, "60031", "     "},
        {"16", "06", "2.5", "", "", "", SynopRun::Done, "60031", "     "},
        {"14", "06", "2.5", "61", "6", "2", SynopRun::Done, "60031", "76162"},
        {"11", "06", "2.5", "", "", "", SynopRun::WeatherNotChosen, "", ""},
        {"14", "06", "2.5", "", "", "", SynopRun::WeatherNotChosen, "", ""},
        {"14", "09", "2.5", "", " 4", "", SynopRun::Done, "60031", "7//4/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.iRiX) + " at " + c.hour + ", 6-hour amount [" + c.past6 + "]");
        Composer r;
        r.boxes.iRiX = c.iRiX;
        r.boxes.hour = c.hour;
        r.boxes.past6 = c.past6;
        r.boxes.ww = c.ww;
        r.boxes.W1 = c.W1;
        r.boxes.W2 = c.W2;
        const SynopRun out = r.compose();
        EXPECT_EQ(out.outcome, c.outcome) << out.error;
        if (c.outcome != SynopRun::Done) {
            EXPECT_EQ(out.txtSYN, "");
            EXPECT_EQ(r.slots.Text84, kBlank5);  // nothing composed
            EXPECT_EQ(r.boxes.past6, c.past6);   // nor written back
            continue;
        }
        EXPECT_EQ(r.slots.Text84, c.group6);
        EXPECT_EQ(r.slots.Text85, c.group7);
        EXPECT_EQ(r.slots.TXTSCDATA.substr(54, 10), std::string(c.group6) + c.group7);
    }
}

// iR 2 (code table 1819): 6RRRtR in section 3, after the 5-groups and the radiation behind
// 55SSS, before 7R24R24R24R24 and the layer groups, at every hour; the store and the record
// keep it in its own field. The messages are worked from the 06 UTC sample: at other hours
// 7R24R24R24R24 is left out.
TEST(SynopRun, IndicatorTwoSendsGroupSixInSectionThree) {
    struct Case {
        const char *iRiX, *hour, *past6, *sunshine, *radiation, *group6, *message, *SY1, *SY2;
    } cases[] = {
        {"21", "09", "2.5", "", "", "60031",
         "21558 62705 10123 20041 38754 40123 53015 76162 83231 333 32103 50432 60031 83820 85640=",
         "21558 62705 10123 20041 38754 40123 53015 76162 83231 333", "32103 50432 60031 83820 85640="},
        {"21", "06", "0", "", "", "60001",
         "21558 62705 10123 20041 38754 40123 53015 76162 83231 333 32103 50432 60001 70123 83820 85640=",
         "21558 62705 10123 20041 38754 40123 53015 76162 83231 333", "32103 50432 60001 70123 83820 85640="},
        {"21", "18", "TR", "7.5", "1234", "69901",
         "21558 62705 10123 20041 38754 40123 53015 76162 83231 333 32103 50432 55075 21234 69901 83820 "
         "85640=",
         "21558 62705 10123 20041 38754 40123 53015 76162 83231 333",
         "32103 50432 55075 21234 69901 83820 85640="},
        // iR 1 keeps it in section 1.
        {"11", "09", "2.5", "", "", "60031",
         "11558 62705 10123 20041 38754 40123 53015 60031 76162 83231 333 32103 50432 83820 85640=",
         "11558 62705 10123 20041 38754 40123 53015 60031 76162 83231", "333 32103 50432 83820 85640="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.iRiX) + " at " + c.hour);
        Composer r;
        r.boxes.iRiX = c.iRiX;
        r.boxes.hour = c.hour;
        r.boxes.past6 = c.past6;
        r.boxes.sunshine = c.sunshine;
        r.boxes.radiation = c.radiation;
        const SynopRun out = r.compose();
        ASSERT_EQ(out.outcome, SynopRun::Done) << out.error;
        EXPECT_EQ(out.txtSYN, c.message);
        EXPECT_EQ(out.SY1, c.SY1);
        EXPECT_EQ(out.SY2, c.SY2);
        EXPECT_EQ(r.slots.Text84, c.group6);
        EXPECT_EQ(r.slots.TXTSCDATA.substr(14, 5), std::string(c.iRiX) + "558");
        EXPECT_EQ(r.slots.TXTSCDATA.substr(54, 5), c.group6);
    }
}

// A radiation group is read as one only behind 55SSS: without a sunshine duration it is
// 55///, in the store and the message. The record, read by position, keeps its sunshine
// field as the box gave it: blank for an empty box.
TEST(SynopRun, RadiationAlwaysFollowsItsSunshineGroup) {
    struct Case {
        const char *sunshine, *radiation, *group55, *group2, *section3, *record;
    } cases[] = {
        {"", "1234", "55///", "21234", "55/// 21234", "     21234"},
        {".", "1234", "55///", "21234", "55/// 21234", "     21234"},
        {"", "/", "55///", "2////", "55/// 2////", "     2////"},
        {"//", "1234", "55///", "21234", "55/// 21234", "55///21234"},
        {"7.5", "1234", "55075", "21234", "55075 21234", "5507521234"},
        {"7.5", "", "55075", "     ", "55075", "55075     "},
        {"0", "5", "55000", "20005", "55000 20005", "5500020005"},
        // No radiation group: nothing stands in for the sunshine.
        {"", "", "     ", "     ", "", "          "},
        {"", "12345", "     ", "     ", "", "          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sunshine [") + c.sunshine + "], radiation [" + c.radiation + "]");
        Composer r;
        r.boxes.hour = "18";
        r.boxes.sunshine = c.sunshine;
        r.boxes.radiation = c.radiation;
        const SynopRun out = r.compose();
        ASSERT_EQ(out.outcome, SynopRun::Done) << out.error;
        EXPECT_EQ(r.slots.Text95, c.group55);
        EXPECT_EQ(r.slots.Text96, c.group2);
        EXPECT_EQ(r.slots.TXTSCDATA.substr(107, 10), c.record);
        EXPECT_EQ(r.slots.TXTSCDATA.size(), 200u);
        const std::string tail = std::string(c.section3).empty() ? "" : std::string(" ") + c.section3;
        EXPECT_EQ(out.txtSYN, "11558 62705 10123 20041 38754 40123 53015 60031 76162 83231 333 32103 50432" +
                                  tail + " 83820 85640=");
    }
}

TEST(SynopRun, IndicatorTwoNeedsNoWeather) {
    Composer r;
    r.boxes.iRiX = "12";
    r.boxes.ww = r.boxes.W1 = r.boxes.W2 = "";
    const SynopRun out = r.compose();
    ASSERT_EQ(out.outcome, SynopRun::Done);
    EXPECT_EQ(r.slots.Text85, kBlank5);
    EXPECT_TRUE(synoptest::followsFm12(out.txtSYN));
}

// The state of ground with snow: E is "/" in 3EsnTgTg, E' goes into 4E'sss only.
TEST(SynopRun, GroundCoveredBySnowWritesEAsSlash) {
    Composer r;
    r.boxes.groundState = "/";
    r.boxes.snowState = "5";
    r.boxes.snow = "12";
    ASSERT_EQ(r.compose().outcome, SynopRun::Done);
    EXPECT_EQ(r.slots.Text91, "3/103");
    EXPECT_EQ(r.slots.Text92, "45012");
}

TEST(SynopRun, SectionOneEdgeObservations) {
    struct Case {
        const char* what;
        void (*change)(SynopBoxes&);
        const char* message;
    } cases[] = {
        {"calm, no cloud",
         [](SynopBoxes& b) {
             b.totalCloud = "0";
             b.direction = "CALM";
             b.speed = "00";
             b.layers = {CloudLayer{"0", "0", "       0"}, CloudLayer{"0", "0", "       0"},
                         CloudLayer{"0", "0", "      0"}, CloudLayer{"0", "0", "       0"},
                         CloudLayer{"0", "0", "       0"}};
             b.Nh = "0";
         },
         "11958 00000 10123 20041 38754 40123 53015 60031 76162 333 32103 50432 70123="},
        {"sky obscured, 100 m/s wind",
         [](SynopBoxes& b) {
             b.totalCloud = "9";
             b.verticalVisibility = "150";
             b.visibility = "150";
             b.speed = "105";
             for (CloudLayer& l : b.layers) l = {"0", "0", "       0"};
         },
         "11/01 92799 00105 10123 20041 38754 40123 53015 60031 76162 333 32103 50432 70123 89/05="},
        {"trace of cloud, variable wind",
         [](SynopBoxes& b) {
             b.totalCloud = "TR";
             b.direction = "VRB ";
             b.speed = "3";
             b.layers[0] = {"TR", "600", "CU     1"};
             b.layers[1] = {"0", "0", "       0"};
             b.layers[3] = {"0", "0", "       0"};
             b.layers[4] = {"0", "0", "       0"};
             b.Nh = "TR";
             b.NhType = "CU     1";
         },
         "11558 19903 10123 20041 38754 40123 53015 60031 76162 81100 333 32103 50432 70123="},
    };
    for (const Case& c : cases) {
        Composer r;
        c.change(r.boxes);
        const SynopRun out = r.compose();
        ASSERT_EQ(out.outcome, SynopRun::Done) << c.what << ": " << out.error;
        EXPECT_EQ(out.txtSYN, c.message) << c.what;
        EXPECT_TRUE(synoptest::followsFm12(out.txtSYN)) << c.what;
        EXPECT_EQ(r.slots.TXTSCDATA.size(), 200u) << c.what;
    }
}

TEST(SynopRun, EmptyLayerBoxesGetZeroAndTheLowestBaseIsFound) {
    Composer r;
    r.boxes.layers[0] = {"3", "600", "CU     2"};
    r.boxes.layers[1] = {"2", "450", "SC     5"};
    r.boxes.layers[2] = {"", "", "      0"};
    r.boxes.layers[3] = {"9", "X", "       X"};
    r.boxes.layers[4] = {"0", "0", "       0"};
    ASSERT_EQ(r.compose().outcome, SynopRun::Done);
    EXPECT_EQ(r.boxes.lowestBase, "450");
    EXPECT_EQ(r.slots.Text76, "11458");
    EXPECT_EQ(r.boxes.layers[2].amount + r.boxes.layers[2].base, "00");
    EXPECT_FALSE(r.compose().lowestBaseKept);
}

// No base in the first low layer, the middle or the high one (the clouds in the second low layer
// alone): the figure h is that of the lowest base as the box held it, and the run says so, the
// box being then an input of the message.
TEST(SynopRun, WithoutABaseItLooksAtTheLowestBaseAsTheBoxHeldIt) {
    for (const auto& [held, h] : {std::pair{"", "/"}, std::pair{"600", "5"}}) {
        Composer r;
        r.boxes.layers[0] = {"0", "0", "      0"};
        r.boxes.layers[1] = {"5", "600", "SC     5"};
        r.boxes.layers[2] = {"0", "0", "      0"};
        r.boxes.layers[3] = {"0", "0", "       0"};
        r.boxes.layers[4] = {"0", "0", "       0"};
        r.boxes.lowestBase = held;
        const SynopRun out = r.compose();
        ASSERT_EQ(out.outcome, SynopRun::Done) << out.error;
        EXPECT_TRUE(out.lowestBaseKept) << held;
        EXPECT_EQ(r.boxes.lowestBase, held);
        EXPECT_EQ(r.slots.Text76.substr(2, 1), h) << held;
    }
}

// ---- the date of the report ----

TEST(SynopDate, MidnightReportAtClockHour23BelongsToTomorrowOnce) {
    struct Case {
        DateTime clock;
        DateBoxes expected;
    } cases[] = {
        {at(2009, 12, 31, 23, 40), {"2010", "01", "01", "1388", "10", "11"}},
        {at(2009, 2, 28, 23, 40), {"2009", "03", "01", "1387", "12", "11"}},
        {at(2008, 2, 28, 23, 40), {"2008", "02", "29", "1386", "12", "10"}},
        {at(2100, 2, 28, 23, 0), {"2100", "03", "01", "", "", ""}},
    };
    for (const Case& c : cases) {
        Composer r;
        r.boxes.hour = "00";
        r.boxes.date = {"2001", "01", "01", "1379", "10", "12"};  // whatever the boxes held
        ASSERT_EQ(r.compose(c.clock).outcome, SynopRun::Done);
        ASSERT_EQ(r.compose(c.clock).outcome, SynopRun::Done);  // composed again: still one day on
        const DateBoxes& d = r.boxes.date;
        EXPECT_EQ(d.gYear + d.gMonth + d.gDay, c.expected.gYear + c.expected.gMonth + c.expected.gDay);
        if (!c.expected.sYear.empty()) {
            EXPECT_EQ(d.sYear + d.sMonth + d.sDay, c.expected.sYear + c.expected.sMonth + c.expected.sDay);
        }
        EXPECT_EQ(r.slots.TXTSCDATA.substr(6, 8),
                  c.expected.gYear.substr(2) + c.expected.gMonth + c.expected.gDay + "00");
        EXPECT_EQ(r.slots.TXTgolbad.substr(5, 8), r.slots.TXTSCDATA.substr(6, 8));
    }
}

TEST(SynopDate, NoRollAtOtherHoursTypesOrClockHours) {
    struct Case {
        const char* hour;
        std::string_view type;
        int clockHour;
    } cases[] = {{"00", words::kStationType24h, 22},
                 {"03", words::kStationType24h, 23},
                 {"00", words::kStationType18h, 23}};
    for (const Case& c : cases) {
        DateBoxes d{"2009", "02", "28", "1387", "12", "10"};
        EXPECT_FALSE(rollMidnightReport(d, c.type, c.hour, at(2009, 2, 28, c.clockHour)));
        EXPECT_EQ(d.gDay, "28");
    }
}

TEST(SynopDate, MonthEndCarry) {
    struct Case {
        DateBoxes in;
        const char* gregorian;
        bool carried;
    } cases[] = {
        {{"2009", "01", "32", "", "", ""}, "20090201", true},
        {{"2009", "04", "31", "", "", ""}, "20090501", true},
        {{"2006", "02", "29", "", "", ""}, "20060301", true},
        {{"2008", "02", "29", "", "", ""}, "20080229", false},
        {{"2008", "02", "30", "", "", ""}, "20080301", true},
        {{"2009", "12", "32", "", "", ""}, "20100101", true},
        {{"2009", "01", "33", "", "", ""}, "20090133", false},
        {{"2009", "Jan", "32", "", "", ""}, "2009Jan32", false},
    };
    for (const Case& c : cases) {
        DateBoxes d = c.in;
        EXPECT_EQ(carryMonthEnd(d), c.carried) << c.gregorian;
        EXPECT_EQ(d.gYear + d.gMonth + d.gDay, c.gregorian);
    }
    DateBoxes d{"2009", "12", "32", "1388", "10", "11"};
    carryMonthEnd(d);
    EXPECT_EQ(d.sYear + d.sMonth + d.sDay, "13881011");  // the solar date follows
}

TEST(SynopDate, TwelveHourStationStepsBackBefore15OClock) {
    const std::string_view s12 = words::kStationType12h;
    struct Case {
        const char* hour;
        DateTime clock;
        bool stepped;
        const char* gregorian;
    } cases[] = {
        {"21", at(2006, 3, 15, 0, 40), true, "20060314"},  {"21", at(2006, 3, 15, 14, 59), true, "20060314"},
        {"21", at(2006, 3, 15, 15, 0), false, "20060315"}, {"18", at(2006, 3, 15, 21, 40), false, "20060315"},
        {"00", at(2006, 3, 15, 2, 0), false, "20060315"},  {"18", at(2008, 3, 1, 1, 0), true, "20080229"},
        {"18", at(2006, 3, 1, 1, 0), true, "20060228"},    {"18", at(2000, 3, 1, 1, 0), true, "20000229"},
        {"18", at(2100, 3, 1, 1, 0), true, "21000228"},    {"21", at(2007, 1, 1, 1, 0), true, "20061231"},
    };
    for (const Case& c : cases) {
        DateBoxes d{"2006", "03", "15", "1384", "12", "24"};  // the date of entry
        EXPECT_EQ(stepBackTwelveHourReport(d, s12, c.hour, c.clock), c.stepped) << c.gregorian;
        EXPECT_EQ(d.gYear + d.gMonth + d.gDay, c.gregorian) << c.hour << " " << c.clock.hour;
    }
    DateBoxes d;
    stepBackTwelveHourReport(d, s12, "21", at(2006, 3, 15, 0, 40));
    EXPECT_EQ(d.sYear + d.sMonth + d.sDay, "13841223");
    EXPECT_FALSE(stepBackTwelveHourReport(d, words::kStationType24h, "21", at(2006, 3, 15, 0, 40)));
}

// ---- the reduced record ----

TEST(SynopReduced, RecordOfTheHour) {
    struct Case {
        const char *hour, *sunshine, *maxWind, *gust;
        int from;
        std::string group;
    } cases[] = {
        {"18", "8.5", "     ", "     ", 108, "55085"}, {"18", "/", "     ", "     ", 108, "55///"},
        {"18", "", "     ", "     ", 108, "55000"},    {"18", "12", "     ", "     ", 108, "55120"},
        {"18", "0.3", "     ", "     ", 108, "55003"}, {"21", "", "27015", "27025", 151, "2701527025"},
        {"00", "8", "27015", "27025", 15, ""},
    };
    for (const Case& c : cases) {
        SynopBoxes b;
        b.hour = c.hour;
        b.sunshine = c.sunshine;
        b.maxWind = c.maxWind;
        b.gust = c.gust;
        b.date = {"2006", "03", "15", "1384", "12", "24"};
        SynopSlots s;
        StationSettings st{std::string(words::kStationType12h), "40754", "", "", ""};
        ASSERT_EQ(composeReduced(b, s, st, at(2006, 3, 15, 22)).outcome, ReducedRun::Done);
        ASSERT_EQ(s.TXTSCDATA.size(), 200u) << c.hour;
        EXPECT_EQ(s.TXTSCDATA.substr(0, 14), std::string("240754060315") + c.hour);
        std::string expected(186, ' ');
        expected.replace(c.from - 15, c.group.size(), c.group);
        EXPECT_EQ(s.TXTSCDATA.substr(14), expected) << c.hour << " " << c.sunshine;
    }
}

TEST(SynopReduced, WrongLengthIsRefusedAndLeavesNoRecord) {
    SynopBoxes b;
    b.hour = "21";
    b.maxWind = "2701";  // four characters
    b.gust = "27025";
    b.date = {"2006", "03", "15", "1384", "12", "24"};
    SynopSlots s;
    s.TXTSCDATA = "old";
    StationSettings st{std::string(words::kStationType12h), "40754", "", "", ""};
    EXPECT_EQ(composeReduced(b, s, st, at(2006, 3, 15, 22)).outcome, ReducedRun::RecordNot200);
    EXPECT_EQ(s.TXTSCDATA, "");
}

TEST(SynopRun, ObserverListByReportTypeAndFlags) {
    struct Case {
        const char* type;
        int synop, metar, speci;
        bool allowed;
    } cases[] = {
        {"SYNOP    ", 1, 0, 0, true}, {"SYNOP    ", 0, 0, 0, false},  {"SYN & MET", 1, 0, 0, false},
        {"SYN & MET", 1, 1, 0, true}, {"SPECI    ", 1, 1, 0, false},  {"SPECI    ", 0, 0, 1, true},
        {"METAR    ", 0, 0, 1, true}, {"METAR(30')", 0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(observerListAllowed(c.type, c.synop, c.metar, c.speci), c.allowed)
            << c.type << c.synop << c.metar;
}

}  // namespace

namespace {

// The layout checker itself refuses what FM 12 does not allow.
TEST(SynopLayoutChecker, RefusesBrokenMessages) {
    for (const char* good :
         {"11558 62799 00105 10123 60001 76162 333 55075 21234 83820 QNT1013=",
          "32558 62799 00105 10123 333 55075 21234 83820 QNT1013=", "32558 62799 00099 10123 333 83820=",
          "12470 72806 60001 84530 333 70123=",  // 7R24R24R24R24 is no weather group
          "21560 32705 10123 70210 333 20041=",  // iR 2 announces nothing in section 1
          "21560 32705 10123 70210 333 50432 55/// 21234 60031 70123 83820=",
          "21560 32705 70210 333 55075 01234 21234 41234 60031=",
          "24560 32705 70210 333 60031="})  // iX 4 reports the weather
        EXPECT_TRUE(synoptest::followsFm12(good)) << good;
    EXPECT_TRUE(synoptest::followsFm12("11558 62705 60031 76162 333 20041 83820=", 3));
    EXPECT_TRUE(synoptest::followsFm12("11558 62705 60031 76162 333 10220 55075 21234=", 15));
    for (const char* bad :
         {"32558 62705 10123 333 83820",   // no "="
          "32558 62705 4850 333=",         // a group of four
          "32558  62705 333=",             // two blanks
          "32558 62705 10123=",            // no section 3
          "32558 62705 333 333=",          // two indicators
          "32558 62705 40123 10123 333=",  // out of order
          "32558 62705 1O123 333=",        // a letter
          "52558 62705 333=",              // no iR
          // 00fff exactly when ff is 99, with 99 units or more.
          "32558 62705 00105 10123 333=", "32558 62799 10123 333=", "32558 62799 00098 10123 333=",
          // The indicators against groups 6 and 7.
          "11558 62705 10123 76162 333=",        // iR 1 without 6RRRtR
          "11558 62705 76162 333 60001=",        // iR 1: 6RRRtR in section 3
          "32470 72806 60001 84530 333=",        // 6RRRtR under iR 3
          "42470 72806 6///1 84530 333=",        // under iR 4
          "11470 72806 60001 84530 333=",        // iX 1 without 7wwW1W2
          "12470 72806 60001 70211 84530 333=",  // 7wwW1W2 under iX 2
          "13470 72806 60001 7//// 84530 333=",  // under iX 3
          "14470 72806 60001 84530 333=",        // iX 4 without 7wwW1W2
          // iR 2: 6RRRtR in section 3 only, in its place.
          "21558 62705 60031 76162 333=",        // in section 1
          "21558 62705 76162 333 60031 55075=",  // before a 5-group
          "21558 62705 76162 333 60031 60031=",  // twice
          // Radiation groups behind 55SSS only, in rising order.
          "11558 62705 60031 76162 333 50432 21234 83820=",   // behind 5EEEiE
          "11558 62705 60031 76162 333 55075 31234 21234=",   // falling
          "11558 62705 60031 76162 333 55075 83820 21234="})  // behind the layers
        EXPECT_FALSE(synoptest::followsFm12(bad)) << bad;
    // At 18 UTC a group 2 standing alone in section 3 is a radiation group without its 55SSS;
    // 1SnTxTxTx is reported at 15 UTC only.
    EXPECT_FALSE(synoptest::followsFm12("11558 62705 60031 76162 333 21234 83820=", 18));
    EXPECT_FALSE(synoptest::followsFm12("11558 62705 60031 76162 333 10220 83820=", 18));
}

}  // namespace
