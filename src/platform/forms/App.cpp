#include "platform/forms/App.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "platform/forms/Layout.h"
#include "platform/text/Text.h"

namespace platform::forms {

namespace files = platform::files;
namespace txt = platform::text;

App::App(Host& host, std::string driveRoot)
    : host_(host), driveRoot_(std::move(driveRoot)), databases_(db::holdConnections()) {
    // From the first open on, a database another program holds is waited for with the busy
    // pointer and a screen that lives; a second App of the process (a second start being
    // refused) leaves the first one's hooks.
    if (!db::onLockWait && !db::whileLockWaits) {
        db::onLockWait = [this](const std::string&) { showBusyUntilEventEnds(); };
        db::whileLockWaits = [this](int ms) { waitOutside(ms); };
        signsLockWaits_ = true;
    }
}

App::~App() {
    if (signsLockWaits_) {
        db::onLockWait = nullptr;
        db::whileLockWaits = nullptr;
    }
    for (Form* f : loadOrder_) host_.formDestroyed(*f);
    forms_.clear();
    unloaded_.clear();
    // With the windows gone, every database of the run is closed, before the lock lets
    // another start in; no check the run set going aside outlives it.
    databases_.reset();
    try {
        db::checkAnswers();
    } catch (...) {
        // What it found is kept out of the clean end's stamps all the same.
    }
    // Reports the disk would not take beside a file, held by the program alone: tried again while
    // the observer makes room and asks for it, or left in the file's log alone once he ends.
    try {
        for (std::string held = db::heldOnlyAtEnd(); !held.empty(); held = db::heldOnlyAtEnd())
            if (host_.msgBox(held, mb::OKCancel | mb::Exclamation, title) != mb::OK) break;
    } catch (...) {
        // No box to ask in: the words were the last thing to tell.
    }
    // An end whose fold the disk stopped: the file alone is no backup until the next start.
    try {
        if (const std::string unfolded = db::unfoldedAtEnd(); !unfolded.empty())
            host_.msgBox(unfolded, mb::OKOnly | mb::Exclamation, title);
    } catch (...) {
        // No box to tell it in.
    }
    if (onRunEnd) {
        try {
            onRunEnd();
        } catch (...) {
            // Nothing of the run is left to tell it to.
        }
    }
    if (lockFd_ >= 0) ::close(lockFd_);
    if (setupLockFd_ >= 0) ::close(setupLockFd_);
}

std::vector<Form*> App::loadedForms() const { return loadOrder_; }

// ---------------------------------------------------------------- windows

void App::loadForm(Form& f) {
    loadOrder_.push_back(&f);
    f.loaded_ = true;
    f.loading_ = true;
    // Held like an event: a Load that unloads its own window ("Unload Me") must not free
    // it under the caller, who is handed a reference to it.
    ++depth_;
    {
        ScopeExit loaded([&] {
            --depth_;
            f.loading_ = false;
        });
        raise(f.onLoad);
    }
    if (!f.loaded_) return;
    for (Control* c : std::vector<Control*>(f.controls_)) c->windowLoaded();
}

void App::showForm(Form& f, bool modal) {
    if (!f.loaded_) throw RuntimeError("Object was unloaded");
    if (f.inUseWhileShown_) ++noticesRaised_;
    if (f.visible_) {
        if (modal && !f.modal_) throw RuntimeError("Form already displayed; can't show modally");
        activate(f);
        return;
    }
    if (!f.everShown_ && f.centered_) {
        f.left_ = std::max(0, (host_.screenWidth() * 15 - f.width_) / 2);
        f.top_ = std::max(0, (host_.screenHeight() * 15 - f.height_) / 2);
    }
    f.everShown_ = true;
    // Every window lies wholly on the screen it is shown on, as far as it is not larger:
    // a place worked out for another screen or window size never cuts it.
    if (host_.screenWidth() > 0 && host_.screenHeight() > 0 && f.windowState_ == WindowState::Normal) {
        const layout::Rect r = layout::onScreen(layout::rectOf(f), host_.screenWidth(), host_.screenHeight());
        f.left_ = r.left;
        f.top_ = r.top;
    }
    // A window moves its focus by itself, even when it is shown inside a LostFocus; the
    // move it interrupted goes on when a modal window is closed, at once after a modeless one.
    savedMoves_.push_back({focusMoving_, pendingFocus_, &f});
    focusMoving_ = false;
    pendingFocus_ = nullptr;
    ScopeExit resume([&] {
        SavedMove s = savedMoves_.back();
        savedMoves_.pop_back();
        focusMoving_ = s.moving;
        pendingFocus_ = s.pending;
    });
    showShown(f, modal);
}

void App::showShown(Form& f, bool modal) {
    f.shownOver_ = f.owner_ ? f.owner_ : modal || f.inUseWhileShown_ ? windowInUse(&f) : nullptr;
    // Never in front of a window that stands in front of it (shown while it was hidden).
    for (const Form* o = f.shownOver_; o; o = o->shownOver_)
        if (o == &f) f.shownOver_ = nullptr;
    f.setShown(true, modal);
    zOrder_.push_back(&f);
    host_.formShown(f, modal);
    activate(f);
    if (!f.activeControl_ || !f.activeControl_->canFocus()) {
        if (Control* c = f.firstTabStop()) moveFocus(*c);
    } else {
        host_.focusChanged(f.activeControl_);
    }
    if (modal && f.visible_ && f.loaded_) {
        waitForUser();
        host_.runModal(f);
        if (f.loaded_) f.modal_ = false;
        checkEnded();
    }
}

void App::hideForm(Form& f) {
    if (!f.visible_) return;
    if (toolTipControl_ && &toolTipControl_->form() == &f) hideToolTip();
    f.setShown(false, false);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
    host_.formHidden(f);
    if (active_ == &f) {
        active_ = nullptr;
        raise(f.onDeactivate);
        activateTopmost();
    }
}

bool App::unloadForm(Form& f, int mode) {
    // An Unload of the window from its own QueryUnload or Unload handler: the unload under
    // way goes on (without this the handlers would run again, endlessly).
    if (!f.loaded_ || f.unloading_) return true;
    int cancel = 0;
    {
        f.unloading_ = true;
        ScopeExit unloaded([&] { f.unloading_ = false; });
        if (f.onQueryUnload) f.onQueryUnload(cancel, mode);
        if (!cancel && f.onUnload) f.onUnload(cancel);
        // The windows it owns close with it (a picker with the window it fills), while it is
        // still there for their own Unload to read.
        if (!cancel && f.loaded_)
            for (Form* o : std::vector<Form*>(loadOrder_))
                // Still loaded: the Unload of one may have closed (and freed) another.
                if (std::find(loadOrder_.begin(), loadOrder_.end(), o) != loadOrder_.end() && o->owner_ == &f)
                    unloadForm(*o, unloadmode::FormOwner);
    }
    if (cancel || !f.loaded_) return !cancel;
    if (toolTipControl_ && &toolTipControl_->form() == &f) hideToolTip();
    // Walked by index, not over a copy: a control made meanwhile would not break the walk.
    for (std::size_t i = 0; i < f.controls_.size(); ++i) f.controls_[i]->windowUnloading();
    if (f.visible_) {
        f.setShown(false, false);
        zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
        host_.formHidden(f);
    }
    f.loaded_ = false;
    host_.formDestroyed(f);
    formGone(f);
    if (active_ == &f) {
        active_ = nullptr;
        activateTopmost();
    }
    if (depth_ == 0) releaseUnloaded();
    return true;
}

void App::formGone(Form& f) {
    loadOrder_.erase(std::remove(loadOrder_.begin(), loadOrder_.end(), &f), loadOrder_.end());
    for (Form* o : loadOrder_) {
        if (o->owner_ == &f) o->owner_ = nullptr;
        if (o->shownOver_ == &f) o->shownOver_ = nullptr;
    }
    if (pendingFocus_ && &pendingFocus_->form() == &f) pendingFocus_ = nullptr;
    for (SavedMove& m : savedMoves_)
        if (m.pending && &m.pending->form() == &f) m.pending = nullptr;
    for (auto it = forms_.begin(); it != forms_.end(); ++it)
        if (it->second.get() == &f) {
            // Freed when the outermost event is over: its handlers may still be running.
            unloaded_.push_back(std::move(it->second));
            forms_.erase(it);
            return;
        }
}

void App::releaseUnloaded() {
    while (!unloaded_.empty()) {
        auto gone = std::move(unloaded_);
        for (auto& f : gone) f->freeing_ = true;
        gone.clear();
    }
}

void App::activate(Form& f) {
    if (active_ == &f) return;
    // A window the program shows or focuses while a notice holds the user waits behind it.
    if (Form* holder = holdingWindow(); holder && holder == active_ && f.visible_) {
        zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
        zOrder_.insert(std::find(zOrder_.begin(), zOrder_.end(), holder), &f);
        host_.formActivated(*holder);
        return;
    }
    Form* old = active_;
    active_ = &f;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
    if (f.visible_) zOrder_.push_back(&f);
    if (old && old->loaded_) raise(old->onDeactivate);
    if (active_ != &f) return;
    host_.formActivated(f);
    raise(f.onActivate);
}

void App::activateTopmost() {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
        if ((*it)->visible_ && (*it)->loaded_) {
            Form& f = **it;
            activate(f);
            host_.focusChanged(f.activeControl_);
            return;
        }
}

// ---------------------------------------------------------------- focus

Control* App::focused() const { return active_ ? active_->activeControl_ : nullptr; }

Form* App::windowInUse(const Form* except) const {
    const auto inUse = [&](const Form* f) {
        return f && f != except && f->visible_ && f->loaded_ && f->windowState_ != WindowState::Minimized;
    };
    if (inUse(active_)) return active_;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it)
        if (inUse(*it)) return *it;
    return nullptr;
}

Form* App::holdingWindow() const {
    Form* holder = nullptr;
    for (Form* f : zOrder_) {
        if (!f->visible_ || !f->loaded_) continue;
        if (f->inUseWhileShown_) holder = f;
    }
    if (!holder) return nullptr;
    // A modal window takes the user from every other, the holding one included.
    for (Form* f : zOrder_)
        if (f != holder && f->visible_ && f->loaded_ && f->modal_) return nullptr;
    return holder;
}

bool App::userEvent(Aim aim, const Form* aimedAt, const std::function<void()>& body) {
    bool held = false;
    dispatch([&] {
        // A message box up holds the user from every window; a notice window, from the others.
        Form* const holder = asking_ > 0 ? nullptr : holdingWindow();
        const Form* const target = aim == Aim::Keys ? active_ : aimedAt;
        held = asking_ > 0 || (holder && target && target != holder);
        if (held) hideToolTip();  // no note beside a window behind stays over the notice
        if (held && holder && aim != Aim::Hover) {
            // The desktop may have made the other window active: the notice takes it back, with the keys.
            active_ != holder ? activate(*holder) : host_.formActivated(*holder);
            if (active_ == holder) host_.focusChanged(holder->activeControl_);
        }
        // A key goes where the keys are: to the notice window (a message box has its own).
        if ((!held || (holder && aim == Aim::Keys)) && body) body();
    });
    return held;
}

bool App::userHeldFrom(Form& f) { return userEvent(Aim::Window, &f, nullptr); }

namespace {
// A control whose press does something beyond taking the focus: a button, a list picked.
bool actsWhenPressed(const Control& c) {
    switch (c.kind()) {
        case Kind::CommandButton:
        case Kind::OptionButton:
        case Kind::CheckBox:
        case Kind::ListBox:
        case Kind::ComboBox:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool App::userMoveFocus(Control& c, bool press) {
    const unsigned noticesBefore = noticesRaised_;
    const auto quiet = [&] { return noticesRaised_ == noticesBefore; };
    Control* const left = focused();
    Control* const pressedBefore = pressed_;
    const bool reachedBefore = pressedReached_;
    pressed_ = &c;
    pressedReached_ = false;
    const ScopeExit restore([&] {
        pressed_ = pressedBefore;
        pressedReached_ = reachedBefore;
    });
    moveFocus(c);
    // A leave that only moved the focus on, without a word (the program's own step to the next
    // box), does not take a press that acts: the box it moved to is left in turn, and the press
    // goes on. A box that keeps the focus, one already passed, or a word on the way ends it there.
    std::vector<const Control*> passed;
    while (press && actsWhenPressed(c) && quiet() && !pressedReached_) {
        Control* const at = focused();
        if (!at || at == left || &at->form() != &c.form() || active_ != &c.form() ||
            std::find(passed.begin(), passed.end(), at) != passed.end() || !c.canFocus())
            break;
        passed.push_back(at);
        moveFocus(c);
    }
    return quiet() && focused() == &c;
}

void App::moveFocus(Control& target) {
    if (!target.canFocus()) return;
    if (focusMoving_) {
        pendingFocus_ = &target;  // a move made inside LostFocus: the last one wins
        return;
    }
    // From inside a modal window shown by a LostFocus, a move to a control outside that
    // window belongs to the interrupted move (the last one wins there too).
    if (!savedMoves_.empty() && savedMoves_.back().moving && &target.form() != savedMoves_.back().modal) {
        savedMoves_.back().pending = &target;
        return;
    }
    Form& f = target.form();
    if (f.activeControl_ == &target && active_ == &f) return;
    Control* old = f.activeControl_;
    Form* const activeBefore = active_;
    pendingFocus_ = &target;
    if (old && old != &target) {
        focusMoving_ = true;
        ScopeFail dropMove([&] { pendingFocus_ = nullptr; });
        ScopeExit moved([&] { focusMoving_ = false; });
        raise(old->onLostFocus);
    }
    Control* to = pendingFocus_;
    pendingFocus_ = nullptr;
    if (!to || !to->canFocus()) return;
    // The selection made on arrival goes with the visit: reached again, the box is selected anew.
    if (TextControl* t = old && old != to ? old->asText() : nullptr; t && t->selectAllOnArrival())
        t->setSelLength(0);
    Form& tf = to->form();
    tf.activeControl_ = to;
    if (to == pressed_) pressedReached_ = true;
    // A window that LostFocus showed (a message) stays in front; the target's window has
    // its focus there when it is active again.
    const bool shownInFront = active_ != activeBefore;
    if (!shownInFront && active_ != &tf && tf.visible_) activate(tf);
    host_.focusChanged(to);
    // The box its handler kept, behind that window, never lost the focus on screen.
    if (shownInFront && to == old) return;
    raise(to->onGotFocus);
    // After the handler, which may empty the box or move the focus on.
    if (TextControl* t = to->asText(); t && t->selectAllOnArrival() && tf.loaded_ && tf.activeControl_ == to)
        t->selectAll();
}

// ---------------------------------------------------------------- input

void App::dispatch(const std::function<void()>& f) {
    if (ended_) return;
    // What the user does while an event waits for a database never reaches a window: it
    // would run a handler in the middle of the one that waits.
    if (waiting_ > 0) {
        inputDropped_ = true;
        return;
    }
    runEvent(f);
}

void App::runEvent(const std::function<void()>& f) {
    // The checks aside wait while the user's event is answered.
    const db::EventUnderWay underWay;
    ++depth_;
    // Whatever leaves the event, the count of running events must stay right, or no
    // unloaded window would ever be freed again.
    ScopeExit done([&] {
        if (--depth_ == 0) {
            endBusy();
            // A window the desktop made active during the wait gives way to the program's.
            if (std::exchange(inputDropped_, false) && active_ && active_->visible_)
                host_.formActivated(*active_);
            releaseUnloaded();
        }
    });
    runGuarded(f);
    // Walked by index: a hook that loads a window adds it to the walk.
    for (std::size_t i = 0; depth_ == 1 && !ended_ && i < loadOrder_.size(); ++i)
        if (Form* w = loadOrder_[i]; w->loaded_ && w->onEventEnd) runGuarded(w->onEventEnd);
    if (depth_ == 1 && afterEvent && !ended_) {
        const std::function<void()> after = afterEvent;
        runGuarded(after);
    }
}

void App::runGuarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProgramEnd&) {
    } catch (const HostError&) {
        throw;
    } catch (const std::exception& e) {
        // A run-time error no handler took: show it and go on, never crash.
        if (!ended_) {
            try {
                host_.msgBox(e.what(), mb::Critical, title);
            } catch (const HostError&) {
                throw;
            } catch (...) {}
        }
    }
}

void App::pressButton(CommandButton& b) {
    if (b.form().loaded() && b.shown() && b.effectivelyEnabled()) raise(b.onClick);
}

void App::userKey(int keyCode, int shift, int keyAscii) {
    lastKeyAscii_ = -1;
    Control* typedIn = nullptr;
    Control* const typingBefore = typingIn_;
    ScopeExit typed([&] { typingIn_ = typingBefore; });
    userEvent(Aim::Keys, nullptr, [&] {
        Form* f = active_;
        if (!f) return;
        typingIn_ = typedIn = keyAscii >= keys::Space ? focused() : nullptr;
        auto alive = [&](Control* x) { return x && x->form().loaded(); };
        if (keyCode == keys::Tab) {
            userTab((shift & keys::ShiftMask) != 0);
        } else {
            keyDownAndPress(f, keyCode, shift, keyAscii);
        }

        // The key's release goes to wherever the focus is then (Tab's to the control it
        // moved to).
        Form* uf = active_;
        if (!uf || !uf->loaded_) return;
        Control* u = uf->activeControl_ && uf->activeControl_->canFocus() ? uf->activeControl_ : nullptr;
        int ku = keyCode;
        if (uf->keyPreview_ && uf->onKeyUp) uf->onKeyUp(ku, shift);
        if (ku && alive(u) && u->onKeyUp)
            u->onKeyUp(ku, shift);
        else if (ku && !u && !uf->keyPreview_ && uf->onKeyUp)
            uf->onKeyUp(ku, shift);
    });
    // The question is answered Yes and the box keeps its value: the Enter it held back leaves
    // the box as it was to, and the keys the observer types again go where the Enter sent them.
    if (std::exchange(enterOwed_, false) && typedIn && focused() == typedIn && !ended())
        userKey(keys::Return, 0, keys::Return);
}

void App::keyDownAndPress(Form* f, int keyCode, int shift, int keyAscii) {
    // A focused control that was hidden or disabled since takes no keys.
    Control* c = f->activeControl_ && f->activeControl_->canFocus() ? f->activeControl_ : nullptr;
    auto alive = [&](Control* x) { return x && x->form().loaded(); };

    int kc = keyCode;
    if (f->keyPreview_ && f->onKeyDown) f->onKeyDown(kc, shift);
    if (kc && alive(c)) {
        if (c->onKeyDown) c->onKeyDown(kc, shift);
    } else if (kc && !c && !f->keyPreview_ && f->onKeyDown) {
        f->onKeyDown(kc, shift);
    }
    if (kc && alive(c) && (c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox)) {
        auto* t = static_cast<TextControl*>(c);
        if (kc == keys::Delete)
            t->typeDelete();
        else if (kc == keys::Left || kc == keys::Right || kc == keys::Home || kc == keys::End)
            t->moveCaret(kc, (shift & keys::ShiftMask) != 0);
    }

    // The character goes to the control the key went down in, even when KeyDown moved
    // the focus.
    if (keyAscii >= 0 && f->loaded_) {
        int ka = keyAscii;
        if (f->keyPreview_ && f->onKeyPress) f->onKeyPress(ka);
        if (ka && alive(c) && c->onKeyPress)
            c->onKeyPress(ka);
        else if (ka && !c && !f->keyPreview_ && f->onKeyPress)
            f->onKeyPress(ka);
        lastKeyAscii_ = ka;
        if (ka && f->loaded_) {
            Kind k = alive(c) ? c->kind() : Kind::Other;
            bool button = k == Kind::CommandButton;
            if (ka == keys::Return) {
                if (button)
                    pressButton(*static_cast<CommandButton*>(c));
                else if (k == Kind::TextBox && static_cast<TextBox*>(c)->multiLine())
                    static_cast<TextBox*>(c)->typeChar("\r\n");
                else if (CommandButton* d = f->defaultButton())
                    pressButton(*d);
            } else if (ka == keys::Escape) {
                if (CommandButton* x = f->cancelButton()) pressButton(*x);
            } else if (ka == keys::Space && button) {
                pressButton(*static_cast<CommandButton*>(c));
            } else if (ka == keys::Space && k == Kind::OptionButton) {
                static_cast<OptionButton*>(c)->setValue(true);
            } else if (ka == keys::Space && k == Kind::CheckBox) {
                auto* cb = static_cast<CheckBox*>(c);
                cb->setValue(cb->value() == 1 ? 0 : 1);
            } else if (k == Kind::TextBox || k == Kind::ComboBox) {
                auto* t = static_cast<TextControl*>(c);
                if (ka == keys::Back)
                    t->typeBackspace();
                else if (ka >= 32)
                    t->typeChar(txt::fromCodePoint(txt::fromCp1256(ka)));
            }
        }
    }
}

void App::userChar(const std::string& ch) {
    std::u32string u = txt::toU32(ch);
    if (u.empty()) return;
    // Persian digits and the Persian decimal separator arrive as the desktop delivers them.
    char32_t c = txt::foldForCodePage(u[0]);
    int shift = (c >= U'A' && c <= U'Z') ? keys::ShiftMask : 0;
    userKey(keyCodeForChar(c), shift, txt::toCp1256(c));
}

bool App::userFocus(Control& c) {
    bool goesOn = false;
    userEvent(Aim::Window, &c.form(), [&] { goesOn = userMoveFocus(c, true); });
    return goesOn;
}

void App::userTab(bool backwards) {
    userEvent(Aim::Keys, nullptr, [&] {
        Form* f = active_;
        if (!f) return;
        std::vector<Control*> order;
        for (Control* c : f->tabOrder())
            if (c->tabStop()) order.push_back(c);
        if (order.empty()) return;
        auto it = std::find(order.begin(), order.end(), f->activeControl_);
        int n = static_cast<int>(order.size());
        int i = it == order.end() ? (backwards ? n - 1 : 0)
                                  : (static_cast<int>(it - order.begin()) + (backwards ? n - 1 : 1)) % n;
        userMoveFocus(*order[i], false);
    });
}

void App::userClick(Control& c) {
    userEvent(Aim::Window, &c.form(), [&] {
        hideToolTip();
        if (!c.form().loaded() || !c.shown() || !c.effectivelyEnabled()) return;
        if (c.canFocus() && !userMoveFocus(c, true)) return;
        // The button goes down and comes up before the click, as with the old controls:
        // handlers of MouseUp (a list refilled) run before those of Click.
        if (!c.form().loaded()) return;
        if (c.onMouseDown) c.onMouseDown(mouse::Left, 0, 0, 0);
        if (!c.form().loaded()) return;
        if (c.onMouseUp) c.onMouseUp(mouse::Left, 0, 0, 0);
        if (!c.form().loaded()) return;
        switch (c.kind()) {
            case Kind::CheckBox: {
                auto& cb = static_cast<CheckBox&>(c);
                cb.setValue(cb.value() == 1 ? 0 : 1);
                break;
            }
            case Kind::OptionButton: {
                auto& o = static_cast<OptionButton&>(c);
                if (o.value())
                    raise(o.onClick);
                else
                    o.setValue(true);
                break;
            }
            case Kind::CommandButton:
                pressButton(static_cast<CommandButton&>(c));
                break;
            default:
                raise(c.onClick);
                break;
        }
    });
}

void App::userDblClick(Control& c) {
    userEvent(Aim::Window, &c.form(), [&] {
        hideToolTip();
        if (!c.form().loaded() || !c.shown() || !c.effectivelyEnabled()) return;
        if (c.canFocus() && !userMoveFocus(c, true)) return;
        if (c.form().loaded()) raise(c.onDblClick);
    });
}

void App::userPick(Control& c, int index) {
    userEvent(Aim::Window, &c.form(), [&] {
        if (!c.form().loaded() || !c.shown() || !c.effectivelyEnabled()) return;
        if (c.canFocus() && !userMoveFocus(c, true)) return;
        if (!c.form().loaded()) return;
        if (c.kind() == Kind::ComboBox) {
            if (!static_cast<ComboBox&>(c).locked()) static_cast<ComboBox&>(c).setListIndex(index);
        } else if (c.kind() == Kind::ListBox)
            static_cast<ListBox&>(c).setListIndex(index);
        else
            throw HostError("pick on " + c.name() + ", which has no list");
    });
}

void App::userMouseMove(Control& c, float x, float y, int button, int shift) {
    userEvent(Aim::Hover, &c.form(), [&] {
        if (toolTipControl_ != &c) hideToolTip();
        if (c.form().loaded() && c.shown() && c.effectivelyEnabled() && c.onMouseMove)
            c.onMouseMove(button, shift, x, y);
    });
}

void App::userMouseMove(Form& f, float x, float y, int button, int shift) {
    userEvent(Aim::Hover, &f, [&] {
        hideToolTip();
        if (f.loaded_ && f.onMouseMove) f.onMouseMove(button, shift, x, y);
    });
}

void App::userClickForm(Form& f) {
    userEvent(Aim::Window, &f, [&] {
        hideToolTip();
        if (f.loaded_) raise(f.onClick);
    });
}

void App::userMouseLeave(Form& f) {
    if (toolTipControl_ && &toolTipControl_->form() == &f) userEvent(Aim::Hover, &f, [&] { hideToolTip(); });
}

void App::userActivate(Form& f) {
    userEvent(Aim::Window, &f, [&] {
        if (f.loaded_ && f.visible_) activate(f);
    });
}

void App::userClose(Form& f) {
    userEvent(Aim::Window, &f, [&] { unloadForm(f, unloadmode::ControlMenu); });
}

void App::userSelect(TextControl& c, int start, int length) {
    userEvent(Aim::Window, &c.form(), [&] {
        c.setSelStart(start);
        c.setSelLength(length);
    });
}

void App::userDblClickForm(Form& f) {
    userEvent(Aim::Window, &f, [&] {
        if (f.loaded_) raise(f.onDblClick);
    });
}

void App::userCut(TextControl& c) {
    userEvent(Aim::Window, &c.form(), [&] {
        if (!c.form().loaded() || !c.acceptsTyping() || c.selLength() == 0) return;
        clipboardSetText(c.selText());
        c.setSelText("");
    });
}

void App::userPaste(TextControl& c, const std::string& text) {
    userEvent(Aim::Window, &c.form(), [&] {
        if (c.form().loaded() && c.acceptsTyping()) c.setSelText(text);
    });
}

void App::userPickTab(TabStrip& t, int page) {
    userEvent(Aim::Window, &t.form(), [&] {
        if (t.form().loaded() && t.shown() && t.effectivelyEnabled()) t.setTab(page);
    });
}

void App::userPickDate(DatePicker& d, const Date& value) {
    userEvent(Aim::Window, &d.form(), [&] {
        if (d.form().loaded() && d.shown() && d.effectivelyEnabled()) d.setValue(value);
    });
}

void App::userMoveForm(Form& f, int left, int top, int width, int height) {
    userEvent(Aim::Window, &f, [&] {
        if (f.loaded_) f.move(left, top, width, height);
    });
}

void App::timerFired(Timer& t) {
    if (ended_) return;
    // While an event waits for a database, a timer whose handler may touch one skips its
    // tick: a statement run on the connection that waits would break that wait.
    if (waiting_ > 0 && !t.runsWhileWaiting()) return;
    runEvent([&] {
        if (t.running()) raise(t.onTimer);
    });
}

// ---------------------------------------------------------------- the tool tip

void App::showToolTip(const Control& beside, ToolTip tip) {
    const layout::Rect at = layout::besideOnScreen(layout::screenRectOf(beside), tip.width, tip.height,
                                                   host_.screenWidth(), host_.screenHeight());
    tip.left = at.left;
    tip.top = at.top;
    toolTipControl_ = &beside;
    // Every mouse move over the control asks again: the host hears only of a change.
    if (toolTip_ == tip) return;
    toolTip_ = std::move(tip);
    host_.toolTipChanged(&*toolTip_);
}

void App::hideToolTip() {
    toolTipControl_ = nullptr;
    if (!toolTip_) return;
    toolTip_.reset();
    host_.toolTipChanged(nullptr);
}

// ---------------------------------------------------------------- services

void App::waitForUser() {
    // He may take a share away, or put another in its place, while he reads: the event under
    // way holds none of its mounts meanwhile, and finds its places afresh after.
    platform::files::PlacesFoundOnce::letGo();
}

int App::msgBox(const std::string& prompt, int buttons, const std::optional<std::string>& title) {
    endBusy();
    ++asking_;  // the box holds the user (userEvent) until it is answered
    ++noticesRaised_;
    ScopeExit asked([&] { --asking_; });
    waitForUser();
    int answer = host_.msgBox(prompt, buttons, title && !title->empty() ? *title : this->title);
    if (typingIn_ && answer == mb::Yes && host_.lastBoxHeldBackEnterFirst()) enterOwed_ = true;
    checkEnded();
    return answer;
}

std::optional<std::string> App::chooseFile(const FileChooserRequest& r) {
    waitForUser();
    auto answer = host_.chooseFile(r);
    checkEnded();
    return answer;
}

std::optional<Color> App::chooseColor(Color initial) {
    waitForUser();
    auto answer = host_.chooseColor(initial);
    checkEnded();
    return answer;
}

void App::setMousePointer(int p) {
    mousePointer_ = p;
    host_.setMousePointer(p);
}

void App::showBusyUntilEventEnds() {
    if (busyShown_ || mousePointer_ == pointer::Hourglass) return;
    busyShown_ = true;
    host_.setMousePointer(pointer::Hourglass);
}

void App::waitOutside(int ms) {
    showBusyUntilEventEnds();
    ++waiting_;
    ScopeExit waited([&] { --waiting_; });
    host_.waitOutside(ms);
}

void App::endBusy() {
    if (!busyShown_) return;
    busyShown_ = false;
    host_.setMousePointer(mousePointer_);
}

bool App::previousInstance() {
    if (lockTried_) return lockHeldElsewhere_;
    lockTried_ = true;
    // The drive root first, whether or not the program folder exists yet: a start that is
    // to make the folder cleans and builds under this lock, so the other start waits for
    // the folder's lock behind it. A folder lock writes nothing into the drive root.
    const std::string root = files::normalizeDriveRoot(driveRoot_);
    const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd >= 0 && ::flock(rootFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(rootFd);
        if (held) {
            lockHeldElsewhere_ = true;
            return true;
        }
    } else {
        setupLockFd_ = rootFd;  // -1: nowhere to keep it, and nothing can hold it either
    }
    // Found whatever the letter case of its name, never made here.
    if (files::isFolder(files::programFolder(driveRoot_))) lockProgramFolder();
    return lockHeldElsewhere_;
}

bool App::lockProgramFolder() {
    if (lockFd_ < 0 && !lockHeldElsewhere_) {
        const std::string path = files::resolvePath(files::programFolder(driveRoot_) + "/morvak.lock");
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // Without a file to keep a lock in, nothing can hold it either.
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            lockHeldElsewhere_ = true;
            ::close(fd);
        } else {
            lockFd_ = fd;
        }
    }
    // The folder's lock holds from now on; the next start may look at the folder.
    if (setupLockFd_ >= 0) ::close(setupLockFd_);
    setupLockFd_ = -1;
    return !lockHeldElsewhere_;
}

void App::end() {
    ended_ = true;
    host_.quit();
    throw ProgramEnd{};
}

int keyCodeForChar(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c);
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c);
    if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a' + U'A');
    switch (c) {
        case U' ':
            return keys::Space;
        case U'\r':
        case U'\n':
            return keys::Return;
        case U'.':
            return 190;
        case U'-':
            return 189;
        case U'/':
            return 191;
        case U',':
            return 188;
        case U'+':
        case U'=':
            return 187;
        case U'*':
            return 106;
        default:
            return 0;
    }
}

}  // namespace platform::forms

namespace platform::forms {

void Host::waitOutside(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::optional<Color> Host::systemColor(int index) {
    // The desktop's usual colours, 0x00BBGGRR, by system colour index.
    static constexpr Color kDesktop[] = {0xC8C8C8, 0xD1B499, 0xDBCDBF, 0x000000, 0xF0F0F0, 0xFFFFFF, 0x646464,
                                         0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933,
                                         0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF,
                                         0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9,
                                         0xF2E4D7, 0xFF9933, 0xF0F0F0};
    if (index < 0 || index >= static_cast<int>(std::size(kDesktop))) return std::nullopt;
    return kDesktop[index];
}

}  // namespace platform::forms
