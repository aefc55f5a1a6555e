#pragma once
// What the parts of a record source share (not for use outside platform/db): the checks and the one
// rule that judges what they find (the run's record of each file is FileRecord.h), the connections
// kept for the run, and the engine's errors in the program's words.
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/FileRecord.h"
#include "platform/db/KeptNotes.h"
#include "platform/db/LeftLog.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"

namespace platform::db {
namespace detail {

// ---- health: what the run knows of its files (FileRecord.h) ----

// The check of the file at its first open in the run, through the open's connection: damage
// found is held for the run (the file keeps its log at the close); another failure is told as
// the engine's errors are, and the file is checked at its next open.
void checkAtFirstOpen(const std::string& path, SQLite::Database& db);
// Waits for the check aside of `path` (every one when empty) and takes its answer. A check a write
// does not wait for (AsideCheck::awaited) is waited for only when every one is.
void awaitAside(const std::string& path, const std::function<void(int ms)>& wait);
// A read of the file at `path` failed on the disk: its whole file is checked once in the run, aside,
// unless a check has met it held unreadable already. Nothing waits for the answer but the run's end.
void checkHeldAside(const std::string& path);
// What a finding means for the run, and what is told of it now.
struct Verdict {
    Whole whole = Whole::Unchecked;
    std::string notice;  // "" for nothing to tell
};
// The one rule that turns what a check of the file at `path` found, or what a read of it met, into
// the run's state and what is told (see README.md). Every door calls it: the check aside, the check
// at a first open, the check before a write, a read that fails, the clean end's checks, soundNow
// and fateOf. `found`: SQLITE_OK, kNotPassed, kUnreadable (the disk failed a read, and nothing read
// was wrong), or the engine's error. `db`: the connection that met it; `stamp`: the file's when the
// check began (now, when empty).
//   Sound:      known sound as it is now; a read failure held before is over, and the file's
//               connections fold its log again.
//   Damaged:    held for the rest of the run (FileRecord::markDamaged); told each time it is met.
//   Unreadable: held until a check passes: nothing folds its log into the file; told once a run.
//   Unchecked:  nothing known (held by another program, or not opened); nothing changes.
// A file found damaged in the run stays so whatever is found later.
Verdict judge(const std::string& path, int found, SQLite::Database* db = nullptr,
              const std::string& stamp = "");
// The engine's quick check of the whole file now, on a connection of its own, judged.
Verdict checkWhole(const std::string& path, SQLite::Database* db = nullptr, const std::string& stamp = "");
// The clean end's check of the files the run wrote (or that changed since it knew them sound, or
// whose log the closes would fold), made before any connection of them closes: one that does not
// pass keeps its log at every close. Gives the files checked, for stampAfterClose.
std::vector<std::string> checkBeforeClose();
// Once the connections have closed: the stamps of the files checkBeforeClose checked.
void stampAfterClose(const std::vector<std::string>& checked);
// The run's end, beside its start (beginRun), when the last holder of its connections goes: the
// checks aside answered, the files checked or owed before any connection closes
// (checkBeforeClose), the closes, then the stamps of what was checked, the records owed at the end
// tied to the files as the closes left them (tieOwedAtEnd).
void endRun();
// Whether the file's log holds what the engine wrote into it: every frame the engine counts there,
// read through its own descriptors, with its salts and the running checksum it keeps (another
// program may have cut it, and a write after a cut leaves zeros a fold would copy into the file).
// Unknown where the engine holds neither the log nor its index open, or they did not read.
enum class LogState { AsWritten, Changed, Unknown };
LogState logAsWritten(const std::string& path);
// Every connection of the process to the file leaves its log as it is at its close, as a damaged
// file's do (FileRecord::markDamaged), without the file being held damaged.
void keepLogs(const std::string& path, SQLite::Database* db = nullptr);
// The file passed a check after a read of it failed: its connections fold its log again (those that
// let go of it excepted).
void releaseLogs(const std::string& path);

// ---- records owed to a file held unreadable: Owed.cpp ----

// The file at `path` is held unreadable (or found damaged) from now on: what the run added to its
// owing table and does not owe yet is kept owed beside it (FileRecord::oweWhatTheRunAdded).
void oweRunsRecords(const std::string& path);
// `c` has just taken the log a cut run left beside its file as the file's: the records that log added
// to the file's owing table are owed by this run as its own (FileRecord::added), and the rest of the
// log, which cannot be told from it, has the end check the file (FileRecord::changesInPlace).
void oweTakenLog(SharedConnection& c);
// Whether records added to `table` of the file are owed while it is held unreadable.
bool owesAdded(const std::string& path, const std::string& table);
// A record of `table` deleted from the file (`row`, in the order of `fields`): owed no longer.
void dropOwed(const std::string& path, const std::string& table, const std::vector<std::string>& fields,
              const std::vector<std::string>& row);
// A record of `table` at `key` the observer corrected in this run: a tie to it (by an end
// before, in this file) settled, his word standing over the form the end tied.
void dropTiedAt(const std::string& path, const std::string& table, std::int64_t key);
// The clean end's append of what the run added to the file's owing table and does not owe yet, with
// the ids of those it wrote back, in place of its check (FileRecord::owesAtEnd): false where it could
// not be written.
bool oweAtEnd(const std::string& path);
// Once the connections have closed: those records tied to the file as the closes left it, where no
// log is left beside it; until then they are owed as any other.
void tieOwedAtEnd();
// At the start: the file's records a clean end tied to it, with its write mark as found
// (FileRecord::tiedAtStart), to be settled once its check has passed. Whether there are any.
bool noteTiedAtStart(const std::string& path);
// Whether records a clean end tied to the file are still owed beside it: its stamp is kept by no
// clean end until the next start's check has seen them there.
bool owesTied(const std::string& path);
// The records owed beside the file at `path`, promised by a damage notice for the backup the observer
// puts back: kept a second time in the program folder, where a copy of the file's folder put over
// both does not reach (whole, flushed, renamed in), and taken back beside the file by the read that
// finds them lacking there. Nothing where the program folder is not known, or the copy cannot be
// written: the record beside the file holds them as before.
void promiseOwed(const std::string& path);
// Those of `ids` the file holds now (written back, or found alike, in a file that checks sound), or
// that the observer deleted: the copy holds them no longer, and goes with the last of them.
void forgetPromised(const std::string& path, const std::set<std::string>& ids);
// The tied records of each file whose check passed with no log beside it, settled by what it holds
// (RecordSource::settleTied), what is to be told kept for the run's notices; nothing once the run
// ends (they stay owed for the next start).
void settleOwed();
// Every connection of the process to the file at `path` (as live() knows them).
std::vector<SharedConnection*> connectionsOf(const std::string& path);

// ---- the write-ahead log a run leaves: LeftLog.h ----

// Whether a connection of this process other than `other` has the file open now.
bool openInProcess(const std::string& path, const SQLite::Database* other);
// A folder of its own, "KEPT-<date>-<time>", for what is kept of a file: beside it, or in the
// nearest folder above it that is still there, never outside the program folder. "" when none
// can be made.
std::string keepingFolder(const std::string& path);
// Leaves the log where it is at the connection's close: it is not folded into the file.
void keepLogAtClose(SQLite::Database* db);

// ---- the file and the engine ----

// From the first call on, every read the engine makes of a file and the disk fails is noted on the
// thread that made it; and no change of a log's owner that changes nothing is made (one moves its
// time of change). Called on the program's thread before any connection opens.
void noteDiskReads();
// Whether a read of this thread failed on the disk since the last call (noted by noteDiskReads).
bool takeReadFailure() noexcept;
// The engine's writes of this thread the disk refused (noted by noteDiskReads): forgotten, and the
// system's error of one since, of the file at `path` or its log (0 for none).
void forgetRefusedWrites() noexcept;
int refusedWrite(const std::string& path);
// At the end, once the run's connections have closed: the files whose log the closes could not fold
// (a write of the fold refused, a log left beside it), each noted with the error (foldStopped).
void noteFoldsStopped();
// The pages of the database at `path` (read from the file or from its log) whose read failed on
// this thread since the last takeReadFailure. `unknown`: a read failed whose page cannot be told
// (more failed than are kept, or a read of the log whose frame did not say).
struct FailedPages {
    std::set<std::uint32_t> pages;
    bool unknown = false;
};
FailedPages failedPages(const std::string& path);
// A read of the file open as `fd` at `at` failed on the disk: which page it was is noted for the
// words told of it (failingPageNotice), until the run ends (forgetFailedPages).
void noteFailedPage(int fd, std::int64_t at) noexcept;
void forgetFailedPages();

// Whether another process holds a lock on the bytes of the database the engine locks: it has the
// file open (a connection in log mode keeps a read lock there while it is open). Asked of the
// kernel through a descriptor the engine holds; where it cannot be asked, held.
bool heldElsewhere(const std::string& path);

std::string parentOf(const std::string& path);
void syncPath(const std::string& path, bool folder);
// The tables made in `db`, with their first records, in one transaction.
void fillTables(SQLite::Database& db, const std::vector<TableDef>& tables);
// Why nothing can be stored in the file ("" when it can): a read-only medium, or the file or
// its folder (where the database keeps its journal) read-only.
// `now`, when given, is the file as the caller has just read it (stat): not read again.
std::string readOnlyReason(const std::string& path, const struct stat* now = nullptr);
// The same for a write's own checks: a yes found while a WritableFoundOnce lives is kept until
// the program next writes a database (see RecordSource.h).
std::string readOnlyReasonOnce(const std::string& path, const struct stat* now = nullptr);
// Why the program may not write the file in place ("" when it may): it leads out of the
// program folder, or it has another name, as platform/files refuses its own writes.
std::string linkRefusal(const std::string& path, const struct stat* now = nullptr);
// The engine's error told in the program's words; what a read the disk failed, or damage, means
// for the run is judged (judge). `use`: what failed, a read or a write (nothing of it stored).
enum class Use { Reading, Writing };
[[noreturn]] void raiseDb(const SQLite::Exception& e, const std::string& path, SQLite::Database* db = nullptr,
                          Use use = Use::Reading);
std::string quoteIdent(std::string_view name);
// The file read as it stands, written to by nobody: a URI with the path's special characters escaped.
std::string immutableUri(const std::string& path);

// ---- connections ----

// Field names found without regard to ASCII case, as the engine finds them, and without a
// lower-case copy of the name asked for: a save asks for every field by name.
struct IgnoringCase {
    using is_transparent = void;
    static unsigned char lower(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
    }
    std::size_t operator()(std::string_view s) const {
        std::size_t h = 14695981039346656037ULL;  // FNV-1a
        for (char c : s) h = (h ^ lower(c)) * 1099511628211ULL;
        return h;
    }
    bool operator()(std::string_view a, std::string_view b) const {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return lower(x) == lower(y); });
    }
};

// What a source needs to know of its table, read once for each connection.
struct TableInfo {
    std::string table;  // spelled as in the file
    std::string quotedTable;
    std::string order;  // the quoted hidden key, or rowid
    std::vector<std::string> fields;
    std::vector<bool> numbered;
    // Every field keeps a text exactly as it was given (text affinity, or none).
    bool storedAsGiven = true;
    std::unordered_map<std::string, std::size_t, IgnoringCase, IgnoringCase> byLowerName;
    std::array<std::string, 5> moveSql;
    // The same moves reading the key alone.
    std::array<std::string, 5> keySql;
    std::string insertSql;
};

// The moves of a source: its statements are kept in this order.
enum Which { kFirst, kLast, kNext, kPrevious, kAt };
// What a source needs to know of its table `recordSource` in the file at `path`.
TableInfo readTable(SQLite::Database& db, const std::string& recordSource, const std::string& path);
// The engine's version of the main file of the connection: it changes with every write to the
// file, this connection's own and, seen at the next read, anyone else's.
std::optional<unsigned> dataVersion(SQLite::Database* db);

// A file as a connection knows it: which file it is, and its size and last change as this
// process last left it (the engine writes the file itself only when it folds its log back).
// Its status change as well: a write whose time of change was put back (a failing disk, a
// copy that keeps times) still moves it.
struct FileMark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    timespec statusChanged{};
};

// What a run stored through a connection, kept so that it survives its file being cut or
// overwritten in place: the rows by their key, each as stored.
struct StoredRows {
    std::vector<ColumnDef> columns;
    std::map<std::int64_t, std::vector<std::string>> rows;
    // Of those, the ones the run added (those of the file's owing table are its record's as well,
    // FileRecord::added).
    std::set<std::int64_t> added;
};

// The connection to one database file. While a run holds connections (holdConnections),
// every source of the file shares one, and it stays open when its last source closes: an
// open costs the schema read, the set-up of the write-ahead log and its shared memory, and a
// close the checkpoint that folds the log back. Outside a run each source has its own.
struct SharedConnection {
    std::string path;     // the real path of the file
    FileMark mark;        // the file it opened, as it last left it
    dev_t logDevice = 0;  // its write-ahead log, as it was opened
    ino_t logInode = 0;
    int logFrames = 0;      // in the log after its last commit
    bool keepsLog = false;  // its file is held damaged or unreadable: never folded into it
    std::string refusal;    // why nothing can be stored on its medium or folder
    bool wrote = false;     // stored something in this run
    // Its open read a log of committed transactions that a run cut before its end left beside the
    // file: their records are this connection's to keep, as if it had stored them.
    bool tookLog = false;
    std::map<std::string, StoredRows> stored;  // by table, as spelled in the file
    // The record the connection's last write added, as stored, and the engine's version of the
    // file just after it: while the version is unchanged (nobody, this connection included,
    // has written the file since) a read of that record gets exactly these values.
    struct {
        std::string table;
        std::int64_t key = 0;
        std::vector<std::string> row;
        std::optional<unsigned> version;
    } lastStored;
    // Why the file at the path is no longer this connection's ("" while it is); once set, the
    // connection is closed and every use of it is refused with this text.
    std::string gone;
    bool goneTold = false;          // a refusal has said so
    std::string keptHow, keptCopy;  // what happened to the file, and where its records went
    std::string keptLog;            // where its log went, set aside
    // `gone`, as a refusal says it: told, so the notes that would tell it at the next start go.
    const std::string& tellGone() noexcept;
    std::unique_ptr<SQLite::Database> db;  // declared before the statements: outlives them
    // Prepared at their first use, and kept: every use resets its statement at once.
    std::map<std::string, std::unique_ptr<SQLite::Statement>> statements;
    std::map<std::string, TableInfo> tables;  // by lower-case name
    // The engine's connection after it let go, with the statements prepared on it: a caller
    // may still be using one of them, so it closes with this connection (closeEngine).
    std::unique_ptr<SQLite::Database> retired;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> retiredStatements;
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

// After a write of the connection: its log folded back when it is long, and the file as this
// process now leaves it.
// `now`: the file as goneReason has just found it, read again only when the log was folded.
void noteWritten(SharedConnection& c, const std::optional<struct stat>& now = std::nullopt);
// Why the program may no longer write through the connection ("" when it may): the file at
// its path is not the one it opened. The first time that is found the connection lets go.
// `now` is given the file as found when it is still the connection's.
std::string goneReason(SharedConnection& c, std::optional<struct stat>* now = nullptr);
// Closes every kept connection (one still used by a source closes with its last source).
void retireAll();
// A connection that failed to write or found damage is not handed out again: the next open starts
// afresh, as it would without a kept connection (`db`: only where it is the kept one; none: any).
void dropKept(const std::string& path, const SQLite::Database* db);
// What a WritableFoundOnce found writable is asked again: the program writes a database, or one
// failed, or a file left its path.
void forgetWritable() noexcept;
// Whether the run keeps `c` for its file and would hand it out again as it is: the file is
// still the one it opened (as goneReason finds it, without letting go) and no link leads to it
// (linkRefusal). Its medium is not asked: a read needs no writing, and every write asks.
bool keptAsIs(SharedConnection& c);
// The connection for the file: the one kept for the run while it still stands for the file
// as it is now (the same file, untouched by others, still writable), else a new one, kept
// when the run holds connections and the file can be written. A kept one whose file left the
// path lets go; when it had stored records that nothing has told of yet, the open says so once.
std::shared_ptr<SharedConnection> connection(const std::string& path);

}  // namespace detail

struct RecordSource::Connection : detail::TableInfo {
    std::shared_ptr<detail::SharedConnection> shared;
    std::string path;
    std::string refusal;
    // The engine's connection; refused once the file at the path is not the one it opened.
    SQLite::Database& db() const {
        if (!shared->db) throw RuntimeError(shared->gone.empty() ? msg::notOpen(path) : shared->tellGone());
        return *shared->db;
    }
    SQLite::Database* handle() const { return shared->db.get(); }
    SQLite::Statement& prepared(const std::string& sql) {
        db();
        return shared->prepared(sql);
    }
    // The same, found once for this source: a move's and an add's texts name every field, and
    // finding them again among the connection's statements costs more than the read itself.
    SQLite::Statement& prepared(const std::string& sql, SQLite::Statement*& found) {
        db();
        if (!found) found = &shared->prepared(sql);
        return *found;
    }
    std::array<SQLite::Statement*, 5> moveStatements{};
    std::array<SQLite::Statement*, 5> keyStatements{};
    SQLite::Statement* insertStatement = nullptr;
    // The journal's, found once as well: a commit reads it twice and writes it twice.
    struct {
        SQLite::Statement* exists = nullptr;
        SQLite::Statement* read = nullptr;
        SQLite::Statement* make = nullptr;
        SQLite::Statement* add = nullptr;
        SQLite::Statement* forget = nullptr;
    } journalStatements;
};

// Here, where every file of a record source's members sees it.
template <class Action>
void RecordSource::showOnFailure(Action&& action) {
    const EditMode mode = mode_;
    const Position pos = pos_;
    const bool open = conn_ != nullptr;
    // A failure of the notice is dropped: the first failure is the one to report.
    ScopeFail tell([&] {
        const bool changed =
            mode_ != mode || pos_.place != pos.place || pos_.key != pos.key || (conn_ != nullptr) != open;
        if (changed) notify(Notice::RecordChanged);
    });
    action();
}

namespace detail {

// One write, taking the file's write lock at once; rolled back unless committed. Its three
// statements are the connection's, prepared once: a save runs several.
class Transaction {
public:
    // `c` is a source's connection (RecordSource::Connection): one that let go refuses.
    template <class SourceConnection>
    explicit Transaction(SourceConnection& c)
        : begin_(c.prepared("BEGIN IMMEDIATE")),
          commit_(c.prepared("COMMIT")),
          rollback_(c.prepared("ROLLBACK")) {
        run(begin_);
        ScopeFail rollback([&] { rollBack(); });
        markWrite(*c.shared);
    }
    ~Transaction() {
        if (!done_) rollBack();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        run(commit_);
        done_ = true;
    }

private:
    void rollBack() noexcept {
        try {
            run(rollback_);
        } catch (const SQLite::Exception&) {
            // Nothing was left to roll back (the engine ended it on the failure).
        }
    }
    static void run(SQLite::Statement& st) {
        st.tryReset();
        ScopeExit reset([&] { st.tryReset(); });
        st.exec();
    }
    // The connection keeps them until it closes, after a let-go too (retiredStatements).
    SQLite::Statement& begin_;
    SQLite::Statement& commit_;
    SQLite::Statement& rollback_;
    bool done_ = false;
};

}  // namespace detail

}  // namespace platform::db
