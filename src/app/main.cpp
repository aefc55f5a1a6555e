// The observers' logbook: the first run makes whatever data are missing, then the About
// window opens and leads to the main window.
#include <string>

#include "platform/files/Files.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "records/FirstRun.h"
#include "shell/frmAbout.h"

int main(int argc, char** argv) {
    platform::qt::QtHost host(argc, argv);
    const std::string drive = platform::files::defaultDriveRoot();
    platform::forms::App app(host, drive);
    host.attach(app);

    // A failure of the first run is shown in a message box; without data nothing can open.
    bool dataReady = false;
    app.dispatch([&] {
        records::ensureFirstRun(drive);
        dataReady = true;
    });
    if (!dataReady) return 1;

    app.dispatch([&] { app.form<shell::frmAbout>().show(); });
    if (app.ended()) return 0;
    return host.exec();
}
