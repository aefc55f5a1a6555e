// What earlier reports still owe is told once a start, however many reports wait on one fault,
// and not at all when the start has told that fault of the file already.
#include <gmock/gmock.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "archive/CommitJournal.h"
#include "archive/messages.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "records/messages.h"

namespace archivetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;
namespace files = platform::files;

// Three reports whose past hours could not be written in their run.
void threeReportsOwingPastHours(const std::string& drive) {
    Program p(drive);
    archive::commitFaultForTests = [](std::string_view step) {
        if (step == "past hours") throw platform::RuntimeError("Disk full");
    };
    for (const char* h : {"03", "06", "09"}) {
        p.report(recordAt(std::string("100912") + h + "  ", "SYNOP    ", h));
        p.ui.click(p.app.form<archive::FrmPol>().Command1);
    }
    archive::commitFaultForTests = nullptr;
}

TEST(OwedNotices, ReportsWaitingOnOneFaultAreToldInOneNoticeAtTheStart) {
    testsupport::TestDrive drive;
    threeReportsOwingPastHours(drive.drive);
    const std::string past = files::resolvePath(drive.drive + "MORVAK\\bank\\access\\PAST.mdb");
    // Another program holds it when the program starts again.
    SQLite::Database other(past, SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    Program next(drive.drive);
    ASSERT_EQ(next.host.messages().size(), 1u);
    EXPECT_EQ(next.host.messages()[0],
              archive::msg::filesMissing("10091203 SYNOP ، 10091206 SYNOP ، 10091209 SYNOP", "", "PAST.mdb",
                                         platform::db::msg::locked(past)));
    other.exec("ROLLBACK");
}

TEST(OwedNotices, AFileTheStartFoundUnusableIsToldOnceAndNotForEachReportWaitingOnIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> act;
    } cases[] = {
        {"removed", [](const fs::path& p) { fs::rename(p, p.string() + ".away"); }},
        {"cut", [](const fs::path& p) { fs::resize_file(p, 4096); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDrive drive;
        threeReportsOwingPastHours(drive.drive);
        const fs::path past = files::resolvePath(drive.drive + "MORVAK\\bank\\access\\PAST.mdb");
        c.act(past);
        Program next(drive.drive);
        ASSERT_EQ(next.host.messages().size(), 1u);
        EXPECT_THAT(next.host.messages()[0], HasSubstr(past.string()));
        RecordSource kashf(drive.drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb", "KASHF");
        EXPECT_EQ(kashf.journal().size(), 3u);  // still owed
    }
}

// A commit that finds the archive itself damaged while an earlier report is still owed tells it
// once, naming the file: the report is not stored and stays open.
TEST(OwedNotices, AnArchiveDamagedWhileAReportIsOwedIsToldOnceAtTheNextCommit) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> act;
    } cases[] = {
        {"its second half overwritten", overwriteSecondHalf},
        {"cut after its first page", [](const fs::path& db) { fs::resize_file(db, 4096); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDrive drive;
        Program p(drive.drive);
        archive::commitFaultForTests = [](std::string_view step) {
            if (step == "past hours") throw platform::RuntimeError("Disk full");
        };
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        archive::commitFaultForTests = nullptr;
        p.ui.click(p.app.form<archive::FrmPol>().Command1);
        const fs::path kashf = files::resolvePath(drive.drive + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
        c.act(kashf);
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_THAT(p.host.messages()[0], HasSubstr(archive::msg::notStored("")));
        EXPECT_THAT(p.host.messages()[0], HasSubstr(kashf.string()));
        EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::Add);
    }
}

// The station's settings were read at the start: a station file damaged since refuses the next
// commit, naming the file, and the report stays open.
TEST(OwedNotices, AStationDamagedWhileTheProgramRunsRefusesTheNextCommitNamingIt) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> act;
    } damages[] = {
        {"its pages after the first overwritten",
         [](const fs::path& db) {
             std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);
             const std::string junk(static_cast<std::size_t>(fs::file_size(db)) - 4096, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"cut after its first page", [](const fs::path& db) { fs::resize_file(db, 4096); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        testsupport::TestDrive drive;
        Program p(drive.drive);
        p.report(recordAt("10091203  ", "SYNOP    ", "03"));
        ASSERT_THAT(p.host.messages(), ::testing::IsEmpty());
        p.ui.click(p.app.form<archive::FrmPol>().Command1);
        const fs::path station = files::resolvePath(drive.drive + "MORVAK\\Bank\\Station.mdb");
        damage.act(station);
        p.report(recordAt("10091206  ", "SYNOP    ", "06"));
        ASSERT_EQ(p.host.messages().size(), 1u);
        EXPECT_THAT(p.host.messages()[0], HasSubstr(archive::msg::notStored("")));
        EXPECT_THAT(p.host.messages()[0], HasSubstr(station.string()));
        EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::Add);
    }
}

}  // namespace
}  // namespace archivetest
