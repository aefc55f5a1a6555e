// The entry window in model time: loading it with all its controls (load and first
// activation), one character typed into its hour box, and an event while messages stand.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "../tests/support/TestDrive.h"
#include "observation/FrmKashf.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"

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

// (3) An event that changes nothing while a SYNOP and a METAR stand, each composed by its
// button: at its end the rule reads again what each read and finds it the same.
void BM_EventWhileMessagesStand(benchmark::State& state) {
    Program p;
    App& app = p.run.app;
    FrmKashf* k = nullptr;
    app.programEvent([&] {
        k = &app.form<FrmKashf>();
        k->show();
        for (auto [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Combo5", "SYN & MET"}, {"Text1", "06"},      {"Text48", "12"},
                 {"Text5", "6"},          {"Text2", "270"},     {"Text3", "05"},
                 {"Text4", "8000"},       {"Text6", "3"},       {"Text7", "600"},
                 {"Combo1", "CU     2"},  {"Text17", "2"},      {"Text16", "3000"},
                 {"Combo6", "AC     3"},  {"Text49", "3"},      {"txtmin", "600"},
                 {"Combo4", "CU     2"},  {"Text27", "12.3"},   {"Text28", "8.7"},
                 {"Text29", "4.1"},       {"Text31", "57.3"},   {"Text18", "875.4"},
                 {"Text21", "1012.3"},    {"Text19", "1012.3"}, {"Text24", "1523.4"},
                 {"Text38", "3"},         {"Text25", "1.5"},    {"txtpast6", "2.5"},
                 {"TXTYEARmi", "2009"},   {"TXTMONTHMI", "03"}, {"TXTDAYmi", "14"},
                 {"TXTYEARsh", "1387"},   {"TXTMONTHSH", "12"}, {"TXTDAYsh", "24"}})
            dynamic_cast<TextControl*>(k->findControl(name))->setText(text);
        app.form<shell::FrmOption>().TXTCOD.setText("OIII");
    });
    app.programEvent([&] { k->Cmdsynop_Click(); });
    app.programEvent([&] { k->Command4_Click(); });
    if (k->txtSYN.text().empty() || k->TXTMET.text().empty()) {
        state.SkipWithError("no message composed");
        return;
    }
    for (auto _ : state) app.programEvent([] {});
    bool standing = false;
    app.programEvent([&] { standing = k->composersToPress().empty(); });
    if (!standing) state.SkipWithError("a message was withdrawn");
}
BENCHMARK(BM_EventWhileMessagesStand)->Unit(benchmark::kMicrosecond);

}  // namespace
