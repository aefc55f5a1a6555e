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
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KilledRun.h"
#include "ProgramRun.h"
#include "archive/FrmFind.h"
#include "archive/FrmPol.h"
#include "archive/messages.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/forms/Notices.h"
#include "records/Tables.h"
#include "shell/messages.h"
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

// What the checks of a start found and what it told, once its checks have answered: what a check
// settles is told when it answers, which nothing the observer does waits for.
std::vector<std::string> toldAtStart(Program& p) {
    std::vector<std::string> told = platform::db::checkAnswers();
    const std::vector<std::string>& shown = p.host.messages();
    told.insert(told.begin(), shown.begin(), shown.end());
    return told;
}

// The damage notice's words up to what it asks, whether or not it counts (and names the record of)
// the reports the program holds.
std::string upToBackup(const std::string& words) {
    const std::string asks = "؛";
    return words.substr(0, words.find(asks) + asks.size());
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
                p.awaitNotice();
            }
            if (row.then != Then::EndsBeforeTheCheckAnswers) {
                p.ui.run([&] { p.archive().show(); });
                // A start's check after a clean end is not waited for: told when it answers.
                p.awaitNotice();
            }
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
                EXPECT_THAT(
                    p.host.messages(),
                    ::testing::ElementsAre(::testing::HasSubstr(upToBackup(dbmsg::damaged(left.file)))));
            }
        }
        if (row.then != Then::EndsBeforeTheCheckAnswers) {
            EXPECT_THAT(told,
                        ::testing::Contains(::testing::StartsWith(upToBackup(dbmsg::damaged(left.file)))));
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

TEST(DamagedArchive, APageGoneBadDuringARunIsFoundByTheNextStartAndTheBackupTakesTheReportsOwedBesideIt) {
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
        // The end owes the run's reports beside the file: folded unchecked, or its log kept where the
        // closes met the damage.
        EXPECT_EQ(platform::db::recordsOwed(left.file), 2u);
        std::size_t owed = 0;
        if (row.bad == GoesBad::SectorFailsToRead) {
            // The disk mended: the next start's check passes, and lets them go without a word.
            sector.reset();
        } else {
            // The next start's check tells the damage with the reports held for the file, and writes
            // nothing of it.
            const std::string file = bytesOf(left.file);
            std::vector<std::string> told;
            {
                Program next(drive.drive);
                next.ui.run([&] { next.archive().show(); });
                told = platform::db::checkAnswers();
                const auto& shown = next.host.messages();
                told.insert(told.end(), shown.begin(), shown.end());
            }
            if (sector) {
                EXPECT_GT(sector->met(), 0) << "the next start's check never read the page";
            }
            EXPECT_THAT(told, ::testing::Contains(dbmsg::damagedHolding(left.file, 2, left.file + "-owed")));
            EXPECT_TRUE(bytesOf(left.file) == file);
            EXPECT_EQ(platform::db::recordsOwed(left.file), 2u);
            // The backup put back, as told: the file the run began with, a new one on the disk.
            sector.reset();
            fs::remove(left.file);
            overwriteInPlace(left.file, backup);
            owed = 2;
        }
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            const std::vector<std::string> told = toldAtStart(next);
            if (owed > 0) {
                EXPECT_THAT(told, ::testing::ElementsAre(archive::msg::owedWrittenBack(owed, left.file)));
            } else {
                EXPECT_THAT(told, ::testing::IsEmpty());
                EXPECT_EQ(platform::db::recordsOwed(left.file), 0u);
            }
        }
        EXPECT_TRUE(keptFiles(fs::path(left.file).parent_path()).empty());
        const std::set<std::string> keys = keysIn(left.file, left.table, left.key);
        for (const std::string& key : left.stored) EXPECT_TRUE(keys.count(key)) << "lost " << key;
    }
}

// ---- the read-fault table: what a check or a read finds is judged by one rule at every door ----

enum class Db { Archive, Station, Pointer, PastHours };

std::string fileOf(const testsupport::TestDrive& drive, Db db) {
    switch (db) {
        case Db::Archive:
            return archiveFile(drive);
        case Db::Station:
            return stationFile(drive);
        case Db::Pointer:
            return files::resolvePath(drive.programPath("\\Bank\\Access\\ID.MDB"));
        case Db::PastHours:
            break;
    }
    return files::resolvePath(drive.programPath("\\bank\\access\\PAST.mdb"));
}

// Stations enough for pages of their own that the program never reads (it reads the first).
void manyStations(const std::string& file) {
    RecordSource rs(file, std::string(records::kStationTable));
    for (int n = 0; n < 80; ++n) {
        rs.addNew();
        rs.setField("Sname", "STATION " + std::to_string(n) + std::string(200, ' ') + ".");
        rs.update();
    }
    rs.close();
}

enum class Fault {
    FailsOnce,
    FailsEveryRead,
    FailsEveryOtherRead,
    Zeros,                    // the page reads zeros, every time
    ZerosBesideAFailingPage,  // a page that reads zeros, and another that fails every read
    LastPageFailsEveryRead,   // the page the next record goes into
    FirstPageFailsEveryRead,  // the page of the first record
};

// Who meets the fault first.
enum class Door {
    Start,          // the start's check aside
    FirstOpen,      // the check at the file's first open, by the start's own reads
    StatusChanged,  // the check of a file whose status changed under the run, before a write (fateOf)
    Read,           // a read: the archive window walked through the archive (searched, for a page of
                    // its index), or a write's own
    HeldCheck,      // the one check of the run that a read meeting a failing page sets going aside
    SoundNow,       // the save's check of the station's settings, the file changed since it was read
    SoundBeforeIt,  // the check after the first save, which read the page before it failed, answering
                    // "sound" once a walk has met the page (the one check the walk sets going held)
    NextStart,      // the next start's check: nothing of the run reads the page, the end folds the
                    // log unchecked and owes the run's reports beside the file until a check passes
};

// Which page of the file goes bad.
enum class Kind {
    Leaf,           // of the table's records
    IndexLeaf,      // of the index of the archive's key: one of many, which no report needs
    Overflow,       // of a long remark of a report, the first of its chain
    FreeListTrunk,  // the first of the pages the archive has free
};

enum class Told { Unreadable, Damaged, Nothing };

// What the disk does once the run has ended.
enum class Afterwards { Mended, ReadsZeros };

struct FaultRow {
    const char* name;
    Db db;
    Fault fault;
    Door door;
    Told told;
    bool saved;  // the run's reports stored (or kept beside the archive, their files written)
    Afterwards then = Afterwards::Mended;
    Kind kind = Kind::Leaf;
    bool kept = false;  // kept beside the archive: the store needed the page
};

// The key of the long report a row of Kind::Overflow stores among the others.
const std::string kLongReport = "10091100  ";

// What the row's page kind needs in the archive before the run.
void prepareKind(const std::string& file, Kind kind) {
    switch (kind) {
        case Kind::Leaf:
            return;
        case Kind::Overflow: {
            RecordSource rs(file, std::string(records::kKashfTable));
            rs.addNew();
            for (const auto& [k, v] : recordAt(kLongReport, "SYNOP    ", "00")) rs.setField(k, v);
            rs.setField("NOTE", std::string(9000, 'N'));
            rs.update();
            rs.close();
            return;
        }
        case Kind::IndexLeaf:
        case Kind::FreeListTrunk:
            break;
    }
    SQLite::Database d(file, SQLite::OPEN_READWRITE);
    SQLite::Transaction t(d);
    SQLite::Statement add(d, "INSERT INTO KASHF (yymmddttgg, TYPEREPORT, NOTE) VALUES (?1, 'SYNOP    ', ?2)");
    const bool index = kind == Kind::IndexLeaf;
    for (int n = 0; n < (index ? 1500 : 40); ++n) {
        add.bind(1, std::to_string(80000000 + n) + "  ");
        add.bind(2, std::string(index ? 0 : 3000, 'F'));
        add.exec();
        add.reset();
    }
    if (!index) d.exec("DELETE FROM KASHF WHERE yymmddttgg >= '8'");
    t.commit();
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24 |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8 |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// The page of the row's kind that goes bad, of `table` in the file (read as it stands).
std::int64_t pageOfKind(const std::string& file, const std::string& table, Kind kind) {
    if (kind == Kind::FreeListTrunk) {
        const std::string header = testsupport::fileBytes(file).substr(0, 100);
        EXPECT_GT(bigEndian(header, 36), 0u) << "no page free in " << file;
        return bigEndian(header, 32);
    }
    const bool index = kind == Kind::IndexLeaf;
    SQLite::Database d("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    SQLite::Statement q(d, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno");
    q.bind(1, index ? table + "_yymmddttgg" : table);
    q.bind(2, kind == Kind::Overflow ? "overflow" : "leaf");
    std::vector<std::int64_t> pages;
    while (q.executeStep()) pages.push_back(q.getColumn(0).getInt64());
    EXPECT_GT(pages.size(), index ? 3u : 0u) << file;
    if (pages.empty()) return 2;
    return index ? pages[pages.size() / 2] : pages.front();
}

// The disk's words of a failing page of the row's file, what it holds as the program knows it.
std::string disksWords(const std::string& file, Db db, dbmsg::ReportFate fate) {
    const dbmsg::Holds holds = db == Db::Archive     ? dbmsg::Holds::Reports
                               : db == Db::PastHours ? dbmsg::Holds::DaysWork
                                                     : dbmsg::Holds::Settings;
    return dbmsg::failingPage(file, holds, dbmsg::FailedPage::OfTheFile, fate);
}

// A notice as told, the count of the reports the program holds (as it stood then) left out of the
// disk's words.
std::string heldLeftOut(std::string notice) {
    const std::string none = dbmsg::failingPage("", dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheFile,
                                                dbmsg::ReportFate::NoReport),
                      one = dbmsg::failingPage("", dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheFile,
                                               dbmsg::ReportFate::NoReport, 1);
    std::size_t at = 0;
    while (at < none.size() && none[at] == one[at]) ++at;
    const std::string held = one.substr(at, one.size() - none.size());
    const std::string before = held.substr(0, held.find('1')), after = held.substr(held.find('1') + 1);
    for (std::size_t from = notice.find(before); from != std::string::npos;
         from = notice.find(before, from + 1)) {
        std::size_t digits = from + before.size();
        while (digits < notice.size() && notice[digits] >= '0' && notice[digits] <= '9') ++digits;
        if (digits > from + before.size() && notice.compare(digits, after.size(), after) == 0) {
            notice.erase(from, digits + after.size() - from);
            break;
        }
    }
    return notice;
}

// The pages a fault spoils in the row's file, found before the run (the look opens the file, and
// its close meanwhile would drop the engine's locks).
std::vector<testsupport::BadSector::Page> spoiltPages(const std::string& file, Db db, Fault fault,
                                                      Kind kind = Kind::Leaf) {
    using Reads = testsupport::BadSector::Reads;
    const char* table = db == Db::Archive   ? "KASHF"
                        : db == Db::Station ? "Station"
                        : db == Db::Pointer ? "ID"
                                            : "Past";
    const std::vector<std::int64_t> leaves = testsupport::leavesOf(file, table);
    EXPECT_FALSE(leaves.empty()) << file;
    if (leaves.empty()) return {};
    // One the program never reads where there are many; the table's own where it has one.
    const std::int64_t failing = kind != Kind::Leaf  ? pageOfKind(file, table, kind)
                                 : leaves.size() > 4 ? leaves[leaves.size() / 2]
                                                     : leaves.front();
    switch (fault) {
        case Fault::FailsOnce:
            return {{file, failing, Reads::Fail, 1}};
        case Fault::FailsEveryRead:
            return {{file, failing, Reads::Fail}};
        case Fault::FailsEveryOtherRead:
            return {{file, failing, Reads::FailEveryOther}};
        case Fault::Zeros:
            return {{file, failing, Reads::Zeros}};
        case Fault::LastPageFailsEveryRead:
            return {{file, leaves.back(), Reads::Fail}};
        case Fault::FirstPageFailsEveryRead:
            return {{file, leaves.front(), Reads::Fail}};
        case Fault::ZerosBesideAFailingPage:
            break;
    }
    return {{file, failing, Reads::Fail}, {file, leaves[leaves.size() / 2 + 1], Reads::Zeros}};
}

// What the checks aside found, told as the first event after their answers tells it.
void tellAnswers(Program& p) {
    p.ui.run([&] {
        for (const std::string& n : platform::db::checkAnswers())
            if (platform::forms::firstTelling(p.app, n))
                p.app.msgBox(n, platform::forms::mb::Exclamation, p.app.title);
    });
}

// Every report the program said stored is in the archive after the observer did what the run told
// him, and the fault is told in its own words, once a run: the disk's never as damage to restore
// from the backup, damage never as the disk's.
TEST(DamagedArchive, AReadFaultIsJudgedByOneRuleAtEveryDoorAndEveryReportSaidStoredStays) {
    const FaultRow rows[] = {
        {"the archive, a read failing once in the start's check", Db::Archive, Fault::FailsOnce, Door::Start,
         Told::Unreadable, true},
        {"the archive, a page failing every read, met by the start's check", Db::Archive,
         Fault::FailsEveryRead, Door::Start, Told::Unreadable, true},
        {"the archive, a page failing every other read, met by the start's check", Db::Archive,
         Fault::FailsEveryOtherRead, Door::Start, Told::Unreadable, true},
        {"the archive, the page the next report goes into failing every read, met by the start's check",
         Db::Archive, Fault::LastPageFailsEveryRead, Door::Start, Told::Unreadable, true, Afterwards::Mended,
         Kind::Leaf, true},
        {"the archive, zeros beside a page failing every read, met by the start's check", Db::Archive,
         Fault::ZerosBesideAFailingPage, Door::Start, Told::Damaged, false},
        {"the archive, a page failing every read, met by the check of its changed status", Db::Archive,
         Fault::FailsEveryRead, Door::StatusChanged, Told::Unreadable, true},
        {"the archive, zeros beside a failing page, met by the check of its changed status", Db::Archive,
         Fault::ZerosBesideAFailingPage, Door::StatusChanged, Told::Damaged, false},
        {"the archive, a read failing once as the archive is walked", Db::Archive, Fault::FailsOnce,
         Door::Read, Told::Unreadable, true},
        {"the archive, a page failing every read, met by the archive window's walk, then reading zeros",
         Db::Archive, Fault::FailsEveryRead, Door::Read, Told::Unreadable, true, Afterwards::ReadsZeros},
        {"the archive, zeros beside a page a walk found failing, met by the check the walk set going",
         Db::Archive, Fault::ZerosBesideAFailingPage, Door::HeldCheck, Told::Damaged, false},
        {"the archive, a record edited in place, a page failing every read from after a save, its check "
         "answering sound once a walk met the page",
         Db::Archive, Fault::FailsEveryRead, Door::SoundBeforeIt, Told::Unreadable, true},
        {"the archive, a page failing every read from the run on, met by the next start's check, then "
         "reading "
         "zeros",
         Db::Archive, Fault::FailsEveryRead, Door::NextStart, Told::Nothing, true, Afterwards::ReadsZeros},
        {"Station.mdb, a page failing every read, met by its first open", Db::Station, Fault::FailsEveryRead,
         Door::FirstOpen, Told::Unreadable, true},
        {"Station.mdb, the page of the station's record failing every read, met by its first open",
         Db::Station, Fault::FirstPageFailsEveryRead, Door::FirstOpen, Told::Unreadable, false},
        {"Station.mdb, zeros beside a failing page, met by its first open", Db::Station,
         Fault::ZerosBesideAFailingPage, Door::FirstOpen, Told::Damaged, false},
        {"Station.mdb, a page failing every read, met by the save's check of the station", Db::Station,
         Fault::FailsEveryRead, Door::SoundNow, Told::Unreadable, true},
        {"ID.MDB, its page failing every read, met by its first open", Db::Pointer, Fault::FailsEveryRead,
         Door::FirstOpen, Told::Unreadable, false},
        {"PAST.mdb, its page failing every read, met by the start's check", Db::PastHours,
         Fault::FailsEveryRead, Door::Start, Told::Unreadable, true},
        {"PAST.mdb, its page failing every other read, met by the start's check", Db::PastHours,
         Fault::FailsEveryOtherRead, Door::Start, Told::Unreadable, true},

        {"PAST.mdb, its page failing every read from the run on, met by the check of its changed status",
         Db::PastHours, Fault::FailsEveryRead, Door::StatusChanged, Told::Unreadable, true},

        {"the archive, a leaf reading zeros, met by the start's check", Db::Archive, Fault::Zeros,
         Door::Start, Told::Damaged, false},
        {"the archive, a leaf failing every read from the run on, met by the next start's check", Db::Archive,
         Fault::FailsEveryRead, Door::NextStart, Told::Nothing, true},
        {"the archive, a leaf failing every other read from the run on, met by the next start's check",
         Db::Archive, Fault::FailsEveryOtherRead, Door::NextStart, Told::Nothing, true},

        {"the archive, an overflow page failing every read, met by the start's check", Db::Archive,
         Fault::FailsEveryRead, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::Overflow},
        {"the archive, an overflow page failing every other read, met by the start's check", Db::Archive,
         Fault::FailsEveryOtherRead, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::Overflow},
        {"the archive, an overflow page failing once, met by the start's check", Db::Archive,
         Fault::FailsOnce, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::Overflow},
        {"the archive, an overflow page reading zeros, met by the start's check", Db::Archive, Fault::Zeros,
         Door::Start, Told::Damaged, false, Afterwards::Mended, Kind::Overflow},
        {"the archive, an overflow page failing every read, met by the archive window's walk", Db::Archive,
         Fault::FailsEveryRead, Door::Read, Told::Unreadable, true, Afterwards::Mended, Kind::Overflow},
        {"the archive, an overflow page failing every read, met by the check of its changed status",
         Db::Archive, Fault::FailsEveryRead, Door::StatusChanged, Told::Unreadable, true, Afterwards::Mended,
         Kind::Overflow},
        {"the archive, an overflow page failing every read from the run on, met by the next start's check",
         Db::Archive, Fault::FailsEveryRead, Door::NextStart, Told::Nothing, true, Afterwards::Mended,
         Kind::Overflow},

        {"the archive, a leaf of its index failing every read, met by the start's check", Db::Archive,
         Fault::FailsEveryRead, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::IndexLeaf},
        {"the archive, a leaf of its index failing every other read, met by the start's check", Db::Archive,
         Fault::FailsEveryOtherRead, Door::Start, Told::Unreadable, true, Afterwards::Mended,
         Kind::IndexLeaf},
        {"the archive, a leaf of its index failing once, met by the start's check", Db::Archive,
         Fault::FailsOnce, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::IndexLeaf},
        {"the archive, a leaf of its index reading zeros, met by the start's check", Db::Archive,
         Fault::Zeros, Door::Start, Told::Damaged, false, Afterwards::Mended, Kind::IndexLeaf},
        {"the archive, a leaf of its index failing every read, met by the search", Db::Archive,
         Fault::FailsEveryRead, Door::Read, Told::Unreadable, true, Afterwards::Mended, Kind::IndexLeaf},
        {"the archive, a leaf of its index failing every read from the run on, met by the next start's check",
         Db::Archive, Fault::FailsEveryRead, Door::NextStart, Told::Nothing, true, Afterwards::Mended,
         Kind::IndexLeaf},

        // A save takes its pages from the free list: one whose store needs the page is kept beside the
        // archive.
        {"the archive, its free list's first page failing every read, met by the start's check", Db::Archive,
         Fault::FailsEveryRead, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::FreeListTrunk,
         true},
        {"the archive, its free list's first page failing every other read, met by the start's check",
         Db::Archive, Fault::FailsEveryOtherRead, Door::Start, Told::Unreadable, true, Afterwards::Mended,
         Kind::FreeListTrunk},
        {"the archive, its free list's first page failing once, met by the start's check", Db::Archive,
         Fault::FailsOnce, Door::Start, Told::Unreadable, true, Afterwards::Mended, Kind::FreeListTrunk},
        {"the archive, its free list's first page reading zeros, met by the start's check", Db::Archive,
         Fault::Zeros, Door::Start, Told::Damaged, false, Afterwards::Mended, Kind::FreeListTrunk},
        {"the archive, its free list's first page failing every read from the run on, met by the save's own "
         "read",
         Db::Archive, Fault::FailsEveryRead, Door::Read, Told::Unreadable, true, Afterwards::Mended,
         Kind::FreeListTrunk, true},
        {"the archive, its free list's first page failing every read from the run on, met by the check of "
         "its changed status",
         Db::Archive, Fault::FailsEveryRead, Door::StatusChanged, Told::Unreadable, true, Afterwards::Mended,
         Kind::FreeListTrunk, true},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string archive = left.file, file = fileOf(drive, row.db);
        if (row.db == Db::Station) manyStations(file);
        if (row.db == Db::PastHours) {
            // The past hours of earlier reports: the run's reports change them.
            RecordSource past(file, std::string(records::kPastTable));
            past.setField("T06", "11.1");
            past.setField("txtutcpast", "00");
            past.update();
            past.close();
        }
        if (row.db == Db::Archive) prepareKind(file, row.kind);
        const std::string backup = bytesOf(file), log = file + "-wal";
        const auto pages = spoiltPages(file, row.db, row.fault, row.kind);
        std::set<std::string> stored = left.stored;
        std::optional<testsupport::BadSector> sector;
        auto spoil = [&](Fault fault) {
            sector.reset();
            sector.emplace(fault == row.fault ? pages : spoiltPages(file, row.db, fault));
        };
        // Every notice of a run, as it is shown.
        std::vector<std::string> told;
        const auto hearing = [&](ScriptedHost& host) {
            host.onMessage = [&](const std::string& m) { told.push_back(m); };
        };
        // Stored as the observer knows it: the copy window of its bulletin is up.
        auto report = [&](Program& p, const char* hour) {
            p.report(recordAt(dayKey(12, hour) + "  ", "SYNOP    ", hour));
            const auto* copy = p.app.peek<archive::FrmPol>();
            const bool done = copy && copy->visible();
            if (done) stored.insert(dayKey(12, hour));
            p.closeCopyWindow();
            return done;
        };
        auto walk = [&](Program& p) {
            p.ui.run([&] { p.archive().show(); });
            if (row.kind == Kind::IndexLeaf) {
                // A key the failing page of the index holds, searched for.
                const std::string key = testsupport::firstIndexKey(file, pages.front().page).substr(0, 8);
                p.host.onNextModal([&p, key](Form& w) {
                    auto& f = dynamic_cast<archive::FrmFind&>(w);
                    f.Txtfind.setText(key);
                    p.ui.click(f.CmdFind);
                });
                p.ui.click(p.archive().search);
                return;
            }
            for (int i = 0; i < 70; ++i) p.ui.click(p.archive().nextt);
        };
        // What the checks set going after a save found, told as the events after their answers tell it.
        auto afterSaves = [&](Program& p) {
            for (int i = 0; i < 2; ++i) tellAnswers(p);
        };
        const bool before = row.door == Door::Start || row.door == Door::FirstOpen;
        // The fault met by a walk first, the zeros beside it coming after.
        const Fault first = row.door == Door::HeldCheck ? Fault::FailsEveryRead : row.fault;
        if (before) spoil(first);
        std::optional<testsupport::HeldChecks> held;
        {
            Program p(drive.drive, hearing);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            if (!before) {
                EXPECT_THAT(told, ::testing::IsEmpty()) << "the files as the run began";
                // The checks after the saves held till the end; so the check a read failing once sets
                // going, which passes and ends the hold whenever it answers: both saves are made held.
                if (row.door == Door::Read && row.fault == Fault::FailsOnce) held.emplace();
                if (row.door == Door::SoundBeforeIt) {
                    // A report of an earlier day edited in place (as another program might): what the
                    // backup lacks then is more than what the run adds, so each save is checked aside.
                    p.ui.run([&] {
                        RecordSource rs(file, std::string(records::kKashfTable));
                        rs.setField("NOTE", "EDITED");
                        rs.update();
                        rs.close();
                    });
                    held.emplace(testsupport::HeldChecks::Where::BeforeAnswering);
                } else {
                    spoil(first);
                }
            }
            switch (row.door) {
                case Door::StatusChanged:
                case Door::SoundNow:
                    // A change of its mode: its time of change moves, its time of writing stays.
                    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
                    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::remove);
                    break;
                case Door::Read:
                    // Nothing but a save reads the free list.
                    if (row.db == Db::Archive && row.kind != Kind::FreeListTrunk) walk(p);
                    break;
                case Door::HeldCheck: {
                    // The check the walk sets going begins once the zeros are there.
                    testsupport::HeldChecks held;
                    walk(p);
                    held.awaitHeld();
                    EXPECT_THAT(told,
                                ::testing::Contains(disksWords(file, row.db, dbmsg::ReportFate::NoReport)));
                    told.clear();
                    spoil(row.fault);
                    held.letGo();
                    p.ui.run([&] {
                        for (const std::string& n : platform::db::checkAnswers())
                            if (platform::forms::firstTelling(p.app, n))
                                p.app.msgBox(n, platform::forms::mb::Exclamation, p.app.title);
                    });
                    break;
                }
                default:
                    break;
            }
            for (const char* hour : {"03", "06"}) {
                EXPECT_EQ(report(p, hour), row.saved) << hour;
                if (row.door == Door::NextStart) afterSaves(p);
                if (row.door == Door::SoundBeforeIt && std::string(hour) == "03") {
                    // The save's checks (the archive's and the past hours') have read their files, the
                    // page still reading; then the page fails, a walk meets it, and they answer "sound"
                    // after that.
                    held->awaitHeld(2);
                    spoil(first);
                    // Back from the report just stored, through the page.
                    p.ui.run([&] { p.archive().show(); });
                    for (int i = 0; i < 70; ++i) p.ui.click(p.archive().back);
                    held->letGoOne(1);
                    held->letGoOne(2);
                    for (int i = 0; i < 50; ++i) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        p.ui.run([] {});
                    }
                }
            }
            // The check's "sound" lifted nothing: the save after it was owed as well.
            if (row.door == Door::SoundBeforeIt) {
                EXPECT_EQ(platform::db::recordsOwed(archive), 2u) << "a save after the page failed not owed";
            }
            // The held checks answer as the run ends, and no event of the run takes their answer.
            if (held) held->letGo();
        }
        // The next start's check is the run's one: neither its saves nor its end read the file whole.
        if (sector && row.door == Door::NextStart) {
            EXPECT_EQ(sector->met(), 0) << "the run read the whole archive";
        } else if (sector) {
            EXPECT_GT(sector->met(), 0) << "the fault was never read";
        }
        // Told in its own words, once; a failed read never as damage to restore.
        const auto count = [&](const std::string& notice) {
            return std::count_if(told.begin(), told.end(),
                                 [&](const std::string& m) { return heldLeftOut(m) == notice; });
        };
        const auto naming = [&](const std::string& words) {
            return std::count_if(told.begin(), told.end(), [&](const std::string& m) {
                return m.find(words.substr(0, words.find(':'))) != std::string::npos;
            });
        };
        const std::string unreadable = disksWords(file, row.db, dbmsg::ReportFate::NoReport);
        switch (row.told) {
            case Told::Unreadable:
                // Once in the run, or at each of the observer's saves that meets it (a save of the
                // archive in its own words, below).
                if (!row.saved && row.db != Db::Archive) {
                    EXPECT_GE(count(unreadable), 1) << ::testing::PrintToString(told);
                } else if (!row.saved || row.kept) {
                    EXPECT_LE(count(unreadable), 1) << ::testing::PrintToString(told);
                } else {
                    EXPECT_EQ(count(unreadable), 1) << ::testing::PrintToString(told);
                }
                // A save that needs the page is kept beside the archive and its files written, told
                // so in the disk's words; one refused stays open, told so.
                if (row.kept) {
                    EXPECT_EQ(count(disksWords(file, row.db, dbmsg::ReportFate::Kept)), 2)
                        << ::testing::PrintToString(told);
                }
                if (!row.saved) {
                    EXPECT_THAT(told, ::testing::Contains(::testing::HasSubstr(
                                          disksWords(file, row.db, dbmsg::ReportFate::NotStored))));
                }
                // Never as damage to mend from the backup, nor as a file not open.
                for (const std::string& words :
                     {dbmsg::damaged(file), shell::msg::stationUnreadable(file), dbmsg::notOpen(file)})
                    EXPECT_EQ(naming(words), 0) << ::testing::PrintToString(told);
                break;
            case Told::Damaged:
                EXPECT_GE(naming(dbmsg::damaged(file)), 1) << ::testing::PrintToString(told);
                EXPECT_EQ(naming(unreadable), 0);
                break;
            case Told::Nothing:
                EXPECT_THAT(told, ::testing::IsEmpty());
                break;
        }
        // A failing page held the run's writes in the log beside the file: nothing folded into it. (One
        // the run never met: folded, the reports owed beside it.)
        if (row.fault == Fault::FailsEveryRead && row.db == Db::Archive && row.door != Door::NextStart) {
            EXPECT_TRUE(bytesOf(file) == backup);
        }
        // Every report the run stored in the archive while it was held is kept beside it as well.
        const std::size_t owed = platform::db::recordsOwed(archive);
        if (row.db == Db::Archive && (row.told == Told::Unreadable || row.door == Door::NextStart)) {
            EXPECT_EQ(owed, 2u);
        }
        // What the observer was told to do.
        if (row.then == Afterwards::ReadsZeros) {
            // The page, still bad, now reads back wrong: the next start tells the damage.
            spoil(Fault::ZerosBesideAFailingPage);
            std::vector<std::string> next;
            {
                Program again(drive.drive);
                again.ui.run([&] { again.archive().show(); });
                next = platform::db::checkAnswers();
                const auto& shown = again.host.messages();
                next.insert(next.end(), shown.begin(), shown.end());
            }
            // With the reports the program holds for it, which go into the backup.
            EXPECT_THAT(next, ::testing::Contains(owed > 0 ? dbmsg::damagedHolding(file, owed, file + "-owed")
                                                           : dbmsg::damaged(file)));
        } else if ((row.told == Told::Unreadable && row.fault != Fault::FailsOnce &&
                    row.fault != Fault::FailsEveryOtherRead) ||
                   row.door == Door::NextStart) {
            // The disk not mended yet: the next start tells it again, and reads the run's log with
            // the file.
            std::vector<std::string> next;
            {
                Program again(drive.drive);
                again.ui.run([&] { again.archive().show(); });
                next = platform::db::checkAnswers();
                const auto& shown = again.host.messages();
                next.insert(next.end(), shown.begin(), shown.end());
            }
            EXPECT_EQ(std::count_if(next.begin(), next.end(),
                                    [&](const std::string& m) { return heldLeftOut(m) == unreadable; }),
                      1)
                << ::testing::PrintToString(next);
            EXPECT_TRUE(keptFiles(fs::path(file).parent_path()).empty());
            if (row.db == Db::Archive) {
                EXPECT_EQ(platform::db::recordsOwed(archive), owed) << "owed no more once the page failed";
            }
        }
        sector.reset();
        if (row.told == Told::Damaged || row.then == Afterwards::ReadsZeros) {
            // The backup put back, as told: a new file on the disk.
            fs::remove(file);
            overwriteInPlace(file, backup);
        }
        {
            Program next(drive.drive);
            next.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            next.ui.run([&] { next.archive().show(); });
            // The reports kept beside the archive for a failing page, or for the backup put back, are
            // in it now (written from there at the load, or brought back with its log, or settled once
            // the check answers), told once. Those the end owed of a file that reads whole go without a
            // word once this start's check passes.
            const std::vector<std::string> told = toldAtStart(next);
            const bool writtenBack =
                row.db == Db::Archive && (row.told != Told::Nothing || row.then == Afterwards::ReadsZeros);
            if (owed > 0 && writtenBack) {
                EXPECT_THAT(told, ::testing::ElementsAre(archive::msg::owedWrittenBack(owed, file)));
            } else {
                EXPECT_THAT(told, ::testing::Each(::testing::Not(::testing::HasSubstr(file))));
            }
            if (row.saved && !writtenBack) {
                EXPECT_EQ(platform::db::recordsOwed(archive), 0u);
            }
            if (!row.saved) {
                // The station goes on once the disk reads.
                next.host.clearLog();
                next.report(recordAt(dayKey(12, "09") + "  ", "SYNOP    ", "09"));
                EXPECT_THAT(next.host.messages(), ::testing::IsEmpty());
                stored.insert(dayKey(12, "09"));
                next.closeCopyWindow();
            }
        }
        EXPECT_TRUE(keptFiles(fs::path(archive).parent_path()).empty());
        const std::set<std::string> keys = keysIn(archive, left.table, left.key);
        for (const std::string& key : stored) EXPECT_TRUE(keys.count(key)) << "lost " << key;
        // The folded file: the disk mended, nothing is left in a log beside it.
        EXPECT_FALSE(fs::exists(log) && fs::file_size(log) > 0) << "a log left beside " << file;
        if (row.db == Db::PastHours) {
            // What the reports owed the past hours is written once the file reads, none dropped.
            RecordSource past(file, std::string(records::kPastTable));
            EXPECT_EQ(past.field("T06"), "25.1");
            EXPECT_EQ(past.field("txtutcpast"), row.saved ? "06" : "09");
        }
    }
}

// A disk that fails again the day it was mended: the reports a run wrote back from beside the
// archive stay owed with the run's own until a fold into a sound file holds them, so that the repair
// the notice asks for loses none of them, whatever it does with the log.
TEST(DamagedArchive, ReportsWrittenBackStayOwedWhenThePageFailsAgainInTheirRun) {
    for (const bool backupPutBack : {true, false}) {
        SCOPED_TRACE(backupPutBack ? "the backup put back, the log set aside"
                                   : "a new disk, without the log");
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = left.file, backup = bytesOf(file);
        const auto pages = spoiltPages(file, Db::Archive, Fault::FailsEveryRead);
        std::set<std::string> stored = left.stored;
        auto report = [&](Program& p, const char* hour) {
            p.report(recordAt(dayKey(12, hour) + "  ", "SYNOP    ", hour));
            const auto* copy = p.app.peek<archive::FrmPol>();
            if (copy && copy->visible()) stored.insert(dayKey(12, hour));
            p.closeCopyWindow();
        };
        {
            // The page fails from before the start: the two reports are kept beside the archive.
            testsupport::BadSector sector(pages);
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            report(p, "03");
            report(p, "06");
        }
        ASSERT_EQ(platform::db::recordsOwed(file), 2u);
        {
            // The page reads at the start, whose load of the archive writes them back; then it fails
            // again, a walk meets it, and the run stores one more.
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            p.ui.run([&] { p.archive().show(); });
            testsupport::BadSector sector(pages);
            for (int i = 0; i < 70; ++i) p.ui.click(p.archive().nextt);
            ASSERT_TRUE(platform::db::heldUnreadable(file));
            report(p, "09");
        }
        EXPECT_EQ(platform::db::recordsOwed(file), 3u);
        EXPECT_TRUE(bytesOf(file) == backup) << "folded into the failing file";
        if (backupPutBack) {
            // The backup, older than the log beside the file: a new file on the disk.
            fs::remove(file);
            overwriteInPlace(file, backup);
        } else {
            // The folder copied to a new disk without the log.
            fs::remove(file + "-wal");
            fs::remove(file + "-shm");
        }
        {
            Program next(drive.drive);
            next.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            next.ui.run([&] { next.archive().show(); });
            EXPECT_THAT(next.host.messages(), ::testing::Contains(archive::msg::owedWrittenBack(3, file)));
        }
        EXPECT_EQ(platform::db::recordsOwed(file), 3u) << "forgotten before a check saw them";
        {
            // The next start's check sees them in a file that reads whole: they go.
            Program again(drive.drive);
            tellAnswers(again);
        }
        EXPECT_EQ(platform::db::recordsOwed(file), 0u);
        SQLite::Database d(file, SQLite::OPEN_READONLY);
        EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
        for (const std::string& key : stored) {
            SQLite::Statement q(d, "SELECT count(*) FROM KASHF WHERE trim(yymmddttgg) = ?1");
            q.bind(1, key);
            ASSERT_TRUE(q.executeStep());
            EXPECT_EQ(q.getColumn(0).getInt(), 1) << key;
        }
        EXPECT_EQ(stored.size(), left.stored.size() + 3);
    }
}

// ---- the archive window over a page the disk does not read ----

// The keys the archive window shows as the observer clicks on from where it stands (next, or
// back) until it says there is no record further.
std::vector<std::string> walkToTheEnd(Program& p, bool forward) {
    std::vector<std::string> shown;
    for (int i = 0; i < 200; ++i) {
        const std::size_t told = p.host.messages().size();
        p.ui.click(forward ? p.archive().nextt : p.archive().back);
        const std::vector<std::string> now = p.host.messages();
        if (std::find(now.begin() + static_cast<std::ptrdiff_t>(told), now.end(),
                      archive::msg::kNoRecordFound) != now.end())
            break;
        shown.push_back(p.archive().TXTYYMMDDTT.text());
    }
    return shown;
}

// The date search for `key`, as the observer makes it: whether the date window opened.
bool searchFor(Program& p, const std::string& key) {
    bool opened = false;
    p.host.onNextModal([&](Form& w) {
        auto& f = dynamic_cast<archive::FrmFind&>(w);
        opened = true;
        f.Txtfind.setText(key);
        p.ui.click(f.CmdFind);
    });
    p.ui.click(p.archive().search);
    return opened;
}

TEST(DamagedArchive, TheArchiveWindowShowsWhatReadsPastAFailingPageTellsItOnceAndSearches) {
    const struct {
        const char* name;
        Kind kind;
        bool fromTheStart;    // else from after the start's check
        bool oldest = false;  // the leaf of the oldest records, which the window opens on
    } rows[] = {
        {"a leaf failing every read from before the start", Kind::Leaf, true},
        {"a leaf failing every read from after the start's check", Kind::Leaf, false},
        {"the leaf of the oldest records failing every read from before the start", Kind::Leaf, true, true},
        {"the overflow page of a long report failing every read from after the start's check", Kind::Overflow,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        prepareKind(left.file, row.kind);
        // Every record of the archive, in the order of the window; those the failing page holds.
        std::vector<std::pair<std::int64_t, std::string>> records;
        {
            SQLite::Database d("file:" + left.file + "?immutable=1",
                               SQLite::OPEN_READONLY | SQLite::OPEN_URI);
            SQLite::Statement q(d, "SELECT _ord, yymmddttgg FROM KASHF ORDER BY _ord");
            while (q.executeStep())
                records.emplace_back(q.getColumn(0).getInt64(), q.getColumn(1).getString());
        }
        const std::int64_t page = row.oldest               ? testsupport::leavesOf(left.file, "KASHF").front()
                                  : row.kind == Kind::Leaf ? testsupport::middleLeafOf(left.file)
                                                           : pageOfKind(left.file, "KASHF", row.kind);
        const std::set<std::int64_t> lost = row.kind == Kind::Leaf
                                                ? testsupport::rowidsOnLeaf(left.file, page)
                                                : std::set<std::int64_t>{records.back().first};
        ASSERT_FALSE(lost.empty());
        ASSERT_EQ(lost.count(records.front().first) != 0, row.oldest);
        std::vector<std::string> readable;
        for (const auto& [rowid, key] : records)
            if (!lost.count(rowid)) readable.push_back(key);
        const std::string today = dayKey(12, "03") + "  ";
        readable.push_back(today);

        std::optional<testsupport::BadSector> sector;
        if (row.fromTheStart) sector.emplace(left.file, page, testsupport::BadSector::Reads::Fail);
        std::vector<std::string> told;
        Program p(drive.drive, [&](ScriptedHost& host) {
            host.onMessage = [&](const std::string& m) { told.push_back(m); };
        });
        tellAnswers(p);
        if (!row.fromTheStart) sector.emplace(left.file, page, testsupport::BadSector::Reads::Fail);
        p.report(recordAt(today, "SYNOP    ", "03"));
        const auto* copy = p.app.peek<archive::FrmPol>();
        ASSERT_TRUE(copy && copy->visible()) << "today's report not stored";
        p.closeCopyWindow();
        // The window opened anew, on the first record; walked to the newest and back.
        p.ui.run([&] { p.app.unload<FrmDisplayKashf>(); });
        p.ui.run([&] { p.archive().show(); });
        EXPECT_EQ(p.archive().TXTYYMMDDTT.text(), readable.front());
        EXPECT_THAT(walkToTheEnd(p, true), ::testing::ElementsAreArray(readable.begin() + 1, readable.end()));
        EXPECT_THAT(walkToTheEnd(p, false),
                    ::testing::ElementsAreArray(readable.rbegin() + 1, readable.rend()));
        // The search opens, and finds today's report and an old one that reads.
        p.ui.click(p.archive().last);
        EXPECT_TRUE(searchFor(p, today.substr(0, 8)));
        EXPECT_EQ(p.archive().TXTYYMMDDTT.text(), today);
        EXPECT_TRUE(searchFor(p, readable[1].substr(0, 8)));
        EXPECT_EQ(p.archive().TXTYYMMDDTT.text(), readable[1]);
        // The disk's failure told once in the run; nothing else but the ends of the archive.
        EXPECT_GT(sector->met(), 0);
        const std::string unreadable = disksWords(left.file, Db::Archive, dbmsg::ReportFate::NoReport);
        EXPECT_EQ(std::count_if(told.begin(), told.end(),
                                [&](const std::string& m) { return heldLeftOut(m) == unreadable; }),
                  1)
            << ::testing::PrintToString(told);
        for (const std::string& m : told)
            EXPECT_TRUE(heldLeftOut(m) == unreadable || m == archive::msg::kNoRecordFound) << m;
    }
}

// A save while a page keeps failing reads neither that page nor the whole file (the archive, or the
// station's settings, which the run read at its start): the file is checked once in the run, aside,
// whichever door met the fault first, and nothing waits for it.
TEST(DamagedArchive, SavesWhileAPageFailsMakeNoCheckOfTheWholeFile) {
    const struct {
        const char* name;
        Db db;
        bool atStart;  // else met by the archive window walked through it
    } rows[] = {
        {"the archive, met by the start's check", Db::Archive, true},
        {"the archive, met by a walk through the archive", Db::Archive, false},
        {"Station.mdb, a page beside the station's record, met by its first open", Db::Station, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = fileOf(drive, row.db);
        if (row.db == Db::Station) manyStations(file);
        const auto pages = spoiltPages(file, row.db, Fault::FailsEveryRead);
        std::optional<testsupport::BadSector> sector;
        if (row.atStart) sector.emplace(pages);
        Program p(drive.drive);
        platform::db::checkAnswers();
        if (!row.atStart) {
            sector.emplace(pages);
            const std::size_t before = platform::db::checksMade();
            p.ui.run([&] { p.archive().show(); });
            for (int i = 0; i < 70; ++i) p.ui.click(p.archive().nextt);
            EXPECT_EQ(platform::db::checksMade(), before + 1) << "the one check the walk set going";
            platform::db::checkAnswers();
        }
        ASSERT_TRUE(platform::db::heldUnreadable(file));
        const std::size_t checks = platform::db::checksMade(file);
        const int met = sector->met();
        ASSERT_GT(met, 0);
        for (const char* hour : {"03", "06", "09"}) {
            p.report(recordAt(dayKey(12, hour) + "  ", "SYNOP    ", hour));
            const auto* copy = p.app.peek<archive::FrmPol>();
            EXPECT_TRUE(copy && copy->visible()) << hour;
            p.closeCopyWindow();
        }
        EXPECT_EQ(platform::db::checksMade(file), checks);
        EXPECT_EQ(sector->met(), met) << "a save read the failing page";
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

// ---- the ways out of a failing page that the observer may take ----

// How many times each key of table KASHF stands in the archive at `file`, read as another
// program reads it; its integrity checked.
std::map<std::string, int> keyCounts(const std::string& file) {
    SQLite::Database d(file, SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok") << file;
    std::map<std::string, int> counts;
    SQLite::Statement q(d, "SELECT trim(yymmddttgg) FROM KASHF");
    while (q.executeStep()) ++counts[q.getColumn(0).getString()];
    return counts;
}

// Each key of `said` stands in the archive once.
void eachOnce(const std::string& file, const std::set<std::string>& said) {
    const auto counts = keyCounts(file);
    for (const std::string& key : said) {
        const auto it = counts.find(key);
        EXPECT_EQ(it == counts.end() ? 0 : it->second, 1) << key;
    }
}

// What the observer does about a failing page once the run has ended.
enum class WayOut {
    CheckedInPlace,  // the disk checked: the sector rewritten, the page reads zeros
    RescueCopy,      // the folder moved to a new disk by a copy that gives the page as zeros
    OrdinaryCopy,    // the folder moved by a copy that stops at the page: no archive there
    BackupByRename,  // the backup put in the archive's place by a rename
    BackupByCopy,    // the backup copied over the archive (the write mends the sector)
};

// The archive's folder copied into a new one that then takes its place (a new disk): every file of
// it a new one, the archive's page `page` as zeros, or the archive left out (a copy that stops).
void copyFolderToNewDisk(const std::string& archive, std::int64_t page, bool zeros) {
    const fs::path folder = fs::path(archive).parent_path();
    const fs::path fresh = folder.string() + ".new";
    fs::create_directories(fresh);
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::string bytes = bytesOf(e.path());
        if (e.path() == fs::path(archive)) {
            if (!zeros) continue;
            bytes.replace(static_cast<std::size_t>((page - 1) * kPage), kPage, std::string(kPage, '\0'));
        }
        overwriteInPlace(fresh / e.path().filename(), bytes);
    }
    fs::rename(folder, folder.string() + ".old");
    fs::rename(fresh, folder);
}

// The notices of a start, the archive shown, the checks' answers with them.
std::vector<std::string> aStart(const testsupport::TestDrive& drive) {
    std::vector<std::string> told;
    Program p(drive.drive);
    p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
    p.ui.run([&] { p.archive().show(); });
    told = platform::db::checkAnswers();
    const auto& shown = p.host.messages();
    told.insert(told.end(), shown.begin(), shown.end());
    return told;
}

// A run cut after two saves left them in the archive's log; the next run takes that log as the
// archive's and stores one more; a page of the archive it never reads goes bad during it, after its
// check. The reports of the cut run are owed by the run that took them, as its own: whatever its
// end folds, the next start that finds the page bad holds all three for the backup, and the backup
// put back (the file the cut run began with) takes each once.
TEST(DamagedArchive, ACutRunsReportsTakenByTheNextRunAreOwedByItTillACheckSeesThemInTheFile) {
    const struct {
        const char* name;
        GoesBad bad;
    } rows[] = {
        {"a sector that reads zeros from after the save", GoesBad::SectorReadsZeros},
        {"a sector that fails to read from after the save, and reads zeros at the next start",
         GoesBad::SectorFailsToRead},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        Left left = sixtyReportsThenTwoCut(drive);
        const std::int64_t page = testsupport::middleLeafOf(left.file);
        std::optional<testsupport::BadSector> sector;
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            reports(p, 13, {"03"});
            left.stored.insert(dayKey(13, "03"));
            // What the checks after the save found is in: the page goes bad after them.
            tellAnswers(p);
            sector.emplace(left.file, page,
                           row.bad == GoesBad::SectorReadsZeros ? testsupport::BadSector::Reads::Zeros
                                                                : testsupport::BadSector::Reads::Fail);
        }
        EXPECT_EQ(platform::db::recordsOwed(left.file), 3u);
        sector.reset();
        sector.emplace(left.file, page, testsupport::BadSector::Reads::Zeros);
        EXPECT_THAT(aStart(drive),
                    ::testing::Contains(dbmsg::damagedHolding(left.file, 3, left.file + "-owed")));
        sector.reset();
        // The backup put back, as told: a new file on the disk, its log (if the end kept one) beside it.
        fs::remove(left.file);
        overwriteInPlace(left.file, left.backup);
        aStart(drive);
        eachOnce(left.file, left.stored);
        EXPECT_THAT(aStart(drive), ::testing::IsEmpty());
        EXPECT_EQ(platform::db::recordsOwed(left.file), 0u);
    }
}

// What befalls the program's second copy of the reports a damage notice promised to the backup.
enum class Promise {
    Kept,
    NotWritten,  // a file stands where its folder is to be made
    Garbled,     // a figure of each of its records changed
    CutShort,    // its last record cut in the middle, as a cut during a write leaves a file
};

// The files of a folder, by name (none where it is not there).
std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) found[e.path().filename().string()] = bytesOf(e.path());
    return found;
}

// The damage notice names the archive alone to put back and the record of the reports the program
// holds to leave where it is. An observer who copies his backup of the archive's folder over it all
// the same (the archive and its record, both older: made after a run whose reports were still owed)
// loses nothing the notice promised: the program kept them a second time where a copy of that folder
// does not reach, and the next start writes them into the archive, once, and tells it. That copy
// failing on top (not written, changed, cut short) loses nothing the record beside the archive holds.
TEST(DamagedArchive, TheReportsADamageNoticePromisesOutliveAFolderBackupCopiedOverTheArchiveAndTheirRecord) {
    const struct {
        const char* name;
        Promise promise;
        bool folder;  // the folder's backup copied over it, else the archive's alone
    } rows[] = {
        {"the folder's backup copied over both", Promise::Kept, true},
        {"the archive alone put back, as told", Promise::Kept, false},
        {"the program's copy not written, the archive alone put back", Promise::NotWritten, false},
        {"the program's copy changed, the folder's backup copied over both", Promise::Garbled, true},
        {"the program's copy cut short, the folder's backup copied over both", Promise::CutShort, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        Left left = sixtyReports(drive);
        const std::string file = left.file;
        const fs::path folder = fs::path(file).parent_path();
        const fs::path copies = fs::path(files::resolvePath(drive.programPath(""))) / "OWED";
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            reports(p, 11, {"03", "06"});
        }
        left.stored.insert({dayKey(11, "03"), dayKey(11, "06")});
        // The observer's backup of the folder: the archive with the run's reports, and their record,
        // still owed.
        const std::map<std::string, std::string> backup = filesOf(folder);
        ASSERT_TRUE(backup.count("Kashf.mdb-owed"));
        const std::set<std::string> promised = {dayKey(12, "03"), dayKey(12, "06")};
        std::optional<testsupport::BadSector> sector;
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            reports(p, 12, {"03", "06"});
            tellAnswers(p);
            sector.emplace(file, testsupport::middleLeafOf(file), testsupport::BadSector::Reads::Zeros);
        }
        ASSERT_EQ(platform::db::recordsOwed(file), 2u);
        if (row.promise == Promise::NotWritten) overwriteInPlace(copies, "in the way");
        EXPECT_THAT(aStart(drive), ::testing::Contains(dbmsg::damagedHolding(file, 2, file + "-owed")));
        sector.reset();
        if (row.promise != Promise::NotWritten && filesOf(copies).size() != 1) {
            ADD_FAILURE() << "the reports promised are kept once";
        } else if (row.promise != Promise::NotWritten) {
            const fs::path copy = copies / filesOf(copies).begin()->first;
            std::string bytes = bytesOf(copy);
            if (row.promise == Promise::Garbled) {
                for (std::size_t at = bytes.find("\nR "); at != std::string::npos;
                     at = bytes.find("\nR ", at + 1))
                    bytes[at + 4] = bytes[at + 4] == '7' ? '8' : '7';
            }
            if (row.promise == Promise::CutShort) bytes.resize(bytes.size() - 40);
            overwriteInPlace(copy, bytes);
        }
        // Put back: the folder's files over those there (a log left beside the archive stays), or the
        // archive's alone.
        for (const auto& [name, bytes] : backup)
            if (row.folder || name == "Kashf.mdb") overwriteInPlace(folder / name, bytes);
        // Back: each report promised that a record still holds (the program's copy, as kept or what of
        // it reads, or the one beside the archive), told; none of any other twice.
        std::set<std::string> back = promised;
        if (row.folder && row.promise == Promise::Garbled) back.clear();
        if (row.folder && row.promise == Promise::CutShort) back.erase(dayKey(12, "06"));
        const std::vector<std::string> told = aStart(drive);
        if (!back.empty()) {
            EXPECT_THAT(told, ::testing::Contains(archive::msg::owedWrittenBack(back.size(), file)));
        }
        left.stored.insert(back.begin(), back.end());
        eachOnce(file, left.stored);
        const std::map<std::string, int> counts = keyCounts(file);
        for (const std::string& key : promised) EXPECT_LE(counts.count(key) ? counts.at(key) : 0, 1) << key;
        EXPECT_EQ(counts.size(), left.stored.size());
        // Settled: nothing owed, nothing told again, no copy left behind.
        EXPECT_THAT(aStart(drive), ::testing::IsEmpty());
        EXPECT_EQ(platform::db::recordsOwed(file), 0u);
        if (row.promise != Promise::NotWritten) {
            EXPECT_THAT(filesOf(copies), ::testing::IsEmpty());
        }
    }
}

// Whatever the observer does about a page of the archive that keeps failing (the disk checked, the
// folder copied to a new disk, the backup put back), every report the run said stored or kept is
// in the archive in the end, once: the program kept them beside the archive, and the first start
// that finds a file there that reads whole writes those it lacks into it. The backup was made
// before the run before the failing one, which ended cleanly: the log the failing run leaves is
// not the backup's.
TEST(DamagedArchive, WhicheverWayOutOfAFailingPageEveryReportSaidStoredOrKeptIsInTheArchiveOnce) {
    const struct {
        const char* name;
        WayOut way;
        bool metAtTheEnd;  // the failing run trusts the file as the clean run left it: its end meets it
    } rows[] = {
        {"met at the start, the disk checked in place", WayOut::CheckedInPlace, false},
        {"met at the start, a rescue copy on a new disk", WayOut::RescueCopy, false},
        {"met at the start, an ordinary copy on a new disk", WayOut::OrdinaryCopy, false},
        {"met at the start, the backup put back by a rename", WayOut::BackupByRename, false},
        {"met at the start, the backup copied over the archive", WayOut::BackupByCopy, false},
        {"met at the end, the disk checked in place", WayOut::CheckedInPlace, true},
        {"met at the end, a rescue copy on a new disk", WayOut::RescueCopy, true},
        {"met at the end, an ordinary copy on a new disk", WayOut::OrdinaryCopy, true},
        {"met at the end, the backup put back by a rename", WayOut::BackupByRename, true},
        {"met at the end, the backup copied over the archive", WayOut::BackupByCopy, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = left.file, backup = bytesOf(file);
        {
            Program p(drive.drive);
            if (row.metAtTheEnd) p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            reports(p, 11, {"03", "06"});
        }
        {
            // The next start's check sees them sound: they go, and its end vouches for the archive.
            Program p(drive.drive);
            if (row.metAtTheEnd) p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
        }
        const std::int64_t page = testsupport::middleLeafOf(file);
        std::set<std::string> said = left.stored;
        {
            testsupport::BadSector sector(file, page, testsupport::BadSector::Reads::Fail);
            std::vector<std::string> told;
            Program p(drive.drive, [&](ScriptedHost& host) {
                host.onMessage = [&](const std::string& m) { told.push_back(m); };
            });
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            p.ui.run([&] {
                for (const std::string& n : platform::db::checkAnswers())
                    if (platform::forms::firstTelling(p.app, n))
                        p.app.msgBox(n, platform::forms::mb::Exclamation, p.app.title);
            });
            EXPECT_EQ(told.size(), row.metAtTheEnd ? 0u : 1u) << ::testing::PrintToString(told);
            for (const char* hour : {"03", "06", "09"}) {
                p.report(recordAt(dayKey(12, hour) + "  ", "SYNOP    ", hour));
                const auto* copy = p.app.peek<archive::FrmPol>();
                EXPECT_TRUE(copy && copy->visible()) << hour;
                if (copy && copy->visible()) said.insert(dayKey(12, hour));
                p.closeCopyWindow();
            }
        }
        EXPECT_EQ(platform::db::recordsOwed(file), 3u);
        switch (row.way) {
            case WayOut::CheckedInPlace:
                testsupport::zeroPage(file, page);
                break;
            case WayOut::RescueCopy:
                copyFolderToNewDisk(file, page, true);
                break;
            case WayOut::OrdinaryCopy:
                copyFolderToNewDisk(file, page, false);
                overwriteInPlace(file, backup);
                break;
            case WayOut::BackupByRename:
                overwriteInPlace(file + ".bak", backup);
                fs::rename(file + ".bak", file);
                break;
            case WayOut::BackupByCopy:
                overwriteInPlace(file, backup);
                break;
        }
        // Damage found where the page now reads zeros, told with the reports the program holds for
        // the day, which go into the backup: the backup put back, as told.
        std::vector<std::string> told = aStart(drive), before;
        if (row.way == WayOut::CheckedInPlace || row.way == WayOut::RescueCopy) {
            EXPECT_THAT(told, ::testing::Contains(dbmsg::damagedHolding(file, 3, file + "-owed")));
            EXPECT_EQ(platform::db::recordsOwed(file), 3u) << "nothing written into a damaged file";
            fs::remove(file);
            overwriteInPlace(file, backup);
            before = told;
            told = aStart(drive);
        }
        // The log the failing run's end kept beside the file, set aside beside the backup, is named
        // for what it is: never an unfinished run's.
        // (Met at the end no more: the end folded it unchecked, the reports owed beside it.)
        const auto opening = [](const std::string& words) { return words.substr(0, words.find(':')); };
        if (!row.metAtTheEnd) {
            EXPECT_THAT(told, ::testing::Contains(
                                  ::testing::HasSubstr(opening(dbmsg::foreignLogKept(file, "", true)))));
        }
        for (const auto& startTold : {before, told})
            EXPECT_THAT(startTold, ::testing::Each(::testing::Not(
                                       ::testing::HasSubstr(opening(dbmsg::foreignLogKept(file, ""))))));
        // The failing run's reports written back, told once. (The clean run's, which the backup lacks,
        // were in the file alone.)
        EXPECT_THAT(told, ::testing::Contains(archive::msg::owedWrittenBack(3, file)));
        // Owed until the next start's check has seen them in the file, which then says nothing.
        EXPECT_THAT(aStart(drive), ::testing::IsEmpty());
        EXPECT_EQ(platform::db::recordsOwed(file), 0u);
        eachOnce(file, said);
    }
}

// A page every save needs that the disk does not read (the archive's first, one of the log a cut
// run left beside it) stops no report: each is kept beside the archive with its bulletin and files
// written, and told so; once the disk reads again each is in the archive once. (ID.MDB, read at the
// start, is not read again by a save.) Only a pointer the start could not read at all keeps the
// reports out, there being no station nor archive to know: the words say what lets them through.
TEST(DamagedArchive, APageEverySaveNeedsFailingStopsNoReport) {
    enum class Page { ArchiveFirst, ArchiveLog, Pointer };
    const struct {
        const char* name;
        Page page;
        bool fromTheStart;  // else from after the start's check
        bool saved;
    } rows[] = {
        {"the archive's first page, from the start", Page::ArchiveFirst, true, true},
        {"the archive's first page, from after the start", Page::ArchiveFirst, false, true},
        {"the first page of the log a cut run left, from the start", Page::ArchiveLog, true, true},
        {"ID.MDB's page, from the start", Page::Pointer, true, false},
        {"ID.MDB's page, from after the start", Page::Pointer, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = row.page == Page::ArchiveLog ? sixtyReportsThenTwoCut(drive) : sixtyReports(drive);
        const std::string archive = left.file, pointer = fileOf(drive, Db::Pointer);
        std::optional<testsupport::BadSector> sector;
        auto spoil = [&] {
            if (row.page == Page::ArchiveFirst)
                sector.emplace(archive, 1, testsupport::BadSector::Reads::Fail);
            if (row.page == Page::ArchiveLog)
                sector.emplace(archive + "-wal", 1, testsupport::BadSector::Reads::Fail);
            if (row.page == Page::Pointer)
                sector.emplace(spoiltPages(pointer, Db::Pointer, Fault::FailsEveryRead));
        };
        if (row.fromTheStart) spoil();
        std::set<std::string> said = left.stored;
        std::vector<std::string> told;
        {
            Program p(drive.drive, [&](ScriptedHost& host) {
                host.onMessage = [&](const std::string& m) { told.push_back(m); };
            });
            platform::db::checkAnswers();
            if (!row.fromTheStart) spoil();
            for (const char* hour : {"03", "06", "09"}) {
                told.clear();
                p.report(recordAt(dayKey(12, hour) + "  ", "SYNOP    ", hour));
                const auto* copy = p.app.peek<archive::FrmPol>();
                const bool saved = copy && copy->visible();
                EXPECT_EQ(saved, row.saved) << hour << ::testing::PrintToString(told);
                if (saved) said.insert(dayKey(12, hour));
                p.closeCopyWindow();
                const dbmsg::FailedPage page = row.page == Page::ArchiveLog ? dbmsg::FailedPage::OfTheLog
                                               : row.page == Page::ArchiveFirst
                                                   ? dbmsg::FailedPage::First
                                                   : dbmsg::FailedPage::OfTheFile;
                if (row.page != Page::Pointer) {
                    EXPECT_THAT(told, ::testing::Contains(dbmsg::failingPage(archive, dbmsg::Holds::Reports,
                                                                             page, dbmsg::ReportFate::Kept)));
                } else if (!row.saved) {
                    EXPECT_THAT(told,
                                ::testing::Contains(::testing::HasSubstr(dbmsg::failingPage(
                                    pointer, dbmsg::Holds::Settings, page, dbmsg::ReportFate::NotStored))));
                }
                // Never the words that ask the observer to mend something and press save again.
                EXPECT_THAT(
                    told, ::testing::Each(::testing::Not(::testing::HasSubstr(archive::msg::notStored("")))));
            }
            // The pointer is read at the start only: a page of it failing later is never met.
            if (row.fromTheStart || row.page != Page::Pointer) {
                EXPECT_GT(sector->met(), 0);
            }
        }
        sector.reset();
        aStart(drive);
        eachOnce(archive, said);
        // Written back, then seen by the next start's check in a file that reads whole.
        aStart(drive);
        EXPECT_EQ(platform::db::recordsOwed(archive), 0u);
        EXPECT_TRUE(keptFiles(fs::path(archive).parent_path()).empty());
    }
}

// ---- the record of the reports kept beside the archive, at fault itself ----

// The archive's station made another one (its index and indicator changed), the pointer on that
// station's own archive: a copy of `bytes` in its own folder. Gives that archive's path.
std::string anotherStationsArchive(const testsupport::TestDrive& drive, const std::string& bytes) {
    {
        RecordSource station(stationFile(drive), std::string(records::kStationTable));
        station.setField("NumCod", "40706");
        station.setField("Txtcod", "OITT");
        station.update();
        station.close();
    }
    const std::string path = "\\BANK\\OITT\\ACCESS\\Kashf.mdb";
    {
        RecordSource id(fileOf(drive, Db::Pointer), std::string(records::kIdTable));
        id.setField(records::kIdKashfPathField, "MORVAK" + path);
        id.update();
        id.close();
    }
    fs::create_directories(files::resolvePath(drive.programPath("\\BANK")) + "/OITT/ACCESS");
    const std::string archive = files::resolvePath(drive.programPath(path));
    overwriteInPlace(archive, bytes);
    return archive;
}

// The line of the record beside the archive that keeps the report `key`.
std::pair<std::size_t, std::size_t> lineOfReport(const std::string& owed, const std::string& key) {
    const std::size_t at = owed.find("yymmddttgg " + key);
    EXPECT_NE(at, std::string::npos) << key;
    const std::size_t begin = owed.rfind("\r\n", at) + 2, end = owed.find("\r\n", at);
    return {begin, end == std::string::npos ? owed.size() : end};
}

// What befalls the record beside the archive once the run that kept three reports there has ended.
enum class OwedFault {
    CutInTheMiddle,
    ByteChanged,
    LastLineCutShort,
    BesideAnotherStation,
    OfAnEarlierVersion
};

struct OwedFaultRow {
    const char* name;
    OwedFault fault;
    const char* lost;  // the report whose line is at fault ("" for none)
};

void owedFaultRow(const OwedFaultRow& row) {
    SCOPED_TRACE(row.name);
    {
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = left.file, backup = bytesOf(file);
        // A run after the backup, which ended: the log the failing run leaves is not the backup's. The
        // next start's check sees its reports sound.
        {
            Program p(drive.drive);
            reports(p, 11, {"03", "06"});
        }
        {
            Program p(drive.drive);
            tellAnswers(p);
        }
        const std::int64_t page = testsupport::middleLeafOf(file);
        std::set<std::string> said;
        {
            testsupport::BadSector sector(file, page, testsupport::BadSector::Reads::Fail);
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            for (const char* hour : {"03", "06", "09"}) {
                p.report(recordAt(dayKey(12, hour) + "  ", "SYNOP    ", hour));
                const auto* copy = p.app.peek<archive::FrmPol>();
                if (copy && copy->visible()) said.insert(dayKey(12, hour));
                p.closeCopyWindow();
            }
        }
        ASSERT_EQ(said.size(), 3u);
        ASSERT_EQ(platform::db::recordsOwed(file), 3u);
        // The disk mended and the backup put back: the failing run's log is set aside, and what the
        // program kept is the way back.
        overwriteInPlace(file, backup);
        std::string owed = bytesOf(file + "-owed");
        std::string archive = file;
        switch (row.fault) {
            case OwedFault::CutInTheMiddle: {
                const auto [begin, end] = lineOfReport(owed, row.lost);
                owed.erase(begin + (end - begin) / 3, 40);
                break;
            }
            case OwedFault::ByteChanged: {
                const auto [begin, end] = lineOfReport(owed, row.lost);
                owed[begin + (end - begin) / 3] = '\xA5';
                break;
            }
            case OwedFault::LastLineCutShort: {
                const auto [begin, end] = lineOfReport(owed, row.lost);
                ASSERT_EQ(end + 2, owed.size()) << "not the last line";
                owed.resize(begin + (end - begin) / 2);
                break;
            }
            case OwedFault::BesideAnotherStation:
                archive = anotherStationsArchive(drive, backup);
                fs::rename(file + "-owed", archive + "-owed");
                break;
            case OwedFault::OfAnEarlierVersion:
                ASSERT_TRUE(owed.starts_with("A ")) << owed.substr(0, 40);
                owed.erase(0, owed.find("\r\n") + 2);
                break;
        }
        if (row.fault != OwedFault::BesideAnotherStation) overwriteInPlace(file + "-owed", owed);
        const std::vector<std::string> told = aStart(drive);
        // What the program kept, as found, in a folder beside the archive.
        std::vector<fs::path> kept;
        for (const fs::path& k : keptFiles(fs::path(archive).parent_path()))
            if (k.filename() == "Kashf.mdb-owed") kept.push_back(k);
        const std::map<std::string, int> counts = keyCounts(archive);
        const auto in = [&](const std::string& key) {
            const auto it = counts.find(key);
            return it == counts.end() ? 0 : it->second;
        };
        switch (row.fault) {
            case OwedFault::BesideAnotherStation:
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(bytesOf(kept[0]) == owed);
                EXPECT_THAT(told,
                            ::testing::Contains(dbmsg::owedOfAnotherKept(
                                archive, "40754 ، morvak\\bank\\oiii\\access\\kashf.mdb", kept[0].string())));
                for (const std::string& key : said) {
                    EXPECT_EQ(in(key), 0) << key << " written into another station's archive";
                    EXPECT_NE(bytesOf(kept[0]).find("yymmddttgg " + key), std::string::npos) << key;
                }
                EXPECT_THAT(told, ::testing::Each(::testing::Not(::testing::HasSubstr(
                                      archive::msg::owedWrittenBack(3, archive).substr(0, 20)))));
                break;
            case OwedFault::OfAnEarlierVersion:
                EXPECT_TRUE(kept.empty());
                for (const std::string& key : said) EXPECT_EQ(in(key), 1) << key;
                break;
            default:
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(bytesOf(kept[0]) == owed) << "not kept as found";
                EXPECT_THAT(told, ::testing::Contains(dbmsg::owedUnreadableKept(file, 1, kept[0].string())));
                for (const std::string& key : said) {
                    if (key != row.lost) {
                        EXPECT_EQ(in(key), 1) << key;
                        continue;
                    }
                    // Not in the archive: in what the notices name.
                    EXPECT_EQ(in(key), 0) << key;
                    const bool named = std::any_of(told.begin(), told.end(), [&](const std::string& m) {
                        for (const fs::path& k : keptFiles(fs::path(file).parent_path()))
                            if (m.find(k.string()) != std::string::npos &&
                                bytesOf(k).find(key) != std::string::npos)
                                return true;
                        return false;
                    });
                    EXPECT_TRUE(named) << key << " neither in the archive nor where a notice names it";
                }
                break;
        }
        {
            Program again(drive.drive);
            again.ui.run([&] { again.archive().show(); });
            EXPECT_THAT(toldAtStart(again), ::testing::IsEmpty());
            EXPECT_EQ(keyCounts(archive), counts);
        }
        // Nothing left beside the archive to write again, once that start's check saw them in it.
        EXPECT_FALSE(fs::exists(archive + "-owed"));
    }
}

// Whatever befalls the record of the reports kept beside the archive (a line of it cut or changed,
// the record moved beside another station's archive), no report is dropped or written into a file it
// was not kept for without a word: what does not read, or is another archive's, is kept as found
// beside the archive and told with its count; the rest goes into the archive once.
TEST(DamagedArchive, TheRecordOfTheReportsKeptBesideTheArchiveDropsNoneAndWritesNoneIntoAnotherArchive) {
    const OwedFaultRow rows[] = {
        {"a line cut in its middle", OwedFault::CutInTheMiddle, "10091206"},
        {"a byte of a line changed", OwedFault::ByteChanged, "10091206"},
        {"the last line cut short at its end", OwedFault::LastLineCutShort, "10091209"},
        {"the record moved beside another station's archive", OwedFault::BesideAnotherStation, ""},
        {"a record of an earlier version, without its owner's line", OwedFault::OfAnEarlierVersion, ""},
    };
    for (const OwedFaultRow& row : rows) owedFaultRow(row);
}

// ---- the words around a failing disk: what became of the day's reports ----

// Every notice the runs of a row told, in order.
struct Heard {
    std::vector<std::string> told;
    int count(const std::string& words) const {
        return static_cast<int>(std::count_if(told.begin(), told.end(), [&](const std::string& m) {
            return heldLeftOut(m).find(words) != std::string::npos;
        }));
    }
};

// A run of the program whose notices are heard, its clean end kept.
struct HeardRun {
    std::set<std::string>& said;
    Program p;
    HeardRun(const testsupport::TestDrive& drive, Heard& heard, std::set<std::string>& s)
        : said(s), p(drive.drive, [&heard](ScriptedHost& host) {
              host.onMessage = [&heard](const std::string& m) { heard.told.push_back(m); };
          }) {
        p.app.onRunEnd = [d = drive.drive] { shell::RecordCleanEnd(d); };
        tellAnswers(p);
    }
    // A report, said stored or kept once its copy window is up.
    void report(int day, const char* hour) {
        p.report(recordAt(dayKey(day, hour) + "  ", "SYNOP    ", hour));
        const auto* copy = p.app.peek<archive::FrmPol>();
        if (copy && copy->visible()) said.insert(dayKey(day, hour));
        p.closeCopyWindow();
    }
    void showArchive() {
        p.ui.run([&] { p.archive().show(); });
        tellAnswers(p);
    }
};

// A run in which `page` of the archive fails every read from before its start, with three reports
// of day 12, ended by its Exit.
void failingRun(const testsupport::TestDrive& drive, const std::string& file, std::int64_t page,
                std::set<std::string>& said) {
    Heard heard;
    testsupport::BadSector sector(file, page, testsupport::BadSector::Reads::Fail);
    HeardRun r(drive, heard, said);
    for (const char* hour : {"03", "06", "09"}) r.report(12, hour);
    EXPECT_EQ(said.size(), 3u);
}

// Two reports of day 12, then the archive's log cut to half by another program.
void twoReportsThenTheLogCut(HeardRun& r, const std::string& file) {
    for (const char* hour : {"03", "06"}) r.report(12, hour);
    fs::resize_file(file + "-wal", fs::file_size(file + "-wal") / 2);
}

struct WordsRow {
    const char* name;
    // The runs the words are about, after one that stored two reports (the backup, `backup`, is older).
    std::function<void(const testsupport::TestDrive&, const std::string& file, const std::string& backup,
                       Heard&, std::set<std::string>& said)>
        runs;
    // What they tell, and how many times: the places kept (KEPT- folders beside the archive) given.
    std::function<std::vector<std::pair<std::string, int>>(const std::string& file,
                                                           const std::vector<fs::path>& kept)>
        words;
    std::vector<std::string> never;  // what no notice of them says
};

// The words around a failing disk say what became of the day's reports, and nothing that did not
// happen: every report said stored or kept is in the archive once, or in a place a notice names.
TEST(DamagedArchive, TheWordsAroundAFailingDiskSayWhatBecameOfTheDaysReports) {
    using Reads = testsupport::BadSector::Reads;
    const WordsRow rows[] = {
        {"a run that ended by its Exit kept its log, the backup then put in place by a rename",
         [](const testsupport::TestDrive& drive, const std::string& file, const std::string& backup,
            Heard& heard, std::set<std::string>& said) {
             failingRun(drive, file, testsupport::middleLeafOf(file), said);
             HeardRun r(drive, heard, said);
             r.showArchive();
             overwriteInPlace(file + ".bak", backup);
             fs::rename(file + ".bak", file);
             r.report(13, "03");
         },
         [](const std::string&, const std::vector<fs::path>& kept) {
             EXPECT_EQ(kept.size(), 1u);
             return std::vector<std::pair<std::string, int>>{
                 {dbmsg::storedKept(kept.empty() ? "" : kept[0].string(), false, true, true), 1}};
         },
         {dbmsg::storedKept("", false, true).substr(0, 40)}},
        {"a start writing the reports kept back meets the failing page",
         [](const testsupport::TestDrive& drive, const std::string& file, const std::string&, Heard& heard,
            std::set<std::string>& said) {
             const std::int64_t page = testsupport::leavesOf(file, "KASHF").back();
             failingRun(drive, file, page, said);
             {
                 // The start's check reads the page before it fails.
                 testsupport::BadSector sector({{file, page, Reads::Fail, -1, 1}});
                 HeardRun r(drive, heard, said);
                 r.showArchive();
                 EXPECT_GT(sector.met(), 0);
             }
             HeardRun mended(drive, heard, said);
             mended.showArchive();
         },
         [](const std::string& file, const std::vector<fs::path>&) {
             return std::vector<std::pair<std::string, int>>{
                 {dbmsg::failingPage(file, dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheFile,
                                     dbmsg::ReportFate::NoReport),
                  1},
                 {archive::msg::owedWrittenBack(3, file), 1}};
         },
         {" چيزي در آن ذخيره نشد و آنچه نوشته شده باز مي ماند"}},
        {"the same date searched twice while a page fails",
         [](const testsupport::TestDrive& drive, const std::string& file, const std::string&, Heard& heard,
            std::set<std::string>& said) {
             const std::int64_t page = testsupport::middleLeafOf(file);
             std::string key;
             {
                 SQLite::Database d("file:" + file + "?immutable=1",
                                    SQLite::OPEN_READONLY | SQLite::OPEN_URI);
                 SQLite::Statement q(d, "SELECT yymmddttgg FROM KASHF WHERE rowid = ?1");
                 q.bind(1, *testsupport::rowidsOnLeaf(file, page).begin());
                 ASSERT_TRUE(q.executeStep());
                 key = q.getColumn(0).getString().substr(0, 8);
             }
             failingRun(drive, file, page, said);
             {
                 testsupport::BadSector sector(file, page, Reads::Fail);
                 HeardRun r(drive, heard, said);
                 r.showArchive();
                 for (int i = 0; i < 2; ++i) EXPECT_TRUE(searchFor(r.p, key));
             }
             HeardRun mended(drive, heard, said);
             mended.showArchive();
         },
         [](const std::string& file, const std::vector<fs::path>&) {
             return std::vector<std::pair<std::string, int>>{
                 {dbmsg::failingPage(file, dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheFile,
                                     dbmsg::ReportFate::NoReport),
                  1},
                 {archive::msg::searchMetFailingPage(file), 2},
                 {archive::msg::owedWrittenBack(3, file), 1}};
         },
         {}},
        {"the log cut by another program after two saves",
         [](const testsupport::TestDrive& drive, const std::string& file, const std::string&, Heard& heard,
            std::set<std::string>& said) {
             {
                 HeardRun r(drive, heard, said);
                 twoReportsThenTheLogCut(r, file);
             }
             HeardRun next(drive, heard, said);
             next.showArchive();
         },
         [](const std::string& file, const std::vector<fs::path>&) {
             return std::vector<std::pair<std::string, int>>{{archive::msg::owedWrittenBack(2, file), 1}};
         },
         {"خطاي ديسك"}},
        {"the log cut by another program after two saves, the run going on: the next write lands past "
         "its end",
         [](const testsupport::TestDrive& drive, const std::string& file, const std::string&, Heard& heard,
            std::set<std::string>& said) {
             {
                 HeardRun r(drive, heard, said);
                 twoReportsThenTheLogCut(r, file);
                 r.showArchive();
                 r.report(12, "09");
             }
             HeardRun next(drive, heard, said);
             next.showArchive();
         },
         [](const std::string& file, const std::vector<fs::path>&) {
             return std::vector<std::pair<std::string, int>>{{archive::msg::owedWrittenBack(3, file), 1}};
         },
         {"خطاي ديسك"}},
    };
    for (const WordsRow& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = left.file, backup = bytesOf(file);
        {
            Program p(drive.drive);
            reports(p, 11, {"03", "06"});
        }
        Heard heard;
        std::set<std::string> said;
        row.runs(drive, file, backup, heard, said);
        std::vector<fs::path> kept = keptFiles(fs::path(file).parent_path());
        std::erase_if(kept, [](const fs::path& k) { return k.filename() != "Kashf.mdb"; });
        for (const auto& [words, times] : row.words(file, kept))
            EXPECT_EQ(heard.count(words), times) << words << "\n" << ::testing::PrintToString(heard.told);
        for (const std::string& words : row.never)
            EXPECT_EQ(heard.count(words), 0) << words << "\n" << ::testing::PrintToString(heard.told);
        // Each report said stored or kept: in the archive once, or where a notice names.
        const std::map<std::string, int> counts = keyCounts(file);
        for (const std::string& key : said) {
            const auto it = counts.find(key);
            const int in = it == counts.end() ? 0 : it->second;
            if (in == 1) continue;
            EXPECT_EQ(in, 0) << key << " doubled";
            const bool named = std::any_of(kept.begin(), kept.end(), [&](const fs::path& k) {
                return heard.count(k.string()) > 0 && keyCounts(k.string()).count(key) != 0;
            });
            EXPECT_TRUE(named) << key << " neither in the archive nor where a notice names it";
        }
    }
}

// A run that saves and is closed at once: its end neither waits for a check nor makes one, and the
// reports it stored stay owed beside the archive until the next start's check has seen them in a
// file that reads whole. That check passing lets them go without a word; the page failing then, or
// the backup put back, leaves every one of them for the backup, written back and told.
TEST(DamagedArchive, ARunClosedRightAfterItsSavesOwesThemUntilTheNextStartsCheckPasses) {
    enum class Next { CheckPasses, PageFailsThenBackup, BackupPutBack };
    for (const Next next : {Next::CheckPasses, Next::PageFailsThenBackup, Next::BackupPutBack}) {
        SCOPED_TRACE(static_cast<int>(next));
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = left.file, backup = bytesOf(file);
        std::size_t checksAtTheSaves = 0;
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            tellAnswers(p);
            reports(p, 12, {"03", "06"});
            checksAtTheSaves = platform::db::checksMade(file);
        }
        // The start's check of the archive is the run's one: none after the saves, none at the end.
        EXPECT_LE(checksAtTheSaves, 1u);
        EXPECT_EQ(platform::db::checksMade(file), checksAtTheSaves) << "the end checked the archive";
        EXPECT_EQ(platform::db::recordsOwed(file), 2u);
        const std::set<std::string> run = {dayKey(12, "03"), dayKey(12, "06")};
        if (next == Next::CheckPasses) {
            EXPECT_THAT(aStart(drive), ::testing::IsEmpty());
            EXPECT_EQ(platform::db::recordsOwed(file), 0u);
            EXPECT_FALSE(fs::exists(file + "-owed"));
            eachOnce(file, run);
            continue;
        }
        if (next == Next::PageFailsThenBackup) {
            {
                testsupport::BadSector sector(spoiltPages(file, Db::Archive, Fault::FailsEveryRead));
                // The disk's words count the reports the program holds for the file.
                EXPECT_THAT(aStart(drive), ::testing::Contains(dbmsg::failingPage(
                                               file, dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheFile,
                                               dbmsg::ReportFate::NoReport, 2)));
            }
            EXPECT_EQ(platform::db::recordsOwed(file), 2u) << "owed no more once the page failed";
        }
        fs::remove(file);
        overwriteInPlace(file, backup);
        EXPECT_THAT(aStart(drive), ::testing::Contains(archive::msg::owedWrittenBack(2, file)));
        eachOnce(file, run);
    }
}

// ---- the day's reports settled at the next start by what the archive holds ----

// What befalls the archive around a run that stored two reports of day 12 (the first with a long
// note) and ended cleanly.
struct SettleRow {
    const char* name;
    // During the run, after its saves (the backup, older than the run, given).
    std::function<void(const std::string& file, const std::string& backup)> during;
    // Between the run and the next start.
    std::function<void(const std::string& file)> between;
    // What the next start tells (the file given), each once; none: nothing.
    std::function<std::vector<std::string>(const std::string& file)> told;
    // The note of the day's first report the archive holds then (the observer's).
    bool observersNote = true;
};

const std::string kLongNote = "THE OBSERVER'S NOTE " + std::string(2000, 'N');

// The words of a notice up to the file it names.
std::string upToFile(const std::string& words) { return words.substr(0, words.find(":\n")); }

// Another program's statement run on the archive, as it would run it.
void otherProgram(const std::string& file, const std::string& sql) {
    SQLite::Database d(file, SQLite::OPEN_READWRITE);
    d.exec(sql);
}

// However the archive was changed around a run that stored the day's reports, the next start tells
// only what it had to mend, and each report said stored is in the archive once, in the observer's
// form: the start settles each report the run's end tied to the archive by what the file holds.
TEST(DamagedArchive, TheNextStartSettlesTheDaysReportsByWhatTheArchiveHolds) {
    const SettleRow rows[] = {
        {"a backup put in the archive's place by a rename while the program runs",
         [](const std::string& file, const std::string& backup) {
             overwriteInPlace(file + ".bak", backup);
             fs::rename(file + ".bak", file);
         },
         nullptr,
         [](const std::string& file) { return std::vector<std::string>{dbmsg::owedWrittenBack(2, file)}; }},
        {"a backup copied over the archive while the program runs",
         [](const std::string& file, const std::string& backup) { overwriteInPlace(file, backup); }, nullptr,
         [](const std::string& file) { return std::vector<std::string>{dbmsg::owedWrittenBack(2, file)}; }},
        {"a sector inside the long note of a report reading zeros (the engine's check passes)", nullptr,
         [](const std::string& file) {
             std::string bytes = bytesOf(file);
             const std::size_t at = bytes.find(kLongNote);
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at + 600, 512, std::string(512, '\0'));
             overwriteInPlace(file, bytes);
             SQLite::Database d(file, SQLite::OPEN_READONLY);
             ASSERT_EQ(d.execAndGet("PRAGMA quick_check").getString(), "ok");
         },
         [](const std::string& file) {
             return std::vector<std::string>{upToFile(dbmsg::tiedOtherForm(1, file, "kept"))};
         }},
        {"the archive's mode changed", nullptr,
         [](const std::string& file) {
             fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
             fs::permissions(file, fs::perms::owner_exec, fs::perm_options::remove);
         },
         nullptr},
        {"another program adds a report", nullptr,
         [](const std::string& file) {
             otherProgram(file,
                          "INSERT INTO KASHF (yymmddttgg, TYPEREPORT) VALUES ('10091209  ', 'SYNOP    ')");
         },
         nullptr},
        {"another program corrects a report of the day", nullptr,
         [](const std::string& file) {
             otherProgram(file, "UPDATE KASHF SET NOTE = 'CORRECTED' WHERE yymmddttgg = '10091203  '");
         },
         [](const std::string& file) {
             return std::vector<std::string>{upToFile(dbmsg::tiedOtherForm(1, file, "kept"))};
         }},
        {"another program deletes a report of the day", nullptr,
         [](const std::string& file) {
             otherProgram(file, "DELETE FROM KASHF WHERE yymmddttgg = '10091203  '");
         },
         [](const std::string& file) { return std::vector<std::string>{dbmsg::tiedDeletedBack(1, file)}; }},
    };
    for (const SettleRow& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const Left left = sixtyReports(drive);
        const std::string file = left.file, backup = bytesOf(file);
        std::set<std::string> said;
        Heard heard;
        {
            HeardRun r(drive, heard, said);
            Fields first = recordAt(dayKey(12, "03") + "  ", "SYNOP    ", "03");
            first["NOTE"] = kLongNote;
            r.p.report(first);
            if (const auto* copy = r.p.app.peek<archive::FrmPol>(); copy && copy->visible())
                said.insert(dayKey(12, "03"));
            r.p.closeCopyWindow();
            r.report(12, "06");
            if (row.during) row.during(file, backup);
        }
        ASSERT_EQ(said.size(), 2u);
        if (row.between) row.between(file);
        heard.told.clear();
        {
            HeardRun next(drive, heard, said);
            next.showArchive();
        }
        const std::vector<std::string> words = row.told ? row.told(file) : std::vector<std::string>{};
        for (const std::string& w : words)
            EXPECT_EQ(heard.count(w), 1) << w << "\n" << ::testing::PrintToString(heard.told);
        if (words.empty()) {
            EXPECT_THAT(heard.told, ::testing::IsEmpty());
        }
        platform::db::noticesTold(heard.told);
        eachOnce(file, said);
        {
            SQLite::Database d(file, SQLite::OPEN_READONLY);
            SQLite::Statement q(d, "SELECT NOTE FROM KASHF WHERE yymmddttgg = '10091203  '");
            ASSERT_TRUE(q.executeStep());
            EXPECT_EQ(q.getColumn(0).getString() == kLongNote, row.observersNote);
        }
        // Seen in the file by the next start's check: nothing owed, nothing told again.
        heard.told.clear();
        {
            HeardRun again(drive, heard, said);
            again.showArchive();
        }
        EXPECT_THAT(heard.told, ::testing::IsEmpty());
        EXPECT_EQ(platform::db::recordsOwed(file), 0u);
        eachOnce(file, said);
    }
}

// The archive's disk gets another device number at every start (a second disk, a network share): a
// run that saves a report a day settles each day's reports at the next start without a word, and
// nothing piles up beside the archive.
TEST(DamagedArchive, TheArchiveOnAnotherDeviceAtEachStartPilesNothingUpAndTellsNothing) {
    testsupport::TestDrive drive;
    // A folder on another disk (memory), removed at the end.
    struct OtherDisk {
        fs::path path = fs::path("/dev/shm") / ("morvak-settle-" + std::to_string(::getpid()));
        OtherDisk() { fs::create_directories(path); }
        ~OtherDisk() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } other;
    struct stat a {
    }, b{};
    if (::stat(drive.drive.c_str(), &a) != 0 || ::stat(other.path.c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no other disk here";
    const std::string drives[] = {drive.drive, other.path.string() + "/"};
    std::set<std::string> said;
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE(day);
        const std::string& from = drives[day % 2];
        const std::string& to = drives[(day - 1) % 2];
        if (day > 1) {
            // The whole program folder moved to the other disk: every file a new one there.
            fs::copy(fs::path(from) / "MORVAK", fs::path(to) / "MORVAK", fs::copy_options::recursive);
            fs::remove_all(fs::path(from) / "MORVAK");
        }
        std::vector<std::string> told;
        {
            Program p(to, [&](ScriptedHost& host) {
                host.onMessage = [&](const std::string& m) { told.push_back(m); };
            });
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(to); };
            p.ui.run([&] { p.archive().show(); });
            tellAnswers(p);
            EXPECT_THAT(told, ::testing::IsEmpty());
            p.report(recordAt(dayKey(12 + day, "03") + "  ", "SYNOP    ", "03"));
            if (const auto* copy = p.app.peek<archive::FrmPol>(); copy && copy->visible())
                said.insert(dayKey(12 + day, "03"));
            p.closeCopyWindow();
        }
        const std::string file = files::resolvePath(to + "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
        EXPECT_EQ(platform::db::recordsOwed(file), 1u) << "piled up";
        eachOnce(file, said);
    }
    EXPECT_EQ(said.size(), 8u);
}

// ---- the record beside the archive that the disk does not take ----

// Every write of the record beside the archive fails while `fails` holds, as the system answers it:
// the disk full, a write error, the disk read-only, or the file made read-only (EACCES: its mode is
// made so as well, which a run as root would write all the same).
struct OwedFileRefuses {
    int error;
    bool fails = false;
    explicit OwedFileRefuses(int e) : error(e) {
        files::writeFaultForTests = [this](const std::string& path, files::WritePoint) {
            if (fails && path.ends_with("-owed"))
                throw platform::RuntimeError(files::writeFailure(error, path));
        };
    }
    ~OwedFileRefuses() { files::writeFaultForTests = nullptr; }
    OwedFileRefuses(const OwedFileRefuses&) = delete;
    OwedFileRefuses& operator=(const OwedFileRefuses&) = delete;
    void failFrom(const std::string& owed, bool now) {
        fails = now;
        if (error == EACCES && fs::exists(owed))
            fs::permissions(owed, now ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                      : fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
    }
};

// Who finds the archive's page failing, so that the run owes its reports beside it.
enum class OwedFrom {
    TheStart,  // the start's check: each save owes its report
    TheEnd,    // the clean end's check, after a clean start: the run's reports owed in one write
};
// When the record beside the archive takes writes again.
enum class OwedMended {
    AtTheThirdSave,  // before it
    AtTheEnd,        // before the program ends
    AtTheEndsWords,  // while the end's words stand, which are then answered "try again"
    Never,           // the end's words answered "end": the reports stay in the log alone
};

struct OwedWriteRow {
    const char* name;
    int error;
    OwedFrom from;
    int failsFrom;  // the save (0, 1, 2) from which its writes fail
    OwedMended mended;
    int heldTold;  // saves told their report is held by the program alone
};

// However the record beside the archive refuses its writes, and whenever it takes them again, no
// report said stored or kept is lost: each save whose report only the program holds says so and
// what to do, the program writes it at each later save and at its end until a write holds, and
// each report is in the archive once after the backup is put back, or (the observer ending with
// them held) in the log a notice names.
TEST(DamagedArchive, TheRecordBesideTheArchiveRefusingItsWritesLosesNoReportSaidStoredOrKept) {
    const OwedWriteRow rows[] = {
        {"from the start, the disk full from the first save, room made before the third", ENOSPC,
         OwedFrom::TheStart, 0, OwedMended::AtTheThirdSave, 2},
        {"from the start, a write error at every save, mended before the end", EIO, OwedFrom::TheStart, 0,
         OwedMended::AtTheEnd, 3},
        {"from the start, the file made read-only after two saves, never mended", EACCES, OwedFrom::TheStart,
         2, OwedMended::Never, 1},
        {"from the start, the disk full from the first save, never mended", ENOSPC, OwedFrom::TheStart, 0,
         OwedMended::Never, 3},
        {"after a clean start, the disk full at the end, room made while the end's words stand", ENOSPC,
         OwedFrom::TheEnd, 0, OwedMended::AtTheEndsWords, 0},
        {"after a clean start, a write error at the end, never mended", EIO, OwedFrom::TheEnd, 0,
         OwedMended::Never, 0},
        {"after a clean start, the disk read-only at the end, never mended", EROFS, OwedFrom::TheEnd, 0,
         OwedMended::Never, 0},
    };
    for (const OwedWriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const std::string file = sixtyReports(drive).file, owed = file + "-owed";
        // The backup, older than the run before the failing one: the failing run's log is not its.
        const std::string backup = bytesOf(file);
        {
            // A run that ends cleanly, after which the next start trusts the archive.
            Program p(drive.drive);
            if (row.from == OwedFrom::TheEnd) p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            reports(p, 11, {"03", "06"});
        }
        // Its reports owed until a start's check passes: that start, ended cleanly, leaves the
        // archive trusted by the next.
        if (row.from == OwedFrom::TheEnd) aStart(drive);
        const std::int64_t page = testsupport::middleLeafOf(file);
        // The words of the end, and of a save, while the program alone holds reports: past the count.
        const auto wordsOf = [](const std::string& words) {
            return words.substr(words.find(" ذخيره شد"), 90);
        };
        const std::string atTheEnd = wordsOf(dbmsg::heldByTheProgramOnlyAtEnd(1, "", ""));
        const std::string eachSave = wordsOf(dbmsg::heldByTheProgramOnly(file, 1, ""));
        Heard heard;
        std::set<std::string> said;
        OwedFileRefuses refuses(row.error);
        {
            testsupport::BadSector sector(file, page, testsupport::BadSector::Reads::Fail);
            {
                HeardRun r(drive, heard, said);
                // The end's words answered: try again once the disk takes the record, or end.
                const auto hear = r.p.host.onMessage;
                r.p.host.onMessage = [&, hear](const std::string& m) {
                    hear(m);
                    if (m.find(atTheEnd) != std::string::npos && row.mended == OwedMended::AtTheEndsWords)
                        refuses.failFrom(owed, false);
                };
                if (row.mended == OwedMended::AtTheEndsWords) r.p.host.answerNext(platform::forms::mb::OK);
                if (row.mended == OwedMended::Never) r.p.host.answerNext(platform::forms::mb::Cancel);
                // The checks after the saves held till the end, which meets the page.
                std::optional<testsupport::HeldChecks> held;
                if (row.from == OwedFrom::TheEnd) held.emplace();
                const char* hours[] = {"03", "06", "09"};
                for (int i = 0; i < 3; ++i) {
                    if (i == row.failsFrom) refuses.failFrom(owed, true);
                    if (i == 2 && row.mended == OwedMended::AtTheThirdSave) refuses.failFrom(owed, false);
                    r.report(12, hours[i]);
                }
                EXPECT_EQ(said.size(), 3u);
                // Each save whose report the program alone holds says so.
                EXPECT_EQ(heard.count(eachSave), row.heldTold) << ::testing::PrintToString(heard.told);
                if (row.mended == OwedMended::AtTheEnd) refuses.failFrom(owed, false);
                if (held) held->letGo();
            }
            EXPECT_GT(sector.met(), 0);
        }
        // Told at the end only where the record still refused its writes then.
        const bool heldAtTheEnd = row.mended == OwedMended::Never || row.mended == OwedMended::AtTheEndsWords;
        EXPECT_EQ(heard.count(atTheEnd), heldAtTheEnd ? 1 : 0) << ::testing::PrintToString(heard.told);
        refuses.failFrom(owed, false);
        // The backup put back by a rename: the failing run's log is set aside.
        overwriteInPlace(file + ".bak", backup);
        fs::rename(file + ".bak", file);
        {
            HeardRun next(drive, heard, said);
            next.showArchive();
        }
        std::vector<fs::path> kept = keptFiles(fs::path(file).parent_path());
        const std::map<std::string, int> counts = keyCounts(file);
        for (const std::string& key : said) {
            const auto it = counts.find(key);
            const int in = it == counts.end() ? 0 : it->second;
            if (in == 1) continue;
            EXPECT_EQ(in, 0) << key << " doubled";
            // Only where the observer ended with the reports held by the program alone, and was told
            // they stay in the log: that log, set aside where a notice names it.
            EXPECT_EQ(row.mended, OwedMended::Never) << key << " not in the archive";
            const bool named = std::any_of(kept.begin(), kept.end(), [&](const fs::path& k) {
                return heard.count(k.string()) > 0 && bytesOf(k).find(key) != std::string::npos;
            });
            EXPECT_TRUE(named) << key << " neither in the archive nor where a notice names it\n"
                               << ::testing::PrintToString(heard.told);
        }
    }
}
}  // namespace
}  // namespace archivetest
