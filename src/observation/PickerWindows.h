#pragma once
// How the entry window's openers show a picker window. Each picker window, once it exists,
// is shown from showPicker (PickerWindows.cpp); a run may put its own hand in between
// (a test records the requests instead of showing the windows).
#include <functional>

#include "observation/HeaderRules.h"
#include "platform/forms/App.h"

namespace observation {

struct PickerWindows {
    // When set, receives every request in place of the windows.
    std::function<void(Picker)> onShow;
};

// Shows the picker modeless, without owner. Throws a run-time error for a picker window
// this build does not have.
void showPicker(platform::forms::App& app, Picker p);

}  // namespace observation
