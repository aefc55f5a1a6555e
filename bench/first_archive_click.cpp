// The program's start as src/app/main.cpp makes it, driven by an observer who opens the archive
// at once: the About window's OK, "Run" on the main window, then "prepare report" on the
// archive window as soon as it is shown, clicked again every few milliseconds (a click made
// while the window waits for its archive's check is dropped) until the entry window opens.
// The clicks are mouse events put on the desktop's queue, as the window system's are. Prints
// the monotonic clock when the archive window was first shown, when the entry window opened
// and the CPU time used by then (nanoseconds), then ends cleanly, so that the next start is a
// clean one unless its stamps are taken away.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <map>
#include <string>

#include "FirstDrawing.h"
#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "platform/files/Files.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "shell/FrmERR.h"
#include "shell/FrmEntezar.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"

namespace {

// A press and a release of the left button in the middle of the widget, queued.
void click(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(w,
                                    new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

bool shown(QWidget* w) { return w && w->isVisible(); }

}  // namespace

int main(int argc, char** argv) {
    platform::qt::QtHost host(argc, argv);
    const std::string drive = platform::files::defaultDriveRoot();
    int code = 0;
    {
        platform::forms::App app(host, drive);
        host.attach(app);

        bool opened = false;
        app.programEvent([&] { opened = shell::StartProgram(app); });
        if (!opened) return 1;
        app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };

        // Each tick the observer looks at the screen and clicks what it asks for; a click that
        // changed nothing (dropped while the program waited) is made again a little later.
        long long archiveShown = 0, answered = 0;
        std::map<QWidget*, long long> clicked;  // when each button was last clicked
        auto clickAfter = [&](QWidget* w, long long gapNs) {
            const long long now = bench::monotonicNs();
            if (clicked.count(w) && now - clicked[w] < gapNs) return;
            clicked[w] = now;
            click(w);
        };
        constexpr long long kRetryNs = 50'000'000;
        QTimer hands;
        hands.setInterval(2);
        QObject::connect(&hands, &QTimer::timeout, [&] {
            if (answered) {
                // Ended as soon as nothing is waited for: an end asked for in a wait is dropped.
                if (!app.waiting() && !app.ended()) app.programEvent([&] { app.end(); });
                return;
            }
            if (auto* kashf = app.peek<observation::FrmKashf>(); kashf && kashf->visible()) {
                answered = bench::monotonicNs();
                std::printf("%lld %lld %lld\n", archiveShown, answered,
                            bench::clockNs(CLOCK_PROCESS_CPUTIME_ID));
                std::fflush(stdout);
            } else if (auto* archive = app.peek<archive::FrmDisplayKashf>();
                       archive && shown(host.widgetOf(archive->newW))) {
                if (archiveShown == 0) archiveShown = bench::monotonicNs();
                clickAfter(host.widgetOf(archive->newW), 0);
            } else if (auto* question = app.peek<shell::FrmERR>();
                       question && shown(host.widgetOf(question->CmdNo))) {
                // On a screen not 800 pixels wide the main window first offers to change it:
                // the observer keeps his.
                clickAfter(host.widgetOf(question->CmdNo), kRetryNs);
            } else if (auto* about = app.peek<shell::frmAbout>();
                       about && shown(host.widgetOf(about->cmdOK))) {
                clickAfter(host.widgetOf(about->cmdOK), kRetryNs);
            } else if (auto* main = app.peek<shell::FrmMain>();
                       main && !app.peek<shell::FrmEntezar>() && shown(host.widgetOf(main->Command2))) {
                clickAfter(host.widgetOf(main->Command2), kRetryNs);
            }
        });
        hands.start();
        if (!app.ended()) code = host.exec();
        if (!answered) code = 1;
    }
    return code;
}
