// Runs of the program for a sweep that kills a run at each of its system calls and then starts
// the program again (the shared kill-sweep tool): a program of its own, not run with the tests.
// Each is run alone (--gtest_filter=KillSweep.<name>) over the drive named by $MORVAK_SWEEP_DRIVE:
//   Setup        a drive after the first run, and one ($MORVAK_SWEEP_DRIVE.replay) whose last run
//                was killed while a report's past hours were owed;
//   ThreeReports three reports and a clean end, each report noted in $MORVAK_SWEEP_DRIVE.acked
//                once acknowledged (its copy window shown);
//   NextDay      the day after ThreeReports (unkilled): the archive shown at once, while the
//                start's check of the reports that day tied to it runs, three reports, a clean end;
//   Replay       a start that replays what is owed, the archive shown, and a clean end;
//   Check        the start after a kill: no notice of a log from another file nor of damage,
//                every database whole, every acknowledged report in the archive;
//   Audit        a run for strace to list the descriptors of the databases it opens;
//   SetupForeignLog  a drive whose last run was cut with a report in the archive's log, an older
//                copy of the archive then put in its place;
//   Start        a start that keeps that log aside and tells it, each notice noted in
//                $MORVAK_SWEEP_DRIVE.told as it is shown, and a clean end;
//   SetupDamaged a drive whose archive holds 60 reports, whose last run was cut after two more
//                (all of them acknowledged), its archive then kept as a backup
//                ($MORVAK_SWEEP_DRIVE.backup) and a page of it that the log does not hold zeroed;
//   StartDamaged a start that tells the archive damaged, the archive shown, and a clean end;
//   SetupGoesBad a drive whose archive holds 60 reports, all acknowledged, kept as a backup
//                ($MORVAK_SWEEP_DRIVE.backup): the file the next run begins with;
//   GoesBad      a run in which a page of the archive that it never reads goes bad on the disk
//                (it reads back as zeros) after the start's check, two reports, and a clean end
//                that finds it;
//   Failing      over SetupGoesBad's drive, a run in which a page of the archive that its reports
//                never read fails every read ($MORVAK_SWEEP_FAILS=start: from before the start,
//                whose check tells it; else from after the start's check): two reports, each
//                acknowledged once its copy window is up, and a clean end;
//   SetupFailing a drive whose archive holds 60 reports, all acknowledged, kept as a backup, and then
//                two more of a run that did not keep the stamps of its end (not acknowledged: the
//                backup lacks them), so that the next start checks the archive;
//   SetupOwed    that drive after a Failing run from the start (its reports kept beside the archive
//                as well), the backup then put in the archive's place: the drive of a start that
//                writes the reports kept into the file put in place.
// With $MORVAK_SWEEP_BACKUP set, Check first puts the backup back, as the notice of a damaged
// archive asks.
// For instance, the sweep of the three reports:
//   kill-sweep --setup 'MORVAK_SWEEP_DRIVE=/tmp/s/d kill_sweep_archive --gtest_filter=KillSweep.Setup'
//              --run 'MORVAK_SWEEP_DRIVE=/tmp/s/d kill_sweep_archive --gtest_filter=KillSweep.ThreeReports'
//              --check 'MORVAK_SWEEP_DRIVE=/tmp/s/d kill_sweep_archive --gtest_filter=KillSweep.Check'
//              --calls write,pwrite64,fsync,fdatasync,renameat,unlink,ftruncate,openat,openat2
// and of the replay the same with /tmp/s/d.replay as the drive of --run and --check. The day after
// a day that saved: --setup 'Setup && ThreeReports' (both on the drive), --run NextDay, Check. The start that
// keeps a log aside: SetupForeignLog, Start, and Check with MORVAK_SWEEP_FOREIGN=1 set. The start
// that tells a damaged archive: SetupDamaged, StartDamaged, and Check with MORVAK_SWEEP_BACKUP=1;
// the run a page goes bad in: SetupGoesBad, GoesBad, and Check with MORVAK_SWEEP_BACKUP=1; the run
// a page fails every read in: SetupGoesBad, Failing, and Check as it is (the disk mended, nothing put
// back, as the notice of a disk's fault asks). The run a page fails every read in, with a backup
// older than the archive: SetupFailing, Failing with MORVAK_SWEEP_FAILS=start, and Check with
// MORVAK_SWEEP_BACKUP=1 and MORVAK_SWEEP_OWED=1; the start that writes what that run kept into
// the backup put in place: SetupOwed, Replay, and Check with MORVAK_SWEEP_OWED=1. Check finds every
// acknowledged report in the archive once, never twice.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "KilledRun.h"
#include "ProgramRun.h"
#include "archive/CommitJournal.h"
#include "archive/FrmPol.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "records/Tables.h"
#include "shell/Startup.h"
#include "support/FailingDisk.h"

namespace archivetest {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;

std::string sweepDrive() {
    const char* drive = std::getenv("MORVAK_SWEEP_DRIVE");
    return drive ? std::string(drive) + "/" : "";
}

// A line, flushed to the disk, in a list kept beside `drive` ("acked", "told").
void noteLine(const std::string& drive, const char* list, std::string line) {
    const std::string path = drive.substr(0, drive.size() - 1) + "." + list;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::replace(line.begin(), line.end(), '\n', '|');
    line += "\n";
    EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ::fsync(fd);
    ::close(fd);
}

// The list of the reports acknowledged on `drive`.
void acknowledge(const std::string& drive, const std::string& key) { noteLine(drive, "acked", key); }

std::string listBeside(const std::string& drive, const char* list) {
    return bytesOf(drive.substr(0, drive.size() - 1) + "." + list);
}

TEST(KillSweep, Setup) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const std::string replay = drive.substr(0, drive.size() - 1) + ".replay/";
    for (const std::string& d : {drive, replay}) {
        fs::remove_all(d);
        fs::remove(d.substr(0, d.size() - 1) + ".acked");
        fs::create_directories(d);
        records::ensureFirstRun(d);
    }
    // The replay's drive: a report whose past hours and month log could not be written, and the
    // run killed with it in its log.
    ASSERT_TRUE(killedRun([&] {
        Program p(replay);
        archive::commitFaultForTests = [](std::string_view step) {
            if (step == "past hours") throw platform::RuntimeError("Disk full");
        };
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        p.closeCopyWindow();
        killNow();
    }));
    fs::remove(replay.substr(0, replay.size() - 1) + ".acked");
    acknowledge(replay, "10091203");
}

TEST(KillSweep, ThreeReports) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    Program p(drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    for (const char* h : {"03", "06", "09"}) {
        p.report(recordAt(std::string("100912") + h + "  ", "SYNOP    ", h));
        ASSERT_THAT(p.host.messages(), ::testing::IsEmpty());
        acknowledge(drive, std::string("100912") + h);
        p.closeCopyWindow();
    }
}

// The day after ThreeReports: its start's check of the archive those reports were tied to is not
// waited for; the archive shown and three reports at once, and a clean end.
TEST(KillSweep, NextDay) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    Program p(drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    p.ui.run([&] { p.archive().show(); });
    for (const char* h : {"03", "06", "09"}) {
        p.report(recordAt(std::string("100913") + h + "  ", "SYNOP    ", h));
        ASSERT_THAT(p.host.messages(), ::testing::IsEmpty());
        acknowledge(drive, std::string("100913") + h);
        p.closeCopyWindow();
    }
}

TEST(KillSweep, Replay) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    Program p(drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    p.ui.run([&] { p.archive().show(); });
}

TEST(KillSweep, SetupForeignLog) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    fs::remove_all(drive);
    for (const char* list : {".acked", ".told"}) fs::remove(drive.substr(0, drive.size() - 1) + list);
    fs::create_directories(drive);
    records::ensureFirstRun(drive);
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    const std::string older = bytesOf(archive);
    {
        Program p(drive);
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        p.closeCopyWindow();
    }
    ASSERT_TRUE(killedRun([&] {
        Program p(drive);
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        p.closeCopyWindow();
        acknowledge(drive, "10091206");
        killNow();
    }));
    overwriteInPlace(archive, older);
}

TEST(KillSweep, Start) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    Program p(drive, [&](ScriptedHost& host) {
        host.onMessage = [&](const std::string& text) { noteLine(drive, "told", text); };
    });
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    p.ui.run([&] { p.archive().show(); });
}

// A drive whose archive holds 60 reports, each acknowledged, folded into the file.
std::string sixtyReportsOn(const std::string& drive) {
    fs::remove_all(drive);
    for (const char* list : {".acked", ".told", ".backup"})
        fs::remove(drive.substr(0, drive.size() - 1) + list);
    fs::create_directories(drive);
    records::ensureFirstRun(drive);
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    {
        RecordSource rs(archive, std::string(records::kKashfTable));
        for (int day = 1; day <= 10; ++day) {
            for (const char* hour : {"00", "03", "06", "09", "12", "15"}) {
                const std::string key =
                    std::string("1009") + (day < 10 ? "0" : "") + std::to_string(day) + hour;
                rs.addNew();
                for (const auto& [k, v] : recordAt(key + "  ", "SYNOP    ", hour)) rs.setField(k, v);
                rs.update();
                acknowledge(drive, key);
            }
        }
        rs.close();
    }
    return archive;
}

void keepBackup(const std::string& drive, const std::string& archive) {
    overwriteInPlace(drive.substr(0, drive.size() - 1) + ".backup", bytesOf(archive));
}

TEST(KillSweep, SetupDamaged) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const std::string archive = sixtyReportsOn(drive);
    ASSERT_TRUE(killedRun([&] {
        Program p(drive);
        for (const char* h : {"03", "06"}) {
            p.report(recordAt(std::string("100912") + h + "  ", "SYNOP    ", h));
            if (!p.host.messages().empty()) ::_exit(4);
            acknowledge(drive, std::string("100912") + h);
            p.closeCopyWindow();
        }
        killNow();
    }));
    keepBackup(drive, archive);
    testsupport::zeroPageNotInLog(archive, testsupport::PageOfFile::Middle);
}

TEST(KillSweep, SetupGoesBad) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    keepBackup(drive, sixtyReportsOn(drive));
}

TEST(KillSweep, GoesBad) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    // Found before the run: the look opens the file, and its close meanwhile would drop the
    // engine's locks.
    const std::int64_t page = testsupport::middleLeafOf(archive);
    // Bad until the run has ended: its clean end reads the page.
    std::optional<testsupport::BadSector> bad;
    Program p(drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    ASSERT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
    bad.emplace(archive, page, testsupport::BadSector::Reads::Zeros);
    for (const char* h : {"03", "06"}) {
        p.report(recordAt(std::string("100912") + h + "  ", "SYNOP    ", h));
        ASSERT_THAT(p.host.messages(), ::testing::IsEmpty());
        acknowledge(drive, std::string("100912") + h);
        p.closeCopyWindow();
    }
}

// The run a page of the archive fails every read in, on `drive`.
void failingRun(const std::string& drive, bool fromTheStart) {
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    // Found before the run: the look opens the file, and its close meanwhile would drop the
    // engine's locks.
    const std::int64_t page = testsupport::middleLeafOf(archive);
    // Failing until the run has ended: its clean end reads the page.
    std::optional<testsupport::BadSector> bad;
    if (fromTheStart) bad.emplace(archive, page, testsupport::BadSector::Reads::Fail);
    Program p(drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    const std::vector<std::string> found = platform::db::checkAnswers();
    if (fromTheStart) {
        ASSERT_THAT(found, ::testing::ElementsAre(platform::db::failingPageNotice(
                               archive, platform::db::msg::ReportFate::NoReport)));
    } else {
        ASSERT_THAT(found, ::testing::IsEmpty());
        bad.emplace(archive, page, testsupport::BadSector::Reads::Fail);
    }
    for (const char* h : {"03", "06"}) {
        p.report(recordAt(std::string("100912") + h + "  ", "SYNOP    ", h));
        const auto* copy = p.app.peek<archive::FrmPol>();
        ASSERT_TRUE(copy && copy->visible()) << "not stored";
        acknowledge(drive, std::string("100912") + h);
        p.closeCopyWindow();
    }
}

TEST(KillSweep, Failing) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const bool fromTheStart =
        std::getenv("MORVAK_SWEEP_FAILS") && std::string(std::getenv("MORVAK_SWEEP_FAILS")) == "start";
    failingRun(drive, fromTheStart);
}

// Sixty reports acknowledged and kept as a backup, then two of a run that did not keep its stamps.
void setupFailing(const std::string& drive) {
    keepBackup(drive, sixtyReportsOn(drive));
    Program p(drive);
    for (const char* h : {"03", "06"}) {
        p.report(recordAt(std::string("100911") + h + "  ", "SYNOP    ", h));
        ASSERT_THAT(p.host.messages(), ::testing::IsEmpty());
        p.closeCopyWindow();
    }
}

TEST(KillSweep, SetupFailing) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    setupFailing(drive);
}

TEST(KillSweep, SetupOwed) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    setupFailing(drive);
    failingRun(drive, true);
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    // The failing run's two, and the two of the run before it, which no start's check saw yet.
    ASSERT_EQ(platform::db::recordsOwed(archive), 4u);
    overwriteInPlace(archive, bytesOf(drive.substr(0, drive.size() - 1) + ".backup"));
}

TEST(KillSweep, StartDamaged) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    Program p(drive, [&](ScriptedHost& host) {
        host.onMessage = [&](const std::string& text) { noteLine(drive, "told", text); };
    });
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    p.ui.run([&] { p.archive().show(); });
    EXPECT_THAT(p.host.messages(), ::testing::Contains(platform::db::msg::damaged(archive)));
}

// For strace to see every descriptor of the databases the run opens, and for a sweep of what the
// run keeps aside: a start, two reports, the archive put back from a backup under the run (the
// next report refused and kept aside), the past hours put back the same way, and a clean end.
TEST(KillSweep, Audit) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    const std::string past = files::resolvePath(drive + "MORVAK\\bank\\access\\PAST.mdb");
    const std::string olderArchive = bytesOf(archive), olderPast = bytesOf(past);
    Program p(drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
    auto report = [&](const char* hour) {
        p.report(recordAt(std::string("100912") + hour + "  ", "SYNOP    ", hour));
        if (p.archive().KASHF.recordset().editMode() != platform::db::EditMode::Add)
            acknowledge(drive, std::string("100912") + hour);
        p.closeCopyWindow();
    };
    report("03");
    overwriteInPlace(past + ".bak", olderPast);
    fs::rename(past + ".bak", past);
    report("06");
    overwriteInPlace(archive + ".bak", olderArchive);
    fs::rename(archive + ".bak", archive);
    report("09");
}

// With $MORVAK_SWEEP_REPLACED set (after the audit's run), a file was put in place of the archive:
// a log kept aside as another file's may be told, and a report may be in the copy kept of the
// archive the run had open. With $MORVAK_SWEEP_FOREIGN set (after a start over SetupForeignLog's
// drive), a report may be in the log kept aside, and every log kept aside was told, by the start
// cut or by this one.
TEST(KillSweep, Check) {
    const std::string drive = sweepDrive();
    ASSERT_FALSE(drive.empty());
    const bool foreign = std::getenv("MORVAK_SWEEP_FOREIGN") != nullptr;
    // A backup older than the archive put in place of one whose run the disk failed: that run's log
    // is another file's, and its reports come back from what the program kept beside the archive.
    const bool owed = std::getenv("MORVAK_SWEEP_OWED") != nullptr;
    const bool replaced = foreign || std::getenv("MORVAK_SWEEP_REPLACED") != nullptr;
    const std::string archive = files::resolvePath(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    if (std::getenv("MORVAK_SWEEP_BACKUP") != nullptr)
        overwriteInPlace(archive, bytesOf(drive.substr(0, drive.size() - 1) + ".backup"));
    std::vector<std::string> told;
    {
        Program p(drive);
        p.ui.run([&] { p.archive().show(); });
        told = p.host.messages();
    }
    const std::string another = platform::db::msg::foreignLogKept(archive, "");
    for (const std::string& m : told) {
        if (!replaced && !owed) {
            EXPECT_THAT(m, ::testing::Not(::testing::HasSubstr(another.substr(0, another.find(':')))))
                << "another file's log";
        }
        EXPECT_THAT(m, ::testing::Not(::testing::HasSubstr(platform::db::msg::damaged("").substr(0, 40))))
            << "damaged";
    }
    std::vector<std::string> archives, keptLogs;
    for (const auto& e : fs::recursive_directory_iterator(drive)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && e.path().parent_path().filename().string().starts_with("KEPT-") &&
            name.ends_with(".log"))
            keptLogs.push_back(e.path().string());
        if (!e.is_regular_file() || name.size() < 4 ||
            (name.substr(name.size() - 4) != ".mdb" && name.substr(name.size() - 4) != ".MDB"))
            continue;
        SQLite::Database d(e.path().string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok") << "malformed " << e.path();
        if (name == "Kashf.mdb" && (replaced || e.path() == archive)) archives.push_back(e.path().string());
    }
    std::ifstream acked(drive.substr(0, drive.size() - 1) + ".acked");
    for (std::string key; std::getline(acked, key);) {
        {
            SQLite::Database d(archive, SQLite::OPEN_READONLY);
            SQLite::Statement q(d, "SELECT count(*) FROM KASHF WHERE yymmddttgg LIKE ?1");
            q.bind(1, key + "%");
            q.executeStep();
            EXPECT_LE(q.getColumn(0).getInt(), 1) << "doubled " << key;
        }
        int found = 0;
        for (const std::string& a : archives) {
            SQLite::Database d(a, SQLite::OPEN_READONLY);
            SQLite::Statement q(d, "SELECT count(*) FROM KASHF WHERE yymmddttgg LIKE ?1");
            q.bind(1, key + "%");
            q.executeStep();
            found += q.getColumn(0).getInt();
        }
        if (foreign)
            for (const std::string& log : keptLogs) found += bytesOf(log).find(key) != std::string::npos;
        EXPECT_GE(found, 1) << "lost " << key;
    }
    const std::string toldBefore = listBeside(drive, "told");
    for (const std::string& log : foreign ? keptLogs : std::vector<std::string>{}) {
        const bool toldNow = std::any_of(
            told.begin(), told.end(), [&](const std::string& m) { return m.find(log) != std::string::npos; });
        EXPECT_TRUE(toldNow || toldBefore.find(log) != std::string::npos) << "untold " << log;
    }
}

}  // namespace
}  // namespace archivetest
