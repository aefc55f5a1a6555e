#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "support/HeldFile.h"
#include "support/HeldLocks.h"
#include "support/OwnMounts.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using platform::RuntimeError;
using platform::db::Bookmark;
using platform::db::Criterion;
using platform::db::EditMode;
using platform::db::Notice;
using platform::db::PendingOnLeave;
using platform::db::RecordSource;
using platform::db::TableDef;
using ::testing::HasSubstr;
using ::testing::Not;

// The flushes this process asks of the disk, counted, then made.
std::atomic<long> flushesAsked{0};
extern "C" int fsync(int fd) {
    ++flushesAsked;
    static auto* const real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    ++flushesAsked;
    static auto* const real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

namespace {

// Expects `action` to throw a RuntimeError whose description contains `text`.
template <class F>
void expectError(F&& action, const std::string& text) {
    try {
        action();
        ADD_FAILURE() << "no error; expected \"" << text << "\"";
    } catch (const RuntimeError& e) {
        EXPECT_THAT(e.what(), HasSubstr(text));
    }
}

// Every case with a connection of its own for each source, and with the connections a run
// of the program keeps (shared by the sources of a file, open until the run ends).
class RecordSourceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) held = platform::db::holdConnections();
        char name[] = "/tmp/morvak-db-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        file = dir + "/Archive.mdb";
        TableDef t{"OBS", {{"KEY"}, {"NAME"}, {"NOTE"}}, {"KEY"}, {}};
        platform::db::createDatabase(file, {t});
    }
    void TearDown() override {
        held.reset();
        fs::remove_all(dir);
    }

    void add(RecordSource& rs, const std::string& key, const std::string& name = "") {
        rs.addNew();
        rs.setField("KEY", key);
        rs.setField("NAME", name);
        rs.update();
    }
    void addAll(const std::vector<std::string>& keys) {
        RecordSource rs(file, "OBS");
        for (const auto& k : keys) add(rs, k, "name of " + k);
        rs.close();
    }
    // Every KEY from the current record to the end, moving next.
    static std::vector<std::string> keysFromHere(RecordSource& rs) {
        std::vector<std::string> keys;
        while (!rs.eof()) {
            keys.push_back(rs.field("KEY"));
            rs.moveNext();
        }
        return keys;
    }

    std::shared_ptr<void> held;
    std::string dir;
    std::string file;
};

INSTANTIATE_TEST_SUITE_P(Connections, RecordSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "KeptForTheRun" : "OwnPerSource"; });

// ---- opening ----

TEST_P(RecordSourceTest, OpeningBadInputGivesAClearErrorAndCreatesNothing) {
    std::ofstream(dir + "/notes.mdb") << "this is a text file, not a database, long enough to be read";
    fs::create_directory(dir + "/folder.mdb");
    struct Case {
        std::string path;
        std::string table;
        std::string message;
    } cases[] = {
        {dir + "/Missing.mdb", "OBS", platform::db::msg::notFound(dir + "/Missing.mdb")},
        {dir + "/nowhere/Missing.mdb", "OBS", platform::db::msg::notFound(dir + "/nowhere/Missing.mdb")},
        {dir + "/notes.mdb", "OBS", platform::db::msg::notADatabase(dir + "/notes.mdb")},
        {dir + "/folder.mdb", "OBS", platform::db::msg::notFound(dir + "/folder.mdb")},
        {file, "KASHF", platform::db::msg::missingTable("KASHF", file)},
        {"", "OBS", "No database name"},
        {file, "", "No table"},
    };
    for (const auto& c : cases) {
        RecordSource rs;
        expectError([&] { rs.open(c.path, c.table); }, c.message);
        EXPECT_FALSE(rs.isOpen()) << c.path;
        // A later use says why it could not be opened, as the open said it.
        expectError([&] { rs.moveNext(); }, c.message);
    }
    EXPECT_FALSE(fs::exists(dir + "/Missing.mdb"));
    EXPECT_FALSE(fs::exists(dir + "/nowhere"));
}

TEST_P(RecordSourceTest, FileTableAndFieldNamesIgnoreLetterCase) {
    addAll({"A"});
    RecordSource rs(dir + "\\ARCHIVE.MDB", "obs");
    EXPECT_EQ(rs.fieldNames(), (std::vector<std::string>{"KEY", "NAME", "NOTE"}));  // no hidden key
    EXPECT_EQ(rs.field("key"), "A");
    rs.setField("name", "renamed");
    rs.update();
    EXPECT_EQ(rs.field("NAME"), "renamed");
    expectError([&] { rs.field("NAMES"); }, "Field 'NAMES' not found in table 'OBS'");
    expectError([&] { rs.setField("_ord", "1"); }, "not found");
}

// ---- moving ----

TEST_P(RecordSourceTest, MovesReportTheEndsAsTheOldDataSourcesDid) {
    addAll({"A", "B", "C"});
    RecordSource rs(file, "OBS");
    EXPECT_EQ(rs.field("KEY"), "A");
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());

    rs.moveLast();
    EXPECT_EQ(rs.field("KEY"), "C");
    rs.moveNext();  // past the last
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.hasCurrent());
    expectError([&] { rs.field("KEY"); }, "No current record.");
    expectError([&] { rs.bookmark(); }, "No current record.");
    expectError([&] { rs.moveNext(); }, "No current record.");
    rs.movePrevious();  // back from the end
    EXPECT_EQ(rs.field("KEY"), "C");

    rs.moveFirst();
    rs.movePrevious();  // before the first
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    expectError([&] { rs.movePrevious(); }, "No current record.");
    expectError([&] { rs.setField("NAME", "x"); }, "No current record.");
    rs.moveNext();
    EXPECT_EQ(rs.field("KEY"), "A");
}

TEST_P(RecordSourceTest, EmptyTableRefusesEveryMoveButStaysUsable) {
    RecordSource rs(file, "OBS");
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    const std::vector<std::function<void()>> refused = {
        [&] { rs.moveFirst(); },     [&] { rs.moveLast(); }, [&] { rs.moveNext(); },
        [&] { rs.movePrevious(); },  [&] { rs.bookmark(); }, [&] { rs.field("KEY"); },
        [&] { rs.deleteCurrent(); },
    };
    for (const auto& action : refused) expectError(action, "No current record.");
    EXPECT_EQ(rs.recordCount(), 0);

    add(rs, "first");
    rs.moveFirst();
    EXPECT_EQ(rs.field("KEY"), "first");
}

TEST_P(RecordSourceTest, BookmarksReturnToTheRememberedRecord) {
    addAll({"A", "B", "C"});
    RecordSource rs(file, "OBS");
    rs.moveNext();
    const Bookmark mark = rs.bookmark();
    rs.moveLast();
    rs.moveTo(mark);
    EXPECT_EQ(rs.field("KEY"), "B");

    rs.deleteCurrent();
    expectError([&] { rs.field("KEY"); }, "Record is deleted.");
    expectError([&] { rs.moveTo(mark); }, "Record is deleted.");
    expectError([&] { rs.moveTo(Bookmark{}); }, "Not a valid bookmark.");
}

// ---- order of appending ----

TEST_P(RecordSourceTest, OrderOfAppendingSurvivesDeletesAndReopen) {
    // Keys out of alphabetical order, so that no other order can pass for it.
    addAll({"E", "C", "A", "D", "B"});
    {
        RecordSource rs(file, "OBS");
        rs.moveNext();  // C
        rs.deleteCurrent();
        rs.moveNext();  // from the deleted record to the one after it
        EXPECT_EQ(rs.field("KEY"), "A");
        rs.moveNext();  // D
        rs.deleteCurrent();
        rs.movePrevious();  // from the deleted record to the one before it
        EXPECT_EQ(rs.field("KEY"), "A");
        rs.moveLast();  // B, the newest
        rs.deleteCurrent();
        add(rs, "Z");
        add(rs, "0");
        rs.close();
    }
    RecordSource rs(file, "OBS");
    EXPECT_EQ(keysFromHere(rs), (std::vector<std::string>{"E", "A", "Z", "0"}));
    rs.moveLast();
    EXPECT_EQ(rs.field("KEY"), "0");
}

// ---- finding ----

TEST_P(RecordSourceTest, KeySearchMatchesKeysThatStartWithTheText) {
    addAll({"11100503  ", "10050312  ", "10091206  ", "10'05'12  ", "%1009_*?  ", "10050312  "});
    RecordSource rs(file, "OBS");
    struct Case {
        std::string text;
        int expected;  // 1-based record in table order; 0 for no match
    } cases[] = {
        {"100503", 2},    // not 11100503, which only contains it
        {"10050312", 2},  // the first of two equal keys
        {"1009", 3},
        {"'", 0},  // a quote neither fails nor matches everything
        {"10'05", 4},
        {"%", 5},  // wildcard characters match themselves
        {"_", 0},
        {"*", 0},
        {"?", 0},
        {"%1009_*?", 5},
        {"1%", 0},
        {"10050312   ", 0},
        {"\"); DROP TABLE OBS; --", 0},
    };
    for (const auto& c : cases) {
        rs.moveLast();
        const Bookmark before = rs.bookmark();
        rs.findFirst(Criterion::startsWith("KEY", c.text));
        if (c.expected == 0) {
            EXPECT_TRUE(rs.noMatch()) << c.text;
            EXPECT_EQ(rs.bookmark(), before) << "a failed find moved: " << c.text;
            continue;
        }
        ASSERT_FALSE(rs.noMatch()) << c.text;
        const Bookmark found = rs.bookmark();
        rs.moveFirst();
        for (int i = 1; i < c.expected; ++i) rs.moveNext();
        EXPECT_EQ(rs.bookmark(), found) << c.text;
    }
    EXPECT_EQ(rs.recordCount(), 6);
}

TEST_P(RecordSourceTest, FindNextGoesOnFromTheCurrentRecord) {
    addAll({"10050310  ", "10050311  ", "10050310  ", "10050312  "});
    RecordSource rs(file, "OBS");
    rs.moveNext();
    rs.moveNext();
    const Bookmark third = rs.bookmark();
    rs.moveLast();

    const auto key = Criterion::startsWith("KEY", "10050310");
    rs.findFirst(key);
    EXPECT_EQ(rs.field("NAME"), "name of 10050310  ");
    EXPECT_NE(rs.bookmark(), third);
    rs.findNext(key);
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.bookmark(), third);
    rs.findNext(key);  // after the last match
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.bookmark(), third);
    rs.moveLast();
    rs.moveNext();  // past the end: nothing further to find
    rs.findNext(key);
    EXPECT_TRUE(rs.noMatch());
    EXPECT_TRUE(rs.eof());
}

TEST_P(RecordSourceTest, KeySearchUsesTheIndex) {
    addAll({"10050312  "});
    RecordSource rs(file, "OBS");
    const std::string plan = rs.queryPlan(Criterion::startsWith("KEY", "10050312"));
    EXPECT_THAT(plan, HasSubstr("INDEX OBS_KEY"));
    EXPECT_THAT(plan, Not(HasSubstr("SCAN")));
}

TEST_P(RecordSourceTest, NameSearchContainsTheTextIgnoringAsciiCase) {
    RecordSource rs(file, "OBS");
    for (const char* name : {"MEHRABAD AIRPORT", "Tabriz", "O'Hare 50%_x", "ايستگاه Babolsar"})
        add(rs, "k", name);
    struct Case {
        std::string text;
        std::string expected;  // "" for no match
    } cases[] = {
        {"airport", "MEHRABAD AIRPORT"},
        {"AB", "MEHRABAD AIRPORT"},
        {"o'hare", "O'Hare 50%_x"},
        {"'", "O'Hare 50%_x"},
        {"%", "O'Hare 50%_x"},
        {"_", "O'Hare 50%_x"},
        {"*", ""},
        {"babolsar", "ايستگاه Babolsar"},
        {"ايستگاه", "ايستگاه Babolsar"},
        {"Tabriz ", ""},
    };
    for (const auto& c : cases) {
        rs.moveFirst();
        rs.findFirst(Criterion::contains("NAME", c.text));
        EXPECT_EQ(rs.noMatch(), c.expected.empty()) << c.text;
        EXPECT_EQ(rs.field("NAME"), c.expected.empty() ? "MEHRABAD AIRPORT" : c.expected) << c.text;
    }
    rs.findFirst(Criterion::contains("NAME", "ab"));
    rs.findNext(Criterion::contains("NAME", "ab"));
    EXPECT_EQ(rs.field("NAME"), "Tabriz");
    expectError([&] { rs.findFirst(Criterion::contains("SNAME", "x")); }, "Field 'SNAME' not found");
}

// ---- changes ----

TEST_P(RecordSourceTest, AddNewIsStoredByUpdateAndDroppedByCancel) {
    addAll({"A", "B"});
    RecordSource rs(file, "OBS");
    rs.moveNext();  // B

    rs.addNew();
    EXPECT_EQ(rs.editMode(), EditMode::Add);
    EXPECT_TRUE(rs.hasCurrent());
    EXPECT_EQ(rs.field("KEY"), "");
    rs.setField("KEY", "dropped");
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("KEY"), "B");  // back where it stood
    EXPECT_EQ(rs.recordCount(), 2);

    rs.addNew();
    rs.setField("KEY", "C");
    rs.update();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(rs.field("KEY"), "B");
    rs.moveTo(rs.lastModified());
    EXPECT_EQ(rs.field("KEY"), "C");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    rs.moveFirst();
    rs.addNew();
    rs.deleteCurrent();  // deleting the pending record drops it
    EXPECT_EQ(rs.field("KEY"), "A");
    EXPECT_EQ(rs.recordCount(), 3);
    rs.update();  // nothing pending: nothing happens
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_P(RecordSourceTest, PendingChangesFollowTheRuleForLeaving) {
    addAll({"A", "B"});
    RecordSource rs(file, "OBS");

    // As the bound data sources did: a move away stores the new record.
    rs.addNew();
    rs.setField("KEY", "C");
    rs.moveLast();
    EXPECT_EQ(rs.field("KEY"), "C");
    rs.moveFirst();
    rs.setField("NAME", "edited");
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    rs.moveNext();
    rs.moveFirst();
    EXPECT_EQ(rs.field("NAME"), "edited");

    // The other rule drops them.
    rs.setPendingOnLeave(PendingOnLeave::Discard);
    rs.addNew();
    rs.setField("KEY", "D");
    rs.moveLast();
    EXPECT_EQ(rs.field("KEY"), "C");
    rs.moveFirst();
    rs.setField("NAME", "not kept");
    rs.moveNext();
    rs.moveFirst();
    EXPECT_EQ(rs.field("NAME"), "edited");
    rs.setField("NAME", "not kept either");
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("NAME"), "edited");
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_P(RecordSourceTest, EditWritesOnlyTheChangedFields) {
    // Two sources on one record (as two windows bound to table ID): neither undoes the other.
    addAll({"A"});
    RecordSource one(file, "OBS");
    RecordSource two(dir + "/ARCHIVE.MDB", "OBS");
    one.setField("NAME", "from one");
    two.setField("NOTE", "from two");
    one.update();
    two.update();
    one.refresh();
    EXPECT_EQ(one.field("NAME"), "from one");
    EXPECT_EQ(one.field("NOTE"), "from two");
}

// Journal entries are forgotten without waiting for the disk; the stores after it wait again.
TEST_P(RecordSourceTest, AStoreAfterForgettingWaitsForTheDiskAsBefore) {
    RecordSource rs(file, "OBS");
    auto flushesOfAStore = [&](const std::string& key) {
        const long before = flushesAsked;
        rs.addNew();
        rs.setField("KEY", key);
        rs.update({{0, key, "line", "/x/a.dat", "text", 0}});
        return flushesAsked - before;
    };
    auto forgetAll = [&] {
        std::vector<std::int64_t> ids;
        for (const auto& e : rs.journal()) ids.push_back(e.id);
        rs.forget(ids);
        EXPECT_TRUE(rs.journal().empty());
    };
    flushesOfAStore("A");  // the journal made
    const long asBefore = flushesOfAStore("B");
    EXPECT_GT(asBefore, 0);
    for (const std::string key : {"C", "D"}) {
        forgetAll();
        EXPECT_EQ(flushesOfAStore(key), asBefore) << key;
    }
}

TEST_P(RecordSourceTest, RecordDeletedElsewhereGivesAnErrorNotAStuckSource) {
    addAll({"A", "B"});
    RecordSource one(file, "OBS");
    RecordSource two(file, "OBS");
    one.setField("NAME", "edit");
    two.deleteCurrent();
    expectError([&] { one.update(); }, "Record is deleted.");
    one.moveFirst();
    EXPECT_EQ(one.field("KEY"), "B");
}

// After a store the source stands on a record it reads only when it is used: what it then
// gives is the record as the file holds it at that use, never what it held before.
TEST_P(RecordSourceTest, TheRecordReturnedToAfterAStoreIsReadAsItIsWhenUsed) {
    struct Case {
        const char* meanwhile;
        std::function<void(RecordSource& other)> change;
        const char* name;  // "" : deleted
    };
    const std::vector<Case> cases = {
        {"nothing", [](RecordSource&) {}, "name of B"},
        {"edited",
         [](RecordSource& other) {
             other.setField("NAME", "edited elsewhere");
             other.update();
         },
         "edited elsewhere"},
        {"deleted", [](RecordSource& other) { other.deleteCurrent(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        file = dir + "/" + c.meanwhile + ".mdb";
        platform::db::createDatabase(file, {TableDef{"OBS", {{"KEY"}, {"NAME"}, {"NOTE"}}, {"KEY"}, {}}});
        addAll({"A", "B"});
        RecordSource rs(file, "OBS");
        rs.moveLast();  // B
        rs.addNew();
        rs.setField("KEY", "C");
        rs.update();
        RecordSource other(file, "OBS");
        other.moveNext();  // B
        c.change(other);
        other.close();
        if (*c.name) {
            EXPECT_TRUE(rs.hasCurrent());
            EXPECT_EQ(rs.field("NAME"), c.name);
            const Bookmark here = rs.bookmark();
            rs.moveNext();
            rs.moveTo(here);
            EXPECT_EQ(rs.field("KEY"), "B");
        } else {
            EXPECT_FALSE(rs.hasCurrent());
            expectError([&] { rs.field("NAME"); }, "Record is deleted.");
            expectError([&] { rs.bookmark(); }, "Record is deleted.");
            rs.moveNext();
            EXPECT_EQ(rs.field("KEY"), "C");
        }
        rs.close();
    }
}

TEST_P(RecordSourceTest, AnEditStoredReadsAsTheEngineKeptIt) {
    {
        SQLite::Database db(dir + "/Numbers.mdb", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE N (KEY TEXT, COUNT INTEGER); INSERT INTO N VALUES ('a', 1)");
    }
    RecordSource rs(dir + "/Numbers.mdb", "N");
    rs.setField("COUNT", "007");
    rs.update();
    EXPECT_EQ(rs.field("COUNT"), "7");
    rs.setField("KEY", "b");  // an edit begun on the record as read
    rs.update();
    rs.refresh();
    EXPECT_EQ(rs.field("KEY"), "b");
    EXPECT_EQ(rs.field("COUNT"), "7");
}

// Every move reads its record whole, byte for byte, whatever the record read before it held:
// a long text before a short one, an empty text, a field left null, a zero byte inside a text.
TEST_P(RecordSourceTest, EveryMoveReadsItsRecordExactlyAsStored) {
    const std::string longText(300, 'L');
    const std::string withZero("a\0b", 3);
    {
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        SQLite::Statement insert(db, "INSERT INTO OBS (KEY, NAME, NOTE) VALUES (?1, ?2, ?3)");
        const std::vector<std::vector<std::optional<std::string>>> rows = {
            {"1", longText, "\xD8\xA8\xD8\xA7\xD8\xB1\xD8\xA7\xD9\x86"},
            {"2", "", std::nullopt},
            {"3", withZero, "short"},
            {"4", std::nullopt, longText + longText},
        };
        for (const auto& row : rows) {
            insert.reset();
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i])
                    insert.bind(static_cast<int>(i + 1), *row[i]);
                else
                    insert.bind(static_cast<int>(i + 1));
            }
            insert.exec();
        }
    }
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"1", {longText, "\xD8\xA8\xD8\xA7\xD8\xB1\xD8\xA7\xD9\x86"}},
        {"2", {"", ""}},
        {"3", {withZero, "short"}},
        {"4", {"", longText + longText}},
    };
    RecordSource rs(file, "OBS");
    auto expectRecord = [&](const std::string& key) {
        SCOPED_TRACE("record " + key);
        EXPECT_EQ(rs.field("KEY"), key);
        EXPECT_EQ(rs.field("NAME"), expected.at(key).first);
        EXPECT_EQ(rs.field("NOTE"), expected.at(key).second);
    };
    expectRecord("1");
    rs.moveNext();
    expectRecord("2");
    const Bookmark second = rs.bookmark();
    rs.moveNext();
    expectRecord("3");
    rs.moveLast();
    expectRecord("4");
    rs.movePrevious();
    expectRecord("3");
    rs.moveFirst();
    expectRecord("1");
    rs.moveTo(second);
    expectRecord("2");
    rs.moveLast();
    rs.refresh();
    expectRecord("1");
}

// A record read back after this source stored it gives what the file holds now: another
// program may have changed, added or deleted records in between.
TEST_P(RecordSourceTest, ARecordReadBackAfterAStoreIsTheFilesAsItIsNow) {
    struct Case {
        const char* meanwhile;
        const char* sql;      // another program's write, "" for none
        const char* lastKey;  // the last record then
        const char* lastName;
    };
    const std::vector<Case> cases = {
        {"nothing", "", "C", "stored"},
        {"edited", "UPDATE OBS SET NAME = 'changed' WHERE KEY = 'C'", "C", "changed"},
        {"appended", "INSERT INTO OBS (KEY, NAME) VALUES ('D', 'theirs')", "D", "theirs"},
        {"deleted", "DELETE FROM OBS WHERE KEY = 'C'", "B", "name of B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        file = dir + "/" + c.meanwhile + ".mdb";
        platform::db::createDatabase(file, {TableDef{"OBS", {{"KEY"}, {"NAME"}, {"NOTE"}}, {"KEY"}, {}}});
        addAll({"A", "B"});
        auto elsewhere = [&](const char* sql) {
            if (!*sql) return;
            SQLite::Database db(file, SQLite::OPEN_READWRITE);
            db.exec(sql);
        };
        // Stored by an add, then read by a move to the last record.
        RecordSource rs(file, "OBS");
        rs.addNew();
        rs.setField("KEY", "C");
        rs.setField("NAME", "stored");
        rs.update();
        elsewhere(c.sql);
        rs.moveLast();
        EXPECT_EQ(rs.field("KEY"), c.lastKey);
        EXPECT_EQ(rs.field("NAME"), c.lastName);
        EXPECT_EQ(rs.field("NOTE"), "");
        // Stored by an edit, then read by a refresh: another program's write after the record
        // was read, and after it was stored.
        rs.moveFirst();
        elsewhere("UPDATE OBS SET NOTE = 'noted' WHERE KEY = 'A'");
        rs.setField("NAME", "edited");
        rs.update();
        rs.refresh();
        EXPECT_EQ(rs.field("NAME"), "edited");
        EXPECT_EQ(rs.field("NOTE"), "noted");
        rs.setField("NAME", "edited again");
        rs.update();
        elsewhere(c.sql[0] == 'U' ? "UPDATE OBS SET NOTE = 'noted again' WHERE KEY = 'A'" : "");
        rs.refresh();
        EXPECT_EQ(rs.field("NAME"), "edited again");
        EXPECT_EQ(rs.field("NOTE"), c.sql[0] == 'U' ? "noted again" : "noted");
        rs.close();
    }
    // A record a trigger changes as it is added reads as the trigger left it.
    {
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        db.exec(
            "CREATE TRIGGER Stamp AFTER INSERT ON OBS BEGIN "
            "UPDATE OBS SET NOTE = 'stamped' WHERE rowid = NEW.rowid; END");
    }
    RecordSource rs(file, "OBS");
    rs.addNew();
    rs.setField("KEY", "T");
    rs.update();
    rs.moveLast();
    EXPECT_EQ(rs.field("KEY"), "T");
    EXPECT_EQ(rs.field("NOTE"), "stamped");
    // A number column keeps a number given as text as the number.
    {
        SQLite::Database db(dir + "/Numbers.mdb", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE N (KEY TEXT, COUNT INTEGER)");
    }
    RecordSource numbers(dir + "/Numbers.mdb", "N");
    numbers.addNew();
    numbers.setField("COUNT", "007");
    numbers.update();
    numbers.moveLast();
    EXPECT_EQ(numbers.field("COUNT"), "7");
}

TEST_P(RecordSourceTest, RefusedDeleteKeepsThePendingEdit) {
    addAll({"A", "B"});
    {
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER keep BEFORE DELETE ON OBS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    RecordSource rs(file, "OBS");
    rs.setField("NAME", "edited");
    expectError([&] { rs.deleteCurrent(); }, platform::db::msg::otherError(file));
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    EXPECT_EQ(rs.field("NAME"), "edited");
    rs.moveNext();  // stores it, as a move does
    rs.moveFirst();
    EXPECT_EQ(rs.field("NAME"), "edited");
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_P(RecordSourceTest, CreatingNeverReplacesWhatIsThere) {
    const TableDef t{"OBS", {{"KEY"}}, {}, {}};
    fs::create_symlink(dir + "/nowhere.mdb", dir + "/Link.mdb");  // dangling
    std::ofstream(dir + "/Kept.mdb") << "kept";
    for (const char* name : {"/Archive.mdb", "/ARCHIVE.MDB", "/Link.mdb", "/kept.MDB"})
        expectError([&] { platform::db::createDatabase(dir + name, {t}); }, "already exists");
    EXPECT_TRUE(fs::is_symlink(dir + "/Link.mdb"));
    std::ifstream in(dir + "/Kept.mdb");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // no temporaries
}

// A creation that fails half-way leaves neither the database nor its temporary files.
TEST_P(RecordSourceTest, FailedCreationLeavesNothingBehind) {
    const TableDef obs{"OBS", {{"KEY"}}, {}, {}};
    const TableDef shortRow{"OBS", {{"KEY"}, {"NAME"}}, {}, {{"1"}}};
    const std::string failed = dir + "/Failed.mdb";
    const auto before = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    // A table defined twice is refused by the database itself; a row without all its fields
    // by the creation.
    expectError(
        [&] {
            platform::db::createDatabase(failed, {obs, obs});
        },
        platform::db::msg::otherError(failed));
    expectError([&] { platform::db::createDatabase(failed, {shortRow}); }, "does not match its fields");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), before);
}

TEST_P(RecordSourceTest, NumberedFieldGetsTheNextNumber) {
    const std::string stations = dir + "/Station.mdb";
    platform::db::createDatabase(
        stations, {TableDef{"Station", {{"id", true}, {"Sname"}}, {}, {{"1", "ONE"}, {"2", "TWO"}}}});
    RecordSource rs(stations, "Station");
    rs.addNew();
    EXPECT_EQ(rs.field("id"), "3");
    rs.setField("Sname", "THREE");
    rs.moveLast();
    EXPECT_EQ(rs.field("id"), "3");
    EXPECT_EQ(rs.field("Sname"), "THREE");
}

// ---- the hooks a bound-control layer uses ----

TEST_P(RecordSourceTest, WatchersWriteBoundEditsBeforeTheSourceActs) {
    addAll({"A", "B"});
    RecordSource rs(file, "OBS");
    // A stand-in for a text box bound to NAME.
    std::string box = rs.field("NAME");
    bool boxChanged = false;
    std::vector<Notice> seen;
    rs.watch([&](Notice n) {
        seen.push_back(n);
        if (n == Notice::RecordChanged) {
            box = rs.hasCurrent() ? rs.field("NAME") : "";
            boxChanged = false;
        } else if (boxChanged && rs.hasCurrent()) {
            rs.setField("NAME", box);
        }
    });

    box = "typed into A";
    boxChanged = true;
    rs.moveNext();
    EXPECT_EQ(box, "name of B");
    EXPECT_EQ(seen, (std::vector<Notice>{Notice::BeforeMove, Notice::RecordChanged}));

    box = "typed into B";
    boxChanged = true;
    rs.refresh();  // writes the edit, then stands on the first record
    EXPECT_EQ(box, "typed into A");

    rs.moveLast();
    box = "typed before close";
    boxChanged = true;
    rs.close();
    RecordSource check(file, "OBS");
    check.moveLast();
    EXPECT_EQ(check.field("NAME"), "typed before close");
}

TEST_P(RecordSourceTest, WatcherThatFailsStopsTheMove) {
    addAll({"A", "B"});
    RecordSource rs(file, "OBS");
    const int id = rs.watch([](Notice n) {
        if (n == Notice::BeforeMove) throw RuntimeError("Invalid value");
    });
    expectError([&] { rs.moveNext(); }, "Invalid value");
    EXPECT_EQ(rs.field("KEY"), "A");
    rs.unwatch(id);
    rs.moveNext();
    EXPECT_EQ(rs.field("KEY"), "B");
}

// ---- the connections of a run ----

class RunConnections : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morvak-run-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        file = make("PAST.mdb", "1");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string make(const std::string& name, const std::string& value) const {
        const std::string path = dir + "/" + name;
        platform::db::createDatabase(path, {TableDef{"Past", {{"T06"}}, {}, {{value}}}});
        return path;
    }
    // What the file itself holds, its write-ahead log left aside.
    std::string inFile() const {
        SQLite::Database db("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        return db.execAndGet("SELECT T06 FROM Past").getString();
    }
    bool logFoldedBack() const { return !fs::exists(file + "-wal") || fs::file_size(file + "-wal") == 0; }
    static void store(const std::string& path, const std::string& value) {
        RecordSource rs(path, "Past");
        rs.setField("T06", value);
        rs.update();
        rs.close();
    }
    std::string dir, file;
};

TEST_F(RunConnections, AFileIsOpenedOnceForTheRunAndFoldedBackAtItsEnd) {
    auto run = platform::db::holdConnections();
    store(file, "2");
    // Closed by its source, the connection stays open: the record is in the log.
    EXPECT_EQ(platform::db::keptConnections(), 1u);
    EXPECT_FALSE(logFoldedBack());
    EXPECT_EQ(inFile(), "1");
    {
        // Another source of the file shares it and reads what was stored.
        RecordSource again(file, "Past");
        EXPECT_EQ(again.field("T06"), "2");
        store(file, "3");
        again.refresh();
        EXPECT_EQ(again.field("T06"), "3");
        EXPECT_EQ(platform::db::keptConnections(), 1u);
        // The run ends while a source still uses the connection: it closes with the source.
        run.reset();
        EXPECT_EQ(platform::db::keptConnections(), 0u);
        EXPECT_FALSE(logFoldedBack());
        EXPECT_EQ(again.field("T06"), "3");
    }
    EXPECT_TRUE(logFoldedBack());
    EXPECT_EQ(inFile(), "3");
    // Without a run every source has its own connection, closed with it.
    store(file, "4");
    EXPECT_EQ(platform::db::keptConnections(), 0u);
    EXPECT_TRUE(logFoldedBack());
    EXPECT_EQ(inFile(), "4");
}

TEST_F(RunConnections, AFileMadeReadOnlyDuringTheRunIsRefusedAsAtItsFirstOpen) {
    auto run = platform::db::holdConnections();
    store(file, "2");
    // Open before and after: the one open before refuses as well.
    RecordSource before(file, "Past");
    ::chmod(file.c_str(), 0444);
    {
        RecordSource after(file, "Past");
        for (RecordSource* rs : {&before, &after}) {
            EXPECT_EQ(rs->field("T06"), "2");
            EXPECT_EQ(rs->writeRefusal(), platform::files::msg::readOnlyFile(file));
            expectError(
                [&] {
                    rs->setField("T06", "3");
                    rs->update();
                },
                platform::files::msg::readOnlyFile(file));
            rs->cancelUpdate();
        }
    }
    before.close();
    // Writable again: stored again.
    ::chmod(file.c_str(), 0644);
    store(file, "4");
    run.reset();
    EXPECT_TRUE(logFoldedBack());
    EXPECT_EQ(inFile(), "4");
}

TEST_F(RunConnections, AFileReplacedBetweenRunsIsReadAsItIsNow) {
    auto first = platform::db::holdConnections();
    store(file, "2");
    first.reset();
    fs::rename(make("other.mdb", "9"), file);
    auto second = platform::db::holdConnections();
    RecordSource rs(file, "Past");
    EXPECT_EQ(rs.field("T06"), "9");
    rs.setField("T06", "10");
    rs.update();
    rs.close();
    second.reset();
    EXPECT_EQ(inFile(), "10");
}

// An open and its reads write nothing beside the file and ask no flush of the disk, with or
// without a run; nor does a check of the whole file beside it. The engine's lock on the file
// holds from the first read to the close, across writes and checks.
TEST_F(RunConnections, AnOpenWritesNothingBesideTheFileAndKeepsTheEnginesLock) {
    auto beside = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    };
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "kept for the run" : "own per source");
        auto run = held ? platform::db::holdConnections() : nullptr;
        const long before = flushesAsked;
        RecordSource rs(file, "Past");
        EXPECT_EQ(rs.field("T06"), "1");
        EXPECT_EQ(flushesAsked - before, 0);
        EXPECT_EQ(beside(), (std::set<std::string>{"PAST.mdb", "PAST.mdb-shm", "PAST.mdb-wal"}));
        EXPECT_GT(testsupport::locksHeldOn(file), 0);
        rs.setField("T06", "2");
        rs.update();
        EXPECT_GT(testsupport::locksHeldOn(file), 0);
        EXPECT_TRUE(platform::db::passesQuickCheck(file));
        EXPECT_TRUE(platform::db::soundNow(file));
        EXPECT_GT(testsupport::locksHeldOn(file), 0);
        EXPECT_EQ(beside(), (std::set<std::string>{"PAST.mdb", "PAST.mdb-shm", "PAST.mdb-wal"}));
        rs.close();
        run.reset();
        EXPECT_EQ(inFile(), "2");
        store(file, "1");
    }
}

// A refresh keeps the run's connection while an open would give it back, and reads the record
// again through it; anything else opens the file as an open does: another file at the path (the
// one it replaced lets go, and the refresh says so once), another name, another table.
TEST_F(RunConnections, ARefreshReadsWhatAnOpenWouldRead) {
    auto run = platform::db::holdConnections();
    platform::db::createDatabase(dir + "/Second.mdb", {TableDef{"Past", {{"T06"}}, {}, {{"S"}}}});
    {
        SQLite::Database other(file, SQLite::OPEN_READWRITE);
        other.exec("CREATE TABLE Other (T06 TEXT); INSERT INTO Other VALUES ('O')");
    }
    struct Case {
        const char* name;
        std::function<void(RecordSource&)> change;
        std::string shown;
        std::string refusedOnce;  // what the refresh says before the file is read again
    } cases[] = {
        {"stored by another connection", [&](RecordSource&) { store(file, "2"); }, "2", ""},
        {"stored by another program",
         [&](RecordSource&) {
             SQLite::Database other(file, SQLite::OPEN_READWRITE);
             other.exec("UPDATE Past SET T06 = '3'");
         },
         "3", ""},
        {"another table", [](RecordSource& rs) { rs.setRecordSource("Other"); }, "O", ""},
        {"another file's name", [&](RecordSource& rs) { rs.setDatabaseName(dir + "/Second.mdb"); }, "S", ""},
        {"the file replaced",
         [&](RecordSource&) {
             store(file, "4");
             fs::rename(make("other.mdb", "9"), file);
         },
         "9", platform::db::msg::kReplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordSource rs(file, "Past");
        store(file, "1");
        rs.refresh();
        EXPECT_EQ(rs.field("T06"), "1");
        c.change(rs);
        if (!c.refusedOnce.empty()) {
            expectError([&] { rs.refresh(); }, c.refusedOnce);
            EXPECT_FALSE(rs.isOpen());
        }
        rs.refresh();
        EXPECT_EQ(rs.field("T06"), c.shown);
        // Whatever it reads now can be written as an open's connection would be.
        rs.setField("T06", "written");
        rs.update();
        rs.refresh();
        EXPECT_EQ(rs.field("T06"), "written");
    }
}

TEST_F(RunConnections, TwoAppsAtOnceHoldOneRunThatTheLastEnds) {
    // A second copy being refused holds the run too; its end must not close what the
    // running program uses.
    auto first = platform::db::holdConnections();
    store(file, "2");
    auto second = platform::db::holdConnections();
    EXPECT_EQ(platform::db::keptConnections(), 1u);
    second.reset();
    EXPECT_EQ(platform::db::keptConnections(), 1u);
    EXPECT_FALSE(logFoldedBack());
    first.reset();
    EXPECT_EQ(platform::db::keptConnections(), 0u);
    EXPECT_TRUE(logFoldedBack());
    EXPECT_EQ(inFile(), "2");
}

TEST_F(RunConnections, AFileReplacedDuringTheRunLeavesNoRecordOfTheOldOneInTheNew) {
    auto run = platform::db::holdConnections();
    store(file, "2");
    // The old file's log is not taken for the new file's. What the run stored in the old one
    // is kept in a folder of its own, and the first open after says so, once.
    fs::rename(make("other.mdb", "9"), file);
    expectError([&] { RecordSource(file, "Past"); }, file);
    {
        RecordSource rs(file, "Past");
        EXPECT_EQ(rs.field("T06"), "9");
    }
    std::vector<std::string> keptCopies;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename() == "PAST.mdb" && e.path().parent_path() != fs::path(dir))
            keptCopies.push_back(e.path().string());
    ASSERT_EQ(keptCopies.size(), 1u);
    EXPECT_EQ(RecordSource(keptCopies[0], "Past").field("T06"), "2");
    store(file, "10");
    // Deleted, then made again.
    fs::remove(file);
    make("PAST.mdb", "20");
    expectError([&] { RecordSource(file, "Past"); }, platform::db::msg::kReplaced);
    {
        RecordSource rs(file, "Past");
        EXPECT_EQ(rs.field("T06"), "20");
    }
    // A new run checks every file afresh.
    platform::db::beginRun({});
    EXPECT_EQ(platform::db::keptConnections(), 0u);
    run.reset();
    EXPECT_EQ(inFile(), "20");
}

// A disk mounted over the file's folder, or over the program folder, while the program runs hides
// the file without taking it: a write, and an open, is refused in the mount's words and the
// connection keeps the file, which is written on again once the disk is gone. One that came while a write waited for the
// file's lock (after its checks) went into the file, and is no failure.
TEST_F(RunConnections, AFileHiddenByADiskMountedOnItsWayIsWrittenAgainOnceTheDiskIsGone) {
    for (const char* over : {"MORVAK/ACCESS", "MORVAK"}) {
        SCOPED_TRACE(over);
        fs::remove_all(dir + "/MORVAK");
        fs::create_directories(dir + "/MORVAK/ACCESS");
        const std::string path = make("MORVAK/ACCESS/PAST.mdb", "1"), place = dir + "/" + over;
        testsupport::inOwnMounts([&] {
            std::string problems;
            platform::files::setWriteRoot(dir + "/MORVAK");
            auto run = platform::db::holdConnections();
            RecordSource rs(path, "Past");
            auto write = [&](const std::string& value, const std::string& refusal) {
                try {
                    rs.setField("T06", value);
                    rs.update();
                    if (!refusal.empty()) problems += value + " stored; ";
                } catch (const RuntimeError& e) {
                    if (refusal.empty() || std::string(e.what()).find(refusal) == std::string::npos)
                        problems += value + " refused: " + e.what() + "; ";
                    rs.cancelUpdate();
                }
            };
            write("2", "");
            testsupport::HeldFile other;
            other.hold(path);
            bool mounted = false;
            platform::db::whileLockWaits = [&](int) {
                if (mounted) return;
                if (::mount("morvak-test", place.c_str(), "tmpfs", 0, nullptr) != 0)
                    throw testsupport::NoMountsHere(std::string("mount refused: ") + std::strerror(errno));
                mounted = true;
                other.letGo();
            };
            write("3", "");
            platform::db::whileLockWaits = nullptr;
            if (!mounted) problems += "no wait for the lock; ";
            write("4", platform::files::msg::mountChanged(place));
            // Opened while the disk hides it, the file is told hidden, not missing.
            try {
                RecordSource again(path, "Past");
                problems += "opened under the disk; ";
            } catch (const RuntimeError& e) {
                if (e.what() != platform::files::msg::mountChanged(place))
                    problems += std::string("open refused: ") + e.what() + "; ";
            }
            if (::umount2(place.c_str(), MNT_DETACH) != 0) return std::string("not unmounted");
            write("5", "");
            for (const auto& e : fs::recursive_directory_iterator(dir + "/MORVAK"))
                if (e.path().filename().string().starts_with("KEPT-")) problems += "let go; ";
            if (RecordSource(path, "Past").field("T06") != "5") problems += "not in the file; ";
            platform::files::setWriteRoot("");
            return problems;
        });
    }
}

// ---- durability ----

TEST_P(RecordSourceTest, KilledWriterLeavesAWholeDatabase) {
    const int kFields = 98;
    const std::string archive = dir + "/Kashf.mdb";
    TableDef t{"KASHF", {}, {"F0"}, {}};
    for (int i = 0; i < kFields; ++i) t.columns.push_back({"F" + std::to_string(i)});
    platform::db::createDatabase(archive, {t});

    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        try {
            RecordSource rs(archive, "KASHF");
            for (long n = 0;; ++n) {
                rs.addNew();
                for (int i = 0; i < kFields; ++i)
                    rs.setField("F" + std::to_string(i),
                                std::to_string(n) + "|" + std::to_string(i) + std::string(40, 'x'));
                rs.update();
                const char done = 1;
                if (::write(pipeFd[1], &done, 1) != 1) ::_exit(3);
            }
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(pipeFd[1]);
    int committed = 0;
    char c;
    while (committed < 40 && ::read(pipeFd[0], &c, 1) == 1) ++committed;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeFd[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    ASSERT_EQ(committed, 40);

    {
        SQLite::Database db(archive, SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    RecordSource rs(archive, "KASHF");
    long n = 0;
    while (!rs.eof()) {
        for (int i = 0; i < kFields; ++i) {
            ASSERT_EQ(rs.field("F" + std::to_string(i)),
                      std::to_string(n) + "|" + std::to_string(i) + std::string(40, 'x'));
        }
        ++n;
        rs.moveNext();
    }
    EXPECT_GE(n, committed);  // every record reported as stored is there
}

}  // namespace
