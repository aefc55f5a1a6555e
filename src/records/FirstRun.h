#pragma once
// The first run: whatever of the program's data is missing is created, complete and valid,
// so that the program can open every database it reads. Nothing that exists is touched.
#include <string>
#include <string_view>
#include <vector>

namespace records {

struct FirstRunResult {
    std::vector<std::string> created;  // real paths of the folders and files made, in order
};

// Under `driveRoot` (a folder that must exist): the program folder "MORVAK" with
// Bank\Access\ID.MDB, BackColor.MDB, SelectOstan.MDB and PAST.mdb; the station database
// at the path kept in table ID (normally Bank\Station.mdb) holding the example station;
// the current station's folder BANK\CCCC with ACCESS\Kashf.mdb, TEXT\KASHF and
// TEXT\SCDATA; and the observation database at the path kept in table ID. Files are only
// created inside the program folder. Throws platform::RuntimeError on a failure.
FirstRunResult ensureFirstRun(std::string_view driveRoot);

// ProgramFolder & "\BANK\" & the first four characters of the location indicator.
// Throws when those characters cannot name a folder (empty, a separator, "." or "..").
std::string stationFolder(std::string_view driveRoot, std::string_view locationIndicator);

}  // namespace records
