// The observer's first steps on the day after one that saved, against the day after one that saved
// nothing, over an archive of 300,000 reports, in turns. Each run is the program's on the scripted
// host over a folder the last clean end vouched for (but for the reports it tied to the archive): its
// start, About's OK, then at once the archive window shown, a report saved, and the end. A day that
// saved leaves the archive to the next start's check, which nothing of these is to wait for: each
// within 1.2x, or 50 ms more, of the same step after a day without a save. The counters are the
// medians of each step after either day, and of the step after a save less 1.2x the other (<= 50).
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/TestDrive.h"
#include "Archive.h"
#include "Timing.h"
#include "archive/FrmDisplayKashf.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"

namespace {

using bench::Clock;
using bench::median;
using bench::msSince;
using platform::db::RecordSource;
using namespace platform::forms;

struct Steps {
    double archiveMs = 0, saveMs = 0, endMs = 0;
};

enum class Day {
    Saves,     // a report saved, the program closed at once
    Settles,   // nothing saved; the observer stays until the start's check has answered
    Measured,  // the archive window at once, a report saved, the end: each timed
};

Steps run(const testsupport::TestDrive& drive, const std::string& archive, int n, Day day) {
    Steps s;
    testing::ScriptedHost host;
    auto app = std::make_unique<App>(host, drive.drive);
    app->onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
    {
        testing::Ui ui(*app, host);
        ui.run([&] { shell::StartProgram(*app); });
        ui.click(app->form<shell::frmAbout>().cmdOK);
        if (day == Day::Measured) {
            const auto shown = Clock::now();
            ui.run([&] { app->form<archive::FrmDisplayKashf>().show(); });
            s.archiveMs = msSince(shown);
        }
        if (day != Day::Settles) {
            const auto saved = Clock::now();
            ui.run([&] {
                RecordSource rs(archive, "KASHF");
                rs.addNew();
                rs.setField("yymmddttgg", std::to_string(90000000 + n) + "  ");
                rs.setField("TYPEREPORT", "SYNOP    ");
                rs.setField("COODSYN", std::string(120, 'S'));
                rs.update();
                rs.close();
            });
            s.saveMs = msSince(saved);
        } else {
            platform::db::checkAnswers();
        }
    }
    const auto ended = Clock::now();
    app.reset();
    s.endMs = msSince(ended);
    platform::files::setWriteRoot("");
    platform::files::onUnfinishedLineCut = nullptr;
    return s;
}

void BM_TheDayAfterASaveAgainstADayWithout(benchmark::State& state) {
    testsupport::TestDrive drive;
    const std::string archive =
        platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    {
        SQLite::Database db(archive, SQLite::OPEN_READWRITE);
        bench::fillArchive(db, 300000);
    }
    int n = 0;
    // The first run checks every database at its start; its clean end vouches for them.
    run(drive, archive, n++, Day::Settles);
    std::vector<double> archiveAfter[2], saveAfter[2], endAfter[2];
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            // [0]: after a day that saved; [1]: after one that saved nothing (its start's check
            // answered, the archive vouched for again).
            run(drive, archive, n++, Day::Saves);
            for (int k = 0; k < 2; ++k) {
                if (k == 1) run(drive, archive, n++, Day::Settles);
                const Steps s = run(drive, archive, n++, Day::Measured);
                archiveAfter[k].push_back(s.archiveMs);
                saveAfter[k].push_back(s.saveMs);
                endAfter[k].push_back(s.endMs);
            }
        }
    }
    const auto put = [&](const char* name, const std::vector<double>* after) {
        const double withSave = median(after[0]), without = median(after[1]);
        state.counters[std::string(name) + "_after_save_ms"] = withSave;
        state.counters[std::string(name) + "_after_none_ms"] = without;
        state.counters[std::string(name) + "_over_1.2x_ms"] = withSave - 1.2 * without;
    };
    put("archive", archiveAfter);
    put("save", saveAfter);
    put("end", endAfter);
}
BENCHMARK(BM_TheDayAfterASaveAgainstADayWithout)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
