#include "records/FirstRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "records/messages.h"
#include "support/OwnMounts.h"

namespace fs = std::filesystem;
using platform::RuntimeError;
using platform::db::RecordSource;
using ::testing::HasSubstr;

namespace {

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morvak-first-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        drive = std::string(name) + "/";
    }
    void TearDown() override { fs::remove_all(drive); }

    // Every folder, and every file with its size, modification time and content.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(drive)) {
            if (!e.is_regular_file()) {
                all[e.path()] = "folder";
                continue;
            }
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            std::ostringstream state;
            state << st.st_size << " " << st.st_mtim.tv_sec << "." << st.st_mtim.tv_nsec << " ";
            std::ifstream in(e.path(), std::ios::binary);
            state << in.rdbuf();
            all[e.path()] = state.str();
        }
        return all;
    }

    std::string at(const std::string& windowsPath) const {
        return platform::files::resolvePath(drive + windowsPath);
    }

    std::string drive;
};

TEST_F(FirstRunTest, CreatesEveryDatabaseAndFolderWithItsDefaults) {
    const auto result = records::ensureFirstRun(drive);
    EXPECT_FALSE(result.created.empty());

    // The small tables, opened the way the main window names them.
    RecordSource ostan(drive + "MORVAK\\Bank\\Access\\SelectOstan.MDB", "NameOstan");
    EXPECT_EQ(ostan.field("NameOstan"), "DURMEL");
    RecordSource colour(drive + "MORVAK\\Bank\\Access\\BackColor.MDB", "N_BackColor");
    EXPECT_EQ(colour.field("N_BackColor"), "&H00C0C0C0&");
    RecordSource past(drive + "MORVAK\\bank\\access\\PAST.mdb", "Past");
    EXPECT_EQ(past.recordCount(), 1);
    EXPECT_EQ(past.fieldNames().size(), 25u);
    for (const auto& f : past.fieldNames()) EXPECT_EQ(past.field(f), "") << f;
    EXPECT_EQ(past.field("rain12"), "");  // the editor's lower-case spelling reaches RAIN12

    RecordSource id(drive + "MORVAK\\bank\\access\\ID.mdb", "ID");
    EXPECT_EQ(id.recordCount(), 1);
    EXPECT_EQ(id.field("ID"), "1");
    const std::string kashfPath = id.field("TXTPathNameBank1");
    const std::string stationPath = id.field("TXTPathNameBank2");
    EXPECT_EQ(kashfPath, "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    EXPECT_EQ(stationPath, "MORVAK\\Bank\\Station.mdb");

    // The station database at Drive & its path, with the example station.
    RecordSource station(drive + stationPath, "Station");
    EXPECT_EQ(station.recordCount(), 1);
    EXPECT_EQ(station.field("id"), "1");
    EXPECT_EQ(station.field("Sname"), "MEHRABAD AIRPORT");
    EXPECT_EQ(station.field("NumCod"), "40754");
    EXPECT_EQ(station.field("Txtcod"), "OIII");
    EXPECT_EQ(station.field("txtq1"), "35");
    EXPECT_EQ(station.field("txtq2"), "41");
    EXPECT_EQ(station.field("txth"), "1191");
    EXPECT_EQ(station.field("Stype"), "ايستگاه 24 ساعته");
    EXPECT_EQ(station.field("type Psang") + station.field("type Pnegar"), "10");
    for (int i = 1; i <= 8; ++i) {
        const std::string observer = (i <= 6 ? "OBSERVER" : "Observer") + std::to_string(i);
        // As the station settings store a name left empty.
        EXPECT_EQ(station.field(observer), records::kOnDutyObserver) << observer;
    }
    // Every stored limit is a number, and they are ordered: absolute maximum >= maximum
    // >= minimum >= absolute minimum.
    for (int k = 1; k <= 9; ++k) {
        double previous = 1e9;
        for (const auto& f : records::stationLimitFields(k)) {
            const auto v = platform::text::toNumber(station.field(f));
            ASSERT_TRUE(v.has_value()) << f << " holds \"" << station.field(f) << "\"";
            EXPECT_LE(*v, previous) << f;
            previous = *v;
        }
    }
    // The limits that have no field are not columns of the table.
    for (const char* none : {"txtmin3", "txtminm3", "txtmin8", "txtminm8", "txtmin9"})
        EXPECT_FALSE(station.hasField(none)) << none;

    // The observation database at Drive & its path: empty, all 98 fields in order.
    RecordSource kashf(drive + kashfPath, "KASHF");
    EXPECT_TRUE(kashf.bof() && kashf.eof());
    EXPECT_EQ(kashf.fieldNames(), records::kashfFieldNames());
    EXPECT_THAT(kashf.queryPlan(platform::db::Criterion::startsWith("yymmddttgg", "10091206")),
                HasSubstr("INDEX"));

    for (const char* folder : {"MORVAK\\BANK\\OIII\\ACCESS", "MORVAK\\BANK\\OIII\\TEXT\\KASHF",
                               "MORVAK\\BANK\\OIII\\TEXT\\SCDATA"})
        EXPECT_TRUE(platform::files::isFolder(drive + folder)) << folder;
}

TEST_F(FirstRunTest, SecondRunChangesNothing) {
    records::ensureFirstRun(drive);
    const auto before = snapshot();
    const auto result = records::ensureFirstRun(drive);
    EXPECT_TRUE(result.created.empty());
    EXPECT_EQ(snapshot(), before);  // also: no journal files left behind
}

TEST_F(FirstRunTest, ALaterRunMakesNothingAndListsWhatIsMissing) {
    records::ensureFirstRun(drive);
    // Another spelling of an existing file is the same file, not a missing one.
    fs::rename(at("MORVAK\\Bank\\Access\\ID.MDB"), at("MORVAK\\Bank\\Access") + "/id.mdb");
    fs::remove(at("MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    fs::remove(at("MORVAK\\Bank\\Access\\BackColor.MDB"));
    fs::remove(at("MORVAK\\Bank\\Station.mdb"));
    const auto before = snapshot();

    const auto result = records::ensureFirstRun(drive);

    EXPECT_TRUE(result.created.empty());
    EXPECT_EQ(snapshot(), before);
    // One notice names them all, each on its line.
    const std::string bank = at("MORVAK\\Bank");
    EXPECT_EQ(result.problems,
              std::vector<std::string>{records::msg::missingDatabases(
                  {bank + "/Access/BackColor.MDB", bank + "/Station.mdb", bank + "/OIII/ACCESS/Kashf.mdb"},
                  at("MORVAK"))});
}

TEST_F(FirstRunTest, AnInterruptedFirstRunLeavesNoHalfTree) {
    // A first run cut off leaves only its temporary folder, which a later start removes;
    // the program folder appears whole or not at all. A hidden folder of the observer's
    // that merely looks alike stays.
    fs::create_directories(drive + ".MORVAK.morvak-tmp-abc123/Bank");
    fs::create_directories(drive + ".MORVAK.backup/Bank");
    const auto result = records::ensureFirstRun(drive);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_TRUE(fs::exists(at("MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb")));
    std::vector<std::string> hidden;
    for (const auto& e : fs::directory_iterator(drive))
        if (e.path().filename().string().rfind(".MORVAK.", 0) == 0) hidden.push_back(e.path().filename());
    EXPECT_EQ(hidden, std::vector<std::string>{".MORVAK.backup"});
}

// A program folder made by hand, or a disk mounted there for the station, that holds nothing of a
// station: what a start makes before it looks (its lock), an interrupted first run of its own, the
// empty lost+found of a disk mounted there. The tree is made in it as in no folder; what stood
// there stays.
struct Empty {
    const char* name;
    std::function<void(const fs::path& program)> make;
    std::vector<std::string> stays;  // below the program folder
};

const Empty kEmptyFolders[] = {
    {"Nothing", [](const fs::path& p) { fs::create_directory(p); }, {}},
    {"TheLockAlone",
     [](const fs::path& p) {
         fs::create_directory(p);
         std::ofstream(p / "morvak.lock");
     },
     {"morvak.lock"}},
    {"AnInterruptedBuildInIt",
     [](const fs::path& p) {
         fs::create_directories(p / ".Bank.morvak-tmp-Q1w2E3" / "Access");
         std::ofstream(p / ".Bank.morvak-tmp-Q1w2E3" / "Access" / "ID.MDB") << "half built";
         std::ofstream(p / "Morvak.Lock");
     },
     {"Morvak.Lock"}},
};

void expectWholeTree(const std::string& drive, const records::FirstRunResult& result) {
    EXPECT_THAT(result.problems, ::testing::IsEmpty());
    EXPECT_FALSE(result.created.empty());
    for (const char* file : {"MORVAK\\Bank\\Access\\ID.MDB", "MORVAK\\Bank\\Access\\BackColor.MDB",
                             "MORVAK\\Bank\\Access\\SelectOstan.MDB", "MORVAK\\bank\\access\\PAST.mdb",
                             "MORVAK\\Bank\\Station.mdb", "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb"})
        EXPECT_TRUE(platform::files::isFile(drive + file)) << file;
    for (const char* folder : {"MORVAK\\BANK\\OIII\\TEXT\\KASHF", "MORVAK\\BANK\\OIII\\TEXT\\SCDATA"})
        EXPECT_TRUE(platform::files::isFolder(drive + folder)) << folder;
    RecordSource station(drive + "MORVAK\\Bank\\Station.mdb", "Station");
    EXPECT_EQ(station.field("Txtcod"), "OIII");
}

TEST_F(FirstRunTest, AProgramFolderThatHoldsNothingIsAFirstRun) {
    for (const Empty& e : kEmptyFolders) {
        SCOPED_TRACE(e.name);
        const fs::path program = fs::path(drive) / "MORVAK";
        e.make(program);
        const auto result = records::ensureFirstRun(drive);
        expectWholeTree(drive, result);
        std::vector<std::string> top;
        for (const auto& entry : fs::directory_iterator(program)) top.push_back(entry.path().filename());
        std::sort(top.begin(), top.end());
        std::vector<std::string> expected = e.stays;
        expected.push_back("Bank");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(top, expected);  // the interrupted build gone, nothing beside the tree
        // The next start finds the tree whole and makes nothing.
        const auto again = records::ensureFirstRun(drive);
        EXPECT_TRUE(again.created.empty());
        EXPECT_THAT(again.problems, ::testing::IsEmpty());
        fs::remove_all(program);
    }
}

// A disk mounted on the program folder for the station: the tree is made on the disk, with the
// file system's own lost+found beside it.
TEST_F(FirstRunTest, AnEmptyDiskMountedOnTheProgramFolderIsAFirstRun) {
    const fs::path program = fs::path(drive) / "MORVAK";
    fs::create_directory(program);
    testsupport::inOwnMounts([&] {
        if (::mount("tmpfs", program.c_str(), "tmpfs", 0, "mode=0755") != 0)
            throw testsupport::NoMountsHere(std::string("mount refused: ") + std::strerror(errno));
        ::mkdir((program / "lost+found").c_str(), 0700);
        struct stat disk {};
        ::stat(program.c_str(), &disk);
        const auto result = records::ensureFirstRun(drive);
        std::string problems;
        if (!result.problems.empty()) problems += "refused: " + result.problems[0] + "; ";
        for (const char* file : {"Bank/Access/ID.MDB", "Bank/Station.mdb", "Bank/OIII/ACCESS/Kashf.mdb"}) {
            struct stat st {};
            if (::stat((program / file).c_str(), &st) != 0)
                problems += std::string("missing ") + file + "; ";
            else if (st.st_dev != disk.st_dev)
                problems += std::string("not on the disk: ") + file + "; ";
        }
        if (!fs::is_directory(program / "lost+found")) problems += "lost+found gone; ";
        return problems;
    });
}

// Anything of a station in the folder (its tree, its logs, what a run kept aside, its bulletins, a
// clean end's note, a last run that held databases there): nothing is made, and one notice names
// every database missing and says that a new installation starts from an empty folder.
TEST_F(FirstRunTest, AFolderHoldingAnythingOfAStationIsNeverTakenForANewOne) {
    struct Row {
        const char* name;
        std::function<void(const fs::path& program)> make;
        bool lastEndNamedDatabases = false;
    };
    auto file = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    };
    const Row rows[] = {
        {"AnEmptyBankFolder", [](const fs::path& p) { fs::create_directories(p / "BANK"); }},
        {"TextLogsOnly",
         [&](const fs::path& p) { file(p / "BANK" / "OIII" / "TEXT" / "KASHF" / "K754.dat"); }},
        {"AKeptFolder", [&](const fs::path& p) { file(p / "KEPT-20240301-101500" / "Kashf.mdb"); }},
        {"ABulletin", [&](const fs::path& p) { file(p / "METAR.DAT"); }},
        {"ACleanEndsNoteLeft", [&](const fs::path& p) { file(p / "morvak.closed"); }},
        {"ALostAndFoundNotOnADisk", [](const fs::path& p) { fs::create_directories(p / "lost+found"); }},
        {"TheLockOfARunThatHeldDatabases", [&](const fs::path& p) { file(p / "morvak.lock"); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path program = fs::path(drive) / "MORVAK";
        fs::create_directory(program);
        r.make(program);
        const auto before = snapshot();
        const auto result = records::ensureFirstRun(drive, r.lastEndNamedDatabases);
        EXPECT_TRUE(result.created.empty());
        EXPECT_EQ(snapshot(), before);
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0],
                  records::msg::missingDatabases(
                      {at("MORVAK\\Bank\\Access\\SelectOstan.MDB"), at("MORVAK\\Bank\\Access\\BackColor.MDB"),
                       at("MORVAK\\bank\\access\\PAST.mdb"), at("MORVAK\\Bank\\Access\\ID.MDB")},
                      program.string()));
        fs::remove_all(program);
    }
}

TEST_F(FirstRunTest, StationCodesThatCannotNameAFileAreListedNotFatal) {
    try {
        records::ensureFirstRun(drive + "missing");
        FAIL() << "ran on a missing drive root";
    } catch (const RuntimeError& e) {
        // Told in Persian, naming the folder.
        EXPECT_EQ(e.what(), platform::files::msg::pathNotFound(drive + "missing/"));
    }
    EXPECT_FALSE(fs::exists(drive + "missing"));

    records::ensureFirstRun(drive);
    {
        RecordSource station(drive + "MORVAK\\Bank\\Station.mdb", "Station");
        station.setField("Txtcod", "..");
        station.setField("NumCod", "4/754");
        station.close();
    }
    const auto result = records::ensureFirstRun(drive);
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_THAT(result.problems[0], HasSubstr("( .. )"));
    EXPECT_THAT(result.problems[1], HasSubstr("( 4/754 )"));
    EXPECT_THROW(records::stationFolder(drive, "OI/I"), RuntimeError);
    EXPECT_EQ(records::stationFolder(drive, "OIIIX"), at("MORVAK\\BANK\\OIII"));
    for (const char* bad : {"", "  ", "O/I", "O\\I", "O.I", "O\tI"})
        EXPECT_NE(records::stationCodeProblem(bad), "") << bad;
    EXPECT_EQ(records::stationCodeProblem("OIII"), "");
}

TEST(KashfFieldsTest, NinetyEightDistinctFieldsWithTheirWidths) {
    std::set<std::string> names;
    int filled = 0;
    for (const auto& f : records::kKashfFields) {
        names.insert(platform::text::upper(f.name));
        if (f.fill > 0) ++filled;
        // A field is never filled beyond what it keeps.
        if (f.width > 0 && f.fill > 0) {
            EXPECT_LE(f.fill, f.width) << f.name;
        }
    }
    EXPECT_EQ(names.size(), 98u);
    EXPECT_EQ(filled, 85);
}

}  // namespace
