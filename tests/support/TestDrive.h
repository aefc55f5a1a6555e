#pragma once
// A temporary drive root with the first-run data, and a program run on the scripted host.
#include <string>

#include "TempFolder.h"
#include "platform/db/RecordSource.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "records/FirstRun.h"

namespace testsupport {

// A drive root ("<temp>/") holding the program folder as the first run leaves it.
struct TestDrive {
    TempFolder folder;
    std::string drive = folder.path.string() + "/";
    explicit TestDrive(bool firstRun = true) {
        if (firstRun) records::ensureFirstRun(drive);
    }
    // A run still going in this process (a test's own beside this one) keeps the connections of
    // every run, this drive's included: its files stay until that run closes them, else their
    // let-go would keep copies of them outside the drive.
    ~TestDrive() {
        if (platform::db::keptConnections() > 0) folder.keepToTheEnd();
    }
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;
    // A path under the program folder, written with "\" as the program writes it.
    std::string programPath(const std::string& relative) const { return drive + "MORVAK" + relative; }
};

// The program on the scripted host, over a test drive.
struct ScriptedRun : TestDrive {
    platform::forms::testing::ScriptedHost host;
    platform::forms::App app{host, drive};
    platform::forms::testing::Ui ui{app, host};
    explicit ScriptedRun(bool firstRun = true) : TestDrive(firstRun) {}
};

}  // namespace testsupport
