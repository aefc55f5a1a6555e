/*
 * Describes the logbook's tables as plain data: ordered lists of column names, and builders that
 * join them to the rows a new database starts with. On a first run ensureFirstRun passes each
 * definition to createDatabase; nothing here opens a file. Rows carry bare values without names,
 * so a value belongs to a column by position alone, and the order of the name lists governs both.
 * The longer lists are built on first use and then shared, so the builders can be called in any
 * order.
 */
#include "records/Tables.h"

#include <map>

namespace records {

using platform::db::ColumnDef;
using platform::db::TableDef;

namespace {

// Keeps the order of the names, which becomes the column order. The flag starts false for each
// column; stationTable marks its numbered column afterwards.
std::vector<ColumnDef> columnsOf(const std::vector<std::string>& names) {
    std::vector<ColumnDef> cols;
    cols.reserve(names.size());
    for (const auto& n : names) cols.push_back({n, false});
    return cols;
}

// Suffixes of the Past columns. Each of the three groups in pastFields runs through them in this
// order, so one more hour here would add three columns.
const char* const kHours[] = {"00", "03", "06", "09", "12", "15", "18", "21"};

// The example station: Tehran, Mehrabad airport. Limits per element: absolute maximum,
// maximum, minimum, absolute minimum (texts, as typed in the settings window).
struct ExampleLimits {
    // The entries of kExampleLimits are filled by position, so reordering these four members would
    // still compile but move the limits to other fields.
    const char* maxm;
    const char* max;
    const char* min;
    const char* minm;
};
// Indexed by element number less one: element 4, the barometer, is entry 3.
const ExampleLimits kExampleLimits[9] = {
    {"45", "42", "-12", "-18"},    // 1 dry bulb (also extremes, attached thermometer), degC
    {"30", "26", "-14", "-20"},    // 2 wet bulb, degC
    {"80", "40", "", ""},          // 3 rain of one report, mm
    {"905", "895", "868", "860"},  // 4 barometer and barograph at 1191 m, hPa
    {"70", "60", "-12", "-22"},    // 5 soil 5 cm and ground minimum, degC
    {"55", "48", "-5", "-10"},     // 6 soil 10-30 cm, degC
    {"40", "35", "2", "-2"},       // 7 soil 30-100 cm, degC
    {"40", "25", "", ""},          // 8 wind and gust, m/s
    {"25", "18", "", "0"},         // 9 evaporation, mm
};

}  // namespace

// Width and fill are independent: VISMIN (4, 0) is cut to 4 characters but not padded, SPW2 (0, 7)
// is kept whole but padded to 7, 6HOURPAST (5, 4) may keep 5 yet is padded only to 4. With fewer
// than 98 entries the array would still compile, its tail holding fields with empty names.
const std::array<KashfField, 98> kKashfFields = {{
    {"TG5", 5, 5},         {"TG10", 5, 5},         {"TG20", 4, 4},
    {"TG30", 4, 4},        {"TG50", 4, 4},         {"TG100", 4, 4},
    {"AVEPMIN", 5, 5},     {"AVEPMAX", 5, 5},      {"ADDWATER", 7, 7},
    {"EVEPORETION", 4, 4}, {"ANOMOMETER", 6, 6},   {"New_field01", 0, 0},
    {"NLC", 0, 0},         {"VISMIN", 4, 0},       {"OBSERVERNAME", 30, 30},
    {"SPW2", 0, 7},        {"SPW1", 0, 7},         {"SWW", 0, 7},
    {"TYPEREPORT", 10, 0}, {"RAIN", 4, 4},         {"6HOURPAST", 5, 4},
    {"TOTALRAIN", 5, 4},   {"RAIN70000", 5, 4},    {"DD", 4, 4},
    {"FFF", 3, 3},         {"VISAVG", 5, 5},       {"TCOLD", 2, 2},
    {"AML1", 2, 2},        {"HGL1", 4, 4},         {"AML2", 2, 2},
    {"HGL2", 4, 4},        {"AML3", 2, 2},         {"HGL3", 4, 4},
    {"TAML", 2, 2},        {"TTYPL", 0, 8},        {"THGL", 4, 4},
    {"TYPL3", 0, 8},       {"TYPL1", 0, 8},        {"TYPL2", 0, 8},
    {"HGLM", 4, 4},        {"AMM", 2, 2},          {"TYPM", 0, 8},
    {"HGH", 4, 4},         {"AMH", 2, 2},          {"TYPH", 0, 8},
    {"VIRVIS", 4, 4},      {"TDRY", 5, 5},         {"DEW", 5, 5},
    {"EHPA", 5, 5},        {"RH", 4, 4},           {"APPP", 4, 4},
    {"H850", 7, 7},        {"QFF", 6, 6},          {"QNHIN", 5, 5},
    {"QNHPA", 6, 6},       {"QFE", 6, 6},          {"IRIX", 2, 2},
    {"TENA", 1, 1},        {"TWET", 5, 5},         {"T12", 5, 5},
    {"GUSTY", 3, 3},       {"VISMAX", 5, 5},       {"DDMAX", 4, 4},
    {"DDMIN", 4, 4},       {"MPW1", 0, 7},         {"MPW2", 0, 7},
    {"MWW", 0, 7},         {"TCORRT", 5, 5},       {"READP", 6, 6},
    {"TTEMP", 5, 5},       {"sal", 4, 4},          {"mah", 2, 2},
    {"roz", 2, 2},         {"Year", 4, 4},         {"MOUNT", 2, 2},
    {"Day", 2, 2},         {"TMIN", 5, 5},         {"TMAX", 5, 5},
    {"GUSTYWIND", 5, 5},   {"SUN", 5, 5},          {"MAXWIND", 5, 5},
    {"VISMINDD", 0, 0},    {"VISMAXDD", 0, 0},     {"COODSPE", 0, 0},
    {"NOTE", 0, 0},        {"yymmddttgg", 10, 10}, {"COODMET", 0, 0},
    {"COODSYN", 0, 0},     {"SCDATA", 0, 0},       {"UTC", 2, 0},
    {"TSR", 5, 5},         {"DSR", 5, 5},          {"RSR", 5, 5},
    {"txt1", 4, 0},        {"STATEGROUND", 1, 1},  {"TGROUND", 5, 5},
    {"TOTALSNOW", 3, 3},   {"FRESHSNOW", 3, 3},
}};

// Only the names go into the table definition; widths and fills do not reach the created columns.
std::vector<std::string> kashfFieldNames() {
    std::vector<std::string> names;
    names.reserve(kKashfFields.size());
    for (const auto& f : kKashfFields) names.emplace_back(f.name);
    return names;
}

// Gives 8 + 8 + 8 + 1 = 25 names, grouped by quantity and not by hour: T00 to T21 come first, then
// RAIN, then QFE. The list is built once, so the returned reference stays valid between calls.
const std::vector<std::string>& pastFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f;
        for (const char* h : kHours) f.push_back(std::string("T") + h);
        for (const char* h : kHours) f.push_back(std::string("RAIN") + h);
        for (const char* h : kHours) f.push_back(std::string("QFE") + h + "B");
        f.push_back("txtutcpast");
        return f;
    }();
    return fields;
}

// The number is not checked: a k outside 1 to 9 still yields four names, which match no column of
// the station table.
std::vector<std::string> stationLimitFields(int k) {
    const std::string n = std::to_string(k);
    std::vector<std::string> f = {"txtmaxm" + n, "txtmax" + n};
    // Rain and wind keep no minima; evaporation keeps its absolute minimum only.
    if (k == 3 || k == 8) return f;
    if (k == 9) return {"txtmaxm9", "txtmax9", "txtminm9"};
    f.push_back("txtmin" + n);
    f.push_back("txtminm" + n);
    return f;
}

// 16 general fields, 8 observers and 31 limits make 55 columns. "id" has to stay first, because
// stationTable numbers column 0.
const std::vector<std::string>& stationFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f = {"id",    "Sname",  "NumCod",     "Txtcod",     "txtq1", "txtq2",
                                      "tol1",  "tol2",   "txth",       "txthmin",    "txtci", "indextabesh",
                                      "Stype", "Stasht", "type Psang", "type Pnegar"};
        // Observers 1 to 6 are spelled in capitals, 7 and 8 are not. stationTable looks names up
        // with regard to case, so both places must use the same spelling.
        for (int i = 1; i <= 6; ++i) f.push_back("OBSERVER" + std::to_string(i));
        f.push_back("Observer7");
        f.push_back("Observer8");
        for (int k = 1; k <= 9; ++k)
            for (auto& l : stationLimitFields(k)) f.push_back(l);
        return f;
    }();
    return fields;
}

TableDef nameOstanTable() {
    return {std::string(kNameOstanTable),
            {{std::string(kNameOstanField), false}},
            {},
            {{std::string(kDefaultProvince)}}};
}

TableDef backColorTable() {
    return {std::string(kBackColorTable),
            {{std::string(kBackColorField), false}},
            {},
            {{std::string(kDefaultBackColor)}}};
}

// The single row has as many empty texts as there are columns, so it follows pastFields when that
// list changes.
TableDef pastTable() {
    return {std::string(kPastTable),
            columnsOf(pastFields()),
            {},
            {std::vector<std::string>(pastFields().size())}};
}

// The row follows the column order: pointer, archive path, station path. Both paths have the same
// type, so swapped arguments would compile. checkStoredData puts the drive root in front of them
// when it reads them back, and readStation takes the default pointer "1" as zero steps, the first
// row.
TableDef idTable(std::string_view kashfPath, std::string_view stationPath) {
    return {std::string(kIdTable),
            columnsOf({std::string(kIdPointerField), std::string(kIdKashfPathField),
                       std::string(kIdStationPathField)}),
            {},
            {{std::string(kDefaultPointer), std::string(kashfPath), std::string(stationPath)}}};
}

// Values are collected by name first and laid out in column order at the end, so the entries here
// may stand in any order. Txtcod has to agree with the code ensureFirstRun uses for the example
// station's folder and archive path.
TableDef stationTable() {
    std::map<std::string, std::string> v = {
        {"id", "1"},
        {"Sname", "MEHRABAD AIRPORT"},
        {"NumCod", "40754"},
        {"Txtcod", "OIII"},
        {"txtq1", "35"},
        {"txtq2", "41"},
        {"tol1", "51"},
        {"tol2", "19"},
        {"txth", "1191"},
        {"txthmin", "1500"},
        {"txtci", "0"},
        {"indextabesh", "1"},
        {"Stype", "ايستگاه 24 ساعته"},
        {"Stasht", "USA طشت تبخير سنج باز  (بدون پوشش) مدل "},
        {"type Psang", "1"},
        {"type Pnegar", "0"},
    };
    // The observers read as the settings would store them, from the first run on.
    for (int i = 1; i <= 6; ++i) v["OBSERVER" + std::to_string(i)] = kOnDutyObserver;
    v["Observer7"] = kOnDutyObserver;
    v["Observer8"] = kOnDutyObserver;
    // All four limits are entered even where the table has no such column. For k = 3 the map gets
    // txtmin3, but stationLimitFields(3) names only the two maxima, so the row never takes it; for
    // k = 9 the "0" does arrive, in txtminm9.
    for (int k = 1; k <= 9; ++k) {
        const ExampleLimits& l = kExampleLimits[k - 1];
        const std::string n = std::to_string(k);
        v["txtmaxm" + n] = l.maxm;
        v["txtmax" + n] = l.max;
        v["txtmin" + n] = l.min;
        v["txtminm" + n] = l.minm;
    }
    TableDef t{std::string(kStationTable), columnsOf(stationFields()), {}, {}};
    // The database numbers new stations; the settings window shows the number.
    t.columns[0].numbered = true;
    std::vector<std::string> row;
    // A column without a value in the map becomes an empty text, which keeps the later cells in
    // place. A misspelled name above therefore shows up as an empty cell, not as an error.
    for (const auto& f : stationFields()) row.push_back(v.count(f) ? v[f] : std::string());
    t.rows.push_back(std::move(row));
    return t;
}

// Starts without rows, since reports are added later. The key field named here must also be one of
// the names in kKashfFields.
TableDef kashfTable() {
    return {std::string(kKashfTable), columnsOf(kashfFieldNames()), {std::string(kKashfKeyField)}, {}};
}

}  // namespace records
