// The clean end of a run that saved a report, over an archive of 300,000 reports, against the
// engine's own quick check of the archive, in turns. Each run is the program's on the scripted
// host: its start over a folder the last clean end vouched for, one save (a report added to the
// archive in one event), the observer's pause after it (whatever the program does aside meanwhile
// answers) or none (the program closed at once after the save), and its end. What is timed is the end alone: the windows and the databases closed,
// what a close needs checked, the clean-end record written. The counters are the medians of the
// two and of their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/TestDrive.h"
#include "Archive.h"
#include "Timing.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"

namespace {

using bench::Clock;
using bench::median;
using bench::msSince;
using platform::db::RecordSource;
using namespace platform::forms;

// One run of the program over `drive` that saves report `n`: how long its end took (ms). `pause`:
// the observer waits after the save for whatever the program set going aside; else he closes the
// program at once.
double endAfterASave(const testsupport::TestDrive& drive, const std::string& archive, int n, bool pause) {
    testing::ScriptedHost host;
    auto app = std::make_unique<App>(host, drive.drive);
    app->onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
    {
        testing::Ui ui(*app, host);
        ui.run([&] { shell::StartProgram(*app); });
        ui.click(app->form<shell::frmAbout>().cmdOK);
        ui.run([&] {
            RecordSource rs(archive, "KASHF");
            rs.addNew();
            rs.setField("yymmddttgg", std::to_string(90000000 + n) + "  ");
            rs.setField("TYPEREPORT", "SYNOP    ");
            rs.setField("COODSYN", std::string(120, 'S'));
            rs.update();
            rs.close();
        });
        // The observer's pause after the save.
        if (pause) platform::db::checkAnswers();
    }
    const auto began = Clock::now();
    app.reset();
    const double ms = msSince(began);
    platform::files::setWriteRoot("");
    platform::files::onUnfinishedLineCut = nullptr;
    return ms;
}

// The engine's quick check of the file, on a connection of its own (ms).
double quickCheck(const std::string& file, bool& ok) {
    const auto began = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ok = sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return msSince(began);
}

void cleanEndAgainstQuickCheck(benchmark::State& state, bool pause) {
    testsupport::TestDrive drive;
    const std::string archive =
        platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    {
        SQLite::Database db(archive, SQLite::OPEN_READWRITE);
        bench::fillArchive(db, 300000);
    }
    // The first run checks every database at its start; its clean end vouches for them.
    int n = 0;
    endAfterASave(drive, archive, n++, true);
    std::vector<double> ends, checks, ratios;
    for (auto _ : state) {
        const double end = endAfterASave(drive, archive, n++, pause);
        bool ok = false;
        const double check = quickCheck(archive, ok);
        if (!ok) {
            state.SkipWithError("the quick check failed");
            return;
        }
        ends.push_back(end);
        checks.push_back(check);
        ratios.push_back(end / check);
    }
    if (platform::files::readLines(drive.programPath("/morvak.closed")).empty())
        state.SkipWithError("the clean end vouched for nothing");
    state.counters["clean_end_ms"] = median(ends);
    state.counters["quick_check_ms"] = median(checks);
    state.counters["ratio"] = median(ratios);
}
void BM_CleanEndAfterASaveAgainstQuickCheck(benchmark::State& state) {
    cleanEndAgainstQuickCheck(state, true);
}
void BM_CleanEndRightAfterASaveAgainstQuickCheck(benchmark::State& state) {
    cleanEndAgainstQuickCheck(state, false);
}
BENCHMARK(BM_CleanEndAfterASaveAgainstQuickCheck)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CleanEndRightAfterASaveAgainstQuickCheck)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
