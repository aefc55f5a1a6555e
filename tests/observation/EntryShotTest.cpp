// The entry window as the desktop host draws it; the pictures go to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include "observation/FrmKashf.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

TEST(EntryShots, EntryWindowAtLoad) {
    testsupport::DesktopRun d;
    observation::FrmKashf* k = nullptr;
    d.app.programEvent([&] {
        k = &d.app.form<observation::FrmKashf>();
        // Two colours tell which of the two message boxes on one place is drawn.
        k->TXTMET.setBackColor(rgb(0, 0, 255));
        k->TXTSPE.setBackColor(rgb(255, 0, 0));
    });
    const QImage img = d.host.grab(*k);
    ASSERT_EQ(img.size(), QSize(800, 600));
    // The METAR message box lies in front of the SPECI box, which has the same place.
    const int x = (k->TXTMET.left() + k->TXTMET.width() / 2) / 15;
    const int y = (k->TXTMET.top() + k->TXTMET.height() / 2) / 15;
    EXPECT_EQ(img.pixelColor(x, y).name().toStdString(), "#0000ff");
    d.app.programEvent([&] {
        k->TXTMET.setBackColor(colors::White);
        k->TXTSPE.setBackColor(colors::White);
    });
    d.shot(*k, "FrmKashf", 12000, 9000);
}

}  // namespace
