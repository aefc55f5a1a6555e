// The entry window in model time: loading it with all its controls (load and first
// activation), one character typed into its hour box, and an event while messages stand.
#include <benchmark/benchmark.h>

#include "../tests/support/TestDrive.h"
#include "observation/FrmKashf.h"
#include "shell/FrmMain.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;

// The program over a first-run drive with its main window loaded, as the archive finds it.
struct Program {
    testsupport::ScriptedRun run;
    Program() {
        run.ui.run([&] { run.app.form<shell::FrmMain>(); });
    }
};

// (1) Load and first activation of a fresh entry window.
void BM_EntryWindowLoad(benchmark::State& state) {
    Program p;
    App& app = p.run.app;
    for (auto _ : state) {
        state.PauseTiming();
        app.programEvent([&] { app.unload<FrmKashf>(); });
        state.ResumeTiming();
        app.programEvent([&] { app.form<FrmKashf>().show(); });
    }
}
BENCHMARK(BM_EntryWindowLoad)->Unit(benchmark::kMillisecond);

// (2) The hour typed as "1", "8" (each a full dispatch of the hour), then cleared; the
// counter is the time per typed character.
void BM_HourKeystroke(benchmark::State& state) {
    Program p;
    App& app = p.run.app;
    FrmKashf* k = nullptr;
    app.programEvent([&] {
        k = &app.form<FrmKashf>();
        k->show();
        k->Text1.setFocus();
    });
    for (auto _ : state) {
        app.userKey(keyCodeForChar(U'1'), 0, '1');
        app.userKey(keyCodeForChar(U'8'), 0, '8');
        app.programEvent([&] { k->Text1.setText(""); });
    }
    state.counters["per_char"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HourKeystroke)->Unit(benchmark::kMicrosecond);

// (3) An event that changes nothing while a SYNOP and a METAR stand: at its end the rule reads
// again what each was made from and finds it the same.
void BM_EventWhileMessagesStand(benchmark::State& state) {
    Program p;
    App& app = p.run.app;
    FrmKashf* k = nullptr;
    app.programEvent([&] {
        k = &app.form<FrmKashf>();
        k->show();
        k->Combo5.setText("SYN & MET");
        k->composedStands(FrmKashf::Composer::Synop);
        k->composedStands(FrmKashf::Composer::Metar);
    });
    for (auto _ : state) app.programEvent([] {});
    bool standing = false;
    app.programEvent([&] { standing = k->composersToPress().empty(); });
    if (!standing) state.SkipWithError("a message was withdrawn");
}
BENCHMARK(BM_EventWhileMessagesStand)->Unit(benchmark::kMicrosecond);

}  // namespace
