// A start over a database that cannot be used: whatever reads it (the start's check, the main
// window, the settings, the archive) meets the same fault, and the observer is told it once,
// naming the file; no folder is taken for a database.
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ShellFixture.h"
#include "platform/files/Files.h"
#include "shell/Startup.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> act;
};

const Damage kDamages[] = {
    {"garbage over its second half",
     [](const fs::path& db) {
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(fs::file_size(db) / 2));
         const std::string junk(static_cast<std::size_t>(fs::file_size(db) / 2 - 8), '\xA5');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
    {"cut after its first page", [](const fs::path& db) { fs::resize_file(db, 4096); }},
    {"its header overwritten",
     [](const fs::path& db) {
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         f.write(std::string(100, '\xA5').data(), 100);
     }},
    {"cut to nothing", [](const fs::path& db) { fs::resize_file(db, 0); }},
};

const char* const kDatabases[] = {"\\bank\\access\\PAST.mdb",        "\\Bank\\Station.mdb",
                                  "\\BANK\\OIII\\ACCESS\\Kashf.mdb", "\\Bank\\Access\\ID.MDB",
                                  "\\Bank\\Access\\BackColor.MDB",   "\\Bank\\Access\\SelectOstan.MDB"};

TEST(StartNotices, AnUnusableDatabaseIsToldOnceThroughTheWholeStart) {
    for (const char* database : kDatabases) {
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(database) + ", " + damage.name);
            testsupport::ScriptedRun run;
            const fs::path file = platform::files::resolvePath(run.programPath(database));
            damage.act(file);
            // Every notice of the start, in message boxes and in the message dialog.
            std::vector<std::string> notices;
            auto collect = [&] {
                for (const Shown& s : run.host.shown()) {
                    if (s.kind == Shown::Message) notices.push_back(s.text);
                    if (s.text == "FrmERR") notices.push_back(run.app.form<shell::FrmERR>().Label1.caption());
                }
                run.host.clearLog();
            };
            run.ui.run([&] { shell::StartProgram(run.app); });
            collect();
            run.ui.click(run.app.form<shell::frmAbout>().cmdOK);
            collect();
            run.ui.run([&] { run.app.form<archive::FrmDisplayKashf>().show(); });
            collect();
            // A check aside answers when it will (later under load): the event after it tells it.
            for (int i = 0; i < 500 && notices.empty(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                run.ui.run([] {});
                collect();
            }
            run.ui.run([] {});
            collect();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_THAT(notices[0], HasSubstr(file.string()));
            platform::files::setWriteRoot("");
        }
    }
}

}  // namespace
}  // namespace shelltest
