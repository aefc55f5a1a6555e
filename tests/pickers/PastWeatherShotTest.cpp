// The W1 picker as the desktop host draws it; the picture goes to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "pickers/PastWeatherPickers.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;
using pickers::Frmgozashteh1;

TEST(PastWeatherShots, TenSymbolsAndTheDescription) {
    testsupport::DesktopRun d;
    Frmgozashteh1* w = nullptr;
    d.app.programEvent([&] {
        w = &d.app.form<Frmgozashteh1>();
        w->show();
        d.app.userMouseMove(w->w(1));
    });
    const QImage img = d.host.grab(*w);
    ASSERT_EQ(img.size(), QSize(Frmgozashteh1::kWidth / 15, Frmgozashteh1::kHeight / 15));
    for (int code = 0; code < 10; ++code) {
        const PictureBox& p = w->w(code);
        const QRect cell(p.left() / 15, p.top() / 15, p.width() / 15, p.height() / 15);
        int drawn = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) drawn += img.pixelColor(x, y).lightness() < 128;
        // 0 to 2 have no symbol: their figure shows.
        EXPECT_GT(drawn, 10) << code;
    }
    d.shot(*w, "Frmgozashteh1", Frmgozashteh1::kWidth, Frmgozashteh1::kHeight);
}

}  // namespace
