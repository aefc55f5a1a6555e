#pragma once
// The tool-tip window of the weather-symbol pickers: while the pointer is over a symbol it
// shows the symbol's code line as its title and the Persian description in its label. It has
// no handlers of its own; the pickers fill, show and hide it (showTip, hideTip).
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

class FrmTooltip : public Form {
public:
    explicit FrmTooltip(App& app);

    Label Lab1{this, "Lab1"};  // the description
};

// Sets the title and the description and shows the window modeless (loading it on first use).
// Every mouse move over a symbol calls it. With the symbol given, the window stands beside
// the picker when the screen has room, else in the screen's corner farthest from the symbol,
// so that it never lies under the pointer that moves towards a symbol.
void showTip(App& app, const std::string& codeLine, const std::string& description,
             const Control* symbol = nullptr);
// Hides the window when it is loaded; does not load it.
void hideTip(App& app);

}  // namespace pickers
