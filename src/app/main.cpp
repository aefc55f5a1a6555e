// The observers' logbook: the first run (or the check of the stored data), then the About
// window, which leads to the main window.
#include <string>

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

        bool opened = false;
        app.programEvent([&] { opened = shell::StartProgram(app); });
        if (!opened) return 1;
        // Checked and stamped while the program folder is still ours.
        app.onRunEnd = [&] { shell::RecordCleanEnd(drive); };
        if (!app.ended()) code = host.exec();
    }
    return code;
}
