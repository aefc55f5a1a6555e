#pragma once
// The start of the program before its first window: the refusal of a second copy, the first
// run, or on a later run the check of the stored data, whose problems are shown; then the
// About window. And what a clean end leaves for the next start.
#include <string_view>

#include "platform/forms/App.h"

namespace shell {

// Runs inside an event of the app. Returns false when the program cannot open at all (the
// drive root missing, the first run failed); the failure has then been shown. A second copy
// of the program is told so and ended before it touches anything of the program folder.
bool StartProgram(platform::forms::App& app);

// Names the program (App::title, the title of its notices) and gives its message boxes the
// program's own words on their buttons.
void NameProgram(platform::forms::App& app);

// Names the program, then ends it, after telling so, when another copy of it is running.
void EndIfSecondCopy(platform::forms::App& app);

// After a run whose every database is closed: the databases as they are now, each that the
// run opened only when it passes a quick check now, so that the next start need not check
// them again (a file changed meanwhile, or left out, is checked all the same).
void RecordCleanEnd(std::string_view driveRoot);

}  // namespace shell
