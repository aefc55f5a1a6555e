// The notices that close the program (the past-hours editor's "Save Exit", the station
// settings' UpDate: the record is stored, start the program again) on an observer's desktop: a
// stacking window manager on the test's own X server, the observer's clicks and keys as the
// server gives them. Runs as test_pasthours_desktop.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "pasthours/FrmWP.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/frmAbout.h"
#include "support/DesktopRun.h"
#include "support/StackingDesktop.h"

namespace {

using namespace platform::forms;

// Where the window stands in the manager's stack, bottom 0; -1 when it is not there.
int stackedAt(const QWidget* w) {
    const std::vector<unsigned long> order = xtest::stackingOrder();
    const auto it = std::find(order.begin(), order.end(), static_cast<unsigned long>(w->winId()));
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// The observer's click on a control, as the X server gives it.
bool clickOn(testsupport::DesktopRun& run, Control& c) {
    QWidget* w = run.host.widgetOf(c);
    return w && w->isVisible() &&
           xtest::userClick(w->mapToGlobal(w->rect().center()).x(), w->mapToGlobal(w->rect().center()).y());
}

struct ClosingSave {
    const char* name;
    // Opens the window from the program's start and makes a change in it; the window.
    std::function<Form&(testsupport::DesktopRun&)> open;
    // The observer's press that stores the change.
    std::function<Control&(Form&)> save;
};

void start(App& app) {
    app.programEvent([&] { app.form<shell::frmAbout>().show(); });
    app.programEvent([&] { app.form<shell::frmAbout>().cmdOK_Click(); });
}

const ClosingSave kSaves[] = {
    {"the past-hours editor's Save Exit",
     [](testsupport::DesktopRun& run) -> Form& {
         start(run.app);
         run.app.programEvent([&] { run.app.form<shell::FrmMain>().Command4_Click(); });
         return run.app.form<pasthours::FrmWP>();
     },
     [](Form& f) -> Control& { return static_cast<pasthours::FrmWP&>(f).Command1; }},
    {"the station settings' UpDate",
     [](testsupport::DesktopRun& run) -> Form& {
         start(run.app);
         auto& o = run.app.form<shell::FrmOption>();
         run.app.programEvent([&] {
             o.show();
             o.txtmax1.setText("43");
         });
         return o;
     },
     [](Form& f) -> Control& { return static_cast<shell::FrmOption&>(f).UPDATE; }},
};

// The record stored, the request to start the program again comes over the window it was
// stored from, on top of every window, with the keyboard; the observer's Enter, once he could
// read it, answers it and the program ends.
TEST(ClosingNoticeDesktop, TheNoticeComesOverTheWindowWithTheKeys) {
    for (const ClosingSave& s : kSaves) {
        SCOPED_TRACE(s.name);
        testsupport::DesktopRun run;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X11 display";
        testsupport::StackingDesktop wm;
        ASSERT_EQ(wm.error(), "");
        App& app = run.app;
        Form& window = s.open(run);
        QWidget* shown = run.host.windowOf(window);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));

        // The notice is modal: it is looked at from inside its own loop, and answered there.
        bool looked = false, onTop = false, closedByButton = false;
        int noticeAt = -1, windowAt = -1, top = -1;
        unsigned long keys = 0, noticeId = 0;
        QTimer look;
        look.setInterval(50);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* err = app.peek<shell::FrmERR>();
            QWidget* notice = err && err->visible() ? run.host.windowOf(*err) : nullptr;
            if (!notice || !notice->isVisible()) return;
            look.stop();
            looked = true;
            // As soon as the manager has it on top with the keys; what it did if not by then.
            noticeId = notice->winId();
            onTop = QTest::qWaitFor(
                [&] {
                    noticeAt = stackedAt(notice);
                    windowAt = stackedAt(shown);
                    top = static_cast<int>(xtest::stackingOrder().size()) - 1;
                    keys = xtest::inputFocus();
                    return noticeAt == top && keys == noticeId;
                },
                2000);
            run.screenShot(QStringLiteral("closing_notice_openbox_") + QString::fromStdString(window.name()));
            QTest::qWait(keys::kAnswerGraceMs);
            xtest::userKey("Return");
            // Closed by its own button if the Enter left it up, so that the test goes on.
            QTimer::singleShot(3000, &look, [&] {
                if (app.ended() || !app.isLoaded<shell::FrmERR>()) return;
                closedByButton = true;
                app.userClick(app.form<shell::FrmERR>().Command1);
            });
        });
        look.start();
        ASSERT_TRUE(clickOn(run, s.save(window))) << "the X server took no click";
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.ended(); }, 10000)) << "the program did not end";
        ASSERT_TRUE(looked) << "no notice was shown";
        EXPECT_TRUE(onTop);
        EXPECT_EQ(noticeAt, top) << "the notice is not on top";
        EXPECT_GT(noticeAt, windowAt) << "the notice is behind the window";
        EXPECT_EQ(keys, noticeId) << "the keys do not go to the notice";
        EXPECT_FALSE(closedByButton) << "the observer's Enter did not answer the notice";
    }
}

}  // namespace
