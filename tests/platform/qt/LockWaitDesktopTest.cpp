// The desktop while an event waits for a database another program holds: the keys and
// clicks the user makes meanwhile, real ones from the X server, never run a handler, during
// the wait or after it. Runs when the tests run on X11 (test_platform_qt_x11).
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <filesystem>
#include <memory>

#include "XDisplay.h"
#include "platform/db/RecordSource.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "support/HeldFile.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::forms;

struct Entry : Form {
    TextBox Text1{this, "Text1"};
    CommandButton Save{this, "Save"};
    int clicks = 0;
    explicit Entry(App& app) : Form(app, "Entry") {
        move(1500, 1500, 6000, 3000);
        Text1.move(300, 300, 2400, 360);
        Save.move(300, 1200, 2400, 600);
        Save.setCaption("Save");
        Save.onClick = [this] { ++clicks; };
    }
};

TEST(DesktopLockWait, KeysAndClicksMadeDuringTheWaitAreDroppedNotRunAfterIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X11 display";
    testsupport::TempFolder folder;
    const std::string file = (folder.path / "Archive.mdb").string();
    platform::db::createDatabase(file, {{"OBS", {{"KEY"}}, {"KEY"}, {}}});

    platform::qt::QtHost host;
    App app(host, folder.path.string() + "/");
    host.attach(app);
    Entry* f = nullptr;
    app.programEvent([&] {
        f = &app.form<Entry>();
        f->show();
        f->Text1.setFocus();
    });
    QWidget* window = host.windowOf(*f);
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* save = host.widgetOf(f->Save);
    const QPoint onSave = save->mapToGlobal(save->rect().center());

    platform::db::RecordSource rs(file, "OBS");
    testsupport::HeldFile other;
    other.hold(file);
    // Half a second into the wait the observer types and clicks; a second later the other
    // program lets the file go.
    bool made = false;
    QTimer::singleShot(500, [&] { made = xtest::userKey("7") && xtest::userClick(onSave.x(), onSave.y()); });
    QTimer::singleShot(1500, [&] { other.letGo(); });
    app.programEvent([&] {
        rs.addNew();
        rs.setField("KEY", "10091206");
        rs.update();
    });
    ASSERT_TRUE(made) << "the X server took no keys";
    EXPECT_FALSE(app.waiting());
    // What the desktop still had queued would run now.
    QTest::qWait(500);
    EXPECT_EQ(f->clicks, 0);
    EXPECT_EQ(f->Text1.text(), "");
    rs.moveFirst();
    EXPECT_EQ(rs.field("KEY"), "10091206");

    // After the wait the same click and key count.
    ASSERT_TRUE(xtest::userClick(onSave.x(), onSave.y()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->clicks == 1; }, 2000));
    app.programEvent([&] { f->Text1.setFocus(); });
    ASSERT_TRUE(xtest::userKey("7"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Text1.text() == "7"; }, 2000));
}

}  // namespace
