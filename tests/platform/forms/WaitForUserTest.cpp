// Every wait for the user (a message box, a modal window, a chooser) comes after the event under
// way let go of what it holds of the program folder: a share the event went over can be
// unmounted while he reads, and what the event writes after the wait is judged afresh, on a
// kernel that gives a gone mount's id to the next (before Linux 6.8) as well.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "support/OlderKernel.h"
#include "support/OwnMounts.h"

namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
using namespace platform::forms;
using namespace platform::forms::testing;

struct Notice : Form {
    explicit Notice(App& app) : Form(app, "Notice") {}
};

// A way the program waits for the user, and what he does meanwhile.
struct Door {
    const char* name;
    void (*wait)(App& app, ScriptedHost& host, const std::function<void()>& meanwhile);
};

const Door kDoors[] = {
    {"MessageBox",
     [](App& app, ScriptedHost& host, const std::function<void()>& meanwhile) {
         host.onMessage = [&](const std::string&) { meanwhile(); };
         app.msgBox("notice", mb::Exclamation);
         host.onMessage = nullptr;
     }},
    {"ModalWindow",
     [](App& app, ScriptedHost& host, const std::function<void()>& meanwhile) {
         host.onNextModal([&](Form& f) {
             meanwhile();
             f.hide();
         });
         app.form<Notice>().show(true);
     }},
    {"FileChooser",
     [](App& app, ScriptedHost& host, const std::function<void()>& meanwhile) {
         host.whileChoosing = meanwhile;
         host.chooseNextFile(std::nullopt);
         app.chooseFile({"Open", "", "", ""});
         host.whileChoosing = nullptr;
     }},
    {"ColourChooser",
     [](App& app, ScriptedHost& host, const std::function<void()>& meanwhile) {
         host.whileChoosing = meanwhile;
         host.chooseNextColor(std::nullopt);
         app.chooseColor(0);
         host.whileChoosing = nullptr;
     }},
};

void bind(const std::string& from, const std::string& to) {
    if (::mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) != 0)
        throw testsupport::NoMountsHere(std::string("bind mount refused: ") + std::strerror(errno));
}

class WaitForUser : public ::testing::TestWithParam<std::tuple<int, int>> {};

// A share at TEXT when the program found its folder, mounted again since: an event's write there
// holds the share, until the event waits for the user. Another folder bound in its place
// meanwhile, which an older kernel tells by the share's id, is refused.
TEST_P(WaitForUser, HoldsNoShareTheEventWentOverAndJudgesAfreshAfter) {
    const Door& door = kDoors[std::get<0>(GetParam())];
    const testsupport::Kernel kernel = testsupport::kKernels[std::get<1>(GetParam())].kernel;
    testsupport::inOwnMounts([&]() -> std::string {
        testsupport::askKernel(kernel);
        char made[] = "/tmp/morvak-wait-user-XXXXXX";
        if (!::mkdtemp(made)) return "no folder made";
        const std::string root = made, program = root + "/MORVAK", text = program + "/TEXT",
                          share = root + "/share", other = root + "/other";
        for (const std::string& f : {text, share, other}) fs::create_directories(f);
        bind(share, text);
        files::setWriteRoot(program);
        if (::umount2(text.c_str(), MNT_DETACH) != 0) return "not unmounted";
        bind(share, text);
        std::string problems;
        {
            ScriptedHost host;
            App app(host, root + "/");
            const files::PlacesFoundOnce event;
            files::appendLine(text + "/log.dat", "before");
            const std::uint64_t shareId = testsupport::toldMountAt(text);
            door.wait(app, host, [&] {
                if (::umount(text.c_str()) != 0) {
                    problems += std::string("the share is held while the user is waited for: ") +
                                std::strerror(errno) + "\n";
                    return;
                }
                // Another folder in the share's place meanwhile, which takes the share's table id.
                bind(other, text);
                if (testsupport::toldMountAt(text) != shareId)
                    problems += "the share's id not given to the folder in its place\n";
            });
            try {
                files::appendLine(text + "/log.dat", "after");
                problems += "written after the wait as the mount judged before it\n";
            } catch (const files::WayRefused& e) {
                if (e.what() != files::msg::mountChanged(text))
                    problems += std::string("refused: ") + e.what() + "\n";
            }
        }
        files::setWriteRoot("");
        ::umount2(text.c_str(), MNT_DETACH);
        // The line before the wait went to the share, and nothing to the folder put in its place.
        if (std::ifstream log(share + "/log.dat", std::ios::binary);
            std::string(std::istreambuf_iterator<char>(log), {}) != "before\r\n")
            problems += "the share's log is not the line before the wait\n";
        if (fs::exists(other + "/log.dat")) problems += "written in the folder put in the share's place\n";
        fs::remove_all(root);
        return problems;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Doors, WaitForUser,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kDoors))),
                       ::testing::Range(0, static_cast<int>(std::size(testsupport::kKernels)))),
    [](const auto& info) {
        return std::string(kDoors[std::get<0>(info.param)].name) + "_" +
               testsupport::kKernels[std::get<1>(info.param)].name;
    });

}  // namespace
