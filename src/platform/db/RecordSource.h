#pragma once
// The bound record store: one table of an SQLite database file, walked in the order in
// which its records were appended, the way the old bound data sources walked theirs.
//
// Every field is text; a field with no value reads as "". The order of appending is kept by
// a hidden integer key (column "_ord"; the rowid for a table without it) that no caller
// sees. Only the current record is held in memory; every move is one indexed query.
//
// Every failure throws platform::RuntimeError whose what() the caller shows as it is.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/text/Text.h"

namespace platform::db {

// The hidden key column that keeps the order of appending.
inline constexpr std::string_view kOrderColumn = "_ord";

// A remembered position. A default-constructed bookmark points nowhere.
class Bookmark {
public:
    Bookmark() = default;
    bool isSet() const { return set_; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;

private:
    friend class RecordSource;
    explicit Bookmark(std::int64_t key) : key_(key), set_(true) {}
    std::int64_t key_ = 0;
    bool set_ = false;
};

// What a find looks for. The text is always a parameter of the query, never part of its
// text, so every character (' " * ? % _ \ included) matches itself.
struct Criterion {
    enum class Kind {
        StartsWith,  // the field begins with the text, letter case kept (uses an index)
        Contains,    // the field contains the text, ASCII letter case ignored
    };
    Kind kind = Kind::StartsWith;
    std::string field;
    std::string text;

    static Criterion startsWith(std::string field, std::string text) {
        return {Kind::StartsWith, std::move(field), std::move(text)};
    }
    static Criterion contains(std::string field, std::string text) {
        return {Kind::Contains, std::move(field), std::move(text)};
    }
};

enum class EditMode {
    None,  // nothing pending
    Edit,  // fields of the current record changed and not yet stored
    Add,   // a new record pending
};

// What a pending add or edit becomes when the source moves, finds, adds, refreshes or
// closes without an update. Store is what the bound data sources did: the record is
// written by a move away from it. Discard drops it instead.
enum class PendingOnLeave { Store, Discard };

// Told to watchers (a bound-control layer) so that edits held in controls reach the record
// before the source acts on it, and controls show the record after it changed.
enum class Notice {
    BeforeMove,     // a move, find, bookmark return or add new is about to leave the record
    BeforeUpdate,   // update is about to store the current or pending record
    BeforeRefresh,  // refresh is about to write pending edits and reopen
    BeforeClose,    // close is about to write pending edits and close
    RecordChanged,  // the current record (or its values) changed: show it again
};

// A write owed to a file outside the database, kept in the database's journal (table
// "_journal") until it is done: stored in the same transaction as a record, so that the
// record and what it owes are stored together or not at all.
struct JournalEntry {
    std::int64_t id = 0;     // given by the journal
    std::string batch;       // what the entries belong to (one report)
    std::string kind;        // the caller's kind of write
    std::string target;      // the file
    std::string content;     // what goes into it
    std::int64_t mark = -1;  // the caller's (a file's size before the write)
};

// A failure of the disk under a database file: a part of it, or of the log beside it, that the
// disk does not read (the file is held unreadable, heldUnreadable). Told in the disk's words.
class DiskFault : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

class RecordSource {
public:
    using Watcher = std::function<void(Notice)>;

    RecordSource();
    // Sets the names and opens at once.
    RecordSource(std::string databaseName, std::string recordSource);
    // Closes without writing anything pending; call close() to write it.
    ~RecordSource();
    RecordSource(const RecordSource&) = delete;
    RecordSource& operator=(const RecordSource&) = delete;

    // ---- connection ----
    // The database file (a Windows-style path; file names are matched without regard to
    // case) and the table. Setting them does not reopen an open source.
    void setDatabaseName(std::string path);
    const std::string& databaseName() const { return databaseName_; }
    void setRecordSource(std::string table);
    const std::string& recordSource() const { return recordSource_; }

    // Opens the table and stands on its first record (BOF and EOF both true for an empty
    // table). An open source is closed first. Never creates a file or a table. A file that
    // leads out of the write root of platform/files is not opened at all; one the program may
    // not write (a read-only medium, file or folder, or one that has another name) is opened
    // for reading only.
    // The first open of a file in a run checks it (PRAGMA quick_check) unless the run trusts
    // it as it is (beginRun); a damaged one is opened for reading only.
    void open();
    void open(std::string databaseName, std::string recordSource);
    bool isOpen() const;
    // Why the last open failed, as it said it ("" when it did not, or none was made).
    const std::string& openFailure() const { return openFailure_; }
    // A use of a source whose last open failed fails with that open's description.
    // Writes what is pending (as the PendingOnLeave rule says) and closes.
    void close();
    // Why nothing can be stored through this source ("" when it can): the file at the path is
    // no longer the one its connection opened (removed, replaced, cut or written in place by
    // someone else: the connection then lets go, see holdConnections), the file is damaged
    // (found at its check or by any later read in this run), it, its folder or its medium
    // is read-only, or it leads out of the write root or has another name (files::checkLinks).
    // Asked again before every write, and the write then fails with this description.
    std::string writeRefusal() const;
    // Whether the file is held damaged; a check of it under way (checkAside) answers first (one set
    // going after a write, checkWrittenAside, does not).
    bool damaged() const;
    // Waits for the answer of a check of the file under way (checkAside), as a write does; its
    // notice is taken as answeredChecks gives it.
    void awaitCheck() const;
    // Writes what is pending, closes and opens again on the first record. A connection that
    // an open would give back as it is (see openedAsAnOpenWould) is kept, and the first record
    // read again through it.
    void refresh();

    // ---- fields ----
    // Field names in the table's column order (the hidden key left out).
    const std::vector<std::string>& fieldNames() const;
    // Field names are matched without regard to ASCII letter case.
    bool hasField(std::string_view name) const;
    // The field of the current record (of the pending record while adding, with the
    // edits not yet stored while editing).
    std::string field(std::string_view name) const;
    // Writes a field of the current record; starts an edit when none is pending.
    void setField(std::string_view name, std::string_view value);
    // The place of a field among fieldNames(), or nothing for a table without it: a bound
    // window shows every box, and finds each box's field once while its table stays open.
    std::optional<std::size_t> fieldIndexIfAny(std::string_view name) const;
    // Changes at every open: a place found before stays good while it does not.
    std::uint64_t opening() const { return opening_; }
    // field() and setField() by that place.
    const std::string& fieldAt(std::size_t index) const;
    void setFieldAt(std::size_t index, std::string_view value);

    // ---- position ----
    bool bof() const;
    bool eof() const;
    // True when there is a record to read: a stored one, or the pending one while adding.
    bool hasCurrent() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // While adding, the bookmark of the record that was current before add new.
    Bookmark bookmark() const;
    void moveTo(const Bookmark& mark);
    // The record stored by the last update.
    Bookmark lastModified() const;
    // After a move that failed on a page the disk does not read (heldUnreadable): on to the
    // nearest record after the current one (`forward`) or before it that reads, past those the
    // disk fails; `fromTheEnd`: the first (last) record that reads. False where none reads there:
    // the position stays.
    bool movePastUnreadable(bool forward, bool fromTheEnd = false);
    // Number of stored records (counts the table: not for every keystroke).
    std::int64_t recordCount() const;
    // Whether the table holds no record: its first alone is read.
    bool tableEmpty() const;

    // ---- finding ----
    // First record in table order that matches; on no match, noMatch() is true and the
    // position stays where it was.
    void findFirst(const Criterion& criterion);
    // The next match after the current record.
    void findNext(const Criterion& criterion);
    bool noMatch() const { return noMatch_; }
    // The query plan of a find (for checking that a key search uses its index).
    std::string queryPlan(const Criterion& criterion) const;

    // ---- changes ----
    // A blank pending record becomes current; fields marked as numbered by the database
    // get the next number. Stored by update (or by a move, as PendingOnLeave says).
    void addNew();
    // Stores the pending add or edit in one transaction. After storing an add the source
    // returns to the record that was current before add new. Nothing pending: no-op.
    void update();
    // Drops the pending add or edit; after an add the source returns to where it was.
    void cancelUpdate();
    // update(), with `owed` added to the database's journal in the same transaction.
    void update(const std::vector<JournalEntry>& owed);
    // What the journal holds, in the order it was stored.
    std::vector<JournalEntry> journal() const;
    // Removes done entries from the journal, in one transaction.
    void forget(const std::vector<std::int64_t>& journalIds);
    // Which of the program's writes the file has seen: each write the program makes changes it
    // (a count of them, and a random part), none of another program's.
    std::uint32_t writeMark() const;
    // Writes into the file each record owed to this table (oweRecord, oweAddedRecords) that it
    // lacks (no record there with every field alike), in one transaction, and lets the record of
    // them go; gives how many of them the file holds now, written or found there (brought back with
    // its log). Only into a file that checks sound now: its check answered, neither damaged nor held
    // unreadable. Any other file writes nothing, and they stay owed (0).
    std::size_t writeOwed();
    // The records a clean end tied to this table's file, settled by what it holds now (the layer
    // calls it once the start's check has passed on the file with no log beside it): one alike in
    // every field goes without a word; one it lacks, or holds otherwise, is written in (the other
    // form kept aside) and stays owed until a later check sees it. `markAtStart`: the file's write
    // mark as the start found it, which tells whether the keys they were tied with are this file's.
    // Gives what is to be told.
    std::vector<std::string> settleTied(std::optional<std::uint32_t> markAtStart);
    // Deletes the current record in one transaction; there is then no current record until
    // a move. While adding, it drops the pending record instead.
    void deleteCurrent();
    EditMode editMode() const { return mode_; }
    void setPendingOnLeave(PendingOnLeave rule) { pendingOnLeave_ = rule; }
    PendingOnLeave pendingOnLeave() const { return pendingOnLeave_; }

    // ---- watchers ----
    // Watchers are called in the order they were added; one that throws stops the
    // operation before anything changed.
    int watch(Watcher watcher);
    void unwatch(int id);

private:
    struct Connection;
    enum class Place { BeforeFirst, AfterLast, OnRecord, OnDeleted };
    struct Position {
        Place place = Place::BeforeFirst;
        bool bof = true;
        bool eof = true;
        std::int64_t key = 0;
        // On the record at `key`, whose values are read at their first use: a store returns
        // to a record that the next move often leaves unread.
        bool unread = false;
    };

    void requireOpen() const;
    void openConnection();
    // Stands on the first record of the table just opened, nothing pending.
    void standOnFirst();
    // Whether the open connection is the one an open would give now: the same file and table
    // under the same names, kept by the run, untouched by others, no link made since.
    bool openedAsAnOpenWould() const;
    std::size_t fieldIndex(std::string_view name) const;
    const std::string& valueAt(std::size_t i) const;
    void setAt(std::size_t i, std::string_view value);
    void notify(Notice notice);
    // Runs `action`; when it fails after the record or its position changed (a pending
    // record stored or dropped on the way), tells the watchers, so that bound boxes never
    // keep showing a record the source has left.
    template <class Action>
    void showOnFailure(Action&& action);
    void leave(Notice notice);
    void storePending();
    void refuseWrites() const;
    // After a commit: what it stored (`row`, or nothing for a deleted key) is remembered for
    // the run, and the file is checked to be still the one the connection opened.
    void remember(std::int64_t key, const std::vector<std::string>* row, bool added = false);
    void written();
    // After a store: the record as stored, read back without the engine while the file is
    // unchanged since.
    void lastStored(std::int64_t key, std::vector<std::string> row);
    void addToJournal(const std::vector<JournalEntry>& owed);
    // An owed record as a row of the table, in its order ("" for a field not given).
    std::vector<std::string> rowOf(const std::vector<std::string>& fields,
                                   const std::vector<std::string>& values) const;
    // The key of a record of the table alike in every field to `row` (a field not given reads as "").
    std::optional<std::int64_t> alikeKey(const std::vector<std::string>& row) const;
    const std::vector<JournalEntry>* owedWithUpdate_ = nullptr;
    void dropPending();
    void restoreAfterAdd();
    // Reads the record of an unread position now (or finds it deleted).
    void readOwed() const;
    void readNow();
    bool load(int which, std::int64_t key);
    void placeAtEnd(Place place);
    std::int64_t nextNumber(std::size_t field) const;
    std::optional<std::int64_t> findKey(const Criterion& criterion, std::int64_t after) const;
    std::string findSql(const Criterion& criterion, std::size_t field) const;
    // The key after (`forward`) or before `key` without the record: nothing where there is none.
    std::optional<std::int64_t> keyBeside(std::int64_t key, bool forward);
    [[noreturn]] void raiseNoCurrent() const;

    std::string databaseName_;
    std::string recordSource_;
    std::unique_ptr<Connection> conn_;
    std::string openFailure_;  // why the last open failed ("" when it did not)
    std::uint64_t opening_ = 0;

    Position pos_;
    std::vector<std::string> values_;  // the current stored record
    std::vector<std::string> read_;    // the record read before it: room for the next read
    // The engine's version of the file `values_` were read from, and the pending edit's record.
    std::optional<unsigned> valuesRead_, editedFrom_;
    EditMode mode_ = EditMode::None;
    std::vector<std::string> pending_;
    std::vector<bool> dirty_;
    std::vector<std::int64_t> numbered_;  // numbers handed out by add new, per field
    Position beforeAdd_;
    bool noMatch_ = false;
    Bookmark lastModified_;
    PendingOnLeave pendingOnLeave_ = PendingOnLeave::Store;
    std::map<int, Watcher> watchers_;
    int nextWatcher_ = 1;
};

// ---- the check of a database at its first open ----
// The check reads the whole file, so a run need not repeat it for a file exactly as the last
// clean end of the program left it: that end keeps `soundStamps()` and the next run begins
// with them. Everything else (a file changed, replaced or left open since, one never
// stamped) is checked at its first open.

// The run before the one begun ended as a run ends (its end kept the stamps), not cut short: a log
// left beside a file since was kept by that end, and is named so where it is set aside.
void lastRunEnded(bool ended);
// Begins a run: nothing is opened or checked yet (a connection kept from before is not handed
// out again); `trusted` are the stamps of the last clean end (lines as soundStamps gives
// them; any other line is ignored).
void beginRun(const std::vector<std::string>& trusted);
// The files opened in this run that were not found damaged, each as it is now: one the run
// wrote, or one changed since the run last knew it sound, only when it passes
// passesQuickCheck now; one only read and as it was then, without a new check. And the
// trusted ones not opened (as the last clean end checked them). One not closed by every
// source is left out (taken when all are closed).
std::vector<std::string> soundStamps();
// The check of a file the run does not read yet, set going aside: on a connection and a
// thread of its own, so that the caller goes on (shows its first window) meanwhile. Nothing
// starts for a file the run trusts as it is or has checked already. The file may be opened
// and read meanwhile; every write to it waits for the answer, so no write reaches it before;
// checkAnswers takes the answers.
// `table` is the table the program reads there: a file without it is told as an open would.
// Throws as an open does for a file through a link out.
void checkAside(const std::string& path, const std::string& table);
// Sets going aside, as checkAside does, the check the clean end needs of each file written since
// the last call (the program calls it at the end of each event): with its log, on a connection
// and a thread of its own, giving way to the program's events. No write waits for it; a later
// write stops it and owes another. While what it saw stands (the file, its log, and the run's
// writes of it), the clean end checks the file no more. Nothing starts for a file found damaged,
// or one checked as it is now.
void checkWrittenAside();
// Waits for every check set going aside and gives what they found, each as the open of the
// file would have said it (damage, not a database, no such table), once. `wait` spends each
// step of the wait (the windows drawn meanwhile); without it the call blocks.
std::vector<std::string> checkAnswers(const std::function<void(int ms)>& wait = nullptr);
// What the checks that have answered so far found, as checkAnswers gives it; never waits.
std::vector<std::string> answeredChecks();
// The observer was told `told` (notices checkAnswers or answeredChecks gave): a copy or a log
// kept aside that one of them names is not told again at a later start. Until then every start
// tells it, however the run before it ended.
void noticesTold(const std::vector<std::string>& told);
// The program's thread answers an event from the making of this to its end: the checks aside
// give way to it meanwhile, so that the observer's click is answered at once; for
// `kGiveWayMs` at most, so that an event that lasts (a window waiting for the user inside
// it) does not hold them up. Not while a wait for their answer (awaitAside) runs, nor for an
// event answered inside that wait (a timer of the wait window): nobody's input is answered
// then. One made inside another (an event inside a modal window's) gives way from its own
// making, and the outer one's start holds again after it.
class EventUnderWay {
public:
    static constexpr int kGiveWayMs = 500;
    EventUnderWay();
    ~EventUnderWay();
    EventUnderWay(const EventUnderWay&) = delete;
    EventUnderWay& operator=(const EventUnderWay&) = delete;

private:
    std::int64_t outer_;  // the start of the event this one is inside (0: none)
};
// Whether the database file passes the engine's quick check (PRAGMA quick_check) now, read
// on a connection of its own, whether or not a source has it open. A file that cannot be
// read does not.
bool passesQuickCheck(const std::string& path);
// Whether the file is sound as the run relies on it now: as it was when the run last knew it
// sound, or changed since (written in place by another program, by the disk) and passing
// passesQuickCheck now. A file that does not is held damaged for the rest of the run; one whose
// read the disk fails is not damaged (what the run read of it stands), and is told once in the run;
// one held unreadable already is taken as the run read it, without a check.
bool soundNow(const std::string& path);
// Whether a read of the file failed on the disk in this run, and no check of it has passed since:
// what cannot be had of it is the disk's fault, never one to mend from the backup.
bool heldUnreadable(const std::string& path);

// ---- a part of a file the disk does not read ----
// The file at `path` holds settings read at the start, which the day's work does not change: the
// words of a part of it the disk does not read send the observer to their backup.
void holdsSettings(const std::string& path);
// What is told of a part of the file at `path` the disk does not read, at every door that meets it
// (a check, a read, a write refused, a report kept in place of its store, a station not read): what
// the file holds (holdsSettings, oweAddedRecords, else the day's work), which page the disk failed
// (its first, one of the log beside it, another), and what became of the report (`fate`).
std::string failingPageNotice(const std::string& path, msg::ReportFate fate);
// What is told of the file at `path` found damaged, at every door that finds it: the backup to put
// back, and how many reports the program holds for it (kept beside it), which go into that backup.
std::string damagedNotice(const std::string& path);

// ---- records owed to a file the disk does not read ----
// What the run stores in a file held unreadable lives in the log beside it alone, which whatever
// the observer then does about the disk may set aside: so the records added to the table of the
// file named here are kept as well in a record of the program's own beside it ("<file>-owed":
// lines appended through platform/files and flushed, each with its sum, so that a line cut short
// is no record), until a file that checks sound holds them (RecordSource::writeOwed). Kept from
// the moment the file took one into its log while held unreadable, and for those the run had
// stored before, when the hold begins. A record whose store needed a page the disk does not read
// is kept there in place of the store (oweRecord), with the writes it owes.
// `owner` names whose records they are (words the caller knows the file by, "" for one it does not
// know): the record begins with them, and records that name another owner, found beside the file,
// are not written into it: they are kept aside as found and told, as are lines that do not read.
void oweAddedRecords(const std::string& path, const std::string& table,
                     const std::vector<std::string>& owner = {});
struct OwedRecord {
    std::string table;
    std::vector<std::string> fields, values;
};
// Keeps `record` owed to the database file at `path` with the writes it owes (`writes`, their ids
// not kept), flushed to the disk when it returns; throws as platform/files does when it cannot.
void oweRecord(const std::string& path, const OwedRecord& record, const std::vector<JournalEntry>& writes);
// Records owed beside the file that the disk would not take there (full, read-only, a write error)
// are held by the program alone, in the log of the file and nowhere else on the disk: written there
// at every later append, and by these, where the disk takes them now. How many reports are still
// held so, with the files layer's words for the last refusal.
struct HeldOnly {
    std::size_t reports = 0;
    std::string why;
};
HeldOnly keepHeldOnly(const std::string& path);
// The words for every file whose reports the program alone still holds at its end, each tried
// once more first ("" for none): what the observer is asked before the program ends.
std::string heldOnlyAtEnd();
// The words for every file whose log the run's end could not fold into it (the disk full, or
// refusing the write), "" for none, once the connections have closed: its reports are safe in the
// log beside it, which the next start folds; until then the file alone is no backup.
std::string unfoldedAtEnd();
// How many records are owed to the file (a record owed twice, alike in every field, counts once).
std::size_t recordsOwed(const std::string& path);
// The writes still owed beside the file, in the order they were owed, each with an id of its own
// (below zero) for forgetOwedWrites, which forgets those done.
std::vector<JournalEntry> owedWrites(const std::string& path);
void forgetOwedWrites(const std::string& path, const std::vector<std::int64_t>& ids);
// Where a run that has ended kept what it had stored in the file, when the file left its path
// after that run's last write and nothing told it then ("" for none).
std::string keptCopyOf(const std::string& path);
// Whether a file marked `now` (RecordSource::writeMark) is the file that was marked `then`, or
// it as the program wrote it since: not an older copy of it put back, nor another file.
bool writtenSince(std::uint32_t now, std::uint32_t then);
// Whether a connection of this run let go of the file because someone else changed it (put
// another file in its place, cut or overwrote it): what was read from it before is not what
// it holds now.
bool changedByOthersInRun(const std::string& path);
// What such a connection tells of the file it let go, with a write that went on into the file
// now at the path: what happened to it, and where what the run had stored in it was kept.
std::string letGoNotice(const std::string& path);
// How many files this run has checked (the clean end's checks included).
std::size_t checksMade();
// How many checks of the whole file at `path` this run made.
std::size_t checksMade(const std::string& path);
// A seam for tests: called before a check aside starts its thread; it may throw as a thread
// that cannot be had does (std::system_error).
extern std::function<void()> checkThreadFaultForTests;
// A seam for tests: a copy is called on the thread of each check aside set going from then on,
// before the check begins, with the stop of a check the run's end stops unanswered (a start's check
// of a file a clean end tied reports to; else null); it may hold the check there.
extern std::function<void(const std::atomic<bool>* stop)> checkHeldForTests;
// A seam for tests: the same, once the check has read the file and before it answers.
extern std::function<void()> checkReadForTests;
// A seam for tests: while it answers true for "header" or "log", a read of a database's header
// through the engine's handle of it, or of a log left beside it, fails as the disk's read would.
extern std::function<bool(std::string_view read)> readFaultForTests;
// A seam for tests: asked before each read the engine makes of a file (its descriptor, where and
// how much), on the thread that reads; its answer fails that read as a failing disk does (EIO), or
// gives zeros in place of what the file holds.
enum class DiskRead { AsIs, Fails, Zeros };
extern std::function<DiskRead(int fd, std::int64_t at, std::size_t size)> diskReadFaultForTests;

// ---- connections of a run ----
// Holds every database file's connection open for a run of the program (one App, from its
// start to its end): the sources of a file share one connection, and a source's close or
// refresh leaves it open, so that a run opens each file once. Damage, a failed write, or a
// file replaced or made read-only meanwhile gives the next open a new connection. When
// the last holder lets go (two Apps at once, a second copy being refused, hold one run),
// every connection no source uses is closed (each folds its write-ahead log back into the
// file); one still in use closes with its last source. Without a holder every source has
// its own connection.
// A connection whose file left its path (removed, moved away, replaced, cut or written in
// place by someone else) lets go as soon as that is found (before a write, at an open, at
// its close): what the run stored through it is copied into a folder "KEPT-<date>-<time>"
// beside the file, its write-ahead log is folded into its own file only where that file is
// untouched and never into the file now at the path, and it closes; every later use of it is
// refused with a notice naming the file and the copy. The next open takes the file now
// there; when it is a kept connection's first word of the loss, that open refuses once.
[[nodiscard]] std::shared_ptr<void> holdConnections();
// How many connections are kept for the run now.
std::size_t keptConnections();

// While one lives (on its thread), a database found writable (its medium, the file and its
// folder) is not asked again before a write until the program has written a database, a
// database has failed, or a connection has let its file go: a commit's plan, its store and
// an open just before a write ask once. Every other check of a write is still made.
class WritableFoundOnce {
public:
    WritableFoundOnce();
    ~WritableFoundOnce();
    WritableFoundOnce(const WritableFoundOnce&) = delete;
    WritableFoundOnce& operator=(const WritableFoundOnce&) = delete;
};

// ---- creating databases (the first run) ----
struct ColumnDef {
    std::string name;
    bool numbered = false;  // the database numbers new records: 1, 2, 3 ...
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<std::string> indexed;            // columns searched by StartsWith
    std::vector<std::vector<std::string>> rows;  // first records, values in column order
};

// Creates a new database file holding the tables and their first records. The file is
// built under a temporary name in the same folder and renamed into place when complete,
// so an interrupted creation leaves no file at `path`. The folder must exist; an existing
// file is never replaced.
void createDatabase(std::string_view path, const std::vector<TableDef>& tables);

// Told when an operation begins to wait for a database that another program holds (the
// path, as it is on disk): the wait shows, and ends in the notice that names the file.
extern std::function<void(const std::string& path)> onLockWait;
// Spends one step of such a wait (the milliseconds given) in place of a plain sleep: the
// program draws its windows and runs its timers meanwhile, but never a statement of its own.
extern std::function<void(int ms)> whileLockWaits;

}  // namespace platform::db
