// The station settings window and the station picker drawn by the Qt host, saved to
// $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "platform/qt/QtHost.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/FrmSelectStation.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;

class StationShots : public ::testing::Test {
protected:
    testsupport::TestDrive drive;
    platform::qt::QtHost host;
    App app{host, drive.drive};
    void SetUp() override { host.attach(app); }

    void shot(Form& f, const char* name, int widthTwips, int heightTwips) {
        QImage img = host.grab(f);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_NEAR(img.width(), widthTwips / 15, 2) << name;
        EXPECT_NEAR(img.height(), heightTwips / 15, 2) << name;
        EXPECT_FALSE(host.saveShot(f, QString::fromLatin1(name)).isEmpty()) << name;
    }
};

TEST_F(StationShots, SettingsWindow) {
    auto& o = app.form<shell::FrmOption>();
    app.dispatch([&] {
        o.show();
        o.Text5.setText("احمدي");
        o.Text9.setText("رحيمي");
    });
    shot(o, "station_FrmOption", 12000, 9000);
    // The File panel open, the id shown, the window in its Editing state.
    app.dispatch([&] {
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
    app.dispatch([&] {
        p.show();
        app.userActivate(p);
    });
    ASSERT_EQ(p.Combo1.listCount(), 16);
    shot(p, "station_FrmSelectStation", 5685, 540);
}

}  // namespace
