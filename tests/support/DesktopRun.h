#pragma once
// The program on the Qt host over a test drive, for pictures of its windows.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <vector>

#include "platform/qt/QtHost.h"
#include "shell/Startup.h"
#include "support/TestDrive.h"

namespace testsupport {

struct DesktopRun {
    TestDrive drive;
    platform::qt::QtHost host;
    platform::forms::App app{host, drive.drive};
    // Named as the program's start names it: its notices carry its Persian title.
    DesktopRun() {
        host.attach(app);
        shell::NameProgram(app);
    }

    // Saves the window to $MORVAK_SHOTS/<name>.png and checks its inside size (twips / 15).
    void shot(platform::forms::Form& f, const char* name, int widthTwips, int heightTwips) {
        QImage img = host.grab(f);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_NEAR(img.width(), widthTwips / 15, 2) << name;
        EXPECT_NEAR(img.height(), heightTwips / 15, 2) << name;
        EXPECT_FALSE(host.saveShot(f, QString::fromLatin1(name)).isEmpty()) << name;
    }

    // The picture as $MORVAK_SHOTS/<name>.png.
    static bool save(const QImage& image, const QString& name) {
        const QString dir =
            qEnvironmentVariable("MORVAK_SHOTS", QDir::tempPath() + QLatin1String("/morvak-shots"));
        QDir().mkpath(dir);
        return image.save(QDir(dir).filePath(name + QLatin1String(".png")), "PNG");
    }

    // The whole screen as the program sees it (host.setScreenSize): every shown window at
    // its place, windows with an owner over it, the active window on top and a tool tip over
    // them all, saved to $MORVAK_SHOTS/<name>.png.
    QImage screenShot(const QString& name) {
        QImage screen(host.screenWidth(), host.screenHeight(), QImage::Format_RGB32);
        screen.fill(QColor(0, 64, 96));
        std::vector<platform::forms::Form*> order, owned;
        for (platform::forms::Form* f : app.loadedForms())
            if (f->visible() && f != app.activeForm()) (f->owner() ? owned : order).push_back(f);
        order.insert(order.end(), owned.begin(), owned.end());
        if (app.activeForm() && app.activeForm()->visible()) order.push_back(app.activeForm());
        QPainter p(&screen);
        for (platform::forms::Form* f : order) p.drawImage(f->left() / 15, f->top() / 15, host.grab(*f));
        if (QWidget* tip = host.toolTipWindow()) p.drawImage(tip->pos(), tip->grab().toImage());
        p.end();
        EXPECT_TRUE(save(screen, name)) << name.toStdString();
        // On a real X server, also the screen as it is, window-manager frames and all.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QCoreApplication::processEvents();
            if (QScreen* s = QGuiApplication::primaryScreen())
                save(s->grabWindow(0).toImage(), name + QLatin1String("_x11"));
        }
        return screen;
    }
};

}  // namespace testsupport
