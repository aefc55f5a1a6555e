// The start on a later run: a second copy touches nothing, nothing is made again, what is
// missing or unusable is told, and the program opens all the same; a damaged database is
// named and never written, whether or not the last run ended cleanly.
#include <gmock/gmock.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "ShellFixture.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "shell/Startup.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"
#include "support/HeldChecks.h"
#include "support/OwnMounts.h"

namespace shelltest {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class Startup : public Shell {
protected:
    fs::path real(const std::string& windowsPath) const {
        return fs::path(platform::files::resolvePath(run.programPath(windowsPath)));
    }
    void TearDown() override {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    }
    bool started = false;
    void startProgram() {
        ui.run([&] { started = shell::StartProgram(app); });
    }
};

TEST_F(Startup, AMissingDatabaseIsToldWithItsPathAndNotMadeAgain) {
    for (const char* lost : {"\\Bank\\Station.mdb", "\\bank\\access\\PAST.mdb",
                             "\\BANK\\OIII\\ACCESS\\Kashf.mdb", "\\Bank\\Access\\ID.MDB"}) {
        SCOPED_TRACE(lost);
        const fs::path file = real(lost);
        const fs::path kept = file.string() + ".kept";
        fs::rename(file, kept);
        host.clearLog();
        startProgram();

        EXPECT_TRUE(started);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_THAT(host.messages()[0], HasSubstr(file.string()));
        EXPECT_FALSE(fs::exists(file));  // no example station, no empty archive, no new pointer
        EXPECT_TRUE(app.form<shell::frmAbout>().visible());
        ui.run([&] { app.unload<shell::frmAbout>(); });
        fs::rename(kept, file);
    }
}

TEST_F(Startup, AStationCodeThatCannotNameAFileIsToldAndTheProgramOpens) {
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {
        {"Txtcod", "O/II"}, {"Txtcod", ".."}, {"Txtcod", "O.II"}, {"NumCod", "40\\54"}, {"NumCod", "40.54"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        store(stationFile(), "Station", "Txtcod", "OIII");
        store(stationFile(), "Station", "NumCod", "40754");
        store(stationFile(), "Station", c.field, c.value);
        host.clearLog();
        startProgram();
        EXPECT_TRUE(started);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_THAT(host.messages()[0], HasSubstr(c.value));
        ui.run([&] { app.unload<shell::frmAbout>(); });
    }
    // The program opens: its main window and archive, on that station.
    host.clearLog();
    startProgram();
    ui.click(app.form<shell::frmAbout>().cmdOK);
    EXPECT_TRUE(app.form<shell::FrmMain>().visible());
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), "MEHRABAD AIRPORT  OIII  40.54");
}

// Garbage over the second half of a database's pages; its header stays readable.
void spoil(const fs::path& db) {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fs::file_size(db) / 2));
    const std::string junk(static_cast<std::size_t>(fs::file_size(db) / 2 - 8), '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `folder` with its size and last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
    return files;
}

TEST_F(Startup, ADamagedDatabaseIsToldByNameAndOnlyTheProgramsLeftoversAreRemoved) {
    const fs::path past = real("\\bank\\access\\PAST.mdb");
    spoil(past);
    // What an interrupted write left, and a hidden file of the observer's much like it.
    const fs::path leftover = real("") / ".SYNOP.dat.morvak-tmp-Q1w2E3";
    const fs::path backup = real("\\BANK\\OIII\\TEXT\\KASHF") / ".KASHF754.dat.backup";
    std::ofstream(leftover) << "ZCZC";
    std::ofstream(backup) << "the observer's";
    startProgram();
    EXPECT_TRUE(started);
    // The main window opens it: told then, if its check had not answered before.
    ui.click(app.form<shell::frmAbout>().cmdOK);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0], platform::db::msg::damaged(past.string()));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(bytesOf(backup), "the observer's");
}

TEST_F(Startup, ADamagedStationDatabaseIsToldOnce) {
    const fs::path station = real("\\Bank\\Station.mdb");
    spoil(station);
    startProgram();
    EXPECT_TRUE(started);
    EXPECT_THAT(host.messages(), ::testing::ElementsAre(platform::db::msg::damaged(station.string())));
}

TEST_F(Startup, ASecondStartTouchesNothingOfTheRunningProgram) {
    startProgram();
    ASSERT_TRUE(started);
    // The running program has checked its databases beside its first window.
    platform::db::checkAnswers();
    // The running program is in the middle of a whole-file write.
    const fs::path temporary = real("") / ".SYNOP.dat.morvak-tmp-Ab12Cd";
    std::ofstream(temporary) << "ZCZC\r\n";
    const auto before = snapshot(real(""));

    ScriptedHost secondHost;
    App second(secondHost, run.drive);
    bool secondStarted = false;
    Ui(second, secondHost).run([&] { secondStarted = shell::StartProgram(second); });
    EXPECT_TRUE(second.ended());
    EXPECT_FALSE(secondStarted);
    EXPECT_EQ(secondHost.messages(), std::vector<std::string>{shell::msg::kProgramAlreadyRunned});
    // Told in the observers' language, under the program's Persian name.
    EXPECT_EQ(secondHost.shown()[0].title, shell::msg::kProgramTitle);
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_EQ(snapshot(real("")), before);
}

TEST(CleanEnd, TheNextStartChecksOnlyWhatChangedAndNeverWritesADamagedDatabase) {
    testsupport::TestDrive drive;
    const fs::path past = platform::files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
    // One run of the program, to its end; `clean` when it ends as the program does.
    auto runOnce = [&](bool clean, const std::function<void(ScriptedHost&)>& during = nullptr) {
        {
            ScriptedHost host;
            App app(host, drive.drive);
            Ui ui(app, host);
            ui.run([&] { shell::StartProgram(app); });
            ui.click(app.form<shell::frmAbout>().cmdOK);
            if (during) during(host);
        }
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
        if (clean) shell::RecordCleanEnd(drive.drive);
    };
    runOnce(true);
    // Nothing changed since: nothing to check again.
    runOnce(true, [](ScriptedHost& host) {
        EXPECT_THAT(host.messages(), ::testing::IsEmpty());
        EXPECT_EQ(platform::db::checksMade(), 0u);
    });
    // Damaged while the program was not running, after a clean end.
    spoil(past);
    const std::string damagedBytes = bytesOf(past);
    for (bool clean : {true, false}) {
        SCOPED_TRACE(clean ? "after a clean end" : "after an end that was not clean");
        runOnce(clean, [&](ScriptedHost& host) {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.messages()[0], platform::db::msg::damaged(past.string()));
            EXPECT_GT(platform::db::checksMade(), 0u);
            EXPECT_THROW(
                {
                    RecordSource rs(past.string(), "Past");
                    rs.setField("T06", "30.0");
                    rs.update();
                },
                platform::RuntimeError);
        });
        EXPECT_EQ(bytesOf(past), damagedBytes);
    }
}

TEST_F(Startup, AProgramFolderInAnotherLetterCaseIsFoundAndNoneIsMadeBesideIt) {
    const fs::path drive = run.folder.path;
    fs::rename(drive / "MORVAK", drive / "Morvak");
    startProgram();
    EXPECT_TRUE(started);
    EXPECT_THAT(host.messages(), ::testing::IsEmpty());
    EXPECT_EQ(std::distance(fs::directory_iterator(drive), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(drive / "Morvak" / "morvak.lock"));
    // The lock in it keeps a second copy out.
    ScriptedHost secondHost;
    App second(secondHost, run.drive);
    Ui(second, secondHost).run([&] { shell::StartProgram(second); });
    EXPECT_TRUE(second.ended());
    EXPECT_EQ(secondHost.messages(), std::vector<std::string>{shell::msg::kProgramAlreadyRunned});
    // The program opens on its data.
    ui.click(app.form<shell::frmAbout>().cmdOK);
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), "MEHRABAD AIRPORT  OIII  40754");
    EXPECT_THAT(host.messages(), ::testing::IsEmpty());
    EXPECT_FALSE(fs::exists(drive / "MORVAK"));
}

// Every folder and file below `folder`, by its path.
std::set<std::string> treeOf(const fs::path& folder) {
    std::set<std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(folder)) tree.insert(e.path().string());
    return tree;
}

TEST(FirstStart, ASecondStartDuringTheSetUpTouchesNothingOfIt) {
    testsupport::TestDrive drive(false);
    // The first start has taken the lock and is building its tree.
    ScriptedHost firstHost;
    App first(firstHost, drive.drive);
    ASSERT_FALSE(first.previousInstance());
    const fs::path building = drive.folder.path / ".MORVAK.morvak-tmp-Q1w2E3";
    fs::create_directories(building / "Bank" / "Access");
    std::ofstream(building / "Bank" / "Access" / "ID.MDB") << "half built";
    const auto before = treeOf(drive.folder.path);

    ScriptedHost secondHost;
    App second(secondHost, drive.drive);
    bool secondStarted = false;
    Ui(second, secondHost).run([&] { secondStarted = shell::StartProgram(second); });
    EXPECT_FALSE(secondStarted);
    EXPECT_TRUE(second.ended());
    EXPECT_EQ(secondHost.messages(), std::vector<std::string>{shell::msg::kProgramAlreadyRunned});
    EXPECT_EQ(treeOf(drive.folder.path), before);

    // The first completes; from then on the program folder's lock keeps the next start out.
    bool firstStarted = false;
    Ui(first, firstHost).run([&] { firstStarted = shell::StartProgram(first); });
    EXPECT_TRUE(firstStarted);
    EXPECT_TRUE(fs::exists(drive.folder.path / "MORVAK" / "Bank" / "Station.mdb"));
    ScriptedHost thirdHost;
    App third(thirdHost, drive.drive);
    Ui(third, thirdHost).run([&] { shell::StartProgram(third); });
    EXPECT_TRUE(third.ended());
    EXPECT_EQ(thirdHost.messages(), std::vector<std::string>{shell::msg::kProgramAlreadyRunned});
    platform::files::setWriteRoot("");
    platform::files::onUnfinishedLineCut = nullptr;
}

TEST(FirstStart, TwoStartsAtOnceOnAnEmptyDriveMakeOneWholeProgram) {
    for (int round = 0; round < 8; ++round) {
        // On odd rounds the program folder is there already, empty.
        SCOPED_TRACE(round);
        testsupport::TestDrive drive(false);
        if (round % 2 == 1) fs::create_directory(drive.folder.path / "MORVAK");
        // Two processes, released together; each exits 0 when it started, 1 when it was refused
        // as a second copy, 2 on any other outcome. Both keep running until both have started
        // or been refused, as two real starts would.
        int go[2], done[2], end[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(done), 0);
        ASSERT_EQ(::pipe(end), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < 2; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(go[1]);
                ::close(end[1]);
                char c;
                if (::read(go[0], &c, 1) != 0) ::_exit(3);
                ScriptedHost host;
                App app(host, drive.drive);
                bool started = false;
                Ui(app, host).run([&] { started = shell::StartProgram(app); });
                int outcome = 2;
                if (started && host.messages().empty()) outcome = 0;
                if (app.ended() &&
                    host.messages() == std::vector<std::string>{shell::msg::kProgramAlreadyRunned})
                    outcome = 1;
                if (::write(done[1], "x", 1) != 1 || ::read(end[0], &c, 1) != 0) ::_exit(3);
                ::_exit(outcome);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(done[1]);
        ::close(end[0]);
        ::close(go[1]);  // both released at once
        char finished[2];
        EXPECT_EQ(::read(done[0], finished, 1) + ::read(done[0], finished + 1, 1), 2);
        ::close(done[0]);
        ::close(end[1]);
        std::multiset<int> outcomes;
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            outcomes.insert(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        EXPECT_EQ(outcomes, (std::multiset<int>{0, 1}));
        // The tree is whole: a later start finds nothing missing.
        ScriptedHost host;
        App app(host, drive.drive);
        bool started = false;
        Ui(app, host).run([&] { started = shell::StartProgram(app); });
        EXPECT_TRUE(started);
        EXPECT_THAT(host.messages(), ::testing::IsEmpty());
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    }
}

// A program folder that holds nothing of a station (made by hand, or as a start refused in it left
// it): the start makes the tree in it and opens on the example station without a word. One whose
// last clean end vouched for databases had a station that lost them: it is told, nothing is made.
TEST(FirstStart, AProgramFolderThatHoldsNothingIsAFirstRun) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, std::string>> files;  // in the folder, with their text
        bool first;
    };
    const Row rows[] = {
        {"Empty", {}, true},
        {"ARefusedStartsLockAndNote", {{"morvak.lock", ""}, {"morvak.closed", ""}}, true},
        {"ACleanEndThatVouchedForDatabases",
         {{"morvak.lock", ""},
          {"morvak.closed", "2049:131:4096:1700000000\t/elsewhere/MORVAK/Bank/Station.mdb\r\n"}},
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::TestDrive drive(false);
        const fs::path program = drive.folder.path / "MORVAK";
        fs::create_directory(program);
        for (const auto& [name, text] : r.files) std::ofstream(program / name) << text;
        ScriptedHost host;
        App app(host, drive.drive);
        Ui ui(app, host);
        bool started = false;
        ui.run([&] { started = shell::StartProgram(app); });
        EXPECT_TRUE(started);
        EXPECT_TRUE(app.form<shell::frmAbout>().visible());
        if (r.first) {
            EXPECT_THAT(host.messages(), ::testing::IsEmpty());
            ui.click(app.form<shell::frmAbout>().cmdOK);
            EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), "MEHRABAD AIRPORT  OIII  40754");
            EXPECT_THAT(host.messages(), ::testing::IsEmpty());
            // Its lock keeps a second copy out.
            ScriptedHost secondHost;
            App second(secondHost, drive.drive);
            Ui(second, secondHost).run([&] { shell::StartProgram(second); });
            EXPECT_TRUE(second.ended());
        } else {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_THAT(host.messages()[0], HasSubstr("نصب تازه برنامه فقط در پوشه خالي"));
            EXPECT_THAT(
                host.messages()[0],
                HasSubstr(platform::files::resolvePath(drive.drive + "MORVAK\\Bank\\Access\\ID.MDB")));
            EXPECT_FALSE(fs::exists(program / "Bank"));
        }
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    }
}

// A disk mounted on the program folder for the station, with its file system's lost+found: the
// start makes the tree on the disk, under the folder's lock, and opens without a word.
TEST(FirstStart, AnEmptyDiskMountedOnTheProgramFolderIsAFirstRun) {
    testsupport::TestDrive drive(false);
    const fs::path program = drive.folder.path / "MORVAK";
    fs::create_directory(program);
    testsupport::inOwnMounts([&] {
        if (::mount("tmpfs", program.c_str(), "tmpfs", 0, "mode=0755") != 0)
            throw testsupport::NoMountsHere(std::string("mount refused: ") + std::strerror(errno));
        ::mkdir((program / "lost+found").c_str(), 0700);
        std::string problems;
        {
            ScriptedHost host;
            App app(host, drive.drive);
            Ui ui(app, host);
            bool started = false;
            ui.run([&] { started = shell::StartProgram(app); });
            if (!started || !host.messages().empty())
                problems += "start: " + (host.messages().empty() ? "refused" : host.messages()[0]) + "; ";
            ui.click(app.form<shell::frmAbout>().cmdOK);
            if (app.form<archive::FrmDisplayKashf>().Text44.text() != "MEHRABAD AIRPORT  OIII  40754")
                problems += "no station line; ";
            if (!host.messages().empty()) problems += "told: " + host.messages()[0] + "; ";
            struct stat disk {};
            struct stat made {};
            ::stat(program.c_str(), &disk);
            if (::stat((program / "Bank" / "Station.mdb").c_str(), &made) != 0 || made.st_dev != disk.st_dev)
                problems += "the station database not on the disk; ";
        }
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
        return problems;
    });
}

TEST(CleanEnd, ADatabaseDamagedWhileTheProgramRanIsNotVouchedFor) {
    testsupport::TestDrive drive;
    const fs::path kashf = platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    {
        // An archive of some size: the start reads its first record only.
        RecordSource rs(kashf.string(), "KASHF");
        for (int i = 0; i < 200; ++i) {
            rs.addNew();
            rs.setField("yymmddttgg", std::to_string(10000000 + i) + "  ");
            rs.setField("NOTE", std::string(1000, 'n'));
            rs.update();
        }
        rs.close();
    }
    auto runOnce = [&](const std::function<void(ScriptedHost&)>& during) {
        {
            ScriptedHost host;
            App app(host, drive.drive);
            Ui ui(app, host);
            ui.run([&] { shell::StartProgram(app); });
            // The archive's first open waits for its check.
            ui.run([&] { app.form<archive::FrmDisplayKashf>().show(); });
            during(host);
        }
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
        shell::RecordCleanEnd(drive.drive);
    };
    runOnce([](ScriptedHost&) {});
    // Another process spoils records in the middle of the archive while the program runs;
    // the run ends cleanly.
    runOnce([&](ScriptedHost& host) {
        EXPECT_THAT(host.messages(), ::testing::IsEmpty());
        EXPECT_EQ(platform::db::checksMade(), 0u);
        std::fstream f(kashf, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(kashf) / 2));
        const std::string junk(3000, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    });
    // The next start checks it and tells it, and so does every start after it.
    for (int start = 0; start < 2; ++start) {
        runOnce([&](ScriptedHost& host) {
            EXPECT_THAT(host.messages(), ::testing::ElementsAre(platform::db::msg::damaged(kashf.string())));
        });
    }
}

TEST_F(Startup, AfterAnUncleanEndTheFirstWindowsGoOnWhileTheArchiveIsChecked) {
    // The archive is damaged and no clean end vouches for anything: it is checked beside the
    // first windows.
    const fs::path kashf = real("\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    spoil(kashf);
    const std::string damagedBytes = bytesOf(kashf);
    // The checks are held before they begin, as a long one over a large archive would be.
    testsupport::HeldChecks held;
    startProgram();
    EXPECT_TRUE(started);
    // The start, the observer's first click (the main window, which loads the archive window
    // unseen) and his next events wait for nothing, and nothing is told before the answer.
    ui.click(app.form<shell::frmAbout>().cmdOK);
    EXPECT_TRUE(app.form<shell::FrmMain>().visible());
    ui.run([] {});
    EXPECT_EQ(host.waitSteps, 0);
    EXPECT_THAT(host.messages(), ::testing::IsEmpty());
    held.letGo();
    // A write waits for the answer and is refused; the damage is told once, by name.
    EXPECT_THROW(
        {
            RecordSource rs(kashf.string(), "KASHF");
            rs.addNew();
            rs.setField("yymmddttgg", "99");
            rs.update();
        },
        platform::RuntimeError);
    ui.run([&] { app.form<archive::FrmDisplayKashf>().show(); });
    EXPECT_THAT(host.messages(), ::testing::ElementsAre(platform::db::msg::damaged(kashf.string())));
    EXPECT_EQ(bytesOf(kashf), damagedBytes);
}

TEST(StartWithoutHome, AMissingHomeFolderIsToldInPersianAndNothingIsMade) {
    testsupport::TempFolder folder;
    const std::string home = (folder.path / "gone").string() + "/";
    ScriptedHost host;
    App app(host, home);
    Ui ui(app, host);
    bool started = true;
    ui.run([&] { started = shell::StartProgram(app); });
    EXPECT_FALSE(started);
    EXPECT_EQ(host.messages(), std::vector<std::string>{platform::files::msg::pathNotFound(home)});
    EXPECT_EQ(host.shown()[0].title, shell::msg::kProgramTitle);
    EXPECT_FALSE(fs::exists(folder.path / "gone"));
    platform::files::setWriteRoot("");
    platform::files::onUnfinishedLineCut = nullptr;
}

TEST_F(Startup, AGoodTreeStartsWithoutAWord) {
    startProgram();
    EXPECT_TRUE(started);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(app.form<shell::frmAbout>().visible());
}

}  // namespace
}  // namespace shelltest
