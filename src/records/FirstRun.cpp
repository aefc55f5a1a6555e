#include "records/FirstRun.h"

#include <algorithm>

#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"
#include "records/Tables.h"

namespace records {

namespace files = platform::files;
namespace text = platform::text;
using platform::RuntimeError;
using platform::db::RecordSource;
using platform::db::TableDef;

namespace {

std::string parentOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? std::string(".") : path.substr(0, pos);
}

bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

struct Pointer {
    std::string row;          // field ID: the station's row
    std::string kashfPath;    // TXTPathNameBank1, without the drive root
    std::string stationPath;  // TXTPathNameBank2, without the drive root
};

Pointer readPointer(const std::string& idFile) {
    RecordSource id(idFile, std::string(kIdTable));
    Pointer p;
    if (id.hasCurrent()) {
        p.row = id.field(kIdPointerField);
        p.kashfPath = id.field(kIdKashfPathField);
        p.stationPath = id.field(kIdStationPathField);
    }
    id.close();
    return p;
}

// The location indicator of the station's row, found as the main window finds it: an empty
// or zero pointer means the first row, one beyond the table the last.
std::string readIndicator(const std::string& stationFile, const std::string& pointer) {
    RecordSource station(stationFile, std::string(kStationTable));
    if (!station.hasCurrent()) return {};
    const double n = text::val(pointer);
    long steps = n >= 1 ? static_cast<long>(std::min(n, 100000.0)) - 1 : 0;
    while (steps-- > 0) {
        station.moveNext();
        if (station.eof()) {
            station.movePrevious();
            break;
        }
    }
    std::string indicator = station.field("Txtcod");
    station.close();
    return indicator;
}

}  // namespace

std::string stationFolder(std::string_view driveRoot, std::string_view locationIndicator) {
    const std::string code = text::left(locationIndicator, 4);
    const std::string trimmed = text::trim(code);
    const bool unusable = trimmed.empty() || trimmed == "." || trimmed == ".." ||
                          code.find_first_of("/\\") != std::string::npos ||
                          code.find('\0') != std::string::npos;
    if (unusable)
        throw RuntimeError("The location indicator \"" + std::string(locationIndicator) +
                           "\" cannot name a station folder.");
    return files::resolveUnder(files::programFolder(driveRoot), "BANK\\" + code);
}

FirstRunResult ensureFirstRun(std::string_view driveRootIn) {
    FirstRunResult result;
    const std::string drive = files::normalizeDriveRoot(driveRootIn);
    if (!files::isFolder(drive)) throw RuntimeError("Path not found: " + drive);

    auto ensureFolder = [&](const std::string& path) {
        if (files::isFolder(path)) return;
        files::createFolders(path);
        result.created.push_back(files::resolvePath(path));
    };
    auto ensureDatabase = [&](const std::string& path, const TableDef& table) {
        if (files::exists(path)) return;
        files::createFolders(parentOf(path));
        platform::db::createDatabase(path, {table});
        result.created.push_back(path);
    };

    const std::string program = files::resolvePath(files::programFolder(drive));
    ensureFolder(program);
    ensureFolder(files::resolveUnder(program, "Bank\\Access"));
    ensureDatabase(files::resolveUnder(program, kSelectOstanFile), nameOstanTable());
    ensureDatabase(files::resolveUnder(program, kBackColorFile), backColorTable());
    ensureDatabase(files::resolveUnder(program, kPastFile), pastTable());

    // Table ID keeps its paths without the drive root, beginning with the folder name.
    const std::string folderName(files::kProgramFolderName);
    const std::string idFile = files::resolveUnder(program, kIdFile);
    if (!files::exists(idFile)) {
        // A station database kept from before decides the station folder of the archive,
        // so that a lost ID.MDB does not point the archive at another station's folder.
        std::string code = "OIII";
        const std::string keptStations = files::resolveUnder(program, "Bank\\Station.mdb");
        if (files::isFile(keptStations)) {
            try {
                const std::string indicator = readIndicator(keptStations, std::string(kDefaultPointer));
                stationFolder(drive, indicator);
                code = text::left(indicator, 4);
            } catch (const RuntimeError&) {
                // An unreadable station database or an indicator that cannot name a folder:
                // the example station's folder (the station database is reported below).
            }
        }
        ensureDatabase(idFile,
                       idTable(folderName + "\\BANK\\" + code + "\\" + std::string(kKashfFileInStation),
                               folderName + "\\Bank\\Station.mdb"));
    }

    const Pointer pointer = readPointer(idFile);

    // A path kept in table ID may point anywhere; files are made only inside the program folder.
    auto underDrive = [&](const std::string& stored) {
        const std::string path = files::resolvePath(drive + stored);
        return isInside(path, program) ? path : std::string();
    };

    std::string stationFile;
    if (!text::trim(pointer.stationPath).empty()) {
        stationFile = underDrive(pointer.stationPath);
        if (!stationFile.empty())
            ensureDatabase(stationFile, stationTable());
        else
            stationFile = files::resolvePath(drive + pointer.stationPath);
    }

    if (!stationFile.empty() && files::isFile(stationFile)) {
        const std::string indicator = readIndicator(stationFile, pointer.row);
        if (!text::trim(indicator).empty()) {
            const std::string folder = stationFolder(drive, indicator);
            ensureFolder(folder);
            ensureFolder(files::resolveUnder(folder, "ACCESS"));
            ensureFolder(files::resolveUnder(folder, "TEXT\\KASHF"));
            ensureFolder(files::resolveUnder(folder, "TEXT\\SCDATA"));
            ensureDatabase(files::resolveUnder(folder, kKashfFileInStation), kashfTable());
        }
    }

    if (!text::trim(pointer.kashfPath).empty()) {
        const std::string kashfFile = underDrive(pointer.kashfPath);
        if (!kashfFile.empty()) ensureDatabase(kashfFile, kashfTable());
    }
    return result;
}

}  // namespace records
