// The save on the scripted host, from a composed report through the archive's commit: the
// data files, the archive record with its widths, the past-hours record, the entry window
// closed and the coded-group store cleared; a refused save changes nothing on the drive.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "SaveFixture.h"
#include "archive/FrmPol.h"
#include "observation/messages_save.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "shell/messages.h"

namespace {

using namespace savetest;

// While it lives, an append to the station's file of all months fails as on a full disk, as
// long as `fails` holds; what the save then tells, naming that file.
struct FullDisk {
    bool fails = true;
    std::string refused;
    FullDisk() {
        platform::files::writeFaultForTests = [this](const std::string& path, platform::files::WritePoint) {
            if (!fails || !path.ends_with("S754.dat")) return;
            refused = path;
            throw platform::RuntimeError(platform::files::writeFailure(ENOSPC, path));
        };
    }
    std::string told() const {
        return observation::msg::dataFileNotWritten(platform::files::msg::diskFull(refused));
    }
    ~FullDisk() { platform::files::writeFaultForTests = nullptr; }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

TEST_F(SaveScenario, SynopAtASynopticHourOfA24HourStation) {
    stationIs(words::kStationType24h);
    pastIs("T03", "10.1");
    pastIs("RAIN03", "TR");
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    const std::string sc = code().TXTSCDATA.text();
    const std::string rose = code().TXTgolbad.text();
    ASSERT_EQ(sc.size(), 200u);
    ASSERT_EQ(sc.substr(0, 14), "24075409031406");

    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_TRUE(record().visible());
    EXPECT_EQ(code().Text76.text(), "     ");
    EXPECT_EQ(code().Text75.text(), "  ");
    EXPECT_EQ(code().TXTSCDATA.text(), "");
    EXPECT_EQ(observation::members(app).CmdsynopClick, 0);
    EXPECT_NE(observation::members(app).SY1, "");

    // Data files: one CR LF line each, in code page 1256.
    auto files = dataFiles();
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(files["SG7540903.dat"], rose + "\r\n");
    EXPECT_EQ(files["SG754.dat"], rose + "\r\n");
    EXPECT_EQ(files["S7540903.dat"], sc + "\r\n");
    EXPECT_EQ(files["S754.dat"], sc + "\r\n");
    EXPECT_EQ(files["S75420090313"
                    "14IT.DAT"],
              "266" + sc.substr(3) + "\r\n");

    ui.click(record().save);
    const auto stored = lastStored();
    const std::map<std::string, std::string> fields = {
        {"yymmddttgg", "09031406  "},
        {"UTC", "06"},
        {"txt1", ""},
        {"TYPEREPORT", "SYNOP    "},
        {"GUSTY", "   "},
        {"TCOLD", "6 "},
        {"TCORRT", "-0.25"},
        {"VISMIN", "1500"},
        {"QNHIN", "29.90"},
        {"RAIN", "    "},
        {"6HOURPAST", "2.5 "},
        {"TYPL3", "      0 "},
        {"TYPL1", "CU     2"},
        {"SWW", "61     "},
        {"SPW1", "6      "},
        {"MWW", "       "},
        {"STATEGROUND", " "},
        {"TDRY", "12.3 "},
        {"QFE", "875.4 "},
        {"Year", "2009"},
        {"Day", "14"},
        {"sal", "1387"},
        {"SCDATA", sc},
        {"COODMET", ""},
        {"OBSERVERNAME", "Ali Rezaei" + std::string(20, ' ')},
    };
    for (const auto& [field, value] : fields) EXPECT_EQ(stored.at(field), value) << field;
    EXPECT_EQ(storedPast("T06"), "12.3");
    EXPECT_EQ(storedPast("QFE06B"), "875.4");
    EXPECT_EQ(storedPast("T03"), "10.1");
    EXPECT_EQ(storedPast("RAIN03"), "TR");
    EXPECT_EQ(storedPast("txtutcpast"), "06");
}

// The next report starts with the save closed; the pointer over the button lights it alone.
TEST_F(SaveScenario, NextReportStartsClosedAndTheButtonLightsUnderThePointer) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    ui.click(k().ZAKHIREH);
    ui.click(record().save);
    ui.click(app.form<archive::FrmPol>().Command1);

    report("SYNOP    ", "09", {2009, 3, 14, 9, 30, 0});
    EXPECT_FALSE(k().ZAKHIREH.enabled());
    composeSynop();
    chooseObserver();
    ui.hover(k().ZAKHIREH);
    EXPECT_EQ(k().ZAKHIREH.backColor(), rgb(0x80, 0xFF, 0x80));
    for (CommandButton* b : {&k().Cmdsynop, &k().Command8, &k().Command4, &k().Command5, &k().cmdsynop1218})
        EXPECT_EQ(b->backColor(), rgb(0xE0, 0xE0, 0xE0)) << b->name();
}

TEST_F(SaveScenario, ValueLongerThanItsFieldIsRefusedAndNothingChanges) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0}, {{"Text51", "105.2"}});
    composeSynop();
    chooseObserver();
    auto& main = app.form<shell::FrmMain>();
    ui.run([&] { main.txtrain06.setText("3.0"); });
    const std::string rainBefore = main.txtrain06b.text();
    const Tree before = tree();

    ui.click(k().ZAKHIREH);
    EXPECT_NE(dialogText().find("TOTALRAIN"), std::string::npos) << dialogText();
    EXPECT_NE(dialogText().find("105.2"), std::string::npos) << dialogText();
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_TRUE(k().ZAKHIREH.enabled());
    EXPECT_NE(code().TXTSCDATA.text(), "");
    EXPECT_EQ(main.txtrain06b.text(), rainBefore);
    EXPECT_EQ(record().TXTYYMMDDTT.text(), "");

    // Mended, pressed again: one line in each file.
    ui.click(app.form<shell::FrmERR>().Command1);
    ui.run([&] { k().Text51.setText("5.2"); });
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    for (const auto& [name, content] : dataFiles())
        EXPECT_EQ(content.find("\r\n"), content.size() - 2) << name;
}

TEST_F(SaveScenario, ImpossibleDateIsRefusedAndNothingChanges) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    // Before the press: a date changed after it would take the message with it.
    ui.run([&] {
        k().TXTDAYsh.setText("32");
        k().TXTMONTHSH.setText("07");
    });
    composeSynop();
    chooseObserver();
    const Tree before = tree();
    ui.click(k().ZAKHIREH);
    EXPECT_NE(dialogText().find("1387/07/32"), std::string::npos) << dialogText();
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(k().TXTDAYsh.text(), "32");
}

// The entry window opened again from the coded-group store after a committed report has
// no pending record to fill: the save refuses rather than write over the record shown.
TEST_F(SaveScenario, SaveWithoutAPreparedReportIsRefused) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    ui.click(k().Command5);
    ui.click(k().ZAKHIREH);
    ui.click(record().save);
    ASSERT_FALSE(record().preparing());
    const auto stored = lastStored();

    ui.click(code().Command1);
    ASSERT_TRUE(app.isLoaded<FrmKashf>());
    typeObservation("SYNOP    ", "09", {2009, 3, 14, 9, 30, 0}, {{"Text27", "15.1"}});
    composeSynop();
    chooseObserver();
    const Tree before = tree();
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), observation::msg::kNoPreparedReport);
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(record().Text27.text(), "12.3 ");
    ui.click(record().nextt);
    EXPECT_EQ(lastStored(), stored);
}

// A data file that cannot take its line is found before anything is written.
TEST_F(SaveScenario, UnwritableDataFileIsRefusedAndNothingChanges) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    fs::create_directory(scdata("") + "/S754.dat");
    const Tree before = tree();
    ui.click(k().ZAKHIREH);
    EXPECT_NE(dialogText(), "");
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_directory(scdata("") + "/S754.dat"));
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_TRUE(k().ZAKHIREH.enabled());
}

// The data folder taken away after the report was composed: the save names it as it is asked
// for, and writes nothing.
TEST_F(SaveScenario, MissingDataFolderIsRefusedByItsNameAndNothingChanges) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    fs::remove_all(scdata(""));
    const Tree before = tree();
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), observation::msg::missingFolder(app.form<shell::FrmMain>().programFolder() +
                                                            "\\BANK\\OIII\\TEXT\\SCDATA"));
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(scdata("")));
    EXPECT_TRUE(k().ZAKHIREH.enabled());
}

// Without a readable station the composers and the save refuse, naming the file to restore.
TEST_F(SaveScenario, WithoutAReadableStationNothingIsComposedOrSaved) {
    stationIs(words::kStationType24h);
    const std::string station = platform::files::resolvePath(run.programPath("\\Bank\\Station.mdb"));
    {
        // Garbage over its pages after the first: still a database, its table unreadable. Put
        // in place as a new file, as a damaged copy would be: the run holds the file it opened.
        const std::string damaged = station + ".damaged";
        fs::copy_file(station, damaged);
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        const std::string junk(static_cast<std::size_t>(fs::file_size(damaged)) - 4096, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        f.close();
        fs::rename(damaged, station);
    }
    // The settings window says the file is damaged; without the station's limits the wind
    // speed is asked about.
    host.answerNext(mb::Yes);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    const std::string notice = shell::msg::stationUnreadable(station);
    const Tree before = tree();
    for (CommandButton* b : {&k().Cmdsynop, &k().Command4, &k().cmdsynop1218}) {
        SCOPED_TRACE(b->name());
        ui.run([&] {
            app.unload<shell::FrmERR>();
            b->setEnabled(true);
            b->setVisible(true);
        });
        // The METAR button first reminds of the present weather not chosen, and waits: the press
        // that brought the reminder goes no further, and the observer presses again.
        if (b == &k().Command4) {
            host.onNextModal([&](Form& f) { ui.click(static_cast<shell::FrmERR&>(f).Command1); });
            ui.click(*b);
            EXPECT_EQ(dialogText(), "");
        }
        ui.click(*b);
        EXPECT_EQ(dialogText(), notice);
    }
    EXPECT_EQ(members().CmdsynopClick, 0);
    EXPECT_EQ(members().Command4Click, 0);
    EXPECT_EQ(members().SY1, "");
    EXPECT_EQ(members().ME1, "");
    EXPECT_EQ(code().TXTSCDATA.text(), "");
    // Nor is a save let through, whatever opened its gate.
    ui.run([&] {
        app.unload<shell::FrmERR>();
        k().ZAKHIREH.setEnabled(true);
    });
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), notice);
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
}

// A database the commit writes, linked out of the program folder: the save refuses before
// it appends a data line.
TEST_F(SaveScenario, ADatabaseLinkedOutRefusesTheSaveBeforeItsDataLines) {
    stationIs(words::kStationType24h);
    const fs::path past = platform::files::resolvePath(run.programPath("\\bank\\access\\PAST.mdb"));
    const fs::path outside = run.folder.path / "otherdisk" / "PAST.mdb";
    fs::create_directories(outside.parent_path());
    fs::rename(past, outside);
    fs::create_symlink(outside, past);
    platform::files::setWriteRoot(run.programPath(""));
    const platform::ScopeExit reset([] { platform::files::setWriteRoot(""); });
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    const Tree before = tree();
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), platform::files::msg::linkOut(past.string()));
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
}

// The disk failing half way through the appends: the save says the report is not stored and stays
// open, naming the file; the lines appended before it are not appended again when the observer
// presses once more.
TEST_F(SaveScenario, RetryAfterAFailedAppendWritesEveryLineOnce) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    const std::string sc = code().TXTSCDATA.text();
    FullDisk disk;

    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), disk.told());
    ASSERT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_TRUE(k().ZAKHIREH.enabled());
    EXPECT_EQ(dataFiles()["S7540903.dat"], sc + "\r\n");

    ui.click(app.form<shell::FrmERR>().Command1);
    disk.fails = false;
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    const auto files = dataFiles();
    EXPECT_EQ(files.size(), 5u);
    for (const auto& [name, content] : files)
        EXPECT_EQ(content.find("\r\n"), content.size() - 2) << name << " holds more than one line";
    EXPECT_EQ(files.at("S754.dat"), sc + "\r\n");

    // The next report of the same hour and type is a report of its own: its lines are written.
    ui.click(record().save);
    report("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dataFiles().at("S754.dat"), sc + "\r\n" + sc + "\r\n");
}

// What the save writes into the boxes itself (the solar date rolled over) is no change of what
// the message was made from: a save the disk stopped after those writes goes through when
// pressed again, with the message.
TEST_F(SaveScenario, TheSavesOwnRollOverLeavesTheMessageStanding) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0}, {{"TXTMONTHSH", "06"}, {"TXTDAYsh", "32"}});
    composeSynop();
    chooseObserver();
    const std::string message = k().txtSYN.text();
    FullDisk disk;

    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), disk.told());
    ASSERT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(k().TXTMONTHSH.text() + "/" + k().TXTDAYsh.text(), "07/01");
    EXPECT_EQ(k().txtSYN.text(), message);

    ui.click(app.form<shell::FrmERR>().Command1);
    disk.fails = false;
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(members().SY1.empty(), false);
    ui.click(record().save);
    EXPECT_EQ(lastStored().at("COODSYN").substr(0, message.size()), message);
}

// The record's precipitation is taken from the box the station type uses.
TEST_F(SaveScenario, RecordRainComesFromTheStationTypesPrecipitationBox) {
    struct Case {
        std::string_view type;
        const char* rain;
    };
    host.setNow({2009, 3, 14, 9, 20, 0});
    ui.run([&] { app.form<shell::frmAbout>().show(); });
    ui.click(app.form<shell::frmAbout>().cmdOK);
    for (const Case& c : {Case{words::kStationType12h, "3.5 "}, Case{words::kStationType24h, "1.0 "}}) {
        SCOPED_TRACE(std::string(c.type));
        ui.run([&] { app.form<shell::FrmOption>().Combo1.setText(std::string(c.type)); });
        report("SYNOP    ", "09", {2009, 3, 14, 9, 20, 0}, {{"Text42", "3.5"}, {"Text50", "1.0"}});
        composeSynop();
        chooseObserver();
        ui.click(k().ZAKHIREH);
        ASSERT_EQ(dialogText(), "");
        ui.click(record().save);
        EXPECT_EQ(lastStored().at("RAIN"), c.rain);
    }
}

// A save killed at any point of its writes: every data file holds whole lines only and the
// archive whole records.
TEST_F(SaveScenario, KilledSaveLeavesNoHalfLineAndNoHalfRecord) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 1, 6, 30, 0});
    composeSynop();
    chooseObserver();
    ui.click(k().ZAKHIREH);
    ui.click(record().save);
    const std::size_t roseLength = dataFiles()["SG754.dat"].size() - 2;

    std::mt19937 random(::getpid());
    for (int round = 0; round < 3; ++round) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFd[0]);
            try {
                for (int n = 1;; ++n) {
                    report("SYNOP    ", "06", {2009, 3, 2 + (n + 9 * round) % 27, 6, 30, 0});
                    composeSynop();
                    chooseObserver();
                    const char step = 1;
                    if (::write(pipeFd[1], &step, 1) != 1) ::_exit(3);
                    ui.click(k().ZAKHIREH);
                    ui.click(record().save);
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(pipeFd[1]);
        char c;
        const int wanted = 1 + static_cast<int>(random() % 3);
        for (int got = 0; got < wanted && ::read(pipeFd[0], &c, 1) == 1;) ++got;
        ::usleep(static_cast<useconds_t>(random() % 40000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipeFd[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << WEXITSTATUS(status);
    }

    // What the children left, read as the next start reads it.
    for (const auto& [name, content] : dataFiles()) {
        const std::size_t width = name.starts_with("SG") ? roseLength : 200;
        ASSERT_EQ(content.size() % (width + 2), 0u) << name;
        for (std::size_t at = 0; at < content.size(); at += width + 2)
            EXPECT_EQ(content.substr(at + width, 2), "\r\n") << name << " at " << at;
    }
    RecordSource rs(run.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"), std::string(records::kKashfTable));
    int records = 0;
    for (; !rs.eof(); rs.moveNext(), ++records) {
        EXPECT_EQ(rs.field("yymmddttgg").size(), 10u);
        EXPECT_EQ(rs.field("SCDATA").size(), 200u);
        EXPECT_EQ(rs.field("OBSERVERNAME"), "Ali Rezaei" + std::string(20, ' '));
    }
    EXPECT_GE(records, 1);
}

}  // namespace
