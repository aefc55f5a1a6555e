// The header's rules with plain inputs: hour and minute filters, the hour's layout, the
// date steps, the data-file names, the save gate and the openers' choices.
#include "observation/HeaderRules.h"

#include <gtest/gtest.h>

#include <string>

#include "observation/messages_clouds.h"
#include "observation/messages_header.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

namespace {

using namespace observation;
const std::string k24 = "ايستگاه 24 ساعته";
const std::string k12 = "ايستگاه 12 ساعته";

TEST(HourRules, FilterAsTyped) {
    struct Case {
        const char* text;
        HourCheck check;
    } cases[] = {
        {"", HourCheck::Empty},    {"7", HourCheck::Accept},        {"0", HourCheck::Accept},
        {"23", HourCheck::Accept}, {"00", HourCheck::Accept},       {"24", HourCheck::Rewrite24},
        {"25", HourCheck::Refuse}, {"30", HourCheck::Refuse},       {"99", HourCheck::Refuse},
        {"a", HourCheck::Refuse},  {" ", HourCheck::Refuse},        {"-", HourCheck::Refuse},
        {"1a", HourCheck::Refuse}, {"\xdb\xb1", HourCheck::Refuse},  // a Persian digit
    };
    for (const Case& c : cases) EXPECT_EQ(checkHourText(c.text), c.check) << c.text;
}

TEST(HourRules, Group9GGggIsTheHourBefore) {
    EXPECT_EQ(group9GGgg("00"), "92350");
    EXPECT_EQ(group9GGgg("0"), "92350");
    EXPECT_EQ(group9GGgg("01"), "90050");
    EXPECT_EQ(group9GGgg("03"), "90250");
    EXPECT_EQ(group9GGgg("10"), "90950");
    EXPECT_EQ(group9GGgg("21"), "92050");
}

TEST(HourRules, RecordKeyTrimsAndPadsNothing) {
    EXPECT_EQ(recordKey("2024", "03", "15", "12"), "24031512");
    EXPECT_EQ(recordKey("2024", "03", "5", "12"), "2403512");
    EXPECT_EQ(recordKey("2024", " 03", "15 ", ""), "240315");
}

TEST(HourRules, ReducedHoursOfATwelveHourStation) {
    for (const char* h : {"18", "21", "0", "00"}) {
        EXPECT_TRUE(isReducedHour(h, k12)) << h;
        EXPECT_FALSE(isReducedHour(h, k24)) << h;
        EXPECT_TRUE(isReducedHourText(h, k12)) << h;
    }
    EXPECT_FALSE(isReducedHour("15", k12));
    // An empty box reads 0 for Enter, but leaving it does not reduce the report.
    EXPECT_TRUE(isReducedHour("", k12));
    EXPECT_FALSE(isReducedHourText("", k12));
}

// What each hour shows when typed into an empty box: its first digit dispatched, then the
// whole hour.
HourLayout typed(const std::string& h, const std::string& station = "ايستگاه 24 ساعته") {
    HourLayout first = hourLayout(h.substr(0, 1), station);
    HourLayout l = hourLayout(h, station);
    for (auto [now, before] :
         {std::pair{&l.maxHighlight, first.maxHighlight}, std::pair{&l.minHighlight, first.minHighlight},
          std::pair{&l.sunshine, first.sunshine}})
        if (*now == Keep::Kept) *now = before;
    return l;
}

TEST(HourRules, FramesOfEachHour) {
    struct Case {
        const char* hour;
        bool h850Locked, total, rain0606, past6, extremes, evaporation, radiation, soil, gust, rain;
        const char* period;
        Keep sunshine;
    } cases[] = {
        {"00", false, true, false, true, false, false, false, false, false, true, "21-00", Keep::Off},
        {"03", true, false, false, false, true, false, false, true, false, true, "00-03", Keep::Off},
        {"06", false, false, true, true, false, true, false, false, false, true, "03-06", Keep::Off},
        {"09", true, false, false, false, false, false, false, true, false, true, "06-09", Keep::Off},
        {"12", false, false, false, true, false, false, false, false, false, true, "09-12", Keep::Off},
        {"15", true, false, false, false, true, false, false, true, false, true, "12-15", Keep::Off},
        {"18", false, false, false, true, false, false, true, false, false, true, "15-18", Keep::On},
        {"21", true, false, false, false, false, false, false, false, true, true, "18-21", Keep::Off},
        {"07", false, false, false, false, false, false, false, false, false, false, nullptr, Keep::Off},
        {"3", true, false, false, false, true, false, false, true, false, true, "00-03", Keep::Kept},
        {"0", false, false, false, false, false, false, false, false, false, true, "21-00", Keep::Off},
    };
    for (const Case& c : cases) {
        const HourLayout l = typed(c.hour);
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(l.h850Locked, c.h850Locked);
        EXPECT_EQ(l.total, c.total);
        EXPECT_EQ(l.rain0606, c.rain0606);
        EXPECT_EQ(l.past6, c.past6);
        EXPECT_EQ(l.extremes, c.extremes);
        EXPECT_EQ(l.evaporationGround, c.evaporation);
        EXPECT_EQ(l.radiation, c.radiation);
        EXPECT_EQ(l.soil, c.soil);
        EXPECT_EQ(l.gustRow, c.gust);
        EXPECT_EQ(l.rainFrame, c.rain);
        if (c.period)
            EXPECT_EQ(l.rainPeriod.value_or(""), c.period);
        else
            EXPECT_FALSE(l.rainPeriod);
        EXPECT_EQ(l.sunshine, c.sunshine);
        EXPECT_FALSE(l.reducedPanels);
    }
    // Only the extreme-temperature box of the hour is highlighted.
    EXPECT_EQ(typed("03").maxHighlight, Keep::On);
    EXPECT_EQ(typed("03").minHighlight, Keep::Kept);
    EXPECT_EQ(typed("15").minHighlight, Keep::On);
    EXPECT_EQ(typed("15").maxHighlight, Keep::Off);
    // 18 turned straight into 15 keeps the sunshine box.
    EXPECT_EQ(hourLayout("15", k24).sunshine, Keep::Kept);
    EXPECT_TRUE(hourLayout("18", k12).reducedPanels);
    EXPECT_FALSE(hourLayout("15", k12).reducedPanels);
}

TEST(HourRules, ExpectedSynopticHour) {
    EXPECT_EQ(expectedSynopticHour("00").value, 3);
    EXPECT_EQ(expectedSynopticHour("00").shown, "3");
    EXPECT_EQ(expectedSynopticHour("03").shown, "6");
    EXPECT_EQ(expectedSynopticHour("18").shown, "21");
    EXPECT_EQ(expectedSynopticHour("21").value, 0);
    EXPECT_EQ(expectedSynopticHour("21").shown, "00");
    EXPECT_EQ(expectedSynopticHour("").value, 3);
}

TEST(HourRules, HourValueOfAnyText) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"06", 6},     {" 21", 21},  {"6.9", 6},    {"", 0},      {"x", 0}, {"1e9", 1'000'000'000},
                 {"1.1e9", -1}, {"1e19", -1}, {"-1e19", -1}, {"1e400", -1}};
    for (const auto& c : cases) EXPECT_EQ(hourValue(c.text), c.value) << c.text;
}

TEST(MinuteRules, CheckAsTyped) {
    struct Case {
        const char* text;
        MinuteCheck check;
    } cases[] = {
        {"", MinuteCheck::Empty},       {"2", MinuteCheck::Accept},    {"23", MinuteCheck::Accept},
        {"233", MinuteCheck::Accept},   {"2330", MinuteCheck::Accept}, {"25", MinuteCheck::Refuse},
        {"24", MinuteCheck::Rewrite24}, {"096", MinuteCheck::Refuse},  {"0959", MinuteCheck::Accept},
        {"a", MinuteCheck::Refuse},     {" ", MinuteCheck::Refuse},    {"09a", MinuteCheck::Refuse},
        {"095x", MinuteCheck::Refuse},  {"2430", MinuteCheck::Refuse}, {"0x30", MinuteCheck::Refuse},
        {"930", MinuteCheck::Accept},
    };
    for (const Case& c : cases) EXPECT_EQ(checkMinuteText(c.text), c.check) << c.text;
}

TEST(MinuteRules, FilledOutWithLeadingZeros) {
    EXPECT_EQ(fillMinuteTime(""), "");
    EXPECT_EQ(fillMinuteTime("9"), "0009");
    EXPECT_EQ(fillMinuteTime("12"), "0012");
    EXPECT_EQ(fillMinuteTime("930"), "0930");
    EXPECT_EQ(fillMinuteTime("0930"), "0930");
    for (const char* t : {"3", "9", "03", "09", "15", "21"}) EXPECT_TRUE(minuteLocksH850(t)) << t;
    for (const char* t : {"093", "12", "0"}) EXPECT_FALSE(minuteLocksH850(t)) << t;
}

struct DateCase {
    const char *year, *month, *day;
    DateStep::Outcome outcome;
    const char *toYear, *toMonth, *toDay;
    DateStep::Box refused = DateStep::Year;
};

TEST(DateRules, SolarIntoGregorian) {
    const DateCase cases[] = {
        {"1402", "01", "01", DateStep::Write, "2023", "03", "21"},
        {"1402", "مهر", "01", DateStep::Write, "2023", "09", "23"},
        {"1402", "7", "1", DateStep::Write, "2023", "09", "23"},
        {"1402", "12", "29", DateStep::Write, "2024", "03", "19"},  // the year's last day
        {"1403", "01", "01", DateStep::Write, "2024", "03", "20"},
        {"1403", "12", "30", DateStep::Write, "2025", "03", "20"},  // a 30-day Esfand
        {"1408", "12", "30", DateStep::Write, "2030", "03", "20"},
        {"1402", "12", "30", DateStep::Empty, "", "", ""},
        {"1404", "12", "30", DateStep::Empty, "", "", ""},
        {"1402", "07", "31", DateStep::Empty, "", "", ""},
        {"1402", "06", "31", DateStep::Write, "2023", "09", "22"},
        {"1402", "01", "32", DateStep::Empty, "", "", ""},
        {"1402", "13", "01", DateStep::Empty, "", "", ""},  // a month outside 1 to 12
        {"1402", "0", "01", DateStep::Empty, "", "", ""},
        // Not finished yet: nothing is said.
        {"", "01", "01", DateStep::Nothing, "", "", ""},
        {"1402", "اسف", "01", DateStep::Nothing, "", "", ""},
        // What no date can be read from: the box is refused.
        {"1402", "مهـر", "01", DateStep::Refuse, "", "", "", DateStep::Month},
        {"1402", "01", "1a", DateStep::Refuse, "", "", "", DateStep::Day},
        {"14o2", "01", "01", DateStep::Refuse, "", "", "", DateStep::Year},
        {"0", "01", "01", DateStep::Refuse, "", "", "", DateStep::Year},
    };
    for (const DateCase& c : cases) {
        formulas::CalendarState s;
        const DateStep r = solarKeyUp(s, c.day, c.year, c.month, c.day);
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == DateStep::Write) {
            EXPECT_EQ(r.year, c.toYear);
            EXPECT_EQ(r.month, c.toMonth);
            EXPECT_EQ(r.day, c.toDay);
        }
        if (c.outcome == DateStep::Refuse) {
            EXPECT_EQ(r.refused, c.refused);
        }
    }
    formulas::CalendarState s;
    EXPECT_EQ(solarKeyUp(s, "", "1402", "01", "01").outcome, DateStep::Nothing);
}

TEST(DateRules, GregorianIntoSolar) {
    const DateCase cases[] = {
        {"2023", "03", "21", DateStep::Write, "1402", "01", "01"},
        {"2023", "12", "31", DateStep::Write, "1402", "10", "10"},
        {"2024", "01", "01", DateStep::Write, "1402", "10", "11"},
        {"2024", "02", "29", DateStep::Write, "1402", "12", "10"},
        {"2028", "02", "29", DateStep::Write, "1406", "12", "10"},
        {"2028", "Feb", "29", DateStep::Write, "1406", "12", "10"},
        {"2028", "02", "30", DateStep::Empty, "", "", ""},
        {"2023", "02", "29", DateStep::Empty, "", "", ""},
        {"2023", "04", "31", DateStep::Empty, "", "", ""},
        {"2023", "01", "32", DateStep::Empty, "", "", ""},
        {"2023", "05", "31", DateStep::Write, "1402", "03", "10"},
        {"2023", "13", "01", DateStep::Empty, "", "", ""},
        {"2023", "Fe", "01", DateStep::Nothing, "", "", ""},
        {"2023", "feb", "01", DateStep::Refuse, "", "", "", DateStep::Month},
        {"2023", "03", "a", DateStep::Refuse, "", "", "", DateStep::Day},
        {"20-3", "03", "21", DateStep::Refuse, "", "", "", DateStep::Year},
    };
    for (const DateCase& c : cases) {
        formulas::CalendarState s;
        const DateStep r = gregorianKeyUp(s, c.year, c.month, c.day);
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == DateStep::Write) {
            EXPECT_EQ(r.year, c.toYear);
            EXPECT_EQ(r.month, c.toMonth);
            EXPECT_EQ(r.day, c.toDay);
        }
        if (c.outcome == DateStep::Refuse) {
            EXPECT_EQ(r.refused, c.refused);
        }
    }
    formulas::CalendarState s;
    EXPECT_EQ(gregorianKeyUp(s, "2023", "", "01").outcome, DateStep::Nothing);
}

TEST(DateRules, MonthOutsideNeverWritesAnEarlierDate) {
    formulas::CalendarState s;
    ASSERT_EQ(solarKeyUp(s, "01", "1402", "01", "01").outcome, DateStep::Write);
    EXPECT_EQ(solarKeyUp(s, "13", "1402", "13", "01").outcome, DateStep::Empty);
    ASSERT_EQ(gregorianKeyUp(s, "2023", "03", "21").outcome, DateStep::Write);
    EXPECT_EQ(gregorianKeyUp(s, "2023", "0", "21").outcome, DateStep::Empty);
}

TEST(DataFileNames, FromStationAndKey) {
    // The hour box is hidden in a timed report: its key is the date alone, and the names
    // are the same.
    for (auto [key, hour] : {std::pair{"24031512", "12"}, std::pair{"2403153", "3"}, std::pair{"240315", ""},
                             std::pair{"240315", "  "}}) {
        const DataFileNaming n = dataFileNames("C:\\MORVAK", "CCCC", "12345", key, hour);
        ASSERT_TRUE(n.names) << key;
        EXPECT_EQ(n.names->day, "C:\\MORVAK\\BANK\\CCCC\\TEXT\\SCDATA\\S345240315.dat");
        EXPECT_EQ(n.names->monthG, "C:\\MORVAK\\BANK\\CCCC\\TEXT\\SCDATA\\SG3452403.dat");
        EXPECT_EQ(n.names->totalG, "C:\\MORVAK\\BANK\\CCCC\\TEXT\\SCDATA\\SG345.dat");
        EXPECT_EQ(n.names->month, "C:\\MORVAK\\BANK\\CCCC\\TEXT\\SCDATA\\S3452403.dat");
        EXPECT_EQ(n.names->total, "C:\\MORVAK\\BANK\\CCCC\\TEXT\\SCDATA\\S345.dat");
    }
}

TEST(DataFileNames, RefusedWithoutAFullStationAndKey) {
    struct Case {
        const char *cccc, *index, *key, *hour;
    };
    for (const Case& c : {Case{"CCC", "12345", "24031512", "12"}, Case{"CCCCC", "12345", "24031512", "12"},
                          Case{"CC1C", "12345", "24031512", "12"}, Case{"CCCC", "1234", "24031512", "12"},
                          Case{"CCCC", "1234a", "24031512", "12"},
                          // a one-digit day, a key without its hour, no key
                          Case{"CCCC", "12345", "2403512", "12"}, Case{"CCCC", "12345", "240315", "12"},
                          Case{"CCCC", "12345", "", ""}, Case{"CCCC", "12345", "24031x", ""}}) {
        const DataFileNaming n = dataFileNames("C:\\MORVAK", c.cccc, c.index, c.key, c.hour);
        EXPECT_FALSE(n.names) << c.cccc << " " << c.index << " " << c.key << " " << c.hour;
        EXPECT_EQ(n.refusal, msg::kDataFileNamesMissing);
    }
}

TEST(SaveGate, ConditionsPerReportType) {
    struct Case {
        const char* type;
        bool synopOn, metarOn, speciOn;
        int synopFlag, metarFlag, speciFlag;
        bool opens;
    } cases[] = {
        {"SYNOP    ", true, false, false, 1, 0, 0, true},
        {"SYNOP    ", true, false, false, 0, 1, 0, false},
        {"SYN & MET", true, true, false, 1, 1, 0, true},
        {"SYN & MET", true, true, false, 0, 1, 0, false},  // the METAR composer alone
        {"SYN & MET", true, true, false, 1, 0, 0, false},
        {"METAR    ", false, true, false, 0, 1, 0, true},
        {"METAR(30')", false, true, false, 0, 1, 0, true},
        {"METAR    ", false, true, false, 1, 0, 0, false},
        {"SPECI    ", false, false, true, 0, 0, 1, true},
        {"SPECI    ", false, false, true, 0, 1, 0, false},
        {"", false, true, false, 0, 1, 0, true},  // any other text: every condition
    };
    for (const Case& c : cases) {
        SaveGateInput in{c.type,    "Ali",       c.synopOn,   c.metarOn,
                         c.speciOn, c.synopFlag, c.metarFlag, c.speciFlag};
        EXPECT_EQ(saveGateOpens(in), c.opens) << c.type << c.synopFlag << c.metarFlag << c.speciFlag;
        in.observer = msg::kObserverPrompt;
        EXPECT_FALSE(saveGateOpens(in)) << c.type;
    }
}

TEST(PickerChoices, SkyLettersAndWeatherGroup) {
    for (const char* h : {"60", "60.5", "59.5", "100"}) EXPECT_EQ(skyLettersByHumidity(h), Picker::BCO) << h;
    for (const char* h : {"58.5", "", "12"}) EXPECT_EQ(skyLettersByHumidity(h), Picker::BCOY) << h;
    for (const char* ix : {"12", "33", "45", "16"}) EXPECT_TRUE(weatherGroupOmitted(ix)) << ix;
    for (const char* ix : {"11", "24", "37"}) EXPECT_FALSE(weatherGroupOmitted(ix)) << ix;
    EXPECT_THROW(weatherGroupOmitted("1"), platform::RuntimeError);
    EXPECT_THROW(weatherGroupOmitted(""), platform::RuntimeError);
}

TEST(PickerChoices, VisibilityOfTheQuestion) {
    EXPECT_EQ(openerVisibility("800", "9000", false), 800);
    EXPECT_EQ(openerVisibility("800", "9000", true), 9000);
    EXPECT_EQ(openerVisibility("", "", false), 0);
    EXPECT_THROW(openerVisibility("8k", "9000", false), platform::RuntimeError);
    EXPECT_FALSE(visibilityNeedsQuestion(5000));
    EXPECT_TRUE(visibilityNeedsQuestion(5001));
}

TEST(HeaderTexts, ExactAsTheObserversKnowThem) {
    struct Case {
        const char* ours;
        const char* literal;
    } cases[] = {
        {msg::kRestartComputer, "     لطفا كامپيوتر را دوباره راه اندازي نمائيد"},
        {msg::kChooseReportType, "نــوع گــزارش را انـتـخـاب نـماييد"},
        {msg::kEnterIrix, "را وارد نمـائيـــد  IRIX   "},
        {msg::kCheckTime, "     زمان را چــك نمـائيـــد"},
        {msg::kIrNotAccepted, "  مورد تائيدنيست  IR  عدد"},
        {msg::kEnterTime, "     زمان را وارد نمـائيـــد"},
        {msg::kCheckTimeOrType, "     زمان يا نوع گزارش را چــك نمـائيـــد"},
        {msg::kEnterWeatherOfHour, "     هواي  ساعت              را وارد نمائيد  "},
        {msg::kCheckIrWithTime, " را با زمـان  چـك نمايـيـد  IR  "},
        {msg::kPhenomenonQuestion, "آيا پديده جوي براي گزارش وجود دارد ؟"},
        {msg::kEarlierPastWeather, "     هواي گذشته قبلي انتخاب نشده است  "},
        {msg::kSecondPresentWeather, "    آيا هواي فعلي دوم را انتخاب مي کنيد ؟  "},
        {msg::kEnterGroundTemperature, "     مــقدار دمـــا خاك را وارد نمـائيـــد"},
        {observation::cloudmsg::kReenterHighBase, "     ارتفاع ابر بالا را مجددا وارد نمـائيـــد"},
        {msg::kObserverPrompt, "        نام ديده بان  كشيك"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.ours, c.literal);
    // Every text is one the observers' code page can carry.
    for (const Case& c : cases)
        EXPECT_EQ(platform::text::cp1256ToUtf8(platform::text::utf8ToCp1256(c.ours)), c.ours);
    EXPECT_EQ(platform::text::cp1256ToUtf8(platform::text::utf8ToCp1256(msg::kDataFileNamesMissing)),
              msg::kDataFileNamesMissing);
}

}  // namespace
