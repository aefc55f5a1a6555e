// The program on the desktop host while nobody types: the share of a core it uses at each
// window an observer leaves open. Run it under a real X server (xvfb-run) for figures that
// include the drawing; the offscreen platform draws too, into memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <functional>
#include <memory>

#include "../tests/support/TestDrive.h"
#include "observation/FrmKashf.h"
#include "platform/forms/App.h"
#include "platform/qt/QtHost.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"

namespace {

using namespace platform::forms;

double cpuSeconds() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return s(ru.ru_utime) + s(ru.ru_stime);
}

// Runs the event loop for `ms` milliseconds.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

enum class Place { About, Main, Archive, Entry };

void BM_Idle(benchmark::State& state) {
    const auto place = static_cast<Place>(state.range(0));
    const int seconds = 10;
    double used = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drive = std::make_unique<testsupport::TestDrive>();
        platform::qt::QtHost host;
        {
            App app(host, drive->drive);
            host.attach(app);
            app.programEvent([&] { app.form<shell::frmAbout>().show(); });
            if (place != Place::About) app.programEvent([&] { app.form<shell::frmAbout>().cmdOK_Click(); });
            if (place == Place::Archive || place == Place::Entry) {
                app.programEvent([&] { app.form<shell::FrmMain>().Command2_Click(); });
                wait(500);  // the wait window opens the archive
            }
            if (place == Place::Entry) app.programEvent([&] { app.form<observation::FrmKashf>().show(); });
            wait(1000);
            state.ResumeTiming();
            const double start = cpuSeconds();
            wait(seconds * 1000);
            used += cpuSeconds() - start;
            state.PauseTiming();
        }
        drive.reset();
        state.ResumeTiming();
    }
    state.counters["core_percent"] = used / (seconds * static_cast<double>(state.iterations())) * 100;
}
BENCHMARK(BM_Idle)
    ->ArgName("place")
    ->Arg(static_cast<int>(Place::About))
    ->Arg(static_cast<int>(Place::Main))
    ->Arg(static_cast<int>(Place::Archive))
    ->Arg(static_cast<int>(Place::Entry))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
