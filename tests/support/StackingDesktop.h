#pragma once
// A stacking window manager (Openbox) on the test's own X server, for as long as the object
// lives: windows framed, stacked and focused as on an observer's desktop. The X questions of
// tests/platform/qt/XDisplay.h ask it what it did.
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "../platform/qt/XDisplay.h"

namespace testsupport {

class StackingDesktop {
public:
    StackingDesktop() {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) {
            error_ = "openbox is not installed (scripts/install-deps installs it)";
            return;
        }
        if (!xtest::windowManager().empty()) {
            error_ = "a window manager runs on the display already";
            return;
        }
        // No session manager; its own settings (the defaults: a new window focused and on top).
        wm_.start(openbox, {QStringLiteral("--sm-disable")});
        if (!wm_.waitForStarted(5000)) {
            error_ = "openbox did not start";
            return;
        }
        // It names itself before it has read its settings; a window it manages says it is
        // ready (the root's lists may still be a manager's that ran before it).
        QWidget probe;
        probe.setGeometry(0, 0, 10, 10);
        probe.show();
        const auto framed = [&] { return xtest::managed(probe.winId()); };
        if (!QTest::qWaitFor(framed, 20000)) error_ = "openbox frames no window";
    }
    ~StackingDesktop() {
        if (wm_.state() == QProcess::NotRunning) return;
        wm_.terminate();
        if (!wm_.waitForFinished(3000)) wm_.kill();
        wm_.waitForFinished(1000);
    }
    StackingDesktop(const StackingDesktop&) = delete;
    StackingDesktop& operator=(const StackingDesktop&) = delete;

    // Why the manager is not running; empty once it runs.
    const std::string& error() const { return error_; }

private:
    QProcess wm_;
    std::string error_;
};

}  // namespace testsupport
