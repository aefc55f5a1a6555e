#include "archive/Paths.h"

#include "platform/text/Text.h"
#include "shell/FrmMain.h"

namespace archive {

std::string refreshProgramFolder(platform::forms::App& app) {
    auto& main = app.form<shell::FrmMain>();
    main.Drive = app.driveRoot();
    return main.Drive + platform::text::trim(main.LabName.caption());
}

}  // namespace archive
