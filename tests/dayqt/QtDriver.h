#pragma once
// Runs a day script on the desktop host as an observer at the keyboard would: keys go to the
// widget Qt has the focus in, clicks to the control's widget, picks through the opened list,
// message boxes are answered through their own buttons, and the event loop runs between
// steps. Qt's focus and active window must agree with the program's before a key is sent.
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "day/DayScript.h"
#include "day/ScriptedDriver.h"
#include "platform/qt/QtHost.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"

namespace day {

// The desktop host with the station's clock set by the test.
class ClockedQtHost : public platform::qt::QtHost {
public:
    void setNow(const platform::forms::DateTime& t) { now_ = t; }
    platform::forms::DateTime now() override { return now_; }

private:
    platform::forms::DateTime now_{};
};

class QtDriver : public Driver, public QObject {
public:
    QtDriver(App& app, ClockedQtHost& host) : app_(app), host_(host) { qApp->installEventFilter(this); }
    ~QtDriver() override { qApp->removeEventFilter(this); }

    // Called before each step (a screenshot at a chosen moment).
    std::function<void(const Step&)> beforeStep;

    void perform(const Step& s) override {
        if (!failure_.empty()) throw ScriptError(failure_);
        if (beforeStep) beforeStep(s);
        if (std::getenv("MORVAK_DAY_TRACE")) {
            Control* f = app_.focused();
            std::cerr << "[" << (f ? f->form().name() + "." + f->name() : "-") << "] " << describe(s) << "\n";
        }
        switch (s.kind) {
            case Step::Click: {
                Control& c = control(s);
                if (!c.shown() || !c.effectivelyEnabled()) fail(s, "the control cannot be clicked");
                QTest::mouseClick(shownWidget(s, c), Qt::LeftButton);
                break;
            }
            case Step::Type:
                for (char32_t ch : platform::text::toU32(s.text)) {
                    QWidget* target = keyTarget(s);
                    const QString text = QString::fromUcs4(&ch, 1);
                    if (ch < 0x80)
                        QTest::keyClick(target, static_cast<char>(ch));
                    else
                        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(0), text, Qt::NoModifier);
                }
                break;
            case Step::Key:
                QTest::keyClick(keyTarget(s), qtKey(s));
                break;
            case Step::Pick:
                pick(s, itemIndex(s));
                break;
            case Step::PickAt:
                pick(s, s.number);
                break;
            case Step::Answer:
                answers_.push_back(s.number);
                break;
            case Step::Modal:
                modals_.push_back(s);
                break;
            case Step::Message: {
                auto* err = app_.peek<shell::FrmERR>();
                if (openMessage().empty()) fail(s, "no message is open");
                if (err->shownText() != s.text) fail(s, "the message is \"" + err->shownText() + "\"");
                QTest::mouseClick(shownWidget(s, err->Command1), Qt::LeftButton);
                break;
            }
            case Step::Advance:
                QTest::qWait(s.number);
                break;
            case Step::Hover:
                QTest::mouseMove(shownWidget(s, control(s)));
                break;
            case Step::Select: {
                auto* box = dynamic_cast<platform::forms::TextControl*>(&control(s));
                if (!box) fail(s, "not a text box");
                if (app_.focused() != box) fail(s, "the box does not have the focus");
                // From the start of the box to its end, with the keys.
                QTest::keyClick(keyTarget(s), Qt::Key_Home);
                QTest::keyClick(keyTarget(s), Qt::Key_End, Qt::ShiftModifier);
                if (box->selStart() != 0 ||
                    box->selLength() != static_cast<int>(platform::text::len(box->text())))
                    fail(s, "Home and Shift+End did not select the text");
                break;
            }
            case Step::Box:
            case Step::OnMessage:
                break;
        }
        settle();
        if (!failure_.empty()) throw ScriptError(failure_);
    }

    std::vector<std::string> newBoxes() override { return std::exchange(boxes_, {}); }
    std::string openMessage() override {
        auto* err = app_.peek<shell::FrmERR>();
        if (!err || !err->visible()) return {};
        QWidget* w = host_.windowOf(*err);
        return w && w->isVisible() ? err->shownText() : std::string();
    }
    [[noreturn]] void fail(const Step& s, const std::string& why) override {
        std::ostringstream o;
        o << describe(s) << ": " << why << "; shown:";
        for (const auto& m : shown_) o << " [" << m << "]";
        throw ScriptError(o.str());
    }

protected:
    // Windows that take over the loop (a modal window, a message box) are acted in from
    // the loop they run, as the observer acts in them once they are up.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow()) return false;
        if (auto* box = qobject_cast<QMessageBox*>(w))
            QTimer::singleShot(0, this, [this, p = QPointer<QMessageBox>(box)] { answer(p); });
        else if (w->windowModality() != Qt::NonModal)
            QTimer::singleShot(0, this, [this, p = QPointer<QWidget>(w)] { actIn(p); });
        return false;
    }

private:
    App& app_;
    ClockedQtHost& host_;
    std::deque<int> answers_;
    std::deque<Step> modals_;
    std::vector<std::string> boxes_;  // OK-only boxes not yet read by the run
    std::vector<std::string> shown_;  // every box and modal window, for failures
    std::string failure_;             // a failure inside a nested loop, thrown after it

    Form& form(const Step& s) {
        // A window a timer opens may come a turn of the loop later.
        Form* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (Form* f : app_.loadedForms())
                    if (f->name() == s.form) found = f;
                return found != nullptr;
            },
            2000);
        if (!found) fail(s, "the window is not loaded");
        return *found;
    }
    Control& control(const Step& s) {
        Control* c = form(s).findControl(s.control);
        if (!c) fail(s, "no such control");
        return *c;
    }

    // The control's widget on screen; its window brought to the front as a click would.
    QWidget* shownWidget(const Step& s, Control& c) {
        QWidget* w = host_.widgetOf(c);
        if (!w || !w->isVisible()) fail(s, "the control is not on the screen");
        QWidget* win = w->window();
        if (!win->isActiveWindow() && !QApplication::activeModalWidget()) {
            win->activateWindow();
            if (!QTest::qWaitForWindowActive(win)) fail(s, "its window does not come to the front");
        }
        return w;
    }

    static std::string nameOf(QWidget* w, App& app, platform::qt::QtHost& host) {
        if (!w) return "nothing";
        for (Form* f : app.loadedForms())
            for (Control* c : f->controls())
                if (QWidget* cw = host.widgetOf(*c); cw && (cw == w || cw->isAncestorOf(w)))
                    return f->name() + "." + c->name();
        return w->metaObject()->className();
    }

    // Where Qt sends keys now; it must be the box the program has the focus in.
    QWidget* keyTarget(const Step& s) {
        Control* c = app_.focused();
        if (!c) fail(s, "nothing has the focus");
        QWidget* w = host_.widgetOf(*c);
        auto agrees = [&] {
            QWidget* fw = QApplication::focusWidget();
            return w && fw && (fw == w || w->isAncestorOf(fw));
        };
        if (!QTest::qWaitFor(agrees, 2000))
            fail(s, "Qt has the focus in " + nameOf(QApplication::focusWidget(), app_, host_) +
                        ", the program in " + c->form().name() + "." + c->name());
        return QApplication::focusWidget();
    }

    Qt::Key qtKey(const Step& s) {
        switch (s.number) {
            case platform::forms::keys::Return:
                return Qt::Key_Return;
            case platform::forms::keys::Escape:
                return Qt::Key_Escape;
            case platform::forms::keys::Back:
                return Qt::Key_Backspace;
            case platform::forms::keys::Tab:
                return Qt::Key_Tab;
            case platform::forms::keys::Delete:
                return Qt::Key_Delete;
            case platform::forms::keys::Home:
                return Qt::Key_Home;
            case platform::forms::keys::End:
                return Qt::Key_End;
            case platform::forms::keys::Left:
                return Qt::Key_Left;
            case platform::forms::keys::Right:
                return Qt::Key_Right;
            case platform::forms::keys::Up:
                return Qt::Key_Up;
            case platform::forms::keys::Down:
                return Qt::Key_Down;
            case platform::forms::keys::Space:
                return Qt::Key_Space;
            default:
                break;
        }
        QtDriver::fail(s, "a key the driver does not know");
    }

    int itemIndex(const Step& s) {
        Control& c = control(s);
        int i = -1;
        if (c.kind() == platform::forms::Kind::ComboBox)
            i = static_cast<platform::forms::ComboBox&>(c).find(s.text);
        else if (c.kind() == platform::forms::Kind::ListBox)
            i = static_cast<platform::forms::ListBox&>(c).find(s.text);
        if (i < 0) fail(s, "no such item");
        return i;
    }

    // A combo's list opened with the mouse and the item clicked in it; a list's item clicked.
    void pick(const Step& s, int index) {
        Control& c = control(s);
        QWidget* w = shownWidget(s, c);
        QAbstractItemView* view = nullptr;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (index >= combo->count()) fail(s, "the list on the screen is shorter");
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            const QRect arrow =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
            QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.isValid() ? arrow.center() : QPoint());
            view = combo->view();
            if (!QTest::qWaitFor([&] { return view->isVisible(); }, 2000)) fail(s, "the list does not open");
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            if (index >= list->count()) fail(s, "the list on the screen is shorter");
            view = list;
        } else {
            fail(s, "not a list");
        }
        const QModelIndex item = view->model()->index(index, 0, view->rootIndex());
        view->scrollTo(item);
        const QPoint at = view->visualRect(item).center();
        // The pointer goes over the item first (an open list takes a release only after the
        // pointer moved off the press); sent at once, not through the window system's
        // pointer, whose motion may come after the click.
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            if (!QTest::qWaitFor([&] { return !view->isVisible(); }, 2000) || combo->currentIndex() != index)
                fail(s, "the click in the open list did not pick the item (open " +
                            std::to_string(view->isVisible()) + ", index " +
                            std::to_string(combo->currentIndex()) + ", view " +
                            std::to_string(view->currentIndex().row()) + ")");
    }

    // Lets queued work run and gives the window system time to make the window the program
    // made active Qt's active one (a key then checks where Qt's focus is).
    void settle() {
        QCoreApplication::processEvents();
        Form* af = app_.activeForm();
        // The window may be unloaded (and deleted) while the events run.
        QPointer<QWidget> win = af ? host_.windowOf(*af) : nullptr;
        if (win && win->isVisible() && !QApplication::activeModalWidget())
            (void)QTest::qWaitFor([&] { return !win || win->isActiveWindow(); }, 2000);
    }

    void record(const std::string& why) {
        if (failure_.empty()) failure_ = why;
    }

    void answer(QPointer<QMessageBox> box) {
        if (!box || !box->isVisible()) return;
        const std::string text = box->text().toStdString();
        shown_.push_back(text);
        using SB = QMessageBox::StandardButton;
        if (box->standardButtons() == SB::Ok) {
            boxes_.push_back(text);
            QTest::mouseClick(box->button(SB::Ok), Qt::LeftButton);
            return;
        }
        QAbstractButton* button = nullptr;
        if (answers_.empty()) {
            record("question without a scripted answer: " + text);
        } else {
            const int a = answers_.front();
            answers_.pop_front();
            const SB sb = a == platform::forms::mb::Yes  ? SB::Yes
                          : a == platform::forms::mb::No ? SB::No
                          : a == platform::forms::mb::OK ? SB::Ok
                                                         : SB::Cancel;
            button = box->button(sb);
            if (!button) record("the answer does not fit the question: " + text);
        }
        if (!button) button = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void actIn(QPointer<QWidget> window) {
        if (!window || !window->isVisible()) return;
        Form* shown = nullptr;
        for (Form* f : app_.loadedForms())
            if (host_.windowOf(*f) == window) shown = f;
        if (!shown) return;
        shown_.push_back(shown->name());
        try {
            if (modals_.empty()) throw ScriptError("a modal window nobody acts in: " + shown->name());
            const Step outer = modals_.front();
            modals_.pop_front();
            if (outer.form != shown->name()) fail(outer, "the modal window is " + shown->name());
            // The program waits in the window's own loop until the observer is done.
            if (QThread::currentThread()->loopLevel() == 0)
                fail(outer, "the modal window does not hold the program");
            if (!QTest::qWaitForWindowActive(window))
                fail(outer, "the modal window does not come to the front");
            run(outer.inside);
            if (shown->loaded() && shown->visible()) fail(outer, "the modal window was left open");
        } catch (const std::exception& e) {
            record(e.what());
        }
        // Nobody will close it now: every loop is left and the failure thrown after them.
        if (!failure_.empty()) host_.quit();
    }
};

}  // namespace day
