// The present weather picker and its tool tip as the desktop host draws them; the pictures go
// to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include "observation/FrmKashf.h"
#include "pickers/FrmFeali.h"
#include "pickers/SymbolTip.h"
#include "platform/qt/Widgets.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;
using pickers::FrmFeali;

TEST(PresentWeatherShots, HundredSymbolsOnTheGrid) {
    testsupport::DesktopRun d;
    FrmFeali* f = nullptr;
    d.app.programEvent([&] {
        f = &d.app.form<FrmFeali>();
        f->show();
        d.app.userMouseMove(f->P(18));
    });
    const QImage img = d.host.grab(*f);
    ASSERT_EQ(img.size(), QSize(FrmFeali::kWidth / 15, FrmFeali::kHeight / 15));
    const QColor background(0, 0, 128);
    for (int code = 0; code < 100; ++code) {
        const PictureBox& p = f->P(code);
        const QRect cell(p.left() / 15, p.top() / 15, p.width() / 15, p.height() / 15);
        // Drawn: the symbol's strokes darken part of its white cell, whose corners stay white.
        int drawn = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) drawn += img.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(drawn, 20) << "P" << code;
        EXPECT_EQ(img.pixelColor(cell.topLeft()), QColor(Qt::white)) << "P" << code;
        EXPECT_EQ(img.pixelColor(cell.bottomRight()), QColor(Qt::white)) << "P" << code;
        // Nothing of it spills into the gap before the grid line at its right.
        EXPECT_EQ(img.pixelColor(cell.right() + 2, cell.center().y()), background) << "P" << code;
    }
    // The grid lines run in the gaps: left of every column, above every row.
    for (int i = 0; i <= 10; ++i) {
        const int x = (FrmFeali::kLeft - 30 + FrmFeali::kColumn * i) / 15;
        const int y = (FrmFeali::kTop - 15 + FrmFeali::kRow * i) / 15;
        EXPECT_EQ(img.pixelColor(x, (FrmFeali::kTop + FrmFeali::kRow / 2) / 15), QColor(Qt::white)) << i;
        EXPECT_EQ(img.pixelColor((FrmFeali::kLeft + 450) / 15, y), QColor(Qt::white)) << i;
    }
    d.shot(*f, "FrmFeali", FrmFeali::kWidth, FrmFeali::kHeight);
    // The longest description in the tool tip, drawn whole.
    QWidget* tip = d.host.toolTipWindow();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(d.app.toolTip(), nullptr);
    const QSize needed = platform::qt::ToolTipWidget::neededSize(*d.app.toolTip());
    EXPECT_LE(needed.width(), tip->width());
    EXPECT_LE(needed.height(), tip->height());
    EXPECT_TRUE(testsupport::DesktopRun::save(tip->grab().toImage(), "SymbolTip"));
}

// A pick's symbol in the entry window's small picture box, drawn whole.
TEST(PresentWeatherShots, PickedSymbolInTheEntryWindow) {
    testsupport::DesktopRun d;
    observation::FrmKashf* k = nullptr;
    d.app.programEvent([&] {
        k = &d.app.form<observation::FrmKashf>();
        k->show();
        k->Combo1.setText("CB     9");
        observation::members(k->app()).Imag = observation::PickerMode::FirstMetar;
        d.app.form<FrmFeali>().show();
        d.app.userClick(d.app.form<FrmFeali>().P(95));
    });
    ASSERT_FALSE(d.app.isLoaded<FrmFeali>());
    ASSERT_EQ(k->Image10.picture(), pickers::symbolPicture(95));
    const QImage img = d.host.grab(*k);
    // Image10 lies in Frame12; the symbol's strokes fill its box but stay off its edges.
    const QRect box((k->Frame12.left() + k->Image10.left()) / 15, (k->Frame12.top() + k->Image10.top()) / 15,
                    k->Image10.width() / 15, k->Image10.height() / 15);
    int dark = 0, edge = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool d = img.pixelColor(x, y).lightness() < 100;
            dark += d;
            edge += d && (x == box.left() || x == box.right() || y == box.top() || y == box.bottom());
        }
    EXPECT_GT(dark, 15);
    EXPECT_EQ(edge, 0);
    d.shot(*k, "FrmKashf_picked", 12000, 9000);
}

}  // namespace
