#pragma once
// The first run: when the program folder does not exist yet, or holds nothing of a station (made
// by hand, or a disk mounted there for it), the program's data are created, complete and valid. On
// every later run nothing is created: a database that has gone missing is reported, never replaced
// by an empty one or by the example station.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace records {

struct FirstRunResult {
    std::vector<std::string> created;  // real paths of the folders and files made, in order
    // Later runs: what keeps the program from working normally, one plain sentence each
    // (a database missing, with its path; a station code that cannot name a file).
    std::vector<std::string> problems;
    // Later runs: the databases there that the start does not read (path, table), still to be
    // checked.
    std::vector<std::pair<std::string, std::string>> checkAside;
};

// Under `driveRoot` (a folder that must exist), when the program folder "MORVAK" is missing or
// holds nothing but the lock a start takes before it looks (and the empty lost+found of a disk
// mounted there): the folder with Bank\Access\ID.MDB, BackColor.MDB, SelectOstan.MDB and PAST.mdb;
// the station database Bank\Station.mdb holding the example station; the example station's
// folder BANK\OIII with ACCESS\Kashf.mdb, TEXT\KASHF and TEXT\SCDATA. When the folder holds
// anything else, or `lastEndNamedDatabases` (the last clean end vouched for databases, so the
// station's were there), nothing is created: the databases the program opens at start are checked
// and what is missing or unusable is listed in `problems`; those it does not read are left in
// `checkAside`, for the caller to check (platform::db::checkAside). Throws platform::RuntimeError when
// the drive root is missing or the creation fails. The caller holds the start's lock
// (App::previousInstance): the leftovers it removes are then no other start's work.
FirstRunResult ensureFirstRun(std::string_view driveRoot, bool lastEndNamedDatabases = false);

// Why a location indicator or a WMO index cannot be part of a file name ("" when it can):
// empty, a separator, a point or a control character.
std::string stationCodeProblem(std::string_view code);

// Whose reports the program keeps beside an archive it cannot write (platform::db::oweAddedRecords):
// the station's WMO index and the archive's path below the drive root as the pointer names it (in
// one letter case, with "\"), so that they go into no other station's archive nor another file.
std::vector<std::string> archiveOwner(std::string_view stationIndex, std::string_view archiveBelowDrive);

// ProgramFolder & "\BANK\" & the first four characters of the location indicator.
// Throws when those characters cannot name a folder (empty, a separator, "." or "..").
std::string stationFolder(std::string_view driveRoot, std::string_view locationIndicator);

}  // namespace records
