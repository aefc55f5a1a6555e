#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/files/MountTable.h"
#include "platform/files/messages.h"
#include "support/OlderKernel.h"
#include "support/OwnMounts.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <strings.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
namespace files = platform::files;
using ::testing::HasSubstr;

namespace {

class TempRoot : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morvak-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string at(const std::string& rel) const { return root + "/" + rel; }
    void touch(const std::string& rel, const std::string& bytes = "") {
        fs::create_directories(fs::path(at(rel)).parent_path());
        std::ofstream(at(rel), std::ios::binary) << bytes;
    }
    std::string bytesOf(const std::string& rel) const {
        std::ifstream in(at(rel), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> entries(const std::string& rel) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(at(rel))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root;
};

// Runs `body` in a child process whose files may not grow past `limit` bytes; returns the
// child's exit code. The body returns 0 when the write failed as it should.
int withFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        int code = 99;
        try {
            code = body();
        } catch (...) {
            code = 98;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// ---- paths ----

using ResolveTest = TempRoot;

TEST_F(ResolveTest, MatchesEachPartOnDiskWhateverItsSpelling) {
    touch("Morvak/Bank/OIII/TEXT/KASHF/Kashf123.dat");
    touch("Morvak/Bank/Access/ID.MDB");
    struct Case {
        std::string given;
        std::string expected;
    } cases[] = {
        {"MORVAK\\BANK\\OIII\\Text\\kashf\\KASHF123.DAT", "Morvak/Bank/OIII/TEXT/KASHF/Kashf123.dat"},
        {"morvak/bank\\access/id.mdb", "Morvak/Bank/Access/ID.MDB"},
        {"MORVAK\\\\Bank\\.\\Access\\..\\Access\\Id.Mdb", "Morvak/Bank/Access/ID.MDB"},
        // Missing parts keep the spelling given; the existing ones take the disk's.
        {"MORVAK\\BANK\\OIMM\\TEXT\\New.DAT", "Morvak/Bank/OIMM/TEXT/New.DAT"},
        {"MORVAK\\Bank\\Access\\ID.MDB\\inside", "Morvak/Bank/Access/ID.MDB/inside"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::resolvePath(root + "/" + c.given), at(c.expected)) << c.given;
    }
    EXPECT_EQ(files::resolveUnder(at("MORVAK"), "\\bank\\oiii\\TEXT\\KASHF\\KASHF123.DAT"),
              at("Morvak/Bank/OIII/TEXT/KASHF/Kashf123.dat"));
}

// A path already found on disk comes back as it is; any other way of writing the same file
// still takes the rule for "." and ".." parts, never the way the system would follow them.
TEST_F(ResolveTest, ARealPathResolvesToItselfAndEveryOtherWritingToIt) {
    touch("d/x.dat", "here");
    touch("e/x.dat", "elsewhere");
    fs::create_directories(at("d/sub"));
    fs::create_directory_symlink(at("e/f"), at("d/link"));
    fs::create_directories(at("e/f"));
    const std::string real = at("d/x.dat");
    for (const std::string& given : {real, at("d//x.dat"), at("d/./x.dat"), at("d/sub/../x.dat"),
                                     at("d/link/../x.dat"), root + "/d\\x.dat", at("D/X.DAT")}) {
        EXPECT_EQ(files::resolvePath(given), real) << given;
    }
    EXPECT_EQ(files::resolvePath(at("d/")), at("d"));
    EXPECT_EQ(files::resolvePath(at("d/sub/..")), at("d"));
    EXPECT_EQ(files::resolvePath(at("d/link/..")), at("d"));
}

TEST_F(ResolveTest, TwoSpellingsOnDiskGiveAStableChoice) {
    touch("d/ID.MDB", "upper");
    touch("d/id.mdb", "lower");
    EXPECT_EQ(files::resolvePath(at("d/id.mdb")), at("d/id.mdb"));  // the exact one
    EXPECT_EQ(files::resolvePath(at("d/ID.MDB")), at("d/ID.MDB"));
    EXPECT_EQ(files::resolvePath(at("d/Id.Mdb")), at("d/ID.MDB"));  // first in byte order
}

// A spelling found once is remembered, but never past a change on disk.
// The program's own folders below its folder, asked in another letter case, are found as the
// program makes them, at their own depth only, before a twin spelled as asked; where that spelling
// is not on disk, the one asked is, and then the folder is listed as for any other name.
TEST_F(ResolveTest, TheProgramsOwnFoldersAreFoundAsItMakesThem) {
    touch("MORVAK/Bank/Access/ID.MDB");
    touch("MORVAK/BANK/Access/ID.MDB");  // a twin, first in byte order
    touch("MORVAK/Bank/OIII/ACCESS/Kashf.mdb");
    touch("MORVAK/Bank/OIII/access/Kashf.mdb");  // not the program's own folder there
    touch("MORVAK/Other/x.dat");
    files::setOwnFolders({"Bank", "Bank/Access"});
    files::setWriteRoot(at("MORVAK"));
    const platform::ScopeExit back([] {
        files::setWriteRoot("");
        files::setOwnFolders({});
    });
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"MORVAK/bank/access/ID.MDB", "MORVAK/Bank/Access/ID.MDB"},
        {"MORVAK/BANK/Access/ID.MDB", "MORVAK/Bank/Access/ID.MDB"},  // as made, before as spelled
        {"MORVAK/bank/OIII/Access/Kashf.mdb", "MORVAK/Bank/OIII/ACCESS/Kashf.mdb"},
        {"MORVAK/OTHER/x.dat", "MORVAK/Other/x.dat"},
    };
    for (const bool event : {false, true}) {
        const std::optional<files::PlacesFoundOnce> once =
            event ? std::make_optional<files::PlacesFoundOnce>() : std::nullopt;
        for (const Case& c : cases) EXPECT_EQ(files::resolvePath(at(c.asked)), at(c.found)) << c.asked;
    }
    fs::remove_all(at("MORVAK/Bank"));
    EXPECT_EQ(files::resolvePath(at("MORVAK/bank/access/ID.MDB")), at("MORVAK/BANK/Access/ID.MDB"));
}

// A folder of the program's own is found and written as the program makes it, beside a twin spelled
// as asked. Found so in one save, it is looked for again at the next: the folder renamed, or another
// put in its place, between two saves is the one found and written.
TEST_F(ResolveTest, AnOwnFolderFoundInOneSaveIsLookedForAgainAtTheNext) {
    touch("MORVAK/Bank/Access/x.dat", "own\r\n");
    touch("MORVAK/BANK/Access/x.dat", "twin\r\n");
    files::setOwnFolders({"Bank", "Bank/Access"});
    files::setWriteRoot(at("MORVAK"));
    const platform::ScopeExit back([] {
        files::setWriteRoot("");
        files::setOwnFolders({});
    });
    const std::string asked = root + "/MORVAK\\BANK\\ACCESS\\x.dat";
    struct Step {
        const char* change;
        std::function<void()> make;
        const char* found;
    } steps[] = {
        {"none", [] {}, "MORVAK/Bank/Access/x.dat"},
        {"the folder renamed", [&] { fs::rename(at("MORVAK/Bank"), at("MORVAK/Old")); },
         "MORVAK/BANK/Access/x.dat"},
        {"another put in its place", [&] { touch("MORVAK/Bank/Access/x.dat", "new\r\n"); },
         "MORVAK/Bank/Access/x.dat"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        for (int save = 0; save < 2; ++save) {
            const files::PlacesFoundOnce once;
            EXPECT_EQ(files::resolvePath(asked), at(step.found));
            files::appendLine(asked, "line");
            EXPECT_EQ(files::resolvePath(asked), at(step.found));
        }
    }
    EXPECT_EQ(bytesOf("MORVAK/Old/Access/x.dat"), "own\r\nline\r\nline\r\n");
    EXPECT_EQ(bytesOf("MORVAK/BANK/Access/x.dat"), "twin\r\nline\r\nline\r\n");
    EXPECT_EQ(bytesOf("MORVAK/Bank/Access/x.dat"), "new\r\nline\r\nline\r\n");
}

TEST_F(ResolveTest, APathFoundOnceFollowsTheDiskWhenItChanges) {
    touch("M/Bank/Access/PAST.mdb");
    const std::string asked = root + "/M/BANK/access/past.MDB";
    ASSERT_EQ(files::resolvePath(asked), at("M/Bank/Access/PAST.mdb"));
    // The folder renamed to another spelling.
    fs::rename(at("M/Bank"), at("M/bank"));
    EXPECT_EQ(files::resolvePath(asked), at("M/bank/Access/PAST.mdb"));
    // The exact spelling made beside it wins, as it would have the first time.
    touch("M/BANK/access/past.MDB");
    EXPECT_EQ(files::resolvePath(asked), asked);
    // Gone altogether: the rest keeps the spelling given.
    fs::remove_all(at("M"));
    touch("M/Other.dat");
    EXPECT_EQ(files::resolvePath(asked), at("M/BANK/access/past.MDB"));
    EXPECT_EQ(files::resolvePath(root + "/m/other.DAT"), at("M/Other.dat"));
}

// A remembered spelling answers as a fresh look-up would, whichever way the path is written.
TEST_F(ResolveTest, ASecondSpellingBesideARememberedOneIsFoundByEveryWayOfAsking) {
    touch("d/Kashf.mdb", "old");
    // A folder long still: what is found in it is remembered.
    const timespec past[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, at("d").c_str(), past, 0), 0);
    const std::string asked = at("d/kashf.mdb");
    ASSERT_EQ(files::resolvePath(asked), at("d/Kashf.mdb"));
    ASSERT_EQ(files::resolvePath(asked), at("d/Kashf.mdb"));
    touch("d/KASHF.MDB", "new");
    const std::string fresh = files::resolvePath(at("d/./kashf.mdb"));
    EXPECT_EQ(fresh, at("d/KASHF.MDB"));  // first in byte order
    EXPECT_EQ(files::resolvePath(asked), fresh);
    EXPECT_EQ(files::resolvePath(at("d/../d/kashf.mdb")), fresh);
    // Taken away again: the one left.
    fs::remove(at("d/KASHF.MDB"));
    EXPECT_EQ(files::resolvePath(asked), at("d/Kashf.mdb"));
}

// From one event to the next a spelling never answers otherwise than a fresh look-up: each
// change is made at once after the answer was given.
TEST_F(ResolveTest, ASpellingRememberedAcrossEventsFollowsEveryChangeOnItsWay) {
    const std::string asked = root + "/M/BANK/access/past.MDB";
    auto inEvents = [&](const std::string& path) {
        std::string answer;
        for (int i = 0; i < 3; ++i) {
            const files::PlacesFoundOnce once;
            answer = files::resolvePath(path);
        }
        return answer;
    };
    // Asked as spelled on disk (as the program asks, with its own separator); then only
    // another spelling is there.
    touch("E/Past.mdb");
    EXPECT_EQ(inEvents(root + "/E\\Past.mdb"), at("E/Past.mdb"));
    fs::rename(at("E/Past.mdb"), at("E/PAST.mdb"));
    EXPECT_EQ(inEvents(root + "/E\\Past.mdb"), at("E/PAST.mdb"));
    touch("M/Bank/Access/PAST.mdb");
    EXPECT_EQ(inEvents(asked), at("M/Bank/Access/PAST.mdb"));
    // A name made beside one on the way, first in byte order.
    fs::create_directories(at("M/Bank/ACCESS"));
    EXPECT_EQ(inEvents(asked), at("M/Bank/ACCESS/past.MDB"));
    fs::remove(at("M/Bank/ACCESS"));
    EXPECT_EQ(inEvents(asked), at("M/Bank/Access/PAST.mdb"));
    // Names that are not of the spelling asked change nothing.
    touch("M/Bank/Access/Other.dat");
    touch("M/Bank/Other.dat");
    EXPECT_EQ(inEvents(asked), at("M/Bank/Access/PAST.mdb"));
    // The file itself renamed in letter case.
    fs::rename(at("M/Bank/Access/PAST.mdb"), at("M/Bank/Access/Past.mdb"));
    EXPECT_EQ(inEvents(asked), at("M/Bank/Access/Past.mdb"));
    // A folder above every decided name moved away, and another put where it was.
    fs::rename(at("M"), at("Old"));
    touch("M/bank/ACCESS/PAST.MDB");
    EXPECT_EQ(inEvents(asked), at("M/bank/ACCESS/PAST.MDB"));
    // The whole tree gone.
    fs::remove_all(at("M"));
    EXPECT_EQ(inEvents(asked), asked);
}

// An event that asks for many paths answers each as a fresh look-up would, asked once or
// again; the next event, whose answers take the room of the last one's, finds each afresh.
TEST_F(ResolveTest, ManyPathsInAnEventAreEachFoundAndTheNextEventLooksAgain) {
    constexpr int kFolders = 12, kFiles = 25;
    auto name = [](int folder, int file) {
        return "Sub" + std::to_string(folder) + "/Data" + std::to_string(file) + ".dat";
    };
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    for (int d = 0; d < kFolders; ++d)
        for (int f = 0; f < kFiles; ++f) touch("T/" + name(d, f));
    auto everyAnswer = [&](const std::string& on) {
        const files::PlacesFoundOnce once;
        for (int pass = 0; pass < 2; ++pass)
            for (int d = 0; d < kFolders; ++d)
                for (int f = 0; f < kFiles; ++f)
                    ASSERT_EQ(files::resolvePath(root + "/t\\" + upper(name(d, f))),
                              at(on + "/" + name(d, f)))
                        << "pass " << pass << ", " << name(d, f);
    };
    everyAnswer("T");
    // Between two events the top folder takes another spelling: no answer of the last event
    // is given again.
    fs::rename(at("T"), at("t"));
    everyAnswer("t");
}

// What is made, taken away or renamed in a folder since its names were listed is found as a
// fresh look-up would find it, in an event or outside one.
TEST_F(ResolveTest, NamesMadeOrTakenAwayInAFolderListedOnceAreFound) {
    touch("p/d/Kashf.mdb");
    for (const bool inEvent : {true, false}) {
        SCOPED_TRACE(inEvent ? "in an event" : "outside an event");
        auto resolved = [&](const std::string& asked) {
            std::optional<files::PlacesFoundOnce> once;
            if (inEvent) once.emplace();
            return files::resolvePath(root + "/P\\D\\" + asked);
        };
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(resolved("kashf.mdb"), at("p/d/Kashf.mdb"));
            ASSERT_EQ(resolved("new.dat"), at("p/d/new.dat"));
        }
        touch("p/d/NEW.DAT");
        EXPECT_EQ(resolved("new.dat"), at("p/d/NEW.DAT"));
        touch("p/d/New.dat");
        EXPECT_EQ(resolved("new.dat"), at("p/d/NEW.DAT"));  // first in byte order
        fs::remove(at("p/d/NEW.DAT"));
        EXPECT_EQ(resolved("new.dat"), at("p/d/New.dat"));
        fs::rename(at("p/d/New.dat"), at("p/d/new.dat"));
        EXPECT_EQ(resolved("NEW.dat"), at("p/d/new.dat"));
        fs::remove(at("p/d/new.dat"));
        EXPECT_EQ(resolved("new.dat"), at("p/d/new.dat"));
        EXPECT_FALSE(fs::exists(at("p/d/new.dat")));
        fs::rename(at("p/d/Kashf.mdb"), at("p/d/KASHF.MDB"));
        EXPECT_EQ(resolved("kashf.mdb"), at("p/d/KASHF.MDB"));
        fs::rename(at("p/d/KASHF.MDB"), at("p/d/Kashf.mdb"));
    }
    // The folder above moved away and another put in its place: the names are its own.
    fs::rename(at("p"), at("q"));
    touch("p/d/NEW.DAT");
    for (int i = 0; i < 2; ++i) {
        const files::PlacesFoundOnce once;
        EXPECT_EQ(files::resolvePath(root + "/P\\D\\new.dat"), at("p/d/NEW.DAT"));
    }
}

// A data folder gains a file a day: its names take many reads of the folder, and a name in the
// last of them is found as surely as one in the first, in an event or not.
TEST_F(ResolveTest, ANameIsFoundInAFolderTooLargeToListAtOnce) {
    fs::create_directories(at("SCDATA"));
    constexpr int kNames = 3000;
    auto name = [](int i) { return "S754" + std::to_string(100000 + i) + "IT.DAT"; };
    for (int i = 0; i < kNames; ++i) std::ofstream(at("SCDATA/" + name(i)));
    for (const bool inEvent : {false, true}) {
        SCOPED_TRACE(inEvent ? "in an event" : "outside an event");
        std::optional<files::PlacesFoundOnce> once;
        if (inEvent) once.emplace();
        for (int i = 0; i < kNames; i += 97) {
            std::string lower = name(i);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(files::resolvePath(root + "/scdata\\" + lower), at("SCDATA/" + name(i)));
        }
    }
}

TEST_F(ResolveTest, RelativePartMayNotClimbOutOfItsBase) {
    touch("MORVAK/x.dat");
    EXPECT_EQ(files::resolveUnder(at("MORVAK"), "BANK\\..\\X.DAT"), at("MORVAK/x.dat"));
    try {
        files::resolveUnder(at("MORVAK"), "BANK\\..\\..\\etc\\passwd");
        FAIL() << "climbed out";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.what(), files::msg::pathNotFound("BANK\\..\\..\\etc\\passwd"));
    }
}

TEST(DriveRootTest, ProgramFolderIsTheDriveRootAndMorvak) {
    EXPECT_EQ(files::programFolder("/tmp/x/"), "/tmp/x/MORVAK");
    EXPECT_EQ(files::programFolder("/tmp/x"), "/tmp/x/MORVAK");
    const std::string drive = files::defaultDriveRoot();
    ASSERT_FALSE(drive.empty());
    EXPECT_EQ(drive.back(), '/');
}

// ---- text files ----

using TextFileTest = TempRoot;

TEST_F(TextFileTest, PersianNameIsOneBytePerCharacterAndReadsBackEqual) {
    touch("MORVAK/keep");
    const std::string name = "ديدبان كشيك احمد";  // 16 characters
    const std::string path = at("MORVAK/Observers.TXT");
    files::appendLine(path, name);
    files::appendLine(path, "SYNOP    40754");

    const std::string bytes = bytesOf("MORVAK/Observers.TXT");
    ASSERT_EQ(bytes.size(), 16u + 2u + 14u + 2u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xED);  // yeh in code page 1256
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0xC7);  // alef
    EXPECT_EQ(bytes.substr(16, 2), "\r\n");
    EXPECT_EQ(bytes.substr(32, 2), "\r\n");
    EXPECT_EQ(files::readLines(path), (std::vector<std::string>{name, "SYNOP    40754"}));
    EXPECT_EQ(files::readWholeFile(path), name + "\r\nSYNOP    40754\r\n");
}

TEST_F(TextFileTest, AppendFindsTheFileWhateverItsSpelling) {
    touch("MORVAK/BANK/OIII/TEXT/KASHF/Kashf123.dat", "first\r\n");
    files::appendLine(root + "/MORVAK\\BANK\\OIII\\TEXT\\KASHF\\KASHF123.DAT", "second");
    EXPECT_EQ(entries("MORVAK/BANK/OIII/TEXT/KASHF"), std::vector<std::string>{"Kashf123.dat"});
    EXPECT_EQ(bytesOf("MORVAK/BANK/OIII/TEXT/KASHF/Kashf123.dat"), "first\r\nsecond\r\n");
}

TEST_F(TextFileTest, MissingFoldersAreCreatedOnlyInsideTheGivenTree) {
    touch("MORVAK/keep");
    const std::string program = at("MORVAK");
    const std::string log = root + "/MORVAK\\BANK\\OIMM\\TEXT\\KASHF\\KASHF754.dat";

    // Without a tree nothing is created.
    try {
        files::appendLine(log, "line");
        FAIL() << "appended into a missing folder";
    } catch (const platform::RuntimeError& e) {
        EXPECT_THAT(e.what(), HasSubstr(files::msg::pathNotFound("")));
    }
    EXPECT_FALSE(fs::exists(at("MORVAK/BANK")));

    // A path outside the tree is refused even when a tree is given.
    EXPECT_THROW(files::appendLine(at("elsewhere/x.dat"), "line", program), platform::RuntimeError);
    EXPECT_FALSE(fs::exists(at("elsewhere")));

    files::appendLine(log, "line", program);
    EXPECT_EQ(bytesOf("MORVAK/BANK/OIMM/TEXT/KASHF/KASHF754.dat"), "line\r\n");
}

TEST_F(TextFileTest, FailedAppendLeavesNoHalfLine) {
    touch("MORVAK/log.dat", "01234567\r\n");
    const std::string path = at("MORVAK/log.dat");
    const int code = withFileSizeLimit(16, [&] {
        try {
            files::appendLine(path, std::string(40, 'x'));
        } catch (const platform::RuntimeError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(bytesOf("MORVAK/log.dat"), "01234567\r\n");
}

TEST_F(TextFileTest, WholeFileWriteReplacesTheFileAndLeavesNoTemporary) {
    touch("MORVAK/SYNOP.DAT", "old bulletin\r\n");
    files::writeLines(root + "/MORVAK\\synop.dat", {"ZCZC", "SMIR46 OIII 120600", "NNNN"});
    EXPECT_EQ(bytesOf("MORVAK/SYNOP.DAT"), "ZCZC\r\nSMIR46 OIII 120600\r\nNNNN\r\n");
    EXPECT_EQ(entries("MORVAK"), std::vector<std::string>{"SYNOP.DAT"});
}

TEST_F(TextFileTest, FailedWholeFileWriteKeepsTheOldFile) {
    const std::string old(100, 'o');
    touch("MORVAK/METAR.DAT", old);
    const std::string path = at("MORVAK/METAR.DAT");
    const int code = withFileSizeLimit(1000, [&] {
        try {
            files::writeWholeFile(path, std::string(5000, 'n'));
        } catch (const platform::RuntimeError& e) {
            return std::string(e.what()).empty() ? 2 : 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(bytesOf("MORVAK/METAR.DAT"), old);
    EXPECT_EQ(entries("MORVAK"), std::vector<std::string>{"METAR.DAT"});
}

TEST_F(TextFileTest, ReadingAMissingFileOrFolderIsAClearError) {
    touch("MORVAK/keep");
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {at("MORVAK/nothing.dat"), files::msg::fileNotFound(at("MORVAK/nothing.dat"))},
        {at("MORVAK"), files::msg::isFolder(at("MORVAK"))},
    };
    for (const auto& c : cases) {
        try {
            files::readWholeFile(c.path);
            ADD_FAILURE() << c.path;
        } catch (const platform::RuntimeError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(TextFileTest, LinesSplitOnEveryKindOfLineEnd) {
    touch("a.txt", "one\r\ntwo\nthree\r\r\nlast");
    EXPECT_EQ(files::readLines(at("a.txt")), (std::vector<std::string>{"one", "two", "three", "", "last"}));
}

namespace {

class SafeWrites : public TempRoot {
protected:
    void TearDown() override {
        files::setWriteRoot("");
        files::onUnfinishedLineCut = nullptr;
        TempRoot::TearDown();
    }
};

TEST_F(SafeWrites, AnUnfinishedLineIsCutBackBeforeTheNextAndReported) {
    struct Case {
        const char* before;
        const char* after;
        std::uintmax_t cut;
    } cases[] = {
        {"first\r\nhalf a li", "first\r\nnext\r\n", 9},
        {"first\r\nsecond\r", "first\r\nnext\r\n", 7},
        {"no line end at all", "next\r\n", 18},
        {"first\r\n", "first\r\nnext\r\n", 0},
        {"", "next\r\n", 0},
    };
    // The hook outlives the loop: what it writes to must too.
    std::uintmax_t told = 0;
    files::onUnfinishedLineCut = [&](const std::string& path, std::uintmax_t cut) {
        EXPECT_EQ(path, at("MORVAK/log.dat"));
        told = cut;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        touch("MORVAK/log.dat", c.before);
        told = 0;
        files::appendLine(at("MORVAK/log.dat"), "next");
        EXPECT_EQ(bytesOf("MORVAK/log.dat"), c.after);
        EXPECT_EQ(told, c.cut);
    }
    // A CR LF far back, beyond one block of reading.
    touch("MORVAK/log.dat", "old\r\n" + std::string(10000, 'x'));
    files::appendLine(at("MORVAK/log.dat"), "next");
    EXPECT_EQ(bytesOf("MORVAK/log.dat"), "old\r\nnext\r\n");
    EXPECT_EQ(told, 10000u);
}

TEST_F(SafeWrites, TheFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    touch("MORVAK/log.dat", "01234567\r\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
        files::ignoreFileSizeSignal();
        rlimit rl{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        try {
            files::appendLine(at("MORVAK/log.dat"), std::string(40, 'x'));
        } catch (const platform::RuntimeError& e) {
            // The limit named with its value, and the file.
            ::_exit(e.what() == files::msg::fileSizeLimit(at("MORVAK/log.dat"), 16) ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytesOf("MORVAK/log.dat"), "01234567\r\n");
}

TEST_F(SafeWrites, NamePartsWithControlCharactersAreRefused) {
    touch("MORVAK/a.dat", "x");
    for (std::string bad : {std::string("MORVAK/a\0.dat", 13), std::string("MORVAK/a\x01.dat"),
                            std::string("MORVAK\t/a.dat"), std::string("MORVAK/a.dat\n")}) {
        const std::string path = at(bad);
        EXPECT_THROW(files::resolvePath(path), platform::RuntimeError);
        EXPECT_THROW(files::appendLine(path, "line"), platform::RuntimeError);
        EXPECT_THROW(files::writeWholeFile(path, "text"), platform::RuntimeError);
        EXPECT_THROW(files::isFile(path), platform::RuntimeError);
    }
    EXPECT_EQ(bytesOf("MORVAK/a.dat"), "x");
    EXPECT_EQ(entries("MORVAK"), std::vector<std::string>{"a.dat"});
}

// The checks of the writes, made by the kernel at each open, or without openat2 (an older
// kernel) before it: both ways refuse the same.
class CheckedWrites : public SafeWrites, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SafeWrites::SetUp();
        files::withoutOpenat2ForTests = GetParam();
    }
    void TearDown() override {
        files::withoutOpenat2ForTests = false;
        files::writeFaultForTests = nullptr;
        SafeWrites::TearDown();
    }
    // No two names of one folder below `rel` that differ only in letter case.
    std::vector<std::string> twins(const std::string& rel) const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(at(rel))) {
            for (const auto& other : fs::directory_iterator(e.path().parent_path())) {
                const std::string a = e.path().filename(), b = other.path().filename();
                if (a < b && strcasecmp(a.c_str(), b.c_str()) == 0) found.push_back(e.path().string());
            }
        }
        return found;
    }
};
INSTANTIATE_TEST_SUITE_P(KernelOrNot, CheckedWrites, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CheckedFirst" : "Openat2"; });

// Within a save, a link made in a folder after a check, or the folder put back as a link out,
// is refused at the write all the same.
TEST_P(CheckedWrites, ALinkMadeAfterACheckWithinASaveIsRefused) {
    touch("outside/secret.dat", "keep\r\n");
    touch("outside/d/x.dat", "keep\r\n");
    touch("MORVAK/d/x.dat", "old\r\n");
    files::setWriteRoot(at("MORVAK"));
    const files::PlacesFoundOnce once;
    files::checkWritable(at("MORVAK/d/new.dat"));
    files::appendLine(at("MORVAK/d/x.dat"), "new");
    fs::create_symlink(at("outside/secret.dat"), at("MORVAK/d/new.dat"));
    EXPECT_THROW(files::checkWritable(at("MORVAK/d/new.dat")), platform::RuntimeError);
    EXPECT_THROW(files::appendLine(at("MORVAK/d/new.dat"), "line"), platform::RuntimeError);
    // The folder moved away and a link to another put in its place.
    fs::rename(at("MORVAK/d"), at("moved"));
    fs::create_directory_symlink(at("outside/d"), at("MORVAK/d"));
    EXPECT_THROW(files::appendLine(at("MORVAK/d/x.dat"), "line"), platform::RuntimeError);
    EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
    EXPECT_EQ(bytesOf("outside/d/x.dat"), "keep\r\n");
    EXPECT_EQ(bytesOf("moved/x.dat"), "old\r\nnew\r\n");
}

// A link out put on a file's way between saves, at any height, or in its folder under a new
// name, is refused by the next save.
TEST_P(CheckedWrites, ALinkPutOnTheWayBetweenSavesIsFound) {
    const std::string file = at("top/MORVAK/d/e/x.dat"), beside = at("top/MORVAK/d/e/new.dat");
    struct Case {
        const char* replaced;
        std::function<void()> make;
        std::string written;
    } cases[] = {
        {"the file",
         [&] {
             fs::remove(file);
             fs::create_symlink(at("outside/secret.dat"), file);
         },
         file},
        {"a name not there before", [&] { fs::create_symlink(at("outside/secret.dat"), beside); }, beside},
        {"its folder",
         [&] {
             fs::rename(at("top/MORVAK/d/e"), at("moved"));
             fs::create_directory_symlink(at("outside/top/MORVAK/d/e"), at("top/MORVAK/d/e"));
         },
         file},
        {"a folder above it",
         [&] {
             fs::rename(at("top/MORVAK/d"), at("moved"));
             fs::create_directory_symlink(at("outside/top/MORVAK/d"), at("top/MORVAK/d"));
         },
         beside},
        {"a folder above the program folder",
         [&] {
             fs::rename(at("top"), at("moved"));
             fs::create_directory_symlink(at("outside/top"), at("top"));
         },
         file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replaced);
        for (const char* gone : {"top", "moved", "outside"}) fs::remove_all(at(gone));
        touch("outside/secret.dat", "keep\r\n");
        touch("outside/top/MORVAK/d/e/x.dat", "keep\r\n");
        touch("top/MORVAK/d/e/x.dat");
        files::setWriteRoot(at("top/MORVAK"));
        for (int save = 0; save < 3; ++save) {
            const files::PlacesFoundOnce once;
            files::appendLine(file, "line");
        }
        c.make();
        {
            const files::PlacesFoundOnce once;
            EXPECT_THROW(files::checkWritable(c.written), platform::RuntimeError);
            EXPECT_THROW(files::appendLine(c.written, "line"), platform::RuntimeError);
        }
        EXPECT_THROW(files::appendLine(c.written, "line"), platform::RuntimeError);
        EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
        EXPECT_EQ(bytesOf("outside/top/MORVAK/d/e/x.dat"), "keep\r\n");
        EXPECT_FALSE(fs::exists(at("outside/top/MORVAK/d/e/new.dat")));
    }
    // A new name that is no link is written where it is.
    fs::remove_all(at("top"));
    touch("top/MORVAK/d/e/x.dat");
    for (int save = 0; save < 3; ++save) {
        const files::PlacesFoundOnce once;
        files::appendLine(file, "line");
    }
    const files::PlacesFoundOnce once;
    files::appendLine(beside, "new");
    EXPECT_EQ(bytesOf("top/MORVAK/d/e/new.dat"), "new\r\n");
}

// Beside a file checked in a save, another name in its folder that is a link out is refused, and
// a plain one is written where it is.
TEST_P(CheckedWrites, ALinkBesideACheckedFileIsRefused) {
    touch("outside/secret.dat", "keep\r\n");
    touch("MORVAK/d/x.dat", "old\r\n");
    fs::create_symlink(at("outside/secret.dat"), at("MORVAK/d/link.dat"));
    files::setWriteRoot(at("MORVAK"));
    const files::PlacesFoundOnce once;
    files::checkWritable(at("MORVAK/d/x.dat"));
    EXPECT_THROW(files::checkWritable(at("MORVAK/d/link.dat")), platform::RuntimeError);
    EXPECT_THROW(files::appendLine(at("MORVAK/d/link.dat"), "line"), platform::RuntimeError);
    files::checkWritable(at("MORVAK/d/y.dat"));
    files::appendLine(at("MORVAK/d/y.dat"), "new");
    EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
    EXPECT_EQ(bytesOf("MORVAK/d/y.dat"), "new\r\n");
}

// A file changed after its check within a save in a way the check refuses is refused at its
// write all the same.
TEST_P(CheckedWrites, AFileChangedAfterItsCheckWithinASaveIsRefused) {
    struct Case {
        const char* change;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"nothing", [](const std::string&) {}},
        {"a link out put in its place",
         [&](const std::string& file) {
             fs::remove(file);
             fs::create_symlink(at("outside/secret.dat"), file);
         }},
        {"marked read-only",
         [](const std::string& file) {
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
         }},
        {"a second name",
         [&](const std::string& file) { fs::create_hard_link(file, at("MORVAK/other.dat")); }},
    };
    for (const bool whole : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (whole ? ", written whole" : ", a line appended"));
            fs::remove_all(at("MORVAK"));
            touch("outside/secret.dat", "keep\r\n");
            touch("MORVAK/d/x.dat", "old\r\n");
            files::setWriteRoot(at("MORVAK"));
            const std::string file = at("MORVAK/d/x.dat");
            const files::PlacesFoundOnce once;
            files::checkWritable(file);
            c.make(file);
            auto write = [&] {
                whole ? files::writeWholeFile(file, "new\r\n") : files::appendLine(file, "new");
            };
            if (std::string(c.change) == "nothing") {
                write();
                EXPECT_EQ(bytesOf("MORVAK/d/x.dat"), whole ? "new\r\n" : "old\r\nnew\r\n");
            } else {
                EXPECT_THROW(write(), platform::RuntimeError);
                if (!fs::is_symlink(file)) {
                    EXPECT_EQ(bytesOf("MORVAK/d/x.dat"), "old\r\n");
                }
            }
            EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
        }
    }
}

// A name found free by the check within a save is made by the append only where it is below the
// program folder still; one taken meanwhile is appended to.
TEST_P(CheckedWrites, ANameFoundFreeWithinASaveIsMadeOnlyWhereItWasChecked) {
    struct Case {
        const char* change;
        std::function<void()> make;
        const char* written;  // what the new name holds after the append; nullptr: refused
    } cases[] = {
        {"nothing", [] {}, "new\r\n"},
        {"a link out put at the name",
         [&] { fs::create_symlink(at("outside/secret.dat"), at("MORVAK/d/new.dat")); }, nullptr},
        {"a file put at the name", [&] { touch("MORVAK/d/new.dat", "other\r\n"); }, "other\r\nnew\r\n"},
        {"its folder put back as a link out",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::create_directory_symlink(at("outside/d"), at("MORVAK/d"));
         },
         nullptr},
        {"its folder gone", [&] { fs::remove_all(at("MORVAK/d")); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        for (const char* gone : {"MORVAK", "moved", "outside"}) fs::remove_all(at(gone));
        touch("outside/secret.dat", "keep\r\n");
        touch("outside/d/x.dat", "keep\r\n");
        touch("MORVAK/d/x.dat", "old\r\n");
        files::setWriteRoot(at("MORVAK"));
        const std::string name = at("MORVAK/d/new.dat");
        const files::PlacesFoundOnce once;
        files::checkWritable(name);
        c.make();
        if (c.written) {
            files::appendLine(name, "new");
            EXPECT_EQ(bytesOf("MORVAK/d/new.dat"), c.written);
            // Made once: a second line goes after the first.
            files::appendLine(name, "more");
            EXPECT_EQ(bytesOf("MORVAK/d/new.dat"), std::string(c.written) + "more\r\n");
        } else {
            EXPECT_THROW(files::appendLine(name, "new"), platform::RuntimeError);
        }
        EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
        EXPECT_EQ(entries("outside/d"), std::vector<std::string>{"x.dat"});
    }
}

// In the program's own folders a path is found as the disk has it at each save, however it is
// asked for.
TEST_F(SafeWrites, APathFoundAsSpelledInTheProgramFolderFollowsTheDisk) {
    touch("MORVAK/Bank/Station.mdb");
    files::setWriteRoot(at("MORVAK"));
    const std::string file = at("MORVAK/Bank/Station.mdb"), asked = root + "/MORVAK\\Bank\\Station.mdb";
    auto inSaves = [&](const std::string& path) {
        std::vector<std::string> answers;
        for (int save = 0; save < 3; ++save) {
            const files::PlacesFoundOnce once;
            answers.push_back(files::resolvePath(path));
        }
        return answers;
    };
    using Answers = std::vector<std::string>;
    for (const std::string& path : {file, asked}) {
        SCOPED_TRACE(path);
        fs::remove_all(at("MORVAK/Bank"));
        touch("MORVAK/Bank/Station.mdb");
        EXPECT_EQ(inSaves(path), Answers(3, file));
        fs::remove(file);
        EXPECT_EQ(inSaves(path), Answers(3, file));
        EXPECT_FALSE(files::isFile(path));
        touch("MORVAK/Bank/STATION.MDB");
        EXPECT_EQ(inSaves(path), Answers(3, at("MORVAK/Bank/STATION.MDB")));
        touch("MORVAK/Bank/Station.mdb");
        EXPECT_EQ(inSaves(path), Answers(3, file));
        // Its folder moved away and another put in its place with the name in another case.
        fs::rename(at("MORVAK/Bank"), at("MORVAK/Old"));
        touch("MORVAK/Bank/station.MDB");
        EXPECT_EQ(inSaves(path), Answers(3, at("MORVAK/Bank/station.MDB")));
        fs::remove_all(at("MORVAK/Old"));
    }
}

// Spellings found once within a save: a name missing when first asked for is looked for
// again, so that the file made meanwhile under another letter case is the one found.
TEST_F(SafeWrites, ANameMadeWhileSpellingsAreFoundOnceIsFoundAsMade) {
    touch("MORVAK/Data/a.dat", "x");
    const files::PlacesFoundOnce once;
    EXPECT_EQ(files::resolvePath(at("MORVAK/DATA/A.DAT")), at("MORVAK/Data/a.dat"));
    EXPECT_EQ(files::resolvePath(at("MORVAK/DATA/New.DAT")), at("MORVAK/Data/New.DAT"));
    touch("MORVAK/Data/new.dat", "");
    EXPECT_EQ(files::resolvePath(at("MORVAK/DATA/New.DAT")), at("MORVAK/Data/new.dat"));
    EXPECT_EQ(files::resolvePath(at("MORVAK/DATA/A.DAT")), at("MORVAK/Data/a.dat"));
}

TEST_P(CheckedWrites, NoWriteFollowsALinkOutOfTheProgramFolder) {
    touch("outside/secret.dat", "keep\r\n");
    touch("outside/station/TEXT/KASHF/KASHF754.dat", "keep\r\n");
    touch("MORVAK/inside.dat", "old\r\n");
    fs::create_symlink(at("outside/secret.dat"), at("MORVAK/out.dat"));
    fs::create_symlink(at("outside"), at("MORVAK/outfolder"));
    fs::create_symlink(at("MORVAK/inside.dat"), at("MORVAK/in.dat"));
    // A station folder moved to another disk and linked back.
    fs::create_directories(at("MORVAK/BANK"));
    fs::create_symlink(at("outside/station"), at("MORVAK/BANK/OIII"));
    files::setWriteRoot(at("MORVAK"));

    struct Case {
        const char* through;
        const char* link;  // named by the refusal
    } cases[] = {
        {"MORVAK/out.dat", "MORVAK/out.dat"},
        {"MORVAK/outfolder/secret.dat", "MORVAK/outfolder"},
        {"MORVAK/outfolder/new.dat", "MORVAK/outfolder"},
        {"MORVAK/BANK/OIII/TEXT/KASHF/KASHF754.dat", "MORVAK/BANK/OIII"},
        {"MORVAK/BANK/OIII/TEXT/SCDATA/S7541009.dat", "MORVAK/BANK/OIII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.through);
        const std::string refusal = files::msg::linkOut(at(c.link));
        for (const auto& write : std::vector<std::function<void()>>{
                 [&] { files::appendLine(at(c.through), "line", at("MORVAK")); },
                 [&] { files::writeWholeFile(at(c.through), "text", at("MORVAK")); },
                 [&] { files::checkWritable(at(c.through), at("MORVAK")); }}) {
            try {
                write();
                ADD_FAILURE() << "written through the link";
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.what(), refusal);
            }
        }
    }
    EXPECT_THROW(files::createFolders(at("MORVAK/BANK/OIII/TEXT/NEW")), platform::RuntimeError);
    EXPECT_THROW(files::removeFile(at("MORVAK/outfolder/secret.dat")), platform::RuntimeError);
    EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
    EXPECT_EQ(bytesOf("outside/station/TEXT/KASHF/KASHF754.dat"), "keep\r\n");
    EXPECT_FALSE(fs::exists(at("outside/new.dat")));
    EXPECT_FALSE(fs::exists(at("outside/station/TEXT/SCDATA")));
    EXPECT_FALSE(fs::exists(at("outside/station/TEXT/NEW")));

    // A hard link to an outside file is not written through either.
    fs::create_hard_link(at("outside/secret.dat"), at("MORVAK/hard.dat"));
    for (const auto& write :
         std::vector<std::function<void()>>{[&] { files::appendLine(at("MORVAK/hard.dat"), "line"); },
                                            [&] { files::writeWholeFile(at("MORVAK/hard.dat"), "text"); },
                                            [&] { files::checkWritable(at("MORVAK/hard.dat")); }}) {
        try {
            write();
            ADD_FAILURE() << "written through the hard link";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.what(), files::msg::hardLink(at("MORVAK/hard.dat")));
        }
    }
    EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");

    // Inside, a whole-file write through a link replaces the link's target; the link stays.
    files::writeWholeFile(at("MORVAK/in.dat"), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(at("MORVAK/in.dat")));
    EXPECT_EQ(bytesOf("MORVAK/inside.dat"), "new\r\n");
    files::appendLine(at("MORVAK/in.dat"), "more");
    EXPECT_EQ(bytesOf("MORVAK/inside.dat"), "new\r\nmore\r\n");
    // Inside too, missing folders are made.
    files::appendLine(at("MORVAK/BANK/OIJJ/TEXT/KASHF/K.dat"), "line", at("MORVAK"));
    EXPECT_EQ(bytesOf("MORVAK/BANK/OIJJ/TEXT/KASHF/K.dat"), "line\r\n");
    // Removing a link removes the link, not what it points at.
    files::removeFile(at("MORVAK/out.dat"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("MORVAK/out.dat"))));
    EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
}

// The program folder renamed in letter case while the program runs is still the program folder;
// one renamed to another name is not: a folder put later in its very place is.
TEST_P(CheckedWrites, TheWriteRootFollowsItsFolderRenamedInLetterCase) {
    for (const bool madeLater : {false, true}) {
        SCOPED_TRACE(madeLater ? "made after the root was set" : "there when the root was set");
        fs::remove_all(at("MORVAK"));
        fs::remove_all(at("morvak"));
        fs::remove_all(at("ELSEWHERE"));
        if (!madeLater) touch("MORVAK/BANK/a.dat", "a\r\n");
        files::setWriteRoot(at("MORVAK"));
        if (madeLater) {
            touch("MORVAK/BANK/a.dat", "a\r\n");
            files::appendLine(at("MORVAK/BANK/a.dat"), "b");
        }
        fs::rename(at("MORVAK"), at("morvak"));
        files::appendLine(at("MORVAK/BANK/a.dat"), "c");
        files::writeWholeFile(at("MORVAK/BANK/new.dat"), "n\r\n");
        files::createFolders(at("MORVAK/BANK/OIII/TEXT"));
        EXPECT_EQ(bytesOf("morvak/BANK/a.dat"), madeLater ? "a\r\nb\r\nc\r\n" : "a\r\nc\r\n");
        EXPECT_EQ(bytesOf("morvak/BANK/new.dat"), "n\r\n");
        EXPECT_TRUE(fs::is_directory(at("morvak/BANK/OIII/TEXT")));
        EXPECT_EQ(files::writeRoot(), at("morvak"));

        fs::rename(at("morvak"), at("ELSEWHERE"));
        fs::create_directories(at("MORVAK"));
        EXPECT_THROW(files::appendLine(at("ELSEWHERE/BANK/a.dat"), "d"), platform::RuntimeError);
        EXPECT_THROW(files::checkLinks(at("ELSEWHERE/BANK/a.dat")), platform::RuntimeError);
        EXPECT_EQ(files::writeRoot(), at("MORVAK"));
        EXPECT_EQ(bytesOf("ELSEWHERE/BANK/a.dat"), madeLater ? "a\r\nb\r\nc\r\n" : "a\r\nc\r\n");
    }
}

TEST_F(SafeWrites, AReadOnlyFileOrFolderIsNamedAsItIs) {
    touch("MORVAK/log.dat", "old\r\n");
    touch("MORVAK/locked/log.dat", "old\r\n");
    ::chmod(at("MORVAK/log.dat").c_str(), 0444);
    ::chmod(at("MORVAK/locked").c_str(), 0555);
    struct Case {
        const char* file;
        std::string refusal;
    } cases[] = {
        {"MORVAK/log.dat", files::msg::readOnlyFile(at("MORVAK/log.dat"))},
        {"MORVAK/locked/new.dat", files::msg::readOnlyFolder(at("MORVAK/locked"))},
    };
    // Confined to the program folder within a save, the checks read what the link check saw.
    for (const bool confined : {false, true}) {
        files::setWriteRoot(confined ? at("MORVAK") : "");
        std::optional<files::PlacesFoundOnce> once;
        if (confined) once.emplace();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (confined ? ", confined" : ""));
            try {
                files::checkWritable(at(c.file));
                ADD_FAILURE() << "not refused";
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.what(), c.refusal);
            }
        }
    }
    EXPECT_THROW(files::appendLine(at("MORVAK/log.dat"), "line"), platform::RuntimeError);
    EXPECT_THROW(files::writeWholeFile(at("MORVAK/log.dat"), "text"), platform::RuntimeError);
    EXPECT_EQ(bytesOf("MORVAK/log.dat"), "old\r\n");
    ::chmod(at("MORVAK/locked").c_str(), 0755);
}

// A line goes into a file where it is: a folder marked read-only refuses a new file and a whole
// file written anew (a new name in it), never a line appended to a file that is there.
TEST_F(SafeWrites, AnAppendNeedsNoNewNameInItsFolder) {
    touch("MORVAK/locked/log.dat", "old\r\n");
    ::chmod(at("MORVAK/locked").c_str(), 0555);
    const platform::ScopeExit unlock([&] { ::chmod(at("MORVAK/locked").c_str(), 0755); });
    const std::string refusal = files::msg::readOnlyFolder(at("MORVAK/locked"));
    for (const bool confined : {false, true}) {
        SCOPED_TRACE(confined ? "confined" : "unconfined");
        files::setWriteRoot(confined ? at("MORVAK") : "");
        const files::PlacesFoundOnce once;
        files::checkAppendable(at("MORVAK/locked/log.dat"));
        for (const auto& check : {files::checkWritable, files::checkAppendable}) {
            try {
                check(at("MORVAK/locked/new.dat"), {});
                ADD_FAILURE() << "a new file not refused";
            } catch (const platform::RuntimeError& e) {
                EXPECT_EQ(e.what(), refusal);
            }
        }
        try {
            files::checkWritable(at("MORVAK/locked/log.dat"));
            ADD_FAILURE() << "a whole file written anew not refused";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.what(), refusal);
        }
        files::appendLine(at("MORVAK/locked/log.dat"), confined ? "confined" : "unconfined");
    }
    EXPECT_EQ(bytesOf("MORVAK/locked/log.dat"), "old\r\nunconfined\r\nconfined\r\n");
    EXPECT_EQ(entries("MORVAK/locked"), std::vector<std::string>{"log.dat"});
}

// A data folder of four years' daily files: a day's file not there as the program spells it is
// looked for in its other spellings, each one the observer or another program may have made
// since the last save: the line goes into the one there (the first in byte order among several),
// into a new file as spelled where none is, and never through one that leads out.
TEST_F(SafeWrites, ADailyFileBesideYearsOfOthersIsWrittenInTheSpellingThere) {
    fs::create_directories(at("MORVAK/SCDATA"));
    for (int day = 0; day < 1500; ++day)
        std::ofstream(at("MORVAK/SCDATA/S754" + std::to_string(2005010000 + day) + "IT.DAT"));
    touch("outside.dat", "keep\r\n");
    files::setWriteRoot(at("MORVAK"));
    struct Case {
        const char* asked;
        std::vector<const char*> made;  // between the two saves
        const char* written;            // "" for a refusal
    } cases[] = {
        {"S7542009030102IT.DAT", {}, "S7542009030102IT.DAT"},
        {"S7542009030203IT.DAT", {"s7542009030203it.dat"}, "s7542009030203it.dat"},
        {"s7542009030304it.dat", {"S7542009030304IT.DAT"}, "S7542009030304IT.DAT"},
        {"S7542009030405IT.DAT", {"s7542009030405IT.DAT", "S7542009030405it.dat"}, "S7542009030405it.dat"},
        {"S7542009030506IT.DAT", {"s7542009030506It.dat"}, "s7542009030506It.dat"},
        {"S7542009030607IT.DAT", {"link:s7542009030607it.dat"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::string asked = at("MORVAK") + "\\scdata\\" + c.asked;
        {
            // A save before: the name not there in any spelling.
            const files::PlacesFoundOnce save;
            files::checkAppendable(asked);
            EXPECT_EQ(files::resolvePath(asked), at("MORVAK/SCDATA/") + c.asked);
        }
        const auto before = entries("MORVAK/SCDATA");
        for (std::string made : c.made) {
            if (made.starts_with("link:"))
                fs::create_symlink(at("outside.dat"), at("MORVAK/SCDATA/" + made.substr(5)));
            else
                touch("MORVAK/SCDATA/" + made);
        }
        const files::PlacesFoundOnce save;
        try {
            files::checkAppendable(asked);
            files::appendLine(asked, "line");
            EXPECT_NE(*c.written, '\0') << "written through a link out";
            EXPECT_EQ(bytesOf("MORVAK/SCDATA/" + std::string(c.written)), "line\r\n");
        } catch (const files::WayRefused&) {
            EXPECT_EQ(*c.written, '\0');
        }
        // No other name made beside those there.
        auto expected = before;
        for (std::string made : c.made) expected.push_back(made.starts_with("link:") ? made.substr(5) : made);
        if (c.made.empty()) expected.push_back(c.written);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries("MORVAK/SCDATA"), expected);
    }
    EXPECT_EQ(bytesOf("outside.dat"), "keep\r\n");
}

TEST_F(SafeWrites, OnlyTheProgramsOwnTemporaryFilesAreRemoved) {
    // The one form of the program's temporary files (the X's are mkstemp's).
    EXPECT_EQ(fs::path(files::temporaryTemplate(at("MORVAK/SYNOP.dat"))).filename(),
              ".SYNOP.dat.morvak-tmp-XXXXXX");
    for (const char* f :
         {"MORVAK/.SYNOP.dat.morvak-tmp-a1B2c3", "MORVAK/BANK/OIII/ACCESS/.Kashf.mdb.morvak-tmp-Zz9Yy8",
          "MORVAK/BANK/OIII/ACCESS/.Kashf.mdb.morvak-tmp-Zz9Yy8-wal",
          // the observer's own hidden files, however alike
          "MORVAK/BANK/OIII/TEXT/KASHF/.KASHF754.dat.backup", "MORVAK/.SYNOP.dat.a1B2c3", "MORVAK/.hidden",
          "MORVAK/SYNOP.dat", "MORVAK/.SYNOP.dat.morvak-tmp-short", "MORVAK/.morvak-tmp-a1B2c3",
          "MORVAK/.x.morvak-tmp-a1B2c3.old", "MORVAK/x.SYNOP.ABCDEF"})
        touch(f, "x");
    const auto removed = files::removeLeftoverTemporaries(at("MORVAK"));
    EXPECT_EQ(removed,
              (std::vector<std::string>{at("MORVAK/.SYNOP.dat.morvak-tmp-a1B2c3"),
                                        at("MORVAK/BANK/OIII/ACCESS/.Kashf.mdb.morvak-tmp-Zz9Yy8"),
                                        at("MORVAK/BANK/OIII/ACCESS/.Kashf.mdb.morvak-tmp-Zz9Yy8-wal")}));
    EXPECT_EQ(entries("MORVAK"),
              (std::vector<std::string>{".SYNOP.dat.a1B2c3", ".SYNOP.dat.morvak-tmp-short", ".hidden",
                                        ".morvak-tmp-a1B2c3", ".x.morvak-tmp-a1B2c3.old", "BANK", "SYNOP.dat",
                                        "x.SYNOP.ABCDEF"}));
    EXPECT_EQ(entries("MORVAK/BANK/OIII/TEXT/KASHF"), std::vector<std::string>{".KASHF754.dat.backup"});
}

// Between a save's look-up of a file and its open (the write's own first point), the way is
// changed: the kernel's check at the open refuses what leads out, and a folder put back in its
// place, or renamed in letter case, is the one written, with no twin made beside it.
TEST_P(CheckedWrites, AWayChangedAtTheOpenIsRefusedOrFollowed) {
    struct Case {
        const char* change;
        const char* file;
        std::function<void()> make;
        const char* lands;  // where the line is written; nullptr: refused
    } cases[] = {
        {"the file replaced by a link out", "MORVAK/d/x.dat",
         [&] {
             fs::remove(at("MORVAK/d/x.dat"));
             fs::create_symlink(at("outside/secret.dat"), at("MORVAK/d/x.dat"));
         },
         nullptr},
        {"a new name made a link out", "MORVAK/d/new.dat",
         [&] { fs::create_symlink(at("outside/secret.dat"), at("MORVAK/d/new.dat")); }, nullptr},
        {"its folder replaced by a link out", "MORVAK/d/x.dat",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::create_directory_symlink(at("outside/d"), at("MORVAK/d"));
         },
         nullptr},
        {"a folder above replaced by a link out, relative", "MORVAK/d/new.dat",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::create_directory_symlink("../outside/d", at("MORVAK/d"));
         },
         nullptr},
        {"its folder replaced by its copy", "MORVAK/d/x.dat",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::copy(at("moved"), at("MORVAK/d"), fs::copy_options::recursive);
         },
         "MORVAK/d/x.dat"},
        {"its folder renamed in letter case", "MORVAK/d/x.dat",
         [&] { fs::rename(at("MORVAK/d"), at("MORVAK/D")); }, "MORVAK/D/x.dat"},
        {"a new name's folder renamed in letter case", "MORVAK/d/new.dat",
         [&] { fs::rename(at("MORVAK/d"), at("MORVAK/D")); }, "MORVAK/D/new.dat"},
        {"the file renamed in letter case", "MORVAK/d/x.dat",
         [&] { fs::rename(at("MORVAK/d/x.dat"), at("MORVAK/d/X.DAT")); }, "MORVAK/d/X.DAT"},
    };
    for (const bool whole : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (whole ? ", written whole" : ", a line appended"));
            for (const char* gone : {"MORVAK", "moved", "outside"}) fs::remove_all(at(gone));
            touch("outside/secret.dat", "keep\r\n");
            touch("outside/d/x.dat", "keep\r\n");
            touch("MORVAK/d/x.dat", "old\r\n");
            files::setWriteRoot(at("MORVAK"));
            const std::string file = at(c.file);
            bool changed = false;
            files::writeFaultForTests = [&](const std::string&, files::WritePoint point) {
                if (point != files::WritePoint::Before || changed) return;
                changed = true;
                c.make();
            };
            const files::PlacesFoundOnce save;
            files::checkWritable(file);
            auto write = [&] {
                whole ? files::writeWholeFile(file, "new\r\n") : files::appendLine(file, "new");
            };
            if (c.lands) {
                write();
                const bool wasThere = std::string(c.file).ends_with("x.dat");
                EXPECT_EQ(bytesOf(c.lands), whole || !wasThere ? "new\r\n" : "old\r\nnew\r\n");
            } else {
                EXPECT_THROW(write(), platform::RuntimeError);
            }
            files::writeFaultForTests = nullptr;
            EXPECT_TRUE(changed);
            EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
            EXPECT_EQ(bytesOf("outside/d/x.dat"), "keep\r\n");
            EXPECT_EQ(entries("outside/d"), std::vector<std::string>{"x.dat"});
            EXPECT_THAT(twins("MORVAK"), ::testing::IsEmpty());
            if (fs::exists(at("moved/x.dat"))) {
                EXPECT_EQ(bytesOf("moved/x.dat"), "old\r\n");
            }
        }
    }
}

// Disks and folders mounted below the program folder. Those there when the program found its
// folder are its folder's, written as any, and so is the same one mounted there again (a share
// reconnected: a new mount id, the same names in the mount table); one mounted where there was
// none, taken away or replaced by another while it runs is refused, told as a mount and named
// (what is written on it would be gone from the program's files at its unmount), and nothing is
// written on it or in the folder it hides. A place as it was at the start again is written. The
// same on a kernel that gives a gone mount's id to the next (before Linux 6.8), and on one whose
// statx gives no mount id (before 5.8).
TEST_P(CheckedWrites, MountsThereAtTheStartAreTheFoldersOwnAndOthersAreRefused) {
    enum class Disk { Other, SameDisk, AnotherDisk, AnotherFolder };
    struct Case {
        const char* what;
        std::function<void()> beforeStart, duringRun;
        const char* file;     // written after the change
        const char* refused;  // the mount named by the refusal; nullptr: written
        const char*
            lands;  // where the line is then, seen after the mounts are gone (nullptr: gone with them)
    };
    auto mountAt = [&](const std::string& rel, Disk disk) {
        const bool memory = disk == Disk::Other || disk == Disk::AnotherDisk;
        const std::string from = memory ? (disk == Disk::Other ? "morvak-test" : "morvak-other")
                                        : at(disk == Disk::SameDisk ? "outside/bound" : "outside/other");
        const int rc = memory ? ::mount(from.c_str(), at(rel).c_str(), "tmpfs", 0, nullptr)
                              : ::mount(from.c_str(), at(rel).c_str(), nullptr, MS_BIND, nullptr);
        if (rc != 0) throw testsupport::NoMountsHere("mount refused at " + rel + ": " + std::strerror(errno));
    };
    auto unmountAt = [&](const std::string& rel) {
        if (::umount2(at(rel).c_str(), MNT_DETACH) != 0) throw std::runtime_error("not unmounted: " + rel);
    };
    const std::vector<Case> cases = {
        {"another disk at TEXT before the start", [&] { mountAt("MORVAK/TEXT", Disk::Other); }, nullptr,
         "MORVAK/TEXT/KASHF/x.dat", nullptr, nullptr},
        {"a folder of the same disk bound at ACCESS before the start",
         [&] { mountAt("MORVAK/BANK/ACCESS", Disk::SameDisk); }, nullptr, "MORVAK/BANK/ACCESS/KASHF/x.dat",
         nullptr, "outside/bound/KASHF/x.dat"},
        {"another disk mounted over TEXT during the run", nullptr,
         [&] { mountAt("MORVAK/TEXT", Disk::Other); }, "MORVAK/TEXT/KASHF/x.dat", "MORVAK/TEXT", nullptr},
        {"a folder of the same disk bound over KASHF during the run", nullptr,
         [&] { mountAt("MORVAK/TEXT/KASHF", Disk::SameDisk); }, "MORVAK/TEXT/KASHF/x.dat",
         "MORVAK/TEXT/KASHF", nullptr},
        {"a new name below a mount made during the run", nullptr,
         [&] { mountAt("MORVAK/TEXT", Disk::Other); }, "MORVAK/TEXT/KASHF/new.dat", "MORVAK/TEXT", nullptr},
        {"the disk at TEXT taken away during the run", [&] { mountAt("MORVAK/TEXT", Disk::Other); },
         [&] { unmountAt("MORVAK/TEXT"); }, "MORVAK/TEXT/KASHF/x.dat", "MORVAK/TEXT", nullptr},
        {"the disk at TEXT replaced by another during the run", [&] { mountAt("MORVAK/TEXT", Disk::Other); },
         [&] {
             unmountAt("MORVAK/TEXT");
             mountAt("MORVAK/TEXT", Disk::AnotherDisk);
         },
         "MORVAK/TEXT/KASHF/x.dat", "MORVAK/TEXT", nullptr},
        {"the share at TEXT unmounted and mounted again during the run",
         [&] { mountAt("MORVAK/TEXT", Disk::SameDisk); },
         [&] {
             unmountAt("MORVAK/TEXT");
             mountAt("MORVAK/TEXT", Disk::SameDisk);
         },
         "MORVAK/TEXT/KASHF/x.dat", nullptr, "outside/bound/KASHF/x.dat"},
        {"a new name on the share at TEXT mounted again", [&] { mountAt("MORVAK/TEXT", Disk::SameDisk); },
         [&] {
             unmountAt("MORVAK/TEXT");
             mountAt("MORVAK/TEXT", Disk::SameDisk);
         },
         "MORVAK/TEXT/KASHF/new.dat", nullptr, "outside/bound/KASHF/new.dat"},
        {"another folder of the same disk bound at TEXT in the share's place",
         [&] { mountAt("MORVAK/TEXT", Disk::SameDisk); },
         [&] {
             unmountAt("MORVAK/TEXT");
             mountAt("MORVAK/TEXT", Disk::AnotherFolder);
         },
         "MORVAK/TEXT/KASHF/x.dat", "MORVAK/TEXT", nullptr},
        {"a folder bound over KASHF during the run and taken away again", nullptr,
         [&] {
             mountAt("MORVAK/TEXT/KASHF", Disk::SameDisk);
             unmountAt("MORVAK/TEXT/KASHF");
         },
         "MORVAK/TEXT/KASHF/x.dat", nullptr, "MORVAK/TEXT/KASHF/x.dat"},
        {"a disk mounted during the run inside one there at the start",
         [&] { mountAt("MORVAK/TEXT", Disk::Other); },
         [&] {
             fs::create_directories(at("MORVAK/TEXT/KASHF"));
             mountAt("MORVAK/TEXT/KASHF", Disk::SameDisk);
         },
         "MORVAK/TEXT/KASHF/x.dat", "MORVAK/TEXT/KASHF", nullptr},
        {"another disk mounted over the program folder itself during the run", nullptr,
         [&] { mountAt("MORVAK", Disk::Other); }, "MORVAK/TEXT/KASHF/x.dat", "MORVAK", nullptr},
        {"a file bound over the log during the run", nullptr,
         [&] {
             if (::mount(at("outside/bound/x.dat").c_str(), at("MORVAK/TEXT/KASHF/x.dat").c_str(), nullptr,
                         MS_BIND, nullptr) != 0)
                 throw std::runtime_error("file mount refused");
         },
         "MORVAK/TEXT/KASHF/x.dat", "MORVAK/TEXT/KASHF/x.dat", nullptr},
    };
    for (const Case& c : cases)
        for (const testsupport::KernelCase& kernel : testsupport::kKernels) {
            SCOPED_TRACE(std::string(c.what) + ", " + kernel.name);
            for (const char* gone : {"MORVAK", "outside"}) fs::remove_all(at(gone));
            touch("MORVAK/TEXT/KASHF/x.dat", "old\r\n");
            touch("MORVAK/BANK/ACCESS/KASHF/x.dat", "old\r\n");
            touch("outside/bound/x.dat", "keep\r\n");
            touch("outside/bound/KASHF/x.dat", "old\r\n");
            touch("outside/other/KASHF/x.dat", "keep\r\n");
            testsupport::inOwnMounts([&] {
                // A kernel that reuses ids gives a mount put in another's place the gone one's.
                testsupport::askKernel(kernel.kernel);
                std::string problems;
                if (c.beforeStart) {
                    c.beforeStart();
                    // What the program finds on the mount when it starts.
                    touch(std::string(c.file).substr(0, std::string(c.file).rfind('/')) + "/x.dat",
                          "old\r\n");
                }
                files::setWriteRoot(at("MORVAK"));
                if (c.duringRun) c.duringRun();
                const std::string before = fs::exists(at(c.file)) ? bytesOf(c.file) : "(none)";
                for (const bool whole : {false, true}) {
                    try {
                        const files::PlacesFoundOnce save;
                        files::checkWritable(at(c.file));
                        whole ? files::writeWholeFile(at(c.file), "whole\r\n")
                              : files::appendLine(at(c.file), "line");
                        if (c.refused) problems += "written; ";
                    } catch (const platform::RuntimeError& e) {
                        if (!c.refused || e.what() != files::msg::mountChanged(at(c.refused)))
                            problems += std::string("refused: ") + e.what() + "; ";
                    }
                }
                const std::string after = fs::exists(at(c.file)) ? bytesOf(c.file) : "(none)";
                if (c.refused && after != before) problems += "something written on the mount; ";
                if (!c.refused && after != "whole\r\n") problems += "not written: " + after + "; ";
                return problems;
            });
            // Nothing went into the folders the mounts hid, nor outside but where a mount led.
            if (c.refused) {
                EXPECT_EQ(bytesOf("MORVAK/TEXT/KASHF/x.dat"), "old\r\n");
                EXPECT_FALSE(fs::exists(at("MORVAK/TEXT/KASHF/new.dat")));
                EXPECT_EQ(bytesOf("outside/bound/x.dat"), "keep\r\n");
                EXPECT_EQ(bytesOf("outside/other/KASHF/x.dat"), "keep\r\n");
            }
            if (c.lands) {
                EXPECT_EQ(bytesOf(c.lands), "whole\r\n");
            }
        }
}

// A share below the program folder mounted again since the start is judged by the mount table once
// in an event, however many writes go over it, and afresh at the next event: one mounted again
// meanwhile is written, another folder bound in its place is refused, told as a mount. So too where
// each takes the id of the one before it (before Linux 6.8).
TEST_P(CheckedWrites, AShareMountedAgainIsJudgedOnceAnEventAndAfreshAtTheNext) {
    for (const testsupport::KernelCase& kernel : testsupport::kKernels) {
        SCOPED_TRACE(kernel.name);
        for (const char* gone : {"MORVAK", "outside"}) fs::remove_all(at(gone));
        touch("MORVAK/TEXT/KASHF/x.dat", "old\r\n");
        touch("outside/share/KASHF/x.dat", "old\r\n");
        touch("outside/other/KASHF/x.dat", "keep\r\n");
        testsupport::inOwnMounts([&] {
            testsupport::askKernel(kernel.kernel);
            const std::string place = at("MORVAK/TEXT");
            auto bind = [&](const char* folder) {
                if (::mount(at(folder).c_str(), place.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    throw testsupport::NoMountsHere(std::string("bind mount refused: ") +
                                                    std::strerror(errno));
            };
            auto bindAgain = [&](const char* folder) {
                if (::umount2(place.c_str(), MNT_DETACH) != 0) throw std::runtime_error("not unmounted");
                bind(folder);
            };
            bind("outside/share");
            files::setWriteRoot(at("MORVAK"));
            std::string problems;
            // One save's writes over the share; what went wrong, "" for nothing.
            auto save = [&](const char* told) {
                const std::uint64_t before = files::detail::mountTableReads();
                std::string refusal;
                try {
                    const files::PlacesFoundOnce once;
                    for (const char* file : {"x.dat", "new.dat"}) {
                        files::checkWritable(at("MORVAK/TEXT/KASHF/") + file);
                        files::appendLine(at("MORVAK/TEXT/KASHF/") + file, "line");
                    }
                    files::writeWholeFile(at("MORVAK/TEXT/KASHF/whole.dat"), "whole\r\n");
                } catch (const platform::RuntimeError& e) {
                    refusal = e.what();
                }
                const std::uint64_t reads = files::detail::mountTableReads() - before;
                if (reads != 1)
                    problems += std::string(told) + ": read " + std::to_string(reads) + " times; ";
                if (refusal != (told == std::string("another folder") ? files::msg::mountChanged(place) : ""))
                    problems += std::string(told) + ": " + (refusal.empty() ? "written" : refusal) + "; ";
            };
            bindAgain("outside/share");
            save("mounted again");
            save("unchanged");
            bindAgain("outside/share");
            save("mounted again since");
            bindAgain("outside/other");
            save("another folder");
            return problems;
        });
        EXPECT_EQ(bytesOf("outside/share/KASHF/x.dat"), "old\r\nline\r\nline\r\nline\r\n");
        EXPECT_EQ(bytesOf("outside/share/KASHF/new.dat"), "line\r\nline\r\nline\r\n");
        EXPECT_EQ(bytesOf("outside/other/KASHF/x.dat"), "keep\r\n");
        EXPECT_EQ(entries("outside/other/KASHF"), std::vector<std::string>{"x.dat"});
        EXPECT_EQ(bytesOf("MORVAK/TEXT/KASHF/x.dat"), "old\r\n");
    }
}

// Within one save, another disk or folder put in the place of a share mounted again, after the
// save met the share, is judged for itself and not by the mount table as it was read for the share
// (whose id the new mount may take once the share is gone): every later write is refused, told as
// a mount, and the share bound again in the same save is written. A save over two shares mounted
// again reads the table once.
TEST_P(CheckedWrites, AMountPutInASharesPlaceWithinASaveIsJudgedForItself) {
    struct Case {
        const char* what;
        const char* first;  // written before the swap, on a share mounted again
        bool disk;          // another disk in TEXT's place; false: another folder of the same disk
    } cases[] = {
        {"another folder after a line on the share", "MORVAK/TEXT/KASHF/x.dat", false},
        {"another disk after a line on the share", "MORVAK/TEXT/KASHF/x.dat", true},
        {"another folder, the table read for the share at ACCESS", "MORVAK/ACCESS/KASHF/x.dat", false},
        {"another disk, the table read for the share at ACCESS", "MORVAK/ACCESS/KASHF/x.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* gone : {"MORVAK", "outside"}) fs::remove_all(at(gone));
        for (const char* made : {"MORVAK/TEXT/KASHF/x.dat", "MORVAK/ACCESS/KASHF/x.dat",
                                 "outside/share/KASHF/x.dat", "outside/access/KASHF/x.dat"})
            touch(made, "old\r\n");
        touch("outside/other/KASHF/x.dat", "keep\r\n");
        testsupport::inOwnMounts([&] {
            auto bind = [&](const char* folder, const char* rel) {
                if (::mount(at(folder).c_str(), at(rel).c_str(), nullptr, MS_BIND, nullptr) != 0)
                    throw testsupport::NoMountsHere(std::string("bind mount refused: ") +
                                                    std::strerror(errno));
            };
            // Detached, as a network drops it: what the program holds on it keeps it, not its place.
            auto unmount = [&](const char* rel) {
                if (::umount2(at(rel).c_str(), MNT_DETACH) != 0) throw std::runtime_error("not unmounted");
            };
            bind("outside/share", "MORVAK/TEXT");
            bind("outside/access", "MORVAK/ACCESS");
            files::setWriteRoot(at("MORVAK"));
            for (const char* rel : {"MORVAK/TEXT", "MORVAK/ACCESS"}) {
                unmount(rel);
                bind(rel == std::string("MORVAK/TEXT") ? "outside/share" : "outside/access", rel);
            }
            std::string problems;
            {
                const std::uint64_t before = files::detail::mountTableReads();
                const files::PlacesFoundOnce steady;
                for (const char* rel : {"MORVAK/ACCESS/KASHF/x.dat", "MORVAK/TEXT/KASHF/x.dat"})
                    files::appendLine(at(rel), "steady");
                const std::uint64_t reads = files::detail::mountTableReads() - before;
                if (reads != 1)
                    problems += "a steady save read the table " + std::to_string(reads) + " times; ";
            }
            const files::PlacesFoundOnce save;
            files::appendLine(at(c.first), "first");
            unmount("MORVAK/TEXT");
            if (c.disk) {
                if (::mount("morvak-other", at("MORVAK/TEXT").c_str(), "tmpfs", 0, nullptr) != 0)
                    throw testsupport::NoMountsHere(std::string("mount refused: ") + std::strerror(errno));
            } else {
                bind("outside/other", "MORVAK/TEXT");
            }
            const std::string refusal = files::msg::mountChanged(at("MORVAK/TEXT"));
            const std::vector<std::function<void()>> writes = {
                [&] { files::appendLine(at("MORVAK/TEXT/KASHF/x.dat"), "swapped"); },
                [&] { files::appendLine(at("MORVAK/TEXT/KASHF/new.dat"), "swapped"); },
                [&] { files::writeWholeFile(at("MORVAK/TEXT/KASHF/x.dat"), "swapped\r\n"); },
                [&] { files::checkWritable(at("MORVAK/TEXT/KASHF/x.dat")); },
            };
            for (std::size_t i = 0; i < writes.size(); ++i) {
                try {
                    writes[i]();
                    problems += "write " + std::to_string(i) + " not refused; ";
                } catch (const platform::RuntimeError& e) {
                    if (e.what() != refusal)
                        problems += "write " + std::to_string(i) + ": " + e.what() + "; ";
                }
            }
            // Nothing went on what was put in the share's place.
            if (c.disk && !fs::is_empty(at("MORVAK/TEXT"))) problems += "written on the other disk; ";
            unmount("MORVAK/TEXT");
            bind("outside/share", "MORVAK/TEXT");
            try {
                files::appendLine(at("MORVAK/TEXT/KASHF/x.dat"), "again");
            } catch (const platform::RuntimeError& e) {
                problems += std::string("the share bound again: ") + e.what() + "; ";
            }
            return problems;
        });
        const bool firstOnText = std::string(c.first).find("TEXT") != std::string::npos;
        EXPECT_EQ(bytesOf("outside/share/KASHF/x.dat"),
                  std::string("old\r\nsteady\r\n") + (firstOnText ? "first\r\n" : "") + "again\r\n");
        EXPECT_EQ(bytesOf("outside/access/KASHF/x.dat"),
                  std::string("old\r\nsteady\r\n") + (firstOnText ? "" : "first\r\n"));
        EXPECT_EQ(entries("outside/share/KASHF"), std::vector<std::string>{"x.dat"});
        EXPECT_EQ(bytesOf("outside/other/KASHF/x.dat"), "keep\r\n");
        EXPECT_EQ(entries("outside/other/KASHF"), std::vector<std::string>{"x.dat"});
        EXPECT_EQ(bytesOf("MORVAK/TEXT/KASHF/x.dat"), "old\r\n");
        EXPECT_EQ(entries("MORVAK/TEXT/KASHF"), std::vector<std::string>{"x.dat"});
    }
}

// The rule of a mount found again, held on rows of the kernel's mount table as they stand for
// shares, bound folders and automount triggers. This test cannot make an automount trigger on the
// machine itself: a mount of type autofs needs the kernel's autofs, which the test machine's kernel
// is built without (CONFIG_AUTOFS_FS unset, no modules: no "autofs" in /proc/filesystems, and
// mount(2) answers ENODEV), so the rows here are those systemd's x-systemd.automount and the autofs
// daemon leave, direct (the trigger at the place) and as a map of several (names below it).
TEST(MountTable, TheSameDiskOrShareAgainIsTheFoldersOwnAndNoOtherIs) {
    namespace detail = files::detail;
    const std::string folder = "/home/obs/MORVAK";
    auto table = [](const std::vector<std::string>& lines) {
        std::vector<detail::MountRow> rows;
        for (const std::string& line : lines) {
            auto row = detail::parseMountRow(line);
            EXPECT_TRUE(row) << line;
            if (row) rows.push_back(*row);
        }
        return rows;
    };
    const std::string root = "1 0 253:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw";
    // At the start: a share at TEXT, a folder of a second disk bound at ACCESS, a direct trigger at
    // SHARE with its share mounted on it, an idle one at IDLE, a map of several at NET.
    const auto start = table({
        root,
        "30 1 0:50 / /home/obs/MORVAK/TEXT rw,relatime shared:5 - nfs4 server:/export/text rw,vers=4.2",
        "31 1 8:17 /station/access /home/obs/MORVAK/Bank/OIII/ACCESS rw - ext4 /dev/sdb1 rw",
        "32 1 0:51 / /home/obs/MORVAK/SHARE rw - autofs systemd-1 rw,fd=50,direct",
        "33 32 0:52 / /home/obs/MORVAK/SHARE rw - cifs //server/share rw",
        "34 1 0:53 / /home/obs/MORVAK/IDLE rw - autofs systemd-1 rw,fd=51,direct",
        "35 1 0:54 / /home/obs/MORVAK/NET rw - autofs /etc/auto.net rw,fd=52,indirect",
    });
    std::map<std::string, detail::Mount> found;
    for (const auto& [rel, top] : std::vector<std::pair<std::string, std::uint64_t>>{
             {"TEXT", 30}, {"Bank/OIII/ACCESS", 31}, {"SHARE", 33}, {"IDLE", 34}, {"NET", 35}})
        found[rel] = detail::mountFoundAt(rel, folder, top, start).value();
    // What the start records: the mount the place shows, and the trigger beneath it.
    EXPECT_EQ(found["SHARE"].name, (detail::MountName{"//server/share", "cifs", "/"}));
    EXPECT_EQ(found["SHARE"].trigger, (detail::MountName{"systemd-1", "autofs", "/"}));
    EXPECT_EQ(detail::mountFoundAt("SHARE", folder, std::nullopt, start).value().name, found["SHARE"].name);
    // A mount below TEXT that the share mounted over TEXT since hides: the place shows the share.
    auto covered = start;
    covered.push_back(
        *detail::parseMountRow("36 1 8:33 / /home/obs/MORVAK/TEXT/KASHF rw - ext4 /dev/sdc1 rw"));
    EXPECT_FALSE(detail::mountFoundAt("TEXT/KASHF", folder, 30, covered));
    EXPECT_EQ(found["IDLE"].name, (detail::MountName{"systemd-1", "autofs", "/"}));
    EXPECT_EQ(found["Bank/OIII/ACCESS"].name, (detail::MountName{"/dev/sdb1", "ext4", "/station/access"}));
    EXPECT_FALSE(found["TEXT"].trigger);

    struct Case {
        const char* what;
        const char* place;               // the start's mount of the file's place
        std::vector<std::string> lines;  // the table now, beside the root's row
        std::uint64_t on;                // the row of the mount the file was found on
        bool own;
    };
    const std::vector<Case> cases = {
        {"the share at TEXT mounted again: a new id and device",
         "TEXT",
         {"40 1 0:60 / /home/obs/MORVAK/TEXT rw - nfs4 server:/export/text rw"},
         40,
         true},
        {"another export of the server at TEXT",
         "TEXT",
         {"40 1 0:60 / /home/obs/MORVAK/TEXT rw - nfs4 server:/export/other rw"},
         40,
         false},
        {"the same source at TEXT as another type",
         "TEXT",
         {"40 1 0:60 / /home/obs/MORVAK/TEXT rw - nfs server:/export/text rw"},
         40,
         false},
        {"the share of TEXT mounted one folder deeper",
         "TEXT",
         {"40 1 0:60 / /home/obs/MORVAK/TEXT/KASHF rw - nfs4 server:/export/text rw"},
         40,
         false},
        {"the share of TEXT mounted outside the program folder",
         "TEXT",
         {"40 1 0:60 / /home/obs/TEXT rw - nfs4 server:/export/text rw"},
         40,
         false},
        {"the folder of the disk bound at ACCESS again, a folder above renamed in letter case",
         "Bank/OIII/ACCESS",
         {"41 1 8:17 /station/access /home/obs/MORVAK/BANK/OIII/ACCESS rw - ext4 /dev/sdb1 rw"},
         41,
         true},
        {"another folder of that disk bound at ACCESS",
         "Bank/OIII/ACCESS",
         {"41 1 8:17 /station/other /home/obs/MORVAK/Bank/OIII/ACCESS rw - ext4 /dev/sdb1 rw"},
         41,
         false},
        {"what the automounter mounted at SHARE expired: the trigger shows",
         "SHARE",
         {"32 1 0:51 / /home/obs/MORVAK/SHARE rw - autofs systemd-1 rw,fd=50,direct"},
         32,
         true},
        {"the idle trigger at IDLE",
         "IDLE",
         {"34 1 0:53 / /home/obs/MORVAK/IDLE rw - autofs systemd-1 rw,fd=51,direct"},
         34,
         true},
        {"what the automounter mounts on the trigger at IDLE",
         "IDLE",
         {"34 1 0:53 / /home/obs/MORVAK/IDLE rw - autofs systemd-1 rw,fd=51,direct",
          "44 34 0:71 / /home/obs/MORVAK/IDLE rw - nfs4 server:/export/idle rw"},
         44,
         true},
        {"a disk mounted at IDLE on the folder's own, not on the trigger",
         "IDLE",
         {"34 1 0:53 / /home/obs/MORVAK/IDLE rw - autofs systemd-1 rw,fd=51,direct",
          "45 1 8:33 / /home/obs/MORVAK/IDLE rw - ext4 /dev/sdc1 rw"},
         45,
         false},
        {"a disk mounted over what the automounter mounted at IDLE",
         "IDLE",
         {"34 1 0:53 / /home/obs/MORVAK/IDLE rw - autofs systemd-1 rw,fd=51,direct",
          "44 34 0:71 / /home/obs/MORVAK/IDLE rw - nfs4 server:/export/idle rw",
          "46 44 8:33 / /home/obs/MORVAK/IDLE rw - ext4 /dev/sdc1 rw"},
         46,
         false},
        {"another automounter's trigger at IDLE, and its mount",
         "IDLE",
         {"49 1 0:75 / /home/obs/MORVAK/IDLE rw - autofs /etc/auto.other rw,fd=53,direct",
          "50 49 0:76 / /home/obs/MORVAK/IDLE rw - nfs4 server:/export/idle rw"},
         50,
         false},
        {"a name of the map at NET mounted",
         "NET",
         {"35 1 0:54 / /home/obs/MORVAK/NET rw - autofs /etc/auto.net rw,fd=52,indirect",
          "47 35 0:74 / /home/obs/MORVAK/NET/srv rw - nfs4 server:/srv rw"},
         47,
         true},
        {"a disk at a name below NET, not mounted on the map's trigger",
         "NET",
         {"35 1 0:54 / /home/obs/MORVAK/NET rw - autofs /etc/auto.net rw,fd=52,indirect",
          "48 1 8:33 / /home/obs/MORVAK/NET/srv rw - ext4 /dev/sdc1 rw"},
         48,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = c.lines;
        lines.insert(lines.begin(), root);
        const auto now = table(lines);
        const auto row = std::find_if(now.begin(), now.end(), [&](const auto& r) { return r.id == c.on; });
        ASSERT_NE(row, now.end());
        EXPECT_EQ(detail::ownMount(found[c.place], folder, *row, now), c.own);
    }

    // The table's escapes undone, its tags skipped, an empty source kept; no row from a broken line.
    const auto spaced = detail::parseMountRow(
        "60 1 0:80 /a\\134b /home/obs/MORVAK/my\\040share rw shared:7 master:2 - fuse.sshfs  rw");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->point, "/home/obs/MORVAK/my share");
    EXPECT_EQ(spaced->name, (detail::MountName{"", "fuse.sshfs", "/a\\b"}));
    EXPECT_EQ(spaced->parent, 1u);
    for (const char* broken :
         {"", "60 1 0:80 / /x rw", "60 1 0:80 / /x rw - ext4", "x 1 0:80 / /x rw - ext4 s o"})
        EXPECT_FALSE(detail::parseMountRow(broken)) << broken;
}

// Without openat2 the program walks the way itself: a folder on it swapped for a link out, or
// moved away and its copy put in its place, while the walk is under way (after it opened that
// folder, or the file in it) sends nothing outside; the way is walked again and its answer holds.
TEST_F(SafeWrites, TheCheckedWayHasNoWindowBetweenItsStepsAndItsOpen) {
    struct Case {
        const char* change;
        const char* file;
        const char* step;  // the part just opened when the change is made
        std::function<void()> make;
        const char* lands;  // nullptr: refused, as a link out
    } cases[] = {
        {"its folder swapped for a link out", "MORVAK/d/x.dat", "d",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::create_directory_symlink(at("outside/d"), at("MORVAK/d"));
         },
         nullptr},
        {"its folder swapped for a link out, a new name", "MORVAK/d/new.dat", "d",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::create_directory_symlink(at("outside/d"), at("MORVAK/d"));
         },
         nullptr},
        {"its folder swapped for a link out once the file is open", "MORVAK/d/x.dat", "d/x.dat",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::create_directory_symlink(at("outside/d"), at("MORVAK/d"));
         },
         nullptr},
        {"its folder moved away and its copy put in its place", "MORVAK/d/x.dat", "d",
         [&] {
             fs::rename(at("MORVAK/d"), at("moved"));
             fs::copy(at("moved"), at("MORVAK/d"), fs::copy_options::recursive);
         },
         "MORVAK/d/x.dat"},
    };
    files::withoutOpenat2ForTests = true;
    const platform::ScopeExit back([] {
        files::withoutOpenat2ForTests = false;
        files::checkedStepForTests = nullptr;
    });
    for (const bool whole : {false, true}) {
        for (const Case& c : cases) {
            // A whole-file write opens the folder, never the file.
            if (whole && std::string(c.step).ends_with(".dat")) continue;
            SCOPED_TRACE(std::string(c.change) + (whole ? ", written whole" : ", a line appended"));
            for (const char* gone : {"MORVAK", "moved", "outside"}) fs::remove_all(at(gone));
            touch("outside/d/x.dat", "keep\r\n");
            touch("MORVAK/d/x.dat", "old\r\n");
            files::setWriteRoot(at("MORVAK"));
            bool changed = false;
            files::checkedStepForTests = [&](const std::string& rel) {
                if (changed || rel != c.step) return;
                changed = true;
                c.make();
            };
            const std::string file = at(c.file);
            auto write = [&] {
                whole ? files::writeWholeFile(file, "new\r\n") : files::appendLine(file, "new");
            };
            if (c.lands) {
                EXPECT_NO_THROW(write());
                EXPECT_EQ(bytesOf(c.lands), whole ? "new\r\n" : "old\r\nnew\r\n");
            } else {
                try {
                    write();
                    ADD_FAILURE() << "written";
                } catch (const platform::RuntimeError& e) {
                    EXPECT_EQ(e.what(), files::msg::linkOut(at("MORVAK/d")));
                }
            }
            files::checkedStepForTests = nullptr;
            EXPECT_TRUE(changed);
            EXPECT_EQ(entries("outside/d"), std::vector<std::string>{"x.dat"});
            EXPECT_EQ(bytesOf("outside/d/x.dat"), "keep\r\n");
            if (fs::exists(at("moved"))) {
                EXPECT_EQ(entries("moved"), std::vector<std::string>{"x.dat"});
                EXPECT_EQ(bytesOf("moved/x.dat"), "old\r\n");
            }
        }
    }
}

// A sandbox whose filter refuses openat2 (EPERM for every call) is a kernel without it: the
// writes are checked by the program and made, not all refused.
TEST_F(SafeWrites, OpenatTwoRefusedByASandboxFilterIsAKernelWithoutIt) {
    touch("outside/secret.dat", "keep\r\n");
    touch("MORVAK/d/x.dat", "old\r\n");
    fs::create_symlink(at("outside/secret.dat"), at("MORVAK/d/out.dat"));
    files::setWriteRoot(at("MORVAK"));
    std::string problems;
    // The filter is the thread's own, and ends with it.
    std::thread sandboxed([&] {
        sock_filter rules[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(rules)), rules};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
            problems = std::string("no filter here: ") + std::strerror(errno);
            return;
        }
        try {
            const files::PlacesFoundOnce save;
            files::appendLine(at("MORVAK/d/x.dat"), "new");
            files::writeWholeFile(at("MORVAK/d/y.dat"), "whole\r\n");
        } catch (const platform::RuntimeError& e) {
            problems += std::string("refused: ") + e.what();
        }
        try {
            files::appendLine(at("MORVAK/d/out.dat"), "line");
            problems += "written through a link out; ";
        } catch (const platform::RuntimeError& e) {
            if (e.what() != files::msg::linkOut(at("MORVAK/d/out.dat"))) problems += e.what();
        }
    });
    sandboxed.join();
    EXPECT_EQ(problems, "");
    EXPECT_EQ(bytesOf("MORVAK/d/x.dat"), "old\r\nnew\r\n");
    EXPECT_EQ(bytesOf("MORVAK/d/y.dat"), "whole\r\n");
    EXPECT_EQ(bytesOf("outside/secret.dat"), "keep\r\n");
}

// A folder kept aside (a copy of a database the run let go) and what is put in it go into the
// program folder, found by what it is: renamed in letter case, with a link out or an empty decoy
// made under its old spelling, the decoy gets nothing.
TEST_P(CheckedWrites, KeptFoldersAndCopiesGoIntoTheProgramFolderUnderAnySpelling) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link out under the old spelling" : "an empty folder under the old spelling");
        for (const char* gone : {"MORVAK", "morvak", "outside"}) fs::remove_all(at(gone));
        touch("MORVAK/BANK/ACCESS/Kashf.mdb", "db");
        touch("MORVAK/BANK/ACCESS/Kashf.mdb-wal", "log");
        fs::create_directories(at("outside/BANK/ACCESS"));
        files::setWriteRoot(at("MORVAK"));
        fs::rename(at("MORVAK"), at("morvak"));
        if (link)
            fs::create_directory_symlink(at("outside"), at("MORVAK"));
        else
            fs::create_directories(at("MORVAK"));
        const std::string kept = at("MORVAK/BANK/ACCESS/KEPT-1");
        EXPECT_TRUE(files::makeFolder(kept));
        EXPECT_FALSE(files::makeFolder(kept));
        files::writeNewFile(kept + "/Kashf.mdb", std::string("copy\0bytes", 10));
        EXPECT_THROW(files::writeNewFile(kept + "/Kashf.mdb", "again"), platform::RuntimeError);
        files::moveFile(at("MORVAK/BANK/ACCESS/Kashf.mdb-wal"), kept + "/Kashf.mdb.log");
        EXPECT_EQ(bytesOf("morvak/BANK/ACCESS/KEPT-1/Kashf.mdb"), std::string("copy\0bytes", 10));
        EXPECT_EQ(bytesOf("morvak/BANK/ACCESS/KEPT-1/Kashf.mdb.log"), "log");
        EXPECT_FALSE(fs::exists(at("morvak/BANK/ACCESS/Kashf.mdb-wal")));
        EXPECT_EQ(entries("outside"), std::vector<std::string>{"BANK"});
        EXPECT_TRUE(fs::is_empty(at("outside/BANK/ACCESS")));
        if (!link) {
            EXPECT_TRUE(fs::is_empty(at("MORVAK")));
        }
        EXPECT_EQ(files::writeRoot(), at("morvak"));
        // Outside the program folder nothing is made at all.
        EXPECT_THROW(files::makeFolder(at("outside/KEPT-2")), platform::RuntimeError);
        EXPECT_THROW(files::writeNewFile(at("outside/copy.mdb"), "x"), platform::RuntimeError);
        EXPECT_EQ(entries("outside"), std::vector<std::string>{"BANK"});
        fs::remove(at("MORVAK"));
    }
}

}  // namespace
