#pragma once
// A few direct questions to the X server, for the display-mode tests (kept apart from
// Qt's headers: Xlib's macros clash with them).
#include <utility>

namespace xtest {

// Offers a mode of that size on the first output (as a monitor would). False on failure.
bool addMode(int width, int height);
// The size the first output shows now, asked on a fresh connection.
std::pair<int, int> outputSize();

}  // namespace xtest
