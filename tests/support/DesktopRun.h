#pragma once
// The program on the Qt host over a test drive, for pictures of its windows.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "platform/qt/QtHost.h"
#include "support/TestDrive.h"

namespace testsupport {

struct DesktopRun {
    TestDrive drive;
    platform::qt::QtHost host;
    platform::forms::App app{host, drive.drive};
    DesktopRun() { host.attach(app); }

    // Saves the window to $MORVAK_SHOTS/<name>.png and checks its inside size (twips / 15).
    void shot(platform::forms::Form& f, const char* name, int widthTwips, int heightTwips) {
        QImage img = host.grab(f);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_NEAR(img.width(), widthTwips / 15, 2) << name;
        EXPECT_NEAR(img.height(), heightTwips / 15, 2) << name;
        EXPECT_FALSE(host.saveShot(f, QString::fromLatin1(name)).isEmpty()) << name;
    }
};

}  // namespace testsupport
