// The state-of-ground picker as the desktop host draws it; the picture goes to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "pickers/FrmZamin.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;
using pickers::FrmZamin;

TEST(GroundStateShots, TwentySymbolsAndTheirDescriptions) {
    testsupport::DesktopRun d;
    FrmZamin* z = nullptr;
    d.app.programEvent([&] {
        z = &d.app.form<FrmZamin>();
        z->show();
        d.app.userMouseMove(z->e(8));
        d.app.userMouseMove(z->s(2));
    });
    const QImage img = d.host.grab(*z);
    ASSERT_EQ(img.size(), QSize(FrmZamin::kWidth / 15, FrmZamin::kHeight / 15));
    for (int i = 0; i < 20; ++i) {
        const PictureBox& p = i < 10 ? z->e(i) : z->s(i - 10);
        const Frame& f = i < 10 ? z->Frame2 : z->Frame1;
        const QRect cell((f.left() + p.left()) / 15, (f.top() + p.top()) / 15, p.width() / 15,
                         p.height() / 15);
        int drawn = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) drawn += img.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(drawn, 10) << p.name();
        EXPECT_EQ(img.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::white)) << p.name();
    }
    d.shot(*z, "FrmZamin", FrmZamin::kWidth, FrmZamin::kHeight);
}

}  // namespace
