// The recent-weather picker as the desktop host draws it; the picture goes to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "pickers/FrmGozashteh.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;
using pickers::FrmGozashteh;

TEST(RecentWeatherShots, HundredSymbolsDisabledOnesDrawnToo) {
    testsupport::DesktopRun d;
    FrmGozashteh* f = nullptr;
    d.app.programEvent([&] {
        f = &d.app.form<FrmGozashteh>();
        f->show();
    });
    const QImage img = d.host.grab(*f);
    ASSERT_EQ(img.size(), QSize(FrmGozashteh::kWidth / 15, FrmGozashteh::kHeight / 15));
    for (int code : {0, 9, 21, 45, 76, 99}) {
        const PictureBox& p = f->P(code);
        const QRect cell(p.left() / 15, p.top() / 15, p.width() / 15, p.height() / 15);
        int drawn = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) drawn += img.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(drawn, 20) << code;
        EXPECT_EQ(img.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::white)) << code;
    }
    d.shot(*f, "FrmGozashteh", FrmGozashteh::kWidth, FrmGozashteh::kHeight);
}

}  // namespace
