#pragma once
// The tables of the logbook: their files, names and fields. Every field holds text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/RecordSource.h"

namespace records {

// ---- database files, relative to the program folder (matched without regard to case) ----
inline constexpr std::string_view kSelectOstanFile = "\\Bank\\Access\\SelectOstan.MDB";
inline constexpr std::string_view kBackColorFile = "\\Bank\\Access\\BackColor.MDB";
inline constexpr std::string_view kIdFile = "\\Bank\\Access\\ID.MDB";
inline constexpr std::string_view kPastFile = "\\bank\\access\\PAST.mdb";
// The observation database inside a station folder.
inline constexpr std::string_view kKashfFileInStation = "ACCESS\\Kashf.mdb";

// ---- table names ----
inline constexpr std::string_view kNameOstanTable = "NameOstan";
inline constexpr std::string_view kBackColorTable = "N_BackColor";
inline constexpr std::string_view kIdTable = "ID";
inline constexpr std::string_view kPastTable = "Past";
inline constexpr std::string_view kStationTable = "Station";
inline constexpr std::string_view kKashfTable = "KASHF";

// ---- fields of the small tables, in their column order ----
// NameOstan: the chosen province.
inline constexpr std::string_view kNameOstanField = "NameOstan";
// N_BackColor: the colour of the large windows.
inline constexpr std::string_view kBackColorField = "N_BackColor";
// ID: station pointer and the two database paths (without the drive root).
inline constexpr std::string_view kIdPointerField = "ID";
inline constexpr std::string_view kIdKashfPathField = "TXTPathNameBank1";
inline constexpr std::string_view kIdStationPathField = "TXTPathNameBank2";

// Past: T00..T21, RAIN00..RAIN21, QFE00B..QFE21B, txtutcpast.
const std::vector<std::string>& pastFields();

// Station: id, name, codes, position, instruments, observers and the stored limits.
const std::vector<std::string>& stationFields();
// The limits stored for element k (1..9), each a field named after its box:
// txtmaxmK, txtmaxK, txtminK, txtminmK where stored.
std::vector<std::string> stationLimitFields(int k);

// ---- the observation record ----
struct KashfField {
    std::string_view name;
    int width;  // most characters the field keeps; 0: kept whole
    int fill;   // width the save fills it to with trailing blanks; 0: not filled
};
// The 98 fields of table KASHF in the order of the archive window's boxes.
extern const std::array<KashfField, 98> kKashfFields;
inline constexpr std::string_view kKashfKeyField = "yymmddttgg";
std::vector<std::string> kashfFieldNames();

// ---- definitions for creating the files ----
platform::db::TableDef nameOstanTable();  // with its one default record
platform::db::TableDef backColorTable();  // with its one default record
platform::db::TableDef pastTable();       // with one empty record
platform::db::TableDef idTable(std::string_view kashfPath, std::string_view stationPath);
platform::db::TableDef stationTable();  // with the example station
platform::db::TableDef kashfTable();    // empty, its key indexed

// Defaults of the first run.
inline constexpr std::string_view kDefaultPointer = "1";
inline constexpr std::string_view kDefaultBackColor = "&H00C0C0C0&";
inline constexpr std::string_view kDefaultProvince = "DURMEL";
// The observer's name where the station gives none, as the station settings store it.
inline constexpr std::string_view kOnDutyObserver = "ديدبان كشيك";

}  // namespace records
