#pragma once
// What the run knows of each database file (not for use outside platform/db): one record a file,
// by its real path, whose members are the only ways to change it, and the run that keeps them.
// Everything here is the program's thread's: a check aside works on copies of what it is given
// and answers through its future (AsideCheck).
#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/RecordSource.h"

namespace SQLite {
class Database;
}

namespace platform::db::detail {

// What a check saw of a file: the stamps (stampOf) of the file and of its log as it began, how
// many writes of the run had begun on the file by then, and how many holds had begun on it (a read
// failed, damage found, the file let go). While all four stand, the file and its log are as the
// check read them.
struct Seen {
    std::string file, log;
    std::size_t writes = 0;
    std::size_t holds = 0;
    bool operator==(const Seen&) const = default;
};

// What a check of a whole file found.
enum class Whole {
    Sound,
    Damaged,     // a page that reads, wrong; or no database at all
    Unreadable,  // pages the disk could not read, and nothing else wrong
    Unchecked,   // held by another program, or not opened
};

// What the record beside a file ("<file>-owed", Owed.cpp) holds, as read: the lines that read whole,
// and what they say.
struct OwedLines {
    struct Record {
        std::string id;
        OwedRecord record;
    };
    struct Write {
        std::string id, n;
        JournalEntry entry;
    };
    // Where a clean end tied a record: the file's write mark then (none for a tie of an earlier
    // version), and the record's key in it.
    struct Tie {
        std::optional<std::uint32_t> mark;
        std::optional<std::int64_t> key;
    };
    std::vector<Record> records;
    std::vector<Write> writes;       // not yet done, in order
    std::vector<std::string> lines;  // every record line that reads whole, as it stands
    std::set<std::pair<std::string, std::string>> done;
    std::map<std::string, Tie> tiedTo;  // by record id: the last tie of it
    // Whose records they are, and that line as it stands (none in a file of an earlier version).
    std::vector<std::string> owner;
    std::string ownerLine;
    // Lines that do not read (changed, or cut short: the last one without its end among them).
    std::size_t unread = 0;
    // Those lines are in this file alone (keeping them aside failed): nothing may write it anew.
    bool asFound = false;
};

// What the run knows of one database file. A file found damaged is never held unreadable as well:
// the hold is one of the two, or none.
class FileRecord {
public:
    explicit FileRecord(std::string path) : path_(std::move(path)) {}
    const std::string& path() const noexcept { return path_; }

    // ---- what is known ----
    bool opened() const noexcept { return identity_.has_value(); }
    bool damaged() const noexcept { return hold_ == Hold::Damaged; }
    // A read of it failed on the disk, and no check has passed since: nothing folds its log into it.
    bool heldUnreadable() const noexcept { return hold_ == Hold::Unreadable; }
    // Whether nothing may fold its log into it now: found damaged, or held unreadable.
    bool logsHeld() const noexcept { return hold_ != Hold::None; }
    bool written() const noexcept { return writes_ > 0; }
    std::size_t writes() const noexcept { return writes_; }
    // Known sound as it is with this stamp (trusted as it was, or checked).
    bool soundAs(const std::string& stamp) const { return sound_ && *sound_ == stamp; }
    // The last check that passed saw the file and its log as `now`: the clean end's check is made.
    bool passedAs(const Seen& now) const { return passed_ && *passed_ == now; }
    // Whether the clean end checks it again: the run wrote it, or it changed since the run last knew
    // it sound (damaged by another process, by the disk).
    bool checkedAgainAtEnd() const;
    // Its stamp at the last clean end, when that vouched for it.
    const std::optional<std::string>& trusted() const noexcept { return trusted_; }
    // The notice of a connection that let go of it (changed by others in the run), when one did.
    const std::optional<std::string>& letGoNotice() const noexcept { return letGo_; }
    // The table (lower-case) whose records the run adds are owed while it is held unreadable.
    const std::optional<std::string>& owing() const noexcept { return owing_; }
    // Whose the records kept beside it are (the station and the file), as the run named them; empty
    // where it named none.
    const std::vector<std::string>& owner() const noexcept { return owner_; }
    bool holdsSettings() const noexcept { return settings_; }
    // Lines owed beside it that the disk would not take there (held by the program alone: the
    // records in the log of the file and nowhere else), and the files layer's words for the last
    // refusal. Written there before anything else is appended.
    const std::vector<std::string>& heldOnly() const noexcept { return heldOnly_; }
    const std::string& heldOnlyWhy() const noexcept { return heldOnlyWhy_; }
    // Checked by the clean end before the run's connections closed.
    bool checkedAtEnd() const noexcept { return atEnd_.has_value(); }
    // That check passed, and the file is as the closes left it.
    std::optional<bool> passedAtEnd(const std::string& stamp) const {
        if (!atEnd_ || atEnd_->stamp != stamp) return std::nullopt;
        return atEnd_->passed;
    }
    std::size_t checks() const noexcept { return checks_; }
    // The lines of the record owed beside it whose records the run wrote back into it (or found
    // there): owed still, and tied to the file at the run's end with what it added.
    const std::vector<std::string>& owedUntilFolded() const noexcept { return owedUntilFolded_; }
    // How many holds have begun on it in the run (a read the disk failed, damage found, a let-go):
    // the stamp a check's answer is compared with (Seen::holds).
    std::size_t holdsBegun() const noexcept { return holds_; }
    // Whether the clean end owes beside it what the run added, in place of a check of the whole file
    // (oweAtEnd): the run added records to its owing table and changed nothing else of it in place, it
    // is neither held nor let go. Nor is it checked after each save: the next start's check is the
    // run's one, and the lines owed go once it passes on the file as the end left it (confirmOwed).
    bool owesAtEnd() const noexcept {
        return owing_ && written() && !inPlace_ && hold_ == Hold::None && !letGo_;
    }
    // The ids of the records owed beside it at the clean end, for the line that ties them to the file
    // as the closes left it.
    const std::vector<std::string>& owedAtEnd() const noexcept { return owedAtEnd_; }
    // The record beside it ("<file>-owed") as the run last read it, while that file is as it was then
    // (`st`): none where it changed since, or was never read.
    const OwedLines* owedAsRead(const struct stat& st) const;

    // ---- the moves ----
    // Its stamp at the last clean end: an open finds it as it was then and checks nothing.
    void trust(std::string stamp) { trusted_ = std::move(stamp); }
    // An open of the file: whether it is the one that checks it (the first of the run, unless the
    // run trusts it as it is; or the first of another file put at the path, which is not held
    // damaged for what the one before it was).
    bool opens();
    // Not checked (held by another program): its next open checks it.
    void checkAtNextOpen() noexcept { identity_.reset(); }
    // Found sound with `stamp`: a hold of the disk's ends, and its logs fold again (releaseLogs).
    void markSound(const std::string& stamp);
    // Found damaged: held so for the rest of the run (but for another file put at the path), and every
    // connection of the process to it keeps its log at its close (keepLogs, `db` among them). What the
    // run stored in it (before its check answered) is owed beside it, for the backup.
    void markDamaged(SQLite::Database* db);
    // The disk failed a read of it: held until a check passes, nothing folding its log meanwhile, and
    // what the run added to its owing table kept beside it from the hold's start (oweRunsRecords).
    // Whether it is to be told now (once, until a check passes).
    bool holdUnreadable(SQLite::Database* db);
    // Whether a check that began with `began` speaks for the file now: no hold has begun since (a
    // read failed, damage found, the file let go). One that does not lifts nothing, and stands for
    // no check of the clean end.
    bool speaksFor(const Seen& began) const noexcept { return began.holds == holds_; }
    // Its log changed under a check by another program, which then could not read it whole (an
    // I/O error no failed read of the disk explains): held as holdUnreadable holds, the reports kept
    // beside it, but nothing of the disk told.
    void holdChanged(SQLite::Database* db) { beginHold(db); }
    // A check of the whole file that began with `began` answered `whole` (judged already): one that
    // passed stands for the clean end's while `began` does; one that met the disk's failure is the
    // run's one check of it.
    void checkAnswered(Whole whole, const Seen& began);
    // Whether the one check of a file held unreadable is to be set going now (and counts it so).
    bool checkHeldOnce() noexcept;
    // A write of the run begins on it: the clean end checks it again, after a check set going
    // after the write (Run::writeBegins stops one under way).
    void noteWrite() noexcept {
        ++writes_;
        checkOwed_ = true;
    }
    // The check after a write owed (a check read it while it changed): set going by the next
    // checkWrittenAside.
    void oweCheck() noexcept { checkOwed_ = true; }
    // The run edited or deleted a record it did not add, or wrote a table it does not owe: a backup
    // put back would lose that, so the clean end checks the file whole.
    void changesInPlace() noexcept { inPlace_ = true; }
    // A record the run added to its owing table (`fields`, the table's, and the values as stored);
    // `owed`: kept beside the file already (written back from there).
    void added(std::int64_t key, const std::string& table, const std::vector<std::string>& fields,
               std::vector<std::string> values, bool owed = false);
    // A record the start took from the log a cut run left beside the file (oweTakenLog): owed by the
    // run as its own adds are, but for damage found, which the backup and that log mend.
    void took(std::int64_t key, const std::string& table, const std::vector<std::string>& fields,
              std::vector<std::string> values) {
        added(key, table, fields, std::move(values));
        added_[key].taken = true;
    }
    // A record the run added, edited since: owed as it is now where it is not owed yet.
    void edited(std::int64_t key, std::vector<std::string> values) {
        if (const auto it = added_.find(key); it != added_.end()) it->second.values = std::move(values);
    }
    // A record the run added, deleted: owed no longer by the run (dropOwed forgets its line).
    void deleted(std::int64_t key) { added_.erase(key); }
    // Owes what the run added: its records not owed yet, appended beside the file in one write
    // (Owed.cpp). With `hold`, where the disk refuses them there the program holds them (holdOnly) and
    // they count as owed. The ids of their lines; none where the disk refused them without `hold`
    // (owed as before).
    // `ownOnly`: not what the start took from a cut run's log.
    std::optional<std::vector<std::string>> oweWhatTheRunAdded(bool hold, bool ownOnly = false);
    // The record beside it read as `lines`, that file found as `st`: kept until the file changes.
    OwedLines& owedRead(const struct stat& st, OwedLines lines);
    // The program appended to the record beside it, found as `before` and then as `after`: what was
    // read of it, where it was of the file as `before`, to take the lines in (none: forgotten).
    OwedLines* owedAppended(const struct stat& before, const struct stat& after);
    void forgetOwedRead() noexcept { owedRead_.reset(); }
    // What the run added owed beside it at the clean end: the records' ids, to be tied to the file the
    // run last opened at the path alone (its device and inode). Known sound by nobody: the next open
    // checks it (a later run's own, where none began anew).
    void owedAtEnd(std::vector<std::string> ids) {
        owedAtEnd_ = std::move(ids);
        heldAtEnd_ = identity_.value_or("");
        atEnd_ = AtEnd{false, ""};
        identity_.reset();
    }
    // The file the run held at its end, where its records owed then are to be tied.
    const std::string& heldAtEnd() const noexcept { return heldAtEnd_; }
    // The key in the file of a record owed beside it by its line's id (one the run added, or wrote
    // back), none where the run does not know it.
    std::optional<std::int64_t> keyOf(const std::string& id) const {
        const auto it = keyOfId_.find(id);
        return it == keyOfId_.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    }
    // Records a clean end tied to it, and the file's write mark as the start found it (none where it
    // did not read): the next check that passes on it with no log beside it has them settled by what
    // it holds (settleOwed).
    const std::optional<std::uint32_t>& markAtStart() const noexcept { return markAtStart_; }
    bool checkOwed() const noexcept { return checkOwed_; }
    // The check owed after a write taken: whether one is to be set going for the file as `now`
    // (neither held nor gone, and not as the last check that passed saw it).
    bool takeCheckAfterWrite(const Seen& now);
    // A connection let go of it (another file at the path, or it cut or written by another): what the
    // run added to the file that left, and wrote back into it, is owed to whichever file the next start
    // finds there, tied to none; what it owes at its end from now on is the new file's.
    void letGo(std::string notice);
    // Records owed beside it written back into it (or found there), their lines `lines`, and the keys
    // they have in it by id: owed until the next start's check has seen them in the file, as what the
    // run added is.
    void wroteBack(const std::vector<std::string>& lines, const std::map<std::string, std::int64_t>& keys) {
        owedUntilFolded_.insert(owedUntilFolded_.end(), lines.begin(), lines.end());
        keyOfId_.insert(keys.begin(), keys.end());
    }
    // The start found records a clean end tied to it, the file's write mark then `mark`.
    void tiedAtStart(std::optional<std::uint32_t> mark) { markAtStart_ = mark; }
    // A check passed on it with no log beside it: what a clean end tied to it is to be settled.
    void oweSettling() noexcept { settleDue_ = true; }
    // Whether that is to be done now (and takes it).
    bool takeSettling() noexcept { return std::exchange(settleDue_, false); }
    // Those lines tied to the file at the run's end (tieOwedAtEnd).
    void tied() noexcept { owedUntilFolded_.clear(); }
    // A later naming without an owner keeps the one named before.
    void oweAdded(std::string table, std::vector<std::string> owner) {
        owing_ = std::move(table);
        if (!owner.empty()) owner_ = std::move(owner);
    }
    void holdSettings() noexcept { settings_ = true; }
    // The disk refused lines owed beside it (`why`): the program holds them, after those it held.
    void holdOnly(const std::vector<std::string>& lines, std::string why) {
        heldOnly_.insert(heldOnly_.end(), lines.begin(), lines.end());
        heldOnlyWhy_ = std::move(why);
    }
    // What the program held is beside the file now, flushed there.
    void keptBeside() noexcept {
        heldOnly_.clear();
        heldOnlyWhy_.clear();
    }
    // A line held is owed no longer (its record deleted by the observer).
    void forgetHeld(const std::string& line) { std::erase(heldOnly_, line); }
    // The clean end's check before the connections close, and the file's stamp once they have.
    void checkedAtEnd(bool passed) { atEnd_ = AtEnd{passed, ""}; }
    void closedAtEnd(std::string stamp) {
        if (atEnd_) atEnd_->stamp = std::move(stamp);
    }
    void counted(int by) noexcept { checks_ += static_cast<std::size_t>(by); }
    // The end's fold of its log into it stopped by the disk (`error`, the system's): the file alone
    // is not whole until the next start folds what the log holds.
    void foldStopped(int error) noexcept { foldStopped_ = error; }
    int foldStoppedBy() const noexcept { return foldStopped_; }
    // The reports of it the program held (`now`) when the disk's fault was first worded in the run:
    // every later wording says the same number, so that the notice is told once.
    std::size_t heldWhenTold(std::size_t now) {
        if (!heldTold_) heldTold_ = now;
        return *heldTold_;
    }

private:
    enum class Hold { None, Unreadable, Damaged };
    void beginHold(SQLite::Database* db);
    struct AtEnd {
        bool passed = false;
        std::string stamp;
    };
    std::string path_;
    std::optional<std::string> identity_;  // opened in this run: which file (device and inode)
    Hold hold_ = Hold::None;
    bool unreadableTold_ = false;     // the disk's failure told, and no check passed since
    bool unreadableChecked_ = false;  // a whole check met (or is meeting) it held unreadable
    std::optional<std::string> trusted_;
    std::optional<std::string> sound_;  // its stamp when the run last knew it sound
    std::size_t writes_ = 0;            // writes of the run begun on it
    bool checkOwed_ = false;            // written since the last check set going after a write
    std::optional<Seen> passed_;        // what the last check that passed saw
    std::optional<std::string> letGo_;
    std::optional<std::string> owing_;
    std::vector<std::string> owner_;
    bool settings_ = false;  // settings read at the start (holdsSettings)
    std::vector<std::string> heldOnly_;
    std::string heldOnlyWhy_;
    std::optional<AtEnd> atEnd_;
    std::size_t checks_ = 0;  // whole checks made (or set going) of it
    std::size_t holds_ = 0;   // holds begun on it (holdsBegun)
    std::vector<std::string> owedUntilFolded_;
    bool inPlace_ = false;                // changesInPlace
    std::vector<std::string> owedAtEnd_;  // owedAtEnd
    std::string heldAtEnd_;
    std::map<std::string, std::int64_t> keyOfId_;
    std::optional<std::uint32_t> markAtStart_;
    bool settleDue_ = false;
    int foldStopped_ = 0;                  // foldStopped
    std::optional<std::size_t> heldTold_;  // heldWhenTold
    // What the run added to the owing table, by key: the values, and whether they are owed yet.
    struct Added {
        std::vector<std::string> fields, values;
        bool owed = false;
        bool taken = false;  // took
    };
    std::string addedTable_;  // as spelled in the file
    std::map<std::int64_t, Added> added_;
    // The record beside it as read, with that file's identity, size and time of change then.
    struct OwedRead {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
        OwedLines lines;
    };
    std::optional<OwedRead> owedRead_;
};

// A check of a whole file on a connection of its own, on a thread of its own (checkAside, and
// checkWrittenAside after a write). The thread shares nothing with the program's thread but the
// answer, given through `code`, and `stop`: it works on copies of what it is given, touches
// nothing of the run, and is joined once the answer is in (awaitAside), and before a new run
// (beginRun) or the last holder of the run's connections (holdConnections) goes.
struct AsideCheck {
    std::string path;
    Seen seen;                     // the file as the check began
    std::string table;             // the table the program reads in it
    std::shared_future<int> code;  // SQLITE_OK, the engine's error, or kNotPassed / kNoTable
    std::thread thread;            // none when the check ran on the caller's thread
    // Set going after a write (the check the clean end needs), not at the start: no write waits for
    // it, and a later write stops it (`stop`), its answer no longer the file's.
    bool afterWrite = false;
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    // A write of the file waits for its answer (the start's check); not for the one check of a file
    // a read found held unreadable (checkHeldAside), which may meet the disk's retries for long.
    bool awaited = true;
    // The start's check of a file a clean end tied reports to, and trusted no further: nothing the
    // observer does waits for it (not awaited), what it finds is told when it answers, and the run's
    // end stops it unanswered, the reports staying owed for the next start.
    bool settles = false;
};
// kUnreadable: the check met only pages the disk could not read (and what their loss hides).
// kChanged: the file or its log changed while a check after a write read them (its answer is of
// neither). kChangedUnder: a file or its log shorter than the engine knew it, no read of the disk
// failed (a log cut by another program): not the disk's.
constexpr int kNotPassed = -1, kNoTable = -2, kUnreadable = -3, kChanged = -4, kChangedUnder = -5;

// The run: a record of each file it meets, and what is not any one file's.
class Run {
public:
    // The file's record, made at its first use.
    FileRecord& file(const std::string& path) { return files_.try_emplace(path, path).first->second; }
    // The file's record, none where the run has not met it.
    const FileRecord* find(const std::string& path) const {
        const auto it = files_.find(path);
        return it == files_.end() ? nullptr : &it->second;
    }
    // Every record, by path.
    std::map<std::string, FileRecord>& files() noexcept { return files_; }
    // A write of the file begins (RecordSource::refuseWrites): noted, and a check after a write
    // under way stopped (its answer would not be the file's).
    void writeBegins(const std::string& path);
    // A check of the whole file made (`by` 1), or one set going that could not be (-1).
    void counted(const std::string& path, int by);
    std::size_t checks() const noexcept { return checks_; }

    std::vector<AsideCheck> aside;     // checks not yet answered
    std::vector<std::string> notices;  // what answered checks found, not yet told
    // The run before this one ended as a run ends (lastRunEnded): a log left beside a file then was
    // kept by its end.
    bool lastRunEnded = false;
    // The run's end has begun (endRun): nothing owed is settled any more.
    bool ending = false;
    // Notices of what notes beside the files name (LeftLog.h): the note and its line, dropped once
    // the notice is told (noticesTold).
    std::map<std::string, std::pair<std::string, std::string>> owedNotes;

private:
    std::map<std::string, FileRecord> files_;
    std::size_t checks_ = 0;
};
Run& run();

// Identity, size and change time of a file ("" for a file that is missing).
std::string stampOf(const std::string& path);
// The stamp of the log beside a file, "" for none or an empty one (as an open makes it).
std::string logStampOf(const std::string& path);
// The file at `path` and its log as they are now (a log with nothing in it is none).
Seen seenNow(const std::string& path);
// A database left open (its write-ahead log not yet folded back) is not as a clean end leaves it.
bool leftOpen(const std::string& path);

}  // namespace platform::db::detail
