// The start to the archive window answering its first click ("prepare report" opens the entry
// window), the observer opening the archive at once (About's OK, "Run", then "prepare report"
// clicked until it answers: first_archive_click), over an archive of 300,000 reports: after an
// end that was not clean (no stamps: the archive is checked, and the archive window waits for
// that check) against a clean one, and against the sqlite3 shell's PRAGMA quick_check of the
// same file, in turns, each a fresh process. The counters are the medians: the start to the
// answer of each, the unclean start's extra time against the quick check, the wait from the
// archive window's showing to its answer, and the CPU time of each start.
// With MORVAK_BENCH_MILLION set, also over 1,000,000 reports. An archive is filled once and
// kept in /tmp (morvak-bench-kashf-<reports>.mdb) for the next runs.
// Needs the sqlite3 shell (Debian: apt-get install sqlite3). Run it under xvfb-run for figures
// with a real X server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include "../tests/support/TestDrive.h"
#include "Archive.h"
#include "Spawn.h"
#include "platform/files/Files.h"

namespace {

namespace fs = std::filesystem;

struct Answer {
    double ms = -1;      // from the spawn to the entry window
    double waitMs = -1;  // from the archive window's showing to the entry window
    double cpuMs = -1;   // the CPU time used by then
    bool answered() const { return ms >= 0 && waitMs >= 0 && cpuMs >= 0; }
};

Answer startToArchiveClick(const std::string& home) {
    const bench::Finished run = bench::runToEnd({MORVAK_FIRST_ARCHIVE_CLICK}, home);
    long long shown = 0, answered = 0, cpu = -1;
    if (!run.ok || std::sscanf(run.out.c_str(), "%lld %lld %lld", &shown, &answered, &cpu) != 3 ||
        shown <= run.startNs || answered < shown)
        return {};
    return {static_cast<double>(answered - run.startNs) / 1e6, static_cast<double>(answered - shown) / 1e6,
            static_cast<double>(cpu) / 1e6};
}

// The sqlite3 shell's quick check of the file, from its spawn to its end; -1 when it is not
// there or the file does not pass.
double shellQuickCheck(const std::string& file) {
    const bench::Finished run = bench::runToEnd({"sqlite3", file, "PRAGMA quick_check;"});
    if (!run.ok || run.out != "ok\n") return -1;
    return static_cast<double>(run.endNs - run.startNs) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The table as the program makes it: an archive kept from an earlier run is used only while
// it is still made so. Read as it stands: nothing is written beside the file.
std::string tableSql(const std::string& file) {
    SQLite::Database db("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    return db.execAndGet("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'KASHF'").getString();
}

// The drive's archive with `reports` reports more, from the one kept in /tmp, else filled and kept.
void fillFromKept(const std::string& archive, std::int64_t reports) {
    const fs::path kept =
        fs::temp_directory_path() / ("morvak-bench-kashf-" + std::to_string(reports) + ".mdb");
    std::error_code ec;
    if (fs::exists(kept, ec) && tableSql(kept.string()) == tableSql(archive)) {
        fs::copy_file(kept, archive, fs::copy_options::overwrite_existing);
        return;
    }
    {
        SQLite::Database db(archive, SQLite::OPEN_READWRITE);
        bench::fillArchive(db, reports);
    }
    const fs::path part = kept.string() + ".part";
    fs::copy_file(archive, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, kept, ec);
}

void BM_UncleanStartToArchiveClick(benchmark::State& state) {
    const std::int64_t reports = state.range(0);
    if (reports > 300000 && !std::getenv("MORVAK_BENCH_MILLION")) {
        state.SkipWithError("set MORVAK_BENCH_MILLION to run over 1,000,000 reports");
        return;
    }
    if (!bench::runToEnd({"sqlite3", "-version"}).ok) {
        state.SkipWithError("no sqlite3 shell to measure the quick check against (apt-get install sqlite3)");
        return;
    }
    testsupport::TestDrive drive;
    const std::string home = drive.folder.path.string();
    const std::string archive =
        platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    fillFromKept(archive, reports);
    const std::string closed = platform::files::resolvePath(drive.programPath("\\morvak.closed"));
    // The first start checks and stamps everything, and warms the page cache for all three.
    if (!startToArchiveClick(home).answered() || shellQuickCheck(archive) < 0) {
        state.SkipWithError("the first start's click or the quick check answered nothing");
        return;
    }
    std::vector<double> clean, unclean, check, cleanWait, uncleanWait, cleanCpu, uncleanCpu, extra;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            const Answer c = startToArchiveClick(home);
            std::remove(closed.c_str());
            const Answer u = startToArchiveClick(home);
            const double q = shellQuickCheck(archive);
            if (!c.answered() || !u.answered() || q < 0) {
                state.SkipWithError("a click or the quick check answered nothing");
                return;
            }
            clean.push_back(c.ms);
            unclean.push_back(u.ms);
            check.push_back(q);
            cleanWait.push_back(c.waitMs);
            uncleanWait.push_back(u.waitMs);
            cleanCpu.push_back(c.cpuMs);
            uncleanCpu.push_back(u.cpuMs);
            extra.push_back((u.ms - c.ms) / q);
        }
    }
    state.counters["clean_ms"] = median(clean);
    state.counters["unclean_ms"] = median(unclean);
    state.counters["quick_check_ms"] = median(check);
    state.counters["extra_per_check"] = (median(unclean) - median(clean)) / median(check);
    state.counters["extra_per_check_turns"] = median(extra);
    state.counters["clean_wait_ms"] = median(cleanWait);
    state.counters["unclean_wait_ms"] = median(uncleanWait);
    state.counters["clean_cpu_ms"] = median(cleanCpu);
    state.counters["unclean_cpu_ms"] = median(uncleanCpu);
}
BENCHMARK(BM_UncleanStartToArchiveClick)->Arg(300000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
