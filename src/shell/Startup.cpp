#include "shell/Startup.h"

#include <algorithm>
#include <exception>

#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "platform/forms/Notices.h"
#include "platform/text/Text.h"
#include "records/FirstRun.h"
#include "shell/frmAbout.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shell {

using namespace platform::forms;
namespace files = platform::files;

namespace {

// Beside the lock: the stamps of the databases that the last clean end left sound. Taken
// away at the start, so that a run that does not end cleanly leaves none.
std::string cleanEndFile(std::string_view driveRoot) {
    return files::programFolder(driveRoot) + "/morvak.closed";
}

// Each problem once, however many reads met it; a window that meets it again says nothing
// more (platform::forms::firstTelling).
void tellOnce(App& app, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        if (firstTelling(app, problem)) app.msgBox(problem, mb::Exclamation, app.title);
}

}  // namespace

void NameProgram(App& app) {
    app.title = msg::kProgramTitle;
    app.buttonWords = {msg::kButtonOk, msg::kButtonCancel, msg::kButtonYes, msg::kButtonNo};
}

void EndIfSecondCopy(App& app) {
    // The first thing the program does, wherever it starts: from here on its notices carry
    // its Persian name and its own words on their buttons.
    NameProgram(app);
    if (!app.previousInstance()) return;
    app.msgBox(msg::kProgramAlreadyRunned, mb::OKOnly, app.title);
    app.end();
}

bool StartProgram(App& app) {
    // Before anything else: a second copy must not touch what the running one is writing
    // (its temporary files, the clean-end record), nor what another first start is building.
    EndIfSecondCopy(app);
    // A write beyond the file-size limit fails like any other, instead of ending the
    // program in the middle of a line.
    files::ignoreFileSizeSignal();
    // The program writes inside its own folder only, never through a link out of it.
    files::setWriteRoot(files::programFolder(app.driveRoot()));
    files::onUnfinishedLineCut = [&app](const std::string& path, std::uintmax_t cut) {
        app.msgBox(msg::unfinishedLineCut(path, cut), mb::Exclamation, app.title);
    };
    std::vector<std::string> trusted;
    bool ended = false;
    try {
        const std::string closed = cleanEndFile(app.driveRoot());
        if (files::isFile(closed)) {
            ended = true;
            trusted = files::readLines(closed);
            files::removeFile(closed);
        }
    } catch (const std::exception&) {
        // Unreadable, or not to be taken away: every database is checked.
        trusted.clear();
    }
    platform::db::beginRun(trusted);
    platform::db::lastRunEnded(ended);
    // A clean end that vouched for databases had a station here, whatever is left of it now.
    const bool heldDatabases = std::any_of(trusted.begin(), trusted.end(), [](const std::string& l) {
        return !platform::text::trim(l).empty();
    });
    records::FirstRunResult result;
    try {
        result = records::ensureFirstRun(app.driveRoot(), heldDatabases);
    } catch (const std::exception& e) {
        app.msgBox(e.what(), mb::Critical, app.title);
        return false;
    }
    // A first run made the folder: from now on its own lock keeps a second copy out.
    if (!app.lockProgramFolder()) EndIfSecondCopy(app);
    // What the start does not read is checked beside the first window (the archive's check
    // reads the whole file).
    for (const auto& [path, table] : result.checkAside) {
        try {
            platform::db::checkAside(path, table);
        } catch (const std::exception& e) {
            result.problems.push_back(e.what());
        }
    }
    // A problem of the stored data is told, and the program opens all the same: the
    // observer can browse and correct the settings.
    tellOnce(app, result.problems);
    app.form<frmAbout>().show();
    // The windows and their clicks go on while the checks aside answer (an open of a file
    // still under its check waits for it); what they found is told, as above, at the end of
    // the first event after the answer. A copy or a log kept aside is told at every start until
    // the observer has seen its notice.
    app.afterEvent = [&app] {
        const std::vector<std::string> found = platform::db::answeredChecks();
        tellOnce(app, found);
        platform::db::noticesTold(found);
        // What the event wrote is checked aside, between the events that follow: the clean end
        // then has nothing left to check of it.
        platform::db::checkWrittenAside();
    };
    return true;
}

void RecordCleanEnd(std::string_view driveRoot) {
    try {
        files::writeLines(cleanEndFile(driveRoot), platform::db::soundStamps());
    } catch (const std::exception&) {
        // Without it the next start checks every database: slower, never less safe.
    }
}

}  // namespace shell
