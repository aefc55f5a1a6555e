// The program's start as src/app/main.cpp makes it, ended as soon as its first window is
// drawn (cleanly, so that the next start is a clean one too).
#include <string>

#include "FirstDrawing.h"
#include "platform/files/Files.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    platform::qt::QtHost host(argc, argv);
    const std::string drive = platform::files::defaultDriveRoot();
    int code = 0;
    {
        platform::forms::App app(host, drive);
        host.attach(app);
        // Drawn while the start still waits for a check: ended once the start is over.
        bool starting = true, drawnWhileStarting = false;
        bench::FirstDrawing drawn([&] {
            if (starting)
                drawnWhileStarting = true;
            else
                app.programEvent([&] { app.end(); });
        });

        bool opened = false;
        app.programEvent([&] { opened = shell::StartProgram(app); });
        starting = false;
        if (!opened) return 1;
        app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
        if (drawnWhileStarting) app.programEvent([&] { app.end(); });
        if (!app.ended()) code = host.exec();
    }
    return code;
}
