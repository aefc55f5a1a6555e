#pragma once
// The text log of the observations: one fixed-layout line per committed report, appended to
// a monthly and a cumulative file of the station, and the month-start rewrite of the
// previous month's files.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// One piece of the log line: a record field (or the station line, or the word "NOTE") and
// the width it occupies; width 0 means the piece is written as it is.
struct LogPiece {
    std::string_view field;  // "" for the station line; "NOTE" twice: the word, then the note
    int width;
    bool literal = false;  // the piece is the text of `field` itself
};
// The 90 pieces in the order of the line.
const std::vector<LogPiece>& logPieces();

// The log line (without its line end). Every piece of fixed width is written in exactly its
// width (filled with blanks), so that the columns hold for every line; a value longer than
// its piece is never cut: it is written whole and moves the pieces after it;
// the report type (one of the five texts; any other is filled to 9), the UTC hour, the two
// visibility directions and the note keep their length. A line break inside a value is written as one blank: the line stays one line.
std::string kashfLogLine(const std::string& stationLine,
                         const std::function<std::string_view(std::string_view field)>& field);

// The two log files of a record key: ProgramFolder\BANK\CCCC\TEXT\KASHF\KASHFiii[YYMM].dat.
struct LogFileNames {
    std::string month;  // TXTFILENAMEKASHFM
    std::string total;  // TXTFILENAMEKASHFT
};
LogFileNames kashfLogFileNames(const std::string& programFolder, const std::string& locationIndicator,
                               const std::string& wmoIndex, const std::string& key);

// StationFolder: ProgramFolder & "\BANK\" & the first four characters of the indicator.
std::string stationFolderOf(const std::string& programFolder, const std::string& locationIndicator);
// StationFileCode: characters 3 to 5 of the WMO index.
std::string stationFileCode(const std::string& wmoIndex);

// Refuses a piece of a file name taken from a record or a setting that would name another
// folder (a separator, "." or "..") or nothing at all (a control character, NUL included):
// throws platform::RuntimeError.
void checkNamePart(std::string_view part);

// The month-start condition: no observation time, UTC hour 6, first day of the month.
bool monthStart(const std::string& obsTime, const std::string& utc, const std::string& day);
// YYMM of the month before the key's month (January of 2000 gives "9912").
std::string previousMonth(const std::string& key);
// The previous month's SCDATA month file and log month file of a record key.
std::string previousScdataMonthFile(const std::string& programFolder, const std::string& locationIndicator,
                                    const std::string& wmoIndex, const std::string& key);
std::string previousLogMonthFile(const std::string& programFolder, const std::string& locationIndicator,
                                 const std::string& wmoIndex, const std::string& key);

// Gives an existing file one more line end: reads it whole and writes it back followed by
// CR LF (the whole file replaced at once). A file that does not exist has nothing to
// rewrite and is left missing. Returns the content read ("" for a missing file).
std::string rewriteWithLineEnd(const std::string& path, bool* existed = nullptr);

}  // namespace archive
