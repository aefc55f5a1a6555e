// A database found damaged after a cut is written by nothing in the run that tells it, its clean
// end included: the file and the log the cut left beside it stay as they were found, and the
// backup the observer then puts back takes the log at the next start, with every report stored
// before the cut.
#include <gmock/gmock.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KilledRun.h"
#include "ProgramRun.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "support/FailingDisk.h"
#include "support/HeldChecks.h"
#include "support/TempFolder.h"

namespace archivetest {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
namespace dbmsg = platform::db::msg;

using testsupport::PageOfFile;
constexpr std::size_t kPage = testsupport::kDiskPage;

// The keys of table `table` at `file`, read as another program reads it; its integrity checked.
std::set<std::string> keysIn(const std::string& file, const std::string& table, const std::string& field) {
    SQLite::Database d(file, SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok") << file;
    std::set<std::string> keys;
    SQLite::Statement q(d, "SELECT trim(" + field + ") FROM " + table);
    while (q.executeStep()) keys.insert(q.getColumn(0).getString());
    return keys;
}

std::string archiveFile(const testsupport::TestDrive& drive) {
    return files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
}

std::string stationFile(const testsupport::TestDrive& drive) {
    return files::resolvePath(drive.programPath("\\Bank\\Station.mdb"));
}

std::string dayKey(int day, const char* hour) {
    return std::string("1009") + (day < 10 ? "0" : "") + std::to_string(day) + hour;
}

// The reports of a run of the program, each acknowledged.
void reports(Program& p, int day, std::initializer_list<const char*> hours) {
    for (const char* hour : hours) {
        p.report(recordAt(dayKey(day, hour) + "  ", "SYNOP    ", hour));
        if (!p.host.messages().empty()) ::_exit(4);
        p.closeCopyWindow();
    }
}

// What a row leaves for the run that tells the damage: the file, the observer's backup of it (the
// file the log beside it was written on) and what was stored in it before the cut.
struct Left {
    std::string file, backup;
    std::set<std::string> stored;
    const char* table = "KASHF";
    const char* key = "yymmddttgg";
};

// The archive with 60 reports of earlier runs, then a run cut after two more.
Left sixtyReportsThenTwoCut(const testsupport::TestDrive& drive) {
    Left left{archiveFile(drive), "", {}};
    {
        RecordSource rs(left.file, std::string(records::kKashfTable));
        for (int day = 1; day <= 10; ++day) {
            for (const char* hour : {"00", "03", "06", "09", "12", "15"}) {
                rs.addNew();
                for (const auto& [k, v] : recordAt(dayKey(day, hour) + "  ", "SYNOP    ", hour))
                    rs.setField(k, v);
                rs.update();
                left.stored.insert(dayKey(day, hour));
            }
        }
        rs.close();
    }
    EXPECT_TRUE(killedRun([&] {
        Program p(drive.drive);
        reports(p, 12, {"03", "06"});
        killNow();
    }));
    left.stored.insert({dayKey(12, "03"), dayKey(12, "06")});
    left.backup = bytesOf(left.file);
    return left;
}

// The station's settings stored in a run cut before its end: the start reads Station.mdb itself.
// Stations enough for pages that the edit does not write; their observers.
Left stationEditedThenCut(const testsupport::TestDrive& drive) {
    Left left{stationFile(drive), "", {}, "Station", "OBSERVER1"};
    {
        RecordSource rs(left.file, std::string(records::kStationTable));
        for (int n = 0; n < 80; ++n) {
            rs.addNew();
            rs.setField("Sname", "STATION " + std::to_string(n) + std::string(200, ' ') + ".");
            rs.setField("OBSERVER1", "OBSERVER " + std::to_string(n));
            rs.update();
            if (n < 79) left.stored.insert("OBSERVER " + std::to_string(n));
        }
        rs.close();
    }
    EXPECT_TRUE(killedRun([&] {
        Program p(drive.drive);
        RecordSource rs(left.file, std::string(records::kStationTable));
        rs.moveLast();
        rs.setField("OBSERVER1", "STORED BEFORE THE CUT");
        rs.update();
        killNow();
    }));
    left.stored.insert("STORED BEFORE THE CUT");
    left.backup = bytesOf(left.file);
    return left;
}

// Whether the file and the log beside it read whole together, as a copy of both is read.
bool wholeWithLog(const std::string& file) {
    testsupport::TempFolder aside;
    const std::string copy = (aside.path / "copy.mdb").string();
    for (const char* part : {"", "-wal"}) overwriteInPlace(copy + part, bytesOf(file + part));
    try {
        SQLite::Database d(copy, SQLite::OPEN_READONLY);
        return d.execAndGet("PRAGMA quick_check").getString() == "ok";
    } catch (const SQLite::Exception&) {
        return false;
    }
}

// A byte copy of the archive that raced the program's own fold at a clean end: the pages the fold
// had written (it writes them in order, the first page first) as after it, the rest as before.
// Then a run cut after two reports, and that copy put back in the archive's place, its log beside
// it. The backup is the file the log was written on. The copy is torn at the first page the fold
// changed where the copy does not read whole with the log (where it does, nothing is damaged).
Left tornCopyPutBack(const testsupport::TestDrive& drive) {
    Left left = sixtyReportsThenTwoCut(drive);
    const std::string before = bytesOf(left.file);
    {
        Program p(drive.drive);
        p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
        reports(p, 13, {"00", "03", "06", "09"});
    }
    const std::string after = bytesOf(left.file);
    EXPECT_TRUE(killedRun([&] {
        Program p(drive.drive);
        reports(p, 14, {"03", "06"});
        killNow();
    }));
    for (const char* hour : {"00", "03", "06", "09"}) left.stored.insert(dayKey(13, hour));
    left.stored.insert({dayKey(14, "03"), dayKey(14, "06")});
    left.backup = bytesOf(left.file);
    for (std::size_t at = kPage; at < after.size(); at += kPage) {
        if (before.compare(at, kPage, after, at, kPage) == 0) continue;
        overwriteInPlace(left.file, after.substr(0, at) + before.substr(std::min(at, before.size())));
        if (!wholeWithLog(left.file)) return left;
    }
    ADD_FAILURE() << "no torn copy that the log does not mend";
    return left;
}

// What the run that tells the damage does before its clean end.
enum class Then {
    ShowsTheArchive,
    ShowsTheArchiveAfterTheNotice,
    WalksTheArchive,  // record by record to the last, then shows it anew: the file opened again
    TriesAReport,
    EndsBeforeTheCheckAnswers,
};

struct Row {
    const char* name;
    std::function<Left(const testsupport::TestDrive&)> leave;
    Then then;
};

Row zeroed(const char* name, PageOfFile which, Then then) {
    return {name,
            [which](const testsupport::TestDrive& drive) {
                Left left = sixtyReportsThenTwoCut(drive);
                testsupport::zeroPageNotInLog(left.file, which);
                return left;
            },
            then};
}

TEST(DamagedArchive, NothingWritesAFileFoundDamagedAndTheBackupPutBackTakesItsLog) {
    const Row rows[] = {
        zeroed("the first page the log does not hold zeroed, the archive shown after the check told it",
               PageOfFile::First, Then::ShowsTheArchiveAfterTheNotice),
        zeroed("the middle page, the archive shown", PageOfFile::Middle, Then::ShowsTheArchive),
        zeroed("the last page, a report tried", PageOfFile::Last, Then::TriesAReport),
        zeroed("the middle page, the archive walked through it and opened again", PageOfFile::Middle,
               Then::WalksTheArchive),
        zeroed("the middle page, the run ended before the check answered", PageOfFile::Middle,
               Then::EndsBeforeTheCheckAnswers),
        {"a page of Station.mdb zeroed, found by the start's own reads",
         [](const testsupport::TestDrive& drive) {
             Left left = stationEditedThenCut(drive);
             testsupport::zeroPageNotInLog(left.file, PageOfFile::Middle);
             return left;
         },
         Then::ShowsTheArchive},
        {"a torn copy put back, found by the start's reads with its log", tornCopyPutBack,
         Then::ShowsTheArchive},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = row.leave(drive);
        const std::string log = left.file + "-wal";
        ASSERT_TRUE(fs::exists(log) && fs::file_size(log) > 0);
        const std::string damaged = bytesOf(left.file), leftLog = bytesOf(log);

        std::vector<std::string> told;
        {
            std::optional<testsupport::HeldChecks> held;
            if (row.then == Then::EndsBeforeTheCheckAnswers) held.emplace();
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            if (row.then == Then::ShowsTheArchiveAfterTheNotice) {
                // The notice comes at the end of the first event after the check's answer.
                for (int i = 0; i < 1000 && p.host.messages().empty(); ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    p.ui.run([] {});
                }
            }
            if (row.then != Then::EndsBeforeTheCheckAnswers) p.ui.run([&] { p.archive().show(); });
            if (row.then == Then::WalksTheArchive) {
                for (int i = 0; i < 70; ++i) p.ui.click(p.archive().nextt);
                p.ui.run([&] { p.app.unload<FrmDisplayKashf>(); });
                p.ui.run([&] { p.archive().show(); });
            }
            told = p.host.messages();
            // The check answers as the run ends, and no event of the run takes its answer.
            if (held) held->letGo();
            if (row.then == Then::TriesAReport) {
                p.report(recordAt("10091209  ", "SYNOP    ", "09"));
                EXPECT_THAT(p.host.messages(),
                            ::testing::ElementsAre(::testing::HasSubstr(dbmsg::damaged(left.file))));
            }
        }
        if (row.then != Then::EndsBeforeTheCheckAnswers) {
            EXPECT_THAT(told, ::testing::Contains(dbmsg::damaged(left.file)));
        }
        // Nothing written into the file, its log beside it as the cut left it.
        EXPECT_TRUE(bytesOf(left.file) == damaged);
        EXPECT_TRUE(fs::exists(log));
        EXPECT_TRUE(bytesOf(log) == leftLog);

        // The backup put back, as told: the log is its own.
        overwriteInPlace(left.file, left.backup);
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            EXPECT_THAT(next.host.messages(), ::testing::IsEmpty());
        }
        EXPECT_TRUE(keptFiles(fs::path(left.file).parent_path()).empty());
        const std::set<std::string> keys = keysIn(left.file, left.table, left.key);
        for (const std::string& key : left.stored) EXPECT_TRUE(keys.count(key)) << "lost " << key;
    }
}

}  // namespace
}  // namespace archivetest
