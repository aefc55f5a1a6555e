#include "shell/Startup.h"

#include <exception>

#include "platform/files/Files.h"
#include "records/FirstRun.h"
#include "shell/frmAbout.h"

namespace shell {

using namespace platform::forms;

bool StartProgram(App& app) {
    namespace files = platform::files;
    // A write beyond the file-size limit fails like any other, instead of ending the
    // program in the middle of a line.
    files::ignoreFileSizeSignal();
    // The program writes inside its own folder only, never through a link out of it.
    files::setWriteRoot(files::programFolder(app.driveRoot()));
    files::onUnfinishedLineCut = [&app](const std::string& path, std::uintmax_t cut) {
        app.msgBox(
            "The end of " + path + " was an unfinished line (" + std::to_string(cut) +
                " characters, left by an interruption); it was removed before the next line was added.",
            mb::Exclamation, "MORVAK");
    };
    records::FirstRunResult result;
    try {
        result = records::ensureFirstRun(app.driveRoot());
    } catch (const std::exception& e) {
        app.msgBox(e.what(), mb::Critical, "MORVAK");
        return false;
    }
    // A problem of the stored data is told, and the program opens all the same: the
    // observer can browse and correct the settings.
    for (const std::string& problem : result.problems) app.msgBox(problem, mb::Exclamation, "MORVAK");
    app.form<frmAbout>().show();
    return true;
}

}  // namespace shell
