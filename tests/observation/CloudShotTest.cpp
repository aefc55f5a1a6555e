// The cloud section as the desktop host draws it for a clear sky and a cloudy one; the
// pictures go to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include "observation/FrmKashf.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

TEST(CloudShots, ClearSkyPictureInPlaceOfTheLayers) {
    testsupport::DesktopRun d;
    observation::FrmKashf* k = nullptr;
    d.app.programEvent([&] {
        k = &d.app.form<observation::FrmKashf>();
        k->Text4.setText("8000");
        k->Text5.setText("0");
    });
    ASSERT_TRUE(k->Image6.visible());
    QImage img = d.host.grab(*k);
    // The picture is drawn where the layer frames stand.
    const int x = (k->Image6.left() + k->Image6.width() / 2) / 15;
    const int y = (k->Image6.top() + k->Image6.height() / 3) / 15;
    const QColor clear = img.pixelColor(x, y);
    EXPECT_NE(clear, img.pixelColor(2, 2));
    d.shot(*k, "FrmKashf_clear_sky", 12000, 9000);

    d.app.programEvent([&] { k->Text5.setText("5"); });
    ASSERT_FALSE(k->Image6.visible());
    d.shot(*k, "FrmKashf_cloud_layers", 12000, 9000);
}

}  // namespace
