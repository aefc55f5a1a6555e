#include "observation/SaveRules.h"

#include <optional>
#include <unordered_map>

#include "observation/messages_save.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "words/ReportType.h"
#include "words/StationTypes.h"

namespace observation::save {

namespace txt = platform::text;

namespace {

std::optional<int> whole(std::string_view s) {
    const auto n = txt::toNumber(s);
    // Beyond 1e9 no date part is real, and one more still fits an int.
    if (!n || !(*n >= -1e9 && *n <= 1e9) || *n != static_cast<int>(*n)) return std::nullopt;
    return static_cast<int>(*n);
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

bool gregorianLeap(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }
bool solarLeap(int y) { return (y + 1) % 4 == 0; }

int daysInMonth(bool solar, int year, int month) {
    if (solar) {
        if (month <= 6) return 31;
        if (month <= 11) return 30;
        return solarLeap(year) ? 30 : 29;
    }
    switch (month) {
        case 2:
            return gregorianLeap(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

std::string rollOver(DateTexts& date, bool solar) {
    // Made only for a date refused, which is never one rolled over.
    auto refusal = [&] {
        return msg::badDate(solar ? msg::kSolar : msg::kGregorian,
                            date.year + "/" + date.month + "/" + date.day);
    };
    const auto y = whole(date.year);
    const auto m = whole(date.month);
    const auto d = whole(date.day);
    if (!y || !m || !d || *m < 1 || *m > 12 || *y < 1) return refusal();
    const int last = daysInMonth(solar, *y, *m);
    if (*d == last + 1) {
        date.day = "01";
        if (*m == 12) {
            date.month = "01";
            date.year = std::to_string(*y + 1);
        } else {
            date.month = twoDigits(*m + 1);
        }
        return {};
    }
    if (*d < 1 || *d > last) return refusal();
    return {};
}

int hourValue(std::string_view hour) {
    std::size_t i = 0;
    while (i < hour.size() && hour[i] == ' ') ++i;
    int v = 0;
    bool any = false;
    for (; i < hour.size() && hour[i] >= '0' && hour[i] <= '9' && v < 1000; ++i) {
        v = v * 10 + (hour[i] - '0');
        any = true;
    }
    return any ? v : 0;
}

bool hasMinuteTime(std::string_view type) {
    const words::ReportType t = words::readReportType(type);
    return t == words::ReportType::Metar30 || t == words::ReportType::Speci;
}

std::string keyHour(std::string_view reportType, std::string_view hourBox, std::string_view minuteTime) {
    const std::string time = txt::trim(minuteTime);
    if (!hasMinuteTime(reportType) || time.empty()) return std::string(hourBox);
    return txt::left(txt::padLeft(time, 4), 2);
}

PastHours updatePastHours(const PastHours& bound, const PastHours& working, std::string_view reportType,
                          std::string_view hour, const std::string& dry, const std::string& qfe) {
    const int h = hourValue(hour);
    if (hasMinuteTime(reportType) || h % 3 != 0 || h > 21) return bound;
    PastHours out = working;
    out.lastSynopticHour = bound.lastSynopticHour;
    out.dry[h / 3] = dry;
    out.qfe[h / 3] = qfe;
    return out;
}

std::string folderOf(std::string_view path) {
    const auto at = path.find_last_of("\\/");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

std::string itDatFileName(const DataFileInputs& in, std::string& refusal) {
    DateTexts d = in.gregorian;
    const auto y = whole(d.year);
    const auto m = whole(d.month);
    auto day = whole(d.day);
    if (!y || !m || !day) {
        refusal = msg::badDate(msg::kGregorian, d.year + "/" + d.month + "/" + d.day);
        return {};
    }
    std::string month = txt::trim(d.month), year = txt::trim(d.year);
    int dd = *day;
    if (hourValue(in.hour) > 12) {
        ++dd;
        if (dd == daysInMonth(false, *y, *m) + 1) {
            dd = 1;
            month = twoDigits(*m == 12 ? 1 : *m + 1);
            if (*m == 12) year = std::to_string(*y + 1);
        }
    }
    return in.stationFolder + "\\TEXT\\SCDATA\\S" + txt::mid(in.stationIndex, 3, 3) + year + month +
           twoDigits(dd - 1) + twoDigits(dd) + "IT.DAT";
}

DataFilePlan dataFilePlan(const DataFileInputs& in) {
    DataFilePlan plan;
    plan.lines.reserve(5);  // the most a report appends
    const bool twelve = words::IsTwelveHourStation(in.stationType);
    const int h = hourValue(in.hour);
    auto add = [&](const std::string& path, const std::string& line) {
        if (!line.empty()) plan.lines.push_back({path, line});
    };
    // A report with minutes is no synoptic report: at a 12-hour station its empty hour box
    // would read as the night hour 00 and put the next SYNOP out of step.
    if (twelve && hasMinuteTime(in.reportType)) return plan;
    if (twelve && (h == 18 || h == 21 || h == 0)) {
        // The hour's synoptic record is the reduced one. A report that goes without it (a METAR)
        // stores nothing synoptic: the hour stays as it was, so that the reduced record of this
        // very hour, made later by its own report (the next morning for the sunshine of 18),
        // still follows the last one stored.
        if (in.scdata.empty()) {
            plan.reducedRecordOwed =
                txt::trim(in.lastSynopticHour).empty() || hourValue(in.lastSynopticHour) != h;
            return plan;
        }
        add(in.windRoseMonth, in.windRose);
        add(in.windRoseTotal, in.windRose);
        add(in.scdataTotal, in.scdata);
        add(in.scdataMonth, in.scdata);
        plan.setsLastSynopticHour = true;
        return plan;
    }
    if (!words::carriesSynop(words::readReportType(in.reportType))) return plan;
    plan.setsLastSynopticHour = true;
    add(in.windRoseMonth, in.windRose);
    add(in.windRoseTotal, in.windRose);
    if (!in.scdata.empty()) {
        const std::string daily = itDatFileName(in, plan.refusal);
        if (!plan.refusal.empty()) {
            plan.lines.clear();
            return plan;
        }
        add(daily, "266" + txt::mid(in.scdata, 4));
    }
    add(in.scdataMonth, in.scdata);
    add(in.scdataTotal, in.scdata);
    return plan;
}

namespace {
BoxWidths fieldWidths(std::string_view field) {
    for (const auto& f : records::kKashfFields)
        if (f.name == field) return {f.width, f.fill};
    return {};
}
}  // namespace

const std::vector<RecordCopy>& recordCopies() {
    using S = Source;
    static const std::vector<RecordCopy> copies = [] {
        std::vector<RecordCopy> v = {
            {"txt1", "txt1", S::Entry, "txt1"},
            {"Text1", "UTC", S::Entry, "Text1"},
            {"Text2", "DD", S::Entry, "Text2"},
            {"Text3", "FFF", S::Entry, "Text3"},
            {"Text4", "VISAVG", S::Entry, "Text4"},
            {"TxtVM", "VISMIN", S::Entry, "TxtVM"},
            {"Text5", "TCOLD", S::Entry, "Text5"},
            {"Text6", "AML1", S::Entry, "Text6"},
            {"Text7", "HGL1", S::Entry, "Text7"},
            {"Text8", "AML2", S::Entry, "Text8"},
            {"Text9", "HGL2", S::Entry, "Text9"},
            {"Text10", "AML3", S::Entry, "Text10"},
            {"Text11", "HGL3", S::Entry, "Text11"},
            {"Text12", "VIRVIS", S::Entry, "Text12"},
            {"Text13", "TTEMP", S::Entry, "Text13"},
            {"Text14", "READP", S::Entry, "Text14"},
            {"Text15", "TCORRT", S::Entry, "Text15"},
            {"Text16", "HGLM", S::Entry, "Text16"},
            {"Text17", "AMM", S::Entry, "Text17"},
            {"Text18", "QFE", S::Entry, "Text18"},
            {"Text19", "QNHPA", S::Entry, "Text19"},
            {"Text20", "QNHIN", S::Entry, "Text20"},
            {"Text21", "QFF", S::Entry, "Text21"},
            {"Text22", "HGH", S::Entry, "Text22"},
            {"Text23", "AMH", S::Entry, "Text23"},
            {"Text24", "H850", S::Entry, "Text24"},
            {"Text25", "APPP", S::Entry, "Text25"},
            {"Text26", "VISMAX", S::Entry, "Text26"},
            {"Text27", "TDRY", S::Entry, "Text27"},
            {"Text28", "TWET", S::Entry, "Text28"},
            {"Text29", "DEW", S::Entry, "Text29"},
            {"Text30", "EHPA", S::Entry, "Text30"},
            {"Text31", "RH", S::Entry, "Text31"},
            {"Text32", "TG5", S::Entry, "Text32"},
            {"Text33", "TG10", S::Entry, "Text33"},
            {"Text34", "TG20", S::Entry, "Text34"},
            {"Text35", "TG30", S::Entry, "Text35"},
            {"Text36", "TG50", S::Entry, "Text36"},
            {"Text37", "TG100", S::Entry, "Text37"},
            {"Text38", "TENA", S::Entry, "Text38"},
            {"Text39", "DDMAX", S::Entry, "Text39"},
            {"Text40", "DDMIN", S::Entry, "Text40"},
            {"Text44", "", S::Entry, "Text44"},
            {"Text48", "IRIX", S::Entry, "Text48"},
            {"Text49", "TAML", S::Entry, "Text49"},
            {"Text50", "RAIN", S::Entry, "Text50"},  // a 12-hour station: Text42, see rainBox()
            {"Text51", "TOTALRAIN", S::Entry, "Text51"},
            {"Txttond", "MAXWIND", S::Entry, "Txttond"},
            {"Txtmaxwind", "GUSTYWIND", S::Entry, "Txtmaxwind"},
            {"Text53", "RAIN70000", S::Entry, "Text53"},
            {"Txttimesun", "SUN", S::Entry, "Txttimesun"},
            {"Text59", "TMIN", S::Entry, "Text59"},
            {"Text60", "TMAX", S::Entry, "Text60"},
            {"Text63", "AVEPMIN", S::Entry, "Text63"},
            {"Text64", "AVEPMAX", S::Entry, "Text64"},
            {"Text65", "ADDWATER", S::Entry, "Text65"},
            {"Text66", "EVEPORETION", S::Entry, "Text66"},
            {"Text67", "ANOMOMETER", S::Entry, "Text67"},
            {"Text68", "TGROUND", S::Entry, "Text68"},
            {"Text69", "TOTALSNOW", S::Entry, "Text69"},
            {"Text70", "FRESHSNOW", S::Entry, "Text70"},
            {"Text71", "TSR", S::Entry, "Text71"},
            {"Text72", "DSR", S::Entry, "Text72"},
            {"Text73", "RSR", S::Entry, "Text73"},
            {"Text74", "NOTE", S::Entry, "Text74"},
            {"TXTDAYsh", "roz", S::Entry, "TXTDAYsh"},
            {"TXTDAYmi", "Day", S::Entry, "TXTDAYmi"},
            {"TXTMONTHSH", "mah", S::Entry, "TXTMONTHSH"},
            {"TXTMONTHMI", "MOUNT", S::Entry, "TXTMONTHMI"},
            {"TXTYEARsh", "sal", S::Entry, "TXTYEARsh"},
            {"TXTYEARmi", "Year", S::Entry, "TXTYEARmi"},
            {"TXTYYMMDDTT", "yymmddttgg", S::RecordKey, ""},
            {"txtt12", "T12", S::Entry, "txtt12"},
            {"txtmin", "THGL", S::Entry, "txtmin"},
            {"Text45", "TYPL1", S::Entry, "Combo1"},
            {"Text43", "TYPL2", S::Entry, "Combo2"},
            {"Text42", "TYPL3", S::Entry, "Combo3"},
            {"Text46", "TTYPL", S::Entry, "Combo4"},
            {"TXTSEL", "TYPEREPORT", S::Entry, "Combo5"},
            {"Text47", "TYPM", S::Entry, "Combo6"},
            {"Text54", "TYPH", S::Entry, "Combo9"},
            {"txtSYN", "COODSYN", S::Entry, "txtSYN"},
            {"TXTMET", "COODMET", S::Entry, "TXTMET"},
            {"TXTSPE", "COODSPE", S::Entry, "TXTSPE"},
            {"txtpast6", "6HOURPAST", S::Entry, "txtpast6"},
            {"TXTNAM", "OBSERVERNAME", S::Entry, "Combo7"},
            {"TXTSCDATA", "SCDATA", S::ScdataRecord, ""},
            {"CMbMAX", "VISMINDD", S::Entry, "CMbMAX"},
            {"CMbMIN", "VISMAXDD", S::Entry, "CMbMIN"},
            {"Txt_NLC", "NLC", S::Entry, "Txt_NLC"},
            {"TXT_QNT", "New_field01", S::Entry, "TXT_QNT"},
            {"TXTGUSTY", "GUSTY", S::Record, ""},
            {"TXTWW1", "MWW", S::Record, ""},
            {"TXTWW2", "MPW2", S::Record, ""},
            {"TXTWW3", "MPW1", S::Record, ""},
            {"TXTWW4", "SWW", S::Record, ""},
            {"TXTWW5", "SPW1", S::Record, ""},
            {"TXTWW6", "SPW2", S::Record, ""},
            {"Text52", "STATEGROUND", S::Record, ""},
        };
        for (RecordCopy& c : v)
            // The station line is bound to no field; it is filled to the width it always had.
            c.widths = c.archiveBox == "Text44" ? BoxWidths{0, 50} : fieldWidths(c.field);
        return v;
    }();
    return copies;
}

namespace {
const RecordCopy* copyOf(std::string_view archiveBox) {
    static const std::unordered_map<std::string_view, const RecordCopy*> byBox = [] {
        std::unordered_map<std::string_view, const RecordCopy*> m;
        for (const RecordCopy& c : recordCopies()) m.emplace(c.archiveBox, &c);
        return m;
    }();
    const auto it = byBox.find(archiveBox);
    return it == byBox.end() ? nullptr : it->second;
}
}  // namespace

std::string recordKey(const DateTexts& g, std::string_view hour) {
    return txt::trim(txt::mid(g.year, 3, 2)) + txt::trim(g.month) + txt::trim(g.day) +
           txt::trim(txt::mid(hour, 1, 2));
}

std::string inchesQnh(const std::string& text) { return txt::len(text) == 4 ? text + "0" : text; }

std::string noteToStore(std::string_view note) {
    std::size_t keep = note.size();
    for (std::size_t i = note.size(); i-- > 0;) {
        const char c = note[i];
        if (c == '\r' || c == '\n')
            keep = i;  // a line break with nothing but blanks after it
        else if (c != ' ' && c != '\t')
            break;
    }
    return std::string(note.substr(0, keep));
}

namespace {
// The most characters a box takes, 0 for any.
int limitOf(const RecordCopy& box) {
    int limit = box.widths.maxLength;
    if (box.widths.fill > 0 && (limit == 0 || box.widths.fill < limit)) limit = box.widths.fill;
    return limit;
}

// A text of plain ASCII has as many characters as bytes.
int characters(std::string_view s) {
    for (const char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) return txt::len(s);
    return static_cast<int>(s.size());
}

std::string refusal(const RecordCopy& box, const std::string& value, int limit) {
    return msg::tooLong(std::string(box.field.empty() ? box.archiveBox : box.field), value, limit);
}

void fill(const RecordCopy& box, std::string& value, int length) {
    if (box.widths.fill > length) value.append(static_cast<std::size_t>(box.widths.fill - length), ' ');
}
}  // namespace

std::string tooLong(const RecordCopy& box, const std::string& value) {
    const int limit = limitOf(box);
    if (limit == 0 || characters(value) <= limit) return {};
    return refusal(box, value, limit);
}

std::string tooLong(std::string_view archiveBox, const std::string& value) {
    const RecordCopy* c = copyOf(archiveBox);
    return c ? tooLong(*c, value) : std::string();
}

std::string filled(const RecordCopy& box, std::string value) {
    if (box.widths.fill > 0) fill(box, value, characters(value));
    return value;
}

std::string fit(const RecordCopy& box, std::string& value) {
    const int limit = limitOf(box);
    if (limit == 0 && box.widths.fill == 0) return {};
    const int length = characters(value);
    if (limit != 0 && length > limit) return refusal(box, value, limit);
    fill(box, value, length);
    return {};
}

std::string filled(std::string_view archiveBox, const std::string& value) {
    const RecordCopy* c = copyOf(archiveBox);
    return c ? filled(*c, value) : value;
}

}  // namespace observation::save
