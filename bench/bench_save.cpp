// The observer's confirm and the archive's commit of one composed SYNOP, with its five
// data-file lines, against an archive of 300,000 records.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include "../tests/support/TestDrive.h"
#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"

#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "shell/FrmCode.h"
#include "shell/frmAbout.h"
#include "words/StationTypes.h"

namespace {

using namespace platform::forms;
using platform::db::RecordSource;

void BM_SaveAndCommitSynop(benchmark::State& state) {
    testsupport::ScriptedRun run;
    {
        RecordSource st(run.programPath("\\Bank\\Station.mdb"), "Station");
        st.setField("Stype", std::string(words::kStationType24h));
        st.setField("Stasht", std::string(words::kEvaporationInstruments[2]));
        st.setField("txth", "1200");
        st.setField("indextabesh", "1");
        st.update();
        st.close();
        SQLite::Database db(platform::files::resolvePath(run.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb")),
                            SQLite::OPEN_READWRITE);
        SQLite::Transaction t(db);
        SQLite::Statement insert(db, "INSERT INTO KASHF (yymmddttgg, TYPEREPORT, COODSYN) VALUES (?, ?, ?)");
        for (int n = 0; n < state.range(0); ++n) {
            insert.bind(1, std::to_string(80000000 + n) + "  ");
            insert.bind(2, "SYNOP    ");
            insert.bind(3, std::string(120, 'S'));
            insert.exec();
            insert.reset();
        }
        t.commit();
    }
    auto& ui = run.ui;
    App& app = run.app;
    run.host.setNow({2009, 3, 1, 6, 30, 0});
    ui.run([&] { app.form<shell::frmAbout>().show(); });
    ui.click(app.form<shell::frmAbout>().cmdOK);
    int day = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto& record = app.form<archive::FrmDisplayKashf>();
        ui.run([&] { record.show(); });
        ui.click(record.newW);
        auto& f = app.form<observation::FrmKashf>();
        const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
        day = day % 28 + 1;
        ui.run([&] {
            const std::vector<std::pair<std::string, std::string>> boxes = {
                {"Combo5", "SYNOP    "}, {"Text1", "06"},        {"Text48", "11"},
                {"Text5", "6"},          {"Text2", "270"},       {"Text3", "05"},
                {"Text4", "8000"},       {"Text6", "3"},         {"Text7", "600"},
                {"Combo1", "CU     2"},  {"Text8", "5"},         {"Text9", "1200"},
                {"Combo2", "SC     5"},  {"Combo3", "      0"},  {"Text17", "2"},
                {"Text16", "3000"},      {"Combo6", "AC     3"}, {"Text23", "1"},
                {"Text22", "7000"},      {"Combo9", "CI     1"}, {"Text49", "3"},
                {"txtmin", "600"},       {"Combo4", "CU     2"}, {"Text27", "12.3"},
                {"Text28", "8.7"},       {"Text29", "4.1"},      {"Text31", "57.3"},
                {"Text18", "875.4"},     {"Text21", "1012.3"},   {"Text24", "1523.4"},
                {"Text38", "3"},         {"Text25", "1.5"},      {"txtpast6", "2.5"},
                {"TXTYEARmi", "2009"},   {"TXTMONTHMI", "03"},   {"TXTDAYmi", dd},
                {"TXTYEARsh", "1387"},   {"TXTMONTHSH", "12"},   {"TXTDAYsh", "24"},
            };
            for (const auto& [name, text] : boxes)
                dynamic_cast<TextControl*>(f.findControl(name))->setText(text);
            record.TXTWW4.setText("61");
            record.TXTWW5.setText("6");
            record.TXTWW6.setText("2");
            f.Image1.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
            f.Image9.setPicture("wmo/WeatherSymbol_WMO_PastWeather_W_2");
            app.form<shell::FrmCode>().Text87.setText("90600");
            f.Cmdsynop.setEnabled(true);
            f.Cmdsynop.setVisible(true);
        });
        ui.click(f.Cmdsynop);
        ui.run([&] { f.Combo7.addItem("Ali"); });
        ui.pick(f.Combo7, "Ali");
        if (!f.ZAKHIREH.enabled()) {
            state.SkipWithError("the SYNOP was not composed");
            break;
        }
        state.ResumeTiming();
        ui.click(f.ZAKHIREH);
        ui.click(record.save);
    }
}

BENCHMARK(BM_SaveAndCommitSynop)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
