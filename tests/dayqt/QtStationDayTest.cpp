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
        app.programEvent([&] { app.form<shell::frmAbout>().show(); });
    }
};

// One report of the day: when the program is started for it, what the observer does, the
// bulletin it writes and its hand-worked golden file.
struct Report {
    std::string name;
    DateTime at;
    Script script;
    std::string bulletin, golden;
};

// The synoptic hours with the METARs that follow them, in the order of the day.
std::vector<Report> dayReports() {
    std::vector<Report> reports;
    for (const SynopHour& h : twentyFourHourDay()) {
        const int hour = std::stoi(h.hour);
        reports.push_back({"SYNOP " + h.hour,
                           {2026, 3, hour == 0 ? 15 : 14, hour, 10, 0},
                           synopReport(h),
                           "MORVAK/SYNOP.dat",
                           "day24/synop-" + h.hour + ".dat"});
        for (const auto& [after, m] : dayMetars())
            if (after == h.hour)
                reports.push_back({"METAR " + m.hour,
                                   {2026, 3, 14, std::stoi(m.hour), 5, 0},
                                   metarReport(m),
                                   "MORVAK/METAR.dat",
                                   "day24/metar-" + m.hour + ".dat"});
    }
    return reports;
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

    // The reports run on the scripted host, then on the desktop host, each from a program
    // started for it; after each the desktop drive must hold what the scripted one held, and
    // the bulletin (where the report writes one) its hand-worked file.
    void matchesTheScriptedRun(const Script& settings, const std::vector<Report>& reports) {
        const DateTime settingsTime{2026, 3, 14, 2, 50, 0};
        std::vector<Tree> scripted;
        start(settingsTime);
        run(settings);
        for (const Report& r : reports) {
            start(r.at);
            run(openArchive());
            run(r.script);
            scripted.push_back(tree());
            run(backToArchive());
        }

        startQt(settingsTime);
        ASSERT_NO_THROW(qt->driver.run(settings));
        ASSERT_TRUE(qt->app.ended());
        for (size_t i = 0; i < reports.size(); ++i) {
            const Report& r = reports[i];
            SCOPED_TRACE(r.name);
            startQt(r.at);
            // The entry window filled in, as the observer sees it before the save.
            qt->driver.beforeStep = [&](const Step& s) {
                if (s.kind != Step::Click || s.control != "ZAKHIREH") return;
                if (auto* entry = qt->app.peek<observation::FrmKashf>()) {
                    const QString name = QString::fromStdString("dayqt-entry-" + r.name)
                                             .replace(QLatin1Char(' '), QLatin1Char('-'));
                    EXPECT_FALSE(qt->host.saveShot(*entry, name).isEmpty());
                }
            };
            ASSERT_NO_THROW(qt->driver.run(openArchive()));
            ASSERT_NO_THROW(qt->driver.run(r.script));
            const Tree after = treeOf(qtDrive.drive);
            for (const auto& [path, how] : changed(scripted[i], after)) {
                if (how == "changed") {
                    EXPECT_EQ(after.at(path), scripted[i].at(path)) << path << " against the scripted run";
                } else {
                    ADD_FAILURE() << path << " " << how << " against the scripted run";
                }
            }
            if (!r.bulletin.empty()) {
                EXPECT_EQ(after.at(r.bulletin), golden(r.golden));
                // The copy window put the bulletin on the desktop's clipboard.
                EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), after.at(r.bulletin));
            }
            ASSERT_NO_THROW(qt->driver.run(backToArchive()));
        }
    }
};

TEST_F(QtStationDay, TwentyFourHourStationMatchesTheScriptedRun) {
    matchesTheScriptedRun(stationSettings(), dayReports());
}

// The observer's keys at a new station, 7.2 for the dry bulb, then at 0.6-0.7 s a group 7,
// 5.8, 10 and 881.5, typed on without looking at the question for the dry bulb of twelve
// hours before: on the desktop too they land in no box, and the drive is the scripted run's
// (whose bulletin is that of the same values typed with care, StationDay).
TEST_F(QtStationDay, GroupsTypedOnTheTwelveHourQuestionLandInNoBox) {
    std::vector<Report> reports = dayReports();
    std::erase_if(reports, [](const Report& r) { return r.name != "SYNOP 03" && r.name != "SYNOP 06"; });
    ASSERT_EQ(reports.size(), 2U);
    SynopHour h = twentyFourHourDay()[1];
    h.dry = "7.2", h.dry12 = "7", h.wet = "5.8", h.attached = "10", h.barometer = "881.5";
    h.typesOnAtDry12 = true;
    reports[1].script = synopReport(h);
    reports[1].bulletin.clear();
    matchesTheScriptedRun(stationSettings(), reports);
}

// The wet bulb set right and the METAR button clicked at once: the wet bulb's leave leads on to the
// attached thermometer, and the desktop's press still composes the METAR, as on the scripted host;
// the bulletin is that of the report typed right in one pass.
TEST_F(QtStationDay, AMetarPressedRightAfterTheWetBulbComposes) {
    std::vector<Report> reports = dayReports();
    std::erase_if(reports, [](const Report& r) { return r.name != "SYNOP 03" && r.name != "METAR 04"; });
    ASSERT_EQ(reports.size(), 2U);
    MetarReport m = dayMetars().front().second;
    m.wetMistyped = "9.4";
    reports[1].script = metarReport(m);
    matchesTheScriptedRun(stationSettings(), reports);
}

// The 12-hour station's own precipitation box, its night panels and reduced record on the
// real window.
TEST_F(QtStationDay, TwelveHourStationMatchesTheScriptedRun) {
    std::vector<Report> reports;
    for (const SynopHour& h : twelveHourDay())
        reports.push_back({"SYNOP 12h " + h.hour,
                           {2026, 3, 14, std::stoi(h.hour), 10, 0},
                           synopReport(h),
                           "MORVAK/SYNOP.dat",
                           "day12/synop-" + h.hour + ".dat"});
    for (const NightHour& h : nightHours()) {
        const int hour = std::stoi(h.hour);
        reports.push_back(
            {"SYNOP 12h " + h.hour, {2026, 3, hour == 0 ? 15 : 14, hour, 10, 0}, nightReport(h), "", ""});
    }
    matchesTheScriptedRun(stationSettings(kTwelveHour), reports);
}

}  // namespace
}  // namespace day
