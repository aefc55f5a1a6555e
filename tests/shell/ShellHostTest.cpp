// What the main window hands the host: the chooser's preset and the colour it is first
// shown in.
#include <gmock/gmock.h>

#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace shelltest {
namespace {

using namespace platform::forms;
using namespace platform::forms::testing;

// The scripted host, also keeping what the scripted one does not record.
class RecordingHost : public ScriptedHost {
public:
    std::vector<FileChooserRequest> fileRequests;
    std::vector<std::pair<std::string, Color>> shownColours;  // window, back colour when shown

    std::optional<std::string> chooseFile(const FileChooserRequest& r) override {
        fileRequests.push_back(r);
        return ScriptedHost::chooseFile(r);
    }
    void formShown(Form& f, bool modal) override {
        shownColours.emplace_back(f.name(), f.backColor());
        ScriptedHost::formShown(f, modal);
    }
};

class ShellHost : public ::testing::Test {
protected:
    testsupport::TestDrive drive;
    RecordingHost host;
    App app{host, drive.drive};
    Ui ui{app, host};

    shell::FrmMain& start() {
        ui.run([&] { app.form<shell::frmAbout>().show(); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
        return app.form<shell::FrmMain>();
    }
};

TEST_F(ShellHost, OpenBankPresetsTheBankFolderAsItLiesOnDisk) {
    auto& main = start();
    ui.dblClick(main.Label34);
    ui.advance(10);
    host.chooseNextFile(std::nullopt);
    ui.click(main.cmdOpen);
    ASSERT_EQ(host.fileRequests.size(), 1u);
    const FileChooserRequest& r = host.fileRequests[0];
    // The first run made the folder as "Bank": the chooser opens in it with the preset name.
    EXPECT_EQ(r.fileName, drive.drive + "MORVAK/Bank/Kashf.mdb");
    EXPECT_EQ(r.fileName, platform::files::resolvePath(drive.programPath("\\BANK\\Kashf.mdb")));
    EXPECT_EQ(r.filter, "*.mdb");
}

TEST_F(ShellHost, AStoredColourShowsAtTheFirstActivationNotAtLoad) {
    {
        platform::db::RecordSource rs(drive.programPath("\\Bank\\Access\\BackColor.MDB"), "N_BackColor");
        rs.setField("N_BackColor", "255");
        rs.update();
    }
    auto& main = start();
    const auto shownMain = std::find_if(host.shownColours.begin(), host.shownColours.end(),
                                        [](const auto& s) { return s.first == "FrmMain"; });
    ASSERT_NE(shownMain, host.shownColours.end());
    EXPECT_EQ(shownMain->second, rgb(192, 192, 192));  // the load paints the design text's grey
    EXPECT_EQ(main.backColor(), rgb(255, 0, 0));       // the activation the stored red
    EXPECT_EQ(main.Frame3.backColor(), rgb(255, 0, 0));
}

}  // namespace
}  // namespace shelltest
