// Notices on an X server with no window manager: the observer's
// own keys, as the server gives them, reach the notice that is up.
#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "../platform/qt/XDisplay.h"
#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "observation/messages_clouds.h"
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
    app.programEvent([&] {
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

// A refusal up (a low cloud base of 2600, its box emptied) and the observer clicks a picture of
// the entry window behind it, half a second or more than a second after it appeared: the notice
// stays the window in use. His Enter closes it; the refused box stays empty with the focus, on
// the screen as in the program, and no picker opened.
TEST(NoticeKeys, AClickOnThePictureBehindARefusalLeavesItTheKeys) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X11 display";
    for (const int clickAtMs : {500, 1200}) {
        SCOPED_TRACE(clickAtMs);
        testsupport::TestDrive drive;
        platform::qt::QtHost host;
        App app(host, drive.drive);
        host.attach(app);
        observation::FrmKashf* k = nullptr;
        app.programEvent([&] {
            app.form<archive::FrmDisplayKashf>();
            k = &app.form<observation::FrmKashf>();
            k->show();
            k->Text7.setFocus();
        });
        QWidget* entry = host.windowOf(*k);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(QTest::qWaitForWindowActive(entry));
        for (const char* key : {"2", "6", "0", "0", "Return"}) ASSERT_TRUE(xtest::userKey(key));
        ASSERT_TRUE(QTest::qWaitFor([&] { return noticeUp(app); }, 2000));
        QElapsedTimer sinceNotice;
        sinceNotice.start();
        auto* err = app.peek<shell::FrmERR>();
        ASSERT_EQ(err->Label1.caption(), observation::cloudmsg::kReenterLowBase);
        ASSERT_EQ(k->Text7.text(), "");

        QWidget* picture = host.widgetOf(k->Image10);
        ASSERT_TRUE(picture && picture->isVisible());
        QTest::qWait(std::max(0, static_cast<int>(clickAtMs - sinceNotice.elapsed())));
        const QPoint at = picture->mapToGlobal(picture->rect().center());
        ASSERT_TRUE(xtest::userClick(at.x(), at.y()));
        QTest::qWait(300);
        EXPECT_TRUE(noticeUp(app));
        EXPECT_EQ(app.activeForm(), err);

        ASSERT_TRUE(xtest::userKey("Return"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !noticeUp(app); }, 2000)) << "the Enter left the notice up";
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == host.widgetOf(k->Text7); }, 2000))
            << "the focus is not back in the refused box on the screen";
        EXPECT_EQ(k->Text7.text(), "");
        EXPECT_EQ(app.focused(), &k->Text7);
        for (Form* f : app.loadedForms())
            if (f->visible() && f != k) ADD_FAILURE() << f->name() << " is shown";
    }
}

}  // namespace
