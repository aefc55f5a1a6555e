/*
 * Turns the texts of the entry window's boxes into plain answers such as enums, flags, keys and
 * file names, and sets no control itself. Several rules compare a text exactly as typed while
 * others go by its number, so "6" and "06" can give different answers. Both date conversions first
 * have their three boxes judged, then convert, then check the day against the month. The caller's
 * CalendarState is the one thing changed here; the other results depend on the arguments and on
 * constant tables. A key built by recordKey has to reach dataFileNames with the same hour text it
 * was built from.
 */
#include "observation/HeaderRules.h"

#include <algorithm>
#include <cctype>

#include "compose/SynopCompose.h"
#include "formulas/MonthNames.h"
#include "observation/messages_header.h"
#include "platform/text/Text.h"
#include "words/StationTypes.h"

namespace observation {

namespace txt = platform::text;

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// True for an empty text as well, so callers test for emptiness or length themselves.
bool allDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), isDigit); }
bool oneOf(std::string_view s, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), s) != set.end();
}
}  // namespace

// ---------------------------------------------------------------- report types

Mode modeOf(std::string_view t) {
    // METAR and METAR(30') share one branch from here on; code that must tell them apart has to
    // look at the report type, not the Mode.
    switch (words::readReportType(t)) {
        case ReportType::Synop:
            return Mode::Synop;
        case ReportType::SynMet:
            return Mode::SynMet;
        case ReportType::Metar:
        case ReportType::Metar30:
            return Mode::Metar;
        case ReportType::Speci:
            return Mode::Speci;
        case ReportType::None:
            break;
    }
    return Mode::None;
}

// The four characters of a row stand in the order of the Mode enumerators, Synop to Speci.
// Mode::None comes fifth and has no column, so it must be ruled out before a Mode is used as an
// index. The table is built at the first call and the reference stays valid afterwards.
const std::vector<ModeRow>& modeTable() {
    using P = ModeProp;
    // Columns: SYNOP, SYN & MET, METAR and METAR(30'), SPECI.
    static const std::vector<ModeRow> table = {
        {{"txtt12"}, P::TextColour, {'T', 'T', 'B', 'B'}},
        {{"Text48"}, P::Enabled, {'1', '1', '0', '0'}},
        {{"Text48"}, P::Locked, {'-', '-', '1', '1'}},
        {{"TXTMET"}, P::Visible, {'1', '1', '1', '0'}},
        {{"TXTSPE"}, P::Visible, {'0', '0', '0', '1'}},
        {{"Label17", "Text38", "Text25"}, P::Visible, {'1', '1', '0', '0'}},
        {{"Text38", "Text25"}, P::Locked, {'0', '0', '-', '-'}},
        {{"Text39", "Text40", "Text19", "Text20", "Text26", "TXTGUSTY", "CMbMAX", "CMbMIN"},
         P::Locked,
         {'1', '0', '0', '0'}},
        // The captions go with their boxes, so that no caption stands over nothing.
        {{"Txttimesun", "Label109", "Txttond", "Label98", "Txtmaxwind", "Label96"},
         P::Visible,
         {'-', '-', '-', '0'}},
        {{"txt1"}, P::Visible, {'0', '0', '0', '1'}},
        {{"Text1"}, P::Visible, {'1', '1', '1', '0'}},
        {{"Frame12"}, P::Visible, {'0', '1', '1', '1'}},
        {{"Frame17", "Frame6", "Frame15"}, P::Visible, {'1', '1', '0', '0'}},
        {{"Frame5", "Frame8", "Frame9", "Frame10"}, P::Visible, {'-', '-', '0', '0'}},
        {{"Cmdsynop"}, P::Enabled, {'1', '1', '0', '0'}},
        {{"Command4"}, P::Visible, {'1', '1', '1', '0'}},
        {{"Command4"}, P::Enabled, {'0', '1', '1', '0'}},
        {{"Command8"}, P::Visible, {'1', '1', '1', '1'}},
        {{"Command8"}, P::Enabled, {'0', '0', '0', '1'}},
        {{"FrmCode.Frame7"}, P::Visible, {'1', '1', '0', '0'}},
        {{"FrmCode.Frame1"}, P::Visible, {'0', '1', '1', '0'}},
        {{"FrmCode.Frame2"}, P::Visible, {'0', '0', '0', '1'}},
        {{"Framesyn1", "Framesyn2", "Framesyn3"}, P::Visible, {'1', '0', '0', '0'}, true},
    };
    return table;
}

// ---------------------------------------------------------------- UTC hour

HourCheck checkHourText(std::string_view t) {
    if (t.empty()) return HourCheck::Empty;
    if (!isDigit(t[0])) return HourCheck::Refuse;
    // One digit is accepted whatever it is, because it may be the first of two: "2" passes and
    // "25" is refused once the 5 arrives.
    if (t.size() == 1) return HourCheck::Accept;
    if (t.size() != 2 || !isDigit(t[1])) return HourCheck::Refuse;
    const int v = (t[0] - '0') * 10 + (t[1] - '0');
    if (v <= 23) return HourCheck::Accept;
    return t == "24" ? HourCheck::Rewrite24 : HourCheck::Refuse;
}

int hourValue(std::string_view t) {
    const auto v = txt::wholePart(txt::val(t));
    // The bound is tested before the cast, so the number fits an int. The -1 for a number out of
    // range matches no hour, whereas an empty text gives 0 and reads as midnight.
    return v && *v >= -kNoHourBeyond && *v <= kNoHourBeyond ? static_cast<int>(*v) : -1;
}

// Goes by the number, so "0", "00" and an empty text all count as midnight; isReducedHourText
// below goes by the text and does not match an empty one.
bool isReducedHour(std::string_view hourText, std::string_view stationType) {
    if (!words::IsTwelveHourStation(stationType)) return false;
    const int v = hourValue(hourText);
    return v == 18 || v == 21 || v == 0;
}

bool isReducedHourText(std::string_view hourText, std::string_view stationType) {
    return words::IsTwelveHourStation(stationType) && oneOf(hourText, {"18", "21", "00", "0"});
}

std::string group9GGgg(std::string_view h) {
    // Midnight is answered apart because subtracting one from 0 gives -1, not 23. For the other
    // hours "06" becomes 5, is padded to "05" and gives "90550".
    if (h == "0" || h == "00") return "92350";
    const int gg = hourValue(h) - 1;
    return "9" + txt::padLeft(std::to_string(gg), 2) + "50";
}

// The year gives its third and fourth characters: "2024", "03", "07", "06" make "24030706". A
// one-digit day or month makes the key shorter, which dataFileNames detects by its length.
std::string recordKey(std::string_view year, std::string_view month, std::string_view day,
                      std::string_view hour) {
    return txt::trim(txt::mid(year, 3, 2)) + txt::trim(month) + txt::trim(day) +
           txt::trim(txt::left(hour, 2));
}

// Apart from reducedPanels, which goes by the number, the flags match the text as typed. "6" sets
// evaporationGround and the rain frame but neither rain0606 nor past6; "06" sets all four.
HourLayout hourLayout(std::string_view h, std::string_view stationType) {
    HourLayout l;
    l.reducedPanels = isReducedHour(h, stationType);
    l.h850Locked = oneOf(h, {"03", "09", "15", "21", "3", "9"});
    l.total = h == "00";
    l.rain0606 = h == "06";
    l.past6 = oneOf(h, {"00", "06", "12", "18"});
    l.extremes = oneOf(h, {"03", "15", "3"});
    l.evaporationGround = oneOf(h, {"06", "6"});
    l.radiation = h == "18";
    l.soil = oneOf(h, {"03", "09", "15", "3", "9"});
    l.gustRow = h == "21";

    // The rain frame chain: the first matching test ends it; each failing one hides the
    // frame and may reset a colour or the sunshine box first.
    struct Test {
        std::initializer_list<std::string_view> texts;
        const char* period;
    };
    static const Test tests[] = {{{"0", "00"}, "21-00"}, {{"3", "03"}, "00-03"}, {{"6", "06"}, "03-06"},
                                 {{"9", "09"}, "06-09"}, {{"12"}, "09-12"},      {{"15"}, "12-15"},
                                 {{"18"}, "15-18"},      {{"21"}, "18-21"}};
    // The order of the tests decides which settings are reset on the way. "15" first fails the
    // test for 3, so maxHighlight goes Off, then matches with period "12-15" and minHighlight On,
    // and sunshine stays Kept. "21" passes all three and turns them Off. A text that matches
    // nothing, such as "07", turns them Off too and leaves rainPeriod unset.
    for (const Test& t : tests) {
        const bool match = std::find(t.texts.begin(), t.texts.end(), h) != t.texts.end();
        // The first spelling serves as the name of the test, which is why the comparisons below
        // use "3" and not "03". Reordering the spellings in the table would break them.
        const std::string_view first = *t.texts.begin();
        if (match) {
            l.rainFrame = true;
            l.rainPeriod = t.period;
            if (first == "3") l.maxHighlight = Keep::On;
            if (first == "15") l.minHighlight = Keep::On;
            if (first == "18") l.sunshine = Keep::On;
            break;
        }
        if (first == "3") l.maxHighlight = Keep::Off;
        if (first == "15") l.minHighlight = Keep::Off;
        if (first == "18") l.sunshine = Keep::Off;
        l.rainFrame = false;
    }
    // Midnight matches the first test and leaves the loop before the one for 18 can reset the
    // sunshine box, so it is reset here.
    if (h == "0" || h == "00") l.sunshine = Keep::Off;
    return l;
}

// "21" leads to value 0 shown as "00". Otherwise three hours are added and the number is shown
// without a leading zero, so "06" leads to 9 shown as "9".
ExpectedHour expectedSynopticHour(std::string_view last) {
    if (last == "21") return {0, "00"};
    const int e = hourValue(last) + 3;
    return {e, e == 24 ? std::string("00") : std::to_string(e)};
}

// ---------------------------------------------------------------- minute time

MinuteCheck checkMinuteText(std::string_view t) {
    if (t.empty()) return MinuteCheck::Empty;
    // Every character is a digit; a pasted text is held to the same rule as a typed one.
    if (!allDigits(t)) return MinuteCheck::Refuse;
    if (t.size() == 1) return MinuteCheck::Accept;
    // With three characters this number is not tested: "930" gives 93 here but may mean half past
    // nine. It counts for two characters and for four, so "2400" is refused although "24" alone is
    // rewritten.
    const int hour = (t[0] - '0') * 10 + (t[1] - '0');
    if (t.size() == 2) {
        if (hour <= 23) return MinuteCheck::Accept;
        return t == "24" ? MinuteCheck::Rewrite24 : MinuteCheck::Refuse;
    }
    // Three characters may still be h, m, m ("930"); four are hh, mm.
    if (t[2] > '5' || (t.size() == 4 && hour > 23)) return MinuteCheck::Refuse;
    return MinuteCheck::Accept;
}

bool minuteLocksH850(std::string_view t) { return oneOf(t, {"3", "9", "03", "09", "15", "21"}); }

std::string fillMinuteTime(std::string_view t) {
    // Padding would turn an empty box into "0000", a real time; "930" becomes "0930".
    if (t.empty()) return "";
    return txt::padLeft(t, 4);
}

// ---------------------------------------------------------------- date

std::optional<int> solarMonthByName(std::string_view t) {
    // The names are held from index 0, hence the added one. A text that is no full name gives
    // nullopt, and the callers then try it as a number.
    for (int i = 0; i < 12; ++i)
        if (formulas::kSolarMonthNames[i] == t) return i + 1;
    return std::nullopt;
}

std::optional<int> gregorianMonthByName(std::string_view t) {
    // The date box takes the names as written here, letter case included.
    static constexpr std::string_view names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (names[i] == t) return i + 1;
    return std::nullopt;
}

std::string leadingZero(std::string_view t) {
    return txt::len(t) == 1 ? "0" + std::string(t) : std::string(t);
}

namespace {

// A month given by its name counts as its number; otherwise the text itself is handed on.
formulas::DatePart monthPart(std::string_view text, std::optional<int> byName) {
    // Both callers have run notConverted first, so a text that reaches this point without a
    // matching name already reads as a number.
    if (byName) return formulas::DatePart(*byName);
    return formulas::DatePart(text);
}

bool beginsAName(std::string_view text, bool solar) {
    static constexpr std::string_view gregorian[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A text longer than the name never matches, since the substring ends with the name: "Ma"
    // begins "Mar" and "May", while "Janu" begins nothing. An empty text would match every name,
    // so judgeDateText settles that case before calling.
    auto begins = [&](std::string_view name) { return name.substr(0, text.size()) == text; };
    return solar ? std::any_of(formulas::kSolarMonthNames.begin(), formulas::kSolarMonthNames.end(), begins)
                 : std::any_of(std::begin(gregorian), std::end(gregorian), begins);
}

// The first of the three boxes, in the order the conversion reads them, that is refused; or
// whether the date is not finished yet.
std::optional<DateStep> notConverted(std::string_view year, std::string_view month, std::string_view day,
                                     bool solar) {
    const std::pair<std::string_view, DateStep::Box> boxes[] = {
        {year, DateStep::Year}, {month, DateStep::Month}, {day, DateStep::Day}};
    // An unfinished box does not end the loop, because a refused box after it takes precedence: an
    // empty year with a letter in the day gives Refuse for the day, not Nothing.
    bool unfinished = false;
    for (const auto& [text, box] : boxes) {
        const DateText t = judgeDateText(text, box == DateStep::Month, solar);
        if (t == DateText::Refused) {
            DateStep r;
            r.outcome = DateStep::Refuse;
            r.refused = box;
            return r;
        }
        unfinished = unfinished || t == DateText::Unfinished;
    }
    // A default DateStep means Nothing, so the other calendar stays as it is; nullopt tells the
    // caller that all three boxes can be read and the conversion may run.
    if (unfinished) return DateStep{};
    return std::nullopt;
}

// A year the conversion cannot take although it is a number (outside 1 to 9999).
DateStep yearRefused() {
    DateStep r;
    r.outcome = DateStep::Refuse;
    r.refused = DateStep::Year;
    return r;
}

}  // namespace

// The order matters: full names are tried before numbers, and beginnings of names last. In the
// Gregorian month box "Mar" and "3" are Readable, "Ma" is Unfinished and "Mx" is Refused; in a day
// box "Ma" is Refused at once.
DateText judgeDateText(std::string_view text, bool monthBox, bool solar) {
    if (text.empty()) return DateText::Unfinished;
    if (monthBox && (solar ? solarMonthByName(text) : gregorianMonthByName(text))) return DateText::Readable;
    if (formulas::DatePart(text).value()) return DateText::Readable;
    return monthBox && beginsAName(text, solar) ? DateText::Unfinished : DateText::Refused;
}

DateStep solarKeyUp(formulas::CalendarState& s, std::string_view keyBox, std::string_view year,
                    std::string_view month, std::string_view day) {
    // Clearing a box ends here before the others are judged, so it cannot bring up a refusal for
    // one of them. gregorianKeyUp has no such test and may still refuse another box.
    if (keyBox.empty()) return {};
    if (auto stop = notConverted(year, month, day, true)) return *stop;
    const auto byName = solarMonthByName(month);
    // The conversion must come before the day check and the writing below, which read the leap
    // flag and the converted date out of s. What it has written to s stays there even when the
    // step ends as Empty.
    const auto conv = formulas::SolarToGregorian(s, year, monthPart(month, byName), day);
    // The three parts have been found readable by now, so a conversion that still cannot read the
    // date is put down to the year.
    if (conv == formulas::DateConversion::Unreadable) return yearRefused();
    DateStep r;
    const int m = byName ? *byName : static_cast<int>(txt::val(month));
    const double d = txt::val(day);
    // A month outside 1 to 12 empties the other calendar as an impossible day does.
    if (conv == formulas::DateConversion::MonthOutside || d > 31 || (d == 31 && m > 6) ||
        (d == 30 && m == 12 && s.SolarLeapFlag == 0)) {
        r.outcome = DateStep::Empty;
        return r;
    }
    r.outcome = DateStep::Write;
    r.month = s.GregorianMonth;
    r.year = std::to_string(s.GregorianYear);
    r.day = leadingZero(std::to_string(s.GregorianDay));
    return r;
}

DateStep gregorianKeyUp(formulas::CalendarState& s, std::string_view year, std::string_view month,
                        std::string_view day) {
    if (auto stop = notConverted(year, month, day, false)) return *stop;
    const auto byName = gregorianMonthByName(month);
    const auto conv = formulas::GregorianToSolar(s, year, monthPart(month, byName), day);
    if (conv == formulas::DateConversion::Unreadable) return yearRefused();
    DateStep r;
    const int m = byName ? *byName : static_cast<int>(txt::val(month));
    const double d = txt::val(day);
    // The leap flag is added to the length of February: with 0 day 29 empties the solar boxes,
    // with 1 it is written and day 30 empties them.
    if (conv == formulas::DateConversion::MonthOutside || (m == 2 && d > 28 + s.GregorianLeapFlag) ||
        (d == 31 && (m == 4 || m == 6 || m == 9 || m == 11)) || d > 31) {
        r.outcome = DateStep::Empty;
        return r;
    }
    r.outcome = DateStep::Write;
    // The solar month is written as a two-digit number, 3 as "03", while solarKeyUp hands on
    // s.GregorianMonth unchanged.
    r.month = leadingZero(std::to_string(s.SolarMonth));
    r.year = std::to_string(s.SolarYear);
    r.day = leadingZero(std::to_string(s.SolarDay));
    return r;
}

// ---------------------------------------------------------------- data-file names

DataFileNaming dataFileNames(std::string_view programFolder, std::string_view cccc, std::string_view index,
                             std::string_view key, std::string_view hour) {
    // The cast to unsigned char is needed because std::isalpha is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    const bool letters = cccc.size() == 4 && std::all_of(cccc.begin(), cccc.end(), [](char c) {
                             return std::isalpha(static_cast<unsigned char>(c));
                         });
    // A one-digit day or month would shift the date the names are made of.
    const std::size_t dateLength = key.size() - std::min(key.size(), txt::trim(txt::left(hour, 2)).size());
    if (!letters || index.size() != 5 || !allDigits(index) || dateLength != 6 || !allDigits(key))
        return {std::nullopt, msg::kDataFileNamesMissing};
    // The folder is joined with its own backslash, so programFolder is expected without one at its
    // end.
    const std::string folder =
        std::string(programFolder) + "\\BANK\\" + std::string(cccc) + "\\TEXT\\SCDATA\\";
    // Only the last three digits of the index go into the names. Index "12345" with key "24030706"
    // gives "S345240307.dat" for the day, "S3452403.dat" for the month and "S345.dat" for the
    // total.
    const std::string code(index.substr(2, 3));
    const std::string yymmdd(key.substr(0, 6)), yymm(key.substr(0, 4));
    DataFileNames n;
    n.day = folder + "S" + code + yymmdd + ".dat";
    n.monthG = folder + "SG" + code + yymm + ".dat";
    n.totalG = folder + "SG" + code + ".dat";
    n.month = folder + "S" + code + yymm + ".dat";
    n.total = folder + "S" + code + ".dat";
    return {n, ""};
}

// ---------------------------------------------------------------- save gate

bool saveGateOpens(const SaveGateInput& in) {
    // While the observer list still shows its prompt nothing can be saved, whatever the composers
    // have done.
    if (in.observer == msg::kObserverPrompt) return false;
    // Each term asks for an enabled composer as well as its flag, so a flag left at 1 by a
    // composer since disabled does not open the gate.
    const bool S = in.synopEnabled && in.synopFlag == 1;
    const bool B = in.synopEnabled && in.metarEnabled && in.metarFlag * in.synopFlag == 1;
    const bool M = in.metarEnabled && in.metarFlag == 1;
    const bool P = in.speciEnabled && in.speciFlag == 1;
    switch (modeOf(in.reportType)) {
        case Mode::Synop:
        // A text that is no report type is treated like a SYNOP: any one finished composer opens
        // the gate.
        case Mode::None:
            return S || B || M || P;
        // A combined report needs both composers: the METAR one alone does not open it.
        case Mode::SynMet:
            // The SYNOP composer alone does not open it either: with synopFlag 1 and metarFlag 0
            // the product in B is 0. A finished SPECI opens the gate in every mode.
            return B || P;
        case Mode::Metar:
            return M || P;
        case Mode::Speci:
            return P;
    }
    return false;
}

// ---------------------------------------------------------------- picker openers

const char* pickerWindowName(Picker p) {
    switch (p) {
        case Picker::Feali:
            return "FrmFeali";
        case Picker::BCO:
            return "FrmBCO";
        case Picker::BCOY:
            return "FrmBCOY";
        case Picker::BCOBCOY:
            return "FrmBCOBCOY";
        case Picker::Gozashteh:
            return "FrmGozashteh";
        case Picker::Gozashteh1:
            // Spelled with a small g, unlike its neighbours; a lookup that minds letter case
            // depends on this exact text.
            return "Frmgozashteh1";
        case Picker::Gozashteh2:
            return "FrmGozashteh2";
        case Picker::Zamin:
            return "FrmZamin";
    }
    return "";
}

Picker skyLettersByHumidity(std::string_view humidity) {
    // Rounding comes before the comparison, so 59.5 becomes 60 and picks BCO, while 59.4 becomes
    // 59 and picks BCOY. An empty text counts as 0 and picks BCOY.
    const double h = txt::roundHalfEven(txt::val(humidity), 0);
    return h < 60 ? Picker::BCOY : Picker::BCO;
}

bool weatherGroupOmitted(std::string_view indicators) {
    // Read with cdbl because val would quietly take a missing character as 0 and let the opener go
    // on with a wrong indicator.
    const double ix = txt::cdbl(txt::mid(indicators, 2, 1));
    return compose::weatherGroupLeftOut(static_cast<int>(ix));
}

double openerVisibility(std::string_view minimum, std::string_view prevailing, bool prevailingOnly) {
    // A given minimum wins over the prevailing value: "3000" and "8000" give 3000, below the 5001
    // limit of visibilityNeedsQuestion, so no question is needed; with prevailingOnly the result
    // is 8000 and one is. If both texts are empty the result is 0, which needs none.
    if (!prevailingOnly && !minimum.empty()) return txt::cdbl(minimum);
    return txt::val(prevailing);
}

}  // namespace observation
