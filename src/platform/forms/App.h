#pragma once
// One App per run: the default instance of every window class, the focus, the keyboard
// and mouse rules, the services of the host (message boxes, clipboard, clock, screen,
// choosers, timers, end of program), and the run's database connections.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Host.h"

namespace platform::forms {

// Thrown by App::end() to leave every handler at once. Not a std::exception, so that a
// handler's catch of run-time errors does not stop it.
struct ProgramEnd {};

class App {
public:
    // driveRoot: the folder that stands for the drive, with a trailing separator.
    App(Host& host, std::string driveRoot);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Host& host() const { return host_; }
    const std::string& driveRoot() const { return driveRoot_; }
    std::string title = "MORVAK";
    // The words of a message box's buttons, in the program's own spelling (empty: the
    // desktop's own).
    struct ButtonWords {
        std::string ok, cancel, yes, no;
    } buttonWords;

    // ---- default instances ----
    // The window's default instance; created and loaded (invisibly) on first touch.
    template <class T>
    T& form() {
        auto key = std::type_index(typeid(T));
        auto it = forms_.find(key);
        if (it != forms_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        forms_[key] = std::move(owned);
        loadForm(ref);
        return ref;
    }
    // The loaded instance or null; never loads.
    template <class T>
    T* peek() const {
        auto it = forms_.find(std::type_index(typeid(T)));
        return it == forms_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    bool isLoaded() const {
        return peek<T>() != nullptr;
    }
    // Unloads the default instance if loaded; false when a handler cancelled.
    template <class T>
    bool unload() {
        T* f = peek<T>();
        return f ? f->unload() : true;
    }
    // Program-wide state that lives for the whole run (module variables, members that
    // outlive a window's unload).
    template <class T>
    T& module() {
        auto key = std::type_index(typeid(T));
        auto it = modules_.find(key);
        if (it == modules_.end()) it = modules_.emplace(key, std::make_shared<T>()).first;
        return *std::static_pointer_cast<T>(it->second);
    }
    // Loaded windows in load order.
    std::vector<Form*> loadedForms() const;

    // ---- focus and activation ----
    Form* activeForm() const { return active_; }
    Control* focused() const;
    void moveFocus(Control& target);
    // The window the user is in: the active one, else the topmost shown one; never a minimised
    // one, nor `except`. A notice, a message box or a modal window shown now stands in front of
    // it (Form::shownOver), and the window system keeps it there with the keys.
    Form* windowInUse(const Form* except = nullptr) const;
    // The window in use while shown (Form::inUseWhileShown: a notice) that holds the user now:
    // shown, and no other modal window shown; else null.
    Form* holdingWindow() const;
    // The user's press on window f, as the gate of his events takes it: true when a notice
    // holds him (it is brought to the front with the keys); the desktop then lets the press
    // reach nothing, and a handler going on in an event of his stops there.
    bool userHeldFrom(Form& f);

    // ---- user input, as a host or a test delivers it ----
    // One key: KeyDown, KeyPress (when keyAscii >= 0), the key's effect, KeyUp.
    // keyAscii is the character's code in code page 1256.
    void userKey(int keyCode, int shift, int keyAscii);
    // A typed character (UTF-8, one character), folded to code page 1256 as the desktop
    // folds it (Persian digits and decimal separator).
    void userChar(const std::string& ch);
    // The focus moved by the user's press on c (a button, a box, a list: the desktop's press
    // before its release). True when the press goes on there: the focus is on c and the move
    // raised no notice. A press whose move raised one (the box left refused its value, a message
    // box asked, a reminder came) was made before the observer could see it, and one the box left
    // kept the focus from is not c's: the host lets the rest of it (its release, the click, a
    // list opened or picked) do nothing. Where the leave only moved the focus on to another box,
    // without a word, a press that acts (a button, a list) goes on: that box is left in turn and
    // the focus comes to c; a press into a box goes where the leave sent it. userClick,
    // userDblClick and userPick move the focus by the same rule.
    bool userFocus(Control& c);
    void userTab(bool backwards);
    void userClick(Control& c);
    void userDblClick(Control& c);
    void userPick(Control& listOrCombo, int index);
    void userMouseMove(Control& c, float x = 0, float y = 0, int button = 0, int shift = 0);
    void userMouseMove(Form& f, float x = 0, float y = 0, int button = 0, int shift = 0);
    void userClickForm(Form& f);
    // The pointer left the window: a tool tip beside one of its controls goes.
    void userMouseLeave(Form& f);
    void userDblClickForm(Form& f);
    void userActivate(Form& f);
    // The window's close box.
    void userClose(Form& f);
    void userSelect(TextControl& c, int start, int length);
    // The clipboard keys on a box: cut takes the selection to the clipboard and out of the
    // box; paste puts the text (the clipboard's, as the box takes it) in place of the selection.
    void userCut(TextControl& c);
    void userPaste(TextControl& c, const std::string& text);
    void userPickTab(TabStrip& t, int page);
    // The date picker's date, as the user changed it (its wheel, keys or calendar).
    void userPickDate(DatePicker& d, const Date& value);
    // The user moved or resized the window (twips, its outer frame).
    void userMoveForm(Form& f, int left, int top, int width, int height);
    void timerFired(Timer& t);
    // Runs an event of the program's own, never one of the user (a host delivers those through
    // the user* entries above, which keep the notice rule): its start, or what a test runs in
    // its stead. A run-time error that escapes is shown in a message box, the end of the
    // program stops it, windows unloaded meanwhile are freed when the outermost event is over.
    void programEvent(const std::function<void()>& f) { dispatch(f); }
    int dispatchDepth() const { return depth_; }
    // KeyAscii of the last key userKey delivered, as the KeyPress handlers left it: 0 when
    // one cancelled it, -1 when the key had no character (or never reached KeyPress). A
    // host acts on a control character (the clipboard keys) only when it came through.
    int lastKeyAscii() const { return lastKeyAscii_; }

    // ---- the tool tip ----
    // Shows the note (its size given) beside the control, off it and wholly on the screen.
    // It goes on hideToolTip, when the pointer moves onto anything else or leaves the window,
    // on the user's next click, and when the control's window is hidden or unloaded.
    void showToolTip(const Control& beside, ToolTip tip);
    void hideToolTip();
    // The note shown, or null.
    const ToolTip* toolTip() const { return toolTip_ ? &*toolTip_ : nullptr; }

    // ---- services ----
    // Without a title, or with an empty one, the program's title is used. A message box, a
    // modal window and a chooser wait for the user: the event under way lets go of every place
    // and mount it holds first (platform::files::PlacesFoundOnce::letGo).
    int msgBox(const std::string& prompt, int buttons = mb::OKOnly,
               const std::optional<std::string>& title = std::nullopt);
    std::optional<std::string> chooseFile(const FileChooserRequest& r);
    std::optional<Color> chooseColor(Color initial);
    void clipboardClear() { host_.clipboardClear(); }
    void clipboardSetText(const std::string& t) { host_.clipboardSetText(t); }
    std::string clipboardText() { return host_.clipboardText(); }
    DateTime now() { return host_.now(); }
    int screenWidth() { return host_.screenWidth(); }
    int screenHeight() { return host_.screenHeight(); }
    DisplayMode currentDisplayMode() { return host_.currentDisplayMode(); }
    int testDisplayMode(const DisplayMode& m) { return host_.testDisplayMode(m); }
    int applyDisplayMode(const DisplayMode& m) { return host_.applyDisplayMode(m); }
    void setMousePointer(int p);
    int mousePointer() const { return mousePointer_; }
    // The busy pointer while the event under way waits (for a database another program
    // holds): it goes when the event ends or a message is shown.
    void showBusyUntilEventEnds();
    // Spends about `ms` milliseconds of a wait the event under way cannot avoid (a database
    // another program holds) with the busy pointer: the windows are drawn and the timers that
    // run while waiting fire (Timer::runsWhileWaiting); nothing the user does meanwhile reaches
    // a window.
    void waitOutside(int ms);
    bool waiting() const { return waiting_ > 0; }
    void beep() { host_.beep(); }

    // True when another running program holds the instance lock of the program folder.
    // The first call takes the lock when it is free and keeps it for the App's life: the
    // file morvak.lock of the program folder, found whatever the letter case of the
    // folder's name and never made here. Every start takes a lock on the drive root folder
    // first; while the program folder does not exist (a first run is to make it), the
    // call keeps that lock, so that a second start is refused before it cleans or builds
    // anything, until lockProgramFolder.
    bool previousInstance();
    // After the first run made the program folder: its lock is taken and the drive root's
    // let go. False when another program holds it.
    bool lockProgramFolder();

    // Runs when the App ends, once every window and database of the run is closed and
    // before the instance lock lets another start in (the clean end's check and stamps).
    std::function<void()> onRunEnd;
    // Runs at the end of every outermost event, as part of it (what work aside has found
    // meanwhile is told there).
    std::function<void()> afterEvent;

    // Ends the program: leaves every handler and event loop.
    [[noreturn]] void end();
    bool ended() const { return ended_; }

private:
    friend class Form;
    friend class Control;
    void loadForm(Form& f);
    void showForm(Form& f, bool modal);
    void showShown(Form& f, bool modal);
    void hideForm(Form& f);
    bool unloadForm(Form& f, int mode);
    void activate(Form& f);
    void activateTopmost();
    void formGone(Form& f);
    void raise(const std::function<void()>& h) {
        if (h) h();
    }
    void checkEnded() {
        if (ended_) throw ProgramEnd{};
    }
    void releaseUnloaded();
    // Runs an event of the outside world (programEvent, and the gate of the user's): not while
    // an event waits for a database.
    void dispatch(const std::function<void()>& f);
    // dispatch without the wait's gate (the timers that run while waiting come this way).
    void runEvent(const std::function<void()>& f);
    // f, with a run-time error that escapes it shown and the end of the program stopping it.
    void runGuarded(const std::function<void()>& f);
    void pressButton(CommandButton& b);
    // KeyDown, KeyPress and the key's effect (userKey, every key but Tab).
    void keyDownAndPress(Form* f, int keyCode, int shift, int keyAscii);

    Host& host_;
    std::string driveRoot_;
    // The run's database connections: each file opened once, closed when the App ends.
    std::shared_ptr<void> databases_;
    std::map<std::type_index, std::unique_ptr<Form>> forms_;
    std::vector<Form*> loadOrder_;
    std::map<std::type_index, std::shared_ptr<void>> modules_;
    std::vector<std::unique_ptr<Form>> unloaded_;
    std::vector<Form*> zOrder_;  // visible windows, most recent last
    Form* active_ = nullptr;
    bool focusMoving_ = false;
    Control* pendingFocus_ = nullptr;
    // The user's own move of the focus to c, the first step of his press there (press) or his
    // Tab; true when the press goes on (userFocus).
    bool userMoveFocus(Control& c, bool press);
    // The control of the press under way, and whether the focus has reached it meanwhile.
    Control* pressed_ = nullptr;
    bool pressedReached_ = false;
    // Notices raised in the run: message boxes asked, windows in use while shown shown.
    unsigned noticesRaised_ = 0;
    // The one gate every event of the user passes, where the notice rule is kept: it runs the
    // event (dispatch) unless a notice holds the user (a message box up, or a window in use
    // while shown) and the event is aimed at another window; then the notice comes to the front
    // with the keys and the event does nothing there. A key (Keys: aimed at the window with the
    // keys) then goes to the notice window; the pointer passing (Hover) brings nothing forward.
    // True when a notice held the event.
    enum class Aim { Keys, Window, Hover };
    bool userEvent(Aim aim, const Form* aimedAt, const std::function<void()>& body);
    // The box a character typed by the user goes into, while its key runs; and an Enter owed
    // to it: one the observer pressed on the heels of the character, held back by the
    // question the character raised, which he then answered Yes.
    Control* typingIn_ = nullptr;
    bool enterOwed_ = false;
    // Moves interrupted by a window shown inside a LostFocus, innermost last.
    struct SavedMove {
        bool moving;
        Control* pending;
        Form* modal;  // the window that interrupted it
    };
    std::vector<SavedMove> savedMoves_;
    int depth_ = 0;
    bool ended_ = false;
    int mousePointer_ = 0;
    bool busyShown_ = false;
    int waiting_ = 0;            // waitOutside under way, nested ones counted
    int asking_ = 0;             // message boxes up, nested ones counted
    bool inputDropped_ = false;  // since the outermost event began
    void endBusy();
    // Before every wait for the user (a message box, a modal window, a chooser).
    void waitForUser();
    int lastKeyAscii_ = -1;
    std::optional<ToolTip> toolTip_;
    const Control* toolTipControl_ = nullptr;
    bool signsLockWaits_ = false;  // this App set platform::db's lock-wait hooks
    int lockFd_ = -1;
    int setupLockFd_ = -1;  // the drive root's, until the program folder's is taken
    bool lockTried_ = false, lockHeldElsewhere_ = false;
};

// Virtual-key code of the key that types a character (digits and letters as themselves).
int keyCodeForChar(char32_t c);

}  // namespace platform::forms
