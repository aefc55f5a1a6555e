#pragma once
// The program on the Qt host over a test drive, for pictures of its windows.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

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

    // The whole screen as the observer sees it (every shown window at its place, `front`
    // over the others) to $MORVAK_SHOTS/<width>x<height>/<name>.png; the file's path.
    QString screenShot(const char* name, platform::forms::Form* front = nullptr) {
        QScreen* screen = QGuiApplication::primaryScreen();
        QImage img(screen->size(), QImage::Format_RGB32);
        img.fill(QColor(0, 128, 128));
        QPainter p(&img);
        QWidgetList windows = QApplication::topLevelWidgets();
        if (QWidget* f = front ? host.windowOf(*front) : nullptr) {
            windows.removeAll(f);
            windows.append(f);
        }
        for (QWidget* w : windows) {
            if (!w->isVisible()) continue;
            // The title bar the window system would draw over a window that has one.
            const bool titled = !(w->windowFlags() & Qt::FramelessWindowHint);
            if (titled) p.fillRect(QRect(w->x(), w->y() - 20, w->width(), 20), QColor(0, 0, 128));
            p.drawImage(w->pos(), w->grab().toImage());
        }
        p.end();
        const QString size = QString::number(img.width()) + QLatin1Char('x') + QString::number(img.height());
        const QString dir = QDir(qEnvironmentVariable("MORVAK_SHOTS", QDir::tempPath() + QLatin1String("/morvak-shots")))
                                .filePath(size);
        if (!QDir().mkpath(dir)) return {};
        const QString path = QDir(dir).filePath(QString::fromLatin1(name) + QLatin1String(".png"));
        return img.save(path, "PNG") ? path : QString();
    }
};

}  // namespace testsupport
