// Display modes through X11 RandR. Runs when the tests run on X11 (ctest runs it under its
// own Xvfb server as test_platform_qt_x11); elsewhere the host refuses every mode.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

#include "XDisplay.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"

namespace {

using namespace platform::forms;

TEST(DisplayModesOnX11, TestAndApplyAModeOfThePrimaryOutput) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X11 display";
    platform::qt::QtHost host;
    App app(host, QDir::tempPath().toStdString() + "/morvak-qt-test/");
    host.attach(app);

    DisplayMode now = app.currentDisplayMode();
    auto [w, h] = xtest::outputSize();
    EXPECT_EQ(now.width, w);
    EXPECT_EQ(now.height, h);
    EXPECT_EQ(app.testDisplayMode({now.width, now.height, 32, 0}), displaychange::Successful);

    // A size the output does not offer is refused, and nothing changes.
    EXPECT_EQ(app.testDisplayMode({1023, 767, 32, 60}), displaychange::BadMode);
    EXPECT_EQ(app.applyDisplayMode({1023, 767, 32, 60}), displaychange::BadMode);
    EXPECT_EQ(xtest::outputSize(), std::make_pair(w, h));
    // A colour depth X cannot give.
    EXPECT_EQ(app.testDisplayMode({now.width, now.height, 8, 0}), displaychange::BadMode);

    ASSERT_TRUE(xtest::addMode(800, 600));
    EXPECT_EQ(app.testDisplayMode({800, 600, 32, 60}), displaychange::Successful);
    EXPECT_EQ(app.applyDisplayMode({800, 600, 32, 60}), displaychange::Successful);
    EXPECT_EQ(xtest::outputSize(), std::make_pair(800, 600));
    // And back.
    EXPECT_EQ(app.applyDisplayMode({w, h, 32, 0}), displaychange::Successful);
    EXPECT_EQ(xtest::outputSize(), std::make_pair(w, h));
}

TEST(DisplayModesOffX11, EveryModeIsRefused) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "runs off X11";
    platform::qt::QtHost host;
    App app(host, QDir::tempPath().toStdString() + "/morvak-qt-test/");
    host.attach(app);
    DisplayMode m = app.currentDisplayMode();
    EXPECT_EQ(app.testDisplayMode(m), displaychange::BadMode);
    EXPECT_EQ(app.applyDisplayMode({1024, 768, 32, 60}), displaychange::BadMode);
}

}  // namespace
