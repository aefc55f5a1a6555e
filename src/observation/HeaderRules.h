#pragma once
// Rules of the entry window's header with plain inputs and outputs: report types and the
// controls each one switches, the UTC hour and what it shows, the minute time, the date in
// two calendars, the data-file names, the save gate and the choices of the picker openers.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/Calendar.h"
#include "words/ReportType.h"

namespace observation {

// ---------------------------------------------------------------- report types

using words::ReportType;

// The four branches of the mode switch; None for a text that is no report type.
enum class Mode { Synop, SynMet, Metar, Speci, None };
Mode modeOf(std::string_view reportType);

// One row of the mode table: the controls it names (a "FrmCode." prefix names a control of
// the coded-group store), the property, and per branch '1' set, '0' cleared, '-' untouched.
// The text colour row uses 'T' for the system window text and 'B' for the system window
// background.
enum class ModeProp { Visible, Enabled, Locked, TextColour };
struct ModeRow {
    std::vector<std::string_view> controls;
    ModeProp prop;
    std::array<char, 4> value;  // Synop, SynMet, Metar (also METAR(30')), Speci
    bool covers = false;        // set after the indicator window has closed
};
const std::vector<ModeRow>& modeTable();

// ---------------------------------------------------------------- UTC hour

enum class HourCheck { Empty, Accept, Rewrite24, Refuse };
// The filter of the hour box as typed: one ASCII digit, or two forming at most 23; "24"
// is rewritten as "00".
HourCheck checkHourText(std::string_view text);
// Numeric value of an hour text; an empty or unreadable text counts as 0, a number beyond
// kNoHourBeyond either way as -1.
inline constexpr int kNoHourBeyond = 1'000'000'000;
int hourValue(std::string_view text);
// A 12-hour station at 18, 21 or 00 UTC composes only its reduced record.
bool isReducedHour(std::string_view hourText, std::string_view stationType);
// The texts of the hour box on which leaving it turns a combined report into a SYNOP.
bool isReducedHourText(std::string_view hourText, std::string_view stationType);

// Group 9GGgg of the hour (GG is the hour before, "92350" at 00).
std::string group9GGgg(std::string_view hourText);

// Record key YYMMDDHH from the boxes as they stand (trimmed, nothing padded).
std::string recordKey(std::string_view year, std::string_view month, std::string_view day,
                      std::string_view hour);

enum class Keep { Kept, On, Off };
// What an accepted hour text shows. Rows are set (on/off), the rain chain may keep.
struct HourLayout {
    bool reducedPanels = false;             // 12-hour covers and the reduced SYNOP button
    bool h850Locked = false;                // Text24: locked, or enabled with its lock left
    bool total = false;                     // Text51, Label97
    bool rain0606 = false;                  // Text53, Label45
    bool past6 = false;                     // txtpast6, Label13
    bool extremes = false;                  // Frame15
    bool evaporationGround = false;         // Frame8, Frame9
    bool radiation = false;                 // Frame10
    bool soil = false;                      // Frame5, FrmCode.Frame12 (and the hour in their labels)
    bool gustRow = false;                   // Txttond, Label98, Txtmaxwind, Label96
    bool rainFrame = false;                 // Frame6
    std::optional<std::string> rainPeriod;  // Labrain, when set
    Keep maxHighlight = Keep::Kept;         // Text60: On highlight, Off window colour
    Keep minHighlight = Keep::Kept;         // Text59
    Keep sunshine = Keep::Kept;             // Txttimesun, Label109
};
HourLayout hourLayout(std::string_view hourText, std::string_view stationType);

// Hour the next synoptic report must carry after the last stored one, and how the
// message dialog writes it ("00" for midnight).
struct ExpectedHour {
    int value;
    std::string shown;
};
ExpectedHour expectedSynopticHour(std::string_view lastStored);

// ---------------------------------------------------------------- minute time

enum class MinuteCheck { Empty, Accept, Rewrite24, Refuse };
// hhmm as typed: hour as in the hour box, the tens of minutes at most 5, digits only.
MinuteCheck checkMinuteText(std::string_view text);
// Texts of the minute box at which the 850 hPa height is locked.
bool minuteLocksH850(std::string_view text);
// Filled out to four characters with leading zeros; empty stays empty.
std::string fillMinuteTime(std::string_view text);

// ---------------------------------------------------------------- date

// Number of a solar month name ("مهر" 7) or Gregorian name ("Jan" 1), exact text.
std::optional<int> solarMonthByName(std::string_view text);
std::optional<int> gregorianMonthByName(std::string_view text);

// A date box's text as its calendar's date is typed: a part the conversion reads, one not
// finished yet (an empty box, a month box part way through one of its calendar's names), or one
// no further typing can make a date of (a letter in a day or a year, a month neither a number
// nor one of the names).
enum class DateText { Readable, Unfinished, Refused };
DateText judgeDateText(std::string_view text, bool monthBox, bool solar);

// What a key in a date box does to the other calendar's three boxes.
struct DateStep {
    enum Outcome { Nothing, Write, Empty, Refuse } outcome = Nothing;
    std::string year, month, day;  // Write: the other calendar's boxes
    // Refuse: the box of the calendar typed in that no date can be read from (a year outside 1
    // to 9999 as well); it is refused with the date it belongs to named.
    enum Box { Year, Month, Day } refused = Year;
};
// The solar boxes converted into the Gregorian ones; `keyBox` is the text of the box in
// which the key was released. Nothing while the date is not finished; a month outside 1 to 12
// or a day the month cannot have empties the Gregorian boxes.
DateStep solarKeyUp(formulas::CalendarState& s, std::string_view keyBox, std::string_view year,
                    std::string_view month, std::string_view day);
DateStep gregorianKeyUp(formulas::CalendarState& s, std::string_view year, std::string_view month,
                        std::string_view day);
// "0" in front of a one-character day or month; other texts unchanged.
std::string leadingZero(std::string_view text);

// ---------------------------------------------------------------- data-file names

struct DataFileNames {
    std::string day, monthG, totalG, month, total;
};
// The names of the station's data files, or the reason they cannot be built: a location
// indicator of 4 letters, an index of 5 digits and a key of six date digits followed by the
// hour it was built with (none for a timed report, whose hour box is hidden) are needed.
struct DataFileNaming {
    std::optional<DataFileNames> names;
    std::string refusal;  // the message when names is empty
};
DataFileNaming dataFileNames(std::string_view programFolder, std::string_view locationIndicator,
                             std::string_view index, std::string_view key, std::string_view hour);

// ---------------------------------------------------------------- save gate

struct SaveGateInput {
    std::string_view reportType;
    std::string_view observer;  // text of the observer list
    bool synopEnabled = false, metarEnabled = false, speciEnabled = false;
    int synopFlag = 0, metarFlag = 0, speciFlag = 0;
};
bool saveGateOpens(const SaveGateInput& in);

// ---------------------------------------------------------------- picker openers

// Which picker window an opener shows.
enum class Picker { Feali, BCO, BCOY, BCOBCOY, Gozashteh, Gozashteh1, Gozashteh2, Zamin };
const char* pickerWindowName(Picker p);

// Sky-state letters by humidity: whole percent, halves to even, below 60 the dry letters.
Picker skyLettersByHumidity(std::string_view humidity);
// iX 2, 3, 5 or 6: the weather group is omitted, letters stand in for the symbols. Throws
// a run-time error when the second character of the indicators is missing or no digit.
bool weatherGroupOmitted(std::string_view indicators);
// The visibility the openers ask by: the minimum visibility when given (it must be a
// number), else the prevailing one read as a number.
double openerVisibility(std::string_view minimum, std::string_view prevailing, bool prevailingOnly);
inline bool visibilityNeedsQuestion(double v) { return !(v < 5001); }

}  // namespace observation
