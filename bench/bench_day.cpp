// The whole station day on the scripted host: every report typed key by key, composed,
// saved, committed and copied, with every file it writes; reported as time per report.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../tests/day/DayScripts.h"
#include "../tests/day/ScriptedDriver.h"
#include "../tests/support/TestDrive.h"
#include "shell/frmAbout.h"

namespace {

using namespace platform::forms;

struct Session {
    testing::ScriptedHost host;
    App app;
    testing::Ui ui{app, host};
    day::ScriptedDriver driver{app, host, ui};
    Session(const std::string& drive, const DateTime& now) : app(host, drive) {
        host.setNow(now);
        ui.run([&] { app.form<shell::frmAbout>().show(); });
    }
};

void BM_StationDay(benchmark::State& state) {
    const auto hours = day::twentyFourHourDay();
    double seconds = 0;
    int reports = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drive = std::make_unique<testsupport::TestDrive>();
        {
            Session s(drive->drive, {2026, 3, 14, 2, 50, 0});
            s.driver.run(day::stationSettings());
        }
        state.ResumeTiming();
        for (const auto& h : hours) {
            const int hour = std::stoi(h.hour);
            const auto start = std::chrono::steady_clock::now();
            Session s(drive->drive, {2026, 3, hour == 0 ? 15 : 14, hour, 10, 0});
            s.driver.run(day::openArchive());
            s.driver.run(day::synopReport(h));
            s.driver.run(day::backToArchive());
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++reports;
        }
        state.PauseTiming();
        drive.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_report"] = reports ? seconds * 1000 / reports : 0;
}
BENCHMARK(BM_StationDay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
