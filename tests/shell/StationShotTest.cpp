// The station settings window and the station picker drawn by the Qt host, saved to
// $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "platform/qt/QtHost.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/FrmSelectStation.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

class StationShots : public ::testing::Test, public testsupport::DesktopRun {};

TEST_F(StationShots, SettingsWindow) {
    auto& o = app.form<shell::FrmOption>();
    app.programEvent([&] {
        o.show();
        o.Text5.setText("احمدي");
        o.Text9.setText("رحيمي");
    });
    shot(o, "station_FrmOption", 12000, 9000);
    // The File panel open, the id shown, the window in its Editing state.
    app.programEvent([&] {
        app.userMouseMove(o);
        o.EDITT_Click();
        o.Label45.setEnabled(true);
        o.Label45_Click();
        o.txttabesh_DblClick();
        o.commandLabel_MouseMove(o.nextt);
    });
    shot(o, "station_FrmOption_panel", 12000, 9000);
}

TEST_F(StationShots, StationPicker) {
    app.form<shell::FrmMain>().LabOstan.setCaption("KERMAN");
    auto& p = app.form<shell::FrmSelectStation>();
    app.programEvent([&] {
        p.show();
        app.userActivate(p);
    });
    ASSERT_EQ(p.Combo1.listCount(), 16);
    shot(p, "station_FrmSelectStation", 5685, 540);
}

}  // namespace
