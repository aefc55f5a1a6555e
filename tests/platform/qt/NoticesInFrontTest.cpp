// Every notice comes in front of the window it speaks for, with the keys: a message box, the
// message dialog, a modal window, from a plain window, from a framed one (the kind a stacking
// window manager keeps over the plain ones), from a modal one, beside a window that keeps
// itself in front, and with no window in use. Offscreen (test_platform_qt) the host's own
// word is checked; on an X server (test_platform_qt_x11, test_platform_qt_openbox) also where
// the server stacks the notice and where it sends the keys.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "XDisplay.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "support/StackingDesktop.h"

namespace {

using namespace platform::forms;
using platform::qt::QtHost;

constexpr int px(int pixels) { return pixels * 15; }

// The program's main window: plain, without a frame.
struct MainWindow : Form {
    TextBox Text1{this, "Text1"};
    explicit MainWindow(App& app) : Form(app, "MainWindow") {
        setBorderStyle(BorderStyle::None);
        move(px(0), px(0), px(700), px(500));
        Text1.move(px(20), px(20), px(200), px(24));
    }
};

// A framed window with neither a minimise nor a maximise box, as the past-hours editor: typed
// a toolbar for Openbox, which then keeps it over every plain window of the program.
struct Editor : Form {
    TextBox Text1{this, "Text1"};
    explicit Editor(App& app) : Form(app, "Editor") {
        setBorderStyle(BorderStyle::FixedDialog);
        move(px(60), px(60), px(500) + 120, px(300) + 510);
        Text1.move(px(20), px(20), px(200), px(24));
    }
};

// The message dialog: plain, in use while shown.
struct Message : Form {
    CommandButton OK{this, "OK"};
    explicit Message(App& app) : Form(app, "Message") {
        setBorderStyle(BorderStyle::None);
        move(px(200), px(150), px(300), px(120));
        OK.move(px(100), px(70), px(100), px(30));
        OK.setCaption("OK");
        setInUseWhileShown(true);
    }
};

// A plain window shown modal.
struct Sheet : Form {
    TextBox Text1{this, "Text1"};
    explicit Sheet(App& app) : Form(app, "Sheet") {
        setBorderStyle(BorderStyle::None);
        move(px(150), px(200), px(300), px(120));
        Text1.move(px(20), px(20), px(200), px(24));
    }
};

// A picker that keeps itself in front of the main window.
struct Picker : Form {
    CommandButton Pick{this, "Pick"};
    explicit Picker(App& app) : Form(app, "Picker") {
        setBorderStyle(BorderStyle::None);
        move(px(180), px(120), px(260), px(200));
        Pick.move(px(20), px(20), px(100), px(30));
        setOwner(&app.form<MainWindow>());
    }
};

// One way a notice comes: what is shown first (each an event of its own, a modal window's
// loop running under the next), then the notice and the window it must stand in front of.
struct Door {
    const char* name;
    std::vector<std::function<void(App&)>> before;
    std::function<void(App&)> notice;         // a message box, or a window shown
    std::function<Form*(App&)> noticeWindow;  // null for a message box
    std::function<Form*(App&)> over;          // null: no window is in use
};

// What was seen of the notice once it was up.
struct Seen {
    bool up = false, active = false, hasKeys = false, modelActive = false;
    QWindow* transientParent = nullptr;
    QWindow* expectedParent = nullptr;
    // On an X server: it stands on top of the screen, and the server sends it the keys.
    bool onTop = false, serverKeys = false;
    // Once it is answered, the window it stood over is the one in use again, with the keys.
    bool backActive = false, backKeys = false, backServerKeys = false;
};

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// As long as the toolkit takes to make a window active: a busy machine gives the keys later.
constexpr int kSettleMs = 5000;

// Qt sends the keys into the window, waited for as the window's activation is.
bool keysIn(QWidget* w) {
    return QTest::qWaitFor(
        [w] {
            QWidget* keys = QApplication::focusWidget();
            return keys && (keys == w || w->isAncestorOf(keys));
        },
        kSettleMs);
}

QWidget* openMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

Seen raiseThrough(const Door& door) {
    QtHost host;
    App app(host, QDir::tempPath().toStdString() + "/morvak-qt-test/");
    host.attach(app);
    app.programEvent([&] { app.form<MainWindow>().show(); });
    Seen seen;
    if (!QTest::qWaitForWindowActive(host.windowOf(app.form<MainWindow>()))) return seen;

    QObject context;
    bool done = false;
    const auto look = [&] {
        Form* nf = door.noticeWindow ? door.noticeWindow(app) : nullptr;
        QWidget* w = nf ? host.windowOf(*nf) : nullptr;
        if (!door.noticeWindow)
            w = QTest::qWaitFor([] { return openMessageBox() != nullptr; }, kSettleMs) ? openMessageBox()
                                                                                       : nullptr;
        seen.up = w && w->isVisible();
        if (!seen.up) return;
        Form* over = door.over(app);
        seen.expectedParent = over && host.windowOf(*over) ? host.windowOf(*over)->windowHandle() : nullptr;
        seen.active = QTest::qWaitForWindowActive(w, kSettleMs);
        seen.transientParent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        seen.hasKeys = keysIn(w);
        seen.modelActive = !nf || app.activeForm() == nf;
        if (onX11()) {
            const auto id = static_cast<unsigned long>(w->winId());
            seen.onTop = QTest::qWaitFor(
                [&] {
                    const std::vector<unsigned long> order = xtest::stackingOrder();
                    seen.serverKeys = xtest::inputFocus() == id;
                    return !order.empty() && order.back() == id && seen.serverKeys;
                },
                kSettleMs);
        }
    };
    const auto answer = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(openMessageBox())) box->accept();
        if (Form* nf = door.noticeWindow ? door.noticeWindow(app) : nullptr)
            app.programEvent([&] { nf->unload(); });
    };
    const auto lookBack = [&] {
        Form* over = door.over(app);
        QWidget* w = over ? host.windowOf(*over) : nullptr;
        if (!w) return;
        seen.backActive = QTest::qWaitForWindowActive(w, kSettleMs) &&
                          QTest::qWaitFor([&] { return app.activeForm() == over; }, kSettleMs);
        seen.backKeys = keysIn(w);
        if (onX11()) {
            const auto id = static_cast<unsigned long>(w->winId());
            seen.backServerKeys = QTest::qWaitFor([&] { return xtest::inputFocus() == id; }, kSettleMs);
        }
    };
    const auto closeAll = [&] {
        app.programEvent([&] {
            for (Form* f : app.loadedForms())
                if (f != &app.form<MainWindow>()) f->unload();
        });
    };
    // Each step 50 ms after the one before, in whichever loop runs then.
    std::vector<std::function<void(App&)>> steps = door.before;
    steps.push_back(door.notice);
    std::function<void(std::size_t)> next = [&](std::size_t i) {
        QTimer::singleShot(50, &context, [&, i] {
            if (i == steps.size()) {
                look();
                QTimer::singleShot(50, &context, [&] {
                    lookBack();
                    closeAll();
                    done = true;
                });
                answer();
                return;
            }
            next(i + 1);
            app.programEvent([&] { steps[i](app); });
        });
    };
    next(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 12 * kSettleMs)) << door.name;
    app.programEvent([&] { app.form<MainWindow>().unload(); });
    return seen;
}

const Door kDoors[] = {
    {"a message box from the main window",
     {},
     [](App& a) { a.msgBox("?"); },
     nullptr,
     [](App& a) -> Form* { return &a.form<MainWindow>(); }},
    {"a message box from a framed window",
     {[](App& a) { a.form<Editor>().show(); }},
     [](App& a) { a.msgBox("?"); },
     nullptr,
     [](App& a) -> Form* { return a.peek<Editor>(); }},
    {"the message dialog, modal, from a framed window (the past-hours editor's closing notice)",
     {[](App& a) { a.form<Editor>().show(); }},
     [](App& a) { a.form<Message>().show(true); },
     [](App& a) -> Form* { return a.peek<Message>(); },
     [](App& a) -> Form* { return a.peek<Editor>(); }},
    {"the message dialog from a modal framed window",
     {[](App& a) { a.form<Editor>().show(true); }},
     [](App& a) { a.form<Message>().show(); },
     [](App& a) -> Form* { return a.peek<Message>(); },
     [](App& a) -> Form* { return a.peek<Editor>(); }},
    {"a modal window from a modal one",
     {[](App& a) { a.form<Editor>().show(true); }},
     [](App& a) { a.form<Sheet>().show(true); },
     [](App& a) -> Form* { return a.peek<Sheet>(); },
     [](App& a) -> Form* { return a.peek<Editor>(); }},
    {"the message dialog while a picker keeps itself in front of the main window",
     {[](App& a) { a.form<Picker>().show(); }, [](App& a) { a.form<MainWindow>().show(); }},
     [](App& a) { a.form<Message>().show(); },
     [](App& a) -> Form* { return a.peek<Message>(); },
     [](App& a) -> Form* { return &a.form<MainWindow>(); }},
    {"the message dialog with no window in use (the main window minimised)",
     {[](App& a) { a.form<MainWindow>().setWindowState(WindowState::Minimized); }},
     [](App& a) { a.form<Message>().show(true); },
     [](App& a) -> Form* { return a.peek<Message>(); },
     [](App&) -> Form* { return nullptr; }},
    {"a message box with no window in use (the main window minimised)",
     {[](App& a) { a.form<MainWindow>().setWindowState(WindowState::Minimized); }},
     [](App& a) { a.msgBox("?"); },
     nullptr,
     [](App&) -> Form* { return nullptr; }},
};

void expectEveryNoticeInFront() {
    for (const Door& door : kDoors) {
        SCOPED_TRACE(door.name);
        const Seen seen = raiseThrough(door);
        ASSERT_TRUE(seen.up) << "no notice came";
        EXPECT_EQ(seen.transientParent, seen.expectedParent) << "it is not the window in use's own";
        EXPECT_TRUE(seen.active) << "it is not the active window";
        EXPECT_TRUE(seen.hasKeys) << "the keys go elsewhere";
        EXPECT_TRUE(seen.modelActive) << "the program has another window in use";
        if (onX11()) {
            EXPECT_TRUE(seen.onTop) << "it is not on top of the screen";
            EXPECT_TRUE(seen.serverKeys) << "the X server sends the keys elsewhere";
        }
        if (!seen.expectedParent) continue;
        EXPECT_TRUE(seen.backActive) << "answered, the window it stood over is not in use again";
        EXPECT_TRUE(seen.backKeys) << "answered, the keys go elsewhere";
        if (onX11()) {
            EXPECT_TRUE(seen.backServerKeys) << "answered, the X server sends the keys elsewhere";
        }
    }
}

// Offscreen, and on an X server with no window manager (test_platform_qt_x11).
TEST(NoticesInFront, EveryNoticeStandsOverTheWindowInUseWithTheKeys) { expectEveryNoticeInFront(); }

// Under Openbox on the test's own X server (test_platform_qt_openbox).
TEST(NoticesInFrontUnderAWindowManager, EveryNoticeIsOnTopWithTheKeys) {
    if (!onX11()) GTEST_SKIP() << "needs an X11 display";
    testsupport::StackingDesktop wm;
    ASSERT_EQ(wm.error(), "");
    expectEveryNoticeInFront();
}

}  // namespace
