// A database found damaged after a cut is written by nothing in the run that tells it, its clean
// end included: the file and the log the cut left beside it stay as they were found, and the
// backup the observer then puts back takes the log at the next start, with every report stored
// before the cut.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The archive with 60 reports of earlier runs, folded into the file.
Left sixtyReports(const testsupport::TestDrive& drive) {
    Left left{archiveFile(drive), "", {}};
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
    return left;
}

// The same, then a run cut after two more.
Left sixtyReportsThenTwoCut(const testsupport::TestDrive& drive) {
    Left left = sixtyReports(drive);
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

// The page zeroed as a failing disk leaves it: written with the file's times put back.
// Through `disk`, a descriptor of the file opened before the run and closed after it: a close
// meanwhile would drop the engine's locks on the file, which no failing disk does.
void zeroKeepingTimes(int disk, std::int64_t page) {
    struct stat st {};
    ASSERT_EQ(::fstat(disk, &st), 0);
    const std::string zeros(testsupport::kDiskPage, '\0');
    ASSERT_EQ(::pwrite(disk, zeros.data(), zeros.size(), (page - 1) * testsupport::kDiskPage),
              static_cast<ssize_t>(zeros.size()));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::futimens(disk, times), 0);
}

// What goes bad on the disk during a run that its reports never read, after its check aside
// answered sound.
enum class GoesBad {
    SectorReadsZeros,    // from then on, till the backup replaces the file
    ZeroedWithItsTimes,  // after the run's last report, before its end
    SectorFailsToRead,   // from then on, till the end of the run (the disk mends it)
};

TEST(DamagedArchive, APageGoneBadDuringARunIsFoundBeforeItsCleanEndFoldsTheLogAndTheBackupTakesIt) {
    const struct {
        const char* name;
        GoesBad bad;
    } rows[] = {
        {"a sector that reads zeros", GoesBad::SectorReadsZeros},
        {"a page zeroed, its times put back", GoesBad::ZeroedWithItsTimes},
        {"a sector that fails to read", GoesBad::SectorFailsToRead},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        Left left = sixtyReports(drive);
        const std::string backup = bytesOf(left.file), log = left.file + "-wal";
        const std::int64_t page = testsupport::middleLeafOf(left.file);
        std::optional<testsupport::BadSector> sector;
        const int disk = ::open(left.file.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(disk, 0);
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty()) << "the archive as the run began";
            if (row.bad != GoesBad::ZeroedWithItsTimes)
                sector.emplace(left.file, page,
                               row.bad == GoesBad::SectorReadsZeros ? testsupport::BadSector::Reads::Zeros
                                                                    : testsupport::BadSector::Reads::Fail);
            reports(p, 12, {"03", "06"});
            left.stored.insert({dayKey(12, "03"), dayKey(12, "06")});
            if (row.bad == GoesBad::ZeroedWithItsTimes) zeroKeepingTimes(disk, page);
            ASSERT_TRUE(fs::exists(log) && fs::file_size(log) > 0);
        }
        ::close(disk);
        if (sector) {
            EXPECT_GT(sector->met(), 0) << "the clean end's check never read the page";
        }
        // The clean end found it before any close: the log beside the file, unfolded.
        ASSERT_TRUE(fs::exists(log) && fs::file_size(log) > 0);
        const std::set<std::int64_t> logged = testsupport::pagesInLog(bytesOf(log));
        EXPECT_FALSE(logged.count(page));
        if (row.bad == GoesBad::SectorFailsToRead) {
            // The disk mended: nothing to put back, every report is in the file and its log.
            sector.reset();
        } else {
            // The next start tells the damage, and writes nothing of the file or its log.
            const std::string file = bytesOf(left.file), leftLog = bytesOf(log);
            std::vector<std::string> told;
            {
                Program next(drive.drive);
                next.ui.run([&] { next.archive().show(); });
                told = platform::db::checkAnswers();
                const auto& shown = next.host.messages();
                told.insert(told.end(), shown.begin(), shown.end());
            }
            EXPECT_THAT(told, ::testing::Contains(dbmsg::damaged(left.file)));
            EXPECT_TRUE(bytesOf(left.file) == file);
            EXPECT_TRUE(bytesOf(log) == leftLog);
            // The backup put back, as told: the file the run began with, a new one on the disk.
            sector.reset();
            fs::remove(left.file);
            overwriteInPlace(left.file, backup);
        }
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            EXPECT_THAT(next.host.messages(), ::testing::IsEmpty());
        }
        EXPECT_TRUE(keptFiles(fs::path(left.file).parent_path()).empty());
        const std::set<std::string> keys = keysIn(left.file, left.table, left.key);
        for (const std::string& key : left.stored) EXPECT_TRUE(keys.count(key)) << "lost " << key;
    }
}

// A read of the disk that fails is the disk's: told as such, not as damage to restore from the
// backup; the file is checked again at the next save, which goes through where it passes then.
TEST(DamagedArchive, AReadTheDiskFailsIsToldAsTheDisksAndTheNextSaveGoesThroughWhereTheFilePasses) {
    enum class When { InTheCheckAside, WhileTheArchiveIsWalked };
    const struct {
        const char* name;
        When when;
        testsupport::BadSector::Reads reads;
        int times;
        const char* told;  // "damaged", "unreadable"
        bool firstSaveStored;
    } rows[] = {
        {"a read failing once in the start's check", When::InTheCheckAside,
         testsupport::BadSector::Reads::Fail, 1, "unreadable", true},
        {"a read failing once as the archive is walked", When::WhileTheArchiveIsWalked,
         testsupport::BadSector::Reads::Fail, 1, "unreadable", true},
        {"a sector failing every read till the disk is mended", When::InTheCheckAside,
         testsupport::BadSector::Reads::Fail, -1, "unreadable", false},
        {"a page read wrong once in the start's check: damage, as a page that reads is",
         When::InTheCheckAside, testsupport::BadSector::Reads::Zeros, 1, "damaged", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        Left left = sixtyReports(drive);
        const std::string told =
            std::string(row.told) == "damaged" ? dbmsg::damaged(left.file) : dbmsg::unreadable(left.file);
        // Found before the run: the look opens the file, and its close meanwhile would drop the
        // engine's locks.
        const std::int64_t page = testsupport::middleLeafOf(left.file);
        std::optional<testsupport::BadSector> sector;
        if (row.when == When::InTheCheckAside) sector.emplace(left.file, page, row.reads, row.times);
        Program p(drive.drive);
        if (row.when == When::InTheCheckAside) {
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::ElementsAre(told));
        } else {
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            sector.emplace(left.file, page, row.reads, row.times);
            p.ui.run([&] { p.archive().show(); });
            for (int i = 0; i < 70; ++i) p.ui.click(p.archive().nextt);
            EXPECT_THAT(p.host.messages(), ::testing::Contains(told));
        }
        EXPECT_GT(sector->met(), 0);
        p.report(recordAt(dayKey(12, "03") + "  ", "SYNOP    ", "03"));
        if (row.firstSaveStored) {
            EXPECT_THAT(p.host.messages(), ::testing::IsEmpty());
        } else {
            // The report stays open, refused in the words of the fault.
            const std::string refused = std::string(row.told) == "damaged"
                                            ? dbmsg::damaged(left.file)
                                            : dbmsg::unreadableNotStored(left.file);
            EXPECT_THAT(p.host.messages(), ::testing::ElementsAre(::testing::HasSubstr(refused)));
            EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::Add);
            if (std::string(row.told) == "damaged") continue;
            // The disk mended: the same report saved again goes through.
            sector.reset();
            p.host.clearLog();
            p.ui.click(p.archive().save);
            EXPECT_THAT(p.host.messages(), ::testing::IsEmpty());
        }
        p.closeCopyWindow();
        const std::set<std::string> keys = keysIn(left.file, left.table, left.key);
        EXPECT_TRUE(keys.count(dayKey(12, "03")));
    }
}

// The log a run cut before its end left, which the next start took as the archive's, holds that
// run's reports: where the archive is put in place by a rename or copied over before this run
// writes anything, they are kept and the place named, as this run's own would be.
TEST(DamagedArchive, ACutRunsLogTakenAtTheStartIsKeptWhenTheArchiveChangesBeforeTheRunWrites) {
    const struct {
        const char* name;
        bool renamed;  // else copied over in place
        bool saved;    // a report tried after it; else the run ends without a word of it
    } rows[] = {
        {"put in place by a rename, a report tried", true, true},
        {"copied over in place, a report tried", false, true},
        {"put in place by a rename, the run ended", true, false},
        {"copied over in place, the run ended", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReportsThenTwoCut(drive);
        const fs::path folder = fs::path(left.file).parent_path();
        const char* how = row.renamed ? dbmsg::kReplaced : dbmsg::kOverwritten;
        std::vector<std::string> told;
        {
            Program p(drive.drive);
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            p.ui.run([&] { p.archive().show(); });
            // An older copy of the archive put in its place, as a restore tool or a file manager does.
            if (row.renamed) {
                overwriteInPlace(left.file + ".tmp", left.backup);
                fs::rename(left.file + ".tmp", left.file);
            } else {
                overwriteInPlace(left.file, left.backup);
            }
            if (row.saved) {
                p.report(recordAt(dayKey(12, "09") + "  ", "SYNOP    ", "09"));
                told = p.host.messages();
                EXPECT_EQ(p.archive().KASHF.recordset().editMode(), platform::db::EditMode::Add);
            }
        }
        // What holds the cut run's reports: a copy of the archive as the run read it, or its log.
        const std::vector<fs::path> kept = keptFiles(folder);
        ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(kept);
        const std::string place = kept[0].string();
        std::string keysFrom = place;
        testsupport::TempFolder aside;
        if (row.renamed) {
            EXPECT_EQ(kept[0].filename(), "Kashf.mdb");
        } else {
            // The log, read with the file it was written on.
            EXPECT_EQ(kept[0].filename(), "Kashf.mdb.log");
            keysFrom = (aside.path / "Kashf.mdb").string();
            overwriteInPlace(keysFrom, left.backup);
            overwriteInPlace(keysFrom + "-wal", bytesOf(place));
        }
        const std::set<std::string> keys = keysIn(keysFrom, left.table, left.key);
        for (const std::string& key : left.stored) EXPECT_TRUE(keys.count(key)) << "lost " << key;
        // Told in the run, naming the place; else at the next start, until the observer has seen it.
        auto naming = [&](const std::vector<std::string>& messages) {
            return std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
                return m.find(place) != std::string::npos && m.find(left.file) != std::string::npos;
            });
        };
        if (row.saved) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_THAT(told[0], ::testing::HasSubstr(how));
            EXPECT_EQ(naming(told), 1);
        }
        for (const int start : {1, 2}) {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            EXPECT_EQ(naming(next.host.messages()), !row.saved && start == 1 ? 1 : 0)
                << "start " << start << ": " << ::testing::PrintToString(next.host.messages());
        }
    }
}

}  // namespace
}  // namespace archivetest
