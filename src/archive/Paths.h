#pragma once
// The program folder as the archive forms it from the main window's store.
#include <string>

#include "platform/forms/App.h"

namespace archive {

// Sets FrmMain.Drive to the drive root of the running program and returns ProgramFolder:
// that drive root followed by the caption of FrmMain.LabName with outer blanks removed.
std::string refreshProgramFolder(platform::forms::App& app);

}  // namespace archive
