#pragma once
// The start of the program before its first window: the first run, or on a later run the
// check of the stored data, whose problems are shown; then the About window.
#include "platform/forms/App.h"

namespace shell {

// Runs inside an event of the app. Returns false when the program cannot open at all (the
// drive root missing, the first run failed); the failure has then been shown.
bool StartProgram(platform::forms::App& app);

}  // namespace shell
