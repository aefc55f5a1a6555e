// A log left beside a database by a run that did not end is applied only to the file it was
// written for: an older copy put in the file's place is left as it is, and the log is kept
// aside and told.
#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <set>

#include "KilledRun.h"
#include "ProgramRun.h"
#include "archive/CommitJournal.h"
#include "archive/messages.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "support/HeldLocks.h"

namespace archivetest {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
using ::testing::HasSubstr;

TEST(LeftLog, AnOlderCopyPutOverTheArchiveAfterAKilledRunIsLeftAsItIsAndTheLogKeptAndTold) {
    testsupport::TestDrive drive;
    const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    const std::string older = bytesOf(file);
    {
        // The backup is older than the file the killed run writes: a report of a run before it.
        Program p(drive.drive);
        p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        p.closeCopyWindow();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        {
            Program p(drive.drive);
            p.report(recordAt("10091206  ", "SYNOP    ", "06"));
            p.closeCopyWindow();
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(0);  // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const fs::path log = file.string() + "-wal";
    ASSERT_TRUE(fs::exists(log) && fs::file_size(log) > 0);
    const std::string leftLog = bytesOf(log);
    ASSERT_THAT(leftLog, HasSubstr("10091206"));

    // What the archive window tells the observer to do with a damaged archive.
    overwriteInPlace(file, older);
    std::vector<std::string> told;
    {
        Program next(drive.drive);
        told = next.host.messages();
        EXPECT_TRUE(bytesOf(file) == older);
    }
    EXPECT_TRUE(bytesOf(file) == older);
    {
        SQLite::Database d(file.string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
        EXPECT_EQ(d.execAndGet("SELECT count(*) FROM KASHF").getInt(), 0);
    }
    // The log is kept whole in a KEPT- folder beside the file, and told once, naming both.
    const auto kept = keptFiles(file.parent_path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(bytesOf(kept[0]), leftLog);
    EXPECT_THAT(told,
                ::testing::ElementsAre(platform::db::msg::foreignLogKept(file.string(), kept[0].string())));
    // The report only that log held is lost nowhere: its lines were written by its run.
    const auto month = files::readLines(
        files::resolvePath(drive.programPath("\\BANK\\OIII\\TEXT\\KASHF\\KASHF7541009.dat")));
    EXPECT_TRUE(std::any_of(month.begin(), month.end(),
                            [](const std::string& l) { return l.find("10091206") != std::string::npos; }));
}

TEST(LeftLog, ALogLeftBesideItsOwnFileIsAppliedAtTheNextStart) {
    testsupport::TestDrive drive;
    const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    const pid_t child = ::fork();
    if (child == 0) {
        {
            Program p(drive.drive);
            p.report(recordAt("10091206  ", "SYNOP    ", "06"));
            p.closeCopyWindow();
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    {
        Program next(drive.drive);
        EXPECT_THAT(next.host.messages(), ::testing::IsEmpty());
    }
    EXPECT_TRUE(keptFiles(file.parent_path()).empty());
    SQLite::Database d(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("SELECT count(*) FROM KASHF WHERE yymmddttgg LIKE '10091206%'").getInt(), 1);
}

// Another program with the archive open: it writes (and folds its log back) while the program
// runs, and keeps the file open past the program's end.
class OtherWriter {
public:
    explicit OtherWriter(const std::string& path) {
        if (::pipe(ask_) != 0 || ::pipe(answer_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) return;
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        char what = 0;
        int n = 0;
        while (::read(ask_[0], &what, 1) == 1 && what != 'q') {
            const std::string sql = "INSERT INTO KASHF (yymmddttgg) VALUES ('1009129" + std::to_string(n++) +
                                    "');" + (what == 'f' ? " PRAGMA wal_checkpoint(PASSIVE);" : "");
            const char ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            if (::write(answer_[1], &ok, 1) != 1) break;
        }
        sqlite3_close(db);
        ::_exit(0);
    }
    // One write of its own, folded into the file or left in its log; whether it went through.
    bool write(bool fold = true) {
        char ask = fold ? 'f' : 'l', ok = 0;
        return ::write(ask_[1], &ask, 1) == 1 && ::read(answer_[0], &ok, 1) == 1 && ok == 'y';
    }
    ~OtherWriter() {
        const char quit = 'q';
        if (::write(ask_[1], &quit, 1) == 1) ::waitpid(pid_, nullptr, 0);
        for (int fd : {ask_[0], ask_[1], answer_[0], answer_[1]}) ::close(fd);
    }

private:
    int ask_[2] = {-1, -1}, answer_[2] = {-1, -1};
    pid_t pid_ = -1;
};

TEST(LeftLog, AnotherProgramWritingTheArchiveKeepsItsLogAndTheFileIsToldHeldNotDamaged) {
    testsupport::TestDrive drive;
    const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    OtherWriter other(file.string());
    {
        Program p(drive.drive);
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        p.closeCopyWindow();
        ASSERT_TRUE(other.write());
        // Its next write is still in its log when the program lets go of the file someone else
        // wrote: the log is the other program's, and stays where it is.
        ASSERT_TRUE(other.write(false));
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        p.closeCopyWindow();
        EXPECT_TRUE(other.write(false));
    }
    // Still held by the other program at the next start: nothing is called damaged, and the
    // other program's writes are all in the file as any reader finds it.
    Program next(drive.drive);
    next.ui.run([&] { next.archive().show(); });
    for (const std::string& m : next.host.messages()) {
        EXPECT_NE(m, platform::db::msg::damaged(file.string()));
        EXPECT_NE(m, platform::db::msg::diskError(file.string()));
    }
    EXPECT_TRUE(other.write(false));
    EXPECT_TRUE(other.write());
    SQLite::Database d(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(d.execAndGet("SELECT count(*) FROM KASHF WHERE yymmddttgg LIKE '1009129%'").getInt(), 5);
}

// ---- the log stays with its file ----

TEST(LeftLog, TheEngineKeepsItsLockOnTheArchiveOnceItIsOpenAndAfterASave) {
    testsupport::TestDrive drive;
    const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    Program p(drive.drive);
    p.ui.run([&] { p.archive().show(); });
    EXPECT_GT(testsupport::locksHeldOn(file.string()), 0);
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    p.closeCopyWindow();
    EXPECT_GT(testsupport::locksHeldOn(file.string()), 0);
}

// The keys of the reports in the archive at `file`, read as any program reads it; its integrity
// is checked.
std::set<std::string> keysIn(const fs::path& file) {
    SQLite::Database d(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
    std::set<std::string> keys;
    SQLite::Statement q(d, "SELECT trim(yymmddttgg) FROM KASHF");
    while (q.executeStep()) keys.insert(q.getColumn(0).getString());
    return keys;
}

// A folder outside the test's own, removed with what it holds.
struct FolderAt {
    explicit FolderAt(const fs::path& base) : path(base / ("morvak-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~FolderAt() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    FolderAt(const FolderAt&) = delete;
    FolderAt& operator=(const FolderAt&) = delete;
    fs::path path;
};

// What a state leaves for the next start.
struct Left {
    Left(std::string at, std::vector<std::string> acknowledged, std::shared_ptr<void> keeping = nullptr)
        : drive(std::move(at)), reports(std::move(acknowledged)), holds(std::move(keeping)) {}
    std::string drive;                 // where the program starts next
    std::vector<std::string> reports;  // acknowledged to the observer before the end
    std::shared_ptr<void> holds;       // what keeps the drive while it is used
    // Another file put in place: its bytes, and the log left beside it then.
    std::string older, log;
    // Reports the end owed beside the archive whose fold was cut: the start finds them in it, and says so.
    std::size_t owedAtTheEnd = 0;
};

struct LogState {
    const char* name;
    std::function<Left(testsupport::TestDrive& drive)> leave;
};

Fields reportAt(const char* hour) { return recordAt(std::string("100912") + hour + "  ", "SYNOP    ", hour); }

// The run's reports at `hours`, each acknowledged (its copy window closed).
void reports(Program& p, std::initializer_list<const char*> hours) {
    for (const char* h : hours) {
        p.report(reportAt(h));
        if (!p.host.messages().empty()) ::_exit(4);
        p.closeCopyWindow();
    }
}

// Another program opens the archive while the program holds it (its log empty, or holding a
// report), then a report is saved and the run is killed.
LogState whileHeld(const char* name, bool readOnly, const char* sql, bool holding) {
    return {name, [=](testsupport::TestDrive& drive) {
                const fs::path file =
                    files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
                AnotherProgram other(file.string(), readOnly, sql);
                EXPECT_TRUE(killedRun([&] {
                    Program p(drive.drive);
                    if (holding)
                        reports(p, {"03"});
                    else
                        p.ui.run([&] { p.archive().show(); });
                    if (!other.act()) ::_exit(5);
                    reports(p, {"06"});
                    killNow();
                }));
                return Left{drive.drive, holding ? std::vector<std::string>{"10091203", "10091206"}
                                                 : std::vector<std::string>{"10091206"}};
            }};
}

// Two reports, and the run killed.
void twoReportsKilled(testsupport::TestDrive& drive) {
    EXPECT_TRUE(killedRun([&] {
        Program p(drive.drive);
        reports(p, {"03", "06"});
        killNow();
    }));
}

// The program folder copied below `base` (every file anew: other places, other times).
std::string copiedTo(const testsupport::TestDrive& drive, const fs::path& base) {
    fs::copy(drive.folder.path / "MORVAK", base / "MORVAK", fs::copy_options::recursive);
    return base.string() + "/";
}

const LogState kLogStates[] = {
    whileHeld("another program reads it, its log empty", false, "SELECT count(*) FROM KASHF", false),
    whileHeld("another program reads it, its log holding a report", false, "SELECT count(*) FROM KASHF",
              true),
    whileHeld("another program takes it whole, its log empty", false, "BEGIN EXCLUSIVE; COMMIT", false),
    whileHeld("another program takes it whole, its log holding a report", false, "BEGIN EXCLUSIVE; COMMIT",
              true),
    whileHeld("another program opens it read-only, its log empty", true, "SELECT count(*) FROM KASHF", false),
    whileHeld("another program opens it read-only, its log holding a report", true,
              "SELECT count(*) FROM KASHF", true),
    {"the fold at the end of the run cut after its first page",
     [](testsupport::TestDrive& drive) {
         EXPECT_TRUE(killedRun([&] {
             foldcut::cutFoldsOf("Kashf.mdb");
             {
                 Program p(drive.drive);
                 reports(p, {"03", "06"});
             }
             ::_exit(6);  // the run ended without a fold
         }));
         Left left{drive.drive, {"10091203", "10091206"}};
         left.owedAtTheEnd = 2;
         return left;
     }},
    {"the fold of a long log cut after its first page",
     [](testsupport::TestDrive& drive) {
         EXPECT_TRUE(killedRun([&] {
             foldcut::cutFoldsOf("Kashf.mdb");
             Program p(drive.drive);
             reports(p, {"03"});
             // A record of some thousand pages: the log is folded after it.
             RecordSource rs(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"), "KASHF");
             rs.addNew();
             rs.setField("yymmddttgg", "10091209  ");
             rs.setField("NOTE", std::string(5'000'000, 'x'));
             rs.update();
             ::_exit(6);
         }));
         return Left{drive.drive, {"10091203"}};
     }},
    {"the fold at the end of a start that replayed owed writes cut after its first page",
     [](testsupport::TestDrive& drive) {
         EXPECT_TRUE(killedRun([&] {
             Program p(drive.drive);
             archive::commitFaultForTests = [](std::string_view step) {
                 if (step == "past hours") throw platform::RuntimeError("Disk full");
             };
             p.report(reportAt("03"));
             p.closeCopyWindow();
             killNow();
         }));
         EXPECT_TRUE(killedRun([&] {
             foldcut::cutFoldsOf("Kashf.mdb");
             {
                 Program p(drive.drive);
                 p.ui.run([&] { p.archive().show(); });
             }
             ::_exit(6);
         }));
         // The start that took the cut run's log owed its report at its end.
         Left left{drive.drive, {"10091203"}};
         left.owedAtTheEnd = 1;
         return left;
     }},
    {"touched after the kill",
     [](testsupport::TestDrive& drive) {
         twoReportsKilled(drive);
         const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
         return Left{drive.drive, {"10091203", "10091206"}};
     }},
    {"the folder copied after the kill",
     [](testsupport::TestDrive& drive) {
         twoReportsKilled(drive);
         auto copy = std::make_shared<testsupport::TempFolder>();
         return Left{copiedTo(drive, copy->path), {"10091203", "10091206"}, copy};
     }},
    {"the folder copied to another disk after the kill",
     [](testsupport::TestDrive& drive) {
         twoReportsKilled(drive);
         auto other = std::make_shared<FolderAt>("/dev/shm");
         return Left{copiedTo(drive, other->path), {"10091203", "10091206"}, other};
     }},
    {"an older copy put over the file after the kill",
     [](testsupport::TestDrive& drive) {
         const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
         const std::string older = bytesOf(file);
         {
             Program p(drive.drive);
             reports(p, {"03"});
         }
         EXPECT_TRUE(killedRun([&] {
             Program p(drive.drive);
             reports(p, {"06"});
             killNow();
         }));
         Left left(drive.drive, {});
         left.older = older;
         left.log = bytesOf(file.string() + "-wal");
         overwriteInPlace(file, older);
         return left;
     }},
};

TEST(LeftLog, TheLogStaysWithItsFileWhateverIsDoneBesideIt) {
    for (const LogState& state : kLogStates) {
        SCOPED_TRACE(state.name);
        testsupport::TestDrive drive;
        const Left left = state.leave(drive);
        const fs::path file = files::resolvePath(left.drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
        std::vector<std::string> told;
        {
            Program next(left.drive);
            next.ui.run([&] { next.archive().show(); });
            told = next.host.messages();
        }
        const auto kept = keptFiles(file.parent_path());
        std::set<std::string> keys;
        try {
            keys = keysIn(file);
        } catch (const SQLite::Exception& e) {
            ADD_FAILURE() << e.what();  // the file malformed
        }
        for (const std::string& report : left.reports) EXPECT_TRUE(keys.count(report)) << report;
        if (left.older.empty()) {
            if (left.owedAtTheEnd > 0)
                EXPECT_EQ(told, std::vector<std::string>{
                                    archive::msg::owedWrittenBack(left.owedAtTheEnd, file.string())});
            else
                EXPECT_THAT(told, ::testing::IsEmpty());
            EXPECT_TRUE(kept.empty());
            continue;
        }
        // Only another file's log is kept aside, whole, and told once; the file stays as it is.
        EXPECT_TRUE(bytesOf(file) == left.older);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(bytesOf(kept[0]) == left.log);
        EXPECT_THAT(
            told, ::testing::ElementsAre(platform::db::msg::foreignLogKept(file.string(), kept[0].string())));
    }
}

// A page of the archive zeroed after a killed run (a failing disk): the file is damaged, and told
// so once; its log is its own, and stays beside it.
TEST(LeftLog, AnArchiveDamagedAfterAKilledRunIsToldDamagedOnceAndKeepsItsLog) {
    testsupport::TestDrive drive;
    const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    {
        // Records enough for pages that a report of the next run does not write.
        RecordSource rs(file.string(), "KASHF");
        for (int i = 0; i < 40; ++i) {
            rs.addNew();
            rs.setField("yymmddttgg", "100911" + std::to_string(10 + i) + "  ");
            rs.setField("NOTE", std::string(500, 'n'));
            rs.update();
        }
    }
    EXPECT_TRUE(killedRun([&] {
        Program p(drive.drive);
        reports(p, {"06"});
        killNow();
    }));
    const std::string log = bytesOf(file.string() + "-wal");
    ASSERT_FALSE(log.empty());
    std::int64_t firstLeaf = 0;
    {
        SQLite::Database d("file:" + file.string() + "?immutable=1",
                           SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        firstLeaf = d.execAndGet(
                         "SELECT pageno FROM dbstat WHERE name = 'KASHF' AND pagetype = 'leaf' "
                         "ORDER BY path LIMIT 1")
                        .getInt64();
    }
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((firstLeaf - 1) * 4096);
        const std::string zeros(4096, '\0');
        f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    std::vector<std::string> told;
    {
        Program next(drive.drive);
        next.ui.run([&] { next.archive().show(); });
        told = next.host.messages();
    }
    EXPECT_THAT(told, ::testing::ElementsAre(platform::db::msg::damaged(file.string())));
    EXPECT_TRUE(keptFiles(file.parent_path()).empty());
    EXPECT_TRUE(bytesOf(file.string() + "-wal") == log);
}

}  // namespace
}  // namespace archivetest
