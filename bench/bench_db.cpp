// The record store over an archive of 300,000 observation records (about 30 years of
// hourly and half-hourly reports): the first open of a run beside SQLite's own open and
// first read, the clean end with its check (and of a run that never wrote the archive,
// against a plain quick check), move to the last, key search, and one record
// added and stored durably.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Archive.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "shell/Startup.h"

namespace {

using platform::db::Criterion;
using platform::db::RecordSource;

constexpr int kRecords = 300000;

std::string two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}

// Key of report n: hourly from 1 January 1995, with a half-hourly report after every
// seventh, which carries the same key as its hour.
std::string keyOf(int n) {
    using namespace std::chrono;
    const int hourIndex = n - n / 8;
    const sys_days day = sys_days{year{1995} / January / 1} + days{hourIndex / 24};
    const year_month_day ymd{day};
    return two(static_cast<int>(ymd.year())) + two(static_cast<unsigned>(ymd.month())) +
           two(static_cast<unsigned>(ymd.day())) + two(hourIndex % 24) + "  ";
}

// A plausible value for field i of report n, as long as such fields usually are.
std::string valueOf(int n, std::size_t i, const records::KashfField& f) {
    const std::string name(f.name);
    if (name == "yymmddttgg") return keyOf(n);
    if (name == "SCDATA") return std::string(200, '0' + static_cast<char>(n % 10));
    if (name == "COODSYN")
        return "AAXX 12061 40754 32970 70602 10254 20102 39021 40121 52010 " + std::to_string(n);
    if (name == "COODMET") return "METAR OIII 120600Z 06002MPS 9999 FEW040 25/10 Q1014 NOSIG=";
    if (name == "NOTE") return "";
    const int width = f.fill > 0 ? f.fill : (f.width > 0 ? f.width : 8);
    std::string v = std::to_string((n * 31 + static_cast<int>(i) * 7) % 997);
    if (static_cast<int>(v.size()) > width) v.resize(width);
    v.resize(width, ' ');
    return v;
}

class Archive {
public:
    Archive() {
        char name[] = "/tmp/morvak-bench-XXXXXX";
        dir_ = ::mkdtemp(name);
        path_ = dir_ + "/Kashf.mdb";
        platform::db::createDatabase(path_, {records::kashfTable()});
        fill();
    }
    ~Archive() {
        if (!std::getenv("KEEP")) std::filesystem::remove_all(dir_);
    }
    const std::string& path() const { return path_; }

private:
    void fill() {
        SQLite::Database db(path_, SQLite::OPEN_READWRITE);
        bench::fillArchive(db, kRecords, bench::allFields(), [](std::int64_t n, std::size_t i) {
            return valueOf(static_cast<int>(n), i, records::kKashfFields[i]);
        });
    }

    std::string dir_;
    std::string path_;
};

const Archive& archive() {
    static const Archive a;
    return a;
}

// The first open of a run, as the program makes it at its start: the archive is as the last
// clean end left it, so the run trusts it.
void BM_OpenOnFirstRecord(benchmark::State& state) {
    const std::string& path = archive().path();
    RecordSource(path, "KASHF").close();
    const std::vector<std::string> sound = platform::db::soundStamps();
    for (auto _ : state) {
        platform::db::beginRun(sound);
        RecordSource rs(path, "KASHF");
        benchmark::DoNotOptimize(rs.field("yymmddttgg"));
    }
    if (platform::db::checksMade() != 0) state.SkipWithError("the trusted archive was checked");
}
BENCHMARK(BM_OpenOnFirstRecord)->Unit(benchmark::kMillisecond);

// SQLite alone: open the same file and read its first record.
void BM_SqliteOpenFirstRead(benchmark::State& state) {
    const std::string& path = archive().path();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM KASHF ORDER BY _ord LIMIT 1", -1, &st, nullptr);
        if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("no first record");
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_SqliteOpenFirstRead)->Unit(benchmark::kMillisecond);

// The same first open when the last run did not end cleanly: the whole file is checked.
void BM_OpenOnFirstRecordChecked(benchmark::State& state) {
    const std::string& path = archive().path();
    for (auto _ : state) {
        platform::db::beginRun({});
        RecordSource rs(path, "KASHF");
        benchmark::DoNotOptimize(rs.field("yymmddttgg"));
    }
}
BENCHMARK(BM_OpenOnFirstRecordChecked)->Unit(benchmark::kMillisecond);

// The exit of a run that wrote the archive: the clean-end record, written only after the
// archive passed its quick check.
void BM_CleanEndChecked(benchmark::State& state) {
    const std::string& path = archive().path();
    const std::string drive = path.substr(0, path.find_last_of('/') + 1);
    std::filesystem::create_directories(drive + "MORVAK");
    RecordSource(path, "KASHF").close();
    const std::vector<std::string> sound = platform::db::soundStamps();
    for (auto _ : state) {
        state.PauseTiming();
        platform::db::beginRun(sound);
        {
            RecordSource rs(path, "KASHF");
            rs.setField("NOTE", rs.field("NOTE") == "a" ? "b" : "a");
            rs.update();
        }
        state.ResumeTiming();
        shell::RecordCleanEnd(drive);
    }
    if (platform::files::readLines(drive + "MORVAK/morvak.closed").size() != 1)
        state.SkipWithError("the sound archive was not vouched for");
}
BENCHMARK(BM_CleanEndChecked)->Unit(benchmark::kMillisecond);

// The exit of a run that read the archive and never wrote it, against a plain quick check of
// the same file (SQLite alone), in the same run: the ratio is what the exit costs of the check.
void BM_CleanEndUnwrittenAgainstQuickCheck(benchmark::State& state) {
    const std::string& path = archive().path();
    const std::string drive = path.substr(0, path.find_last_of('/') + 1);
    std::filesystem::create_directories(drive + "MORVAK");
    RecordSource(path, "KASHF").close();
    const std::vector<std::string> sound = platform::db::soundStamps();
    double exitSeconds = 0, checkSeconds = 0;
    for (auto _ : state) {
        platform::db::beginRun(sound);
        {
            RecordSource rs(path, "KASHF");
            rs.moveLast();
            benchmark::DoNotOptimize(rs.field("yymmddttgg"));
        }
        auto start = std::chrono::steady_clock::now();
        shell::RecordCleanEnd(drive);
        exitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the quick check failed");
        sqlite3_close(db);
        checkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (platform::files::readLines(drive + "MORVAK/morvak.closed").size() != 1)
        state.SkipWithError("the sound archive was not vouched for");
    const auto n = static_cast<double>(state.iterations());
    state.counters["clean_end_ms"] = exitSeconds * 1000 / n;
    state.counters["quick_check_ms"] = checkSeconds * 1000 / n;
    state.counters["ratio"] = exitSeconds / checkSeconds;
}
BENCHMARK(BM_CleanEndUnwrittenAgainstQuickCheck)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MoveLast(benchmark::State& state) {
    RecordSource rs(archive().path(), "KASHF");
    for (auto _ : state) {
        rs.moveFirst();
        rs.moveLast();
        benchmark::DoNotOptimize(rs.field("yymmddttgg"));
    }
    state.SetLabel("first + last");
}
BENCHMARK(BM_MoveLast)->Unit(benchmark::kMillisecond);

void BM_MoveNext(benchmark::State& state) {
    RecordSource rs(archive().path(), "KASHF");
    for (auto _ : state) {
        rs.moveNext();
        if (rs.eof()) rs.moveFirst();
        benchmark::DoNotOptimize(rs.field("TDRY"));
    }
}
BENCHMARK(BM_MoveNext)->Unit(benchmark::kMillisecond);

void BM_KeySearch(benchmark::State& state) {
    RecordSource rs(archive().path(), "KASHF");
    int n = 12345;
    for (auto _ : state) {
        n = static_cast<int>((static_cast<long long>(n) * 7919 + 13) % kRecords);
        const Criterion key = Criterion::startsWith("yymmddttgg", keyOf(n).substr(0, 8));
        const auto mark = rs.bookmark();
        rs.findFirst(key);
        if (rs.noMatch()) {
            state.SkipWithError("a stored key was not found");
            break;
        }
        rs.moveTo(mark);
    }
    state.SetLabel(rs.queryPlan(Criterion::startsWith("yymmddttgg", "10091206")));
}
BENCHMARK(BM_KeySearch)->Unit(benchmark::kMillisecond);

void BM_KeySearchWithoutMatch(benchmark::State& state) {
    RecordSource rs(archive().path(), "KASHF");
    const Criterion key = Criterion::startsWith("yymmddttgg", "'991399");
    for (auto _ : state) {
        rs.findFirst(key);
        benchmark::DoNotOptimize(rs.noMatch());
    }
}
BENCHMARK(BM_KeySearchWithoutMatch)->Unit(benchmark::kMillisecond);

void BM_AddAndStoreDurably(benchmark::State& state) {
    RecordSource rs(archive().path(), "KASHF");
    int n = kRecords;
    for (auto _ : state) {
        rs.addNew();
        for (std::size_t i = 0; i < records::kKashfFields.size(); ++i) {
            const auto& f = records::kKashfFields[i];
            rs.setField(f.name, valueOf(n, i, f));
        }
        rs.update();
        ++n;
    }
}
BENCHMARK(BM_AddAndStoreDurably)->Unit(benchmark::kMillisecond);

}  // namespace
