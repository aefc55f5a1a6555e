// Each tab of the coded-group store drawn by the Qt host, saved to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "platform/qt/QtHost.h"
#include "shell/FrmCode.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

// Fills the store with one observation and draws its three tabs from it. The texts are set once,
// inside a program event; then each tab is brought to the front in an event of its own and drawn
// after that event has ended. Nothing is asserted: the pictures are the result.
TEST(CodeShots, EachTab) {
    testsupport::DesktopRun run;
    App& app = run.app;
    auto& code = app.form<shell::FrmCode>();
    app.programEvent([&] {
        code.show();
        // A composed observation, so that the slots show what they hold.
        code.Text75.setText("06");
        code.Labutc.setCaption("06");
        code.Text76.setText("12565");
        // This also writes 25012 into Text34, the wind-rose wind, so that slot is not set here.
        code.Text77.setText("82512");
        code.Text79.setText("10123");
        code.Text85.setText("70210");
        code.Text87.setText("90550");
        // 14 characters and 186 slashes make a record of 200.
        code.TXTSCDATA.setText("24075426121406" + std::string(186, '/'));
        code.TXTgolbad.setText("G40754261214 25012");
        code.TXTYEARmi.setText("2026");
        code.TXTMONTHMI.setText("12");
        code.TXTDAYmi.setText("14");
        code.TXTYEARsh.setText("1405");
        code.TXTMONTHSH.setText("09");
        code.TXTDAYsh.setText("23");
        code.TXTUTC.setText("0600");
        code.TXTCCCC.setText("OIII");
        code.TXTYYGG.setText("140600Z");
        code.txtdddff.setText("25012KT");
        code.TXTVVVv.setText("CAVOK");
        code.Text61.setText("12/03");
        code.Text3.setText("Q1016");
        code.Text30.setText("A3000");
        // Set by itself because TXTUTC is not copied to the SPECI side, unlike TXTYYGG or Text30.
        code.Text29.setText("0630");
    });
    // Indexed by the tab constants, so the order here has to follow their values 0, 1 and 2.
    const char* names[] = {"code_FrmCode_metar", "code_FrmCode_synop", "code_FrmCode_speci"};
    for (int tab : {shell::FrmCode::kMetarTab, shell::FrmCode::kSynopTab, shell::FrmCode::kSpeciTab}) {
        app.programEvent([&] { code.SSTab1.setTab(tab); });
        run.shot(code, names[tab], code.scaleWidth(), code.scaleHeight());
    }
}

}  // namespace
