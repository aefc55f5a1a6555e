#pragma once
// A few direct questions to the X server, for the display-mode tests, and the user's own
// keys and clicks as the server gives them (kept apart from Qt's headers: Xlib's macros clash
// with them).
#include <string>
#include <utility>
#include <vector>

namespace xtest {

// Offers a mode of that size on the first output (as a monitor would). False on failure.
bool addMode(int width, int height);
// The size the first output shows now, asked on a fresh connection.
std::pair<int, int> outputSize();
// A key of the keyboard (named as X names it: "7", "Return") pressed and released, or a
// left click at a point of the screen, as the user makes them (the XTEST extension). False
// where the server or its library cannot.
bool userKey(const char* keysym);
bool userClick(int x, int y);

// The name of the window manager that runs on the display (_NET_SUPPORTING_WM_CHECK), empty
// while none does.
std::string windowManager();
// The windows on the screen, bottom to top: as the window manager stacks them
// (_NET_CLIENT_LIST_STACKING), or where none runs the root's windows that are mapped.
std::vector<unsigned long> stackingOrder();
// A window manager manages the window (it set its WM_STATE).
bool managed(unsigned long window);
// The window the keyboard's keys go to.
unsigned long inputFocus();

}  // namespace xtest
