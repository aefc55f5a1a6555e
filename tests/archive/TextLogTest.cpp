// The log line with its fixed columns, the log file names and the month-start rewrite.
#include "archive/TextLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Golden.h"
#include "SampleRecord.h"
#include "platform/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"
#include "support/TempFolder.h"

using archivetest::golden;
using archivetest::kStationLine;
using archivetest::readBytes;
using archivetest::sampleRecord;

namespace {

std::string lineOf(const std::map<std::string, std::string>& rec, const std::string& station = kStationLine) {
    return archive::kashfLogLine(
        station, [&](std::string_view f) -> std::string_view { return rec.at(std::string(f)); });
}

// The line as it stands in a file: code page 1256 bytes and CR LF.
std::string fileBytes(const std::string& line) { return platform::text::utf8ToCp1256(line) + "\r\n"; }

// Start column (from 1) of a text in the line.
int column(const std::string& line, const std::string& piece) {
    return platform::text::len(line.substr(0, line.find(piece))) + 1;
}

}  // namespace

TEST(TextLog, LinesMatchTheirGoldenFiles) {
    auto metar30 = sampleRecord();
    metar30["TYPEREPORT"] = "METAR(30')";
    metar30["VISMINDD"] = "NE";
    metar30["VISMAXDD"] = "N";
    metar30["NOTE"] = "rain since 0530";
    metar30["UTC"] = "05";
    metar30["yymmddttgg"] = "10091205  ";
    metar30["txt1"] = "0530";
    auto twoLines = sampleRecord();
    twoLines["NOTE"] = "first line\r\nsecond line";

    struct Case {
        const char* name;
        std::map<std::string, std::string> record;
        const char* goldenFile;
    } cases[] = {
        {"SYNOP without a note", sampleRecord(), "log_synop.txt"},
        {"METAR(30') with both visibility directions and a note", metar30, "log_metar30_dirs.txt"},
        {"a note typed on two lines stays on one line", twoLines, "log_note_two_lines.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileBytes(lineOf(c.record)), golden(c.goldenFile));
    }
}

// Every field a value of its own, filling its width: a column of the layout moved or two
// pieces swapped changes the line. The expected line is laid out by the start columns of
// the log's table.
TEST(TextLog, EveryFieldAtItsOwnColumn) {
    const std::map<std::string, std::string> record = {
        {"TYPEREPORT", "SYNOP    "},
        {"IRIX", "03"},
        {"yymmddttgg", "04eeeeeeee"},
        {"Year", "05ff"},
        {"MOUNT", "06"},
        {"Day", "07"},
        {"sal", "08ii"},
        {"mah", "09"},
        {"roz", "10"},
        {"UTC", "11"},
        {"DD", "12mm"},
        {"DDMIN", "13nn"},
        {"DDMAX", "14oo"},
        {"FFF", "15p"},
        {"GUSTY", "16q"},
        {"VISAVG", "17rrr"},
        {"VISMINDD", ""},
        {"VISMAX", "19ttt"},
        {"VISMAXDD", ""},
        {"TCOLD", "21"},
        {"VIRVIS", "22ww"},
        {"T12", "23xxx"},
        {"TDRY", "24yyy"},
        {"TWET", "25zzz"},
        {"TTEMP", "26aaa"},
        {"READP", "27bbbb"},
        {"TENA", "T"},
        {"APPP", "29dd"},
        {"AML1", "30"},
        {"TYPL1", "31ffffff"},
        {"HGL1", "32gg"},
        {"AML2", "33"},
        {"TYPL2", "34iiiiii"},
        {"AML3", "35"},
        {"TYPL3", "36kkkkkk"},
        {"HGL3", "37ll"},
        {"TAML", "38"},
        {"TTYPL", "39nnnnnn"},
        {"THGL", "40oo"},
        {"AMM", "41"},
        {"TYPM", "42qqqqqq"},
        {"HGLM", "43rr"},
        {"AMH", "44"},
        {"TYPH", "45tttttt"},
        {"HGH", "46uu"},
        {"TCORRT", "47vv"},
        {"QFE", "48wwww"},
        {"QNHPA", "49xxxx"},
        {"QNHIN", "50yyy"},
        {"QFF", "51zzzz"},
        {"H850", "52aaaaa"},
        {"DEW", "53bbb"},
        {"EHPA", "54ccc"},
        {"RH", "55dd"},
        {"TG5", "56eee"},
        {"TG10", "57fff"},
        {"TG20", "58gg"},
        {"TG30", "59hh"},
        {"TG50", "60ii"},
        {"TG100", "61jj"},
        {"TGROUND", "62kkk"},
        {"TOTALSNOW", "63l"},
        {"FRESHSNOW", "64m"},
        {"AVEPMIN", "65nnn"},
        {"AVEPMAX", "66ooo"},
        {"ADDWATER", "67ppppp"},
        {"EVEPORETION", "68qq"},
        {"ANOMOMETER", "69rrrr"},
        {"TSR", "70sss"},
        {"DSR", "71ttt"},
        {"RSR", "72uuu"},
        {"MAXWIND", "73vvv"},
        {"SUN", "74www"},
        {"GUSTYWIND", "75xxx"},
        {"TMIN", "76yyy"},
        {"TMAX", "77zzz"},
        {"RAIN", "78aa"},
        {"6HOURPAST", "79bb"},
        {"TOTALRAIN", "80cc"},
        {"RAIN70000", "81dd"},
        {"SWW", "82eeeee"},
        {"SPW1", "83fffff"},
        {"SPW2", "84ggggg"},
        {"MWW", "85hhhhh"},
        {"MPW1", "86iiiii"},
        {"MPW2", "87jjjjj"},
        {"OBSERVERNAME", "88kkkkkkkkkkkkkkkkkkkkkkkkkkkk"},
        {"NOTE", "remark 90"},
    };
    const std::string expected =
        "STATION LINE 01...................................SYNOP    0304eeeeeeee05ff060708ii0910111"
        "2mm13nn14oo15p16q17rrr19ttt2122ww23xxx24yyy25zzz26aaa27bbbbT29dd3031ffffff32gg3334iiiiii35"
        "36kkkkkk37ll3839nnnnnn40oo4142qqqqqq43rr4445tttttt46uu47vv48wwww49xxxx50yyy51zzzz52aaaaa53"
        "bbb54ccc55dd56eee57fff58gg59hh60ii61jj62kkk63l64m65nnn66ooo67ppppp68qq69rrrr70sss71ttt72uu"
        "u73vvv74www75xxx76yyy77zzz78aa79bb80cc81dd82eeeee83fffff84ggggg85hhhhh86iiiii87jjjjj88kkkk"
        "kkkkkkkkkkkkkkkkkkkkkkkkNOTEremark 90";
    const std::string station = "STATION LINE 01...................................";
    EXPECT_EQ(lineOf(record, station), expected);

    // A report type that is none of the five keeps every later column in place.
    for (const char* type : {"", "SYNOP", "UNKNOWN TYPE"}) {
        SCOPED_TRACE(type);
        auto other = record;
        other["TYPEREPORT"] = type;
        std::string shifted = expected;
        shifted.replace(50, 9, platform::text::padRight(platform::text::left(type, 9), 9));
        EXPECT_EQ(lineOf(other, station), shifted);
    }
}

TEST(TextLog, ColumnsOfTheTable) {
    const std::string line = lineOf(sampleRecord());
    EXPECT_EQ(platform::text::len(line), 478);
    EXPECT_EQ(column(line, "SYNOP    "), 51);
    EXPECT_EQ(column(line, "SYNOP    12"), 51);     // IRIX at 60
    EXPECT_EQ(column(line, "10091206  2010"), 62);  // the key, then the year at 72
    EXPECT_EQ(column(line, "880.5 "), 144);
    EXPECT_EQ(column(line, "احمدي"), 445);
    EXPECT_EQ(platform::text::right(line, 4), "NOTE");
    // Each character is one byte in the file, Persian letters included.
    EXPECT_EQ(platform::text::utf8ToCp1256(line).size(), 478u);
}

TEST(TextLog, ShiftsOfTheVariablePieces) {
    auto rec = sampleRecord();
    const std::string base = lineOf(rec);
    rec["TYPEREPORT"] = "METAR(30')";
    const std::string longer = lineOf(rec);
    EXPECT_EQ(longer.size(), base.size() + 1);
    EXPECT_EQ(column(longer, "880.5 "), 145);
    rec["TYPEREPORT"] = "SYNOP    ";
    rec["VISMINDD"] = "NE";
    rec["VISMAXDD"] = "N";
    const std::string dirs = lineOf(rec);
    // "8000 " VISAVG, "NE", "     " VISMAX, "N", "3 " TCOLD.
    EXPECT_EQ(dirs.substr(107, 15), "8000 NE     N3 ");
    EXPECT_EQ(column(dirs, "880.5 "), 147);
}

TEST(TextLog, FixedPiecesKeepTheirWidthsWhateverTheBoxesHold) {
    auto rec = sampleRecord();
    const std::string base = lineOf(rec);
    // An unfilled observer name and station line.
    rec["OBSERVERNAME"] = "AHMADI";
    const std::string line = lineOf(rec, "MEHRABAD AIRPORT  OIII  40754");
    EXPECT_EQ(line.size(), base.size() - std::string("احمدي").size() + 5);
    EXPECT_EQ(line.substr(444, 34), "AHMADI                        NOTE");
    EXPECT_EQ(line.substr(0, 50), kStationLine);
}

// The barometer correction's column is 4 wide; the record keeps it in 5. The blank that
// fills it to 5 is not part of the value; a value of 5 characters is written whole and the
// pieces after it move, never cut to a different number.
TEST(TextLog, ValueLongerThanItsColumnIsWrittenWhole) {
    struct Case {
        const char* field;
        const char* value;
        const char* written;  // from the piece's column on, with the next piece's start
        int shift;
    };
    const Case cases[] = {
        {"TCORRT", "-4.9 ", "-4.9878.4 ", 0},  {"TCORRT", "-4.9", "-4.9878.4 ", 0},
        {"TCORRT", "-10.5", "-10.5878.4 ", 1}, {"TCORRT", "12.45", "12.45878.4 ", 1},
        {"6HOURPAST", "12.45", "12.45", 1},
    };
    const std::string base = lineOf(sampleRecord());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        auto rec = sampleRecord();
        rec[c.field] = c.value;
        const std::string line = lineOf(rec);
        const std::size_t at = std::string(c.field) == "TCORRT" ? 234 : 390;
        EXPECT_EQ(line.substr(at, std::string(c.written).size()), c.written);
        EXPECT_EQ(line.size(), base.size() + c.shift);
        EXPECT_EQ(platform::text::right(line, 34), platform::text::right(base, 34));
    }
}

TEST(TextLog, NoteLineBreaksOfEveryKindBecomeBlanks) {
    for (const std::string note : {"a\r\nb", "a\nb", "a\rb"}) {
        auto rec = sampleRecord();
        rec["NOTE"] = note;
        EXPECT_EQ(platform::text::right(lineOf(rec), 7), "NOTEa b");
    }
}

TEST(TextLog, FileNamesFollowTheKey) {
    const auto names = archive::kashfLogFileNames("/d/MORVAK", "OIII", "40754", "10091206  ");
    EXPECT_EQ(names.month, "/d/MORVAK\\BANK\\OIII\\TEXT\\KASHF\\KASHF7541009.dat");
    EXPECT_EQ(names.total, "/d/MORVAK\\BANK\\OIII\\TEXT\\KASHF\\KASHF754.dat");
    EXPECT_EQ(archive::previousScdataMonthFile("/d/MORVAK", "OIIIX", "40754", "10010106  "),
              "/d/MORVAK\\BANK\\OIII\\TEXT\\SCDATA\\S7540912.dat");
    EXPECT_EQ(archive::previousLogMonthFile("/d/MORVAK", "OIII", "40754", "10090106  "),
              "/d/MORVAK\\BANK\\OIII\\TEXT\\KASHF\\Kashf7541008.dat");
}

TEST(TextLog, NamePartsThatLeaveTheirFolderOrNameNothingAreRefused) {
    for (const std::string& bad : std::vector<std::string>{"..", ".", "a\\b", "O/II", "OI\tI", "75\x01",
                                                           std::string("OI\0I", 4), "OII\x7F"})
        EXPECT_THROW(archive::checkNamePart(bad), platform::RuntimeError) << bad;
    for (const char* good : {"OIII", "754", "1009", ""}) EXPECT_NO_THROW(archive::checkNamePart(good));
}

TEST(TextLog, MonthStartCondition) {
    struct Case {
        const char *obsTime, *utc, *day;
        bool expected;
    } cases[] = {
        {"", "06", "01", true},  {"", "6", "1 ", true},   {"0630", "06", "01", false},
        {"", "09", "01", false}, {"", "06", "02", false}, {" ", "06", "01", false},
        {"", "00", "01", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(archive::monthStart(c.obsTime, c.utc, c.day), c.expected)
            << c.obsTime << "|" << c.utc << "|" << c.day;
}

TEST(TextLog, PreviousMonth) {
    EXPECT_EQ(archive::previousMonth("10090106  "), "1008");
    EXPECT_EQ(archive::previousMonth("10010106  "), "0912");
    EXPECT_EQ(archive::previousMonth("11100106  "), "1109");
    EXPECT_EQ(archive::previousMonth("00010106  "), "9912");
}

TEST(TextLog, RewriteAddsOneLineEndAndSkipsAMissingFile) {
    testsupport::TempFolder folder;
    const std::string path = (folder.path / "S7541008.dat").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "line one\r\nline \xC7\r\n";  // a code page 1256 letter
    }
    bool existed = false;
    EXPECT_EQ(archive::rewriteWithLineEnd(path, &existed), "line one\r\nline ا\r\n");
    EXPECT_TRUE(existed);
    EXPECT_EQ(readBytes(path), "line one\r\nline \xC7\r\n\r\n");
    archive::rewriteWithLineEnd(path);
    EXPECT_EQ(readBytes(path), "line one\r\nline \xC7\r\n\r\n\r\n");

    const std::string missing = (folder.path / "S7540912.dat").string();
    EXPECT_EQ(archive::rewriteWithLineEnd(missing, &existed), "");
    EXPECT_FALSE(existed);
    EXPECT_FALSE(std::filesystem::exists(missing));
}
