#pragma once
// The user's background colour of the large windows.
#include <string_view>

#include "platform/forms/App.h"
#include "platform/forms/Types.h"

namespace shell {

// A colour text ("&H00C0C0C0&", "255", "12.5", "") as the toolkit read it: its numeric
// value, rounded half to even to a 32-bit signed integer. Throws platform::RuntimeError
// ("Overflow") outside that range and ("Invalid property value") for a value the toolkit
// refuses as a colour.
platform::forms::Color colorFromText(std::string_view text);

// The colour to paint for a stored colour text: colorFromText's value; a system colour of
// the old toolkit (&H80000000 + index) in the desktop's matching colour; anything else that
// cannot be a colour in the default light grey.
platform::forms::Color backColorFromText(platform::forms::App& app, std::string_view text);

// Paints the main window, the archive window and the entry window and their frames in the
// colour of FrmMain.TxtBackColor (read again for every target). Loads the archive and the
// entry window, unseen, when they are not loaded.
void ApplyBackColor(platform::forms::App& app);

}  // namespace shell
