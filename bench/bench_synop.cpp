// The SYNOP composer: one complete observation composed into its groups, message text,
// bulletin lines and records; alone over plain texts, and as the button's click on the
// scripted host (boxes read, store written), without display.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "../tests/compose/SynopSample.h"
#include "archive/FrmDisplayKashf.h"
#include "compose/SynopCompose.h"
#include "observation/FrmKashf.h"
#include "platform/forms/App.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "records/FirstRun.h"
#include "shell/FrmCode.h"
#include "words/StationTypes.h"

namespace {

using namespace compose;

SynopBoxes observation() {
    SynopBoxes b = synoptest::observation06();
    b.soil = {"12.3", "11.0", "10.2", "9.8", "9.5", "10.1"};
    return b;
}

void BM_ComposeSynop(benchmark::State& state) {
    const StationSettings station = synoptest::station24();
    const SynopBoxes typed = observation();
    for (auto _ : state) {
        SynopBoxes b = typed;
        SynopSlots s;
        SynopFigures f;
        SynopRun run = composeSynop(b, s, f, station, {2009, 3, 14, 7, 0, 0});
        if (run.outcome != SynopRun::Done) state.SkipWithError("not composed");
        benchmark::DoNotOptimize(run.txtSYN);
        benchmark::DoNotOptimize(s.TXTSCDATA);
    }
}
BENCHMARK(BM_ComposeSynop)->Unit(benchmark::kMicrosecond);

void BM_SynopButton_Scripted(benchmark::State& state) {
    const std::string drive = (std::filesystem::temp_directory_path() / "morvak-bench-synop").string() + "/";
    std::filesystem::remove_all(drive);
    std::filesystem::create_directories(drive);
    records::ensureFirstRun(drive);
    platform::forms::testing::ScriptedHost host;
    platform::forms::App app(host, drive);
    host.attach(app);
    observation::FrmKashf* k = nullptr;
    app.programEvent([&] {
        k = &app.form<observation::FrmKashf>();
        SynopBoxes b = observation();
        const std::pair<platform::forms::TextControl*, std::string> boxes[] = {
            {&k->Combo5, b.reportType}, {&k->Text1, b.hour},      {&k->Text48, b.iRiX},
            {&k->Text5, b.totalCloud},  {&k->Text2, b.direction}, {&k->Text3, b.speed},
            {&k->Text4, b.visibility},  {&k->Text6, "3"},         {&k->Text7, "600"},
            {&k->Combo1, "CU     2"},   {&k->Text8, "5"},         {&k->Text9, "1200"},
            {&k->Combo2, "SC     5"},   {&k->Text49, "3"},        {&k->txtmin, "600"},
            {&k->Combo4, "CU     2"},   {&k->Text27, b.dry},      {&k->Text28, b.wet},
            {&k->Text29, b.dew},        {&k->Text31, b.humidity}, {&k->Text18, b.qfe},
            {&k->Text21, b.qff},        {&k->Text24, b.h850},     {&k->Text38, "3"},
            {&k->TXTYEARmi, "2009"},    {&k->TXTMONTHMI, "03"},   {&k->TXTDAYmi, "14"},
            {&k->TXTYEARsh, "1387"},    {&k->TXTMONTHSH, "12"},   {&k->TXTDAYsh, "24"},
            {&k->txtpast6, b.past6},    {&k->Text53, b.rain24},   {&k->Text68, b.groundMinimum},
        };
        for (const auto& [box, text] : boxes) box->setText(text);
        auto& record = app.form<archive::FrmDisplayKashf>();
        record.TXTWW4.setText("61");
        record.TXTWW5.setText("6");
        record.TXTWW6.setText("2");
        app.form<shell::FrmCode>().Text87.setText("90600");
    });
    for (auto _ : state) {
        app.programEvent([&] { k->Cmdsynop_Click(); });
        if (observation::members(app).CmdsynopClick != 1) state.SkipWithError("not composed");
    }
    std::filesystem::remove_all(drive);
}
BENCHMARK(BM_SynopButton_Scripted)->Unit(benchmark::kMicrosecond);

}  // namespace
