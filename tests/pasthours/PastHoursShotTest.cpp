// The past-hours editor drawn by the Qt host, saved to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>

#include "pasthours/FrmWP.h"
#include "platform/db/RecordSource.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

class PastHoursShots : public ::testing::Test, public testsupport::DesktopRun {};

TEST_F(PastHoursShots, EditorWithARecordAndAnEnteredBox) {
    {
        platform::db::RecordSource rs(drive.programPath("\\bank\\access\\PAST.mdb"), "Past");
        const char* temperatures[] = {"12.4", "10.8", "18.6", "24.2", "27.5", "25.1", "19.9", "-3.5"};
        const char* rain[] = {"TR", "0", "0", "2.5", "/", "0", "12.8", "0.4"};
        const char* pressures[] = {"856.4", "857.0", "856.1", "854.9", "853.2", "853.8", "855.0", "1013.2"};
        const char* hours[] = {"00", "03", "06", "09", "12", "15", "18", "21"};
        for (int i = 0; i < 8; ++i) {
            rs.setField(std::string("T") + hours[i], temperatures[i]);
            rs.setField(std::string("RAIN") + hours[i], rain[i]);
            rs.setField(std::string("QFE") + hours[i] + "B", pressures[i]);
        }
        rs.setField("txtutcpast", "21");
        rs.update();
        rs.close();
    }
    app.programEvent([&] { app.form<shell::frmAbout>().show(); });
    app.programEvent([&] { app.form<shell::frmAbout>().cmdOK_Click(); });
    app.programEvent([&] { app.form<shell::FrmMain>().Command4_Click(); });
    auto& wp = app.form<pasthours::FrmWP>();
    ASSERT_TRUE(wp.visible());
    shot(wp, "pasthours_FrmWP", 9870, 4635);

    // The third pressure box entered: green, its value shown and selected, on the screen
    // as in the model; then a new value half typed over it.
    app.userFocus(wp.Text19);
    auto* line = qobject_cast<QLineEdit*>(host.widgetOf(wp.Text19));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), "856.1");
    EXPECT_EQ(line->selectedText().toStdString(), "856.1");
    shot(wp, "pasthours_FrmWP_focused", 9870, 4635);
    app.userChar("8");
    app.userChar("5");
    EXPECT_EQ(wp.Text19.text(), "85");
    EXPECT_EQ(wp.Text19.backColor(), rgb(0, 255, 0));
    shot(wp, "pasthours_FrmWP_entered", 9870, 4635);
}

}  // namespace
