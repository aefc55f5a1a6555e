#pragma once
// A fault is told once in a run of the program: the start's check, the windows that open the
// same file after it and the writes that wait on it all meet the same fault, and the observer
// reads of it once.
#include <set>
#include <string>

#include "platform/forms/App.h"

namespace platform::forms {

struct ToldNotices {
    std::set<std::string> told;
};

// True the first time `notice` is asked about in this run (it is then to be shown); false after.
inline bool firstTelling(App& app, const std::string& notice) {
    return app.module<ToldNotices>().told.insert(notice).second;
}

// Whether a notice told in this run named the file (by its real path).
inline bool toldOfFile(App& app, const std::string& path) {
    for (const std::string& notice : app.module<ToldNotices>().told)
        if (notice.find(path) != std::string::npos) return true;
    return false;
}

}  // namespace platform::forms
