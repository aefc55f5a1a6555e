#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ScopeGuard.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace platform::db {

std::function<void()> checkThreadFaultForTests;
std::function<void(const std::atomic<bool>* stop)> checkHeldForTests;
std::function<void()> checkReadForTests;

using namespace detail;

// ---- the check at the first open ----

namespace {
// A stamp line: the stamp, a tab, the path.
std::string stampLine(const std::string& path, const std::string& stamp) { return stamp + "\t" + path; }

// When the event the program's thread answers began (steady clock, ms; 0: none). Read by the
// checks aside on their threads.
std::atomic<std::int64_t> eventStart{0};
// How many waits for the answer of a check aside the program's thread is in. Every event
// answered meanwhile is the wait's own (a timer, a drawing: what the user does is dropped),
// so no check gives way to it.
std::atomic<int> waitsForAnswers{0};

// What a line of the engine's check names: a page whose read the disk failed, a page such a loss
// hides (one below it, never reached), or something wrong in a page that reads.
enum class Finding { ReadFailed, Hidden, Wrong };

// Told by what the check's reads met, not by the engine's words (it words a failed read in several
// ways: of a tree page, of an overflow list, of the free list): a line that names a page whose read
// failed is the disk's.
Finding findingOf(std::string_view line, const FailedPages& failed) {
    if (line.starts_with("Page ") && line.ends_with(" is never used")) return Finding::Hidden;
    for (std::size_t at = 0; at + 5 < line.size(); ++at) {
        const std::string_view word = line.substr(at, 5);
        if (word != "page " && word != "Page ") continue;
        std::uint64_t page = 0;
        std::size_t digits = 0;
        for (std::size_t i = at + 5; i < line.size() && digits < 10 && line[i] >= '0' && line[i] <= '9';
             ++i, ++digits)
            page = page * 10 + static_cast<std::uint64_t>(line[i] - '0');
        if (digits == 0) continue;
        if (failed.unknown || failed.pages.count(static_cast<std::uint32_t>(page)))
            return Finding::ReadFailed;
    }
    return Finding::Wrong;
}

// The engine's quick check through `db`, judged line by line (a row holds many, under a heading
// that names the database): SQLITE_OK; kNotPassed where a line names a page that reads but is
// wrong, whatever else fails, the check stopped by a failed read after it included; kUnreadable
// where the lines name pages whose read failed and what their loss hides, and nothing else. A
// check stopped before it found anything wrong throws the engine's error.
int checkRows(SQLite::Database& db) {
    SQLite::Statement check(db, "PRAGMA quick_check");
    bool ok = false;
    std::vector<std::string> lines;
    std::optional<SQLite::Exception> stopped;
    try {
        while (check.executeStep()) {
            const std::string row = check.getColumn(0).getString();
            for (std::size_t at = 0; at < row.size();) {
                const std::size_t end = std::min(row.find('\n', at), row.size());
                std::string line = row.substr(at, end - at);
                at = end + 1;
                if (line.empty() || line.starts_with("*** in database ")) continue;
                if (line == "ok")
                    ok = true;
                else
                    lines.push_back(std::move(line));
            }
        }
    } catch (const SQLite::Exception& e) {
        stopped = e;
    }
    // The reads the whole check failed, those after its lines included.
    const char* file = sqlite3_db_filename(db.getHandle(), "main");
    const FailedPages failed = failedPages(file ? file : "");
    bool unread = false, wrong = false;
    for (const std::string& line : lines) {
        const Finding found = findingOf(line, failed);
        unread = unread || found == Finding::ReadFailed;
        wrong = wrong || found == Finding::Wrong;
    }
    if (wrong) return kNotPassed;
    if (stopped) throw *stopped;
    if (unread) return kUnreadable;
    // Pages lost with no read failed: damage.
    return ok ? SQLITE_OK : kNotPassed;
}

// What a check of the whole file that began as `began` found, judged and kept as that check's answer
// (FileRecord::checkAnswered). `stamp`: the file's as the check began (now, when empty).
Verdict judgeCheck(const std::string& path, int found, SQLite::Database* db, const std::string& stamp,
                   const Seen& began) {
    // A hold begun since the check began (a read failed, damage found, the file let go) is of a file
    // the check did not read: its "sound" lifts nothing and is no check of the clean end.
    if (found == SQLITE_OK && !run().file(path).speaksFor(began)) return {Whole::Unchecked, ""};
    const Verdict v = judge(path, found, db, stamp);
    run().file(path).checkAnswered(v.whole, began);
    // Sound with no log beside it: what a clean end tied to it is settled by what it holds, at the end
    // of the event (settleOwed).
    if (v.whole == Whole::Sound && began.log.empty()) run().file(path).oweSettling();
    return v;
}

}  // namespace

void detail::checkAtFirstOpen(const std::string& path, SQLite::Database& db) {
    Run& r = run();
    if (!r.file(path).opens()) return;
    r.counted(path, 1);
    const Seen seen = seenNow(path);
    takeReadFailure();
    int found = SQLITE_OK;
    try {
        found = checkRows(db);
    } catch (const SQLite::Exception& e) {
        // A check stopped before it found anything wrong: by a read the disk failed (the engine
        // tells it as a malformed file), the disk's; else damage where the engine found it, and
        // otherwise (a file another program holds) told as the engine's errors are and checked at
        // its next open.
        const int primary = e.getErrorCode() & 0xff;
        const bool readFailed = takeReadFailure() && (primary == SQLITE_CORRUPT || primary == SQLITE_IOERR);
        if (!readFailed && primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
            r.file(path).checkAtNextOpen();
            raiseDb(e, path, &db);
        }
        found = readFailed ? kUnreadable : primary;
    }
    // Read all the same where it is the disk's (what can be read is sound): told once the event
    // ends, as damage is.
    Verdict v = judgeCheck(path, found, &db, seen.file, seen);
    if (!v.notice.empty()) r.notices.push_back(std::move(v.notice));
}

void beginRun(const std::vector<std::string>& trusted) {
    // What the last run's checks found is known to its connections before they close.
    awaitAside("", nullptr);
    Run& r = run();
    r = Run{};
    // Nothing of a run before is carried over: every file is opened, and checked, afresh.
    retireAll();
    forgetFailedPages();
    for (const std::string& line : trusted) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        r.file(line.substr(tab + 1)).trust(line.substr(0, tab));
    }
}

void detail::endRun() {
    // What the checks aside found is known before anything closes, and the files the run wrote are
    // checked with their logs: a damaged file's connections keep its log, and the backup the observer
    // puts back takes it. What a clean end tied and no event settled stays owed for the next start.
    run().ending = true;
    // The start's check of a file whose tied reports no event settled is not waited for: stopped, it
    // answers nothing, and they stay owed for the next start.
    for (AsideCheck& c : run().aside)
        if (c.settles && c.code.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            c.stop->store(true);
    awaitAside("", nullptr);
    std::vector<std::string> checked;
    try {
        checked = checkBeforeClose();
    } catch (...) {
        // Unchecked: the clean end vouches for nothing it has not checked.
    }
    // What the closes' folds met on the disk is theirs alone.
    forgetRefusedWrites();
    retireAll();
    try {
        noteFoldsStopped();
    } catch (...) {
        // Not told: the next start folds the log all the same.
    }
    try {
        stampAfterClose(checked);
    } catch (...) {
        // Checked again by the clean end, or at the next start.
    }
    try {
        tieOwedAtEnd();
    } catch (...) {
        // Owed as any other: the next start writes back what the file lacks.
    }
}

namespace {

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The engine's progress handler of a check aside: it sleeps while an event is answered (for
// EventUnderWay::kGiveWayMs of it at most), so that the check takes neither the processor
// nor the engine's shared locks from the program's thread meanwhile; never while the program
// waits for an answer. `stop` (an atomic<bool>, or none) set ends the check.
int giveWay(void* stop) {
    for (;;) {
        if (stop && static_cast<const std::atomic<bool>*>(stop)->load()) return 1;
        if (waitsForAnswers.load() > 0) return 0;
        const std::int64_t start = eventStart.load();
        if (start == 0 || steadyMs() - start >= EventUnderWay::kGiveWayMs) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// How a whole file is opened for its check. Where the program may write it, a connection of
// the usual kind: its close leaves no companion file behind (one for reading only leaves its
// -shm and -wal); a log left beside the file (one written for it: setAsideForeignLog came
// first) is read with it and left as it is, never folded into the file at the close. Elsewhere
// the file as it stands, written to by nobody (a file left open is not vouched for anyway).
// So the check writes nothing of the file. Decided on the program's own thread: the write root
// is read here.
struct CheckOpen {
    std::string name;
    int flags = 0;
    bool keepLog = false;  // a log left beside the file: read with it, never folded into it
};
CheckOpen checkOpen(const std::string& path) {
    noteDiskReads();
    struct stat log {};
    const bool logLeft = ::stat((path + "-wal").c_str(), &log) == 0 && log.st_size > 0;
    if (readOnlyReason(path).empty() && linkRefusal(path).empty())
        return {path, SQLite::OPEN_READWRITE, logLeft};
    return {immutableUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI};
}

// The engine's quick check of the whole file, and then whether it has `table` ("": any): SQLITE_OK,
// kNotPassed, kNoTable, or the engine's error. Touches nothing of the run: safe on any thread.
// `aside`: on a thread of its own, giving way to the program's events (never on the program's
// own thread: it would wait for itself); `stop` set ends it (SQLITE_INTERRUPT).
int quickCheck(const CheckOpen& how, const std::string& table, bool aside,
               std::atomic<bool>* stop = nullptr) noexcept {
    std::unique_ptr<SQLite::Database> db;
    takeReadFailure();
    const int code = [&]() noexcept {
        try {
            // Begun between the program's events, and giving way to them wherever the engine looks
            // up (not inside its walk of one tree).
            if (aside && giveWay(stop) != 0) return SQLITE_INTERRUPT;
            db = std::make_unique<SQLite::Database>(how.name, how.flags, 5000);
            if (how.keepLog) keepLogAtClose(db.get());
            constexpr int kStepsBetweenLooks = 1000;
            if (aside) sqlite3_progress_handler(db->getHandle(), kStepsBetweenLooks, giveWay, stop);
            if (const int rows = checkRows(*db); rows != SQLITE_OK) return rows;
            if (!table.empty()) {
                SQLite::Statement q(
                    *db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
                q.bind(1, table);
                if (!q.executeStep()) return kNoTable;
            }
            return SQLITE_OK;
        } catch (const SQLite::Exception& e) {
            const int primary = e.getErrorCode() & 0xff;
            // A page the disk could not read, which the engine tells as a malformed file.
            if (takeReadFailure() && (primary == SQLITE_CORRUPT || primary == SQLITE_IOERR))
                return kUnreadable;
            // A file or log shorter than the engine knew it, and no read of the disk failed: cut by
            // another program, not the disk's.
            if (e.getExtendedErrorCode() == SQLITE_IOERR_SHORT_READ) return kChangedUnder;
            return primary == SQLITE_OK ? kNotPassed : primary;
        } catch (...) {
            return kNotPassed;
        }
    }();
    // A file that did not pass keeps what its log holds: the check's close, where it is the last of
    // the file's in the process, would fold it into the file. An empty log folds nothing, and goes.
    if (code != SQLITE_OK && code != kNoTable && leftOpen(how.name)) keepLogAtClose(db.get());
    return code;
}

// What the answer of a check of the whole file says of it.
Whole wholeOf(int code, const std::string& path) {
    switch (code) {
        case SQLITE_OK:
            return Whole::Sound;
        case kNotPassed:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Whole::Damaged;
        case SQLITE_IOERR:
        case kChangedUnder:
            // Another program holding the file is no fault of the disk.
            return heldElsewhere(path) ? Whole::Unchecked : Whole::Unreadable;
        case kUnreadable:
            return Whole::Unreadable;
        default:
            // Held by another program (busy, locked), or not opened.
            return Whole::Unchecked;
    }
}

// What an answered check means for the run, and the notice it gives ("" for none).
std::string takeAnswer(const AsideCheck& c, int code) {
    FileRecord& f = run().file(c.path);
    // Stopped by the run's end: it answers nothing, and what it was to settle stays owed.
    if (c.settles && c.stop->load()) return "";
    // Changed while it was read: checked again by the next check set going.
    if (code == kChanged) {
        f.oweCheck();
        return "";
    }
    // The table is looked for in a file that passed.
    const Verdict v = judgeCheck(c.path, code == kNoTable ? SQLITE_OK : code, nullptr, c.seen.file, c.seen);
    // One after a write looks for no table; one that did not answer (a later write stopped it, another
    // program held the file) leaves the clean end's check.
    if (c.afterWrite) return v.notice;
    if (code == kNoTable && v.whole == Whole::Sound) return msg::missingTable(c.table, c.path);
    // Not checked (held by another program): its first open checks it and tells what it meets. (One
    // that spoke for the file before a hold began leaves it to the hold.)
    if (v.whole == Whole::Unchecked && f.speaksFor(c.seen)) f.checkAtNextOpen();
    return v.notice;
}

}  // namespace

Verdict detail::judge(const std::string& path, int found, SQLite::Database* db, const std::string& stamp) {
    FileRecord& f = run().file(path);
    // Damage found in the run stands for the rest of it, whatever a later check or read finds.
    Verdict v{f.damaged() ? Whole::Damaged : wholeOf(found, path), ""};
    switch (v.whole) {
        case Whole::Sound:
            f.markSound(stamp.empty() ? stampOf(path) : stamp);
            break;
        case Whole::Damaged:
            f.markDamaged(db);
            v.notice = found == SQLITE_NOTADB ? msg::notADatabase(path) : damagedNotice(path);
            break;
        case Whole::Unreadable:
            // Not damage: what reads is read, and nothing is folded into the file until a check
            // passes; what the run stored in it is kept owed beside it from now on. Checked once in
            // the run and at the clean end; told once in a run.
            // A log another program cut under a check: held the same, its reports kept beside the
            // file, but no disk's words where no read of the disk failed.
            if (found == kChangedUnder)
                f.holdChanged(db);
            else if (f.holdUnreadable(db))
                v.notice = failingPageNotice(path, msg::ReportFate::NoReport);
            break;
        case Whole::Unchecked:
            break;
    }
    return v;
}

Verdict detail::checkWhole(const std::string& path, SQLite::Database* db, const std::string& stamp) {
    run().counted(path, 1);
    const Seen seen = seenNow(path);
    const Verdict v = judgeCheck(path, quickCheck(checkOpen(path), "", false), db, stamp, seen);
    return v;
}

namespace {

// Takes the answer of the check at `it`, which has answered, out of the run's list; its
// notice is kept for checkAnswers.
void takeAnswerAt(std::vector<AsideCheck>::iterator it) {
    if (it->thread.joinable()) it->thread.join();
    const AsideCheck c = std::move(*it);
    run().aside.erase(it);
    if (std::string notice = takeAnswer(c, c.code.get()); !notice.empty())
        run().notices.push_back(std::move(notice));
}

}  // namespace

// Its notice is kept for checkAnswers. `wait` spends each step of the wait (none: blocks).
void detail::awaitAside(const std::string& path, const std::function<void(int ms)>& wait) {
    constexpr int kStepMs = 10;
    // Neither to the event that waits nor to those its steps answer (the wait window's
    // timers): a check given way to them would advance only between their ticks.
    ++waitsForAnswers;
    ScopeExit resumed([] { --waitsForAnswers; });
    for (;;) {
        auto& aside = run().aside;
        // The file's own: one after a write, or the one check of a file held unreadable, is waited
        // for by no write, only by the end.
        auto it = std::find_if(aside.begin(), aside.end(), [&](const AsideCheck& c) {
            return path.empty() || (c.path == path && c.awaited && !c.afterWrite);
        });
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
        takeAnswerAt(it);
    }
}

bool passesQuickCheck(const std::string& path) { return quickCheck(checkOpen(path), "", false) == SQLITE_OK; }

namespace {

// Sets the check `c` going on a thread of its own, giving way to the program's events. Where no
// thread can be had (a limit of threads or of memory), the check of a start runs here and answers
// the same; one after a write is left to the clean end.
void setGoing(AsideCheck c, const std::string& path) {
    run().counted(path, 1);
    // The thread is given copies: the way to open the file (decided here, where the write root
    // is read), the table and the stop.
    auto task = std::make_shared<std::packaged_task<int(bool)>>(
        [how = checkOpen(path), table = c.table, stop = c.stop, held = checkHeldForTests,
         read = checkReadForTests, path, afterWrite = c.afterWrite, settles = c.settles](bool onItsThread) {
            if (onItsThread && held) held(settles ? stop.get() : nullptr);
            const std::string file = stampOf(path), log = logStampOf(path);
            const int code = quickCheck(how, table, onItsThread, stop.get());
            if (onItsThread && read) read();
            // After a write, while the program goes on: a file that changed as it was read (another
            // put in its place, a copy over it, a write) was not read as one.
            return !afterWrite || (stampOf(path) == file && logStampOf(path) == log) ? code : kChanged;
        });
    c.code = task->get_future().share();
    try {
        if (checkThreadFaultForTests) checkThreadFaultForTests();
        if (sqlite3_threadsafe() == 0) throw std::runtime_error("one thread only");
        c.thread = std::thread([task] { (*task)(true); });
    } catch (const std::exception&) {
        if (c.afterWrite) {
            run().counted(path, -1);
            return;
        }
        (*task)(false);
    }
    run().aside.push_back(std::move(c));
}

}  // namespace

void checkAside(const std::string& name, const std::string& table) {
    const std::string path = platform::files::resolvePath(name);
    // Not even read through a link out, as an open refuses it.
    platform::files::checkLinkOut(path);
    if (platform::files::isFile(path)) tellKeptAfterRun(path);
    // A file whose header cannot be read is not read with its log: its first open tells it.
    if (setAsideForeignLog(path) == LogVerdict::LeftUnread) return;
    if (!run().file(path).opens()) return;
    AsideCheck c{path, seenNow(path), table, {}, {}};
    // A file a clean end tied reports to, and left with no log beside it (a run cut since leaves
    // one): the observer's reads and saves go on as after a run that saved nothing, its check
    // answering when it comes (what the run stores meanwhile is owed).
    if (noteTiedAtStart(path) && !leftOpen(path)) {
        c.awaited = false;
        c.settles = true;
    }
    setGoing(std::move(c), path);
}

void checkWrittenAside() {
    Run& r = run();
    for (auto& [path, f] : r.files()) {
        if (!f.checkOwed()) continue;
        // One check of a file at a time: one a later write stopped is followed once it has answered.
        if (std::any_of(r.aside.begin(), r.aside.end(), [&](const AsideCheck& c) { return c.path == path; }))
            continue;
        const Seen seen = seenNow(path);
        if (!f.takeCheckAfterWrite(seen)) continue;
        AsideCheck c{path, seen, "", {}, {}};
        c.afterWrite = true;
        setGoing(std::move(c), path);
    }
}

void detail::checkHeldAside(const std::string& path) {
    // Once in the run: a disk that retries a bad sector may take seconds a read, and the writes go
    // on meanwhile (into the log, or owed beside the file), so nothing waits for this answer.
    if (!run().file(path).checkHeldOnce()) return;
    try {
        AsideCheck c{path, seenNow(path), "", {}, {}};
        c.awaited = false;
        setGoing(std::move(c), path);
    } catch (const std::exception&) {
        // Not checked now: the clean end checks it.
    }
}

std::vector<std::string> checkAnswers(const std::function<void(int ms)>& wait) {
    awaitAside("", wait);
    settleOwed();
    return std::exchange(run().notices, {});
}

std::vector<std::string> answeredChecks() {
    auto& aside = run().aside;
    for (std::size_t i = 0; i < aside.size();) {
        if (aside[i].code.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            takeAnswerAt(aside.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    settleOwed();
    return std::exchange(run().notices, {});
}

EventUnderWay::EventUnderWay() : outer_(eventStart.exchange(steadyMs())) {}

EventUnderWay::~EventUnderWay() { eventStart = outer_; }

std::vector<std::string> detail::checkBeforeClose() {
    Run& r = run();
    std::vector<std::string> checked;
    // The files opened in the run, and those a read found unreadable (their open may have failed).
    std::vector<FileRecord*> files;
    for (auto& [path, f] : r.files())
        if (f.opened() || f.heldUnreadable()) files.push_back(&f);
    for (FileRecord* f : files) {
        const std::string& path = f->path();
        if (f->damaged() || stampOf(path).empty()) continue;
        const bool unreadable = f->heldUnreadable();
        // Only read, with reports an end before tied to it unsettled (its start's check stopped
        // unanswered): vouched for by no end, the next start's check is the one.
        if (!unreadable && !f->written() && !leftOpen(path) && owesTied(path)) continue;
        // A log the closes would fold changes the file: checked with it now, not after.
        if (!unreadable && !f->checkedAgainAtEnd() && !leftOpen(path)) continue;
        // What the run added to its owing table (what it took from a cut run's log among them), with
        // what it wrote back, owed beside it in one append, to be tied to the file as the closes leave
        // it: owed until the next start's check has seen them there, whatever this end does.
        const bool owed = (f->owing() || !f->owedUntilFolded().empty()) && !unreadable && oweAtEnd(path);
        // Nothing else changed: folded unchecked, vouched for by nobody, the next start's check is the
        // one. Where the append fails, checked as any other. A log not as the engine wrote it (cut by
        // another program) is folded by no close, whoever holds the file: held as a check finding it
        // so holds it, its reports owed.
        if (f->owesAtEnd() && owed) {
            const LogState log = logAsWritten(path);
            if (log == LogState::Changed) {
                judge(path, kChangedUnder);
                oweRunsRecords(path);
                keepLogs(path);
                f->checkedAtEnd(false);
                checked.push_back(path);
                continue;
            }
            if (log == LogState::AsWritten) {
                checked.push_back(path);
                continue;
            }
        }
        // Checked with its log since the run last wrote it (aside, after that write), and neither
        // changed since: that check is this one.
        if (!unreadable && f->passedAs(seenNow(path))) {
            f->checkedAtEnd(true);
            checked.push_back(path);
            continue;
        }
        const Whole whole = checkWhole(path).whole;
        // What its log holds is folded by no close: the backup put back takes it, or the file once
        // the disk reads it; one held by another program is that program's to fold. An empty log
        // holds nothing, and goes.
        if (whole == Whole::Unchecked && leftOpen(path)) keepLogs(path);
        f->checkedAtEnd(whole == Whole::Sound);
        checked.push_back(path);
    }
    return checked;
}

void detail::stampAfterClose(const std::vector<std::string>& checked) {
    for (const std::string& path : checked) run().file(path).closedAtEnd(stampOf(path));
}

std::vector<std::string> soundStamps() {
    Run& r = run();
    std::vector<std::string> lines;
    auto vouch = [&](const FileRecord& f, bool check) {
        const std::string& path = f.path();
        // Records owed at its end, or tied by an end before and not settled yet: the next start's check
        // is to see them in it.
        if (stampOf(path).empty() || leftOpen(path) || !f.owedAtEnd().empty() || owesTied(path)) return;
        if (check) {
            // Checked before the connections closed, and untouched since they did.
            if (const auto passed = f.passedAtEnd(stampOf(path))) {
                if (!*passed) return;
            } else if (checkWhole(path).whole != Whole::Sound) {
                return;
            }
        }
        const std::string stamp = stampOf(path);
        if (!stamp.empty() && !leftOpen(path)) lines.push_back(stampLine(path, stamp));
    };
    // What this run wrote, or what changed since the run last knew it sound, is vouched for only
    // when it passes the check (made before the connections closed, or now); what it only read,
    // and is as it was then, keeps its word.
    for (const auto& [path, f] : r.files())
        if (f.opened() && !f.damaged()) vouch(f, f.checkedAgainAtEnd() || f.checkedAtEnd());
    for (const auto& [path, f] : r.files())
        if (f.trusted() && !f.opened() && stampOf(path) == *f.trusted()) vouch(f, false);
    return lines;
}

bool soundNow(const std::string& path) {
    const std::string file = platform::files::resolvePath(path);
    const FileRecord* f = run().find(file);
    if (f && f->damaged()) return false;
    const std::string stamp = stampOf(file);
    if (f) {
        if (f->soundAs(stamp)) return true;
        // A part the disk does not read: not damage, and what the run read of it stands. It is
        // checked once in the run, never again before each use.
        if (f->heldUnreadable()) return true;
    }
    const Verdict v = checkWhole(file, nullptr, stamp);
    // Not damage: what the run read of it stands, and the disk's failure is told once in the run.
    // Held by another program: checked again next time.
    if (v.whole == Whole::Unreadable && !v.notice.empty()) run().notices.push_back(v.notice);
    return v.whole != Whole::Damaged;
}

bool heldUnreadable(const std::string& path) {
    try {
        const FileRecord* f = run().find(platform::files::resolvePath(path));
        return f && f->heldUnreadable();
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the checks of a source's writes ----

void RecordSource::refuseWrites() const {
    if (std::string refusal = writeRefusal(); !refusal.empty()) throw RuntimeError(refusal);
    // A write follows: the clean end checks the file again, through a check set going after it
    // (checkWrittenAside); one of those under way no longer reads the file as it will be.
    run().writeBegins(conn_->path);
}

std::string RecordSource::writeRefusal() const {
    requireOpen();
    // The file at the path is still the one the connection opened, untouched by others.
    std::optional<struct stat> now;
    if (std::string gone = goneReason(*conn_->shared, &now); !gone.empty()) {
        // Hidden by a mount, it is not gone: nothing of a let-go is told yet.
        if (!conn_->shared->gone.empty()) conn_->shared->tellGone();
        return gone;
    }
    // Damage found at any time in this run (by a read as well) keeps every write out.
    if (damaged()) return damagedNotice(conn_->path);
    // A file a read of which failed on the disk is not checked again here (checkHeldAside): the
    // write goes into the log, which nothing folds into the file while the hold lasts, or fails on
    // the page it needs, as the disk's.
    if (!conn_->refusal.empty()) return conn_->refusal;
    // A link made, or the file, its folder or its medium made read-only since the open, is
    // refused all the same.
    // Found under the path it was opened by (not respelled since): not read again.
    const struct stat* file = now && conn_->path == conn_->shared->path ? &*now : nullptr;
    if (std::string link = linkRefusal(conn_->path, file); !link.empty()) return link;
    return readOnlyReasonOnce(conn_->path, file);
}

// A record added (every field given: one not set as null, which reads as ""), or an edit of the
// record as the file held it.
void RecordSource::lastStored(std::int64_t key, std::vector<std::string> row) {
    auto& last = conn_->shared->lastStored;
    last.table = conn_->table;
    last.key = key;
    last.row = std::move(row);
    last.version = conn_->storedAsGiven ? dataVersion(conn_->handle()) : std::nullopt;
}

void RecordSource::written() {
    SharedConnection& c = *conn_->shared;
    c.wrote = true;
    // The record stored before is no longer known as the file holds it.
    c.lastStored.version.reset();
    // Stored into a file that left the path meanwhile: kept aside, and not told as stored.
    std::optional<struct stat> now;
    if (const std::string gone = goneReason(c, &now); !gone.empty()) {
        // A disk mounted on its way since the write began: stored in the file all the same (the
        // engine's own descriptors), nothing folded into it while the path shows another.
        if (c.gone.empty()) return;
        throw RuntimeError(c.tellGone());
    }
    noteWritten(c, now);
}

void RecordSource::remember(std::int64_t key, const std::vector<std::string>* row, bool added) {
    StoredRows& stored = conn_->shared->stored[conn_->table];
    if (stored.columns.empty())
        for (std::size_t i = 0; i < conn_->fields.size(); ++i)
            stored.columns.push_back({conn_->fields[i], conn_->numbered[i]});
    // An edit or a delete of a record the run did not add, or a record of a table not owed: what a
    // backup put back would lose, so the clean end checks the file.
    FileRecord& f = run().file(conn_->path);
    const bool owing = owesAdded(conn_->path, conn_->table);
    if (added ? !owing : !stored.added.count(key)) f.changesInPlace();
    if (added) stored.added.insert(key);
    if (row) {
        stored.rows[key] = *row;
        if (owing && stored.added.count(key)) f.added(key, conn_->table, conn_->fields, *row);
    } else {
        stored.rows.erase(key);
        stored.added.erase(key);
        if (owing) f.deleted(key);
    }
}

std::size_t checksMade() { return run().checks(); }

std::size_t checksMade(const std::string& path) {
    try {
        const FileRecord* f = run().find(platform::files::resolvePath(path));
        return f ? f->checks() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool changedByOthersInRun(const std::string& path) {
    const FileRecord* f = run().find(platform::files::resolvePath(path));
    return f && f->letGoNotice();
}

std::string letGoNotice(const std::string& path) {
    const FileRecord* f = run().find(platform::files::resolvePath(path));
    return f && f->letGoNotice() ? *f->letGoNotice() : "";
}

std::string keptCopyOf(const std::string& path) { return keptCopyNoted(platform::files::resolvePath(path)); }

}  // namespace platform::db
