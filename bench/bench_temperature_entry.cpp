// The entry window: one character typed into a reading box (the dry bulb, the barometer), with
// the filter of the box and the recompute of every derived quantity.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "observation/FrmKashf.h"
#include "platform/forms/App.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "records/FirstRun.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;

// The readings of a lowland station typed, the observer in `box` after `text`; an iteration
// types `figure` and takes it back: two characters, two recomputes.
void characterWithRecompute(benchmark::State& state, TextBox FrmKashf::*box, const std::string& text,
                            char figure) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morvak-bench-entry-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string drive = folder.string() + "/";
    records::ensureFirstRun(drive);
    {
        testing::ScriptedHost host;
        App app(host, drive);
        host.attach(app);
        FrmKashf* k = nullptr;
        app.programEvent([&] {
            auto& o = app.form<shell::FrmOption>();
            o.Txth.setText("100");
            o.txtq1.setText("37");
            o.txtq2.setText("0");
            o.txtmaxm4.setText("1050");
            o.txtmax4.setText("1040");
            o.txtmin4.setText("950");
            o.txtminm4.setText("940");
            app.form<shell::FrmMain>().txtutcpast.setText("00");
            k = &app.form<FrmKashf>();
            k->show();
            k->Combo5.setText("SYNOP    ");
            k->Text1.setText("03");
            k->txtt12.setText("20");
            k->Text27.setText("25");
            k->Text28.setText("18");
            k->Text13.setText("24");
            k->Text14.setText("1005");
        });
        TextBox& typedIn = k->*box;
        // Whatever the start-up showed, the observer is in the box.
        app.userFocus(typedIn);
        app.programEvent([&] {
            typedIn.setText(text);
            typedIn.setSelStart(static_cast<int>(text.size()));
        });
        if (app.focused() != &typedIn) state.SkipWithError("the box has no focus");
        const int code = keyCodeForChar(static_cast<char32_t>(figure));
        for (auto _ : state) {
            app.userKey(code, 0, figure);
            app.userKey(keys::Back, 0, 8);
        }
        k->Text18.setText("");
        app.userKey(code, 0, figure);
        if (k->Text18.text().empty() || app.focused() != &typedIn)
            state.SkipWithError("the recompute did not run");
        state.counters["per_char"] = benchmark::Counter(
            2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    std::filesystem::remove_all(folder);
}

void BM_DryBulbCharacterWithRecompute(benchmark::State& state) {
    characterWithRecompute(state, &FrmKashf::Text27, "25.", '5');
}
BENCHMARK(BM_DryBulbCharacterWithRecompute)->Unit(benchmark::kMicrosecond);

void BM_BarometerCharacterWithRecompute(benchmark::State& state) {
    characterWithRecompute(state, &FrmKashf::Text14, "1005.", '3');
}
BENCHMARK(BM_BarometerCharacterWithRecompute)->Unit(benchmark::kMicrosecond);

}  // namespace
