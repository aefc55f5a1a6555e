// After an end that was not clean the archive is checked aside, and the archive window the
// observer opens through the wait window waits for that check: the check runs at its own pace
// while the wait window's timers run, drawn by a desktop that is slow to draw.
#include <gmock/gmock.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ArchiveFixture.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "shell/FrmEntezar.h"
#include "shell/Startup.h"
#include "support/HeldChecks.h"

namespace archivetest {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// `count` short reports more in the archive, in one transaction.
void fillArchive(const std::string& file, int count) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    SQLite::Transaction t(db);
    SQLite::Statement insert(db, "INSERT INTO KASHF (yymmddttgg, TYPEREPORT, COODSYN) VALUES (?, ?, ?)");
    for (int n = 0; n < count; ++n) {
        insert.bind(1, std::to_string(80000000 + n) + "  ");
        insert.bind(2, "SYNOP    ");
        insert.bind(3, std::string(120, 'S') + std::to_string(n));
        insert.exec();
        insert.reset();
    }
    t.commit();
}

// The same check aside with nothing else under way: milliseconds, the best of three.
double checkAlone(const std::string& file) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        platform::db::beginRun({});
        const auto began = Clock::now();
        platform::db::checkAside(file, "KASHF");
        EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
        best = std::min(best, msSince(began));
    }
    return best;
}

// A desktop slow to draw (a busy machine): each change of a control of the window takes 30 ms.
struct SlowDrawing : FormView {
    int drawn = 0;
    void controlChanged(Control&, Prop) override {
        ++drawn;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    void formChanged(Prop) override {}
};

// A run of the program over `drive` after an end that was not clean, to the archive window,
// through the wait window: how long the archive window waited (ms) for its check, which the
// start set going aside and held until the observer had asked for the archive window.
double waitOfTheArchiveWindow(const std::string& drive) {
    testsupport::HeldChecks held;
    platform::ScopeExit ended([] {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    });
    ScriptedHost host;
    App app(host, drive);
    Ui ui(app, host);
    bool started = false;
    ui.run([&] { started = shell::StartProgram(app); });
    EXPECT_TRUE(started);
    ui.click(app.form<shell::frmAbout>().cmdOK);
    ui.click(app.form<shell::FrmMain>().Command2);  // "Run": the wait window
    SlowDrawing drawing;
    app.form<shell::FrmEntezar>().view = &drawing;
    std::vector<int> bar;
    host.duringWait = [&] {
        if (auto* wait = app.peek<shell::FrmEntezar>()) bar.push_back(wait->ProgressBar1.value());
    };

    held.letGo();
    const auto began = Clock::now();
    ui.advance(10);  // the wait window's first tick: the archive window, which waits
    const double waited = msSince(began);

    EXPECT_TRUE(app.form<FrmDisplayKashf>().visible());
    EXPECT_EQ(app.peek<shell::FrmEntezar>(), nullptr);
    EXPECT_THAT(host.messages(), ::testing::IsEmpty());
    // The wait window's bar went on moving all through the wait, a step a tick.
    EXPECT_GE(bar.size(), 2u) << "the archive window did not wait";
    EXPECT_LE(drawing.drawn, static_cast<int>(bar.size()) + 1);
    if (bar.size() >= 2) {
        EXPECT_NE(bar[1], bar[0]);
    }
    // The first click after the wait is answered: prepare report opens the entry window.
    ui.click(app.form<FrmDisplayKashf>().newW);
    EXPECT_TRUE(app.form<observation::FrmKashf>().visible());
    return waited;
}

TEST(WaitForCheck, TheArchiveWindowWaitsForItsCheckNoLongerThanTheCheckTakesAlone) {
    testsupport::TestDrive drive;
    const std::string kashf =
        platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    fillArchive(kashf, 100000);
    // Half as long again, and two of the wait's steps (each a tick of the wait window, drawn):
    // the first tick may come before the archive window's, and the answer is seen at the end of
    // a step. Each try measures the check alone just before its wait, so that a machine that
    // grows busy between the two (other test programs beside this one) cannot fail it; the
    // best of a few tries. No run ends cleanly, so each one checks the archive again.
    double alone = 0, waited = 0;
    for (int run = 0; run < 5 && (run == 0 || waited >= 1.5 * alone + 80); ++run) {
        alone = checkAlone(kashf);
        waited = waitOfTheArchiveWindow(drive.drive);
    }
    EXPECT_LT(waited, 1.5 * alone + 80) << "the check alone took " << alone << " ms";
}

}  // namespace
}  // namespace archivetest
