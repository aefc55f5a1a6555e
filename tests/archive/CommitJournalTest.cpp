// A commit cut off at any of its steps, by a failure or by the end of the process: every
// stored record has its log lines exactly once, no file keeps a half line, and what was owed
// is written at the next start. A commit at the limits of its disk (full, the file-size
// limit, read-only, a station folder linked out) says what was stored and what not.
#include <gmock/gmock.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "ArchiveFixture.h"
#include "ProgramRun.h"
#include "archive/CommitJournal.h"
#include "archive/messages.h"
#include "pasthours/FrmWP.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/PastHours.h"
#include "shell/Startup.h"
#include "shell/messages.h"

namespace archivetest {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
namespace fs = std::filesystem;
namespace files = platform::files;

// Where a commit is cut off: a step of the commit itself, or a file at a point of its write.
struct Cut {
    const char* name;
    const char* step;      // commit step ("record", "past hours"), or ""
    const char* file;      // file below the program folder, or ""
    files::WritePoint at;  // of the file's write
    bool stored;           // the record is stored despite the cut
    // The first file the next start writes and names, or "": nothing was missing.
    const char* writtenAtStart;
};

const Cut kCuts[] = {
    {"before the record", "record", "", files::WritePoint::Before, false, ""},
    {"the bulletin", "", "SYNOP.dat", files::WritePoint::Before, true, "SYNOP.dat"},
    {"before the month log", "", "BANK/OIII/TEXT/KASHF/KASHF7541009.dat", files::WritePoint::Before, true,
     "KASHF7541009.dat"},
    {"inside the month log's line", "", "BANK/OIII/TEXT/KASHF/KASHF7541009.dat", files::WritePoint::Halfway,
     true, "KASHF7541009.dat"},
    {"inside the total log's line", "", "BANK/OIII/TEXT/KASHF/KASHF754.dat", files::WritePoint::Halfway, true,
     "KASHF754.dat"},
    {"the past-hours record", "past hours", "", files::WritePoint::Before, true, "PAST.mdb"},
    {"before the journal forgets", "forget", "", files::WritePoint::Before, true, ""},
};

class Journal : public ::testing::Test {
protected:
    void TearDown() override {
        files::writeFaultForTests = nullptr;
        archive::commitFaultForTests = nullptr;
    }
    // Makes `cut` happen through `act`.
    static void arm(const Cut& cut, const std::string& drive, std::function<void()> act) {
        const std::string target =
            std::string(cut.file).empty() ? std::string() : files::resolvePath(drive + "MORVAK/" + cut.file);
        files::writeFaultForTests = [target, cut, act](const std::string& path, files::WritePoint at) {
            if (!target.empty() && path == target && at == cut.at) act();
        };
        archive::commitFaultForTests = [cut, act](std::string_view step) {
            if (step == cut.step) act();
        };
    }

    static std::string bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::vector<std::string> keys(const std::string& drive) {
        std::vector<std::string> k;
        RecordSource rs(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb", "KASHF");
        for (; !rs.eof(); rs.moveNext()) k.push_back(rs.field("yymmddttgg"));
        return k;
    }
    static std::size_t owed(const std::string& drive) {
        RecordSource rs(drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb", "KASHF");
        return rs.journal().size();
    }
    static std::string storedPast(const std::string& drive, const std::string& field) {
        RecordSource rs(drive + "MORVAK\\bank\\access\\PAST.mdb", "Past");
        return rs.field(field);
    }
    // Every line of both log files is one whole line of a stored record, and each stored
    // record has `times` lines in each (all of them when `times` is -1: 0 or 1 allowed).
    static void expectLines(const std::string& drive, int times) {
        const fs::path logs = files::resolvePath(drive + "MORVAK/BANK/OIII/TEXT/KASHF");
        const auto stored = keys(drive);
        for (const char* name : {"KASHF7541009.dat", "KASHF754.dat"}) {
            SCOPED_TRACE(name);
            const std::string all = fs::exists(logs / name) ? bytes(logs / name) : "";
            if (times > 0 || !all.empty()) {
                EXPECT_EQ(all.substr(all.size() - std::min<std::size_t>(2, all.size())), "\r\n");
            }
            EXPECT_EQ(all.find("\r\n\r\n"), std::string::npos);
            std::map<std::string, int> count;
            const auto lines =
                all.empty() ? std::vector<std::string>{} : files::readLines((logs / name).string());
            for (const auto& line : lines) {
                EXPECT_EQ(platform::text::len(line), 478) << "not one whole line: " << line;
                count[line.substr(61, 10)]++;
            }
            for (const auto& k : stored) {
                if (times < 0)
                    EXPECT_LE(count[k], 1) << k;
                else
                    EXPECT_EQ(count[k], times) << k;
            }
            EXPECT_LE(count.size(), stored.size());
        }
    }
};

TEST_F(Journal, AFailureAtEveryStepLosesNothingAndWritesNothingTwice) {
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(cut.name);
        testsupport::TestDrive drive;
        {
            Program first(drive.drive);
            first.report(recordAt("10091203  ", "SYNOP    ", "03"));
            arm(cut, drive.drive, [] { throw platform::RuntimeError("Disk full"); });
            first.report(recordAt("10091206  ", "SYNOP    ", "06"));
            TearDown();
            EXPECT_EQ(keys(drive.drive).size(), cut.stored ? 2u : 1u);
            // The observer was told, and nothing stands in a file twice or by half.
            EXPECT_FALSE(first.host.messages().empty());
            expectLines(drive.drive, -1);
            if (!cut.stored) {
                EXPECT_TRUE(first.archive().save.enabled());
            }
        }
        Program next(drive.drive);
        expectLines(drive.drive, 1);
        EXPECT_EQ(owed(drive.drive), 0u);
        if (cut.stored) {
            EXPECT_EQ(storedPast(drive.drive, "T06"), "25.1");
            EXPECT_TRUE(fs::exists(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat")));
        }
        // The next start tells what it wrote, and nothing when nothing was missing.
        if (*cut.writtenAtStart) {
            ASSERT_EQ(next.host.messages().size(), 1u);
            EXPECT_THAT(next.host.messages()[0], HasSubstr("10091206 SYNOP"));
            EXPECT_THAT(next.host.messages()[0], HasSubstr(cut.writtenAtStart));
        } else {
            EXPECT_THAT(next.host.messages(), IsEmpty());
        }
    }
}

TEST_F(Journal, AProcessKilledAtEveryStepLosesNothingAndWritesNothingTwice) {
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(cut.name);
        testsupport::TestDrive drive;
        const pid_t child = ::fork();
        if (child == 0) {
            {
                Program first(drive.drive);
                first.report(recordAt("10091203  ", "SYNOP    ", "03"));
                arm(cut, drive.drive, [] { ::kill(::getpid(), SIGKILL); });
                first.report(recordAt("10091206  ", "SYNOP    ", "06"));
            }
            ::_exit(0);  // not reached: the cut ends the process
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The record and what it owes were stored together, or neither.
        const auto stored = keys(drive.drive);
        EXPECT_EQ(stored.size(), cut.stored ? 2u : 1u);
        if (cut.stored) {
            EXPECT_GT(owed(drive.drive), 0u);
        }

        // The next start names what it wrote, and says nothing when nothing was missing.
        const std::vector<std::string> owedFiles = {"SYNOP.dat", "BANK/OIII/TEXT/KASHF/KASHF7541009.dat",
                                                    "BANK/OIII/TEXT/KASHF/KASHF754.dat",
                                                    "Bank/Access/PAST.mdb"};
        auto contents = [&] {
            std::vector<std::string> c;
            for (const auto& f : owedFiles)
                c.push_back(f == owedFiles.back()
                                ? storedPast(drive.drive, "T06") + "|" + storedPast(drive.drive, "txtutcpast")
                                : bytes(files::resolvePath(drive.drive + "MORVAK/" + f)));
            return c;
        };
        const auto before = contents();
        Program next(drive.drive);
        expectLines(drive.drive, 1);
        EXPECT_EQ(owed(drive.drive), 0u);
        if (cut.stored) {
            EXPECT_EQ(storedPast(drive.drive, "T06"), "25.1");
            EXPECT_EQ(storedPast(drive.drive, "txtutcpast"), "06");
        }
        const auto after = contents();
        std::vector<std::string> written;
        for (std::size_t i = 0; i < owedFiles.size(); ++i)
            if (before[i] != after[i]) written.push_back(fs::path(owedFiles[i]).filename());
        if (written.empty()) {
            EXPECT_THAT(next.host.messages(), IsEmpty());
        } else {
            // After the notice of a half line cut back, if one was left.
            ASSERT_FALSE(next.host.messages().empty());
            for (const auto& name : written) EXPECT_THAT(next.host.messages().back(), HasSubstr(name));
        }
    }
}

TEST_F(Journal, TheNextCommitWritesWhatAnEarlierOneOwedFirst) {
    testsupport::TestDrive drive;
    Program p(drive.drive);
    const std::string month =
        files::resolvePath(drive.drive + "MORVAK/BANK/OIII/TEXT/KASHF/KASHF7541009.dat");
    files::writeFaultForTests = [&](const std::string& path, files::WritePoint) {
        if (path == month) throw platform::RuntimeError("Disk full");
    };
    p.report(recordAt("10091203  ", "SYNOP    ", "03"));
    files::writeFaultForTests = nullptr;
    EXPECT_GT(owed(drive.drive), 0u);
    p.ui.click(p.archive().nextt);  // still browsing
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    expectLines(drive.drive, 1);
    EXPECT_EQ(owed(drive.drive), 0u);
    // In the order of the reports.
    const auto lines = files::readLines(month);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(61, 10), "10091203  ");
}

TEST_F(Journal, AnArchiveOnAReadOnlyMediumOpensForBrowsingAndSaysSoOnCommit) {
    testsupport::TestDrive drive;
    {
        Program p(drive.drive);
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
    }
    const std::string program = files::resolvePath(drive.drive + "MORVAK");
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(program.c_str(), program.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, program.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "no read-only medium can be made here";
    {
        Program p(drive.drive);
        for (const auto& m : p.host.messages()) EXPECT_THAT(m, Not(HasSubstr("Could not open")));
        FrmDisplayKashf& a = p.archive();
        p.ui.run([&] { a.show(); });
        p.ui.click(a.last);
        EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091203  ");
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        // Said as it is: the medium, not the file; nothing stored.
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_EQ(p.host.messages()[0], archive::msg::notStored(files::msg::readOnlyMedium(files::resolvePath(
                                            drive.drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb"))));
        EXPECT_TRUE(a.save.enabled());
    }
    ::umount(program.c_str());
    EXPECT_EQ(keys(drive.drive).size(), 1u);
}

// ---- at the limits of the disk ----

TEST_F(Journal, AStationFolderLinkedOutIsRefusedBeforeAnythingIsStored) {
    testsupport::TestDrive drive;
    // The station's folder moved to another disk and linked back.
    const fs::path station = files::resolvePath(drive.drive + "MORVAK/BANK/OIII");
    const fs::path moved = drive.folder.path / "otherdisk" / "OIII";
    fs::create_directories(moved.parent_path());
    fs::rename(station, moved);
    fs::create_symlink(moved, station);
    {
        Program p(drive.drive);
        // The archive in it is not opened at all: told once, at the start.
        p.ui.run([&] { p.archive().show(); });
        EXPECT_THAT(p.host.messages(), ::testing::ElementsAre(files::msg::linkOut(station.string())));
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        for (const std::string& m : p.host.messages()) EXPECT_THAT(m, HasSubstr(station.string()));
    }
    EXPECT_TRUE(fs::is_empty(moved / "TEXT" / "KASHF"));
    EXPECT_FALSE(fs::exists(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat")));
    // Nothing stored, nothing owed, and nothing of the engine left beside the archive.
    EXPECT_EQ(std::distance(fs::directory_iterator(moved / "ACCESS"), fs::directory_iterator()), 1);
    EXPECT_TRUE(keys(drive.drive).empty());
    EXPECT_EQ(owed(drive.drive), 0u);
}

TEST_F(Journal, ADatabaseLinkedOutOrWithAnotherNameIsRefusedBeforeAnythingIsStored) {
    struct Case {
        const char* name;
        const char* file;
        bool symbolic;  // else a second name (a hard link) outside the program folder
    };
    const Case cases[] = {
        {"the archive through a symbolic link", "MORVAK/BANK/OIII/ACCESS/Kashf.mdb", true},
        {"the past hours through a symbolic link", "MORVAK/Bank/Access/PAST.mdb", true},
        {"the archive with another name", "MORVAK/BANK/OIII/ACCESS/Kashf.mdb", false},
        {"the past hours with another name", "MORVAK/Bank/Access/PAST.mdb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDrive drive;
        const fs::path inside = files::resolvePath(drive.drive + c.file);
        const fs::path outside = drive.folder.path / "otherdisk" / inside.filename();
        fs::create_directories(outside.parent_path());
        if (c.symbolic) {
            fs::rename(inside, outside);
            fs::create_symlink(outside, inside);
        } else {
            fs::create_hard_link(inside, outside);
        }
        const std::string before = bytes(outside);
        {
            Program p(drive.drive);
            // Through a symbolic link a database is not opened at all: told once, at the start.
            p.ui.run([&] { p.archive().show(); });
            if (c.symbolic) {
                EXPECT_THAT(p.host.messages(), ::testing::ElementsAre(files::msg::linkOut(inside.string())));
            } else {
                EXPECT_THAT(p.host.messages(), IsEmpty());
            }
            p.report(recordAt("10091206  ", "SYNOP    ", "06"));
            const std::string why =
                c.symbolic ? files::msg::linkOut(inside.string()) : files::msg::hardLink(inside.string());
            if (std::string(c.file).find("Kashf") == std::string::npos || !c.symbolic) {
                EXPECT_THAT(p.host.messages(), ::testing::ElementsAre(archive::msg::notStored(why)));
                EXPECT_TRUE(p.archive().save.enabled());
            } else {
                for (const std::string& m : p.host.messages()) EXPECT_THAT(m, HasSubstr(why));
            }
        }
        // Nothing of the engine beside the file a symbolic link leads to.
        if (c.symbolic) {
            EXPECT_EQ(std::distance(fs::directory_iterator(outside.parent_path()), fs::directory_iterator()),
                      1);
        }
        EXPECT_EQ(bytes(outside), before);
        EXPECT_TRUE(keys(drive.drive).empty());
        EXPECT_EQ(owed(drive.drive), 0u);
        EXPECT_FALSE(fs::exists(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat")));
        EXPECT_TRUE(fs::is_empty(files::resolvePath(drive.drive + "MORVAK/BANK/OIII/TEXT/KASHF")));
    }
}

TEST_F(Journal, WithoutAReadableStationNothingIsStored) {
    testsupport::TestDrive drive;
    const fs::path station = files::resolvePath(drive.drive + "MORVAK/Bank/Station.mdb");
    // Garbage over its pages after the first: the file is still a database, its table is not.
    {
        std::fstream f(station, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        const std::string junk(static_cast<std::size_t>(fs::file_size(station)) - 4096, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Program p(drive.drive);
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    EXPECT_THAT(
        p.host.messages(),
        ::testing::ElementsAre(archive::msg::notStored(shell::msg::stationUnreadable(station.string()))));
    EXPECT_TRUE(p.archive().save.enabled());
    EXPECT_TRUE(keys(drive.drive).empty());
    EXPECT_EQ(owed(drive.drive), 0u);
    EXPECT_FALSE(fs::exists(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat")));
    EXPECT_TRUE(fs::is_empty(files::resolvePath(drive.drive + "MORVAK/BANK/OIII/TEXT/KASHF")));
}

// A drive on a small disk of its own: a tmpfs in a mount space of this test's own, taken
// away again at the end.
struct SmallDisk {
    fs::path at;
    bool made = false;
    SmallDisk(const fs::path& where, const std::string& size) : at(where) {
        made = ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallDisk() {
        if (made) ::umount2(at.c_str(), MNT_DETACH);
    }
    // Takes the rest of the disk.
    void fill() const {
        std::ofstream out(at / "filler", std::ios::binary);
        const std::string block(65536, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {}
        out.close();
        // What a block too big left free.
        std::ofstream rest(at / "filler2", std::ios::binary);
        while (rest.put('f') && rest.flush()) {}
    }
    void free() const {
        fs::remove(at / "filler");
        fs::remove(at / "filler2");
    }
};

// A full disk at each step of the commit, each notice saying what it means for the report: what is
// stored, what is owed and when it is written. A report whose record the disk took is sent whatever
// the disk does after: the copy window gives its bulletin, from its file or, where the disk did not
// take the file, as the file will hold it once the next start writes it.
TEST_F(Journal, AFullDiskIsToldWithWhatItMeansForTheReport) {
    struct Case {
        const char* name;
        const char* step;  // where the disk becomes full: a commit step, or at the write of a file
        const char* file;  // below the program folder
        std::function<std::string(const std::string& program)> notice;
        const char* writtenAtStart;  // what was still owed once the disk had room again
        bool stored = true;          // by the first press of the save
    } cases[] = {
        {"before the record is stored", "record", "",
         [](const std::string& program) {
             return archive::msg::notStored(
                 files::msg::diskFull(files::resolvePath(program + "/BANK/OIII/ACCESS/Kashf.mdb")));
         },
         "", false},
        {"before the bulletin is written", "", "SYNOP.dat",
         [](const std::string& program) {
             return archive::msg::filesMissing(
                 "10091206 SYNOP", "", "SYNOP.dat ، KASHF7541009.dat ، KASHF754.dat ، PAST.mdb",
                 files::msg::diskFull(files::resolvePath(program + "/SYNOP.dat")), true);
         },
         "SYNOP.dat ، KASHF7541009.dat ، KASHF754.dat ، PAST.mdb"},
        {"before the past hours are written", "past hours", "",
         [](const std::string& program) {
             return archive::msg::filesMissing(
                 "10091206 SYNOP", "SYNOP.dat ، KASHF7541009.dat ، KASHF754.dat", "PAST.mdb",
                 files::msg::diskFull(files::resolvePath(program + "/Bank/Access/PAST.mdb")));
         },
         "PAST.mdb"},
        {"once every file is written", "forget", "",
         [](const std::string& program) {
             return archive::msg::storedNotedLater(
                 "10091206 SYNOP",
                 files::msg::diskFull(files::resolvePath(program + "/BANK/OIII/ACCESS/Kashf.mdb")));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDrive drive(false);
        SmallDisk disk(drive.folder.path, "8m");
        if (!disk.made) GTEST_SKIP() << "no small disk can be made here";
        std::string copied;
        {
            Program first(drive.drive);
            const std::string program = files::resolvePath(drive.drive + "MORVAK");
            archive::commitFaultForTests = [&](std::string_view step) {
                if (step == c.step) disk.fill();
            };
            const std::string fullAt = *c.file ? files::resolvePath(program + "/" + c.file) : "";
            files::writeFaultForTests = [&](const std::string& path, files::WritePoint at) {
                if (path == fullAt && at == files::WritePoint::Before) disk.fill();
            };
            first.report(recordAt("10091206  ", "SYNOP    ", "06"));
            TearDown();
            ASSERT_EQ(first.host.messages().size(), 1u);
            EXPECT_EQ(first.host.messages()[0], c.notice(program));
            auto* pol = first.app.peek<archive::FrmPol>();
            if (!c.stored) {
                // The report open, stored once there is room.
                EXPECT_FALSE(pol && pol->visible());
                EXPECT_TRUE(keys(drive.drive).empty());
                disk.free();
                first.host.clearLog();
                first.ui.click(first.archive().save);
                EXPECT_THAT(first.host.messages(), IsEmpty());
                pol = first.app.peek<archive::FrmPol>();
            }
            // The bulletin is there to copy, the disk full or not.
            ASSERT_TRUE(pol && pol->visible());
            EXPECT_EQ(pol->LabUnwritten.visible(), *c.file != 0);
            ASSERT_TRUE(pol->Command3.enabled());
            first.ui.click(pol->Command3);
            copied = first.host.clipboard;
            EXPECT_THAT(copied, HasSubstr(kReportSynop));
            disk.free();
        }
        // Nothing lost, and nothing said but what was still owed.
        Program next(drive.drive);
        if (*c.writtenAtStart)
            EXPECT_EQ(next.host.messages(), std::vector<std::string>{archive::msg::completedNow(
                                                "10091206 SYNOP", c.writtenAtStart)});
        else
            EXPECT_THAT(next.host.messages(), IsEmpty());
        EXPECT_EQ(keys(drive.drive).size(), 1u);
        expectLines(drive.drive, 1);
        EXPECT_EQ(owed(drive.drive), 0u);
        EXPECT_EQ(storedPast(drive.drive, "T06"), "25.1");
        // What was copied is what the file holds.
        EXPECT_EQ(bytes(files::resolvePath(drive.drive + "MORVAK/SYNOP.dat")), copied);
    }
}

// Exit on a disk that filled after the day's saves: the end's fold of the archive's log stops half
// way, the archive alone does not read whole until the next start folds the rest, and Exit says so
// and that the archive alone is no backup until then. A clean Exit says nothing.
TEST_F(Journal, AnExitWhoseFoldTheDiskStoppedSaysTheArchiveAloneIsNoBackupTillTheNextStart) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "the disk full at Exit" : "a clean Exit");
        testsupport::TestDrive drive(false);
        SmallDisk disk(drive.folder.path, "8m");
        if (!disk.made) GTEST_SKIP() << "no small disk can be made here";
        std::string archive;
        std::vector<std::string> atExit;
        std::set<std::string> stored;
        {
            Program p(drive.drive);
            archive = files::resolvePath(drive.drive + "MORVAK/BANK/OIII/ACCESS/Kashf.mdb");
            p.report(recordAt("10091206  ", "SYNOP    ", "06"));
            ASSERT_THAT(p.host.messages(), IsEmpty());
            stored.insert("10091206  ");
            p.closeCopyWindow();
            // Reports enough in the log, each with a long note, that folding it grows the file by more
            // than the other files' logs free as they go.
            RecordSource rs(archive, "KASHF");
            for (int day = 1; day <= 60; ++day) {
                const std::string key =
                    "10" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "0100";
                rs.addNew();
                for (const auto& [k, v] : recordAt(key + "  ", "SYNOP    ", "00")) rs.setField(k, v);
                rs.setField("NOTE", std::string(3000, 'N'));
                rs.update();
                stored.insert(key + "  ");
            }
            rs.close();
            ASSERT_GT(fs::file_size(archive + "-wal"), 0u);
            if (full) disk.fill();
            p.host.onMessage = [&](const std::string& m) { atExit.push_back(m); };
        }
        if (full) {
            EXPECT_THAT(atExit, ::testing::ElementsAre(platform::db::msg::foldStoppedAtEnd(
                                    archive, archive + "-wal", files::msg::diskFull(archive))));
            // As the words say: the archive alone does not read whole, its log beside it does.
            const fs::path alone = drive.folder.path / "alone.mdb";
            disk.free();
            fs::copy_file(archive, alone);
            bool whole = false;
            try {
                SQLite::Database d(alone.string(), SQLite::OPEN_READONLY);
                whole =
                    d.execAndGet("PRAGMA quick_check").getString() == "ok" &&
                    d.execAndGet("SELECT count(*) FROM KASHF").getInt() == static_cast<int>(stored.size());
            } catch (const SQLite::Exception&) {}
            EXPECT_FALSE(whole) << "the fold was not stopped: nothing to tell";
            ASSERT_TRUE(fs::exists(archive + "-wal"));
        } else {
            EXPECT_THAT(atExit, IsEmpty());
        }
        disk.free();
        // Nothing lost: the next start takes the log with the file.
        Program next(drive.drive);
        const std::vector<std::string> k = keys(drive.drive);
        EXPECT_EQ(std::set<std::string>(k.begin(), k.end()), stored);
        EXPECT_EQ(k.size(), stored.size());
    }
}

// The file-size limit of the process, for as long as it lives.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        rlimit rl{bytes, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &rl);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
};

TEST_F(Journal, TheFileSizeLimitIsNamedWithWhatWasStored) {
    testsupport::TestDrive drive;
    Program p(drive.drive);
    const std::string program = files::resolvePath(drive.drive + "MORVAK");
    // The archive cannot grow: nothing is stored, and the report can be stored later.
    {
        FileSizeLimit limit(4096);
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    }
    ASSERT_EQ(p.host.messages().size(), 1u);
    EXPECT_EQ(p.host.messages()[0], archive::msg::notStored(files::msg::fileSizeLimit(
                                        files::resolvePath(program + "/BANK/OIII/ACCESS/Kashf.mdb"), 4096)));
    EXPECT_TRUE(keys(drive.drive).empty());
    p.host.clearLog();
    p.ui.click(p.archive().save);
    EXPECT_THAT(p.host.messages(), IsEmpty());
    EXPECT_EQ(keys(drive.drive).size(), 1u);
    p.ui.click(p.app.form<archive::FrmPol>().Command1);

    // The total log at the limit: the record is stored, and the log owed.
    constexpr rlim_t kLimit = 1 << 20;
    const std::string total = files::resolvePath(program + "/BANK/OIII/TEXT/KASHF/KASHF754.dat");
    {
        std::ofstream out(total, std::ios::binary | std::ios::app);
        const std::string line = std::string(98, 'x') + "\r\n";
        while (fs::file_size(total) + line.size() < kLimit - 100) out.write(line.data(), 100).flush();
    }
    {
        FileSizeLimit limit(kLimit);
        p.report(recordAt("10091209  ", "SYNOP    ", "09"));
    }
    ASSERT_EQ(p.host.messages().size(), 1u);
    EXPECT_EQ(p.host.messages()[0], archive::msg::filesMissing(
                                        "10091209 SYNOP", "SYNOP.dat ، KASHF7541009.dat",
                                        "KASHF754.dat ، PAST.mdb", files::msg::fileSizeLimit(total, kLimit)));
    EXPECT_EQ(keys(drive.drive).size(), 2u);
    EXPECT_LT(fs::file_size(total), kLimit);
}

// ---- the past-hours record after a replay, and corrections made meanwhile ----

// The past hours of a SYNOP at `hour`: its dry bulb, station pressure and the last hour.
std::function<void(shell::FrmMain&)> synopPast(int hour, const std::string& dry, const std::string& qfe) {
    return [=](shell::FrmMain& m) {
        shell::dryBulbBound(m, hour).setText(dry);
        shell::pressureBound(m, hour).setText(qfe);
        shell::lastSynopticHourBound(m).setText(hour < 10 ? "0" + std::to_string(hour)
                                                          : std::to_string(hour));
    };
}

TEST_F(Journal, AfterAReplayEveryReportStartsFromTheRecordAsWrittenAndNoneWritesItBack) {
    testsupport::TestDrive drive;
    {
        Program first(drive.drive);
        first.report(recordAt("10091203  ", "SYNOP    ", "03"), synopPast(6, "10.1", "870.0"));
        arm(kCuts[5], drive.drive, [] { throw platform::RuntimeError("Disk full"); });
        first.report(recordAt("10091206  ", "SYNOP    ", "06"), [](shell::FrmMain& m) {
            synopPast(6, "12.3", "875.4")(m);
            shell::lastSynopticHourBound(m).setText("06");
        });
        TearDown();
        ASSERT_EQ(storedPast(drive.drive, "T06"), "10.1");  // owed
    }
    Program next(drive.drive);
    EXPECT_EQ(next.host.messages(),
              std::vector<std::string>{archive::msg::completedNow("10091206 SYNOP", "PAST.mdb")});
    EXPECT_EQ(storedPast(drive.drive, "T06"), "12.3");
    // What the main window shows and copies is the record as written now.
    shell::FrmMain& m = next.main();
    EXPECT_EQ(shell::dryBulbBound(m, 6).text(), "12.3");
    EXPECT_EQ(shell::pressureBound(m, 6).text(), "875.4");
    EXPECT_EQ(shell::lastSynopticHourBound(m).text(), "06");
    EXPECT_EQ(shell::dryBulbCopy(m, 6).text(), "12.3");
    EXPECT_EQ(shell::lastSynopticHourCopy(m).text(), "06");

    // The SYNOP of 09 is accepted: the dry bulb is reached without "no weather three hours before".
    FrmDisplayKashf& a = next.archive();
    next.ui.run([&] { a.show(); });
    next.ui.click(a.newW);
    auto& entry = next.app.form<observation::FrmKashf>();
    next.host.clearLog();
    next.ui.run([&] {
        entry.Combo5.setText("SYNOP    ");
        entry.Text1.setText("09");
    });
    next.ui.focus(entry.Text27);
    EXPECT_EQ(next.ui.focused(), &entry.Text27);
    EXPECT_THAT(next.host.messages(), IsEmpty());
    EXPECT_EQ(shell::lastSynopticHourCopy(m).text(), "06");
    next.ui.click(entry.Image13);  // abandoned

    // Another program stores a value meanwhile; a METAR changes nothing of the past hours and
    // writes none of them back.
    {
        RecordSource past(drive.drive + "MORVAK\\bank\\access\\PAST.mdb", "Past");
        past.setField("T09", "7.0");
        past.update();
    }
    next.report(recordAt("10091207  ", "METAR    ", "07"), [](shell::FrmMain&) {});
    EXPECT_THAT(next.host.messages(), IsEmpty());
    EXPECT_EQ(storedPast(drive.drive, "T06"), "12.3");
    EXPECT_EQ(storedPast(drive.drive, "QFE06B"), "875.4");
    EXPECT_EQ(storedPast(drive.drive, "txtutcpast"), "06");
    EXPECT_EQ(storedPast(drive.drive, "T09"), "7.0");
    EXPECT_EQ(shell::dryBulbBound(m, 9).text(), "7.0");  // read again after the commit
}

TEST_F(Journal, AnOwedPastHoursWriteKeepsACorrectionStoredAfterIt) {
    testsupport::TestDrive drive;
    const std::string pastFile = files::resolvePath(drive.drive + "MORVAK\\bank\\access\\PAST.mdb");
    {
        Program first(drive.drive);
        first.report(recordAt("10091203  ", "SYNOP    ", "03"), synopPast(3, "9.0", "869.0"));
        arm(kCuts[5], drive.drive, [] { throw platform::RuntimeError("Disk full"); });
        first.report(recordAt("10091206  ", "SYNOP    ", "06"), synopPast(6, "12.3", "875.4"));
        TearDown();
        // The observer corrects the dry bulb of 06 in the past-hours editor and stores it.
        first.ui.click(first.app.form<archive::FrmPol>().Command1);
        first.ui.click(first.main().Command4);
        auto& wp = first.app.form<pasthours::FrmWP>();
        first.ui.type(wp.Text3, "12.8");
        first.host.onNextModal([&](Form& f) { first.ui.click(static_cast<shell::FrmERR&>(f).Command1); });
        first.ui.click(wp.Command1);
        ASSERT_TRUE(first.app.ended());
        ASSERT_EQ(storedPast(drive.drive, "T06"), "12.8");
    }
    Program next(drive.drive);
    // The correction stays; what was not corrected is written, and the observer is told.
    EXPECT_EQ(storedPast(drive.drive, "T06"), "12.8");
    EXPECT_EQ(storedPast(drive.drive, "QFE06B"), "875.4");
    EXPECT_EQ(storedPast(drive.drive, "txtutcpast"), "06");
    EXPECT_EQ(storedPast(drive.drive, "T03"), "9.0");
    EXPECT_EQ(owed(drive.drive), 0u);
    // One notice for the report: what was written, and the correction that stayed.
    EXPECT_EQ(next.host.messages(),
              std::vector<std::string>{archive::msg::completedNow("10091206 SYNOP", "PAST.mdb") + "\n" +
                                       archive::msg::pastHoursKept("10091206 SYNOP", {"T06"}, pastFile)});
    EXPECT_EQ(shell::dryBulbBound(next.main(), 6).text(), "12.8");
}

TEST_F(Journal, TwoReportsOfOneKeyAndTypeEachHaveTheirOwnBatch) {
    testsupport::TestDrive drive;
    const std::string pastFile = files::resolvePath(drive.drive + "MORVAK\\bank\\access\\PAST.mdb");
    {
        Program p(drive.drive);
        // The first report's past hours cannot be written in this run (its commit and the
        // two tries of the next commit).
        int pastWrites = 0;
        archive::commitFaultForTests = [&](std::string_view step) {
            if (step == "past hours" && ++pastWrites <= 3) throw platform::RuntimeError("Disk full");
        };
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        ASSERT_EQ(p.host.messages().size(), 1u);
        p.ui.click(p.app.form<archive::FrmPol>().Command1);
        // The same report stored again: its bulletin and lines are not held back; its past
        // hours, made from the first one's, wait behind them, for the same fault.
        p.report(recordAt("10091206  ", "SYNOP    ", "06"), synopPast(6, "26.0", "871.0"));
        EXPECT_EQ(pastWrites, 3);
        EXPECT_EQ(p.host.messages(),
                  std::vector<std::string>{archive::msg::filesMissing(
                      "10091206 SYNOP", "KASHF7541009.dat ، KASHF754.dat", "PAST.mdb",
                      "Disk full :\n" + pastFile)});  // its bulletin is the first one's: found written
        EXPECT_TRUE(p.app.form<archive::FrmPol>().visible());
        EXPECT_EQ(keys(drive.drive).size(), 2u);
        EXPECT_EQ(
            files::readLines(files::resolvePath(drive.drive + "MORVAK/BANK/OIII/TEXT/KASHF/KASHF7541009.dat"))
                .size(),
            2u);
        RecordSource kashf(drive.drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb", "KASHF");
        const auto left = kashf.journal();
        ASSERT_EQ(left.size(), 2u);
        EXPECT_NE(left[0].batch, left[1].batch);
        for (const auto& e : left) {
            EXPECT_EQ(e.kind, archive::kOwedPast);
            EXPECT_EQ(archive::reportOfBatch(e.batch), "10091206 SYNOP");
        }
        TearDown();
    }
    // Written at the next start in their order, each told.
    Program next(drive.drive);
    EXPECT_EQ(next.host.messages(),
              (std::vector<std::string>{archive::msg::completedNow("10091206 SYNOP", "PAST.mdb"),
                                        archive::msg::completedNow("10091206 SYNOP", "PAST.mdb")}));
    EXPECT_EQ(storedPast(drive.drive, "T06"), "26.0");
    EXPECT_EQ(owed(drive.drive), 0u);
}

TEST_F(Journal, WhilePastHoursCannotBeWrittenEachCommitTellsItsOwnFaultOnce) {
    testsupport::TestDrive drive;
    Program p(drive.drive);
    const std::string pastFile = files::resolvePath(drive.drive + "MORVAK\\bank\\access\\PAST.mdb");
    // Another program holds PAST.mdb for the three reports.
    fs::rename(pastFile, pastFile + ".away");
    const char* hours[] = {"03", "06", "09"};
    for (const char* h : hours) {
        SCOPED_TRACE(h);
        p.report(recordAt(std::string("100912") + h + "  ", "SYNOP    ", h));
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_EQ(p.host.messages()[0],
                  archive::msg::filesMissing(std::string("100912") + h + " SYNOP",
                                             "SYNOP.dat ، KASHF7541009.dat ، KASHF754.dat", "PAST.mdb",
                                             platform::db::msg::notFound(pastFile)));
        // The bulletin is written: the copy window opens.
        EXPECT_TRUE(p.app.form<archive::FrmPol>().visible());
        EXPECT_TRUE(p.app.form<archive::FrmPol>().Command3.enabled());
        p.ui.click(p.app.form<archive::FrmPol>().Command1);
    }
    fs::rename(pastFile + ".away", pastFile);
    p.report(recordAt("10091212  ", "SYNOP    ", "12"));
    EXPECT_EQ(p.host.messages(),
              (std::vector<std::string>{archive::msg::completedNow("10091203 SYNOP", "PAST.mdb"),
                                        archive::msg::completedNow("10091206 SYNOP", "PAST.mdb"),
                                        archive::msg::completedNow("10091209 SYNOP", "PAST.mdb")}));
    EXPECT_EQ(storedPast(drive.drive, "txtutcpast"), "12");
    EXPECT_EQ(owed(drive.drive), 0u);
}

TEST_F(Journal, APastHoursRecordHeldByAnotherProgramShowsTheWaitAndEndsInTheNotice) {
    testsupport::TestDrive drive;
    Program p(drive.drive);
    const std::string pastFile = files::resolvePath(drive.drive + "MORVAK\\bank\\access\\PAST.mdb");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(pastFile.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // What the observer sees while the commit waits.
    const auto sign = platform::db::onLockWait;
    ASSERT_TRUE(sign);
    std::vector<std::pair<std::string, int>> waits;
    platform::db::onLockWait = [&](const std::string& path) {
        sign(path);
        waits.emplace_back(path, p.host.pointer);
    };
    p.report(recordAt("10091206  ", "SYNOP    ", "06"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits[0], std::make_pair(pastFile, static_cast<int>(pointer::Hourglass)));
    EXPECT_EQ(p.host.pointer, pointer::Default);
    // It ends in one notice, in Persian, naming the file; the bulletin is there to copy.
    EXPECT_EQ(p.host.messages(), std::vector<std::string>{archive::msg::filesMissing(
                                     "10091206 SYNOP", "SYNOP.dat ، KASHF7541009.dat ، KASHF754.dat",
                                     "PAST.mdb", platform::db::msg::locked(pastFile))});
    EXPECT_TRUE(p.app.form<archive::FrmPol>().visible());
}

// The start's check names a damaged database; the window that opens it does not say it again.
TEST_F(Journal, ADamagedDatabaseIsToldOnceAtStart) {
    for (const char* name : {"BANK/OIII/ACCESS/Kashf.mdb", "Bank/Access/PAST.mdb"}) {
        SCOPED_TRACE(name);
        testsupport::TestDrive drive;
        {
            Program first(drive.drive);
            first.report(recordAt("10091203  ", "SYNOP    ", "03"));
        }
        const fs::path db = files::resolvePath(drive.drive + "MORVAK/" + name);
        {
            // Half of the file overwritten, past its first page.
            std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
            const auto size = fs::file_size(db);
            f.seekp(static_cast<std::streamoff>(size / 2));
            const std::string junk(static_cast<std::size_t>(size / 2), '\xA5');
            f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        }
        Program next(drive.drive);
        FrmDisplayKashf& a = next.archive();
        next.ui.run([&] { a.show(); });
        // Told at the end of the first event after the check's answer, which the archive window waits
        // for no more where the archive owes the run's report.
        next.awaitNotice();
        // The archive's report of the run before is held beside it until a check has seen it in a
        // sound file: the notice counts it.
        const bool archive = std::string(name).ends_with("Kashf.mdb");
        EXPECT_EQ(next.host.messages(),
                  std::vector<std::string>{
                      archive ? platform::db::msg::damagedHolding(db.string(), 1, db.string() + "-owed")
                              : platform::db::msg::damaged(db.string())});
    }
}

// The archive's path is kept in the pointer file: with that file damaged, a new report is
// refused naming the pointer file, not an empty path.
TEST_F(Journal, AnArchiveWithoutItsPointerNamesThePointerFile) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> act;
    } damages[] = {
        {"its second half overwritten", overwriteSecondHalf},
        {"cut to nothing", [](const fs::path& db) { fs::resize_file(db, 0); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        testsupport::TestDrive drive;
        const fs::path id = files::resolvePath(drive.drive + "MORVAK/Bank/Access/ID.MDB");
        damage.act(id);
        Program p(drive.drive);
        p.host.clearLog();
        FrmDisplayKashf& a = p.archive();
        p.ui.run([&] { a.show(); });
        p.ui.click(a.newW);
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_THAT(p.host.messages()[0], HasSubstr(id.string()));
        EXPECT_FALSE(p.app.form<observation::FrmKashf>().visible());
    }
}

}  // namespace
}  // namespace archivetest
