// Records owed to a file the disk does not read: kept beside it from the moment the file takes one
// into its log while held unreadable (and those stored before, as the hold begins), each written
// once into a file that checks sound and into no other; a line a cut left short is no record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "support/FailingDisk.h"

namespace fs = std::filesystem;
using platform::db::OwedRecord;
using platform::db::RecordSource;
using platform::db::TableDef;

namespace {

class OwedRecords : public ::testing::Test {
public:
    void SetUp() override { makeArchive(); }
    void TearDown() override { dropArchive(); }

    // A run begun over an archive of 40 records.
    void makeArchive() {
        platform::db::beginRun({});
        char name[] = "/tmp/morvak-owed-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        file = root + "/Kashf.mdb";
        // Records of about 1 kB: pages enough for one the walk meets in the middle.
        TableDef t{"KASHF", {{"yymmddttgg"}, {"NOTE"}}, {"yymmddttgg"}, {}};
        for (int i = 0; i < 40; ++i) t.rows.push_back({std::to_string(10000000 + i), std::string(1000, 'n')});
        platform::db::createDatabase(file, {t});
    }
    void dropArchive() {
        sector.reset();
        fs::remove_all(root);
    }

    void owe(const std::string& key, const std::string& note) {
        platform::db::oweRecord(file, OwedRecord{"KASHF", {"yymmddttgg", "NOTE"}, {key, note}}, {});
    }
    // How many records of the key the file holds, read as another program reads it.
    int countOf(const std::string& key) {
        SQLite::Database d(file, SQLite::OPEN_READONLY);
        SQLite::Statement q(d, "SELECT count(*) FROM KASHF WHERE yymmddttgg = ?1");
        q.bind(1, key);
        q.executeStep();
        return q.getColumn(0).getInt();
    }
    // A page in the middle of the records fails every read from now on, and a walk through them on
    // a connection of its own (one that read the page keeps it) meets it: the file is held
    // unreadable.
    void failAndWalk() {
        sector.emplace(file, testsupport::middleLeafOf(file), testsupport::BadSector::Reads::Fail);
        try {
            RecordSource walk(file, "KASHF");
            for (walk.moveFirst(); !walk.eof(); walk.moveNext()) walk.field("NOTE");
        } catch (const std::exception&) {}
        ASSERT_TRUE(platform::db::heldUnreadable(file));
    }
    void add(RecordSource& rs, const std::string& key) {
        rs.addNew();
        rs.setField("yymmddttgg", key);
        rs.setField("NOTE", "added");
        rs.update();
    }

    std::string root, file;
    std::optional<testsupport::BadSector> sector;
};

TEST_F(OwedRecords, EachRecordTheFileLacksIsWrittenOnceAndTheRecordOfThemGoes) {
    owe("20000001", "new");
    owe("20000002", "new");
    owe("20000001", "new");                     // owed twice: one record
    owe("10000003", std::string(1000, 'n'));    // in the file already, alike in every field
    owe("10000004", "another note, same key");  // the key's record is another
    EXPECT_EQ(platform::db::recordsOwed(file), 4u);
    auto runsConnections = platform::db::holdConnections();
    RecordSource rs(file, "KASHF");
    // Each owed record the file holds now: three written, one there already.
    EXPECT_EQ(rs.writeOwed(), 4u);
    for (const auto& [key, count] :
         std::map<std::string, int>{{"20000001", 1}, {"20000002", 1}, {"10000003", 1}, {"10000004", 2}})
        EXPECT_EQ(countOf(key), count) << key;
    // In the file's log: owed still, and not written again.
    EXPECT_EQ(platform::db::recordsOwed(file), 4u);
    EXPECT_EQ(rs.writeOwed(), 0u);
    // The run's end folds them into the file and ties them to it: the next start's check sees them
    // there, and the record of them goes.
    rs.close();
    runsConnections.reset();
    EXPECT_EQ(platform::db::recordsOwed(file), 4u);
    platform::db::beginRun({});
    platform::db::checkAside(file, "KASHF");
    EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
    EXPECT_EQ(platform::db::recordsOwed(file), 0u);
    EXPECT_FALSE(fs::exists(file + "-owed"));
    EXPECT_FALSE(fs::exists(file + "-wal") && fs::file_size(file + "-wal") > 0);
}

TEST_F(OwedRecords, AFileThatDoesNotCheckSoundTakesNone) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "held unreadable");
        if (damaged) {
            dropArchive();
            makeArchive();
        }
        owe("20000001", "new");
        const std::int64_t page = testsupport::middleLeafOf(file);
        if (damaged)
            testsupport::zeroPage(file, page);
        else
            sector.emplace(file, page, testsupport::BadSector::Reads::Fail);
        {
            // Its first open checks it.
            RecordSource rs(file, "KASHF");
            EXPECT_EQ(rs.writeOwed(), 0u);
        }
        EXPECT_EQ(platform::db::recordsOwed(file), 1u);
        EXPECT_EQ(countOf("20000001"), 0);
    }
}

TEST_F(OwedRecords, ALineCutShortIsNoRecordAndTheNextIsKeptWhole) {
    owe("20000001", "new");
    {
        // A cut in the middle of the next line, and a line whose bytes went wrong.
        std::ofstream out(file + "-owed", std::ios::app | std::ios::binary);
        out << "R 123 KASHF 2 yymmddttgg 20000009 NOTE x 0badc0de\r\nR 124 KASHF 2 yymmddt";
    }
    std::ifstream in(file + "-owed", std::ios::binary);
    const std::string found{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(platform::db::recordsOwed(file), 1u);
    // What did not read, kept as found beside the file.
    std::vector<fs::path> kept;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == "Kashf.mdb-owed" &&
            e.path().parent_path().filename().string().starts_with("KEPT-"))
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream copy(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()), found);
    owe("20000002", "new");
    EXPECT_EQ(platform::db::recordsOwed(file), 2u);
    RecordSource rs(file, "KASHF");
    EXPECT_EQ(rs.writeOwed(), 2u);
    EXPECT_EQ(countOf("20000009"), 0);
}

TEST_F(OwedRecords, WhatTheRunAddsWhileHeldOrBeforeIsOwedAndWhatItDeletesIsNot) {
    platform::db::oweAddedRecords(file, "KASHF");
    RecordSource rs(file, "KASHF");
    add(rs, "20000001");  // before the hold: owed as it begins
    EXPECT_EQ(platform::db::recordsOwed(file), 0u);
    failAndWalk();
    EXPECT_EQ(platform::db::recordsOwed(file), 1u);
    add(rs, "20000002");
    add(rs, "20000003");
    EXPECT_EQ(platform::db::recordsOwed(file), 3u);
    rs.moveLast();
    ASSERT_EQ(rs.field("yymmddttgg"), "20000003");
    rs.deleteCurrent();
    EXPECT_EQ(platform::db::recordsOwed(file), 2u);
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A log another program changed while the run goes on writing: cut (what the cut lost reads as
// zeros once the next write lands past the end), or a byte of a frame changed. No fold copies it into
// the file, neither the run's own of a long log nor its clean end's: the file stays as it was, and
// what the run added stays owed beside it.
TEST_F(OwedRecords, ALogChangedUnderTheRunIsFoldedIntoTheFileByNoDoor) {
    enum class Change { Cut, ByteOfAFrame };
    const struct {
        const char* name;
        Change change;
        int after;  // records added after the change
    } rows[] = {
        {"cut, a few more after it, the end the first fold", Change::Cut, 2},
        {"cut, enough after it for the run's own fold", Change::Cut, 1100},
        {"a byte of its first frame changed, a few more after it", Change::ByteOfAFrame, 2},
        {"a byte of its first frame changed, enough after it for the run's own fold", Change::ByteOfAFrame,
         1100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dropArchive();
        makeArchive();
        platform::db::oweAddedRecords(file, "KASHF");
        const std::string before = bytesOf(file);
        {
            auto run = platform::db::holdConnections();
            RecordSource rs(file, "KASHF");
            add(rs, "20000001");
            add(rs, "20000002");
            const std::string log = file + "-wal";
            if (row.change == Change::Cut) {
                fs::resize_file(log, fs::file_size(log) / 2);
            } else {
                // Past the log's header and the frame's: a byte of the page.
                std::fstream f(log, std::ios::in | std::ios::out | std::ios::binary);
                f.seekg(32 + 24 + 200);
                const char was = static_cast<char>(f.get());
                f.seekp(32 + 24 + 200);
                f.put(static_cast<char>(was ^ 0x5a));
            }
            for (int i = 0; i < row.after; ++i) add(rs, std::to_string(30000000 + i));
        }
        EXPECT_TRUE(bytesOf(file) == before) << "folded";
        SQLite::Database d("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
        EXPECT_EQ(platform::db::recordsOwed(file), static_cast<std::size_t>(2 + row.after));
    }
}

// ---- the moves of what the run owes a file, one row each ----

// One run of the program over the archive, begun as the program begins one (the stamps of the last
// clean end trusted, the archive's owing table named, its check set going aside and answered, what
// is owed written back at its load) and ended cleanly: the stamps its end keeps are the next run's.
struct Day {
    OwedRecords& t;
    std::shared_ptr<void> hold;
    std::optional<RecordSource> rs;
    std::vector<std::string> told;  // what the checks found, and the reports written back at the load
    std::size_t wroteBack = 0;
    explicit Day(OwedRecords& fixture);
    ~Day();
    Day(const Day&) = delete;
    Day& operator=(const Day&) = delete;
};

class OwedMoves : public OwedRecords {
public:
    std::vector<std::string> trusted;  // the last clean end's stamps
    void add(Day& d, const std::string& key) { OwedRecords::add(*d.rs, key); }
    void deleteLast(Day& d) {
        d.rs->moveLast();
        d.rs->deleteCurrent();
    }
    // The record of an earlier day edited in place, as an edit in the archive would.
    void editFirst(Day& d) {
        d.rs->moveFirst();
        d.rs->setField("NOTE", "edited");
        d.rs->update();
    }
    void failAndWalk() { OwedRecords::failAndWalk(); }
    // An older copy of the archive (`bytes`) put in its place by a rename, as a restore tool does.
    void putBack(const std::string& bytes) {
        {
            std::ofstream out(file + ".bak", std::ios::binary);
            out << bytes;
        }
        fs::rename(file + ".bak", file);
    }
    std::string archiveBytes() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

Day::Day(OwedRecords& fixture) : t(fixture) {
    auto& m = static_cast<OwedMoves&>(t);
    platform::db::beginRun(m.trusted);
    hold = platform::db::holdConnections();
    platform::db::oweAddedRecords(t.file, "KASHF", {"40754", "kashf.mdb"});
    platform::db::checkAside(t.file, "KASHF");
    told = platform::db::checkAnswers();
    rs.emplace(t.file, "KASHF");
    if (platform::db::recordsOwed(t.file) > 0) wroteBack = rs->writeOwed();
}

Day::~Day() {
    rs.reset();
    hold.reset();
    static_cast<OwedMoves&>(t).trusted = platform::db::soundStamps();
}

// Whatever the run does, every record it was told stored is owed beside the archive until a check
// that passed has seen it there, and then goes without a word. Each row holds a move of what the
// run owes a file (FileRecord), and fails where that move is taken out.
TEST_F(OwedMoves, EachMoveOfWhatTheRunOwesHoldsARow) {
    using Step = std::function<void(OwedMoves&)>;
    const struct {
        const char* name;  // the move it holds, then what happens
        Step runs;
        std::size_t owed;                  // recordsOwed once they are over
        std::map<std::string, int> count;  // keys in the archive then
    } rows[] = {
        {"added, owed as a hold begins: two reports, then a page fails",
         [](OwedMoves& m) {
             Day d(m);
             m.add(d, "20000001");
             m.add(d, "20000002");
             m.failAndWalk();
         },
         2,
         {{"20000001", 1}, {"20000002", 1}}},
        {"owed as a report is stored into a file held unreadable",
         [](OwedMoves& m) {
             Day d(m);
             m.failAndWalk();
             m.add(d, "20000001");
         },
         1,
         {{"20000001", 1}}},
        {"deleted: a report deleted before the hold is not owed",
         [](OwedMoves& m) {
             Day d(m);
             m.add(d, "20000001");
             m.add(d, "20000002");
             m.deleteLast(d);
             m.failAndWalk();
         },
         1,
         {{"20000001", 1}, {"20000002", 0}}},
        {"dropped: a report owed, then deleted by the observer",
         [](OwedMoves& m) {
             Day d(m);
             m.failAndWalk();
             m.add(d, "20000001");
             m.add(d, "20000002");
             m.deleteLast(d);
         },
         1,
         {{"20000001", 1}, {"20000002", 0}}},
        {"owed at the end: what a run added, in place of a check; the backup then put back takes it",
         [](OwedMoves& m) {
             const std::string backup = m.archiveBytes();
             {
                 Day d(m);
                 m.add(d, "20000001");
                 m.add(d, "20000002");
             }
             EXPECT_EQ(platform::db::recordsOwed(m.file), 2u) << "not owed at the end";
             m.putBack(backup);
             Day next(m);
             EXPECT_THAT(next.told, ::testing::ElementsAre(platform::db::msg::owedWrittenBack(2, m.file)));
         },
         2,
         {{"20000001", 1}, {"20000002", 1}}},
        {"tied at the end, and let go by the next start's check without a word",
         [](OwedMoves& m) {
             {
                 Day d(m);
                 m.add(d, "20000001");
                 m.add(d, "20000002");
             }
             Day next(m);
             EXPECT_THAT(next.told, ::testing::IsEmpty());
             EXPECT_EQ(next.wroteBack, 0u) << "written back where the file held them";
         },
         0,
         {{"20000001", 1}, {"20000002", 1}}},
        {"tied by its key with the file's mark: another program corrects the report between the runs, "
         "the observer's form is written over it and the one found kept aside",
         [](OwedMoves& m) {
             {
                 Day d(m);
                 m.add(d, "20000001");
             }
             {
                 SQLite::Database other(m.file, SQLite::OPEN_READWRITE);
                 other.exec("UPDATE KASHF SET NOTE = 'corrected' WHERE yymmddttgg = '20000001'");
             }
             Day next(m);
             ASSERT_EQ(next.told.size(), 1u);
             EXPECT_THAT(next.told[0], ::testing::StartsWith(
                                           platform::db::msg::tiedOtherForm(1, m.file, "").substr(0, 60)));
             next.rs->moveLast();
             EXPECT_EQ(next.rs->field("NOTE"), "added");
         },
         1,
         {{"20000001", 1}}},
        {"written back with its key: another program corrects it between the runs, the observer's form "
         "is written over it",
         [](OwedMoves& m) {
             m.owe("20000001", "new");
             {
                 Day d(m);
                 EXPECT_EQ(d.wroteBack, 1u);
             }
             {
                 SQLite::Database other(m.file, SQLite::OPEN_READWRITE);
                 other.exec("UPDATE KASHF SET NOTE = 'corrected' WHERE yymmddttgg = '20000001'");
             }
             Day next(m);
             EXPECT_EQ(next.told.size(), 1u);
             next.rs->moveLast();
             EXPECT_EQ(next.rs->field("NOTE"), "new");
         },
         1,
         {{"20000001", 1}}},
        {"tied by its key: another program deletes the report between the runs, it comes back told so",
         [](OwedMoves& m) {
             {
                 Day d(m);
                 m.add(d, "20000001");
             }
             {
                 SQLite::Database other(m.file, SQLite::OPEN_READWRITE);
                 other.exec("DELETE FROM KASHF WHERE yymmddttgg = '20000001'");
             }
             Day next(m);
             EXPECT_THAT(next.told, ::testing::ElementsAre(platform::db::msg::tiedDeletedBack(1, m.file)));
         },
         1,
         {{"20000001", 1}}},
        {"written back: owed until a check has seen them in the file (past an end that checks it), then "
         "let go without a word",
         [](OwedMoves& m) {
             m.owe("20000001", "new");
             m.owe("20000002", "new");
             {
                 Day d(m);
                 EXPECT_EQ(d.wroteBack, 2u);
                 m.editFirst(d);
             }
             EXPECT_EQ(platform::db::recordsOwed(m.file), 2u) << "forgotten before a check saw them";
             Day next(m);
             EXPECT_EQ(next.wroteBack, 0u) << "written back twice";
         },
         0,
         {{"20000001", 1}, {"20000002", 1}}},
        {"let go: written back into a file that then left its path, and a report stored in it, owed to "
         "the one put in its place",
         [](OwedMoves& m) {
             const std::string backup = m.archiveBytes();
             m.owe("20000001", "new");
             {
                 Day d(m);
                 EXPECT_EQ(d.wroteBack, 1u);
                 m.add(d, "20000005");
                 m.putBack(backup);
                 // The next write meets the file put in place: the run lets go of the one it had.
                 try {
                     m.add(d, "20000002");
                 } catch (const std::exception&) {}
             }
             Day next(m);
             EXPECT_EQ(next.wroteBack, 2u);
         },
         2,
         {{"20000001", 1}, {"20000005", 1}}},
        {"let go: written back into a file that then left its path, the run going on in the one put in "
         "its place: each report once, none written over another",
         [](OwedMoves& m) {
             const std::string backup = m.archiveBytes();
             m.owe("20000001", "new");
             {
                 Day d(m);
                 EXPECT_EQ(d.wroteBack, 1u);
                 m.putBack(backup);
                 try {
                     m.add(d, "20000005");
                 } catch (const std::exception&) {}
                 // Opened anew, on the file put in place: the same key as the one written back.
                 d.rs.emplace(m.file, "KASHF");
                 m.add(d, "20000006");
             }
             EXPECT_EQ(platform::db::recordsOwed(m.file), 2u) << "the report stored in the file put in place";
             { Day next(m); }
             Day again(m);
             EXPECT_THAT(again.told, ::testing::IsEmpty());
         },
         0,
         {{"20000001", 1}, {"20000006", 1}}},
        {"let go at the end's closes: an older copy put over the file while the program runs takes the "
         "reports from the next start, told",
         [](OwedMoves& m) {
             const std::string backup = m.archiveBytes();
             {
                 Day d(m);
                 m.add(d, "20000001");
                 m.add(d, "20000002");
                 std::ofstream(m.file, std::ios::binary | std::ios::trunc) << backup;
             }
             // Told of the copy kept of what the run stored in the file that left, and of nothing else.
             Day next(m);
             ASSERT_EQ(next.told.size(), 1u);
             EXPECT_THAT(next.told[0], ::testing::HasSubstr(platform::db::msg::keptLine("")));
             EXPECT_EQ(next.wroteBack, 2u);
         },
         2,
         {{"20000001", 1}, {"20000002", 1}}},
        {"edited: a report the run added and then edited is owed as it stands",
         [](OwedMoves& m) {
             const std::string backup = m.archiveBytes();
             {
                 Day d(m);
                 m.add(d, "20000001");
                 d.rs->moveLast();
                 d.rs->setField("NOTE", "edited");
                 d.rs->update();
             }
             m.putBack(backup);
             Day next(m);
             next.rs->moveLast();
             EXPECT_EQ(next.rs->field("NOTE"), "edited");
         },
         1,
         {{"20000001", 1}}},
        {"changes in place: a run that edits a report is checked at its end, and owes what it added all "
         "the same",
         [](OwedMoves& m) {
             std::size_t checks = 0;
             const std::string backup = m.archiveBytes();
             {
                 Day d(m);
                 m.add(d, "20000001");
                 m.editFirst(d);
                 checks = platform::db::checksMade(m.file);
             }
             EXPECT_GT(platform::db::checksMade(m.file), checks) << "not checked at the end";
             EXPECT_EQ(platform::db::recordsOwed(m.file), 1u) << "not owed at the end";
             m.putBack(backup);
             Day next(m);
             EXPECT_THAT(next.told, ::testing::ElementsAre(platform::db::msg::owedWrittenBack(1, m.file)));
         },
         1,
         {{"20000001", 1}}},
        {"held by the program alone, and written beside the file once the disk takes it",
         [](OwedMoves& m) {
             bool refuse = true;
             platform::files::writeFaultForTests = [&refuse](const std::string& path,
                                                             platform::files::WritePoint) {
                 if (refuse && path.ends_with("-owed"))
                     throw platform::RuntimeError(platform::files::writeFailure(ENOSPC, path));
             };
             {
                 Day d(m);
                 m.failAndWalk();
                 m.add(d, "20000001");
                 EXPECT_EQ(platform::db::recordsOwed(m.file), 0u);
                 EXPECT_EQ(platform::db::keepHeldOnly(m.file).reports, 1u);
                 refuse = false;
                 m.add(d, "20000002");
                 EXPECT_EQ(platform::db::keepHeldOnly(m.file).reports, 0u) << "held still";
             }
             platform::files::writeFaultForTests = nullptr;
         },
         2,
         {{"20000001", 1}, {"20000002", 1}}},
        {"held by the program alone, then deleted by the observer: held no more",
         [](OwedMoves& m) {
             platform::files::writeFaultForTests = [](const std::string& path, platform::files::WritePoint) {
                 if (path.ends_with("-owed"))
                     throw platform::RuntimeError(platform::files::writeFailure(ENOSPC, path));
             };
             {
                 Day d(m);
                 m.failAndWalk();
                 m.add(d, "20000001");
                 m.deleteLast(d);
                 EXPECT_EQ(platform::db::keepHeldOnly(m.file).reports, 0u);
             }
             platform::files::writeFaultForTests = nullptr;
         },
         0,
         {{"20000001", 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dropArchive();
        makeArchive();
        trusted.clear();
        row.runs(*this);
        sector.reset();
        EXPECT_EQ(platform::db::recordsOwed(file), row.owed);
        for (const auto& [key, n] : row.count) EXPECT_EQ(countOf(key), n) << key;
    }
}

}  // namespace
