#pragma once
// What the window model needs of a window system. ScriptedHost serves tests; QtHost the
// real program.
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Types.h"

namespace platform::forms {

class Form;
class Control;
class Timer;

struct FileChooserRequest {
    std::string title;
    std::string filter;    // "Access (*.mdb)|*.mdb|All (*.*)|*.*"
    std::string fileName;  // preset name
    std::string initDir;
};

// A failure of the host itself (in tests: a script that does not fit what the program
// did). Never shown as a run-time error of a handler; it leaves every event.
class HostError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Host {
public:
    virtual ~Host() = default;

    // Windows.
    virtual void formShown(Form& f, bool modal) = 0;
    virtual void formHidden(Form& f) = 0;
    // The window is unloaded; its object is destroyed after the current event.
    virtual void formDestroyed(Form& f) = 0;
    // Returns when the window is hidden or unloaded (or the program ends).
    virtual void runModal(Form& f) = 0;
    virtual void formActivated(Form& f) = 0;
    virtual void focusChanged(Control* c) = 0;
    // The tool tip to draw now; null: none.
    virtual void toolTipChanged(const ToolTip* /*tip*/) {}

    // Message boxes: returns mb::OK, mb::Yes, mb::No ...
    virtual int msgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // The first key pressed on the last message box was an Enter held back
    // (keys::NoticeKeys::enterFirstHeldBack).
    virtual bool lastBoxHeldBackEnterFirst() { return false; }
    virtual void beep() {}

    // Clipboard.
    virtual void clipboardClear() = 0;
    virtual void clipboardSetText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // Timers: called when a timer starts, stops or changes interval.
    virtual void timerChanged(Timer& t) = 0;
    // Local date and time.
    virtual DateTime now() = 0;
    // Milliseconds of a clock that only goes forward, for how long ago something happened.
    virtual std::int64_t steadyMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Screen and display modes (pixels).
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    virtual DisplayMode currentDisplayMode() = 0;
    // displaychange::Successful when the mode could be set, else a failure code.
    virtual int testDisplayMode(const DisplayMode& m) = 0;
    // Sets the mode persistently: Successful, Restart or a failure code.
    virtual int applyDisplayMode(const DisplayMode& m) = 0;

    // Choosers: empty when closed without a choice.
    virtual std::optional<std::string> chooseFile(const FileChooserRequest& r) = 0;
    virtual std::optional<Color> chooseColor(Color initial) = 0;

    virtual void setMousePointer(int pointer) = 0;
    // Lets about `ms` milliseconds pass while an event waits for something outside the program
    // (a database another program holds): the windows are drawn and the timers fire, while the
    // user's keys and clicks wait. The default only sleeps.
    virtual void waitOutside(int ms);
    // The desktop's colour of a system colour index (0 scroll bar ... 15 button face ... 30),
    // as stored colours of the old toolkit name them (&H80000000 + index); nothing for an
    // index the desktop does not have. The default gives the usual desktop colours.
    virtual std::optional<Color> systemColor(int index);
    // The program ends: leave every event loop.
    virtual void quit() = 0;
};

}  // namespace platform::forms
