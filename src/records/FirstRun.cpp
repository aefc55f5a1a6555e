#include "records/FirstRun.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "records/messages.h"

namespace records {

namespace files = platform::files;
namespace text = platform::text;
using platform::RuntimeError;
using platform::db::RecordSource;
using platform::db::TableDef;

namespace {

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

struct StationCodes {
    std::string indicator;
    std::string index;
};

// The codes of the station's row, found as the main window finds it: an empty or zero
// pointer means the first row, one beyond the table the last.
StationCodes readStation(const std::string& stationFile, const std::string& pointer) {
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
    StationCodes codes{station.field("Txtcod"), station.field("NumCod")};
    station.close();
    return codes;
}

// A later run: the databases the program opens at start, and the station's codes.
FirstRunResult checkStoredData(const std::string& drive, const std::string& program) {
    FirstRunResult result;
    std::vector<std::string>& problems = result.problems;
    // Every database missing, told in one notice, first.
    std::vector<std::string> missing;
    auto told = [&] {
        if (!missing.empty()) problems.insert(problems.begin(), msg::missingDatabases(missing, program));
        return result;
    };
    auto need = [&](const std::string& path) {
        if (!files::isFile(path)) {
            // Where the last run kept what it had stored in it, when it could not say so then.
            const std::string kept = platform::db::keptCopyOf(path);
            missing.push_back(path + (kept.empty() ? "" : platform::db::msg::keptLine(kept)));
            return false;
        }
        return true;
    };
    // Each database is checked once, when first opened; a damaged one is told by name, once.
    auto check = [&](const std::string& path, std::string_view table) {
        if (!need(path)) return false;
        try {
            RecordSource rs(path, std::string(table));
            const bool damaged = rs.damaged();
            if (damaged) problems.push_back(rs.writeRefusal());
            rs.close();
            return !damaged;
        } catch (const RuntimeError& e) {
            problems.push_back(e.what());
            return false;
        }
    };
    // What the start does not read is left to the caller to check aside: the first window
    // need not wait for it.
    auto checkAside = [&](const std::string& path, std::string_view table) {
        if (!need(path)) return;
        try {
            // Not even read through a link out, as an open refuses it.
            files::checkLinkOut(path);
            result.checkAside.push_back({path, std::string(table)});
        } catch (const RuntimeError& e) {
            problems.push_back(e.what());
        }
    };
    // Settings the day's work does not change: a part of one the disk does not read is told so.
    for (const std::string_view settings : {kSelectOstanFile, kBackColorFile, kIdFile})
        platform::db::holdsSettings(files::resolveUnder(program, settings));
    checkAside(files::resolveUnder(program, kSelectOstanFile), kNameOstanTable);
    checkAside(files::resolveUnder(program, kBackColorFile), kBackColorTable);
    checkAside(files::resolveUnder(program, kPastFile), kPastTable);
    const std::string idFile = files::resolveUnder(program, kIdFile);
    check(idFile, kIdTable);
    if (!files::isFile(idFile)) return told();
    try {
        const Pointer pointer = readPointer(idFile);
        const std::string stationFile = files::resolvePath(drive + pointer.stationPath);
        platform::db::holdsSettings(stationFile);
        StationCodes codes;
        if (check(stationFile, kStationTable)) {
            codes = readStation(stationFile, pointer.row);
            for (const auto& [what, code] : {std::pair{msg::kIndicator, text::left(codes.indicator, 4)},
                                             std::pair{msg::kIndex, codes.index}}) {
                const std::string why = stationCodeProblem(code);
                if (!why.empty()) problems.push_back(msg::badStationCode(what, code, why));
            }
        }
        // The reports stored while a part of the archive cannot be read are kept beside it as well.
        const std::string kashfFile = files::resolvePath(drive + pointer.kashfPath);
        platform::db::oweAddedRecords(kashfFile, std::string(kKashfTable),
                                      archiveOwner(codes.index, pointer.kashfPath));
        checkAside(kashfFile, kKashfTable);
    } catch (const RuntimeError& e) {
        problems.push_back(e.what());
    }
    return told();
}

// The name of the tree a first run builds inside a program folder that is there already: the one
// folder it puts in it, under a temporary name until it is whole.
std::string buildingInside(const std::string& program) { return files::temporaryTemplate(program + "/Bank"); }

// A program folder that holds nothing of a station: only the lock a start takes before it looks,
// and the lost+found of a disk mounted there for the station (the file system's own: empty, or
// not to be read by the program). Anything else (the tree or a part of it, a log, a bulletin, what
// a run kept aside, a clean end's note the start could not take away) is a station's, whose
// missing databases are told, never replaced: a lock alone cannot tell a folder made by hand from
// one whose station lost everything else, the last clean end's note can (`lastEndNamedDatabases`).
bool holdsNothing(const std::string& program, bool lastEndNamedDatabases) {
    namespace fs = std::filesystem;
    if (lastEndNamedDatabases || !files::isFolder(program)) return false;
    struct stat folder {};
    struct stat above {};
    const bool diskTop = ::stat(program.c_str(), &folder) == 0 &&
                         ::stat(fs::path(program).parent_path().c_str(), &above) == 0 &&
                         folder.st_dev != above.st_dev;
    auto unreadOrEmpty = [](const fs::path& path) {
        std::error_code ec;
        const fs::directory_iterator it(path, ec);
        return ec || it == fs::directory_iterator();
    };
    std::error_code ec;
    fs::directory_iterator it(program, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const std::string name = it->path().filename().string();
        const bool plain = !it->is_symlink(ec);
        if (plain && text::lower(name) == "morvak.lock" && it->is_regular_file(ec)) continue;
        if (plain && diskTop && name == "lost+found" && it->is_directory(ec) && unreadOrEmpty(it->path()))
            continue;
        return false;
    }
    return !ec;
}

}  // namespace

std::string stationCodeProblem(std::string_view code) {
    if (text::trim(code).empty()) return msg::kEmpty;
    for (char c : code) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return msg::kSeparator;
        if (c == '.') return msg::kPoint;
        if (u < 0x20 || u == 0x7F) return msg::kControl;
    }
    return "";
}

std::vector<std::string> archiveOwner(std::string_view stationIndex, std::string_view archiveBelowDrive) {
    std::string file(text::trim(archiveBelowDrive));
    for (char& c : file) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return {std::string(text::trim(stationIndex)), file};
}

std::string stationFolder(std::string_view driveRoot, std::string_view locationIndicator) {
    const std::string code = text::left(locationIndicator, 4);
    if (!stationCodeProblem(code).empty())
        throw RuntimeError(msg::badStationFolder(std::string(locationIndicator)));
    return files::resolveUnder(files::programFolder(driveRoot), "BANK\\" + code);
}

FirstRunResult ensureFirstRun(std::string_view driveRootIn, bool lastEndNamedDatabases) {
    FirstRunResult result;
    // The folders below are asked in other letter cases too (BANK, bank/access):
    // found as made below, without a listing of their folders.
    files::setOwnFolders({"Bank", "Bank/Access"});
    const std::string drive = files::normalizeDriveRoot(driveRootIn);
    if (!files::isFolder(drive)) throw RuntimeError(files::msg::pathNotFound(drive));

    const std::string program = files::resolvePath(files::programFolder(drive));
    // What an interrupted first run left: its temporary tree, named as only it is named.
    const std::string tempTemplate = files::temporaryTemplate(program);
    auto removeBuilds = [](const std::string& folder, const std::string& pattern) {
        const std::string ours = pattern.substr(pattern.find_last_of('/') + 1);
        const std::size_t fixed = ours.size() - 6;  // all but the X's
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            if (name.size() == ours.size() && name.compare(0, fixed, ours, 0, fixed) == 0 &&
                files::isTemporaryName(name) && e.is_directory(ec) && !e.is_symlink(ec))
                std::filesystem::remove_all(e.path(), ec);
        }
    };
    removeBuilds(drive, tempTemplate);
    const bool there = files::exists(program);
    if (there) {
        // Temporary files of whole-file writes and database creations that were cut off, and a
        // first run's tree cut off inside the folder.
        files::removeLeftoverTemporaries(program);
        removeBuilds(program, buildingInside(program));
        if (!holdsNothing(program, lastEndNamedDatabases)) return checkStoredData(drive, program);
    }

    // The tree is built under a temporary name and renamed into place when complete, so an
    // interrupted first run leaves no half tree behind (the leftover is removed at the next start)
    // and the next start is a first run again. Beside the program folder when there is none; in
    // it when it is there (a disk mounted on it, which a rename cannot replace), the one folder
    // of the tree then moved into it.
    std::string temp = there ? buildingInside(program) : tempTemplate;
    if (there) {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        const std::string pattern = temp;
        for (int attempt = 0;; ++attempt) {
            temp = pattern;
            for (std::size_t i = temp.size() - 6; i < temp.size(); ++i) temp[i] = kLetters[random() % 62];
            if (files::makeFolder(temp)) break;
            if (attempt == 100) throw RuntimeError(msg::cannotCreate(program));
        }
    } else {
        if (!::mkdtemp(temp.data())) throw RuntimeError(msg::cannotCreate(program));
        ::chmod(temp.c_str(), 0755);
    }
    auto finalPath = [&](const std::string& path) { return program + path.substr(temp.size()); };
    // A failure on the way removes what was built under the temporary name.
    const platform::ScopeFail removeTemp([&] {
        std::error_code ec;
        std::filesystem::remove_all(temp, ec);
    });
    auto ensureFolder = [&](const std::string& path) {
        files::createFolders(path);
        result.created.push_back(finalPath(files::resolvePath(path)));
    };
    auto ensureDatabase = [&](const std::string& path, const TableDef& table) {
        platform::db::createDatabase(path, {table});
        result.created.push_back(finalPath(path));
    };
    if (!there) result.created.push_back(program);
    ensureFolder(files::resolveUnder(temp, "Bank\\Access"));
    ensureDatabase(files::resolveUnder(temp, kSelectOstanFile), nameOstanTable());
    ensureDatabase(files::resolveUnder(temp, kBackColorFile), backColorTable());
    ensureDatabase(files::resolveUnder(temp, kPastFile), pastTable());
    // Table ID keeps its paths without the drive root, beginning with the folder name.
    const std::string folderName(files::kProgramFolderName);
    const std::string code = "OIII";  // the example station
    ensureDatabase(files::resolveUnder(temp, kIdFile),
                   idTable(folderName + "\\BANK\\" + code + "\\" + std::string(kKashfFileInStation),
                           folderName + "\\Bank\\Station.mdb"));
    ensureDatabase(files::resolveUnder(temp, "Bank\\Station.mdb"), stationTable());
    const std::string folder = files::resolveUnder(temp, "BANK\\" + code);
    ensureFolder(folder);
    ensureFolder(files::resolveUnder(folder, "ACCESS"));
    ensureFolder(files::resolveUnder(folder, "TEXT\\KASHF"));
    ensureFolder(files::resolveUnder(folder, "TEXT\\SCDATA"));
    ensureDatabase(files::resolveUnder(folder, kKashfFileInStation), kashfTable());
    if (there) {
        files::moveFile(files::resolveUnder(temp, "Bank"), files::resolveUnder(program, "Bank"));
        // The tree stands whole; an empty leftover is removed at the next start.
        (void)::rmdir(temp.c_str());
    } else if (::rename(temp.c_str(), program.c_str()) != 0) {
        throw RuntimeError(msg::cannotCreate(program));
    }
    return result;
}

}  // namespace records
