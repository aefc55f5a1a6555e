// A database taken from under the running program (replaced, moved away, deleted, cut,
// overwritten with an older copy, made read-only): nothing is written into what is not the
// file the program opened, every report it acknowledged is in some file, whole, and the
// observer is told which file. The journal names its files below the program folder.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "ProgramRun.h"
#include "archive/CommitJournal.h"
#include "archive/messages.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/files/messages.h"
#include "platform/text/Text.h"

namespace archivetest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;
namespace files = platform::files;
namespace dbmsg = platform::db::msg;

// Every database of that name below `folder`, in any letter case.
std::vector<fs::path> databasesNamed(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() &&
            platform::text::lower(e.path().filename().string()) == platform::text::lower(name))
            found.push_back(e.path());
    return found;
}

// The keys a database holds, as the next program would open it; its integrity is checked.
std::set<std::string> keysOf(const fs::path& db) {
    SQLite::Database d(db.string(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok") << db;
    std::set<std::string> keys;
    if (!d.tableExists("KASHF")) return keys;  // what an attack left of it
    SQLite::Statement q(d, "SELECT yymmddttgg FROM KASHF");
    while (q.executeStep()) keys.insert(platform::text::trim(q.getColumn(0).getString()));
    return keys;
}

struct Attack {
    const char* name;
    // Done to the archive while the program runs; `older` is a copy of it from before the run.
    std::function<void(const fs::path& file, const std::string& older, const fs::path& drive)> act;
    const char* how;  // what the notice says happened to the file
};

const Attack kAttacks[] = {
    {"renamed over by a backup",
     [](const fs::path& file, const std::string& older, const fs::path&) {
         overwriteInPlace(file.string() + ".bak", older);
         fs::rename(file.string() + ".bak", file);
     },
     dbmsg::kReplaced},
    {"moved away and a backup copied in",
     [](const fs::path& file, const std::string& older, const fs::path& drive) {
         fs::create_directories(drive / "elsewhere");
         fs::rename(file, drive / "elsewhere" / "Kashf.mdb");
         overwriteInPlace(file, older);
     },
     dbmsg::kReplaced},
    {"deleted", [](const fs::path& file, const std::string&, const fs::path&) { fs::remove(file); },
     dbmsg::kRemoved},
    {"cut to nothing",
     [](const fs::path& file, const std::string&, const fs::path&) { fs::resize_file(file, 0); },
     dbmsg::kOverwritten},
    {"an older copy copied in place",
     [](const fs::path& file, const std::string& older, const fs::path&) { overwriteInPlace(file, older); },
     dbmsg::kOverwritten},
};

class FileGone : public ::testing::Test {
protected:
    void TearDown() override {
        files::writeFaultForTests = nullptr;
        archive::commitFaultForTests = nullptr;
    }
    static std::string kashfPath(const testsupport::TestDrive& d) {
        return files::resolvePath(d.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    }
    static std::size_t owed(const testsupport::TestDrive& d) {
        RecordSource rs(d.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"), "KASHF");
        return rs.journal().size();
    }
};

TEST_F(FileGone, EveryAcknowledgedReportOutlivesTheArchiveTakenFromUnderTheRun) {
    for (const Attack& attack : kAttacks) {
        SCOPED_TRACE(attack.name);
        testsupport::TestDrive drive;
        const fs::path file = kashfPath(drive);
        // The backup is older than the archive the run opens: it lacks a report of the day before.
        const std::string older = bytesOf(file);
        {
            RecordSource rs(file.string(), "KASHF");
            rs.addNew();
            rs.setField("yymmddttgg", "10091121  ");
            rs.update();
        }
        // What the run acknowledged; a file cut or overwritten by the observer loses what it held
        // before the run.
        std::set<std::string> acknowledged;
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            p.report(recordAt("10091203  ", "SYNOP    ", "03"));
            ASSERT_THAT(p.host.messages(), IsEmpty());
            acknowledged.insert("10091203");
            p.closeCopyWindow();

            attack.act(file, older, drive.folder.path);
            p.report(recordAt("10091206  ", "SYNOP    ", "06"));
            // Refused, naming the file and what happened to it; or stored in the file now there.
            const auto& told = p.host.messages();
            if (p.archive().KASHF.recordset().editMode() == platform::db::EditMode::Add) {
                ASSERT_EQ(told.size(), 1u);
                EXPECT_THAT(told[0], HasSubstr(attack.how));
                EXPECT_THAT(told[0], HasSubstr(file.string()));
            } else {
                acknowledged.insert("10091206");
            }
        }
        // Every report acknowledged is in some archive; every archive left is whole.
        std::set<std::string> everywhere;
        for (const fs::path& db : databasesNamed(drive.folder.path, "Kashf.mdb")) {
            SCOPED_TRACE(db.string());
            for (const std::string& k : keysOf(db)) everywhere.insert(k);
        }
        for (const std::string& k : acknowledged) EXPECT_THAT(everywhere, Contains(k));
        // The file now at the path is the one put there, nothing of the run's log folded into it.
        if (fs::exists(file) && fs::file_size(file) > 0) {
            const auto now = keysOf(file);
            EXPECT_EQ(now.count("10091203"), 0u);
            EXPECT_EQ(now.count("10091121"), 0u);
        }
    }
}

TEST_F(FileGone, AReportStoredInTheRunIsKeptWhenTheArchiveIsReplacedAfterItsLastCommit) {
    testsupport::TestDrive drive;
    const fs::path file = kashfPath(drive);
    const std::string older = bytesOf(file);
    {
        Program p(drive.drive);
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        p.closeCopyWindow();
        overwriteInPlace(file.string() + ".bak", older);
        fs::rename(file.string() + ".bak", file);
    }  // the run ends without another write
    std::set<std::string> everywhere;
    for (const fs::path& db : databasesNamed(drive.folder.path, "Kashf.mdb"))
        for (const std::string& k : keysOf(db)) everywhere.insert(k);
    EXPECT_THAT(everywhere, Contains("10091203"));
    EXPECT_TRUE(keysOf(file).empty());
}

TEST_F(FileGone, AnArchiveGoneAfterTheRunsLastCommitIsToldOnceAtTheNextStartNamingTheCopy) {
    const Attack* kinds[] = {&kAttacks[0], &kAttacks[2]};  // replaced, deleted
    for (const Attack* attack : kinds) {
        SCOPED_TRACE(attack->name);
        testsupport::TestDrive drive;
        const fs::path file = kashfPath(drive);
        const std::string older = bytesOf(file);
        {
            Program p(drive.drive);
            p.report(recordAt("10091203  ", "SYNOP    ", "03"));
            p.closeCopyWindow();
            attack->act(file, older, drive.folder.path);
        }  // the run ends without another write, and without a word
        std::string copy;
        for (const fs::path& db : databasesNamed(drive.folder.path, "Kashf.mdb"))
            if (db.parent_path().filename().string().starts_with("KEPT-")) copy = db.string();
        ASSERT_FALSE(copy.empty());
        EXPECT_THAT(keysOf(copy), Contains("10091203"));
        std::vector<std::string> told;
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            told = next.host.messages();
        }
        const auto naming = std::count_if(told.begin(), told.end(), [&](const std::string& m) {
            return m.find(copy) != std::string::npos && m.find(file.string()) != std::string::npos;
        });
        EXPECT_EQ(naming, 1) << ::testing::PrintToString(told);
        if (!fs::exists(file)) continue;  // its "not found" names the copy while it is missing
        EXPECT_THAT(told, Contains(dbmsg::keptAfterRun(attack->how, file.string(), copy)));
        Program third(drive.drive);
        third.ui.run([&] { third.archive().show(); });
        for (const std::string& m : third.host.messages()) EXPECT_THAT(m, ::testing::Not(HasSubstr(copy)));
    }
}

TEST_F(FileGone, AFolderRenamedInLetterCaseWhileTheProgramRunsHoldsTheSameFiles) {
    testsupport::TestDrive drive;
    const fs::path file = kashfPath(drive);
    const fs::path past = files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
    const fs::path folders[] = {file.parent_path(), past.parent_path()};
    Program p(drive.drive);
    p.report(recordAt("10091203  ", "SYNOP    ", "03"));
    p.closeCopyWindow();
    for (const fs::path& folder : folders) {
        std::string other = folder.filename().string();
        for (char& c : other)
            c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                              : std::tolower(c));
        fs::rename(folder, folder.parent_path() / other);
    }
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    p.closeCopyWindow();
    // Stored in the same files, and nothing kept aside or told.
    EXPECT_THAT(p.host.messages(), IsEmpty());
    EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::None);
    const fs::path now = files::resolvePath(file.string());
    EXPECT_NE(now, file);
    const auto keys = keysOf(now);
    EXPECT_THAT(keys, Contains("10091203"));
    EXPECT_THAT(keys, Contains("10091206"));
    SQLite::Database d(files::resolvePath(past.string()), SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("SELECT T06 FROM Past").getString(), "25.1");
    for (const auto& e : fs::recursive_directory_iterator(drive.folder.path))
        EXPECT_FALSE(e.path().filename().string().starts_with("KEPT-")) << e.path();
}

// The program folder itself renamed in letter case is still the program folder: the reports go
// on into the same files, and a copy kept later lies inside it under its present spelling.
TEST_F(FileGone, TheProgramFolderRenamedInLetterCaseWhileTheProgramRunsIsStillItsFolder) {
    testsupport::TestDrive drive;
    const fs::path file = kashfPath(drive);
    const fs::path folder = drive.folder.path / "MORVAK";
    ASSERT_TRUE(fs::is_directory(folder));
    const std::string older = bytesOf(file);
    Program p(drive.drive);
    p.report(recordAt("10091203  ", "SYNOP    ", "03"));
    p.closeCopyWindow();
    const fs::path renamed = drive.folder.path / "Morvak";
    fs::rename(folder, renamed);
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    p.closeCopyWindow();
    EXPECT_THAT(p.host.messages(), IsEmpty());
    EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::None);
    const fs::path now = files::resolvePath(file.string());
    EXPECT_EQ(now.string().rfind(renamed.string() + "/", 0), 0u) << now;
    const auto keys = keysOf(now);
    EXPECT_THAT(keys, Contains("10091203"));
    EXPECT_THAT(keys, Contains("10091206"));
    for (const auto& e : fs::recursive_directory_iterator(drive.folder.path))
        EXPECT_FALSE(e.path().filename().string().starts_with("KEPT-")) << e.path();

    // The archive replaced by a backup now: what the run stored is kept inside the program folder.
    overwriteInPlace(now.string() + ".bak", older);
    fs::rename(now.string() + ".bak", now);
    p.report(recordAt("10091209  ", "SYNOP    ", "09"));
    ASSERT_EQ(p.host.messages().size(), 1u);
    EXPECT_THAT(p.host.messages()[0], HasSubstr(now.string()));
    std::string copy;
    for (const fs::path& db : databasesNamed(drive.folder.path, "Kashf.mdb"))
        if (db.parent_path().filename().string().starts_with("KEPT-")) copy = db.string();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.rfind(renamed.string() + "/", 0), 0u) << copy;
    EXPECT_THAT(p.host.messages()[0], HasSubstr(copy));
    EXPECT_THAT(keysOf(copy), Contains("10091206"));
}

TEST_F(FileGone, PastHoursPutBackFromABackupWhileTheProgramRunsTakeTheNextReportsValues) {
    testsupport::TestDrive drive;
    const fs::path past = files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
    const std::string backup = bytesOf(past);
    Program p(drive.drive);
    auto dryBulb = [](const char* value) {
        return [value](shell::FrmMain& m) {
            m.txt06TB.setText(value);
            m.txtutcpastb.setText("06");
        };
    };
    p.report(recordAt("10091203  ", "SYNOP    ", "03"), dryBulb("25.1"));
    p.closeCopyWindow();
    overwriteInPlace(past.string() + ".bak", backup);
    fs::rename(past.string() + ".bak", past);
    // The put-back file's first word: the program let go of the file it had.
    p.report(recordAt("10091206  ", "SYNOP    ", "06"), dryBulb("26.2"));
    p.closeCopyWindow();
    ASSERT_EQ(p.host.messages().size(), 1u);
    EXPECT_THAT(p.host.messages()[0], HasSubstr(past.string()));
    // Nobody corrected the file put back: the next commit writes both reports' values into it,
    // telling only that the earlier one's are written now.
    p.report(recordAt("10091209  ", "SYNOP    ", "09"), dryBulb("27.3"));
    p.closeCopyWindow();
    EXPECT_THAT(p.host.messages(),
                ::testing::ElementsAre(archive::msg::completedNow("10091206 SYNOP", "PAST.mdb")));
    SQLite::Database d(past.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("SELECT T06 FROM Past").getString(), "27.3");
    EXPECT_EQ(owed(drive), 0u);
}

TEST_F(FileGone, AnArchiveMadeReadOnlyWhileTheProgramRunsTakesNothingMore) {
    testsupport::TestDrive drive;
    const fs::path file = kashfPath(drive);
    Program p(drive.drive);
    p.report(recordAt("10091203  ", "SYNOP    ", "03"));
    p.closeCopyWindow();
    ::chmod(file.c_str(), 0444);
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    EXPECT_THAT(p.host.messages(),
                ::testing::ElementsAre(archive::msg::notStored(files::msg::readOnlyFile(file.string()))));
    EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::Add);
    ::chmod(file.c_str(), 0644);
}

struct PastAttack {
    const char* name;
    std::function<void(const fs::path& past)> act;
};

TEST_F(FileGone, APastHoursWriteIntoAFileCutOrOverwrittenStaysOwedAndIsTold) {
    const PastAttack attacks[] = {
        {"cut to nothing", [](const fs::path& past) { fs::resize_file(past, 0); }},
        {"its header overwritten",
         [](const fs::path& past) {
             std::fstream f(past, std::ios::in | std::ios::out | std::ios::binary);
             const std::string junk(100, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const PastAttack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        testsupport::TestDrive drive;
        const fs::path past = files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
        Program p(drive.drive);
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        ASSERT_THAT(p.host.messages(), IsEmpty());
        p.closeCopyWindow();
        attack.act(past);
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        // The record is stored; its past hours are not, stay owed, and the observer is told.
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_THAT(p.host.messages()[0], HasSubstr("10091206 SYNOP"));
        EXPECT_THAT(p.host.messages()[0], HasSubstr("PAST.mdb"));
        RecordSource kashf(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"), "KASHF");
        const auto left = kashf.journal();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].kind, archive::kOwedPast);
        // What the first report wrote into the file before it was spoiled is kept beside it.
        bool keptBeside = false;
        for (const fs::path& db : databasesNamed(drive.folder.path, "PAST.mdb")) {
            if (db == past) continue;
            SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
            keptBeside = keptBeside || d.execAndGet("SELECT T06 FROM Past").getString() == "25.1";
        }
        EXPECT_TRUE(keptBeside);
    }
}

TEST_F(FileGone, APastHoursWriteOwedToACutFileLandsInTheBackupPutBackBeforeTheNextStart) {
    testsupport::TestDrive drive;
    const fs::path past = files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
    // A backup as the engine's own copy makes it: written in place, without a log beside it.
    const fs::path copy = drive.folder.path / "PAST-backup.mdb";
    {
        SQLite::Database d(past.string(), SQLite::OPEN_READONLY);
        d.exec("VACUUM INTO '" + copy.string() + "'");
    }
    const std::string backup = bytesOf(copy);
    {
        Program p(drive.drive);
        // The start's checks have read the files: one still reading the file as it is cut would
        // tell of it as well.
        ASSERT_THAT(platform::db::checkAnswers(), IsEmpty());
        fs::resize_file(past, 0);
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_THAT(p.host.messages()[0], HasSubstr(past.string()));
        p.closeCopyWindow();
    }
    ASSERT_EQ(owed(drive), 1u);
    overwriteInPlace(past, backup);
    fs::remove(past.string() + "-wal");
    fs::remove(past.string() + "-shm");
    // The start replays the write it owes into the file put back: no abort, nothing left owed.
    {
        Program next(drive.drive);
        EXPECT_THAT(next.host.messages(),
                    ::testing::ElementsAre(archive::msg::completedNow("10091206 SYNOP", "PAST.mdb")));
    }
    EXPECT_EQ(owed(drive), 0u);
    SQLite::Database d(past.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("SELECT T06 FROM Past").getString(), "25.1");
}

TEST_F(FileGone, WhatACommitOwesIsWrittenInTheProgramFolderItIsCopiedTo) {
    testsupport::TempFolder second;
    testsupport::TestDrive drive;
    const std::string monthLog = "BANK/OIII/TEXT/KASHF/KASHF7541009.dat";
    {
        Program p(drive.drive);
        const std::string month = files::resolvePath(drive.drive + "MORVAK/" + monthLog);
        files::writeFaultForTests = [&](const std::string& path, files::WritePoint) {
            if (path == month) throw platform::RuntimeError("Disk full");
        };
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        files::writeFaultForTests = nullptr;
        ASSERT_GT(owed(drive), 0u);
    }
    // The program folder copied to another drive; the old one stays where it was.
    const std::string secondDrive = second.path.string() + "/";
    fs::copy(drive.folder.path / "MORVAK", second.path / "MORVAK", fs::copy_options::recursive);
    const auto oldFolder = bytesOf(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat"));
    {
        // A journal of an earlier version named its files by their whole path in the old folder.
        RecordSource kashf(secondDrive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb", "KASHF");
        kashf.update({platform::db::JournalEntry{
            0, archive::newBatch("10091204 SYNOP"), std::string(archive::kOwedFile),
            files::resolvePath(drive.drive + "MORVAK/CLIMAT.dat"), "old\r\n", -1}});
    }
    Program next(secondDrive);
    // The report the run owed beside the archive until a check has seen it there: the copy holds it
    // alike, and nothing is said of it.
    EXPECT_THAT(platform::db::checkAnswers(), IsEmpty());
    EXPECT_EQ(next.host.messages(),
              (std::vector<std::string>{
                  archive::msg::completedNow("10091203 SYNOP", "KASHF7541009.dat ، KASHF754.dat ، PAST.mdb"),
                  archive::msg::completedNow("10091204 SYNOP", "CLIMAT.dat")}));
    EXPECT_EQ(platform::db::recordsOwed(secondDrive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb"), 0u);
    EXPECT_EQ(files::readLines(files::resolvePath(secondDrive + "MORVAK/" + monthLog)).size(), 1u);
    EXPECT_EQ(bytesOf(files::resolvePath(secondDrive + "MORVAK/CLIMAT.dat")), "old\r\n");
    // Nothing written in the old folder.
    EXPECT_FALSE(fs::exists(files::resolvePath(drive.drive + "MORVAK/" + monthLog)));
    EXPECT_FALSE(fs::exists(files::resolvePath(drive.drive + "MORVAK/CLIMAT.dat")));
    EXPECT_EQ(bytesOf(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat")), oldFolder);
}

TEST_F(FileGone, ADatabaseLinkedOutIsNotOpenedAndToldOnce) {
    testsupport::TestDrive drive;
    const fs::path past = files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
    const fs::path outside = drive.folder.path / "outside";
    fs::create_directories(outside);
    fs::rename(past, outside / "PAST.mdb");
    fs::create_symlink(outside / "PAST.mdb", past);
    const std::string before = bytesOf(outside / "PAST.mdb");
    {
        Program p(drive.drive);
        p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
        p.ui.run([&] { p.archive().show(); });
        EXPECT_THAT(p.host.messages(), ::testing::ElementsAre(files::msg::linkOut(past.string())));
    }
    // Nothing of the engine beside the file the link leads to, and the file as it was.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_EQ(bytesOf(outside / "PAST.mdb"), before);
    for (const std::string& line : files::readLines(files::resolvePath(drive.programPath("\\morvak.closed"))))
        EXPECT_THAT(line, ::testing::Not(HasSubstr("PAST.mdb")));
}

// An older copy of the past-hours record put in its place, the same file written over, while a
// report's past hours are owed: nobody corrected what it holds, and the owed values go into it,
// told once with the report.
TEST_F(FileGone, PastHoursOwedLandInAnOlderCopyPutBackInPlace) {
    auto dryBulb = [](const char* value) {
        return [value](shell::FrmMain& m) {
            m.txt06TB.setText(value);
            m.txtutcpastb.setText("06");
        };
    };
    for (const bool duringTheRun : {true, false}) {
        SCOPED_TRACE(duringTheRun ? "during the run" : "before the next start");
        testsupport::TestDrive drive;
        const fs::path past = files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
        const std::string backup = bytesOf(past);
        std::optional<Program> p(std::in_place, drive.drive);
        p->report(recordAt("10091203  ", "SYNOP    ", "03"), dryBulb("25.1"));
        p->closeCopyWindow();
        archive::commitFaultForTests = [](std::string_view step) {
            if (step == "past hours") throw platform::RuntimeError("Disk full");
        };
        p->report(recordAt("10091206  ", "SYNOP    ", "06"), dryBulb("26.2"));
        archive::commitFaultForTests = nullptr;
        p->closeCopyWindow();
        if (duringTheRun) {
            overwriteInPlace(past, backup);
            p->report(recordAt("10091209  ", "SYNOP    ", "09"), dryBulb("27.3"));
            std::string copy;
            for (const fs::path& db : databasesNamed(drive.folder.path, "PAST.mdb"))
                if (db != past) copy = db.string();
            EXPECT_THAT(
                p->host.messages(),
                ::testing::ElementsAre(archive::msg::completedNow("10091206 SYNOP", "PAST.mdb") + "\n" +
                                       dbmsg::replacedInRun(dbmsg::kOverwritten, past.string(), copy)));
            p->closeCopyWindow();
            p.reset();
        } else {
            p.reset();
            overwriteInPlace(past, backup);
            Program next(drive.drive);
            EXPECT_THAT(next.host.messages(),
                        ::testing::ElementsAre(archive::msg::completedNow("10091206 SYNOP", "PAST.mdb")));
        }
        SQLite::Database d(past.string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(d.execAndGet("SELECT T06 FROM Past").getString(), duringTheRun ? "27.3" : "26.2");
        EXPECT_EQ(owed(drive), 0u);
    }
}

}  // namespace
}  // namespace archivetest
