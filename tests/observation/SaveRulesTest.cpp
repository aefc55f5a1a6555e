// Rules of the observation save: roll-over of the dates, the daily file's name, which data
// files get which lines, the past-hours update and the record's widths.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "observation/SaveRules.h"
#include "words/StationTypes.h"

namespace {

using namespace observation::save;

struct RollCase {
    bool solar;
    DateTexts in, out;
};

TEST(SaveRollOver, DayOnePastItsMonthMovesOnOthersStay) {
    const std::vector<RollCase> cases = {
        {false, {"2007", "02", "29"}, {"2007", "03", "01"}},
        {false, {"2008", "02", "29"}, {"2008", "02", "29"}},
        {false, {"2008", "02", "30"}, {"2008", "03", "01"}},
        {false, {"2100", "02", "29"}, {"2100", "03", "01"}},
        {false, {"2000", "02", "29"}, {"2000", "02", "29"}},
        {false, {"2008", "01", "32"}, {"2008", "02", "01"}},
        {false, {"2008", "09", "31"}, {"2008", "10", "01"}},
        {false, {"2008", "12", "32"}, {"2009", "01", "01"}},
        {false, {"2008", "4", "15"}, {"2008", "4", "15"}},
        {true, {"1386", "06", "32"}, {"1386", "07", "01"}},
        {true, {"1386", "07", "31"}, {"1386", "08", "01"}},
        {true, {"1386", "11", "31"}, {"1386", "12", "01"}},
        {true, {"1386", "12", "30"}, {"1387", "01", "01"}},
        {true, {"1387", "12", "30"}, {"1387", "12", "30"}},
        {true, {"1387", "12", "31"}, {"1388", "01", "01"}},
    };
    for (const RollCase& c : cases) {
        DateTexts d = c.in;
        EXPECT_EQ(rollOver(d, c.solar), "") << c.in.year << c.in.month << c.in.day;
        EXPECT_EQ(d.year + "-" + d.month + "-" + d.day, c.out.year + "-" + c.out.month + "-" + c.out.day);
    }
}

TEST(SaveRollOver, ImpossibleDatesAreRefusedUntouched) {
    const std::vector<RollCase> cases = {
        {false, {"2008", "04", "32"}, {}},
        {false, {"2008", "02", "31"}, {}},
        {false, {"2008", "05", "00"}, {}},
        {true, {"1386", "07", "32"}, {}},
        {true, {"138x", "07", "01"}, {}},
        {false, {"2008", "13", "01"}, {}},
        {false, {"2008", "", "01"}, {}},
        // Beyond 1e9 no part is a date (nor fits the day or year after it).
        {false, {"2147483647", "12", "32"}, {}},
        {true, {"1e19", "07", "01"}, {}},
        {false, {"2008", "-1e19", "01"}, {}},
        {false, {"2008", "01", "2147483647"}, {}},
    };
    for (const RollCase& c : cases) {
        DateTexts d = c.in;
        const std::string message = rollOver(d, c.solar);
        EXPECT_NE(message, "") << c.in.year << c.in.month << c.in.day;
        EXPECT_NE(message.find(c.in.year + "/" + c.in.month + "/" + c.in.day), std::string::npos) << message;
        EXPECT_EQ(d.day, c.in.day);
        EXPECT_EQ(d.month, c.in.month);
    }
}

DataFileInputs inputs(const std::string& type, const std::string& hour, const std::string& station = "24") {
    DataFileInputs in;
    in.stationType = station == "12" ? std::string(words::kStationType12h) : "ايستگاه 24 ساعته";
    in.reportType = type;
    in.hour = hour;
    in.gregorian = {"2024", "05", "10"};
    in.windRoseMonth = "WM";
    in.windRoseTotal = "WT";
    in.scdataMonth = "SM";
    in.scdataTotal = "ST";
    in.stationFolder = "/d/MORVAK\\BANK\\OIII";
    in.stationIndex = "40754";
    in.scdata = "240754" + std::string(194, '1');
    in.windRose = "40754ROSE";
    return in;
}

TEST(SaveDataFiles, DailyFileNameFollowsTheObservationalDay) {
    struct Case {
        DateTexts date;
        std::string hour, pieces;
    };
    const std::vector<Case> cases = {
        {{"2024", "05", "10"}, "06", "2024050910"}, {{"2024", "05", "10"}, "12", "2024050910"},
        {{"2024", "05", "10"}, "15", "2024051011"}, {{"2024", "05", "01"}, "09", "2024050001"},
        {{"2024", "04", "30"}, "18", "2024050001"}, {{"2024", "01", "31"}, "21", "2024020001"},
        {{"2024", "09", "30"}, "15", "2024100001"}, {{"2024", "02", "28"}, "21", "2024022829"},
        {{"2024", "02", "29"}, "15", "2024030001"}, {{"2023", "02", "28"}, "21", "2023030001"},
        {{"2100", "02", "28"}, "18", "2100030001"}, {{"2000", "02", "28"}, "18", "2000022829"},
        {{"2023", "12", "31"}, "18", "2024010001"}, {{"2024", "05", "09"}, "21", "2024050910"},
    };
    for (const Case& c : cases) {
        DataFileInputs in = inputs("SYNOP    ", c.hour);
        in.gregorian = c.date;
        std::string refusal;
        EXPECT_EQ(itDatFileName(in, refusal),
                  "/d/MORVAK\\BANK\\OIII\\TEXT\\SCDATA\\S754" + c.pieces + "IT.DAT")
            << c.hour;
        EXPECT_EQ(refusal, "");
    }
}

std::vector<std::string> targets(const DataFilePlan& p) {
    std::vector<std::string> t;
    for (const DataLine& l : p.lines) t.push_back(l.path.substr(0, 2) == "/d" ? "IT" : l.path);
    return t;
}

TEST(SaveDataFiles, FilesByStationReportTypeAndHour) {
    using V = std::vector<std::string>;
    struct Case {
        std::string station, type, hour;
        V files;
        bool setsHour;
    };
    const std::vector<Case> cases = {
        {"24", "SYNOP    ", "06", {"WM", "WT", "IT", "SM", "ST"}, true},
        {"24", "SYN & MET", "00", {"WM", "WT", "IT", "SM", "ST"}, true},
        {"24", "METAR    ", "06", {}, false},
        {"24", "METAR(30')", "06", {}, false},
        {"24", "SPECI    ", "06", {}, false},
        {"12", "SPECI    ", "18", {}, false},
        {"12", "METAR    ", "21", {"WM", "WT", "ST", "SM"}, true},
        {"12", "SYNOP    ", "00", {"WM", "WT", "ST", "SM"}, true},
        {"12", "SYNOP    ", "09", {"WM", "WT", "IT", "SM", "ST"}, true},
        {"12", "METAR    ", "06", {}, false},
        // A report with minutes: its hour box is empty or left over, never a synoptic hour.
        {"12", "METAR(30')", "", {}, false},
        {"12", "METAR(30')", "00", {}, false},
        {"12", "METAR(30')", "21", {}, false},
    };
    for (const Case& c : cases) {
        const DataFilePlan p = dataFilePlan(inputs(c.type, c.hour, c.station));
        EXPECT_EQ(targets(p), c.files) << c.station << c.type << c.hour;
        EXPECT_EQ(p.setsLastSynopticHour, c.setsHour) << c.station << c.type << c.hour;
    }
}

TEST(SaveDataFiles, LinesAreTheRecordsComposedForThisReport) {
    DataFileInputs in = inputs("SYNOP    ", "06");
    DataFilePlan p = dataFilePlan(in);
    ASSERT_EQ(p.lines.size(), 5u);
    EXPECT_EQ(p.lines[0].line, in.windRose);
    EXPECT_EQ(p.lines[2].line, "266" + in.scdata.substr(3));
    EXPECT_EQ(p.lines[2].line.size(), 200u);
    EXPECT_EQ(p.lines[3].line, in.scdata);

    // A 12-hour station's night report whose wind-rose record was not composed: the SCDATA
    // lines only, never an empty line.
    in = inputs("METAR    ", "21", "12");
    in.windRose = "";
    p = dataFilePlan(in);
    EXPECT_EQ(targets(p), (std::vector<std::string>{"ST", "SM"}));
}

// At a 12-hour station's night hours the hour's synoptic record is the reduced one: a report saved
// without it (a METAR whose reduced record was not made) writes no data line and leaves the last
// synoptic hour where it was, so that the reduced record of the hour can still follow it; it is
// owed while that hour is not the last stored.
TEST(SaveDataFiles, ANightReportWithoutItsReducedRecordLeavesTheHourOwed) {
    struct Case {
        std::string type, hour, last;
        bool reduced;
        std::vector<std::string> files;
        bool setsHour, owed;
    };
    using V = std::vector<std::string>;
    const std::vector<Case> cases = {
        {"METAR    ", "18", "15", true, V{"WM", "WT", "ST", "SM"}, true, false},
        {"METAR    ", "18", "15", false, V{}, false, true},
        {"METAR    ", "21", "18", false, V{}, false, true},
        {"METAR    ", "00", "21", false, V{}, false, true},
        {"METAR    ", "00", "", false, V{}, false, true},
        // The hour's reduced record made and stored before the METAR: nothing owed.
        {"METAR    ", "18", "18", false, V{}, false, false},
        {"METAR    ", "00", "00", false, V{}, false, false},
        {"SYNOP    ", "21", "18", true, V{"WM", "WT", "ST", "SM"}, true, false},
        // Neither a SPECI nor a report with minutes is the hour's synoptic report.
        {"SPECI    ", "18", "15", false, V{}, false, false},
        {"METAR(30')", "", "15", false, V{}, false, false},
    };
    for (const Case& c : cases) {
        DataFileInputs in = inputs(c.type, c.hour, "12");
        in.lastSynopticHour = c.last;
        if (!c.reduced) in.scdata = in.windRose = "";
        const DataFilePlan p = dataFilePlan(in);
        EXPECT_EQ(targets(p), c.files) << c.type << c.hour << " after " << c.last;
        EXPECT_EQ(p.setsLastSynopticHour, c.setsHour) << c.type << c.hour << " after " << c.last;
        EXPECT_EQ(p.reducedRecordOwed, c.owed) << c.type << c.hour << " after " << c.last;
    }
    // Outside the night hours a METAR owes nothing.
    DataFileInputs day = inputs("METAR    ", "07", "12");
    day.lastSynopticHour = "03";
    EXPECT_FALSE(dataFilePlan(day).reducedRecordOwed);
}

TEST(SavePastHours, ReportTypeAndHourChooseTheUpdate) {
    PastHours bound, working;
    for (int i = 0; i < 8; ++i) {
        bound.dry[i] = "b" + std::to_string(i);
        bound.qfe[i] = "bq" + std::to_string(i);
        bound.rain[i] = "br" + std::to_string(i);
        working.dry[i] = "w" + std::to_string(i);
        working.qfe[i] = "wq" + std::to_string(i);
        working.rain[i] = "wr" + std::to_string(i);
    }
    bound.lastSynopticHour = "03";

    PastHours p = updatePastHours(bound, working, "SYNOP    ", "3", "12.5", "875.4");
    EXPECT_EQ(p.dry[1], "12.5");
    EXPECT_EQ(p.qfe[1], "875.4");
    EXPECT_EQ(p.dry[0], "w0");
    EXPECT_EQ(p.qfe[7], "wq7");
    EXPECT_EQ(p.rain[1], "wr1");
    EXPECT_EQ(p.lastSynopticHour, "03");

    p = updatePastHours(bound, working, "METAR    ", "00", "", "");
    EXPECT_EQ(p.dry[0], "");  // an empty box empties its hour
    EXPECT_EQ(p.dry[7], "w7");

    for (const auto& [type, hour] : std::vector<std::pair<std::string, std::string>>{
             {"METAR(30')", "06"}, {"SPECI    ", "06"}, {"METAR    ", "01"}, {"SYNOP    ", "24"}}) {
        p = updatePastHours(bound, working, type, hour, "12.5", "875.4");
        EXPECT_EQ(p.dry, bound.dry) << type << hour;
        EXPECT_EQ(p.qfe, bound.qfe) << type << hour;
        EXPECT_EQ(p.rain, bound.rain) << type << hour;
    }
}

// Enters typed on at the end of the remarks leave no blank lines in the record; what the
// observer wrote, blank lines between his lines and blanks after his words included, stays.
TEST(SaveRecord, NoteWithoutItsTrailingBlankLines) {
    struct Case {
        const char *typed, *stored;
    };
    for (const Case& c : std::vector<Case>{{"RAIN AT 0930\r\n\r\n", "RAIN AT 0930"},
                                           {"\r\n\r\n", ""},
                                           {"RAIN  \r\n  \r\n ", "RAIN  "},
                                           {"A\r\n\r\nB\r\n", "A\r\n\r\nB"},
                                           {"A\nB\n\n", "A\nB"},
                                           {"   ", "   "},
                                           {"RAIN", "RAIN"},
                                           {"", ""}})
        EXPECT_EQ(noteToStore(c.typed), c.stored) << ::testing::PrintToString(std::string(c.typed));
}

TEST(SaveRecord, WidthsKeyAndInches) {
    EXPECT_EQ(recordKey({"2007", "03", "05"}, "06"), "07030506");
    EXPECT_EQ(recordKey({"2007", "3", "05"}, "06"), "0730506");
    EXPECT_EQ(inchesQnh("29.9"), "29.90");
    EXPECT_EQ(inchesQnh("29.92"), "29.92");
    EXPECT_EQ(inchesQnh(""), "");

    EXPECT_EQ(filled("TXTGUSTY", ""), "   ");
    EXPECT_EQ(filled("TXTYYMMDDTT", "07030506"), "07030506  ");
    EXPECT_EQ(filled("TXTWW4", " A"), " A     ");
    EXPECT_EQ(filled("Text44", "STATION  OIII  40754"), "STATION  OIII  40754" + std::string(30, ' '));
    EXPECT_EQ(filled("TXTSEL", "SPECI    "), "SPECI    ");
    // The whole minimum visibility and barometer correction are kept.
    EXPECT_EQ(tooLong("TxtVM", "9999"), "");
    EXPECT_EQ(tooLong("Text15", "-0.25"), "");
    EXPECT_EQ(filled("Text15", "-2.1"), "-2.1 ");

    struct Long {
        std::string box, value, element;
    };
    for (const Long& c : std::vector<Long>{{"txtpast6", "105.2", "6HOURPAST"},
                                           {"Text50", "105.2", "RAIN"},
                                           {"TxtVM", "10000", "VISMIN"},
                                           {"Text44", std::string(51, 'S'), "Text44"},
                                           {"TXTNAM", std::string(31, 'N'), "OBSERVERNAME"},
                                           {"Text45", "CU      1", "TYPL1"}}) {
        const std::string m = tooLong(c.box, c.value);
        EXPECT_NE(m.find(c.element), std::string::npos) << c.box << ": " << m;
        EXPECT_NE(m.find(c.value), std::string::npos) << m;
    }
    EXPECT_EQ(tooLong("txtpast6", "10.2"), "");
}

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const RecordCopy& copyNamed(std::string_view box) {
    for (const RecordCopy& c : recordCopies())
        if (c.archiveBox == box) return c;
    throw std::logic_error("no record box " + std::string(box));
}

// The save checks and fills a value in one step: in characters, not bytes, so that a Persian
// name as long as its box is kept whole and a shorter one is filled to the same width as an
// ASCII one; what it says is what the check and the filling say on their own.
TEST(SaveRecord, FitChecksAndFillsInCharacters) {
    const std::string ain = "\xD8\xB9";  // one Persian letter, two bytes
    struct Fit {
        std::string box, value;
        bool refused;
        std::string stored;  // when kept
    };
    for (const Fit& c : std::vector<Fit>{
             {"TXTNAM", times(ain, 30), false, times(ain, 30)},
             {"TXTNAM", times(ain, 31), true, ""},
             {"TXTNAM", "A" + times(ain, 9), false, "A" + times(ain, 9) + std::string(20, ' ')},
             {"Text44", times(ain, 50), false, times(ain, 50)},
             {"Text44", times(ain, 51), true, ""},
             {"Text44", "", false, std::string(50, ' ')},
             {"TxtVM", "9999", false, "9999"},
             {"TxtVM", "10000", true, ""},
             {"Text74", times(ain, 300), false, times(ain, 300)},
         }) {
        std::string value = c.value;
        const std::string refusal = fit(copyNamed(c.box), value);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.box << " " << c.value.size();
        EXPECT_EQ(refusal, tooLong(c.box, c.value)) << c.box;
        if (c.refused) continue;
        EXPECT_EQ(value, c.stored) << c.box << " " << c.value.size();
        EXPECT_EQ(filled(c.box, c.value), c.stored) << c.box;
    }
}

}  // namespace
