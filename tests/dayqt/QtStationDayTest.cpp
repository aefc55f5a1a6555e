// The station day typed through the desktop windows with real key and mouse events under a
// display of its own: after each report the bulletin must be the hand-worked one, and the
// whole drive must hold byte for byte what the same report writes on the scripted host.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <memory>

#include "QtDriver.h"
#include "day/DayFixture.h"
#include "observation/FrmKashf.h"
#include "shell/frmAbout.h"

namespace day {
namespace {

using platform::forms::DateTime;

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_dayqt";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
[[maybe_unused]] const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// One start of the program on the desktop host.
struct QtSession {
    ClockedQtHost host;
    App app;
    QtDriver driver{app, host};
    QtSession(const std::string& drive, const DateTime& now) : app(host, drive) {
        host.attach(app);
        host.setNow(now);
        app.dispatch([&] { app.form<shell::frmAbout>().show(); });
    }
};

DateTime reportTime(const SynopHour& h) {
    const int hour = std::stoi(h.hour);
    return {2026, 3, hour == 0 ? 15 : 14, hour, 10, 0};
}

class QtStationDay : public DayFixture {
protected:
    testsupport::TestDrive qtDrive;
    std::unique_ptr<QtSession> qt;

    QtSession& startQt(const DateTime& now) {
        qt.reset();
        qt = std::make_unique<QtSession>(qtDrive.drive, now);
        return *qt;
    }
};

TEST_F(QtStationDay, TwentyFourHourStationMatchesTheScriptedRun) {
    const DateTime settingsTime{2026, 3, 14, 2, 50, 0};
    const std::vector<SynopHour> hours = twentyFourHourDay();

    // The same hours on the scripted host.
    std::vector<Tree> scripted;
    start(settingsTime);
    run(stationSettings());
    for (const SynopHour& h : hours) {
        start(reportTime(h));
        run(openArchive());
        run(synopReport(h));
        scripted.push_back(tree());
        run(backToArchive());
    }

    startQt(settingsTime);
    ASSERT_NO_THROW(qt->driver.run(stationSettings()));
    ASSERT_TRUE(qt->app.ended());
    for (size_t i = 0; i < hours.size(); ++i) {
        const SynopHour& h = hours[i];
        SCOPED_TRACE("SYNOP " + h.hour);
        startQt(reportTime(h));
        // The entry window filled in, as the observer sees it before the save.
        qt->driver.beforeStep = [&, hour = h.hour](const Step& s) {
            if (s.kind != Step::Click || s.control != "ZAKHIREH") return;
            if (auto* entry = qt->app.peek<observation::FrmKashf>()) {
                EXPECT_FALSE(
                    qt->host.saveShot(*entry, QString::fromStdString("dayqt-entry-" + hour)).isEmpty());
            }
        };
        ASSERT_NO_THROW(qt->driver.run(openArchive()));
        ASSERT_NO_THROW(qt->driver.run(synopReport(h)));
        const Tree after = treeOf(qtDrive.drive);
        for (const auto& [path, how] : changed(scripted[i], after)) {
            if (how == "changed") {
                EXPECT_EQ(after.at(path), scripted[i].at(path)) << path << " against the scripted run";
            } else {
                ADD_FAILURE() << path << " " << how << " against the scripted run";
            }
        }
        EXPECT_EQ(after.at("MORVAK/SYNOP.dat"), golden("day24/synop-" + h.hour + ".dat"));
        // The copy window put the bulletin on the desktop's clipboard.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), after.at("MORVAK/SYNOP.dat"));
        ASSERT_NO_THROW(qt->driver.run(backToArchive()));
    }
}

}  // namespace
}  // namespace day
