// A log left beside a database by a run that did not end is applied only to the file it was
// written for: an older copy put in the file's place is left as it is, and the log is kept
// aside and told.
#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace archivetest {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
using ::testing::HasSubstr;

// The folders named KEPT-... below `folder`, and what each holds.
std::vector<fs::path> keptFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().parent_path().filename().string().starts_with("KEPT-"))
            found.push_back(e.path());
    return found;
}

void closeCopyWindow(Program& p) {
    if (auto* pol = p.app.peek<archive::FrmPol>(); pol && pol->visible()) p.ui.click(pol->Command1);
}

TEST(LeftLog, AnOlderCopyPutOverTheArchiveAfterAKilledRunIsLeftAsItIsAndTheLogKeptAndTold) {
    testsupport::TestDrive drive;
    const fs::path file = files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    const std::string older = bytesOf(file);
    {
        // The backup is older than the file the killed run writes: a report of a run before it.
        Program p(drive.drive);
        p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        closeCopyWindow(p);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        {
            Program p(drive.drive);
            p.report(recordAt("10091206  ", "SYNOP    ", "06"));
            closeCopyWindow(p);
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
            closeCopyWindow(p);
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
        closeCopyWindow(p);
        ASSERT_TRUE(other.write());
        // Its next write is still in its log when the program lets go of the file someone else
        // wrote: the log is the other program's, and stays where it is.
        ASSERT_TRUE(other.write(false));
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        closeCopyWindow(p);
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

}  // namespace
}  // namespace archivetest
