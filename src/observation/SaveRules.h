#pragma once
// Rules of the observation save, apart from the windows: the roll-over of a day past its
// month, the past-hours update, which data files get which lines, the archive record's
// sources and widths. Every check the save can fail is here, so that it runs before the
// first write.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace observation::save {

// ---- date roll-over ----
struct DateTexts {
    std::string year, month, day;
};
bool gregorianLeap(int year);
bool solarLeap(int year);  // the year after it divisible by 4
int daysInMonth(bool solar, int year, int month);
// A day exactly one past the end of its month becomes "01" of the next month (next year
// after the last month); the month and year are written again only then. Returns the
// message that refuses the date, empty when the (rolled-over) date is a real date.
std::string rollOver(DateTexts& date, bool solar);

// ---- hour ----
// Number that the text begins with (blanks skipped), 0 when none.
int hourValue(std::string_view hour);
// A report type that carries a minute time (hhmm in the minutes box).
bool hasMinuteTime(std::string_view reportType);
// The hour the record key carries: the hour box's, or for a report with a minute time the
// hour of that time (hhmm, or hmm before it is filled), so that a half-hourly METAR or a
// SPECI is found under the hour it was made in.
std::string keyHour(std::string_view reportType, std::string_view hourBox, std::string_view minuteTime);

// ---- past-hours record ----
// Eight values, index = hour / 3 (00, 03, ..., 21).
using EightHours = std::array<std::string, 8>;
struct PastHours {
    EightHours dry, qfe, rain;
    std::string lastSynopticHour;
};
// The bound record after the save, from the working copies and the report. The report's
// dry bulb and station pressure go to its hour when the report type has no minute time and
// the hour is synoptic; otherwise the bound record is returned unchanged. The hour of the
// last synoptic report is not set here (see dataFilePlan).
PastHours updatePastHours(const PastHours& bound, const PastHours& working, std::string_view reportType,
                          std::string_view hour, const std::string& dry, const std::string& qfe);

// ---- data files ----
struct DataFileInputs {
    std::string stationType, reportType, hour;
    DateTexts gregorian;                                                 // after the roll-over
    std::string windRoseMonth, windRoseTotal, scdataMonth, scdataTotal;  // the window's names
    std::string stationFolder;  // drive, program folder, "\BANK\", first four of the indicator
    std::string stationIndex;
    // The records composed for this report; empty when no composer built one.
    std::string scdata, windRose;
    // The hour of the last synoptic report stored (the working copy the sequence check reads).
    std::string lastSynopticHour;
};
struct DataLine {
    std::string path, line;
};
struct DataFilePlan {
    std::vector<DataLine> lines;        // in the order of appending
    bool setsLastSynopticHour = false;  // never for a report with minutes
    std::string refusal;                // not empty: nothing may be written
    // A 12-hour station's night report saved without the hour's reduced record, which is still
    // to be made: the last synoptic hour stays, so that it can follow.
    bool reducedRecordOwed = false;
};
// The daily file of the observational day (after 12 UTC it is the next day's), or empty
// with `refusal` set when the date is not a number.
std::string itDatFileName(const DataFileInputs& in, std::string& refusal);
DataFilePlan dataFilePlan(const DataFileInputs& in);
// The folder part of a path written with "\".
std::string folderOf(std::string_view path);

// ---- archive record ----
// Widths of a record box: the most characters it takes (0: any) and the width the save fills
// it to with trailing blanks (0: none).
struct BoxWidths {
    int maxLength = 0;
    int fill = 0;
};
// Where the save takes a record box's value from; `Record`: the box keeps its own text (a
// picker wrote it, or nobody) and is only filled to width.
enum class Source { Entry, ScdataRecord, RecordKey, Record };
struct RecordCopy {
    std::string_view archiveBox;
    std::string_view field;  // empty: the station line, bound to no field
    Source source;
    std::string_view entryBox;  // for Source::Entry
    BoxWidths widths{};         // of its field, found once for every save
};
// What the save writes into the archive window's boxes, in its order.
const std::vector<RecordCopy>& recordCopies();
// YYMMDDHH from the date after the roll-over and the hour.
std::string recordKey(const DateTexts& gregorian, std::string_view hour);
// QNH in inches of four characters gets its second decimal.
std::string inchesQnh(const std::string& text);
// The remarks as stored: blank lines at their end (the Enters typed on at the end of the entry
// chain) go; the lines before them stay as typed.
std::string noteToStore(std::string_view note);
// The message refusing a value too long for its box, empty when it fits.
std::string tooLong(const RecordCopy& box, const std::string& value);
std::string tooLong(std::string_view archiveBox, const std::string& value);
// `value` with blanks after it up to the box's fill width.
std::string filled(const RecordCopy& box, std::string value);
std::string filled(std::string_view archiveBox, const std::string& value);
// Both at once, the value measured once: the message refusing it, or empty with `value`
// filled to the box's width.
std::string fit(const RecordCopy& box, std::string& value);

}  // namespace observation::save
