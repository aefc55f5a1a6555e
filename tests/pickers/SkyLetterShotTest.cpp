// The sky-state letter pickers as the desktop host draws them; the pictures go to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "pickers/SkyLetterPickers.h"
#include "pickers/SkyLetters.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;
using namespace pickers;

// Shows picker W on a fresh desktop host with the mouse over one letter, then checks the grabbed
// pixels of each letter it has before saving the shot.
template <class W>
void drawLetters(const char* name, int hover) {
    testsupport::DesktopRun d;
    W* w = nullptr;
    d.app.programEvent([&] {
        w = &d.app.form<W>();
        w->show();
        d.app.userMouseMove(w->letter(hover));
    });
    const QImage img = d.host.grab(*w);
    for (int l = 0; l < kSkyLetters; ++l) {
        if (!w->has(l)) continue;
        const PictureBox& p = w->letter(l);
        // Control positions divide by 15 to give image pixels: a left of 300 is column 20.
        const QRect cell(p.left() / 15, p.top() / 15, p.width() / 15, p.height() / 15);
        int drawn = 0;
        // QRect's bottom and right are the last pixels inside, hence <=.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) drawn += img.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(drawn, 20) << name << " " << l;
        EXPECT_EQ(img.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::white)) << name << " " << l;
    }
    d.shot(*w, name, w->scaleWidth(), w->scaleHeight());
}

// The hovered index must be a letter that window has, as it is not checked: 7 is "oy", from the
// second set.
TEST(SkyLetterShots, EachPicker) {
    drawLetters<FrmBCO>("FrmBCO", 1);
    drawLetters<FrmBCOY>("FrmBCOY", 7);
    drawLetters<FrmBCOBCOY>("FrmBCOBCOY", 5);
}

}  // namespace
