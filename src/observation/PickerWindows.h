#pragma once
// How the entry window's openers show a picker window. Each picker window, once it exists,
// is shown from showPicker (PickerWindows.cpp); a run may put its own hand in between
// (a test records the requests instead of showing the windows).
#include <functional>

#include "observation/HeaderRules.h"
#include "pickers/WeatherCodes.h"
#include "platform/forms/App.h"

namespace observation {

struct PickerWindows {
    // When set, receives every request in place of the windows.
    std::function<void(Picker)> onShow;
};

// Places the loaded picker window beside the entry window's picture it fills, wholly on
// the screen and in front of the entry window.
void placePicker(platform::forms::App& app, platform::forms::Form& picker, Picker p);

class FrmKashf;
class ComposerInputs;

// What the checks of a present-weather pick read of the entry window, as it stands now: at the
// pick, and again at each run of a composer that sends the pick, through its reader.
pickers::PickInputs pickInputs(const FrmKashf& k, ComposerInputs* in = nullptr);

// A notice holds the observer (the message dialog up, as the gate of his events tells): it is
// brought to the front for him to read, and no picker opens, nor a question of an opener,
// over it. True when so.
bool noticeFirst(platform::forms::App& app);

// Shows the picker modeless, placed by placePicker; nothing while a notice is up (noticeFirst).
// Throws a run-time error for a picker window this build does not have.
void showPicker(platform::forms::App& app, Picker p);

}  // namespace observation
