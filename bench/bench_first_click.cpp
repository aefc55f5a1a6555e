// Start to the answer of the observer's first click (the About window's OK, which opens the
// main window) over an archive of 300,000 reports: after an end that was not clean (no
// stamps: every database is checked, the archive beside the first windows) against a clean
// one, in turns, each on a fresh program in this process (the scripted host: no drawing,
// only what the program does). The counters are the medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include "../tests/support/TestDrive.h"
#include "Archive.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"

namespace {

using namespace platform::forms;
using namespace platform::forms::testing;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One run of the program: milliseconds from its start to the main window the first click
// opened; -1 when it did not open. Every check is answered before the run ends cleanly, so
// that the next run meets an idle machine and the stamps of a clean end.
double startToFirstClick(const std::string& drive) {
    double ms = -1;
    {
        ScriptedHost host;
        App app(host, drive);
        Ui ui(app, host);
        const auto start = std::chrono::steady_clock::now();
        bool opened = false;
        ui.run([&] { opened = shell::StartProgram(app); });
        if (opened) {
            ui.click(app.form<shell::frmAbout>().cmdOK);
            if (app.form<shell::FrmMain>().visible())
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                         .count();
        }
        platform::db::checkAnswers();
    }
    platform::files::setWriteRoot("");
    platform::files::onUnfinishedLineCut = nullptr;
    shell::RecordCleanEnd(drive);
    return ms;
}

void BM_UncleanStartToFirstClick(benchmark::State& state) {
    testsupport::TestDrive drive;
    {
        SQLite::Database db(
            platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb")),
            SQLite::OPEN_READWRITE);
        bench::fillArchive(db, 300000);
    }
    const std::string closed = platform::files::resolvePath(drive.programPath("\\morvak.closed"));
    // The first run checks and stamps everything, and warms the page cache for both.
    if (startToFirstClick(drive.drive) < 0) {
        state.SkipWithError("the first click opened nothing");
        return;
    }
    std::vector<double> clean, unclean;
    for (auto _ : state) {
        for (int i = 0; i < 11; ++i) {
            const double c = startToFirstClick(drive.drive);
            std::remove(closed.c_str());
            const double u = startToFirstClick(drive.drive);
            if (c < 0 || u < 0) {
                state.SkipWithError("the first click opened nothing");
                return;
            }
            clean.push_back(c);
            unclean.push_back(u);
        }
    }
    state.counters["clean_ms"] = median(clean);
    state.counters["unclean_ms"] = median(unclean);
    state.counters["ratio"] = median(unclean) / median(clean);
}
BENCHMARK(BM_UncleanStartToFirstClick)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
