// The entry window: one character typed into the dry-bulb box, with the filter of the box
// and the recompute of every derived quantity on the key's release.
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

void BM_DryBulbCharacterWithRecompute(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morvak-bench-entry-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string drive = folder.string() + "/";
    records::ensureFirstRun(drive);
    {
        testing::ScriptedHost host;
        App app(host, drive);
        host.attach(app);
        observation::FrmKashf* k = nullptr;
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
            k = &app.form<observation::FrmKashf>();
            k->show();
            k->Combo5.setText("SYNOP    ");
            k->Text1.setText("03");
            k->txtt12.setText("20");
            k->Text28.setText("18");
            k->Text13.setText("24");
            k->Text14.setText("1005");
        });
        // Whatever the start-up showed, the observer is in the dry-bulb box.
        app.userFocus(k->Text27);
        app.programEvent([&] {
            k->Text27.setText("25.");
            k->Text27.setSelStart(3);
        });
        if (app.focused() != &k->Text27) state.SkipWithError("the dry-bulb box has no focus");
        const int five = keyCodeForChar(U'5');
        // An iteration types 5 after "25." and takes it back: two characters, two recomputes.
        for (auto _ : state) {
            app.userKey(five, 0, '5');
            app.userKey(keys::Back, 0, 8);
        }
        k->Text18.setText("");
        app.userKey(five, 0, '5');
        if (k->Text18.text().empty() || app.focused() != &k->Text27)
            state.SkipWithError("the recompute did not run");
        state.counters["per_char"] = benchmark::Counter(
            2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DryBulbCharacterWithRecompute)->Unit(benchmark::kMicrosecond);

}  // namespace
