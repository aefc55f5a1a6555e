#pragma once
// A host without a window system, for tests: the test types, clicks and answers as an
// observer would, and reads back what the program showed, in order.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/App.h"

namespace platform::forms::testing {

// A failure of the test script: an unanswered question, a modal window nobody acts in.
class ScriptError : public HostError {
public:
    using HostError::HostError;
};

struct Shown {
    enum Kind { Message, Question, Window, ModalWindow, FileChooser, ColorChooser };
    Kind kind;
    std::string text;           // the prompt, or the window's name
    std::string title;          // the message box's title
    int buttons = 0;            // message box style
    int answer = 0;             // what the box answered
    int keysHeldBack = 0;       // keys pressed in the box too soon after it appeared
    bool keysNotTaken = false;  // other keys were typed on it: it said they were not taken
};

class ScriptedHost : public Host {
public:
    ScriptedHost();

    // ---- script ----
    // The answer of the next Yes/No (or OK/Cancel) message box. Boxes with only OK answer
    // OK by themselves and leave the queue alone.
    void answerNext(int answer);
    // A key the observer presses in the next message box, afterMs after it appeared; call
    // again for more keys in the same box, in time order. Enter, Esc and Space within the
    // answer grace, or too soon after other keys typed on the box, are held back
    // (keys::NoticeKeys); a later one answers as the desktop does (Enter and Space the default
    // button, Esc No or Cancel), and the box then takes no scripted answer. Other keys are
    // taken by nothing.
    void keyInNextBox(int keyAscii, int afterMs);
    // What the observer does inside the next modal window; it must close the window.
    void onNextModal(std::function<void(Form&)> action);
    void chooseNextFile(std::optional<std::string> path);
    void chooseNextColor(std::optional<Color> color);
    bool scriptDone() const;

    // ---- what was shown ----
    const std::vector<Shown>& shown() const { return shown_; }
    // Texts of the message boxes and questions, in order.
    std::vector<std::string> messages() const;
    // Names of the windows shown, in order.
    std::vector<std::string> windowsShown() const;
    void clearLog() { shown_.clear(); }

    // ---- clock and timers ----
    void setNow(const DateTime& t);
    // Moves the clock on, firing every timer that falls due, in time order.
    void advance(int milliseconds);
    // Fires one timer now, if it runs.
    void tick(Timer& t);
    bool timerRunning(const Timer& t) const { return timers_.count(const_cast<Timer*>(&t)) != 0; }

    // ---- screen ----
    void setScreen(int width, int height);
    // Modes the display accepts; an empty list accepts every mode.
    void setSupportedModes(std::vector<DisplayMode> modes) { supported_ = std::move(modes); }
    // What the next applications answer (displaychange::Successful by default).
    void setApplyResult(int result) { applyResult_ = result; }
    const std::vector<DisplayMode>& appliedModes() const { return applied_; }

    // ---- state a test may read ----
    std::string clipboard;
    bool quitCalled = false;
    int pointer = 0;
    // Every step of a wait for a database another program holds, after the clock moved on.
    std::function<void()> duringWait;
    int waitSteps = 0;
    // Every message box and question, once shown (a sweep notes what a killed run told).
    std::function<void(const std::string& prompt)> onMessage;
    // Inside every file or colour chooser, before its scripted choice.
    std::function<void()> whileChoosing;
    Control* focusedControl = nullptr;

    void attach(App& app) { app_ = &app; }

    // Host
    void formShown(Form& f, bool modal) override;
    void formHidden(Form&) override {}
    void formDestroyed(Form& f) override;
    void runModal(Form& f) override;
    void formActivated(Form&) override {}
    void focusChanged(Control* c) override { focusedControl = c; }
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override;
    bool lastBoxHeldBackEnterFirst() override { return enterFirst_; }
    void clipboardClear() override { clipboard.clear(); }
    void clipboardSetText(const std::string& t) override { clipboard = t; }
    std::string clipboardText() override { return clipboard; }
    void timerChanged(Timer& t) override;
    DateTime now() override;
    // The scripted clock: it moves only with setNow and advance.
    std::int64_t steadyMs() override { return clock_.time_since_epoch().count(); }
    int screenWidth() override { return mode_.width; }
    int screenHeight() override { return mode_.height; }
    DisplayMode currentDisplayMode() override { return mode_; }
    int testDisplayMode(const DisplayMode& m) override;
    int applyDisplayMode(const DisplayMode& m) override;
    std::optional<std::string> chooseFile(const FileChooserRequest& r) override;
    std::optional<Color> chooseColor(Color initial) override;
    void setMousePointer(int p) override { pointer = p; }
    // The scripted clock goes on by the wait's step, firing the timers that fall due, and
    // duringWait runs (a test acts there: the other program lets the file go). A millisecond
    // of real time passes too: what is waited for (a check aside, an engine's brief lock)
    // runs in real time.
    void waitOutside(int ms) override;
    void quit() override { quitCalled = true; }

private:
    App* app_ = nullptr;
    std::vector<Shown> shown_;
    std::deque<int> answers_;
    std::vector<std::pair<int, int>> boxKeys_;  // key, ms after the box appeared
    bool enterFirst_ = false;
    std::deque<std::function<void(Form&)>> modals_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<Color>> colors_;
    std::chrono::sys_time<std::chrono::milliseconds> clock_;
    std::map<Timer*, std::chrono::sys_time<std::chrono::milliseconds>> timers_;
    std::set<Timer*> firing_;
    void fire(Timer& t);
    DisplayMode mode_{800, 600, 32, 60};
    std::vector<DisplayMode> supported_;
    std::vector<DisplayMode> applied_;
    int applyResult_ = displaychange::Successful;
};

// The observer's hands: keys, clicks and picks go through the App's rules.
class Ui {
public:
    Ui(App& app, ScriptedHost& host) : app_(app), host_(host) { host.attach(app); }

    // Types each character into the focused control (KeyDown, KeyPress, Change, KeyUp).
    void type(const std::string& text);
    // Moves the focus to the box, then types.
    void type(Control& box, const std::string& text);
    // A key without a character (Delete, arrows) or with one (Enter 13, Esc 27, Back 8).
    void press(int keyCode, int shift = 0);
    void enter() { press(keys::Return); }
    void escape() { press(keys::Escape); }
    void backspace() { press(keys::Back); }
    // The Tab key: the focus moves in tab order and the key's release lands there.
    void tab(bool backwards = false) { press(keys::Tab, backwards ? keys::ShiftMask : 0); }
    // The focus moved there, as the pointer's press moves it; false where the press goes no
    // further (a notice raised on the way, the focus kept elsewhere: App::userFocus), and its
    // release then clicks nothing.
    bool focus(Control& c) { return app_.userFocus(c); }
    // The press and release in one: the focus moves first, by the same rule.
    void click(Control& c) { app_.userClick(c); }
    // The window made the one in use by the desktop: a click on its frame or on a picture of
    // it, before the click itself reaches a control (click).
    void activate(Form& f) { app_.userActivate(f); }
    void dblClick(Control& c) { app_.userDblClick(c); }
    void pick(Control& listOrCombo, int index) { app_.userPick(listOrCombo, index); }
    // Picks the item with this text; a missing item fails the script.
    void pick(Control& listOrCombo, const std::string& item);
    void pickTab(TabStrip& t, int page) { app_.userPickTab(t, page); }
    void hover(Control& c) { app_.userMouseMove(c); }
    void hover(Form& f) { app_.userMouseMove(f); }
    void select(TextControl& c, int start, int length) { app_.userSelect(c, start, length); }
    void selectAll(TextControl& c);
    // The clipboard keys on the box: its selection cut to the clipboard, or the clipboard's
    // text pasted over it.
    void cut(TextControl& c) { app_.userCut(c); }
    void paste(TextControl& c) { app_.userPaste(c, host_.clipboard); }
    // The date picker's date changed by its wheel, keys or calendar.
    void pickDate(DatePicker& d, const Date& value) { app_.userPickDate(d, value); }
    // The window dragged or resized by its frame (twips).
    void moveWindow(Form& f, int left, int top, int width, int height) {
        app_.userMoveForm(f, left, top, width, height);
    }
    void close(Form& f) { app_.userClose(f); }
    void tick(Timer& t) { host_.tick(t); }
    void advance(int ms) { host_.advance(ms); }
    // Runs code as one event of the program's own (a start-up, a scripted call).
    void run(const std::function<void()>& f) { app_.programEvent(f); }
    Control* focused() const { return app_.focused(); }

private:
    App& app_;
    ScriptedHost& host_;
};

}  // namespace platform::forms::testing
