// Databases that cannot take a record: damaged ones and those on a read-only medium are
// opened for reading and refuse every write with a plain description; the journal of owed
// writes is stored with the record or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSource.h"

namespace fs = std::filesystem;
using platform::RuntimeError;
using platform::db::JournalEntry;
using platform::db::RecordSource;
using platform::db::TableDef;
using ::testing::HasSubstr;

namespace {

class Stores : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morvak-stores-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override { fs::remove_all(root); }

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

template <class F>
void expectRefused(F&& write, const std::string& text) {
    try {
        write();
        ADD_FAILURE() << "the write went through";
    } catch (const RuntimeError& e) {
        EXPECT_THAT(e.what(), HasSubstr(text));
    }
}

TEST_F(Stores, ADamagedDatabaseIsFoundAtOpenAndTakesNothingNew) {
    const std::string path = make("Kashf.mdb", 40);
    {
        // Garbage over the middle of the table's pages; the header stays readable.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
        const std::string junk(3000, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    RecordSource rs(path, "KASHF");
    EXPECT_TRUE(rs.damaged());
    EXPECT_THAT(rs.writeRefusal(), HasSubstr(path));
    EXPECT_THAT(rs.writeRefusal(), HasSubstr("damaged"));
    expectRefused(
        [&] {
            rs.addNew();
            rs.setField("yymmddttgg", "99");
            rs.update();
        },
        "damaged");
    rs.cancelUpdate();
    // Another source of the same file in this run knows it too.
    RecordSource again(path, "KASHF");
    EXPECT_TRUE(again.damaged());
    EXPECT_FALSE(RecordSource(make("Good.mdb", 40), "KASHF").damaged());
}

TEST_F(Stores, TheJournalIsStoredWithTheRecordOrNotAtAll) {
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
}

TEST_F(Stores, ADatabaseOnAReadOnlyMediumOpensForBrowsing) {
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
        EXPECT_THAT(rs.writeRefusal(), HasSubstr("read-only"));
        EXPECT_FALSE(rs.damaged());
        expectRefused(
            [&] {
                rs.addNew();
                rs.update();
            },
            "read-only");
        rs.cancelUpdate();
    }
    ::umount(folder.c_str());
}

}  // namespace
