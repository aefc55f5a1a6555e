// The screen while an event waits for a database another program holds: the timers that
// touch no database run, the others skip their ticks, and nothing the user does reaches a
// window until the event is over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "platform/db/RecordSource.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "support/HeldFile.h"

using namespace platform::forms;
using namespace platform::forms::testing;

namespace {

struct Watch : Form {
    Label Clock{this, "Clock"};
    Timer ClockTimer{this, "ClockTimer"};
    Timer Work{this, "Work"};
    CommandButton Save{this, "Save"};
    TextBox Text1{this, "Text1"};
    std::function<void()> work;
    int clockTicks = 0, workTicks = 0, clicks = 0;

    explicit Watch(App& app) : Form(app, "Watch") {
        ClockTimer.setInterval(1000);
        ClockTimer.setRunsWhileWaiting(true);
        ClockTimer.onTimer = [this] { Clock.setCaption(std::to_string(++clockTicks)); };
        Work.setInterval(100);
        Work.onTimer = [this] {
            ++workTicks;
            if (work) work();
        };
        Save.onClick = [this] { ++clicks; };
    }
};

struct Other : Form {
    explicit Other(App& app) : Form(app, "Other") {}
};

class LockWait : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morvak-wait-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        file = dir + "/Archive.mdb";
        platform::db::createDatabase(file, {{"OBS", {{"KEY"}}, {"KEY"}, {}}});
        app = std::make_unique<App>(host, dir + "/");
        ui = std::make_unique<Ui>(*app, host);
        // The App sets the wait's hooks itself, before any window loads.
        ASSERT_TRUE(platform::db::onLockWait && platform::db::whileLockWaits);
    }
    void TearDown() override {
        letGo();
        ui.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    // Another program takes the whole file.
    void hold() { other.hold(file); }
    void letGo() { other.letGo(); }

    std::string dir, file;
    ScriptedHost host;
    std::unique_ptr<App> app;
    std::unique_ptr<Ui> ui;
    testsupport::HeldFile other;
};

TEST_F(LockWait, TheClockRunsWhileTheUserAndTheDatabaseTimersWait) {
    Watch* w = nullptr;
    Other* o = nullptr;
    ui->run([&] {
        o = &app->form<Other>();
        o->show();
        w = &app->form<Watch>();
        w->show();
    });
    platform::db::RecordSource rs(file, "OBS");
    // The work timer reads the very file the event waits for, on the same connection.
    w->work = [&] { rs.refresh(); };
    hold();
    std::vector<int> pointers;
    host.duringWait = [&] {
        pointers.push_back(host.pointer);
        // The observer clicks again, types, and the desktop makes another window active.
        ui->click(w->Save);
        ui->type(w->Text1, "7");
        app->userActivate(*o);
        // Two seconds on, the other program lets the file go.
        if (host.waitSteps == 40) letGo();
    };
    ui->run([&] {
        rs.addNew();
        rs.setField("KEY", "10091206");
        rs.update();
    });

    EXPECT_EQ(host.waitSteps, 40);
    EXPECT_EQ(w->Clock.caption(), "2");
    EXPECT_EQ(w->workTicks, 0);
    EXPECT_EQ(w->clicks, 0);
    EXPECT_EQ(w->Text1.text(), "");
    EXPECT_EQ(app->activeForm(), w);
    EXPECT_EQ(pointers, std::vector<int>(40, pointer::Hourglass));
    EXPECT_EQ(host.pointer, pointer::Default);
    EXPECT_FALSE(app->waiting());
    // Stored, once the file was free.
    rs.moveFirst();
    EXPECT_EQ(rs.field("KEY"), "10091206");

    // After the wait the work timer runs again, and the observer's clicks count.
    ui->advance(100);
    EXPECT_EQ(w->workTicks, 1);
    ui->click(w->Save);
    EXPECT_EQ(w->clicks, 1);
}

TEST_F(LockWait, AWaitThatNeverEndsEndsInTheNoticeWithTheClockGoingOn) {
    Watch* w = nullptr;
    ui->run([&] {
        w = &app->form<Watch>();
        w->show();
    });
    platform::db::RecordSource rs(file, "OBS");
    hold();
    std::string failure;
    ui->run([&] {
        rs.addNew();
        rs.setField("KEY", "10091206");
        try {
            rs.update();
        } catch (const std::exception& e) {
            failure = e.what();
            rs.cancelUpdate();
        }
    });
    EXPECT_NE(failure, "");
    // About five seconds of waiting, the clock going on all the while.
    EXPECT_EQ(host.waitSteps, 100);
    EXPECT_EQ(w->Clock.caption(), "5");
    EXPECT_EQ(w->workTicks, 0);
    letGo();
    rs.refresh();
    EXPECT_TRUE(rs.eof());
}

TEST_F(LockWait, TheAppThatSetTheHooksTakesThemAwayAndASecondOneLeavesThem) {
    {
        ScriptedHost secondHost;
        App second(secondHost, dir + "/");
    }
    EXPECT_TRUE(platform::db::onLockWait && platform::db::whileLockWaits);
    ui.reset();
    app.reset();
    EXPECT_FALSE(platform::db::onLockWait || platform::db::whileLockWaits);
}

}  // namespace
