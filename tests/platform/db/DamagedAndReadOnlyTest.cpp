// Databases that cannot take a record: damaged ones and read-only ones (the medium, the
// file or its folder) are opened for reading and refuse every write, saying which it is; a
// file is checked at the first open of a run unless the last clean end left it as it is;
// the file-size limit is named; the journal of owed writes is stored with the record or not
// at all.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "OtherProgram.h"
#include "archive/KilledRun.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "support/FailingDisk.h"
#include "support/HeldChecks.h"

namespace fs = std::filesystem;
using platform::RuntimeError;
using platform::db::JournalEntry;
using platform::db::RecordSource;
using platform::db::TableDef;
using ::testing::HasSubstr;
namespace dbmsg = platform::db::msg;
namespace filesmsg = platform::files::msg;

namespace {

// Every case with a connection of its own for each source, and with the connections a run
// of the program keeps: a kept connection refuses exactly what a new one would.
class Stores : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) held = platform::db::holdConnections();
        char name[] = "/tmp/morvak-stores-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override {
        held.reset();
        fs::remove_all(root);
    }
    std::shared_ptr<void> held;

    // A database of `rows` records of about 1 kB each.
    std::string make(const std::string& name, int rows) {
        const std::string path = root + "/" + name;
        TableDef t{"KASHF", {{"yymmddttgg"}, {"NOTE"}}, {"yymmddttgg"}, {}};
        for (int i = 0; i < rows; ++i)
            t.rows.push_back({std::to_string(10000000 + i), std::string(1000, 'n')});
        platform::db::createDatabase(path, {t});
        return path;
    }
    std::string root;
};

INSTANTIATE_TEST_SUITE_P(Connections, Stores, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "KeptForTheRun" : "OwnPerSource"; });

template <class F>
void expectRefused(F&& write, const std::string& text) {
    try {
        write();
        ADD_FAILURE() << "the write went through";
    } catch (const RuntimeError& e) {
        EXPECT_THAT(e.what(), HasSubstr(text));
    }
}

// Garbage over the middle of the table's pages; the header stays readable.
void spoil(const std::string& path) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
    const std::string junk(3000, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void putBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_P(Stores, ADamagedDatabaseIsFoundAtOpenAndTakesNothingNew) {
    const std::string path = make("Kashf.mdb", 40);
    spoil(path);
    RecordSource rs(path, "KASHF");
    EXPECT_TRUE(rs.damaged());
    EXPECT_EQ(rs.writeRefusal(), dbmsg::damaged(path));
    expectRefused(
        [&] {
            rs.addNew();
            rs.setField("yymmddttgg", "99");
            rs.update();
        },
        dbmsg::damaged(path));
    rs.cancelUpdate();
    // Another source of the same file in this run knows it too.
    RecordSource again(path, "KASHF");
    EXPECT_TRUE(again.damaged());
    EXPECT_FALSE(RecordSource(make("Good.mdb", 40), "KASHF").damaged());
}

// A page the log does not hold zeroed after a cut run: the file is found damaged, and the observer
// puts his backup (the file the log was written on) in its place while a source still has the
// damaged one open. Nothing folds the log into the damaged file nor moves it: the next open reads it
// with the backup.
TEST_P(Stores, ABackupPutInPlaceOfADamagedFileDuringTheRunTakesItsLog) {
    const std::string path = make("Kashf.mdb", 40);
    EXPECT_TRUE(archivetest::killedRun([&] {
        platform::db::beginRun({});
        auto run = platform::db::holdConnections();
        RecordSource rs(path, "KASHF");
        for (const char* key : {"A", "B"}) {
            rs.addNew();
            rs.setField("yymmddttgg", key);
            rs.update();
        }
        archivetest::killNow();
    }));
    const std::string backup = bytesOf(path), log = bytesOf(path + "-wal");
    testsupport::zeroPageNotInLog(path, testsupport::PageOfFile::Middle);
    platform::db::beginRun({});
    RecordSource rs(path, "KASHF");
    ASSERT_TRUE(rs.damaged());
    putBytes(path + ".bak", backup);
    fs::rename(path + ".bak", path);
    // The file at the path is not the one opened: the source lets go of it.
    EXPECT_THAT(rs.writeRefusal(), HasSubstr(path));
    rs.close();
    EXPECT_TRUE(bytesOf(path + "-wal") == log);
    RecordSource again(path, "KASHF");
    EXPECT_FALSE(again.damaged());
    EXPECT_EQ(again.recordCount(), 42);
}

// A move that meets a page the disk does not read goes on to the nearest record past it that reads,
// forward, backward, and from either end; a record whose long value the disk does not read is gone
// past alone.
TEST_P(Stores, AMovePastRecordsTheDiskDoesNotReadLandsOnTheNearestThatReads) {
    enum class Failing { Middle, TwoInTheMiddle, First, Last, LongValue };
    const struct {
        const char* name;
        Failing failing;
    } cases[] = {
        {"a leaf in the middle", Failing::Middle},
        {"two leaves in the middle", Failing::TwoInTheMiddle},
        {"the first leaf", Failing::First},
        {"the last leaf", Failing::Last},
        {"the page of a long value", Failing::LongValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = make(std::string(c.name) + ".mdb", 40);
        if (c.failing == Failing::LongValue) {
            // Folded into the file: written by another program.
            SQLite::Database other(path, SQLite::OPEN_READWRITE);
            SQLite::Statement add(other, "INSERT INTO KASHF (yymmddttgg, NOTE) VALUES (?1, ?2)");
            for (int i = 0; i < 4; ++i) {
                add.bind(1, "long " + std::to_string(i));
                add.bind(2, std::string(i == 1 ? 9000 : 10, 'v'));
                add.exec();
                add.reset();
            }
        }
        const std::vector<std::int64_t> leaves = testsupport::leavesOf(path, "KASHF");
        ASSERT_GT(leaves.size(), 4u);
        std::vector<std::int64_t> failing;
        std::set<std::int64_t> lost;
        std::vector<std::pair<std::int64_t, std::string>> records;
        {
            SQLite::Database d("file:" + path + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
            SQLite::Statement q(d, "SELECT rowid, yymmddttgg FROM KASHF ORDER BY rowid");
            while (q.executeStep())
                records.emplace_back(q.getColumn(0).getInt64(), q.getColumn(1).getString());
            if (c.failing == Failing::LongValue) {
                failing.push_back(
                    d.execAndGet("SELECT min(pageno) FROM dbstat WHERE pagetype = 'overflow'").getInt64());
                lost.insert(d.execAndGet("SELECT rowid FROM KASHF WHERE yymmddttgg = 'long 1'").getInt64());
            }
        }
        const std::size_t middle = leaves.size() / 2;
        if (c.failing == Failing::Middle || c.failing == Failing::TwoInTheMiddle)
            failing.push_back(leaves[middle]);
        if (c.failing == Failing::TwoInTheMiddle) failing.push_back(leaves[middle + 1]);
        if (c.failing == Failing::First) failing.push_back(leaves.front());
        if (c.failing == Failing::Last) failing.push_back(leaves.back());
        std::vector<testsupport::BadSector::Page> pages;
        for (const std::int64_t page : failing) {
            pages.push_back({path, page, testsupport::BadSector::Reads::Fail});
            if (c.failing != Failing::LongValue) lost.merge(testsupport::rowidsOnLeaf(path, page));
        }
        std::vector<std::string> readable;
        for (const auto& [rowid, key] : records)
            if (!lost.count(rowid)) readable.push_back(key);
        ASSERT_FALSE(lost.empty());

        platform::db::beginRun({});
        testsupport::BadSector sector(pages);
        RecordSource rs;
        rs.setDatabaseName(path);
        rs.setRecordSource("KASHF");
        // A move, and past what the disk does not read where it meets that: false at the end.
        const auto move = [&](const std::function<void()>& step, bool forward, bool fromTheEnd) {
            try {
                step();
                return !(forward ? rs.eof() : rs.bof());
            } catch (const RuntimeError& e) {
                EXPECT_NE(dynamic_cast<const platform::db::DiskFault*>(&e), nullptr) << e.what();
                return rs.movePastUnreadable(forward, fromTheEnd);
            }
        };
        ASSERT_TRUE(move([&] { rs.open(); }, true, true));
        std::vector<std::string> forward{rs.field("yymmddttgg")};
        while (move([&] { rs.moveNext(); }, true, false)) forward.push_back(rs.field("yymmddttgg"));
        EXPECT_EQ(forward, readable);
        ASSERT_TRUE(move([&] { rs.moveLast(); }, false, true));
        std::vector<std::string> backward{rs.field("yymmddttgg")};
        while (move([&] { rs.movePrevious(); }, false, false)) backward.push_back(rs.field("yymmddttgg"));
        EXPECT_EQ(backward, std::vector<std::string>(readable.rbegin(), readable.rend()));
        EXPECT_TRUE(platform::db::heldUnreadable(path));
        EXPECT_FALSE(rs.damaged());
    }
}

// The check aside of a damaged file is the last connection to it in the process: its close folds
// nothing into it, not even a log another program left beside it after the check was set going.
TEST_P(Stores, TheCheckOfADamagedFileFoldsNothingIntoItAtItsClose) {
    const std::string path = make("Kashf.mdb", 40);
    const auto pages = testsupport::pagesInUse(path);
    testsupport::zeroPage(path, pages[pages.size() / 2]);
    testsupport::HeldChecks held;
    platform::db::beginRun({});
    platform::db::checkAside(path, "KASHF");
    held.awaitHeld();
    EXPECT_TRUE(archivetest::killedRun([&] {
        SQLite::Database other(path, SQLite::OPEN_READWRITE);
        other.exec("PRAGMA user_version = 7");
        archivetest::killNow();
    }));
    const std::string bytes = bytesOf(path), log = bytesOf(path + "-wal");
    ASSERT_FALSE(log.empty());
    held.letGo();
    EXPECT_THAT(platform::db::checkAnswers(), ::testing::ElementsAre(dbmsg::damaged(path)));
    EXPECT_TRUE(bytesOf(path) == bytes);
    EXPECT_TRUE(bytesOf(path + "-wal") == log);
}

// A file whose bytes change while a source has it open, the time of its last write put back
// (as a failing disk or a copy that keeps times leaves it), is checked again before the next
// write and refuses it as damaged; one whose mode only changed and came back takes it.
TEST_P(Stores, AFileChangedUnderTheTimeOfItsLastWriteIsCheckedBeforeTheNextWrite) {
    auto keepingTimes = [](const std::string& path, const std::function<void()>& change) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        change();
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    auto add = [](RecordSource& rs, const std::string& key) {
        rs.addNew();
        rs.setField("yymmddttgg", key);
        rs.update();
    };
    const std::string spoilt = make("Spoilt.mdb", 40);
    const std::string touched = make("Touched.mdb", 40);
    RecordSource rs(spoilt, "KASHF");
    RecordSource other(touched, "KASHF");
    add(rs, "first");
    add(other, "first");
    const auto checks = platform::db::checksMade();
    keepingTimes(spoilt, [&] { spoil(spoilt); });
    keepingTimes(touched, [&] {
        fs::permissions(touched, fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(touched, fs::perms::owner_write, fs::perm_options::add);
    });
    const std::string bytes = bytesOf(spoilt), log = bytesOf(spoilt + "-wal");
    expectRefused([&] { add(rs, "second"); }, dbmsg::damaged(spoilt));
    rs.cancelUpdate();
    EXPECT_TRUE(rs.damaged());
    EXPECT_TRUE(bytesOf(spoilt) == bytes);
    EXPECT_TRUE(bytesOf(spoilt + "-wal") == log);
    add(other, "second");
    add(other, "third");
    // Each checked once: the file found sound is known as it is now.
    EXPECT_EQ(platform::db::checksMade(), checks + 2);
    other.moveLast();
    EXPECT_EQ(other.field("yymmddttgg"), "third");
}

TEST_P(Stores, TheJournalIsStoredWithTheRecordOrNotAtAll) {
    const std::string path = make("Kashf.mdb", 1);
    RecordSource rs(path, "KASHF");
    const std::vector<JournalEntry> owed = {{0, "r1", "line", "/x/a.dat", "text", 12},
                                            {0, "r1", "file", "/x/b.dat", "two\r\nlines\r\n", -1}};
    rs.addNew();
    rs.setField("yymmddttgg", "10091206");
    rs.update(owed);
    auto j = rs.journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].batch, "r1");
    EXPECT_EQ(j[0].kind, "line");
    EXPECT_EQ(j[0].target, "/x/a.dat");
    EXPECT_EQ(j[0].mark, 12);
    EXPECT_EQ(j[1].content, "two\r\nlines\r\n");
    EXPECT_EQ(rs.recordCount(), 2);
    rs.forget({j[0].id});
    EXPECT_EQ(rs.journal().size(), 1u);

    // A record the database refuses leaves no journal behind.
    RecordSource other(path, "KASHF");
    SQLite::Database locker(path, SQLite::OPEN_READWRITE);
    locker.exec("BEGIN EXCLUSIVE");
    rs.addNew();
    rs.setField("yymmddttgg", "10091209");
    EXPECT_THROW(rs.update({{0, "r2", "line", "/x/a.dat", "more", 0}}), RuntimeError);
    locker.exec("ROLLBACK");
    rs.cancelUpdate();
    EXPECT_EQ(rs.journal().size(), 1u);
    EXPECT_EQ(rs.recordCount(), 2);

    // A journal read once and then dropped by another program holds nothing, and is made again.
    SQLite::Database(path, SQLite::OPEN_READWRITE).exec("DROP TABLE _journal");
    EXPECT_TRUE(rs.journal().empty());
    rs.update({{0, "r3", "line", "/x/a.dat", "again", 0}});
    ASSERT_EQ(rs.journal().size(), 1u);
    EXPECT_EQ(rs.journal()[0].batch, "r3");
}

TEST_P(Stores, ADatabaseOnAReadOnlyMediumOpensForBrowsing) {
    const std::string folder = root + "/medium";
    fs::create_directories(folder);
    const std::string path = root + "/medium/Kashf.mdb";
    fs::rename(make("Kashf.mdb", 3), path);
    // A medium of its own, read-only, in a mount space of this test's own.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "no read-only medium can be made here";
    {
        RecordSource rs(path, "KASHF");
        EXPECT_EQ(rs.recordCount(), 3);
        rs.moveLast();
        EXPECT_EQ(rs.field("yymmddttgg"), "10000002");
        EXPECT_EQ(rs.writeRefusal(), filesmsg::readOnlyMedium(path));
        EXPECT_FALSE(rs.damaged());
        expectRefused(
            [&] {
                rs.addNew();
                rs.update();
            },
            filesmsg::readOnlyMedium(path));
        rs.cancelUpdate();
    }
    ::umount(folder.c_str());
}

TEST_P(Stores, AReadOnlyFileOrFolderIsNamedAsItIs) {
    // Marked read-only by the observer, on a disk that can be written.
    const std::string file = make("Kashf.mdb", 3);
    fs::create_directories(root + "/locked");
    const std::string inLocked = root + "/locked/PAST.mdb";
    fs::rename(make("PAST.mdb", 3), inLocked);
    ::chmod(file.c_str(), 0444);
    ::chmod((root + "/locked").c_str(), 0555);
    struct Case {
        std::string path, refusal;
    } cases[] = {{file, filesmsg::readOnlyFile(file)},
                 {inLocked, filesmsg::readOnlyFolder(root + "/locked")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RecordSource rs(c.path, "KASHF");
        EXPECT_EQ(rs.recordCount(), 3);
        EXPECT_EQ(rs.writeRefusal(), c.refusal);
        expectRefused(
            [&] {
                rs.setField("NOTE", "x");
                rs.update();
            },
            c.refusal);
        rs.cancelUpdate();
    }
    ::chmod((root + "/locked").c_str(), 0755);
}

// A commit asks once whether a database can be written, but only until the program writes:
// a file or folder marked read-only after a write is refused at the next one, a refusal is
// never kept, and nothing is kept past the commit.
TEST_P(Stores, AWritableFileIsAskedAgainAfterAWriteAndAfterTheCommit) {
    fs::create_directories(root + "/folder");
    const std::string path = root + "/folder/Kashf.mdb";
    fs::rename(make("Kashf.mdb", 3), path);
    struct Case {
        const char* name;
        std::string marked;
        mode_t readOnly, writable;
        std::string refusal;
    } cases[] = {{"the file", path, 0444, 0644, filesmsg::readOnlyFile(path)},
                 {"its folder", root + "/folder", 0555, 0755, filesmsg::readOnlyFolder(root + "/folder")}};
    auto store = [](RecordSource& rs, const std::string& note) {
        rs.setField("NOTE", note);
        rs.update();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopeExit writable([&] { ::chmod(c.marked.c_str(), c.writable); });
        RecordSource rs(path, "KASHF");
        {
            const platform::db::WritableFoundOnce once;
            EXPECT_EQ(rs.writeRefusal(), "");
            store(rs, "first");
            ::chmod(c.marked.c_str(), c.readOnly);
            expectRefused([&] { store(rs, "second"); }, c.refusal);
            rs.cancelUpdate();
            // Writable again within the same commit: the refusal was not kept.
            ::chmod(c.marked.c_str(), c.writable);
            store(rs, "third");
            EXPECT_EQ(rs.writeRefusal(), "");
        }
        // Found writable in the commit just ended; the next one asks again.
        ::chmod(c.marked.c_str(), c.readOnly);
        const platform::db::WritableFoundOnce next;
        expectRefused([&] { store(rs, "fourth"); }, c.refusal);
        rs.cancelUpdate();
        EXPECT_EQ(rs.field("NOTE"), "third");
    }
}

TEST_P(Stores, AFileIsCheckedUnlessTheLastCleanEndLeftItAsItIs) {
    const std::string good = make("Kashf.mdb", 40), spoiled = make("PAST.mdb", 40), open = make("ID.mdb", 40);
    dbtest::OtherProgram other(open, true);
    platform::db::beginRun({});
    for (const std::string& p : {good, spoiled, open}) RecordSource(p, "KASHF").close();
    EXPECT_EQ(platform::db::checksMade(), 3u);
    // A clean end, then the next run: damage done meanwhile is found, and so is a file left
    // open by another program; the file as it was is opened without a check.
    const std::vector<std::string> sound = platform::db::soundStamps();
    EXPECT_EQ(sound.size(), 3u);
    spoil(spoiled);
    ASSERT_TRUE(other.run("UPDATE KASHF SET NOTE = 'x' WHERE _ord = 1"));
    platform::db::beginRun(sound);
    EXPECT_FALSE(RecordSource(good, "KASHF").damaged());
    EXPECT_EQ(platform::db::checksMade(), 0u);
    RecordSource damaged(spoiled, "KASHF");
    EXPECT_EQ(damaged.writeRefusal(), dbmsg::damaged(spoiled));
    RecordSource(open, "KASHF").close();
    EXPECT_EQ(platform::db::checksMade(), 2u);
    // What the run found damaged is not vouched for at its end, nor what is still open.
    damaged.close();
    const auto next = platform::db::soundStamps();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_THAT(next[0], HasSubstr(good));
    // A run that did not end cleanly vouches for nothing: every file is checked.
    platform::db::beginRun({});
    RecordSource(good, "KASHF").close();
    EXPECT_EQ(platform::db::checksMade(), 1u);
}

TEST_P(Stores, TheCleanEndVouchesOnlyForWhatPassesItsCheckNow) {
    const std::string good = make("Kashf.mdb", 40), spoiled = make("PAST.mdb", 40);
    platform::db::beginRun({});
    for (const std::string& p : {good, spoiled}) RecordSource(p, "KASHF").close();
    // Damaged by another process after this run opened it, before its end.
    spoil(spoiled);
    EXPECT_TRUE(platform::db::passesQuickCheck(good));
    EXPECT_FALSE(platform::db::passesQuickCheck(spoiled));
    EXPECT_FALSE(platform::db::passesQuickCheck(root + "/missing.mdb"));
    const bool logged = fs::exists(spoiled + "-wal") && fs::file_size(spoiled + "-wal") > 0;
    const std::string log = logged ? bytesOf(spoiled + "-wal") : "";
    held.reset();  // the run's connections close (and fold back their logs) before its end
    const auto sound = platform::db::soundStamps();
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_THAT(sound[0], HasSubstr(good));
    // The check changed nothing: what it vouched for is trusted as it is, and the damaged file
    // keeps what its log held.
    platform::db::beginRun(sound);
    RecordSource(good, "KASHF").close();
    EXPECT_EQ(platform::db::checksMade(), 0u);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(root)) left.insert(e.path().filename().string());
    EXPECT_THAT(left, ::testing::IsSupersetOf({"Kashf.mdb", "PAST.mdb"}));
    EXPECT_THAT(left,
                ::testing::Each(::testing::AnyOf("Kashf.mdb", "PAST.mdb", "PAST.mdb-wal", "PAST.mdb-shm")));
    if (logged) {
        EXPECT_TRUE(bytesOf(spoiled + "-wal") == log);
    } else if (left.count("PAST.mdb-wal")) {
        EXPECT_EQ(fs::file_size(spoiled + "-wal"), 0u);
    }
}

TEST_P(Stores, TheCleanEndChecksAgainOnlyWhatTheRunWroteOrWhatChangedSinceItsCheck) {
    const std::string trusted = make("ID.mdb", 40), written = make("PAST.mdb", 40),
                      changed = make("Kashf.mdb", 40), checked = make("Station.mdb", 40);
    platform::db::beginRun({});
    for (const std::string& p : {trusted, written, changed}) RecordSource(p, "KASHF").close();
    held.reset();
    const std::vector<std::string> sound = platform::db::soundStamps();
    ASSERT_EQ(sound.size(), 3u);
    if (GetParam()) held = platform::db::holdConnections();
    // The next run: three files trusted as the last end left them, one never stamped (checked
    // at its open). One is written by the run, one by another program, two only read.
    platform::db::beginRun(sound);
    RecordSource(trusted, "KASHF").close();
    RecordSource(checked, "KASHF").close();
    {
        RecordSource rs(written, "KASHF");
        rs.setField("NOTE", "written by the run");
        rs.update();
    }
    RecordSource(changed, "KASHF").close();
    {
        SQLite::Database other(changed, SQLite::OPEN_READWRITE);
        other.exec("UPDATE KASHF SET NOTE = 'x' WHERE _ord = 1");
    }
    ASSERT_EQ(platform::db::checksMade(), 1u);
    held.reset();
    const auto next = platform::db::soundStamps();
    EXPECT_EQ(next.size(), 4u);
    EXPECT_EQ(platform::db::checksMade(), 3u) << "the written and the changed file, and nothing else";
}

TEST_P(Stores, ACheckSetAsideIsAnsweredBeforeTheFileIsOpenedOrWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        std::function<std::string(const std::string&)> notice;  // "" when sound
    };
    const Case cases[] = {
        {"sound", [](const std::string&) {}, [](const std::string&) { return std::string(); }},
        {"pages spoiled", spoil, [](const std::string& p) { return dbmsg::damaged(p); }},
        {"header overwritten",
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.write(std::string(100, '\xA5').data(), 100);
         },
         [](const std::string& p) { return dbmsg::notADatabase(p); }},
        {"cut to nothing", [](const std::string& p) { fs::resize_file(p, 0); },
         [](const std::string& p) { return dbmsg::missingTable("KASHF", p); }},
    };
    // With a thread of its own, and on the caller's thread where none can be had: the same answer.
    platform::ScopeExit noFault([] { platform::db::checkThreadFaultForTests = nullptr; });
    for (const bool threadless : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (threadless ? ", no thread to be had" : ""));
            platform::db::checkThreadFaultForTests = nullptr;
            if (threadless)
                platform::db::checkThreadFaultForTests = [] {
                    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
                };
            const std::string path = make(std::string(c.name) + (threadless ? "-here" : "") + ".mdb", 200);
            c.damage(path);
            const std::string notice = c.notice(path);
            platform::db::beginRun({});
            platform::db::checkAside(path, "KASHF");
            EXPECT_EQ(platform::db::checksMade(), 1u);
            // Opened before the answer is taken: the open waits for it.
            std::optional<RecordSource> rs;
            try {
                rs.emplace(path, "KASHF");
            } catch (const RuntimeError&) {
                EXPECT_FALSE(notice.empty()) << "a sound file failed to open";
            }
            if (rs && notice.empty()) {
                EXPECT_FALSE(rs->damaged());
                rs->setField("NOTE", "stored");
                EXPECT_NO_THROW(rs->update());
            } else if (rs && notice == dbmsg::damaged(path)) {
                EXPECT_TRUE(rs->damaged());
                expectRefused(
                    [&] {
                        rs->setField("NOTE", "lost");
                        rs->update();
                    },
                    notice);
                rs->cancelUpdate();
            }
            rs.reset();
            // Told once, whenever the answer is taken; the open checked nothing again.
            const std::vector<std::string> told = platform::db::checkAnswers();
            EXPECT_EQ(told, notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{notice});
            EXPECT_TRUE(platform::db::checkAnswers().empty());
            EXPECT_EQ(platform::db::checksMade(), 1u);
        }
    // A file trusted as the last clean end left it is not checked at all.
    const std::string good = make("good.mdb", 40);
    platform::db::beginRun({});
    RecordSource(good, "KASHF").close();
    held.reset();
    const auto sound = platform::db::soundStamps();
    platform::db::beginRun(sound);
    platform::db::checkAside(good, "KASHF");
    EXPECT_TRUE(platform::db::checkAnswers().empty());
    EXPECT_EQ(platform::db::checksMade(), 0u);
}

// The program's events go first: a check aside waits while one is answered, up to a bound;
// a wait for its answer (a write) lets it run at once.
TEST_P(Stores, ACheckAsideGivesWayToAnEventButNotToAWaitForItsAnswer) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
    };
    const std::string sound = make("sound.mdb", 200), spoiled = make("spoiled.mdb", 200);
    spoil(spoiled);
    platform::db::beginRun({});
    {
        const platform::db::EventUnderWay event;
        platform::db::checkAside(sound, "KASHF");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_TRUE(platform::db::answeredChecks().empty()) << "checked in the middle of the event";
        // The event comes to a write: the check runs now, not once the bound is reached.
        RecordSource rs(sound, "KASHF");
        const auto asked = Clock::now();
        EXPECT_FALSE(rs.damaged());
        EXPECT_LT(since(asked), 150);
    }
    {
        // An event that lasts (a window waiting for the observer in it) holds the check up
        // only so long.
        const auto began = Clock::now();
        const platform::db::EventUnderWay event;
        platform::db::checkAside(spoiled, "KASHF");
        std::vector<std::string> told;
        while (told.empty() && since(began) < 10000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            told = platform::db::answeredChecks();
        }
        EXPECT_EQ(told, std::vector<std::string>{dbmsg::damaged(spoiled)});
        EXPECT_GE(since(began), platform::db::EventUnderWay::kGiveWayMs);
    }
    EXPECT_EQ(platform::db::checksMade(), 2u);
}

// The steps of a wait for a check's answer run the program's timers, each an event of its own:
// the check gives way to none of them, and ends about as soon as it does alone.
TEST_P(Stores, ACheckWaitedForGivesWayToNoEventOfTheWait) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    const std::string file = make("large.mdb", 6000);
    // Each try measures the check alone just before it is waited for, so that a machine that
    // grows busy between the two (other test programs beside this one) cannot fail it; a
    // check that gives way to the ticks takes over a second and fails every try.
    double alone = 0, waited = 0;
    for (int i = 0; i < 5 && (i == 0 || waited >= 2 * alone + 50); ++i) {
        alone = 1e9;
        for (int j = 0; j < 2; ++j) {
            platform::db::beginRun({});
            const auto began = Clock::now();
            platform::db::checkAside(file, "KASHF");
            EXPECT_TRUE(platform::db::checkAnswers().empty());
            alone = std::min(alone, since(began));
        }
        platform::db::beginRun({});
        const auto began = Clock::now();
        platform::db::checkAside(file, "KASHF");
        int ticks = 0;
        const std::vector<std::string> told = platform::db::checkAnswers([&](int ms) {
            // Each step a timer's tick that lasts it out; a check that waits for them all is
            // let through after a second or so, so that the test ends.
            if (since(began) < 1000 + 10 * alone) {
                const platform::db::EventUnderWay tick;
                ++ticks;
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            }
        });
        waited = since(began);
        EXPECT_TRUE(told.empty());
        EXPECT_GT(ticks, 0);
    }
    EXPECT_LT(waited, 2 * alone + 50) << "the check alone took " << alone << " ms";
}

TEST_P(Stores, ADatabaseLinkedOutIsNotOpenedAndOneWithAnotherNameTakesNothing) {
    const std::string program = root + "/MORVAK", other = root + "/otherdisk";
    fs::create_directories(program);
    fs::create_directories(other);
    // Linked out; with a second name outside; made a link out after it was opened.
    fs::rename(make("Kashf.mdb", 3), other + "/Kashf.mdb");
    fs::create_symlink(other + "/Kashf.mdb", program + "/Kashf.mdb");
    fs::rename(make("PAST.mdb", 3), program + "/PAST.mdb");
    fs::create_hard_link(program + "/PAST.mdb", other + "/PAST.mdb");
    fs::rename(make("ID.mdb", 3), program + "/ID.mdb");
    platform::files::setWriteRoot(program);
    const platform::ScopeExit reset([] { platform::files::setWriteRoot(""); });
    RecordSource linkedLater(program + "/ID.mdb", "KASHF");
    EXPECT_EQ(linkedLater.writeRefusal(), "");
    fs::rename(program + "/ID.mdb", other + "/ID.mdb");
    fs::create_symlink(other + "/ID.mdb", program + "/ID.mdb");

    // Linked out at its open: not opened at all, so that the engine leaves nothing beside the
    // file the link leads to.
    expectRefused([&] { RecordSource(program + "/Kashf.mdb", "KASHF"); },
                  filesmsg::linkOut(program + "/Kashf.mdb"));
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 3);

    struct Case {
        std::string file, refusal;
    } cases[] = {{program + "/PAST.mdb", filesmsg::hardLink(program + "/PAST.mdb")},
                 {program + "/ID.mdb", filesmsg::linkOut(program + "/ID.mdb")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string target = fs::canonical(c.file).string();
        const auto size = fs::file_size(target);
        const auto changed = fs::last_write_time(target);
        std::optional<RecordSource> fresh;
        if (c.file != program + "/ID.mdb") fresh.emplace(c.file, "KASHF");
        RecordSource& rs = fresh ? *fresh : linkedLater;
        EXPECT_EQ(rs.recordCount(), 3);  // browsing goes on
        EXPECT_EQ(rs.writeRefusal(), c.refusal);
        expectRefused(
            [&] {
                rs.setField("NOTE", "x");
                rs.update();
            },
            c.refusal);
        rs.cancelUpdate();
        expectRefused([&] { rs.update({JournalEntry{0, "b", "k", "t", "c", -1}}); }, c.refusal);
        EXPECT_EQ(fs::file_size(target), size);
        EXPECT_EQ(fs::last_write_time(target), changed);
    }
}

// What can be done to a database while a source has it open, the file the run opened taken
// from the path one way or another.
struct Taken {
    const char* name;
    // `older` holds the bytes of the file from before its records of this run.
    std::function<void(const std::string& file, const std::string& older, const std::string& root)> act;
    const char* how;  // what the refusal says happened
    bool movedAway;   // the file the source opened is still somewhere, whole
};

TEST_P(Stores, AFileTakenFromUnderASourceTakesNothingMoreAndWhatTheRunStoredIsKept) {
    const Taken cases[] = {
        {"renamed over",
         [](const std::string& file, const std::string& older, const std::string&) {
             putBytes(file + ".new", older);
             fs::rename(file + ".new", file);
         },
         dbmsg::kReplaced, false},
        {"moved away and another copied in",
         [](const std::string& file, const std::string& older, const std::string& root) {
             fs::rename(file, root + "/away.mdb");
             putBytes(file, older);
         },
         dbmsg::kReplaced, true},
        {"deleted", [](const std::string& file, const std::string&, const std::string&) { fs::remove(file); },
         dbmsg::kRemoved, false},
        {"cut",
         [](const std::string& file, const std::string&, const std::string&) { fs::resize_file(file, 0); },
         dbmsg::kOverwritten, false},
        {"an older copy written over it",
         [](const std::string& file, const std::string& older, const std::string&) { putBytes(file, older); },
         dbmsg::kOverwritten, false},
        {"its header overwritten",
         [](const std::string& file, const std::string&, const std::string&) {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.write(std::string(100, '\xA5').data(), 100);
         },
         dbmsg::kOverwritten, false},
    };
    for (const Taken& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = make("Kashf.mdb", 40);
        const std::string older = bytesOf(file);
        std::vector<std::string> stored;
        {
            RecordSource rs(file, "KASHF");
            // Enough to grow the file: its new pages are in the log only.
            for (int i = 0; i < 20; ++i) {
                rs.addNew();
                rs.setField("yymmddttgg", "run" + std::to_string(i));
                rs.setField("NOTE", std::string(1000, 'r'));
                rs.update();
                stored.push_back("run" + std::to_string(i));
            }
            rs.moveFirst();
            rs.setField("NOTE", "edited");
            rs.update();
            c.act(file, older, root);
            const std::string refusal = rs.writeRefusal();
            EXPECT_THAT(refusal, HasSubstr(c.how));
            EXPECT_THAT(refusal, HasSubstr(file));
            expectRefused(
                [&] {
                    rs.addNew();
                    rs.setField("yymmddttgg", "after");
                    rs.update();
                },
                refusal);
            rs.cancelUpdate();
            // Reading through it is refused too: it no longer stands for the file.
            expectRefused([&] { rs.moveLast(); }, refusal);
        }
        // What the run stored is in the copy kept beside the file, whole.
        std::vector<std::string> copies;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.path().filename() == "Kashf.mdb" && e.path().parent_path() != fs::path(root))
                copies.push_back(e.path().string());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(platform::db::passesQuickCheck(copies[0]));
        {
            RecordSource copy(copies[0], "KASHF");
            std::vector<std::string> keys;
            bool edited = false;
            for (; !copy.eof(); copy.moveNext()) {
                keys.push_back(copy.field("yymmddttgg"));
                edited = edited || copy.field("NOTE") == "edited";
            }
            for (const std::string& k : stored) EXPECT_THAT(keys, ::testing::Contains(k));
            EXPECT_THAT(keys, ::testing::Not(::testing::Contains("after")));
            EXPECT_TRUE(edited);
        }
        // The file now at the path took nothing of the run; one moved away holds all of it.
        if (fs::exists(file) && bytesOf(file).substr(0, 6) == "SQLite") {
            EXPECT_TRUE(platform::db::passesQuickCheck(file));
            EXPECT_EQ(RecordSource(file, "KASHF").recordCount(), 40);
        }
        if (c.movedAway) {
            EXPECT_TRUE(platform::db::passesQuickCheck(root + "/away.mdb"));
            EXPECT_EQ(RecordSource(root + "/away.mdb", "KASHF").recordCount(), 60);
        }
        // Nothing is left for the next open of the path to take for its own.
        EXPECT_FALSE(fs::exists(file + "-wal") && fs::file_size(file + "-wal") > 0);
        held.reset();
        fs::remove_all(root);
        fs::create_directories(root);
        if (GetParam()) held = platform::db::holdConnections();
    }
}

TEST_P(Stores, TheFileSizeLimitIsNamedNotADiskError) {
    const std::string path = make("Kashf.mdb", 3);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        int code = 1;
        try {
            RecordSource rs(path, "KASHF");
            rs.addNew();
            rs.setField("NOTE", std::string(20000, 'n'));
            rs.update();
        } catch (const RuntimeError& e) {
            code = std::string(e.what()) == filesmsg::fileSizeLimit(path, 4096) ? 0 : 2;
            if (code) std::fprintf(stderr, "%s\n", e.what());
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(RecordSource(path, "KASHF").recordCount(), 3);
}

}  // namespace
