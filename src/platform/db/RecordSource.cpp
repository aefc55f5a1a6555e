#include "platform/db/RecordSource.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace platform::db {

namespace {

using platform::RuntimeError;

constexpr std::int64_t kBeforeAll = std::numeric_limits<std::int64_t>::min();

std::string quoteIdent(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q.push_back('"');
        q.push_back(c);
    }
    q.push_back('"');
    return q;
}

std::string lowerAscii(std::string_view s) { return platform::text::lower(s); }

std::string parentOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

// What a database file and its folder are and what the program has checked of them in
// this run. A file is checked (PRAGMA quick_check) at its first open in a run, unless the
// run trusts it as it is now.
// A check of a whole file on a connection of its own, on a thread of its own (checkAside).
struct AsideCheck {
    std::string path;
    std::string stamp;             // the file's when the check began
    std::string table;             // the table the program reads in it
    std::shared_future<int> code;  // SQLITE_OK, the engine's error, or kNotPassed / kNoTable
};
constexpr int kNotPassed = -1, kNoTable = -2;

struct Run {
    std::map<std::string, std::string> seen;     // opened in this run: path, which file (identityOf)
    std::set<std::string> damaged;               // found damaged in this run
    std::map<std::string, std::string> trusted;  // path: its stamp at the last clean end
    // Path: its stamp when this run last knew it sound (trusted as it was, or checked).
    std::map<std::string, std::string> sound;
    std::set<std::string> written;     // a write of this run began on it
    std::vector<AsideCheck> aside;     // checks not yet answered
    std::vector<std::string> notices;  // what answered checks found, not yet told
    std::size_t checks = 0;
};
Run& run() {
    // Never destroyed: a check aside may still run on its thread when the process ends.
    static Run* r = new Run;
    return *r;
}

// Why nothing can be stored in the file ("" when it can): a read-only medium, or the file or
// its folder (where the database keeps its journal) read-only.
std::string readOnlyReason(const std::string& path) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0)
        return platform::files::writeFailure(EROFS, path);
    struct stat st {};
    const std::string folder = parentOf(path);
    const bool file =
        ::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
    const bool dir = ::stat(folder.c_str(), &st) == 0 &&
                     ((st.st_mode & 0222) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0);
    return file || dir ? platform::files::writeFailure(EACCES, path) : std::string();
}

// Why the program may not write the file in place ("" when it may): it leads out of the
// program folder, or it has another name, as platform/files refuses its own writes.
std::string linkRefusal(const std::string& path) {
    try {
        platform::files::checkLinks(path);
    } catch (const RuntimeError& e) {
        return e.what();
    }
    return "";
}

// The system error behind a failed write of the database, when the engine says no more than
// "disk I/O error" or "database or disk is full": its own record of the error (which later
// calls may have replaced), else what the files show: one of them at the file-size limit
// (a write stops exactly there), or a disk with no room left. 0 when neither.
int writeCause(const std::string& path, SQLite::Database* db) {
    const int sys = db ? sqlite3_system_errno(db->getHandle()) : 0;
    if (sys == ENOSPC || sys == EDQUOT || sys == EFBIG || sys == EROFS) return sys;
    rlimit rl{};
    if (::getrlimit(RLIMIT_FSIZE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
        for (const char* companion : {"", "-wal", "-journal"}) {
            struct stat st {};
            if (::stat((path + companion).c_str(), &st) == 0 &&
                static_cast<rlim_t>(st.st_size) >= rl.rlim_cur)
                return EFBIG;
        }
    }
    struct statvfs vfs {};
    constexpr unsigned long long kRoom = 64ULL * 1024;  // less than the engine may need for one write
    if (::statvfs(parentOf(path).c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kRoom)
        return ENOSPC;
    return 0;
}

void dropKept(const std::string& path, const SQLite::Database* db);

[[noreturn]] void raiseDb(const SQLite::Exception& e, const std::string& path,
                          SQLite::Database* db = nullptr) {
    const int primary = e.getErrorCode() & 0xff;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_CONSTRAINT)
        dropKept(path, db);
    const int sys = primary == SQLITE_FULL || primary == SQLITE_IOERR ? writeCause(path, db) : 0;
    const bool named = sys != 0;
    switch (primary) {
        case SQLITE_NOTADB:
            run().damaged.insert(path);
            throw RuntimeError(msg::notADatabase(path));
        case SQLITE_CORRUPT:
            run().damaged.insert(path);
            throw RuntimeError(msg::damaged(path));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw RuntimeError(msg::locked(path));
        case SQLITE_FULL:
            throw RuntimeError(platform::files::writeFailure(named ? sys : ENOSPC, path));
        case SQLITE_READONLY: {
            const std::string why = readOnlyReason(path);
            throw RuntimeError(why.empty() ? platform::files::writeFailure(EACCES, path) : why);
        }
        case SQLITE_CANTOPEN:
            throw RuntimeError(msg::cannotOpen(path));
        case SQLITE_IOERR:
            if (named) throw RuntimeError(platform::files::writeFailure(sys, path));
            throw RuntimeError(msg::diskError(path));
        default:
            throw RuntimeError(msg::otherError(path));
    }
}

// The smallest text greater than every text that starts with `prefix` (byte order), or
// nothing when no such bound exists (a prefix of 0xFF bytes only).
std::optional<std::string> prefixEnd(std::string prefix) {
    while (!prefix.empty()) {
        unsigned char last = static_cast<unsigned char>(prefix.back());
        if (last < 0xFF) {
            prefix.back() = static_cast<char>(last + 1);
            return prefix;
        }
        prefix.pop_back();
    }
    return std::nullopt;
}

void syncPath(const std::string& path, bool folder) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

enum Which { kFirst, kLast, kNext, kPrevious, kAt };

// Identity, size and change time of a file: any write, replacement or change of mode
// gives another stamp. "" for a file that is missing.
std::string stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) +
           " " + std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

// A database left open (its write-ahead log not yet folded back) is not as a clean end
// leaves it.
bool leftOpen(const std::string& path) {
    struct stat st {};
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

// Which file stands at the path ("" for none): another file put in its place is another.
std::string identityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

// Only the first open of a file in a run checks it, and not even that one when the run
// trusts the file as it is. Another file put at the path is a file of its own: checked at
// its first open, and not held damaged for what the one before it was.
bool needsCheck(const std::string& path) {
    Run& r = run();
    const std::string identity = identityOf(path);
    auto [seen, first] = r.seen.try_emplace(path, identity);
    if (!first) {
        if (seen->second == identity) return false;
        seen->second = identity;
        r.damaged.erase(path);
        return true;
    }
    auto it = r.trusted.find(path);
    if (it == r.trusted.end() || it->second != stampOf(path) || leftOpen(path)) return true;
    r.sound[path] = it->second;
    return false;
}

// Waits for the check aside of `path` (every one when empty) and takes its answer.
void awaitAside(const std::string& path, const std::function<void(int ms)>& wait);

constexpr const char* kJournalTable = "_journal";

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

}  // namespace

std::function<void(const std::string& path)> onLockWait;
std::function<void(int ms)> whileLockWaits;

namespace {

// What a source needs to know of its table, read once for each connection.
struct TableInfo {
    std::string table;  // spelled as in the file
    std::string quotedTable;
    std::string order;  // the quoted hidden key, or rowid
    std::vector<std::string> fields;
    std::vector<bool> numbered;
    std::map<std::string, std::size_t> byLowerName;
    std::array<std::string, 5> moveSql;
    std::string insertSql;
};

// A file as a connection knows it: which file it is, and its size and last change as this
// process last left it (the engine writes the file itself only when it folds its log back).
struct FileMark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
};

std::optional<FileMark> markOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileMark{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool sameChange(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What a run stored through a connection, kept so that it survives its file being cut or
// overwritten in place: the rows by their key, each as stored.
struct StoredRows {
    std::vector<ColumnDef> columns;
    std::map<std::int64_t, std::vector<std::string>> rows;
};

// The log is folded back by the program (foldIfLong), not by the engine after a commit: a
// change of the file that this process did not make is then someone else's.
constexpr int kFoldAtFrames = 1000;

// The connection to one database file. While a run holds connections (holdConnections),
// every source of the file shares one, and it stays open when its last source closes: an
// open costs the schema read, the set-up of the write-ahead log and its shared memory, and a
// close the checkpoint that folds the log back. Outside a run each source has its own.
struct SharedConnection {
    std::string path;     // the real path of the file
    FileMark mark;        // the file it opened, as it last left it
    dev_t logDevice = 0;  // its write-ahead log, as it was opened
    ino_t logInode = 0;
    int logFrames = 0;                         // in the log after its last commit
    std::string refusal;                       // why nothing can be stored on its medium or folder
    bool wrote = false;                        // stored something in this run
    std::map<std::string, StoredRows> stored;  // by table, as spelled in the file
    // Why the file at the path is no longer this connection's ("" while it is); once set, the
    // connection is closed and every use of it is refused with this text.
    std::string gone;
    bool goneTold = false;                 // a refusal has said so
    std::unique_ptr<SQLite::Database> db;  // declared before the statements: outlives them
    // Prepared at their first use, and kept: every use resets its statement at once.
    std::map<std::string, std::unique_ptr<SQLite::Statement>> statements;
    std::map<std::string, TableInfo> tables;  // by lower-case name
    SQLite::Statement& prepared(const std::string& sql) {
        auto& st = statements[sql];
        if (!st) st = std::make_unique<SQLite::Statement>(*db, sql);
        return *st;
    }
    SharedConnection() = default;
    SharedConnection(const SharedConnection&) = delete;
    SharedConnection& operator=(const SharedConnection&) = delete;
    ~SharedConnection();
};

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

// A connection that failed to write or found damage is not handed out again: the next
// open starts afresh, as it would without a kept connection.
void dropKept(const std::string& path, const SQLite::Database* db) {
    auto& byPath = kept().byPath;
    auto it = byPath.find(path);
    if (it != byPath.end() && (db == nullptr || it->second->db.get() == db)) byPath.erase(it);
}

// What the file at a connection's path is now, against the file it opened.
enum class Fate {
    Same,         // the file it opened, as this process left it
    Removed,      // nothing at the path: deleted, or moved away
    Replaced,     // another file at the path
    Overwritten,  // the file it opened, cut or written by someone else in place
};

Fate fateOf(const SharedConnection& c) {
    struct stat st {};
    if (::stat(c.path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Fate::Removed : Fate::Same;
    if (st.st_dev != c.mark.device || st.st_ino != c.mark.inode) return Fate::Replaced;
    if (st.st_size < c.mark.size) return Fate::Overwritten;
    if (sameChange(st.st_mtim, c.mark.changed)) return Fate::Same;
    const auto left = kept().left.find(c.path);
    if (left != kept().left.end() && left->second.device == st.st_dev && left->second.inode == st.st_ino &&
        sameChange(left->second.changed, st.st_mtim) && st.st_size >= left->second.size)
        return Fate::Same;
    return Fate::Overwritten;
}

// After a write of the connection: its log folded back when it is long, and the file as this
// process now leaves it.
void noteWritten(SharedConnection& c) {
    c.wrote = true;
    if (c.logFrames >= kFoldAtFrames && c.db)
        sqlite3_wal_checkpoint_v2(c.db->getHandle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    const auto now = markOf(c.path);
    if (!now || now->device != c.mark.device || now->inode != c.mark.inode) return;
    c.mark = *now;
    kept().left[c.path] = *now;
}

int onLogCommit(void* connection, sqlite3*, const char*, int frames) {
    static_cast<SharedConnection*>(connection)->logFrames = frames;
    return SQLITE_OK;
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A folder of its own for what a connection keeps of a file gone from its path: beside the
// file, or in the nearest folder above it that is still there. "" when none can be made.
std::string keepingFolder(const std::string& path) {
    std::string folder = parentOf(path);
    struct stat st {};
    while (folder.size() > 1 && !(::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        folder = parentOf(folder);
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 0; n < 100; ++n) {
        const std::string name = folder + "/KEPT-" + stamp + (n > 0 ? "-" + std::to_string(n) : "");
        if (::mkdir(name.c_str(), 0755) == 0) {
            syncPath(folder, true);
            return name;
        }
        if (errno != EEXIST) return "";
    }
    return "";
}

// A whole copy of what the connection reads (its file and its log) at `target`, checked.
bool copyWhole(SQLite::Database& from, const std::string& target) {
    std::string temp = platform::files::temporaryTemplate(target);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::close(fd);
    try {
        {
            SQLite::Database to(temp, SQLite::OPEN_READWRITE);
            sqlite3_backup* copy = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
            if (!copy) throw std::runtime_error("no copy");
            const int rc = sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
            if (rc != SQLITE_DONE) throw std::runtime_error("copy not done");
            SQLite::Statement check(to, "PRAGMA quick_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok")
                throw std::runtime_error("copy damaged");
        }
        syncPath(temp, false);
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
            throw std::runtime_error("not renamed");
        syncPath(parentOf(target), true);
        return true;
    } catch (const std::exception&) {
        for (const char* companion : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + companion).c_str());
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
        createDatabase(target, tables);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The connection no longer stands for the file at its path. What the run stored through it
// is copied into a folder of its own beside the file; its log is folded into its own file
// where that file is untouched (moved away or removed), never into the file now at the path,
// and is never removed while it holds records; then it closes, and every later use of it is
// refused with `gone`.
void letGo(SharedConnection& c, Fate fate) noexcept {
    if (!c.gone.empty() || !c.db) return;
    const char* how = fate == Fate::Removed    ? msg::kRemoved
                      : fate == Fate::Replaced ? msg::kReplaced
                                               : msg::kOverwritten;
    std::string kept;
    try {
        std::string folder;
        const bool inPlace = fate == Fate::Overwritten;
        if (c.wrote && !(inPlace && c.stored.empty())) folder = keepingFolder(c.path);
        if (!folder.empty()) {
            const std::string target = folder + "/" + nameOf(c.path);
            // In place, the file under the log is no longer the one its records were made on.
            if ((!inPlace && copyWhole(*c.db, target)) || copyStored(c, target)) kept = target;
        }
        sqlite3* handle = c.db->getHandle();
        if (!inPlace) sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        // The log, where it still holds records, goes aside: the engine would take it for the log
        // of whatever file stands at the path now.
        const std::string log = c.path + "-wal";
        struct stat st {};
        if (c.logInode != 0 && ::stat(log.c_str(), &st) == 0 && st.st_dev == c.logDevice &&
            st.st_ino == c.logInode && st.st_size > 0) {
            if (folder.empty()) folder = keepingFolder(c.path);
            const std::string aside =
                folder.empty() ? c.path + ".log-of-replaced" : folder + "/" + nameOf(c.path) + ".log";
            ::rename(log.c_str(), aside.c_str());
        }
        // Nothing is folded back at the close: in place it would land on the file now there.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    } catch (...) {
        // Closed all the same.
    }
    c.statements.clear();
    c.tables.clear();
    c.db.reset();
    c.gone = msg::notTheFileOpened(how, c.path, kept);
    dropKept(c.path, nullptr);
}

SharedConnection::~SharedConnection() {
    // Closed after its file left the path: what it holds is kept as above, never folded into
    // the file now there.
    if (db && refusal.empty() && gone.empty()) {
        const Fate fate = fateOf(*this);
        if (fate != Fate::Same) letGo(*this, fate);
    }
}

// Why the program may no longer write through the connection ("" when it may): the file at
// its path is not the one it opened. The first time that is found the connection lets go.
std::string goneReason(SharedConnection& c) {
    if (c.gone.empty() && c.db && c.refusal.empty()) {
        const Fate fate = fateOf(c);
        if (fate != Fate::Same) letGo(c, fate);
    }
    return c.gone;
}

// Closes a kept connection that no source uses.
void retire(std::shared_ptr<SharedConnection> c) {
    if (!c || c.use_count() > 1) return;
    c.reset();
}

// Closes every kept connection (one still used by a source closes with its last source).
void retireAll() {
    auto closing = std::move(kept().byPath);
    kept().byPath.clear();
    for (auto& [path, c] : closing) retire(std::move(c));
}

}  // namespace

struct RecordSource::Connection : TableInfo {
    std::shared_ptr<SharedConnection> shared;
    std::string path;
    std::string refusal;
    // The engine's connection; refused once the file at the path is not the one it opened.
    SQLite::Database& db() const {
        if (!shared->db) {
            shared->goneTold = true;
            throw RuntimeError(shared->gone.empty() ? msg::notOpen(path) : shared->gone);
        }
        return *shared->db;
    }
    SQLite::Database* handle() const { return shared->db.get(); }
    SQLite::Statement& prepared(const std::string& sql) {
        db();
        return shared->prepared(sql);
    }
};

namespace {

// Opens the file: for writing where the program may write it, else for reading only.
std::shared_ptr<SharedConnection> connectTo(const std::string& path) {
    auto c = std::make_shared<SharedConnection>();
    c->path = path;
    if (const auto mark = markOf(path)) c->mark = *mark;
    try {
        // Never create: a missing file was caught before, and OPEN_CREATE is not given.
        c->refusal = linkRefusal(c->path);
        if (c->refusal.empty()) c->refusal = readOnlyReason(c->path);
        if (c->refusal.empty()) {
            c->db = std::make_unique<SQLite::Database>(c->path, SQLite::OPEN_READWRITE, 5000);
            if (sqlite3_db_readonly(c->db->getHandle(), "main") == 1) {
                c->db.reset();
                c->refusal = platform::files::writeFailure(EACCES, c->path);
            }
        }
        if (!c->db) {
            // For browsing. Without a way to write the WAL index, the file is read as it stands.
            try {
                c->db = std::make_unique<SQLite::Database>(c->path, SQLite::OPEN_READONLY, 5000);
                SQLite::Statement probe(*c->db, "SELECT count(*) FROM sqlite_master");
                probe.executeStep();
            } catch (const SQLite::Exception&) {
                c->db = std::make_unique<SQLite::Database>("file:" + c->path + "?immutable=1",
                                                           SQLite::OPEN_READONLY | SQLite::OPEN_URI, 5000);
            }
        }
        // `path` outlives the handle: declared before it in the connection.
        sqlite3_busy_handler(c->db->getHandle(), waitForLock, &c->path);
        if (c->refusal.empty()) {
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
        }
    } catch (const SQLite::Exception& e) {
        raiseDb(e, c->path, c->db.get());
    }
    return c;
}

// The connection for the file: the one kept for the run while it still stands for the file
// as it is now (the same file, untouched by others, still writable), else a new one, kept
// when the run holds connections and the file can be written. A kept one whose file left the
// path lets go; when it had stored records that nothing has told of yet, the open says so once.
std::shared_ptr<SharedConnection> connection(const std::string& path) {
    Kept& k = kept();
    if (auto it = k.byPath.find(path); it != k.byPath.end()) {
        auto old = it->second;
        const bool wrote = old->wrote;
        if (goneReason(*old).empty() && linkRefusal(path).empty() && readOnlyReason(path).empty()) return old;
        k.byPath.erase(path);
        if (!old->gone.empty() && wrote && !old->goneTold) {
            old->goneTold = true;
            throw RuntimeError(old->gone);
        }
        retire(std::move(old));
    }
    auto c = connectTo(path);
    if (k.holders > 0 && c->refusal.empty()) k.byPath[path] = c;
    return c;
}

TableInfo readTable(SQLite::Database& db, const std::string& recordSource, const std::string& path) {
    TableInfo c;
    {
        SQLite::Statement q(db,
                            "SELECT name FROM sqlite_master WHERE type = 'table' "
                            "AND name = ?1 COLLATE NOCASE");
        q.bind(1, recordSource);
        if (!q.executeStep()) throw RuntimeError(msg::missingTable(recordSource, path));
        c.table = q.getColumn(0).getString();
    }
    c.quotedTable = quoteIdent(c.table);
    c.order = "rowid";
    {
        SQLite::Statement q(db, "PRAGMA table_info(" + c.quotedTable + ")");
        while (q.executeStep()) {
            const std::string name = q.getColumn(1).getString();
            const std::string type = platform::text::upper(q.getColumn(2).getString());
            const bool pk = q.getColumn(5).getInt() != 0;
            if (lowerAscii(name) == kOrderColumn) {
                if (pk && type == "INTEGER") {
                    c.order = quoteIdent(name);
                    continue;
                }
            }
            c.byLowerName.emplace(lowerAscii(name), c.fields.size());
            c.fields.push_back(name);
            c.numbered.push_back(type.find("AUTONUMBER") != std::string::npos);
        }
    }
    std::string select = "SELECT " + c.order;
    for (const auto& f : c.fields) select += ", " + quoteIdent(f);
    select += " FROM " + c.quotedTable;
    const std::string& o = c.order;
    c.moveSql[kFirst] = select + " ORDER BY " + o + " LIMIT 1";
    c.moveSql[kLast] = select + " ORDER BY " + o + " DESC LIMIT 1";
    c.moveSql[kNext] = select + " WHERE " + o + " > ?1 ORDER BY " + o + " LIMIT 1";
    c.moveSql[kPrevious] = select + " WHERE " + o + " < ?1 ORDER BY " + o + " DESC LIMIT 1";
    c.moveSql[kAt] = select + " WHERE " + o + " = ?1";
    std::string insert = "INSERT INTO " + c.quotedTable + " (";
    std::string params;
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
        insert += (i ? ", " : "") + quoteIdent(c.fields[i]);
        params += (i ? ", ?" : "?");
    }
    insert += ") VALUES (" + params + ")";
    if (c.fields.empty()) insert = "INSERT INTO " + c.quotedTable + " DEFAULT VALUES";
    c.insertSql = insert;
    return c;
}

}  // namespace

RecordSource::RecordSource() = default;

RecordSource::RecordSource(std::string databaseName, std::string recordSource)
    : databaseName_(std::move(databaseName)), recordSource_(std::move(recordSource)) {
    open();
}

RecordSource::~RecordSource() = default;

void RecordSource::setDatabaseName(std::string path) { databaseName_ = std::move(path); }
void RecordSource::setRecordSource(std::string table) { recordSource_ = std::move(table); }

bool RecordSource::isOpen() const { return conn_ != nullptr; }

void RecordSource::requireOpen() const {
    if (conn_) return;
    // What kept the last open from opening is what keeps this from working: told in its words.
    if (!openFailure_.empty()) throw RuntimeError(openFailure_);
    // The file as it is on disk, where its name can be resolved.
    std::string shown = databaseName_;
    try {
        if (!shown.empty()) shown = platform::files::resolvePath(shown);
    } catch (const std::exception&) {}
    throw RuntimeError(msg::notOpen(shown));
}

[[noreturn]] void RecordSource::raiseNoCurrent() const { throw RuntimeError("No current record."); }

void RecordSource::open(std::string databaseName, std::string recordSource) {
    databaseName_ = std::move(databaseName);
    recordSource_ = std::move(recordSource);
    open();
}

void RecordSource::open() {
    if (conn_) close();
    openFailure_.clear();
    try {
        openConnection();
    } catch (const std::exception& e) {
        openFailure_ = e.what();
        throw;
    }
}

void RecordSource::openConnection() {
    if (databaseName_.empty()) throw RuntimeError("No database name given.");
    if (recordSource_.empty()) throw RuntimeError("No table given for '" + databaseName_ + "'.");
    auto c = std::make_unique<Connection>();
    c->path = platform::files::resolvePath(databaseName_);
    if (!platform::files::isFile(c->path)) throw RuntimeError(msg::notFound(c->path));
    // Not even read through a link out: the engine would keep its log and shared memory beside
    // the file the link leads to.
    platform::files::checkLinkOut(c->path);
    // A file whose check is under way is opened once it has answered.
    awaitAside(c->path, whileLockWaits);
    c->shared = connection(c->path);
    c->refusal = c->shared->refusal;
    try {
        if (needsCheck(c->path)) {
            ++run().checks;
            const std::string stamp = stampOf(c->path);
            try {
                SQLite::Statement check(c->db(), "PRAGMA quick_check");
                if (check.executeStep() && check.getColumn(0).getString() == "ok")
                    run().sound[c->path] = stamp;
                else
                    run().damaged.insert(c->path);
            } catch (const SQLite::Exception&) {
                run().damaged.insert(c->path);
            }
        }
        const std::string key = lowerAscii(recordSource_);
        auto known = c->shared->tables.find(key);
        if (known == c->shared->tables.end())
            known = c->shared->tables.emplace(key, readTable(c->db(), recordSource_, c->path)).first;
        static_cast<TableInfo&>(*c) = known->second;
        // The first read prepares its statement now: a query the table cannot answer fails
        // the open, not a later move.
        c->prepared(c->moveSql[kFirst]);
    } catch (const SQLite::Exception& e) {
        raiseDb(e, c->path, c->handle());
    }
    conn_ = std::move(c);
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    noMatch_ = false;
    values_.clear();
    pos_ = Position{};
    if (!load(kFirst, 0)) pos_ = Position{Place::BeforeFirst, true, true, 0};
    notify(Notice::RecordChanged);
}

template <class Action>
void RecordSource::showOnFailure(Action&& action) {
    const EditMode mode = mode_;
    const Position pos = pos_;
    const bool open = conn_ != nullptr;
    try {
        action();
    } catch (...) {
        const bool changed =
            mode_ != mode || pos_.place != pos.place || pos_.key != pos.key || (conn_ != nullptr) != open;
        if (changed) {
            try {
                notify(Notice::RecordChanged);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

void RecordSource::close() {
    if (!conn_) return;
    showOnFailure([&] { leave(Notice::BeforeClose); });
    conn_.reset();
    mode_ = EditMode::None;
    values_.clear();
    pending_.clear();
    pos_ = Position{};
}

void RecordSource::refresh() {
    showOnFailure([&] {
        if (conn_) {
            leave(Notice::BeforeRefresh);
            conn_.reset();
            values_.clear();
            pos_ = Position{};
        }
        open();
    });
}

// ---- fields ----

const std::vector<std::string>& RecordSource::fieldNames() const {
    requireOpen();
    return conn_->fields;
}

bool RecordSource::hasField(std::string_view name) const {
    requireOpen();
    return conn_->byLowerName.count(lowerAscii(name)) != 0;
}

std::size_t RecordSource::fieldIndex(std::string_view name) const {
    requireOpen();
    auto it = conn_->byLowerName.find(lowerAscii(name));
    if (it == conn_->byLowerName.end())
        throw RuntimeError("Field '" + std::string(name) + "' not found in table '" + conn_->table + "'.");
    return it->second;
}

std::string RecordSource::field(std::string_view name) const {
    const std::size_t i = fieldIndex(name);
    if (mode_ == EditMode::Add) return pending_[i];
    if (pos_.place == Place::OnRecord) {
        if (mode_ == EditMode::Edit && dirty_[i]) return pending_[i];
        return values_[i];
    }
    if (pos_.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    raiseNoCurrent();
}

void RecordSource::setField(std::string_view name, std::string_view value) {
    const std::size_t i = fieldIndex(name);
    if (mode_ == EditMode::Add) {
        pending_[i] = std::string(value);
        dirty_[i] = true;
        return;
    }
    if (pos_.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    if (pos_.place != Place::OnRecord) raiseNoCurrent();
    if (mode_ == EditMode::None) {
        if (values_[i] == value) return;
        mode_ = EditMode::Edit;
        pending_ = values_;
        dirty_.assign(values_.size(), false);
    }
    if (pending_[i] != value) {
        pending_[i] = std::string(value);
        dirty_[i] = true;
    }
}

// ---- position ----

bool RecordSource::bof() const {
    requireOpen();
    return mode_ != EditMode::Add && pos_.bof;
}

bool RecordSource::eof() const {
    requireOpen();
    return mode_ != EditMode::Add && pos_.eof;
}

bool RecordSource::hasCurrent() const {
    return conn_ && (mode_ == EditMode::Add || pos_.place == Place::OnRecord);
}

bool RecordSource::load(int which, std::int64_t key) {
    SQLite::Statement* used = nullptr;
    try {
        used = &conn_->prepared(conn_->moveSql[which]);
        SQLite::Statement& st = *used;
        st.tryReset();
        if (which >= kNext) st.bind(1, static_cast<int64_t>(key));
        if (!st.executeStep()) {
            st.tryReset();
            return false;
        }
        const std::size_t n = conn_->fields.size();
        std::vector<std::string> values(n);
        for (std::size_t i = 0; i < n; ++i) {
            SQLite::Column col = st.getColumn(static_cast<int>(i + 1));
            if (!col.isNull()) values[i] = col.getString();
        }
        const std::int64_t found = st.getColumn(0).getInt64();
        st.tryReset();  // ends the read, so that no snapshot is held between moves
        values_ = std::move(values);
        pos_ = Position{Place::OnRecord, false, false, found};
        return true;
    } catch (const SQLite::Exception& e) {
        if (used) used->tryReset();
        raiseDb(e, conn_->path, conn_->handle());
    }
}

bool RecordSource::tableEmpty() const {
    try {
        SQLite::Statement q(conn_->db(), "SELECT 1 FROM " + conn_->quotedTable + " LIMIT 1");
        return !q.executeStep();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

void RecordSource::placeAtEnd(Place place) {
    values_.clear();
    const bool empty = tableEmpty();
    if (place == Place::AfterLast)
        pos_ = Position{Place::AfterLast, empty, true, 0};
    else
        pos_ = Position{Place::BeforeFirst, true, empty, 0};
}

void RecordSource::moveFirst() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (!load(kFirst, 0)) raiseNoCurrent();
    });
    notify(Notice::RecordChanged);
}

void RecordSource::moveLast() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (!load(kLast, 0)) raiseNoCurrent();
    });
    notify(Notice::RecordChanged);
}

void RecordSource::moveNext() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (pos_.eof) raiseNoCurrent();
        const bool moved = pos_.place == Place::BeforeFirst ? load(kFirst, 0) : load(kNext, pos_.key);
        if (!moved) placeAtEnd(Place::AfterLast);
    });
    notify(Notice::RecordChanged);
}

void RecordSource::movePrevious() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (pos_.bof) raiseNoCurrent();
        const bool moved = pos_.place == Place::AfterLast ? load(kLast, 0) : load(kPrevious, pos_.key);
        if (!moved) placeAtEnd(Place::BeforeFirst);
    });
    notify(Notice::RecordChanged);
}

Bookmark RecordSource::bookmark() const {
    requireOpen();
    const Position& p = mode_ == EditMode::Add ? beforeAdd_ : pos_;
    if (p.place == Place::OnRecord) return Bookmark(p.key);
    if (p.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    raiseNoCurrent();
}

void RecordSource::moveTo(const Bookmark& mark) {
    requireOpen();
    if (!mark.isSet()) throw RuntimeError("Not a valid bookmark.");
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        if (!load(kAt, mark.key_)) throw RuntimeError("Record is deleted.");
    });
    notify(Notice::RecordChanged);
}

Bookmark RecordSource::lastModified() const {
    requireOpen();
    if (!lastModified_.isSet()) throw RuntimeError("No record has been stored.");
    return lastModified_;
}

std::int64_t RecordSource::recordCount() const {
    requireOpen();
    try {
        SQLite::Statement q(conn_->db(), "SELECT count(*) FROM " + conn_->quotedTable);
        q.executeStep();
        return q.getColumn(0).getInt64();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

// ---- finding ----

std::string RecordSource::findSql(const Criterion& criterion, std::size_t field) const {
    const std::string& o = conn_->order;
    const std::string f = quoteIdent(conn_->fields[field]);
    const std::string& t = conn_->quotedTable;
    if (criterion.kind == Criterion::Kind::Contains) {
        // lower() folds ASCII letters only, which is the rule wanted here.
        return "SELECT " + o + " FROM " + t + " WHERE instr(lower(coalesce(" + f +
               ", '')), lower(?2)) > 0 AND " + o + " > ?1 ORDER BY " + o + " LIMIT 1";
    }
    if (criterion.text.empty())
        return "SELECT " + o + " FROM " + t + " WHERE " + o + " > ?1 ORDER BY " + o + " LIMIT 1";
    // A range on the field, so that its index is used: [text, first text after the prefix).
    std::string sql = "SELECT min(" + o + ") FROM " + t + " WHERE " + f + " >= ?2";
    if (prefixEnd(criterion.text)) sql += " AND " + f + " < ?3";
    // The unary + keeps the planner from walking the key instead of the field's index.
    return sql + " AND +" + o + " > ?1";
}

std::optional<std::int64_t> RecordSource::findKey(const Criterion& criterion, std::int64_t after) const {
    const std::size_t field = fieldIndex(criterion.field);
    try {
        SQLite::Statement q(conn_->db(), findSql(criterion, field));
        q.bind(1, static_cast<int64_t>(after));
        if (q.getBindParameterCount() >= 2) q.bind(2, criterion.text);
        if (q.getBindParameterCount() >= 3) q.bind(3, *prefixEnd(criterion.text));
        if (!q.executeStep() || q.getColumn(0).isNull()) return std::nullopt;
        return q.getColumn(0).getInt64();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

std::string RecordSource::queryPlan(const Criterion& criterion) const {
    requireOpen();
    const std::size_t field = fieldIndex(criterion.field);
    try {
        SQLite::Statement q(conn_->db(), "EXPLAIN QUERY PLAN " + findSql(criterion, field));
        std::string plan;
        while (q.executeStep()) {
            if (!plan.empty()) plan += "; ";
            plan += q.getColumn(3).getString();
        }
        return plan;
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

void RecordSource::findFirst(const Criterion& criterion) {
    requireOpen();
    fieldIndex(criterion.field);
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        auto key = findKey(criterion, kBeforeAll);
        noMatch_ = !(key && load(kAt, *key));
    });
    notify(Notice::RecordChanged);
}

void RecordSource::findNext(const Criterion& criterion) {
    requireOpen();
    fieldIndex(criterion.field);
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        std::optional<std::int64_t> key;
        if (pos_.place == Place::BeforeFirst)
            key = findKey(criterion, kBeforeAll);
        else if (pos_.place != Place::AfterLast)
            key = findKey(criterion, pos_.key);
        noMatch_ = !(key && load(kAt, *key));
    });
    notify(Notice::RecordChanged);
}

// ---- changes ----

std::int64_t RecordSource::nextNumber(std::size_t field) const {
    SQLite::Statement q(conn_->db(), "SELECT coalesce(max(CAST(" + quoteIdent(conn_->fields[field]) +
                                         " AS INTEGER)), 0) + 1 FROM " + conn_->quotedTable);
    q.executeStep();
    return q.getColumn(0).getInt64();
}

void RecordSource::addNew() {
    requireOpen();
    showOnFailure([&] {
        leave(Notice::BeforeMove);
        const std::size_t n = conn_->fields.size();
        std::vector<std::string> pending(n);
        std::vector<std::int64_t> numbered(n, 0);
        std::vector<bool> dirty(n, false);
        try {
            for (std::size_t i = 0; i < n; ++i) {
                if (!conn_->numbered[i]) continue;
                numbered[i] = nextNumber(i);
                pending[i] = std::to_string(numbered[i]);
                dirty[i] = true;
            }
        } catch (const SQLite::Exception& e) {
            raiseDb(e, conn_->path, conn_->handle());
        }
        pending_ = std::move(pending);
        dirty_ = std::move(dirty);
        numbered_ = std::move(numbered);
        beforeAdd_ = pos_;
        mode_ = EditMode::Add;
    });
    notify(Notice::RecordChanged);
}

void RecordSource::update() {
    requireOpen();
    notify(Notice::BeforeUpdate);
    if (mode_ == EditMode::None) return;
    showOnFailure([&] { storePending(); });
    notify(Notice::RecordChanged);
}

void RecordSource::cancelUpdate() {
    requireOpen();
    if (mode_ == EditMode::None) return;
    dropPending();
    notify(Notice::RecordChanged);
}

void RecordSource::restoreAfterAdd() {
    pos_ = beforeAdd_;
    // A connection that let go has nothing to read again: the record shown before stays.
    if (!conn_->handle()) return;
    if (pos_.place == Place::OnRecord) {
        if (!load(kAt, pos_.key)) {
            values_.clear();
            pos_ = Position{Place::OnDeleted, false, false, pos_.key};
        }
    } else if (pos_.place == Place::BeforeFirst || pos_.place == Place::AfterLast) {
        placeAtEnd(pos_.place);
    }
}

void RecordSource::dropPending() {
    const EditMode was = mode_;
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    if (was == EditMode::Add) restoreAfterAdd();
}

void RecordSource::refuseWrites() const {
    if (std::string refusal = writeRefusal(); !refusal.empty()) throw RuntimeError(refusal);
    // A write follows: the clean end checks the file again.
    run().written.insert(conn_->path);
}

std::string RecordSource::writeRefusal() const {
    requireOpen();
    // The file at the path is still the one the connection opened, untouched by others.
    if (std::string gone = goneReason(*conn_->shared); !gone.empty()) {
        conn_->shared->goneTold = true;
        return gone;
    }
    // Damage found at any time in this run (by a read as well) keeps every write out.
    if (damaged()) return msg::damaged(conn_->path);
    if (!conn_->refusal.empty()) return conn_->refusal;
    // A link made, or the file, its folder or its medium made read-only since the open, is
    // refused all the same.
    if (std::string link = linkRefusal(conn_->path); !link.empty()) return link;
    return readOnlyReason(conn_->path);
}

void RecordSource::written() {
    SharedConnection& c = *conn_->shared;
    c.wrote = true;
    // Stored into a file that left the path meanwhile: kept aside, and not told as stored.
    if (const std::string gone = goneReason(c); !gone.empty()) {
        c.goneTold = true;
        throw RuntimeError(gone);
    }
    noteWritten(c);
}

void RecordSource::remember(std::int64_t key, const std::vector<std::string>* row) {
    StoredRows& stored = conn_->shared->stored[conn_->table];
    if (stored.columns.empty())
        for (std::size_t i = 0; i < conn_->fields.size(); ++i)
            stored.columns.push_back({conn_->fields[i], conn_->numbered[i]});
    if (row)
        stored.rows[key] = *row;
    else
        stored.rows.erase(key);
}

bool RecordSource::damaged() const {
    requireOpen();
    return run().damaged.count(conn_->path) != 0;
}

void RecordSource::addToJournal(const std::vector<JournalEntry>& owed) {
    // Prepared once per connection, and stepped every time: a journal made in a transaction
    // that was then rolled back (or dropped by someone else) is made again.
    SQLite::Statement& make = conn_->prepared(std::string("CREATE TABLE IF NOT EXISTS ") + kJournalTable +
                                              " (id INTEGER PRIMARY KEY AUTOINCREMENT, batch TEXT, kind TEXT,"
                                              " target TEXT, content TEXT, mark INTEGER)");
    {
        ScopeExit reset([&] { make.tryReset(); });
        make.tryReset();
        make.exec();
    }
    SQLite::Statement& st = conn_->prepared(std::string("INSERT INTO ") + kJournalTable +
                                            " (batch, kind, target, content, mark) VALUES (?, ?, ?, ?, ?)");
    ScopeExit reset([&] { st.tryReset(); });
    for (const JournalEntry& e : owed) {
        st.tryReset();
        st.bind(1, e.batch);
        st.bind(2, e.kind);
        st.bind(3, e.target);
        st.bind(4, e.content);
        st.bind(5, static_cast<int64_t>(e.mark));
        st.exec();
    }
}

void RecordSource::update(const std::vector<JournalEntry>& owed) {
    requireOpen();
    if (mode_ == EditMode::None) notify(Notice::BeforeUpdate);
    if (mode_ == EditMode::None) {
        // Nothing of the record to store: the journal alone, in its own transaction.
        refuseWrites();
        try {
            SQLite::Transaction tx(conn_->db(), SQLite::TransactionBehavior::IMMEDIATE);
            addToJournal(owed);
            tx.commit();
            written();
        } catch (const SQLite::Exception& e) {
            raiseDb(e, conn_->path, conn_->handle());
        }
        return;
    }
    owedWithUpdate_ = &owed;
    ScopeExit done([&] { owedWithUpdate_ = nullptr; });
    update();
}

std::vector<JournalEntry> RecordSource::journal() const {
    requireOpen();
    std::vector<JournalEntry> entries;
    try {
        {
            SQLite::Statement& exists =
                conn_->prepared("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
            ScopeExit reset([&] { exists.tryReset(); });
            exists.tryReset();
            exists.bind(1, kJournalTable);
            if (!exists.executeStep()) return entries;
        }
        SQLite::Statement& q =
            conn_->prepared(std::string("SELECT id, batch, kind, target, content, mark FROM ") +
                            kJournalTable + " ORDER BY id");
        // Reset at once: a statement left stepping would hold the file's read lock.
        ScopeExit reset([&] { q.tryReset(); });
        q.tryReset();
        while (q.executeStep()) {
            JournalEntry e;
            e.id = q.getColumn(0).getInt64();
            e.batch = q.getColumn(1).getString();
            e.kind = q.getColumn(2).getString();
            e.target = q.getColumn(3).getString();
            e.content = q.getColumn(4).getString();
            e.mark = q.getColumn(5).getInt64();
            entries.push_back(std::move(e));
        }
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
    return entries;
}

void RecordSource::forget(const std::vector<std::int64_t>& journalIds) {
    requireOpen();
    if (journalIds.empty()) return;
    refuseWrites();
    try {
        // Forgetting need not wait for the disk: an entry forgotten and then lost again is
        // found done when it is replayed.
        conn_->db().exec("PRAGMA synchronous = NORMAL");
        struct Full {
            SQLite::Database& db;
            ~Full() {
                try {
                    db.exec("PRAGMA synchronous = FULL");
                } catch (const SQLite::Exception&) {}
            }
        } full{conn_->db()};
        SQLite::Transaction tx(conn_->db(), SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement& st =
            conn_->prepared(std::string("DELETE FROM ") + kJournalTable + " WHERE id = ?1");
        ScopeExit reset([&] { st.tryReset(); });
        for (std::int64_t id : journalIds) {
            st.tryReset();
            st.bind(1, static_cast<int64_t>(id));
            st.exec();
        }
        tx.commit();
        written();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, conn_->path, conn_->handle());
    }
}

void RecordSource::storePending() {
    Connection& c = *conn_;
    refuseWrites();
    try {
        if (mode_ == EditMode::Add) {
            SQLite::Transaction tx(c.db(), SQLite::TransactionBehavior::IMMEDIATE);
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                // A number handed out by add new is taken again inside the transaction, in
                // case another source stored a record meanwhile.
                if (c.numbered[i] && pending_[i] == std::to_string(numbered_[i]))
                    pending_[i] = std::to_string(nextNumber(i));
            }
            SQLite::Statement& st = c.prepared(c.insertSql);
            st.tryReset();
            st.clearBindings();
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                if (dirty_[i]) st.bind(static_cast<int>(i + 1), pending_[i]);
            }
            {
                ScopeExit reset([&] { st.tryReset(); });
                st.exec();
            }
            const std::int64_t key = c.db().getLastInsertRowid();
            if (owedWithUpdate_) addToJournal(*owedWithUpdate_);
            tx.commit();
            remember(key, &pending_);
            written();
            lastModified_ = Bookmark(key);
            mode_ = EditMode::None;
            pending_.clear();
            dirty_.clear();
            restoreAfterAdd();
            return;
        }
        if (mode_ == EditMode::Edit) {
            std::string sql;
            std::vector<std::size_t> changed;
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                if (!dirty_[i]) continue;
                sql += (changed.empty() ? "" : ", ") + quoteIdent(c.fields[i]) + " = ?";
                changed.push_back(i);
            }
            const std::int64_t key = pos_.key;
            if (!changed.empty()) {
                SQLite::Transaction tx(c.db(), SQLite::TransactionBehavior::IMMEDIATE);
                SQLite::Statement st(
                    c.db(), "UPDATE " + c.quotedTable + " SET " + sql + " WHERE " + c.order + " = ?");
                int p = 1;
                for (std::size_t i : changed) st.bind(p++, pending_[i]);
                st.bind(p, static_cast<int64_t>(key));
                if (st.exec() == 0) {
                    // Deleted behind this source's back: there is nothing to write into.
                    mode_ = EditMode::None;
                    pending_.clear();
                    dirty_.clear();
                    values_.clear();
                    pos_ = Position{Place::OnDeleted, false, false, key};
                    throw RuntimeError("Record is deleted.");
                }
                if (owedWithUpdate_) addToJournal(*owedWithUpdate_);
                tx.commit();
                remember(key, &pending_);
                written();
                lastModified_ = Bookmark(key);
            } else if (owedWithUpdate_) {
                SQLite::Transaction tx(c.db(), SQLite::TransactionBehavior::IMMEDIATE);
                addToJournal(*owedWithUpdate_);
                tx.commit();
                written();
            }
            mode_ = EditMode::None;
            pending_.clear();
            dirty_.clear();
            if (!load(kAt, key)) {
                values_.clear();
                pos_ = Position{Place::OnDeleted, false, false, key};
            }
        }
    } catch (const SQLite::Exception& e) {
        raiseDb(e, c.path, c.handle());
    }
}

void RecordSource::deleteCurrent() {
    requireOpen();
    if (mode_ == EditMode::Add) {
        dropPending();
        notify(Notice::RecordChanged);
        return;
    }
    if (pos_.place == Place::OnDeleted) throw RuntimeError("Record is deleted.");
    if (pos_.place != Place::OnRecord) raiseNoCurrent();
    refuseWrites();
    try {
        SQLite::Transaction tx(conn_->db(), SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement st(conn_->db(),
                             "DELETE FROM " + conn_->quotedTable + " WHERE " + conn_->order + " = ?1");
        st.bind(1, static_cast<int64_t>(pos_.key));
        st.exec();
        tx.commit();
        remember(pos_.key, nullptr);
        written();
    } catch (const SQLite::Exception& e) {
        // Nothing deleted: an edit pending on the record stays pending.
        raiseDb(e, conn_->path, conn_->handle());
    }
    mode_ = EditMode::None;
    pending_.clear();
    dirty_.clear();
    values_.clear();
    pos_.place = Place::OnDeleted;
    notify(Notice::RecordChanged);
}

// ---- watchers ----

int RecordSource::watch(Watcher watcher) {
    const int id = nextWatcher_++;
    watchers_.emplace(id, std::move(watcher));
    return id;
}

void RecordSource::unwatch(int id) { watchers_.erase(id); }

void RecordSource::notify(Notice notice) {
    // A copy: a watcher may add or remove watchers while it runs.
    std::vector<Watcher> current;
    current.reserve(watchers_.size());
    for (const auto& [id, w] : watchers_) current.push_back(w);
    for (const auto& w : current) w(notice);
}

void RecordSource::leave(Notice notice) {
    notify(notice);
    if (mode_ == EditMode::None) return;
    if (pendingOnLeave_ == PendingOnLeave::Store)
        storePending();
    else
        dropPending();
}

// ---- the check at the first open ----

namespace {
// A stamp line: the stamp, a tab, the path.
std::string stampLine(const std::string& path, const std::string& stamp) { return stamp + "\t" + path; }
}  // namespace

void beginRun(const std::vector<std::string>& trusted) {
    Run& r = run();
    r = Run{};
    // Nothing of a run before is carried over: every file is opened, and checked, afresh.
    retireAll();
    for (const std::string& line : trusted) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        r.trusted[line.substr(tab + 1)] = line.substr(0, tab);
    }
}

namespace {

// How a whole file is opened for its check. Where the program may write it, a connection of
// the usual kind: its close leaves no companion file behind (one for reading only leaves its
// -shm and -wal). Elsewhere the file as it stands, written to by nobody (a file left open is
// not vouched for anyway). The check itself writes nothing and changes no stamp. Decided on
// the program's own thread: the write root is read here.
struct CheckOpen {
    std::string name;
    int flags = 0;
};
CheckOpen checkOpen(const std::string& path) {
    if (readOnlyReason(path).empty() && linkRefusal(path).empty()) return {path, SQLite::OPEN_READWRITE};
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
    return {uri + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI};
}

// The engine's quick check of the whole file, and then whether it has `table` ("": any): SQLITE_OK,
// kNotPassed, kNoTable, or the engine's error. Touches nothing of the run: safe on any thread.
int quickCheck(const CheckOpen& how, const std::string& table) noexcept {
    try {
        SQLite::Database db(how.name, how.flags, 5000);
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok" || check.executeStep())
            return kNotPassed;
        if (!table.empty()) {
            SQLite::Statement q(
                db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
            q.bind(1, table);
            if (!q.executeStep()) return kNoTable;
        }
        return SQLITE_OK;
    } catch (const SQLite::Exception& e) {
        const int primary = e.getErrorCode() & 0xff;
        return primary == SQLITE_OK ? kNotPassed : primary;
    } catch (...) {
        return kNotPassed;
    }
}

// What an answered check means for the run, and the notice it gives ("" for none).
std::string takeAnswer(const AsideCheck& c, int code) {
    Run& r = run();
    switch (code) {
        case SQLITE_OK:
            r.sound[c.path] = c.stamp;
            return "";
        case kNoTable:
            r.sound[c.path] = c.stamp;
            return msg::missingTable(c.table, c.path);
        case SQLITE_NOTADB:
            r.damaged.insert(c.path);
            return msg::notADatabase(c.path);
        case kNotPassed:
        case SQLITE_CORRUPT:
            r.damaged.insert(c.path);
            return msg::damaged(c.path);
        default:
            // Not checked (held by another program, unreadable): its first open checks it and
            // tells what it meets.
            r.seen.erase(c.path);
            return "";
    }
}

// Its notice is kept for checkAnswers. `wait` spends each step of the wait (none: blocks).
void awaitAside(const std::string& path, const std::function<void(int ms)>& wait) {
    constexpr int kStepMs = 10;
    for (;;) {
        auto& aside = run().aside;
        auto it = std::find_if(aside.begin(), aside.end(),
                               [&](const AsideCheck& c) { return path.empty() || c.path == path; });
        if (it == aside.end()) return;
        std::shared_future<int> code = it->code;
        if (code.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (wait) {
                // The steps may run timers: the check is found again after each.
                wait(kStepMs);
                continue;
            }
            code.wait();
        }
        const AsideCheck c = std::move(*it);
        aside.erase(it);
        if (std::string notice = takeAnswer(c, code.get()); !notice.empty())
            run().notices.push_back(std::move(notice));
    }
}

}  // namespace

bool passesQuickCheck(const std::string& path) { return quickCheck(checkOpen(path), "") == SQLITE_OK; }

void checkAside(const std::string& name, const std::string& table) {
    const std::string path = platform::files::resolvePath(name);
    // Not even read through a link out, as an open refuses it.
    platform::files::checkLinkOut(path);
    if (!needsCheck(path)) return;
    ++run().checks;
    AsideCheck c{path, stampOf(path), table, {}};
    std::packaged_task<int()> task([how = checkOpen(path), table] { return quickCheck(how, table); });
    c.code = task.get_future().share();
    try {
        if (sqlite3_threadsafe() == 0) throw std::runtime_error("one thread only");
        std::thread(std::move(task)).detach();
    } catch (const std::exception&) {
        task();
    }
    run().aside.push_back(std::move(c));
}

std::vector<std::string> checkAnswers(const std::function<void(int ms)>& wait) {
    awaitAside("", wait);
    return std::exchange(run().notices, {});
}

std::vector<std::string> soundStamps() {
    Run& r = run();
    std::vector<std::string> lines;
    auto vouch = [&](const std::string& path, bool check) {
        if (stampOf(path).empty() || leftOpen(path)) return;
        if (check) {
            ++r.checks;
            if (!passesQuickCheck(path)) return;
        }
        const std::string stamp = stampOf(path);
        if (!stamp.empty() && !leftOpen(path)) lines.push_back(stampLine(path, stamp));
    };
    // What this run wrote, or what changed since the run last knew it sound (damaged by
    // another process, by the disk), is vouched for only when it passes the check now; what
    // it only read, and is as it was then, keeps its word.
    for (const auto& [path, identity] : r.seen) {
        if (r.damaged.count(path)) continue;
        const auto sound = r.sound.find(path);
        const bool same = sound != r.sound.end() && sound->second == stampOf(path);
        vouch(path, r.written.count(path) != 0 || !same);
    }
    for (const auto& [path, stamp] : r.trusted)
        if (!r.seen.count(path) && stampOf(path) == stamp) vouch(path, false);
    return lines;
}

std::size_t checksMade() { return run().checks; }

// ---- connections of a run ----

namespace {
struct Hold {
    Hold() { ++kept().holders; }
    ~Hold() {
        if (--kept().holders == 0) retireAll();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};
}  // namespace

std::shared_ptr<void> holdConnections() { return std::make_shared<Hold>(); }

std::size_t keptConnections() { return kept().byPath.size(); }

// ---- creating databases ----

void createDatabase(std::string_view path, const std::vector<TableDef>& tables) {
    const std::string resolved = platform::files::resolvePath(path);
    if (platform::files::exists(resolved)) throw RuntimeError("File already exists: " + resolved);
    const std::string folder = parentOf(resolved);
    if (!platform::files::isFolder(folder)) throw RuntimeError("Path not found: " + resolved);
    std::string temp = platform::files::temporaryTemplate(resolved);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw RuntimeError(msg::cannotCreate(resolved));
    ::close(fd);
    auto removeTemp = [&] {
        ::unlink(temp.c_str());
        ::unlink((temp + "-wal").c_str());
        ::unlink((temp + "-shm").c_str());
    };
    try {
        {
            SQLite::Database db(temp, SQLite::OPEN_READWRITE);
            db.exec("PRAGMA journal_mode = WAL");
            db.exec("PRAGMA synchronous = FULL");
            SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
            for (const auto& table : tables) {
                const std::string t = quoteIdent(table.name);
                std::string create = "CREATE TABLE " + t + " (" + quoteIdent(kOrderColumn) +
                                     " INTEGER PRIMARY KEY AUTOINCREMENT";
                std::string insert = "INSERT INTO " + t + " (";
                std::string params;
                for (std::size_t i = 0; i < table.columns.size(); ++i) {
                    const auto& col = table.columns[i];
                    create += ", " + quoteIdent(col.name) + (col.numbered ? " TEXT AUTONUMBER" : " TEXT");
                    insert += (i ? ", " : "") + quoteIdent(col.name);
                    params += (i ? ", ?" : "?");
                }
                db.exec(create + ")");
                for (const auto& col : table.indexed) {
                    db.exec("CREATE INDEX " + quoteIdent(table.name + "_" + col) + " ON " + t + " (" +
                            quoteIdent(col) + ")");
                }
                if (table.rows.empty()) continue;
                SQLite::Statement st(db, insert + ") VALUES (" + params + ")");
                for (const auto& row : table.rows) {
                    if (row.size() != table.columns.size())
                        throw RuntimeError("A first record of table '" + table.name +
                                           "' does not match its fields.");
                    st.reset();
                    for (std::size_t i = 0; i < row.size(); ++i) st.bind(static_cast<int>(i + 1), row[i]);
                    st.exec();
                }
            }
            tx.commit();
        }
        syncPath(temp, false);
        // Never over a file that appeared meanwhile (another start of the program): the
        // rename refuses to replace; where the file system cannot refuse, check first.
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, resolved.c_str(), RENAME_NOREPLACE) != 0) {
            const int err = errno;
            if (err == EEXIST) throw RuntimeError("File already exists: " + resolved);
            if (err != EINVAL && err != ENOSYS && err != ENOTSUP)
                throw RuntimeError(msg::cannotCreate(resolved));
            if (platform::files::exists(resolved)) throw RuntimeError("File already exists: " + resolved);
            if (::rename(temp.c_str(), resolved.c_str()) != 0)
                throw RuntimeError(msg::cannotCreate(resolved));
        }
        syncPath(folder, true);
    } catch (const SQLite::Exception& e) {
        removeTemp();
        raiseDb(e, resolved);
    } catch (...) {
        removeTemp();
        throw;
    }
}

}  // namespace platform::db
