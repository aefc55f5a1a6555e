#pragma once
// Display modes of an X11 display through the RandR extension: a mode of the asked size
// on the primary output.
#include "platform/forms/Types.h"

namespace platform::qt::randr {

// displaychange::Successful when the primary output offers a mode of that size (and
// refresh rate, when one is given), else BadMode; Failed when the display cannot be asked.
int test(const forms::DisplayMode& m);
// Sets that mode on the primary output: Successful, or a failure code.
int apply(const forms::DisplayMode& m);

}  // namespace platform::qt::randr
