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
#include <string>

#include "FirstDrawing.h"
#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "platform/files/Files.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "shell/FrmERR.h"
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
        app.dispatch([&] { opened = shell::StartProgram(app); });
        if (!opened) return 1;
        app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };

        enum class Step { About, Main, Archive, Done } step = Step::About;
        long long archiveShown = 0;
        QTimer hands;
        hands.setInterval(2);
        QObject::connect(&hands, &QTimer::timeout, [&] {
            switch (step) {
                case Step::About:
                    if (auto* about = app.peek<shell::frmAbout>();
                        about && shown(host.widgetOf(about->cmdOK))) {
                        click(host.widgetOf(about->cmdOK));
                        step = Step::Main;
                    }
                    break;
                case Step::Main:
                    // On a screen not 800 pixels wide the main window first offers to change
                    // it: the observer keeps his.
                    if (auto* question = app.peek<shell::FrmERR>();
                        question && shown(host.widgetOf(question->CmdNo))) {
                        click(host.widgetOf(question->CmdNo));
                        break;
                    }
                    if (auto* main = app.peek<shell::FrmMain>(); main && main->visible() &&
                                                                 !app.peek<shell::frmAbout>() &&
                                                                 shown(host.widgetOf(main->Command2))) {
                        click(host.widgetOf(main->Command2));
                        step = Step::Archive;
                    }
                    break;
                case Step::Archive:
                    if (auto* kashf = app.peek<observation::FrmKashf>(); kashf && kashf->visible()) {
                        std::printf("%lld %lld %lld\n", archiveShown, bench::monotonicNs(),
                                    bench::clockNs(CLOCK_PROCESS_CPUTIME_ID));
                        std::fflush(stdout);
                        step = Step::Done;
                        hands.stop();
                        app.dispatch([&] { app.end(); });
                    } else if (auto* archive = app.peek<archive::FrmDisplayKashf>();
                               archive && shown(host.widgetOf(archive->newW))) {
                        if (archiveShown == 0) archiveShown = bench::monotonicNs();
                        click(host.widgetOf(archive->newW));
                    }
                    break;
                case Step::Done:
                    break;
            }
        });
        hands.start();
        if (!app.ended()) code = host.exec();
        if (step != Step::Done) code = 1;
    }
    return code;
}
