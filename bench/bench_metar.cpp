// Composing one METAR: the group coders alone, and the METAR button of the entry window
// on the scripted host (boxes read, store slots written, message and bulletin lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "archive/FrmDisplayKashf.h"
#include "compose/MetarGroups.h"
#include "observation/FrmKashf.h"
#include "pickers/WeatherCodes.h"
#include "platform/forms/App.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "records/FirstRun.h"
#include "shell/FrmCode.h"
#include "shell/FrmOption.h"

namespace {

using namespace platform::forms;

void BM_MetarGroups(benchmark::State& state) {
    // Five layers of three texts; the last two have an empty third text, so layers without a cloud
    // type are coded as well.
    const compose::FiveLayers layers = {{{"2", "300", "CB     3"},
                                         {"1", "300", "CB     9"},
                                         {"3", "900", "CU     2"},
                                         {"4", "2400", ""},
                                         {"6", "6000", ""}}};
    for (auto _ : state) {
        // Made anew and empty in each iteration, so no group is carried over from the one before.
        // Slots not filled below, such as 5 to 7 and 9, go to assembleMessage as they are.
        compose::MessageSlots s{};
        s[1] = compose::windGroup("270", "5", "13");
        s[2] = compose::variableWindGroup("240", "300");
        s[3] = compose::visibilityGroup(8000, "");
        s[4] = compose::minimumVisibilityGroup("1200", "NE", 8000);
        const bool phenomenon = compose::isWeatherPhenomenon({"-RA", true, false, "-RA", ""});
        // Needs the minimum visibility group in slot 4 and the phenomenon flag, so both are worked
        // out first.
        const auto sky = compose::skyWords({"8", 8000, true, 300, 300, !s[4].empty(), phenomenon});
        s[8] = sky.skcNsc;
        const auto clouds = compose::cloudGroups(layers, "8", true);
        // The cloud groups take consecutive slots from 10 on: the first goes to s[10], the second
        // to s[11].
        for (size_t i = 0; i < clouds.groups.size(); ++i) s[10 + i] = clouds.groups[i];
        s[15] = compose::temperatureGroup("-3.5", "-7.6");
        s[16] = compose::qnhGroup("1013.8");
        auto lines = compose::splitBulletin(compose::assembleMessage("", s));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_MetarGroups);

void BM_MetarButton(benchmark::State& state) {
    const std::string drive = (std::filesystem::temp_directory_path() / "morvak-bench-metar").string() + "/";
    // Clears what an interrupted run may have left under this fixed name, so that ensureFirstRun
    // starts from an empty directory.
    std::filesystem::remove_all(drive);
    std::filesystem::create_directories(drive);
    records::ensureFirstRun(drive);
    {
        // The inner block ends the App and then the host before the directory they work on is
        // removed at the end of the function.
        testing::ScriptedHost host;
        App app(host, drive);
        host.attach(app);
        auto& k = app.form<observation::FrmKashf>();
        app.form<shell::FrmOption>().TXTCOD.setText("OIII");
        // The first element names std::pair and fixes the type of the list; the bare braces after
        // it are converted to that type, so a box of another kind cannot simply be added here.
        for (auto [box, text] : {std::pair{&k.TXTDAYmi, "12"},
                                 {&k.Text1, "06"},
                                 {&k.Text2, "270"},
                                 {&k.Text3, "5"},
                                 {&k.TXTGUSTY, "13"},
                                 {&k.Text40, "240"},
                                 {&k.Text39, "300"},
                                 {&k.Text4, "8000"},
                                 {&k.TxtVM, "1200"},
                                 {&k.Text5, "6"},
                                 {&k.Text6, "3"},
                                 {&k.Text7, "600"},
                                 {&k.Text17, "5"},
                                 {&k.Text16, "3000"},
                                 {&k.Text27, "25.4"},
                                 {&k.Text29, "10.5"},
                                 {&k.Text19, "1013.8"},
                                 {&k.Text20, "29.94"}})
            box->setText(text);
        k.Combo1.setText("SC     5");
        k.Combo6.setText("AC     3");
        k.CMbMAX.setText("NE");
        app.form<archive::FrmDisplayKashf>().TXTWW1.setText("-RA");
        app.form<shell::FrmCode>().Text4.setText("-RA");
        // A recent thunderstorm, held against the present weather at every run.
        k.Image7.setPicture(pickers::symbolPicture(95));
        app.form<shell::FrmCode>().Text2.setText("RETS");
        for (auto _ : state) {
            // The boxes keep their texts, so each iteration composes from the same input. The
            // click runs inside a program event, and what the App does around the handler is timed
            // with it.
            app.programEvent([&] { k.Command4_Click(); });
            benchmark::DoNotOptimize(observation::members(k.app()).ME1);
        }
        // An empty box means that the button composed nothing and the time would be that of an
        // early way out, so the run is reported as an error.
        if (k.TXTMET.text().empty()) state.SkipWithError("no METAR composed");
    }
    std::filesystem::remove_all(drive);
}
BENCHMARK(BM_MetarButton)->Unit(benchmark::kMicrosecond);

}  // namespace
