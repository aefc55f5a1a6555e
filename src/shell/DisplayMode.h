#pragma once
// The display-mode steps of the main window: the question at start-up when the screen is
// not 800 pixels wide, and the return to the start size at exit.
#include <string>
#include <string_view>

#include "platform/forms/App.h"

namespace shell {

// Program-wide: the screen size found at start, as decimal text.
struct ModuleMISH {
    std::string ScreenWidth;
    std::string ScreenHeight;
};

// width & " * " & height
std::string resolutionText(int width, int height);

// The outcome line of a test and set of a mode; empty when the mode asked for is the one
// the display has, which is then neither tested nor set (nothing changes, nothing to say).
std::string displayChangeOutcome(platform::forms::App& app, int width, int height);

// Start-up step (the main window's load).
void DisplayModeStartup(platform::forms::App& app);
// Exit step (the main window's unload); does not end the program itself.
void DisplayModeExit(platform::forms::App& app);

// Every end of the program after the main window's load: the display mode found at start
// comes back, then the program ends.
[[noreturn]] void EndProgram(platform::forms::App& app);

}  // namespace shell
