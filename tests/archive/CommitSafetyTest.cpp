// What the commit guards: the past hours of an abandoned or half-failed report, the checks
// before the store, the file named when a write fails after it, and bulletins that belong
// to this report only.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ArchiveFixture.h"
#include "archive/CommitJournal.h"
#include "archive/messages.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"

namespace archivetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;
namespace files = platform::files;

const std::string kSY1 = "11470 72806 10251 20102 38795 40123 57012 60001 70211 84530";
const std::string kME1 = " 27012MPS 9999 FEW040 25/10 Q1012";

class Commit : public Archive {
protected:
    void SetUp() override {
        addRecords({recordAt("10091203  ", "SYNOP    ", "03")});
        storePast("T06", "24.0");
    }
    void TearDown() override { files::writeFaultForTests = nullptr; }

    fs::path real(const std::string& windowsPath) const { return fs::path(files::resolvePath(windowsPath)); }
    std::string bulletin(const std::string& name) const { return run.programPath("\\" + name); }
    // Prepare, the save's boxes and messages, the commit.
    void report(const Fields& record, const std::string& sy1, const std::string& me1,
                const std::string& sp1 = "") {
        ui.click(archive().newW);
        saveReport(record);
        setMessages(sy1, "", me1, "", sp1);
        host.clearLog();
        ui.click(archive().save);
    }
    archive::FrmPol& pol() { return app.form<archive::FrmPol>(); }
};

TEST_F(Commit, AbandonRestoresThePastHoursHeldAtPrepareNotTheStoredRow) {
    FrmDisplayKashf& a = open();
    auto& main = mainWindow();
    // An earlier report left its dry bulb in the bound box (its commit failed before the
    // past hours were stored).
    main.txt06TB.setText("31.5");
    ui.click(a.newW);
    main.txt06TB.setText("12.0");  // the entry of this report
    ui.click(app.form<observation::FrmKashf>().Image13);
    EXPECT_EQ(main.txt06TB.text(), "31.5");
}

TEST_F(Commit, AFailureAfterTheStoreKeepsThePastHoursAndNamesTheFile) {
    FrmDisplayKashf& a = open();
    ui.click(a.newW);
    saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
    setMessages(kSY1, "", "", "");
    mainWindow().txt06TB.setText("25.1");
    const std::string total = files::resolvePath(logFolder() + "KASHF754.dat");
    files::writeFaultForTests = [&](const std::string& path, files::WritePoint) {
        if (path == total) throw platform::RuntimeError("Disk full: " + path);
    };
    host.clearLog();
    ui.click(a.save);

    // What is stored and what is not, and why.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], archive::msg::filesMissing("10091206 SYNOP", "SYNOP.dat ، KASHF7541009.dat",
                                                        "KASHF754.dat ، PAST.mdb", "Disk full: " + total));
    EXPECT_THAT(storedKeys(), ElementsAre("10091203  ", "10091206  "));
    // Owed, as told: the file keeps its value until the journal writes it; the main window
    // keeps this report's, which the next report starts from.
    EXPECT_EQ(storedPast("T06"), "24.0");
    EXPECT_EQ(mainWindow().txt06TB.text(), "25.1");
    EXPECT_FALSE(a.save.enabled());
}

// The writes after the store stopped before they could say what they did (the archive's read of
// them failed): no file is said written, the bulletin is there to copy, and the next commit writes
// what is owed.
TEST_F(Commit, WritesStoppedBeforeTheyToldSayNoFileWritten) {
    FrmDisplayKashf& a = open();
    archive::commitFaultForTests = [](std::string_view step) {
        if (step == "settle") throw platform::RuntimeError("unreadable");
    };
    const platform::ScopeExit reset([] { archive::commitFaultForTests = nullptr; });
    report(recordAt("10091206  ", "SYNOP    ", "06"), kSY1, "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              archive::msg::filesNotKnown("10091206 SYNOP", "SYNOP.dat ، KASHF7541009.dat ، KASHF754.dat",
                                          "unreadable", true));
    EXPECT_THAT(storedKeys(), ElementsAre("10091203  ", "10091206  "));
    ASSERT_TRUE(pol().visible());
    EXPECT_TRUE(pol().LabUnwritten.visible());
    ui.click(pol().Command3);
    EXPECT_THAT(host.clipboard, HasSubstr(kSY1));
    ui.click(pol().Command1);

    archive::commitFaultForTests = nullptr;
    report(recordAt("10091209  ", "SYNOP    ", "09"), kSY1, "");
    EXPECT_THAT(messages(), ElementsAre(HasSubstr(archive::msg::completedNow("10091206 SYNOP", ""))));
    EXPECT_FALSE(a.save.enabled());
}

// A report is named in the notices as the observer knows it: by its hour, or by its hour and
// minute where it has a minute time of its own; in its commit's notice and in the one of the
// files written for it later (the name its owed writes keep).
TEST_F(Commit, ANoticeNamesAReportByItsHourOrItsMinuteTime) {
    struct Case {
        const char* name;
        Fields record;
        std::string sy1, me1, sp1;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"a SYNOP by its hour", recordAt("10091206  ", "SYNOP    ", "06"), kSY1, "", "", "10091206 SYNOP"},
        {"a METAR(30') by its hour and minute", recordAt("10091208  ", "METAR(30')", "08", "0830"), "", kME1,
         "", "1009120830 METAR(30')"},
        {"a SPECI by its hour and minute", recordAt("10091210  ", "SPECI    ", "10", "1025"), "", "",
         "121025Z 27015G25MPS 3000 TSRA BKN030CB=", "1009121025 SPECI"},
    };
    open();
    const std::string total = files::resolvePath(logFolder() + "KASHF754.dat");
    // The total log refused while the reports are stored: each commit tells its own.
    files::writeFaultForTests = [&](const std::string& path, files::WritePoint) {
        if (path == total) throw platform::RuntimeError("Disk full: " + path);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report(c.record, c.sy1, c.me1, c.sp1);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_THAT(messages()[0], HasSubstr("گزارش " + std::string(c.named) + " در بانك ذخيره شد"));
        ui.click(pol().Command1);
    }
    // Written before the next report, each told by its name.
    files::writeFaultForTests = nullptr;
    report(recordAt("10091212  ", "SYNOP    ", "12"), kSY1, "");
    std::vector<std::string> told;
    for (const Case& c : cases) told.push_back(archive::msg::completedNow(c.named, "KASHF754.dat"));
    EXPECT_EQ(messages(), told);
}

TEST_F(Commit, WhatCanFailIsFoundBeforeTheRecordIsStored) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& program, const fs::path& logs)> spoil;
        const char* named;   // part of the path the message names
        const char* spoilt;  // what the spoiling changed, below the program folder
    };
    const std::vector<Case> cases = {
        {"the SYNOP bulletin's name taken by a folder",
         [](const fs::path& program, const fs::path&) { fs::create_directory(program / "SYNOP.dat"); },
         "SYNOP.dat", "SYNOP.dat"},
        {"the month log's name taken by a folder",
         [](const fs::path&, const fs::path& logs) { fs::create_directory(logs / "KASHF7541009.dat"); },
         "KASHF7541009.dat", "Bank/OIII/TEXT/KASHF/KASHF7541009.dat"},
        {"the log folder's place taken by a file",
         [](const fs::path&, const fs::path& logs) {
             fs::remove_all(logs);
             std::ofstream(logs.string());
         },
         "KASHF754", "Bank/OIII/TEXT/KASHF"},
    };
    // The cases run one after the other on the same drive, each undone before the next (what
    // it spoilt put back; the databases the program has open stay the files it opened).
    FrmDisplayKashf& a = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path program = real(run.programPath(""));
        const fs::path saved = program.parent_path() / "saved";
        fs::remove_all(saved);
        fs::copy(program, saved, fs::copy_options::recursive);
        c.spoil(program, real(logFolder()));
        ui.click(a.newW);
        saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
        setMessages(kSY1, "", "", "");
        mainWindow().txt06TB.setText("25.1");
        host.clearLog();
        ui.click(a.save);

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_THAT(messages()[0], HasSubstr(c.named));
        // A folder in a file's place is said in Persian, naming it.
        const fs::path folder =
            fs::path(c.named).extension() == ".dat"
                ? (std::string(c.named).starts_with("SYNOP") ? program : real(logFolder())) / c.named
                : fs::path();
        if (!folder.empty()) {
            EXPECT_EQ(messages()[0], archive::msg::notStored(files::msg::isFolder(folder.string())));
        }
        // Nothing stored: the record pending, the commit can be repeated.
        EXPECT_THAT(storedKeys(), ElementsAre("10091203  "));
        EXPECT_EQ(storedPast("T06"), "24.0");
        EXPECT_TRUE(a.save.enabled());
        EXPECT_FALSE(pol().visible());

        ui.click(app.form<observation::FrmKashf>().Image13);  // abandoned
        ui.run([&] { a.show(); });
        fs::remove_all(program / c.spoilt);
        if (fs::exists(saved / c.spoilt))
            fs::copy(saved / c.spoilt, program / c.spoilt, fs::copy_options::recursive);
        fs::remove_all(saved);
    }
}

TEST_F(Commit, OnlyTheBulletinsOfThisReportAreThereToCopy) {
    open();
    report(recordAt("10091206  ", "SYNOP    ", "06"), kSY1, "");
    ASSERT_TRUE(fs::exists(real(bulletin("SYNOP.dat"))));
    ui.click(pol().Command1);

    struct Case {
        const char* name;
        Fields record;
        std::string sy1, me1;
        bool synop, metar;  // written by this report, and their copy buttons enabled
    };
    const std::vector<Case> cases = {
        {"a METAR: the earlier SYNOP stays, not to copy", recordAt("10091207  ", "METAR    ", "07"), "", kME1,
         false, true},
        {"a METAR without a body: no bulletin at all", recordAt("10091208  ", "METAR    ", "08"), "", "",
         false, false},
        {"SYN & MET without a SYNOP", recordAt("10091213  ", "SYN & MET", "13"), kSY1, kME1, false, true},
        {"SYN & MET at 09", recordAt("10091209  ", "SYN & MET", "09"), kSY1, kME1, true, true},
        {"a SYNOP: the earlier METAR stays, not to copy", recordAt("10091212  ", "SYNOP    ", "12"), kSY1, "",
         true, false},
    };
    auto contents = [&](const char* name) {
        const fs::path p = real(bulletin(name));
        return fs::exists(p) ? platform::files::readWholeFile(p.string()) : std::string("(none)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string synopBefore = contents("SYNOP.dat"), metarBefore = contents("METAR.dat");
        report(c.record, c.sy1, c.me1);
        EXPECT_THAT(messages(), IsEmpty());
        // A file of another type keeps its last bulletin, whatever its age.
        if (c.synop)
            EXPECT_NE(contents("SYNOP.dat"), synopBefore);
        else
            EXPECT_EQ(contents("SYNOP.dat"), synopBefore);
        if (c.metar)
            EXPECT_NE(contents("METAR.dat"), metarBefore);
        else
            EXPECT_EQ(contents("METAR.dat"), metarBefore);
        EXPECT_FALSE(fs::exists(real(bulletin("SPECI.dat"))));
        EXPECT_EQ(pol().Command3.enabled(), c.synop);
        EXPECT_EQ(pol().Command2.enabled(), c.metar);
        EXPECT_FALSE(pol().Command4.enabled());
        ui.click(pol().Command1);
    }
}

}  // namespace
}  // namespace archivetest
