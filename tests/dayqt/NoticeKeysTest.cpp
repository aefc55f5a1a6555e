// Notices raised as a picker closes, on an X server with no window manager: the observer's
// own keys, as the server gives them, reach the notice that is up.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include "../platform/qt/XDisplay.h"
#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "pickers/FrmNTF.h"
#include "pickers/messages_ntf.h"
#include "platform/qt/QtHost.h"
#include "shell/FrmERR.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;

bool noticeUp(App& app) {
    auto* err = app.peek<shell::FrmERR>();
    return err && err->visible();
}

// The characteristic clicked with nothing stored three hours back: the picker closes and asks
// for the amount. The first Enter, once the observer could read it, closes the notice.
TEST(NoticeKeys, TheFirstEnterClosesThePressureChangeNotice) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X11 display";
    testsupport::TestDrive drive;
    platform::qt::QtHost host;
    App app(host, drive.drive);
    host.attach(app);
    observation::FrmKashf* k = nullptr;
    app.dispatch([&] {
        app.form<archive::FrmDisplayKashf>();
        k = &app.form<observation::FrmKashf>();
        k->show();
        k->Text1.setText("03");
        k->Text18.setText("850.3");
        k->Text38.setVisible(true);
        k->Text25.setVisible(true);
        pickers::FrmNTF::openFromEntryWindow(app);
    });
    auto& picker = app.form<pickers::FrmNTF>();
    QWidget* pickerWindow = host.windowOf(picker);
    ASSERT_TRUE(pickerWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(pickerWindow));
    QWidget* symbol = host.widgetOf(picker.picture(2));
    const QPoint at = symbol->mapToGlobal(symbol->rect().center());
    ASSERT_TRUE(xtest::userClick(at.x(), at.y())) << "the X server took no click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.isLoaded<pickers::FrmNTF>(); }, 2000));
    ASSERT_TRUE(noticeUp(app));
    EXPECT_EQ(app.peek<shell::FrmERR>()->Label1.caption(), pickers::msg::kEnterPressureChange);
    QTest::qWait(keys::kAnswerGraceMs + 200);
    ASSERT_TRUE(xtest::userKey("Return"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !noticeUp(app); }, 2000))
        << "the first Enter left the notice up";
    EXPECT_EQ(app.focused(), &k->Text25);
}

}  // namespace
