#include "archive/TextLog.h"

#include <algorithm>

#include "platform/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "platform/text/Text.h"
#include "words/ReportType.h"

namespace archive {

namespace text = platform::text;
namespace files = platform::files;

const std::vector<LogPiece>& logPieces() {
    static const std::vector<LogPiece> pieces = {
        {"", 50},         {"TYPEREPORT", 0}, {"IRIX", 2},          {"yymmddttgg", 10}, {"Year", 4},
        {"MOUNT", 2},     {"Day", 2},        {"sal", 4},           {"mah", 2},         {"roz", 2},
        {"UTC", 0},       {"DD", 4},         {"DDMIN", 4},         {"DDMAX", 4},       {"FFF", 3},
        {"GUSTY", 3},     {"VISAVG", 5},     {"VISMINDD", 0},      {"VISMAX", 5},      {"VISMAXDD", 0},
        {"TCOLD", 2},     {"VIRVIS", 4},     {"T12", 5},           {"TDRY", 5},        {"TWET", 5},
        {"TTEMP", 5},     {"READP", 6},      {"TENA", 1},          {"APPP", 4},        {"AML1", 2},
        {"TYPL1", 8},     {"HGL1", 4},       {"AML2", 2},          {"TYPL2", 8},       {"AML3", 2},
        {"TYPL3", 8},     {"HGL3", 4},       {"TAML", 2},          {"TTYPL", 8},       {"THGL", 4},
        {"AMM", 2},       {"TYPM", 8},       {"HGLM", 4},          {"AMH", 2},         {"TYPH", 8},
        {"HGH", 4},       {"TCORRT", 4},     {"QFE", 6},           {"QNHPA", 6},       {"QNHIN", 5},
        {"QFF", 6},       {"H850", 7},       {"DEW", 5},           {"EHPA", 5},        {"RH", 4},
        {"TG5", 5},       {"TG10", 5},       {"TG20", 4},          {"TG30", 4},        {"TG50", 4},
        {"TG100", 4},     {"TGROUND", 5},    {"TOTALSNOW", 3},     {"FRESHSNOW", 3},   {"AVEPMIN", 5},
        {"AVEPMAX", 5},   {"ADDWATER", 7},   {"EVEPORETION", 4},   {"ANOMOMETER", 6},  {"TSR", 5},
        {"DSR", 5},       {"RSR", 5},        {"MAXWIND", 5},       {"SUN", 5},         {"GUSTYWIND", 5},
        {"TMIN", 5},      {"TMAX", 5},       {"RAIN", 4},          {"6HOURPAST", 4},   {"TOTALRAIN", 4},
        {"RAIN70000", 4}, {"SWW", 7},        {"SPW1", 7},          {"SPW2", 7},        {"MWW", 7},
        {"MPW1", 7},      {"MPW2", 7},       {"OBSERVERNAME", 30}, {"NOTE", 4, true},  {"NOTE", 0},
    };
    return pieces;
}

namespace {

// `value` in exactly `width` characters when it fits: filled with blanks, or rid of the blanks
// that filled it out to a wider field (the record keeps the barometer correction in 5). A
// value longer than its column is written whole, never cut: the pieces after it move, as
// they do after the longer report type.
void appendFixed(std::string& line, std::string_view value, int width) {
    int n = text::len(value);
    while (n > width && value.back() == ' ') {
        value.remove_suffix(1);
        n = text::len(value);
    }
    line += value;
    if (n < width) line.append(static_cast<std::size_t>(width - n), ' ');
}

// Every line break (CR LF, a lone CR or LF) becomes one blank.
std::string oneLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += ' ';
        } else if (s[i] == '\n') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string kashfLogLine(const std::string& stationLine,
                         const std::function<std::string_view(std::string_view field)>& field) {
    std::string line;
    line.reserve(512);
    std::string owned;  // a value that is not the caller's as it stands
    for (const LogPiece& p : logPieces()) {
        std::string_view value = p.literal ? p.field : stationLine;
        if (!p.literal && !p.field.empty()) value = field(p.field);
        if (std::any_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; })) {
            owned = oneLine(value);
            value = owned;
        }
        // The five report types keep their length ("METAR(30')" is one longer); any other
        // text, empty included, takes the width of the others, so that the columns hold.
        if (p.field == "TYPEREPORT" && words::readReportType(value) == words::ReportType::None) {
            owned = text::padRight(text::left(value, 9), 9);
            value = owned;
        }
        if (p.width > 0)
            appendFixed(line, value, p.width);
        else
            line += value;
    }
    return line;
}

std::string stationFolderOf(const std::string& programFolder, const std::string& locationIndicator) {
    return programFolder + "\\BANK\\" + text::left(locationIndicator, 4);
}

std::string stationFileCode(const std::string& wmoIndex) { return text::mid(wmoIndex, 3, 3); }

LogFileNames kashfLogFileNames(const std::string& programFolder, const std::string& locationIndicator,
                               const std::string& wmoIndex, const std::string& key) {
    const std::string base = stationFolderOf(programFolder, locationIndicator) + "\\TEXT\\KASHF\\" + "KASHF" +
                             stationFileCode(wmoIndex);
    return {base + text::left(key, 4) + ".dat", base + ".dat"};
}

void checkNamePart(std::string_view part) {
    const bool control = std::any_of(part.begin(), part.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    const bool bad = control || part.find('\\') != std::string_view::npos ||
                     part.find('/') != std::string_view::npos || part == "." || part == "..";
    if (bad) throw platform::RuntimeError(platform::files::msg::badName(std::string(part)));
}

bool monthStart(const std::string& obsTime, const std::string& utc, const std::string& day) {
    return obsTime.empty() && text::val(utc) == 6 && text::val(day) == 1;
}

std::string previousMonth(const std::string& key) {
    int mm = static_cast<int>(text::val(text::mid(key, 3, 2)));
    int yy = static_cast<int>(text::val(text::mid(key, 1, 2)));
    if (mm == 1) {
        mm = 12;
        yy = (yy + 99) % 100;  // the year before 2000 is 99
    } else {
        mm -= 1;
    }
    return text::padLeft(std::to_string(yy), 2) + text::padLeft(std::to_string(mm), 2);
}

std::string previousScdataMonthFile(const std::string& programFolder, const std::string& locationIndicator,
                                    const std::string& wmoIndex, const std::string& key) {
    return stationFolderOf(programFolder, locationIndicator) + "\\TEXT\\SCDATA\\" + "S" +
           stationFileCode(wmoIndex) + previousMonth(key) + ".dat";
}

std::string previousLogMonthFile(const std::string& programFolder, const std::string& locationIndicator,
                                 const std::string& wmoIndex, const std::string& key) {
    return stationFolderOf(programFolder, locationIndicator) + "\\TEXT\\KASHF\\" + "Kashf" +
           stationFileCode(wmoIndex) + previousMonth(key) + ".dat";
}

std::string rewriteWithLineEnd(const std::string& path, bool* existed) {
    const bool there = files::isFile(path);
    if (existed) *existed = there;
    if (!there) return "";
    std::string content = files::readWholeFile(path);
    files::writeWholeFile(path, content + "\r\n");
    return content;
}

}  // namespace archive
