// A log left beside a database by a run that did not end is read with the file only when it was
// written on that file; any other is kept aside and told, the file left as it was put back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "OtherProgram.h"
#include "archive/KilledRun.h"
#include "platform/RuntimeError.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "support/LockTraffic.h"

namespace {

namespace fs = std::filesystem;
using archivetest::killedRun;
using archivetest::killNow;
using dbtest::OtherProgram;
using platform::RuntimeError;
using platform::db::RecordSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace dbmsg = platform::db::msg;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own below `base`, removed with what it holds.
struct Folder {
    explicit Folder(const std::string& base = "/tmp") {
        std::string name = base + "/morvak-leftlog-XXXXXX";
        if (::mkdtemp(name.data())) path = name;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string path;
};

// A record of the archive, with a note of `size` bytes.
void store(const std::string& file, const std::string& key, std::size_t size = 300) {
    RecordSource rs(file, "KASHF");
    rs.addNew();
    rs.setField("yymmddttgg", key);
    rs.setField("NOTE", std::string(size, 'x'));
    rs.update();
    rs.close();
}

// An archive the program grew over two runs that ended: records added one by one, some with a
// write owed and then done, so that its pages are not laid out as a copy made anew lays them.
std::string makeArchive(const std::string& folder, const std::string& prefix) {
    const std::string file = folder + "/Kashf.mdb";
    platform::db::createDatabase(
        file, {platform::db::TableDef{"KASHF", {{"yymmddttgg"}, {"NOTE"}}, {"yymmddttgg"}, {}}});
    for (int run = 0; run < 2; ++run) {
        platform::db::beginRun({});
        auto held = platform::db::holdConnections();
        RecordSource rs(file, "KASHF");
        for (int i = 0; i < 30; ++i) {
            rs.addNew();
            rs.setField("yymmddttgg", prefix + std::to_string(run * 100 + i));
            rs.setField("NOTE", std::string(700 + 13 * i, 'n'));
            if (i % 6 == 0)
                rs.update({platform::db::JournalEntry{0, "b", "text", "T", std::string(2000, 't'), -1}});
            else
                rs.update();
        }
        std::vector<std::int64_t> owed;
        for (const auto& e : rs.journal()) owed.push_back(e.id);
        rs.forget(owed);
        rs.close();
    }
    return file;
}

// The keys of the archive at `file`, as another program reads it; none where it holds no table.
// Its integrity is checked.
std::set<std::string> keysIn(const std::string& file) {
    std::set<std::string> keys;
    SQLite::Database d(file, SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok") << file;
    if (d.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'KASHF'").getInt() == 0) return keys;
    SQLite::Statement q(d, "SELECT yymmddttgg FROM KASHF");
    while (q.executeStep()) keys.insert(q.getColumn(0).getString());
    return keys;
}

// The files in KEPT- folders below `folder`.
std::vector<fs::path> keptFiles(const std::string& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().parent_path().filename().string().starts_with("KEPT-"))
            found.push_back(e.path());
    return found;
}

// What was done after the run was cut, for the next start.
enum class Outcome { Read, KeptAside, LeftUnread };
struct Left {
    Left(std::string at, std::set<std::string> holding, std::shared_ptr<Folder> copied = nullptr,
         std::function<bool(std::string_view)> failing = nullptr)
        : file(std::move(at)),
          keys(std::move(holding)),
          holds(std::move(copied)),
          fault(std::move(failing)) {}
    std::string file;                             // where the next start finds the archive
    std::set<std::string> keys;                   // what it holds after that start
    std::shared_ptr<Folder> holds;                // a folder the archive was copied to
    std::function<bool(std::string_view)> fault;  // reads that fail while the start runs
};

// An archive of a row's own, and the runs of the program over it.
struct Archive {
    Archive() : file(makeArchive(dir.path, "K")), base(keysIn(file)) {}
    std::set<std::string> with(std::initializer_list<const char*> keys) const {
        std::set<std::string> all = base;
        all.insert(keys.begin(), keys.end());
        return all;
    }
    // A run of the program that does `steps` and is cut.
    void cut(const std::function<void()>& steps) const {
        EXPECT_TRUE(killedRun([&] {
            platform::db::beginRun({});
            auto held = platform::db::holdConnections();
            steps();
            killNow();
        }));
    }
    // The program's run cut after two reports.
    void twoReportsCut() const {
        cut([&] {
            store(file, "A");
            store(file, "B", 6000);
        });
    }
    // The run stores a report; another program folds the log whole into the archive while the run
    // holds it, and then runs `sql`; the run is cut.
    void otherAfterWholeFold(const std::string& sql) const {
        OtherProgram other(file);
        cut([&] {
            store(file, "A");
            if (!other.run("PRAGMA wal_checkpoint(TRUNCATE)") || fs::file_size(file + "-wal") != 0 ||
                !other.run(sql))
                ::_exit(5);
        });
    }
    // A file put in the archive's place: the keys it holds.
    std::set<std::string> putBack(const std::string& copy) const {
        std::set<std::string> keys = keysIn(copy);
        fs::rename(copy, file);
        return keys;
    }
    // The archive and its log copied to a folder of their own, for another program to copy from:
    // the log beside the archive stays as it was left.
    std::string copyOfFileAndLog(const Folder& to) const {
        for (const char* part : {"", "-wal"}) fs::copy_file(file + part, to.path + "/Kashf.mdb" + part);
        return to.path + "/Kashf.mdb";
    }
    // A copy another program made into a new file: during the run, between its two reports, or
    // after the cut, from the archive and its log. It is put in the archive's place; the keys it
    // holds.
    using CopyBy = bool (*)(OtherProgram& other, const std::string& target);
    std::set<std::string> copyPutBack(CopyBy copy, bool duringTheRun) const {
        const std::string target = dir.path + "/copy.mdb";
        if (duringTheRun) {
            OtherProgram other(file);
            cut([&] {
                store(file, "A");
                if (!copy(other, target)) ::_exit(5);
                store(file, "B");
            });
        } else {
            twoReportsCut();
            Folder aside;
            OtherProgram other(copyOfFileAndLog(aside));
            EXPECT_TRUE(copy(other, target));
        }
        return putBack(target);
    }
    // The archive's bytes before a run that ended, which wrote a report more.
    std::string olderCopy() const {
        const std::string older = bytesOf(file);
        platform::db::beginRun({});
        auto held = platform::db::holdConnections();
        store(file, "C");
        return older;
    }
    // That older copy put back over the archive after the run was cut; the keys it holds.
    std::set<std::string> olderCopyPutBack() const {
        const std::string older = olderCopy();
        twoReportsCut();
        writeBytes(file, older);
        return base;
    }
    Folder dir;
    std::string file;
    std::set<std::string> base;
};

// The log beside `file` as another version of the engine would have written it: the version its
// commits set in the first page (bytes 96 to 99) changed, and the log's sums made again.
void writtenByAnotherVersion(const std::string& file) {
    std::string log = bytesOf(file + "-wal");
    auto word = [&](std::size_t at) {
        std::uint32_t w = 0;
        for (std::size_t i = 0; i < 4; ++i) w = w << 8 | static_cast<unsigned char>(log[at + i]);
        return w;
    };
    auto put = [&](std::size_t at, std::uint32_t w) {
        for (std::size_t i = 0; i < 4; ++i) log[at + i] = static_cast<char>(w >> (24 - 8 * i));
    };
    const bool bigEndian = (word(0) & 1U) != 0;
    auto sum = [&](std::size_t at, std::size_t n, std::uint32_t(&s)[2]) {
        for (std::size_t i = at; i < at + n; i += 8) {
            auto native = [&](std::size_t w) {
                const std::uint32_t v = word(w);
                return bigEndian ? v : __builtin_bswap32(v);
            };
            s[0] += native(i) + s[1];
            s[1] += native(i + 4) + s[0];
        }
    };
    const std::size_t page = word(8), frame = 24 + page;
    std::uint32_t s[2] = {word(24), word(28)};
    for (std::size_t at = 32; at + frame <= log.size(); at += frame) {
        if (word(at) == 1) put(at + 24 + 96, word(at + 24 + 96) - 1000);
        sum(at, 8, s);
        sum(at + 24, page, s);
        put(at + 16, s[0]);
        put(at + 20, s[1]);
    }
    writeBytes(file + "-wal", log);
}

bool backup(OtherProgram& other, const std::string& target) { return other.backupTo(target); }
bool vacuumInto(OtherProgram& other, const std::string& target) {
    return other.run("VACUUM INTO '" + target + "'");
}

struct Row {
    const char* name;
    Outcome outcome;
    std::function<Left(Archive&)> leave;
};

TEST(LeftLogRule, ALogIsReadWithTheFileItWasWrittenOnAndKeptAsideFromAnyOther) {
    const Row rows[] = {
        {"its own log", Outcome::Read,
         [](Archive& t) {
             t.twoReportsCut();
             return Left{t.file, t.with({"A", "B"})};
         }},
        {"its own log, the fold at the run's end cut after the first page", Outcome::Read,
         [](Archive& t) {
             EXPECT_TRUE(killedRun([&] {
                 archivetest::foldcut::cutFoldsOf("Kashf.mdb");
                 platform::db::beginRun({});
                 auto held = platform::db::holdConnections();
                 store(t.file, "A");
                 store(t.file, "B", 6000);
                 held.reset();
                 ::_exit(6);  // the fold was never cut
             }));
             return Left{t.file, t.with({"A", "B"})};
         }},
        {"its own log cut in its first transaction", Outcome::Read,
         [](Archive& t) {
             t.twoReportsCut();
             // The log's header and the first page of the first report's transaction.
             fs::resize_file(t.file + "-wal", 32 + 24 + 4096);
             return Left{t.file, t.base};
         }},
        {"its own log, the file's first page zeroed by the disk after the cut", Outcome::Read,
         [](Archive& t) {
             t.twoReportsCut();
             std::string bytes = bytesOf(t.file);
             std::fill(bytes.begin(), bytes.begin() + 4096, '\0');
             writeBytes(t.file, bytes);
             return Left{t.file, t.with({"A", "B"})};
         }},
        {"touched after the cut", Outcome::Read,
         [](Archive& t) {
             t.twoReportsCut();
             fs::last_write_time(t.file, fs::last_write_time(t.file) + std::chrono::hours(1));
             return Left{t.file, t.with({"A", "B"})};
         }},
        {"its folder copied after the cut", Outcome::Read,
         [](Archive& t) {
             t.twoReportsCut();
             auto copy = std::make_shared<Folder>();
             fs::copy(t.dir.path, copy->path, fs::copy_options::recursive);
             return Left{copy->path + "/Kashf.mdb", t.with({"A", "B"}), copy};
         }},
        {"its folder copied to another disk after the cut", Outcome::Read,
         [](Archive& t) {
             t.twoReportsCut();
             auto copy = std::make_shared<Folder>("/dev/shm");
             fs::copy(t.dir.path, copy->path, fs::copy_options::recursive);
             return Left{copy->path + "/Kashf.mdb", t.with({"A", "B"}), copy};
         }},
        {"another program writes between the program's writes", Outcome::Read,
         [](Archive& t) {
             OtherProgram other(t.file);
             t.cut([&] {
                 store(t.file, "A");
                 if (!other.run("INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('X', randomblob(6000))"))
                     ::_exit(5);
                 store(t.file, "B");
             });
             return Left{t.file, t.with({"A", "X", "B"})};
         }},
        {"another program adds a record after the program's last whole fold", Outcome::Read,
         [](Archive& t) {
             t.otherAfterWholeFold("INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('X', randomblob(6000))");
             return Left{t.file, t.with({"A", "X"})};
         }},
        {"another version of the engine adds a record after the program's last whole fold", Outcome::Read,
         [](Archive& t) {
             t.otherAfterWholeFold("INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('X', randomblob(6000))");
             writtenByAnotherVersion(t.file);
             return Left{t.file, t.with({"A", "X"})};
         }},
        {"an older copy put back", Outcome::KeptAside,
         [](Archive& t) {
             return Left{t.file, t.olderCopyPutBack()};
         }},
        {"the engine's backup made during the run put back", Outcome::KeptAside,
         [](Archive& t) {
             return Left{t.file, t.copyPutBack(backup, true)};
         }},
        {"the engine's backup made after the cut put back", Outcome::KeptAside,
         [](Archive& t) {
             return Left{t.file, t.copyPutBack(backup, false)};
         }},
        {"a copy by VACUUM INTO made during the run put back", Outcome::KeptAside,
         [](Archive& t) {
             return Left{t.file, t.copyPutBack(vacuumInto, true)};
         }},
        {"a copy by VACUUM INTO made after the cut put back", Outcome::KeptAside,
         [](Archive& t) {
             return Left{t.file, t.copyPutBack(vacuumInto, false)};
         }},
        {"another station's archive put in its place", Outcome::KeptAside,
         [](Archive& t) {
             Folder other;
             const std::string theirs = makeArchive(other.path, "S");
             t.twoReportsCut();
             return Left{t.file, t.putBack(theirs)};
         }},
        {"an older copy given the log's marks by hand", Outcome::KeptAside,
         [](Archive& t) {
             const std::string older = t.olderCopy();
             t.twoReportsCut();
             Folder aside;
             std::string marks;
             {
                 SQLite::Database d(t.copyOfFileAndLog(aside), SQLite::OPEN_READWRITE);
                 marks = "PRAGMA user_version = " + d.execAndGet("PRAGMA user_version").getString() +
                         "; PRAGMA application_id = " + d.execAndGet("PRAGMA application_id").getString();
             }
             const std::string copy = t.dir.path + "/copy.mdb";
             writeBytes(copy, older);
             {
                 SQLite::Database d(copy, SQLite::OPEN_READWRITE);
                 d.exec(marks);
             }
             return Left{t.file, t.putBack(copy)};
         }},
        {"another program sets user_version after the program's last whole fold", Outcome::KeptAside,
         [](Archive& t) {
             t.otherAfterWholeFold("PRAGMA user_version = 7");
             return Left{t.file, t.with({"A"})};
         }},
        {"an older copy put back under the log of another program's commit after one folded since",
         Outcome::KeptAside,
         [](Archive& t) {
             const std::string older = bytesOf(t.file);
             // Each commit grows the file, so writes its first page: the change counter one on
             // from the first page its connection read, the folded commit's.
             if (!OtherProgram(t.file).run(
                     "INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('X', randomblob(6000))"))
                 ADD_FAILURE() << "another program's first write";
             OtherProgram other(t.file, true);
             if (!other.run("INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('Y', randomblob(6000))"))
                 ADD_FAILURE() << "another program's second write";
             other.cut();
             writeBytes(t.file, older);
             return Left{t.file, t.base};
         }},
        {"another program changes a record in place after the program's last whole fold", Outcome::KeptAside,
         [](Archive& t) {
             t.otherAfterWholeFold("UPDATE KASHF SET NOTE = 'y' WHERE yymmddttgg = 'A'");
             return Left{t.file, t.with({"A"})};
         }},
        {"the file emptied after the cut", Outcome::KeptAside,
         [](Archive& t) {
             t.twoReportsCut();
             fs::resize_file(t.file, 0);
             return Left{t.file, {}};
         }},
        {"an older copy put back whose header cannot be read", Outcome::LeftUnread,
         [](Archive& t) {
             return Left{t.file, t.olderCopyPutBack(), nullptr,
                         [](std::string_view read) { return read == "header"; }};
         }},
        {"an older copy put back whose log cannot be read", Outcome::LeftUnread,
         [](Archive& t) {
             return Left{t.file, t.olderCopyPutBack(), nullptr,
                         [](std::string_view read) { return read == "log"; }};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Archive archive;
        const Left left = row.leave(archive);
        const std::string log = left.file + "-wal";
        const std::string leftLog = bytesOf(log), putBack = bytesOf(left.file);
        if (leftLog.empty()) {
            ADD_FAILURE() << "no log left";
            continue;
        }
        // The start: the check set aside, the archive opened.
        std::vector<std::string> told;
        std::string refused;
        {
            platform::db::readFaultForTests = left.fault;
            platform::db::beginRun({});
            auto held = platform::db::holdConnections();
            try {
                platform::db::checkAside(left.file, "KASHF");
                told = platform::db::checkAnswers();
                RecordSource(left.file, "KASHF").close();
            } catch (const RuntimeError& e) {
                refused = e.what();
            }
            for (std::string& more : platform::db::checkAnswers()) told.push_back(more);
            platform::db::noticesTold(told);
            platform::db::readFaultForTests = nullptr;
        }
        const std::string folder = fs::path(left.file).parent_path().string();
        const auto kept = keptFiles(folder);
        switch (row.outcome) {
            case Outcome::Read:
                EXPECT_THAT(told, IsEmpty());
                EXPECT_TRUE(kept.empty());
                EXPECT_EQ(keysIn(left.file), left.keys);
                break;
            case Outcome::KeptAside:
                // The log whole in a KEPT- folder, told once, naming both; the file as put back.
                EXPECT_EQ(kept.size(), 1u);
                if (kept.size() == 1) {
                    EXPECT_TRUE(bytesOf(kept[0]) == leftLog);
                    EXPECT_EQ(std::count(told.begin(), told.end(),
                                         dbmsg::foreignLogKept(left.file, kept[0].string())),
                              1);
                }
                EXPECT_EQ(keysIn(left.file), left.keys);
                break;
            case Outcome::LeftUnread:
                // Nothing read with the log, nothing moved: the next start judges them again.
                EXPECT_EQ(refused, dbmsg::diskError(left.file));
                EXPECT_TRUE(kept.empty());
                EXPECT_TRUE(bytesOf(left.file) == putBack);
                EXPECT_TRUE(bytesOf(log) == leftLog);
                break;
        }
    }
}

}  // namespace

// The program's start: the check set aside and the archive opened; what it told, each notice
// then taken as seen by the observer.
std::vector<std::string> start(const std::string& file) {
    platform::db::beginRun({});
    auto held = platform::db::holdConnections();
    platform::db::checkAside(file, "KASHF");
    RecordSource(file, "KASHF").close();
    std::vector<std::string> told = platform::db::checkAnswers();
    platform::db::noticesTold(told);
    return told;
}

// Another program holds the archive open, its log holding a commit the rule would not take for
// the file's (it set the file's own version): the log is live, and no open of the program sets it
// aside, while other processes take and drop locks all the while beside it.
TEST(LeftLogRule, AnotherProgramsLiveLogIsNeverSetAsideWhileOthersTakeAndDropLocks) {
    Archive t;
    OtherProgram other(t.file, true);
    testsupport::LockTraffic traffic(t.dir.path, 4);
    ASSERT_TRUE(
        other.run("PRAGMA user_version = 77; INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('O', 'o')"));
    const std::string log = t.file + "-wal";
    struct stat before {};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    ASSERT_GT(before.st_size, 0);
    platform::db::beginRun({});
    constexpr int kRuns = 1000;
    int setAside = 0;
    for (int run = 0; run < kRuns && setAside == 0; ++run) {
        RecordSource(t.file, "KASHF").close();
        struct stat now {};
        setAside +=
            ::stat(log.c_str(), &now) != 0 || now.st_ino != before.st_ino || !keptFiles(t.dir.path).empty();
    }
    EXPECT_EQ(setAside, 0);
    // Its record is the file's for every reader.
    ASSERT_TRUE(other.run("SELECT 1"));
    EXPECT_EQ(keysIn(t.file), t.with({"O"}));
}

TEST(LeftLogRule, AWriteThatCannotReadTheFilesHeaderIsRefusedAndMarksNothing) {
    Archive t;
    {
        platform::db::beginRun({});
        auto held = platform::db::holdConnections();
        platform::db::readFaultForTests = [](std::string_view read) { return read == "header"; };
        try {
            store(t.file, "A");
            ADD_FAILURE() << "stored";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), dbmsg::diskError(t.file));
        }
        platform::db::readFaultForTests = nullptr;
        store(t.file, "B");
    }
    EXPECT_EQ(keysIn(t.file), t.with({"B"}));
    // Cut right after such a write, the run leaves no log that a start takes for another file's.
    t.cut([&] {
        platform::db::readFaultForTests = [](std::string_view read) { return read == "header"; };
        try {
            store(t.file, "C");
        } catch (const RuntimeError&) {}
    });
    EXPECT_THAT(start(t.file), IsEmpty());
    EXPECT_TRUE(keptFiles(t.dir.path).empty());
}

// A start that kept something aside, or found it noted, and was cut before the observer saw its
// notice: the next start tells it, and the one after that no more; so does a start on a copy of
// the folder, naming what the copy holds.
TEST(LeftLogRule, WhatAStartCutBeforeItToldKeptAsideIsToldByTheNextStart) {
    struct Case {
        const char* name;
        std::function<void(Archive&)> leave;
        std::function<std::string(const Archive&, const std::string& kept)> notice;
    } cases[] = {
        {"a log of another file", [](Archive& t) { t.olderCopyPutBack(); },
         [](const Archive& t, const std::string& kept) { return dbmsg::foreignLogKept(t.file, kept); }},
        {"a copy of what a run stored in a file replaced under it",
         [](Archive& t) {
             Folder other;
             const std::string theirs = makeArchive(other.path, "S");
             platform::db::beginRun({});
             auto held = platform::db::holdConnections();
             store(t.file, "A");
             fs::rename(theirs, t.file);
         },
         [](const Archive& t, const std::string& kept) {
             return dbmsg::keptAfterRun(dbmsg::kReplaced, t.file, kept);
         }},
    };
    for (const bool copied : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (copied ? ", the folder copied" : ""));
            Archive t;
            c.leave(t);
            EXPECT_TRUE(killedRun([&] {
                platform::db::beginRun({});
                auto held = platform::db::holdConnections();
                platform::db::checkAside(t.file, "KASHF");
                if (platform::db::checkAnswers().size() != 1) ::_exit(5);
                killNow();
            }));
            Folder copy;
            if (copied) {
                fs::copy(t.dir.path, copy.path, fs::copy_options::recursive);
                fs::remove_all(t.dir.path);
            }
            const std::string folder = copied ? copy.path : t.dir.path;
            t.file = folder + t.file.substr(t.dir.path.size());
            const auto kept = keptFiles(folder);
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_THAT(start(t.file), ElementsAre(c.notice(t, kept[0].string())));
            EXPECT_THAT(start(t.file), IsEmpty());
        }
    }
}
