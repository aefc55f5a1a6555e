// The pressure tendency picker on the desktop.
#include <gtest/gtest.h>

#include "observation/FrmKashf.h"
#include "pickers/FrmNTF.h"
#include "shell/FrmMain.h"
#include "support/DesktopRun.h"

TEST(PressureTendencyShot, NineSymbolsWithTheRiseMarked) {
    testsupport::DesktopRun d;
    auto& k = d.app.form<observation::FrmKashf>();
    k.Text1.setText("06");
    k.Text18.setText("1012.3");
    d.app.form<shell::FrmMain>().txtp03qfe.setText("1010.8");
    d.app.programEvent([&] { pickers::FrmNTF::openFromEntryWindow(d.app); });
    auto& picker = d.app.form<pickers::FrmNTF>();
    EXPECT_TRUE(picker.visible());
    d.shot(picker, "tendency_picker", 353 * 15, 174 * 15);
}
