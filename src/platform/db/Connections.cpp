#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <set>

#include <SQLiteCpp/SQLiteCpp.h>
#include <stdexcept>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace platform::db {

std::function<void(const std::string& path)> onLockWait;
std::function<void(int ms)> whileLockWaits;

namespace detail {

std::string parentOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

// Why nothing can be stored in the file ("" when it can): a read-only medium, or the file or
// its folder (where the database keeps its journal) read-only.
std::string readOnlyReason(const std::string& path, const struct stat* now) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0)
        return platform::files::writeFailure(EROFS, path);
    struct stat st {};
    const std::string folder = parentOf(path);
    const bool found = now ? (st = *now, true) : ::stat(path.c_str(), &st) == 0;
    const bool file = found && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
    const bool dir = ::stat(folder.c_str(), &st) == 0 &&
                     ((st.st_mode & 0222) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0);
    return file || dir ? platform::files::writeFailure(EACCES, path) : std::string();
}

namespace {

// The files found writable while a WritableFoundOnce lives (on its thread), each until the
// program's next write of a database or a failure of one.
thread_local int writableKept = 0;
thread_local std::set<std::string> foundWritable;

}  // namespace

void forgetWritable() noexcept { foundWritable.clear(); }

std::string readOnlyReasonOnce(const std::string& path, const struct stat* now) {
    if (writableKept == 0) return readOnlyReason(path, now);
    if (foundWritable.count(path) != 0) return "";
    std::string why = readOnlyReason(path, now);
    // Only a yes is kept: a refusal is asked again, and so told as the file is then.
    if (why.empty()) foundWritable.insert(path);
    return why;
}

// Why the program may not write the file in place ("" when it may): it leads out of the
// program folder, or it has another name, as platform/files refuses its own writes.
std::string linkRefusal(const std::string& path, const struct stat*) {
    try {
        platform::files::checkLinks(path);
    } catch (const RuntimeError& e) {
        return e.what();
    }
    return "";
}

std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

void syncPath(const std::string& path, bool folder) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

namespace {

// How long an operation waits for a database another program holds, and in what steps.
constexpr int kLockWaitMs = 5000, kLockStepMs = 50;

// Waits for the lock in steps, telling onLockWait once when the wait begins; whileLockWaits
// spends each step where it is set.
int waitForLock(void* path, int count) {
    if (count == 0 && onLockWait) {
        try {
            onLockWait(*static_cast<const std::string*>(path));
        } catch (...) {
            // The wait goes on without its sign.
        }
    }
    if (count * kLockStepMs >= kLockWaitMs) return 0;
    if (whileLockWaits) {
        try {
            whileLockWaits(kLockStepMs);
            return 1;
        } catch (...) {
            // Nothing may leave the handler; the step is slept instead.
        }
    }
    sqlite3_sleep(kLockStepMs);
    return 1;
}

FileMark markOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

std::optional<FileMark> markOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return markOf(st);
}

bool sameChange(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The log is folded back by the program (foldIfLong), not by the engine after a commit: a
// change of the file that this process did not make is then someone else's.
constexpr int kFoldAtFrames = 1000;

// The connections kept for the run holding them, by the real path of the file.
struct Kept {
    std::map<std::string, std::shared_ptr<SharedConnection>> byPath;
    int holders = 0;  // Apps alive now; the connections are kept while there is one
    // Each file as a connection of this process last left it: another connection of the
    // process to the same file (one per source outside a run) may have folded its log back.
    std::map<std::string, FileMark> left;
};
Kept& kept() {
    // Never destroyed: a process that ends without the run's end (a child of a fork among
    // them) must not close, and fold back, connections that are not its own.
    static Kept* k = new Kept;
    return *k;
}

// Every connection of this process to a database, with the file it opened.
std::vector<SharedConnection*>& live() {
    static auto* all = new std::vector<SharedConnection*>;
    return *all;
}

}  // namespace

void dropKept(const std::string& path, const SQLite::Database* db) {
    auto& byPath = kept().byPath;
    auto it = byPath.find(path);
    if (it != byPath.end() && (db == nullptr || it->second->db.get() == db)) byPath.erase(it);
}

namespace {

// What the file at a connection's path is now, against the file it opened.
enum class Fate {
    Same,         // the file it opened, as this process left it
    Removed,      // nothing at the path: deleted, or moved away
    Replaced,     // another file at the path
    Overwritten,  // the file it opened, cut or written by someone else in place
    Hidden,       // a disk mounted on its way since the start hides it: not gone, found again after
};

// The same file found under another spelling of its path (a folder above renamed in letter
// case): the connection goes on with it under that spelling.
bool foundRespelled(SharedConnection& c, struct stat& st) {
    std::string now;
    try {
        now = platform::files::resolvePath(c.path);
    } catch (const std::exception&) {
        return false;
    }
    if (now == c.path || ::stat(now.c_str(), &st) != 0 || st.st_dev != c.mark.device ||
        st.st_ino != c.mark.inode)
        return false;
    Kept& k = kept();
    if (auto left = k.left.find(c.path); left != k.left.end()) {
        k.left[now] = left->second;
        k.left.erase(c.path);
    }
    if (auto it = k.byPath.find(c.path); it != k.byPath.end() && it->second.get() == &c) {
        auto self = it->second;
        k.byPath.erase(it);
        k.byPath.emplace(now, std::move(self));
    }
    c.path = now;
    return true;
}

// `now`, when given, is given the file as found when it is the one opened; `hiddenBy` the
// refusal that names the mount, when it is Hidden.
Fate fateOf(SharedConnection& c, std::optional<struct stat>* now = nullptr, std::string* hiddenBy = nullptr) {
    // Another disk over the file's folder (or the program folder), or the one there at the start
    // taken away: what the path shows is not the file, which the engine still holds and the path
    // shows again once the disk there at the start is back.
    auto elsewhere = [&](Fate fate) {
        std::string why = platform::files::mountOnWay(c.path);
        if (why.empty()) return fate;
        if (hiddenBy) *hiddenBy = std::move(why);
        return Fate::Hidden;
    };
    struct stat st {};
    if (::stat(c.path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return Fate::Same;
        if (!foundRespelled(c, st)) return elsewhere(Fate::Removed);
    }
    if (st.st_dev != c.mark.device || st.st_ino != c.mark.inode) return elsewhere(Fate::Replaced);
    if (st.st_size < c.mark.size) return Fate::Overwritten;
    const FileMark* known = &c.mark;
    if (!sameChange(st.st_mtim, c.mark.changed)) {
        const auto left = kept().left.find(c.path);
        if (left == kept().left.end() || left->second.device != st.st_dev ||
            left->second.inode != st.st_ino || !sameChange(left->second.changed, st.st_mtim) ||
            st.st_size < left->second.size)
            return Fate::Overwritten;
        known = &left->second;
    }
    const auto damaged = [&] {
        const FileRecord* f = run().find(c.path);
        return f && f->damaged();
    };
    if (sameChange(st.st_ctim, known->statusChanged) || damaged()) {
        if (now) *now = st;
        return Fate::Same;
    }
    // Changed without a new time of change (its mode, its names, or its bytes with the time
    // put back): checked whole once, and from then on known as it is now.
    const Verdict v = checkWhole(c.path, c.db.get());
    // Not read through by the disk: told once, and the write checks it again. Damaged: the write
    // asks it next. Held by another program: not called damaged, and checked again at the next write.
    if (v.whole == Whole::Unreadable && !v.notice.empty()) run().notices.push_back(v.notice);
    if (v.whole != Whole::Sound) return Fate::Same;
    if (const auto now = markOf(c.path); now && now->device == c.mark.device && now->inode == c.mark.inode) {
        c.mark = *now;
        kept().left[c.path] = *now;
    }
    return Fate::Same;
}

}  // namespace

namespace {

// Whether `c` is a connection of the process to the file at `path` (found as `st`).
bool ofFile(const SharedConnection& c, const std::string& path, const struct stat* st) {
    return c.path == path || (st && c.mark.device == st->st_dev && c.mark.inode == st->st_ino);
}

}  // namespace

std::vector<SharedConnection*> connectionsOf(const std::string& path) {
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    std::vector<SharedConnection*> of;
    for (SharedConnection* c : live())
        if (ofFile(*c, path, found ? &st : nullptr)) of.push_back(c);
    return of;
}

void releaseLogs(const std::string& path) {
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    for (SharedConnection* c : live()) {
        // One that let go never folds: its log is not the file's now at the path.
        if (!c->db || !c->gone.empty() || !ofFile(*c, path, found ? &st : nullptr)) continue;
        c->keepsLog = false;
        sqlite3_db_config(c->db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
}

void keepLogs(const std::string& path, SQLite::Database* db) {
    keepLogAtClose(db);
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    for (SharedConnection* c : live()) {
        const bool same =
            ofFile(*c, path, found ? &st : nullptr) || (db && (c->db.get() == db || c->retired.get() == db));
        if (!same) continue;
        c->keepsLog = true;
        keepLogAtClose(c->db.get());
        keepLogAtClose(c->retired.get());
    }
}

// After a write of the connection: its log folded back when it is long, and the file as this
// process now leaves it.
void noteWritten(SharedConnection& c, const std::optional<struct stat>& found) {
    c.wrote = true;
    forgetWritable();
    // Never into a file held damaged or unreadable: its log is kept until a check passes. Nor a log
    // another program cut: what the cut lost reads as zeros, which the fold would copy into the file
    // (kept for the end, which holds the file).
    bool fold = c.logFrames >= kFoldAtFrames && c.db && !c.keepsLog;
    if (fold && logAsWritten(c.path) == LogState::Changed) {
        keepLogs(c.path);
        fold = false;
    }
    if (fold)
        sqlite3_wal_checkpoint_v2(c.db->getHandle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Unfolded, the file is as the check after the write found it: the write went to its log.
    const auto now = fold || !found ? markOf(c.path) : markOf(*found);
    if (!now || now->device != c.mark.device || now->inode != c.mark.inode) return;
    c.mark = *now;
    kept().left[c.path] = *now;
}

namespace {

int onLogCommit(void* connection, sqlite3*, const char*, int frames) {
    static_cast<SharedConnection*>(connection)->logFrames = frames;
    return SQLITE_OK;
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

std::string keepingFolder(const std::string& path) {
    try {
        // The file's folder as it is now: the program folder by what it is, not by a spelling.
        std::string folder = parentOf(platform::files::resolvePath(path));
        while (folder.size() > 1 && !platform::files::isFolder(folder)) folder = parentOf(folder);
        // Never outside the program folder.
        const std::string root = platform::files::writeRoot();
        if (!root.empty() && folder != root && !folder.starts_with(root + "/")) return "";
        char stamp[32] = {};
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        for (int n = 0; n < 100; ++n) {
            const std::string name = folder + "/KEPT-" + stamp + (n > 0 ? "-" + std::to_string(n) : "");
            if (platform::files::makeFolder(name)) return name;
        }
    } catch (const std::exception&) {
        // Made nowhere: nothing is kept aside.
    }
    return "";
}

void keepLogAtClose(SQLite::Database* db) {
    if (db) sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

namespace {

// The bytes of a database made in memory, as its file would hold them.
std::string imageOf(SQLite::Database& db) {
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(db.getHandle(), "main", &size, 0);
    if (!image) throw std::runtime_error("no image");
    std::string bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    sqlite3_free(image);
    return bytes;
}

// A whole copy of what the connection reads (its file and its log) at `target`, checked. It
// is made in memory and written through the files layer, never by the engine at a path.
bool copyWhole(SQLite::Database& from, const std::string& target) {
    try {
        SQLite::Database to(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_backup* copy = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
        if (!copy) throw std::runtime_error("no copy");
        const int rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE) throw std::runtime_error("copy not done");
        SQLite::Statement check(to, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
            throw std::runtime_error("copy damaged");
        platform::files::writeNewFile(target, imageOf(to));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The rows the run stored, in a database of their own at `target`.
bool copyStored(const SharedConnection& c, const std::string& target) {
    std::vector<TableDef> tables;
    for (const auto& [table, stored] : c.stored) {
        if (stored.rows.empty()) continue;
        TableDef t{table, stored.columns, {}, {}};
        for (const auto& [key, row] : stored.rows) t.rows.push_back(row);
        tables.push_back(std::move(t));
    }
    if (tables.empty()) return false;
    try {
        SQLite::Database made(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        fillTables(made, tables);
        platform::files::writeNewFile(target, imageOf(made));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The connection no longer stands for the file at its path. The records it holds of its own (what
// the run stored through it, and what a run cut before its end left in the log its open read) are
// copied into a folder of its own beside the file and noted there until told; its log is folded
// into its own file where that file is untouched (moved away or removed) and what it holds is kept,
// never into the file now at the path, and is never removed while it holds records (moved aside,
// and noted where no copy holds them); then it closes, and every later use of it is refused with
// `gone`.
void letGo(SharedConnection& c, Fate fate) noexcept {
    // Another file stands at the path: nothing known of the one that left holds for it.
    forgetWritable();
    if (!c.gone.empty() || !c.db) return;
    const char* how = fate == Fate::Removed    ? msg::kRemoved
                      : fate == Fate::Replaced ? msg::kReplaced
                                               : msg::kOverwritten;
    const bool ownRecords = c.wrote || c.tookLog;
    const bool inPlace = fate == Fate::Overwritten;
    std::string kept, keptLog;
    try {
        std::string folder;
        if (ownRecords && !(inPlace && c.stored.empty())) folder = keepingFolder(c.path);
        if (!folder.empty()) {
            const std::string target = folder + "/" + nameOf(c.path);
            // In place, the file under the log is no longer the one its records were made on.
            if ((!inPlace && copyWhole(*c.db, target)) || copyStored(c, target)) kept = target;
            // Noted at once: a run cut now still tells it at the next start.
            if (!kept.empty()) noteKeptAfterRun(c.path, how, kept);
        }
        // A damaged file's log stays as it was found, unfolded and where it is: the file put at the
        // path (the backup the observer was told to put back) may well be the one it was written on,
        // and the next open judges that by the rule of LeftLog.h.
        const FileRecord* record = run().find(c.path);
        const bool damaged = c.keepsLog || (record && record->damaged());
        sqlite3* handle = c.db->getHandle();
        // Records of its own that no copy holds stay in the log: the file that left may be gone.
        if (!inPlace && !damaged && (!ownRecords || !kept.empty()))
            sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        // The log, where it still holds records, goes aside: the engine would take it for the log
        // of whatever file stands at the path now.
        const std::string log = c.path + "-wal";
        struct stat st {};
        if (!damaged && c.logInode != 0 && ::stat(log.c_str(), &st) == 0 && st.st_dev == c.logDevice &&
            st.st_ino == c.logInode && st.st_size > 0 && !heldElsewhere(c.path)) {
            if (folder.empty()) folder = keepingFolder(c.path);
            const std::string aside =
                folder.empty() ? c.path + ".log-of-replaced" : folder + "/" + nameOf(c.path) + ".log";
            // Records of its own that no copy holds: noted before the move, and named.
            const bool named = ownRecords && (c.tookLog || kept.empty());
            if (named) noteKeptLog(c.path, aside);
            try {
                platform::files::moveFile(log, aside);
                if (named) keptLog = aside;
            } catch (const std::exception&) {
                // Left beside the file, as the engine would leave it (its note names nothing there).
            }
        }
        // Nothing is folded back at the close: in place it would land on the file now there.
        keepLogAtClose(c.db.get());
    } catch (...) {
        // Closed all the same.
    }
    // A caller may still hold a statement of it (a write under way found the file gone): the
    // engine's connection closes with this one, after every statement on it.
    c.retiredStatements = std::move(c.statements);
    c.statements.clear();
    c.tables.clear();
    c.retired = std::move(c.db);
    std::string lines;
    try {
        // A whole copy holds what the log held; one of the rows stored, only this run's.
        // A log taken at the open after a run that ended was kept by that run's end.
        const bool ended = run().lastRunEnded;
        if (!kept.empty()) lines += msg::storedKept(kept, c.wrote, c.tookLog && !inPlace, ended);
        if (!keptLog.empty()) lines += msg::storedKept(keptLog, c.wrote && kept.empty(), c.tookLog, ended);
        c.gone = msg::notTheFileOpenedKept(how, c.path, lines);
    } catch (...) {
        c.gone = how;
    }
    c.keptHow = how;
    c.keptCopy = kept;
    c.keptLog = keptLog;
    try {
        run().file(c.path).letGo(msg::replacedInRunKept(how, c.path, lines));
    } catch (...) {
        // Only the past hours' comparison misses it.
    }
    dropKept(c.path, nullptr);
}

}  // namespace

namespace {

// Closes the engine's connection after the statements prepared on it. One that some statement
// still holds is left open rather than closed by force: the engine would refuse the close.
void closeEngine(std::unique_ptr<SQLite::Database>& db,
                 std::map<std::string, std::unique_ptr<SQLite::Statement>>& statements) noexcept {
    statements.clear();
    if (db && sqlite3_next_stmt(db->getHandle(), nullptr) != nullptr) {
        (void)db.release();  // NOLINT(bugprone-unused-return-value): left open, see above
        return;
    }
    db.reset();
}

}  // namespace

SharedConnection::~SharedConnection() {
    // Closed after its file left the path: what it holds is kept as above, never folded into
    // the file now there; found at the run's end, or never told in the run, the next start tells
    // it by its notes.
    if (db && refusal.empty() && gone.empty()) {
        const Fate fate = fateOf(*this);
        if (fate != Fate::Same && fate != Fate::Hidden) letGo(*this, fate);
    }
    closeEngine(retired, retiredStatements);
    closeEngine(db, statements);
    std::erase(live(), this);
}

const std::string& SharedConnection::tellGone() noexcept {
    if (!goneTold) {
        goneTold = true;
        // Told now: the notes that would tell it at the next start go.
        try {
            std::vector<std::string> told;
            if (!keptCopy.empty()) told.push_back("copy\t" + keptHow + "\t" + keptCopy);
            if (!keptLog.empty()) told.push_back("log\t" + keptLog);
            if (!told.empty()) keptTold(path, told);
        } catch (...) {
            // Told again at the next start.
        }
    }
    return gone;
}

// Why the program may no longer write through the connection ("" when it may): the file at
// its path is not the one it opened. The first time that is found the connection lets go.
std::string goneReason(SharedConnection& c, std::optional<struct stat>* now) {
    if (c.gone.empty() && c.db && c.refusal.empty()) {
        std::string hiddenBy;
        const Fate fate = fateOf(c, now, &hiddenBy);
        // Refused while hidden, never let go: the same file at the path again is written on.
        if (fate == Fate::Hidden) return hiddenBy;
        if (fate != Fate::Same) letGo(c, fate);
    }
    return c.gone;
}

namespace {

// Closes a kept connection that no source uses.
void retire(std::shared_ptr<SharedConnection> c) {
    if (!c || c.use_count() > 1) return;
    c.reset();
}

}  // namespace

// Closes every kept connection (one still used by a source closes with its last source).
void retireAll() {
    auto closing = std::move(kept().byPath);
    kept().byPath.clear();
    for (auto& [path, c] : closing) retire(std::move(c));
}

namespace {

// A source's connection is used by the program's thread alone (a check aside opens its own):
// the engine need not lock it at every call.
constexpr int kOwnThread = SQLITE_OPEN_NOMUTEX;

// The engine's count of its memory, which nothing reads, costs a lock at every allocation:
// left off, before the engine starts.
[[maybe_unused]] const bool kNoMemoryCount = [] {
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}();

// The engine's connections that let go of the file at `path` (written in place by another), kept
// open for a statement a caller might still have held: closed before the file is opened anew, as
// the engine shares one index of the log among the connections of a process to one file, and
// theirs describes a log that is no longer beside it.
void closeLetGo(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    for (SharedConnection* c : live())
        if (c->retired && c->mark.device == st.st_dev && c->mark.inode == st.st_ino)
            closeEngine(c->retired, c->retiredStatements);
}

// Opens the file: for writing where the program may write it, else for reading only.
std::shared_ptr<SharedConnection> connectTo(const std::string& path) {
    noteDiskReads();
    closeLetGo(path);
    tellKeptAfterRun(path);
    auto c = std::make_shared<SharedConnection>();
    c->path = path;
    if (const auto mark = markOf(path)) c->mark = *mark;
    live().push_back(c.get());
    try {
        // Never create: a missing file was caught before, and OPEN_CREATE is not given.
        c->refusal = linkRefusal(c->path);
        if (c->refusal.empty()) c->refusal = readOnlyReason(c->path);
        if (c->refusal.empty()) {
            c->db = std::make_unique<SQLite::Database>(c->path, SQLite::OPEN_READWRITE | kOwnThread, 5000);
            if (sqlite3_db_readonly(c->db->getHandle(), "main") == 1) {
                c->db.reset();
                c->refusal = platform::files::writeFailure(EACCES, c->path);
            }
        }
        // Before its first read, which opens the log beside the file. One the rule could not judge
        // is read with nothing: the open fails as the disk's.
        const auto unjudged = [] {
            return SQLite::Exception("the log beside the file is not judged", SQLITE_IOERR);
        };
        if (c->db && setAsideForeignLog(path, *c->db, &c->tookLog) == LogVerdict::LeftUnread)
            throw unjudged();
        if (c->tookLog) oweTakenLog(*c);
        if (!c->db) {
            // For browsing. Without a way to write the WAL index, the file is read as it stands.
            try {
                c->db = std::make_unique<SQLite::Database>(c->path, SQLite::OPEN_READONLY | kOwnThread, 5000);
                if (setAsideForeignLog(path, *c->db) == LogVerdict::LeftUnread) throw unjudged();
                SQLite::Statement probe(*c->db, "SELECT count(*) FROM sqlite_master");
                probe.executeStep();
            } catch (const SQLite::Exception&) {
                c->db = std::make_unique<SQLite::Database>(
                    immutableUri(c->path), SQLite::OPEN_READONLY | SQLite::OPEN_URI | kOwnThread, 5000);
            }
        }
        // Opened after the damage or a failed read was found: nothing folds its log into the file,
        // its close included.
        if (const FileRecord* f = run().find(path); f && f->logsHeld()) {
            c->keepsLog = true;
            keepLogAtClose(c->db.get());
        }
        // `path` outlives the handle: declared before it in the connection.
        sqlite3_busy_handler(c->db->getHandle(), waitForLock, &c->path);
        if (c->refusal.empty()) {
            // A file put in place without a log of its own (a copy the engine made elsewhere) is
            // written as every other: through its log, so that a write never changes the file
            // itself behind the program's back. Where it cannot be switched now, its writes are
            // refused as a change of the file (goneReason), never stored unseen.
            try {
                if (c->db->execAndGet("PRAGMA journal_mode").getString() != "wal") {
                    c->db->exec("PRAGMA journal_mode = WAL");
                    if (const auto mark = markOf(path)) c->mark = *mark;
                }
            } catch (const SQLite::Exception&) {}
            c->db->exec("PRAGMA synchronous = FULL");
            sqlite3_wal_hook(c->db->getHandle(), onLogCommit, c.get());
            // The first read opens the write-ahead log: which file it is is kept (letGo).
            // A file that cannot be read is found, and told, by the open's own reads.
            try {
                SQLite::Statement probe(*c->db, "SELECT count(*) FROM sqlite_master");
                probe.executeStep();
            } catch (const SQLite::Exception&) {}
            struct stat log {};
            if (::stat((path + "-wal").c_str(), &log) == 0) {
                c->logDevice = log.st_dev;
                c->logInode = log.st_ino;
            }
            // The note an earlier version kept beside the file: nothing reads it now.
            ::unlink((path + "-logof").c_str());
        }
    } catch (const SQLite::Exception& e) {
        raiseDb(e, c->path, c->db.get());
    }
    return c;
}

}  // namespace

// The connection for the file: the one kept for the run while it still stands for the file
// as it is now (the same file, untouched by others, still writable), else a new one, kept
// when the run holds connections and the file can be written. A kept one whose file left the
// path lets go; when it had stored records that nothing has told of yet, the open says so once.
std::shared_ptr<SharedConnection> connection(const std::string& path) {
    Kept& k = kept();
    if (auto it = k.byPath.find(path); it != k.byPath.end()) {
        auto old = it->second;
        if (goneReason(*old).empty() && linkRefusal(path).empty() && readOnlyReasonOnce(path).empty())
            return old;
        k.byPath.erase(path);
        if (!old->gone.empty() && (old->wrote || old->tookLog) && !old->goneTold)
            throw RuntimeError(old->tellGone());
        retire(std::move(old));
    }
    auto c = connectTo(path);
    if (k.holders > 0 && c->refusal.empty()) k.byPath[path] = c;
    return c;
}

bool openInProcess(const std::string& path, const SQLite::Database* other) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return std::any_of(live().begin(), live().end(), [&](const SharedConnection* c) {
        return (c->db || c->retired) && c->db.get() != other && c->mark.device == st.st_dev &&
               c->mark.inode == st.st_ino;
    });
}

bool keptAsIs(SharedConnection& c) {
    const auto it = kept().byPath.find(c.path);
    if (it == kept().byPath.end() || it->second.get() != &c) return false;
    if (!c.gone.empty() || !c.db || !c.refusal.empty()) return false;
    // A file that left the path is not let go here: the open that follows does, and tells it
    // as an open does.
    std::optional<struct stat> now;
    return fateOf(c, &now) == Fate::Same && linkRefusal(c.path, now ? &*now : nullptr).empty();
}

}  // namespace detail

void detail::noteFoldsStopped() {
    for (auto& [path, f] : run().files())
        if (const int error = refusedWrite(path); error != 0 && leftOpen(path)) f.foldStopped(error);
}

std::string unfoldedAtEnd() {
    std::string words;
    for (const auto& [path, f] : detail::run().files())
        if (f.foldStoppedBy() != 0 && detail::leftOpen(path))
            words += (words.empty() ? "" : "\n\n") +
                     msg::foldStoppedAtEnd(path, path + "-wal",
                                           platform::files::writeFailure(f.foldStoppedBy(), path));
    return words;
}

// ---- connections of a run ----

using namespace detail;

namespace {
struct Hold {
    // The first holder's is a run's start: nothing of an end before it holds.
    Hold() {
        if (kept().holders++ == 0) run().ending = false;
    }
    // The last holder's end is the run's (endRun).
    ~Hold() {
        if (--kept().holders == 0) endRun();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};
}  // namespace

std::shared_ptr<void> holdConnections() { return std::make_shared<Hold>(); }

std::size_t keptConnections() { return kept().byPath.size(); }

WritableFoundOnce::WritableFoundOnce() { ++writableKept; }

WritableFoundOnce::~WritableFoundOnce() {
    if (--writableKept == 0) forgetWritable();
}

}  // namespace platform::db
