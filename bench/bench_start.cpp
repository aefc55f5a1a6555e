// Start to the first drawing: the program (its About window over a program folder that ended
// cleanly) against a bare Qt window that draws one Persian label. Each start is a fresh
// process, timed from its spawn to the stamp it prints when its first window is drawn; the
// two are started in turns so that both meet the same machine, and the counters are the
// medians and their ratios, of the time and of the CPU time each process had used by then.
// Run it under xvfb-run for figures with a real X server. Beside it the start after an end
// that was not clean, over an archive of 300,000 records, against a clean one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include "../tests/support/TestDrive.h"
#include "Archive.h"
#include "Spawn.h"
#include "platform/files/Files.h"

namespace {

struct Start {
    double ms = -1;     // from the spawn to the first drawing
    double cpuMs = -1;  // the CPU time the process had used by then
    bool drew() const { return ms >= 0 && cpuMs >= 0; }
};

// The start of `exe` under HOME=`home` (the program's drive root); nothing drawn when it
// printed no stamp or failed.
Start startToFirstDrawing(const char* exe, const std::string& home) {
    const bench::Finished run = bench::runToEnd({exe}, home);
    long long drawn = 0, cpu = -1;
    if (!run.ok || std::sscanf(run.out.c_str(), "%lld %lld", &drawn, &cpu) != 2 || drawn <= run.startNs)
        return {};
    return {static_cast<double>(drawn - run.startNs) / 1e6, static_cast<double>(cpu) / 1e6};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartToFirstDrawing(benchmark::State& state) {
    testsupport::TestDrive drive;
    const std::string home = drive.folder.path.string();
    // The first start checks and stamps the databases of the first run; the rest start clean.
    // One of each beforehand, so that neither pays for a cold page cache.
    if (!startToFirstDrawing(MORVAK_FIRST_DRAWING_PROGRAM, home).drew() ||
        !startToFirstDrawing(MORVAK_FIRST_DRAWING_BARE, home).drew()) {
        state.SkipWithError("a start drew nothing");
        return;
    }
    std::vector<double> bare, program, bareCpu, programCpu;
    for (auto _ : state) {
        for (int i = 0; i < 21; ++i) {
            const Start b = startToFirstDrawing(MORVAK_FIRST_DRAWING_BARE, home);
            const Start p = startToFirstDrawing(MORVAK_FIRST_DRAWING_PROGRAM, home);
            if (!b.drew() || !p.drew()) {
                state.SkipWithError("a start drew nothing");
                return;
            }
            bare.push_back(b.ms);
            program.push_back(p.ms);
            bareCpu.push_back(b.cpuMs);
            programCpu.push_back(p.cpuMs);
        }
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["program_ms"] = median(program);
    state.counters["ratio"] = median(program) / median(bare);
    state.counters["cpu_ratio"] = median(programCpu) / median(bareCpu);
}
BENCHMARK(BM_StartToFirstDrawing)->Unit(benchmark::kSecond)->Iterations(1);

// Start to the first drawing over an archive of 300,000 records, after an end that was not
// clean (no stamps: every database is checked, the archive beside the first window) against
// a clean one, in turns.
void BM_UncleanStartToFirstDrawing(benchmark::State& state) {
    testsupport::TestDrive drive;
    const std::string home = drive.folder.path.string();
    {
        SQLite::Database db(
            platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb")),
            SQLite::OPEN_READWRITE);
        bench::fillArchive(db, 300000);
    }
    const std::string closed = platform::files::resolvePath(drive.programPath("\\morvak.closed"));
    if (!startToFirstDrawing(MORVAK_FIRST_DRAWING_PROGRAM, home).drew()) {
        state.SkipWithError("a start drew nothing");
        return;
    }
    std::vector<double> clean, unclean, cleanCpu, uncleanCpu;
    for (auto _ : state) {
        for (int i = 0; i < 11; ++i) {
            const Start c = startToFirstDrawing(MORVAK_FIRST_DRAWING_PROGRAM, home);
            std::remove(closed.c_str());
            const Start u = startToFirstDrawing(MORVAK_FIRST_DRAWING_PROGRAM, home);
            if (!c.drew() || !u.drew()) {
                state.SkipWithError("a start drew nothing");
                return;
            }
            clean.push_back(c.ms);
            unclean.push_back(u.ms);
            cleanCpu.push_back(c.cpuMs);
            uncleanCpu.push_back(u.cpuMs);
        }
    }
    state.counters["clean_ms"] = median(clean);
    state.counters["unclean_ms"] = median(unclean);
    state.counters["ratio"] = median(unclean) / median(clean);
    state.counters["cpu_ratio"] = median(uncleanCpu) / median(cleanCpu);
}
BENCHMARK(BM_UncleanStartToFirstDrawing)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
