// The words of a part of a database file the disk does not read, one function for every door
// (msg::failingPage): what the file holds, and which page of it, or of its log, the disk failed.
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/db/RecordSourceParts.h"
#include "platform/files/Files.h"

namespace platform::db {

using namespace detail;

namespace {

// The page the disk last failed to read of each file, by the file's real path. Noted on any thread
// (a check aside reads on its own).
std::mutex failedLock;
std::map<std::string, msg::FailedPage>& failedPageOfFile() {
    static auto* pages = new std::map<std::string, msg::FailedPage>;
    return *pages;
}

std::string realOr(const std::string& path) {
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

}  // namespace

void detail::noteFailedPage(int fd, std::int64_t at) noexcept {
    try {
        char link[32];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n <= 0) return;
        std::string file(target, static_cast<std::size_t>(n));
        msg::FailedPage page = at == 0 ? msg::FailedPage::First : msg::FailedPage::OfTheFile;
        if (file.ends_with("-wal")) {
            file.resize(file.size() - 4);
            page = msg::FailedPage::OfTheLog;
        }
        const std::lock_guard lock(failedLock);
        auto [it, first] = failedPageOfFile().try_emplace(file, page);
        // A page that keeps the whole file from being read is what the observer is told of.
        if (!first && page != msg::FailedPage::OfTheFile) it->second = page;
    } catch (...) {
        // Told as a page of the file.
    }
}

void lastRunEnded(bool ended) { run().lastRunEnded = ended; }

void detail::forgetFailedPages() {
    const std::lock_guard lock(failedLock);
    failedPageOfFile().clear();
}

void holdsSettings(const std::string& path) {
    try {
        run().file(platform::files::resolvePath(path)).holdSettings();
    } catch (const std::exception&) {
        // Without a name on the disk it is read by nobody.
    }
}

std::string failingPageNotice(const std::string& path, msg::ReportFate fate) {
    std::string file = path;
    try {
        file = platform::files::resolvePath(path);
    } catch (const std::exception&) {}
    const FileRecord* f = run().find(file);
    const msg::Holds holds = f && f->owing()           ? msg::Holds::Reports
                             : f && f->holdsSettings() ? msg::Holds::Settings
                                                       : msg::Holds::DaysWork;
    msg::FailedPage page = msg::FailedPage::OfTheFile;
    {
        const std::lock_guard lock(failedLock);
        const auto& pages = failedPageOfFile();
        auto it = pages.find(file);
        if (it == pages.end()) it = pages.find(realOr(file));
        if (it != pages.end()) page = it->second;
    }
    // The reports of it the program holds, counted as the damage notice counts them, as they stood
    // when the fault was first worded in the run (the start's check, or the first read to meet it).
    std::size_t held = 0;
    if (holds == msg::Holds::Reports && fate == msg::ReportFate::NoReport) {
        try {
            held = run().file(file).heldWhenTold(recordsOwed(file));
        } catch (const std::exception&) {
            // Told without the count: the record beside the file did not read.
        }
    }
    return msg::failingPage(file, holds, page, fate, held);
}

std::string damagedNotice(const std::string& path) {
    std::size_t held = 0;
    std::string file = path;
    try {
        file = platform::files::resolvePath(path);
        held = recordsOwed(file);
        // Promised to the backup: kept where a copy of the archive's folder put back does not reach.
        if (held > 0) promiseOwed(file);
    } catch (const std::exception&) {
        // Told without the count: the record beside the file did not read.
    }
    return held > 0 ? msg::damagedHolding(path, held, file + "-owed") : msg::damaged(path);
}

}  // namespace platform::db
