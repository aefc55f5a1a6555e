// The observer's confirm and the archive's commit of one composed SYNOP, with its five
// data-file lines, against an archive of 300,000 records; beside it two floors of the two:
// their writes made straight with the same flushes (the counter "flushes" shows all three),
// and the same with the checks, the journal and its read-back that every write makes; and the
// save with that checked floor, one report of each in turn, for their ratio in one run.
// MORVAK_FSYNC_FREE=1 makes every flush free (counted, not made), so that the CPU of the two
// can be compared without the disk. MORVAK_BENCH_MARKERS=1 marks each save measured (and each
// report of the floor beside it) with a look-up strace shows, to count the system calls between.
// MORVAK_BENCH_MOUNTED_AGAIN=FOLDER (as root; "\\Bank", "\\BANK\\OIII\\TEXT" ...) makes that folder
// below the program folder a share there at the start and mounted again since, in a mount namespace
// of the process's own, so that each write below it is judged by the mount table;
// MORVAK_BENCH_WITHOUT_OPENAT2=1 walks every way as on a kernel without openat2.
// BM_SaveBesideFullFolders: the save and commit beside data folders holding four years of a
// station's files against the same beside empty ones, one report of each in turn. Its
// instructions are counted by callgrind, each side on its own: valgrind --tool=callgrind
// --toggle-collect='*reportBesideFullFolders*' build/bench/bench_save
// --benchmark_filter=BesideFullFolders/1000 (and again with '*reportBesideEmptyFolders*').
// BM_SaveWhileAPageFails times the same save while a page of the archive that the saves never read
// fails every read (its first open met it), beside BM_SaveWithThePageSound, at 30,000 and 300,000
// reports; MORVAK_BENCH_RETRY_MS=N makes each failed read take N ms, as a disk that retries does.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>

#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include "../tests/support/TestDrive.h"
#include "Archive.h"
#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"

#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"
#include "words/StationTypes.h"

namespace {
template <class Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));  // NOLINT: the C library's own
}
bool fsyncFree() {
    static const bool free = std::getenv("MORVAK_FSYNC_FREE") != nullptr;
    return free;
}
std::atomic<long> flushes{0};

// With MORVAK_BENCH_MARKERS set, a look-up of a name that is never there before and after each
// save measured, for strace to count the system calls between them.
void marker(const char* name) {
    static const bool marked = std::getenv("MORVAK_BENCH_MARKERS") != nullptr;
    if (marked) ::access(name, F_OK);
}

// The folder MORVAK_BENCH_MOUNTED_AGAIN names below the program folder, "" when none.
std::string mountedAgain() {
    const char* folder = std::getenv("MORVAK_BENCH_MOUNTED_AGAIN");
    return folder ? folder : "";
}
// `folder` bound on itself in a mount namespace of this process's own: a share there when the
// program found its folder.
void bindOnItself(const std::string& folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        throw std::runtime_error("no bind mount at " + folder + ": " + std::strerror(errno));
}
void shareAt(const std::string& folder) {
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!own) throw std::runtime_error(std::string("no mount namespace: ") + std::strerror(errno));
    bindOnItself(folder);
}
// The share unmounted and mounted again: a new mount id, the same names in the mount table.
void mountAgain(const std::string& folder) {
    if (::umount2(folder.c_str(), MNT_DETACH) != 0)
        throw std::runtime_error("not unmounted: " + folder + ": " + std::strerror(errno));
    bindOnItself(folder);
}
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    ++flushes;
    return fsyncFree() ? 0 : real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    ++flushes;
    return fsyncFree() ? 0 : real(fd);
}

namespace {

// The lines a SYNOP report appends, as long as the program's, and the data files they go to:
// the same in both floors. The daily file is the report's day's, new at each report as in the
// save measured (each report has a day of its own).
const std::string windRose = std::string(28, 'W') + "\r\n", synoptic = std::string(200, 'S') + "\r\n";
const std::string logLine = std::string(478, 'L') + "\r\n";

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<std::pair<std::string, const std::string*>> floorDataLines(const std::string& scdata, int day) {
    return {{scdata + "SG7540903.dat", &windRose},
            {scdata + "SG754.dat", &windRose},
            {scdata + "S754200903" + twoDigits(day - 1) + twoDigits(day) + "IT.DAT", &synoptic},
            {scdata + "S7540903.dat", &synoptic},
            {scdata + "S754.dat", &synoptic}};
}

using namespace platform::forms;
using platform::db::RecordSource;

// The program over an archive of `records` reports, its archive window open as the main
// window's "Run" opens it; each report typed, composed and named (untimed), then confirmed
// and committed.
class SynopReports {
public:
    // With `years` of a station's data files in its data folders before the start; `afterFill` is
    // given the archive's file once it holds its reports, before the program opens it.
    explicit SynopReports(std::int64_t records, int years = 0,
                          const std::function<void(const std::string& kashf)>& afterFill = nullptr) {
        // Set up unconfined, as another program in the process may have confined the writes.
        platform::files::setWriteRoot("");
        if (years > 0) yearsOfFiles(years);
        {
            RecordSource st(run.programPath("\\Bank\\Station.mdb"), "Station");
            st.setField("Stype", std::string(words::kStationType24h));
            st.setField("Stasht", std::string(words::kEvaporationInstruments[2]));
            st.setField("txth", "1200");
            st.setField("indextabesh", "1");
            st.update();
            st.close();
            const std::string kashf =
                platform::files::resolvePath(run.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
            {
                SQLite::Database db(kashf, SQLite::OPEN_READWRITE);
                bench::fillArchive(db, records);
            }
            if (afterFill) afterFill(kashf);
        }
        const std::string share =
            mountedAgain().empty() ? "" : platform::files::resolvePath(run.programPath(mountedAgain()));
        if (!share.empty()) shareAt(share);
        if (std::getenv("MORVAK_BENCH_WITHOUT_OPENAT2")) platform::files::withoutOpenat2ForTests = true;
        // Writes confined to the program folder, as the program's start confines them: every
        // write then checks that it leads nowhere out of it.
        platform::files::setWriteRoot(run.programPath(""));
        if (!share.empty()) mountAgain(share);
        run.host.setNow({2009, 3, 1, 6, 30, 0});
        run.ui.run([&] { app().form<shell::frmAbout>().show(); });
        run.ui.click(app().form<shell::frmAbout>().cmdOK);
        // The archive as the main window's "Run" opens it: with the main window hidden, whose
        // activation would colour (and so load) the entry window again.
        run.ui.run([&] {
            app().form<archive::FrmDisplayKashf>().show();
            app().form<shell::FrmMain>().hide();
        });
    }
    ~SynopReports() {
        platform::files::setWriteRoot("");
        platform::files::withoutOpenat2ForTests = false;
    }
    SynopReports(const SynopReports&) = delete;
    SynopReports& operator=(const SynopReports&) = delete;

    // The next report, up to its confirmation; false when it could not be composed.
    bool prepare() {
        auto& ui = run.ui;
        auto& record = app().form<archive::FrmDisplayKashf>();
        ui.run([&] { record.show(); });
        ui.click(record.newW);
        auto& f = app().form<observation::FrmKashf>();
        const std::string dd = twoDigits(day_);
        // A station pressure of its own each day: the past-hours record is written each time.
        const std::string qfe = "875." + std::to_string(day_ % 10);
        day_ = day_ % 28 + 1;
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
                {"Text18", qfe},         {"Text21", "1012.3"},   {"Text24", "1523.4"},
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
            app().form<shell::FrmCode>().Text87.setText("90600");
            f.Cmdsynop.setEnabled(true);
            f.Cmdsynop.setVisible(true);
        });
        ui.click(f.Cmdsynop);
        ui.run([&] { f.Combo7.addItem("Ali"); });
        ui.pick(f.Combo7, "Ali");
        return f.ZAKHIREH.enabled();
    }
    // Writes confined to this program's folder: the one of two programs in the process that
    // works now.
    void confine() { platform::files::setWriteRoot(run.programPath("")); }
    // What is measured: the observer's confirm and the archive's commit.
    void saveAndCommit() {
        run.ui.click(app().form<observation::FrmKashf>().ZAKHIREH);
        run.ui.click(app().form<archive::FrmDisplayKashf>().save);
    }

private:
    App& app() { return run.app; }
    // The files a station's save and commit leave in `years` up to the month measured: a daily
    // file for each day, the monthly data files and text logs, as the program names them.
    void yearsOfFiles(int years) {
        using namespace std::chrono;
        auto folder = [&](const char* path) {
            return platform::files::resolvePath(run.programPath(path)) + "/";
        };
        const std::string scdata = folder("\\BANK\\OIII\\TEXT\\SCDATA"),
                          logs = folder("\\BANK\\OIII\\TEXT\\KASHF");
        auto make = [](const std::string& path, const std::string& bytes) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
                throw std::runtime_error("not made: " + path);
        };
        const sys_days end = 2009y / March / 1;
        for (sys_days d = end - days(365 * years + years / 4); d < end; d += days(1)) {
            const year_month_day ymd(d);
            const int dd = static_cast<int>(unsigned(ymd.day()));
            const std::string yyyy = std::to_string(int(ymd.year())),
                              mm = twoDigits(static_cast<int>(unsigned(ymd.month())));
            make(scdata + "S754" + yyyy + mm + twoDigits(dd - 1) + twoDigits(dd) + "IT.DAT", synoptic);
            if (dd != 1) continue;
            const std::string yymm = yyyy.substr(2) + mm;
            make(scdata + "S754" + yymm + ".dat", synoptic);
            make(scdata + "SG754" + yymm + ".dat", windRose);
            make(logs + "KASHF754" + yymm + ".dat", logLine);
        }
        make(scdata + "S754.dat", synoptic);
        make(scdata + "SG754.dat", windRose);
        make(logs + "KASHF754.dat", logLine);
    }
    testsupport::ScriptedRun run;
    int day_ = 1;
};

// The CPU of the process so far, every thread's (ms).
double cpuMs() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// What the process has read from the disk and the page cache so far (MB, /proc/self/io's rchar).
double readMb() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return static_cast<double>(value) / 1e6;
    return 0;
}

void BM_SaveAndCommitSynop(benchmark::State& state) {
    SynopReports reports(state.range(0));
    long flushed = 0;
    double saveCpu = 0, asideCpu = 0, asideRead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool composed = reports.prepare();
        if (!composed) {
            state.SkipWithError("the SYNOP was not composed");
            break;
        }
        state.ResumeTiming();
        const long before = flushes;
        const double cpu = cpuMs();
        marker("/morvak-bench-save-begins");
        reports.saveAndCommit();
        marker("/morvak-bench-save-ends");
        saveCpu += cpuMs() - cpu;
        flushed += flushes - before;
        // What the save sets going aside, as the program's end of every event does, waited for
        // untimed and counted.
        state.PauseTiming();
        const double cpuAside = cpuMs(), read = readMb();
        platform::db::checkWrittenAside();
        platform::db::checkAnswers();
        asideCpu += cpuMs() - cpuAside;
        asideRead += readMb() - read;
        state.ResumeTiming();
    }
    state.counters["flushes"] =
        benchmark::Counter(static_cast<double>(flushed), benchmark::Counter::kAvgIterations);
    state.counters["save_cpu_ms"] = benchmark::Counter(saveCpu, benchmark::Counter::kAvgIterations);
    state.counters["aside_cpu_ms"] = benchmark::Counter(asideCpu, benchmark::Counter::kAvgIterations);
    state.counters["aside_read_mb"] = benchmark::Counter(asideRead, benchmark::Counter::kAvgIterations);
}

// One report for each day of the month: every report has a key of its own.
BENCHMARK(BM_SaveAndCommitSynop)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(28);

// The floor of the same save and commit: what they cannot do without, written straight
// through SQLite and the C library over an archive of the same size, with the same flushes
// asked for: the save's five data-file lines, the record in one transaction, the bulletin
// written whole under another name and renamed into place, a line appended to each of the two
// logs, and the past-hours record in a transaction.
void BM_SaveAndCommitFloor(benchmark::State& state) {
    testsupport::ScriptedRun run;
    auto resolved = [&](const char* path) { return platform::files::resolvePath(run.programPath(path)); };
    const std::string kashf = resolved("\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    const std::string pastFile = resolved("\\bank\\access\\PAST.mdb");
    const std::string folder = resolved("");
    const std::string scdata = resolved("\\BANK\\OIII\\TEXT\\SCDATA") + "/";
    const std::string logs = resolved("\\BANK\\OIII\\TEXT\\KASHF") + "/";
    SQLite::Database db(kashf, SQLite::OPEN_READWRITE);
    db.exec("PRAGMA synchronous = FULL");
    bench::fillArchive(db, state.range(0));
    SQLite::Database past(pastFile, SQLite::OPEN_READWRITE);
    past.exec("PRAGMA synchronous = FULL");
    SQLite::Statement insert(db, bench::insertInto(bench::allFields()));
    SQLite::Statement update(past, "UPDATE Past SET T06 = ?1, txtutcpast = ?2");
    const std::string bulletin =
        "ZCZC\r\nSMIR46 OIII 010600\r\nAAXX 01061\r\n40754 32470 72806 10251=\r\nNNNN\r\n";
    const std::vector<std::pair<std::string, const std::string*>> logLines = {
        {logs + "KASHF7540903.dat", &logLine}, {logs + "KASHF754.dat", &logLine}};
    auto writeAll = [](int fd, const std::string& bytes) {
        return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    };
    auto append = [&](const std::vector<std::pair<std::string, const std::string*>>& lines) {
        for (const auto& [path, line] : lines) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd < 0 || !writeAll(fd, *line)) state.SkipWithError("a line was not written");
            ::fsync(fd);
            ::close(fd);
        }
    };
    int n = 0;
    const long before = flushes;
    for (auto _ : state) {
        ++n;
        append(floorDataLines(scdata, n));
        {
            SQLite::Transaction t(db, SQLite::TransactionBehavior::IMMEDIATE);
            insert.reset();
            for (std::size_t i = 0; i < records::kKashfFields.size(); ++i)
                insert.bind(static_cast<int>(i + 1),
                            i == 0 ? std::to_string(90000000 + n) + "  " : std::string(8, 'v'));
            insert.exec();
            t.commit();
        }
        const std::string temp = folder + "/.SYNOP.dat.tmp", target = folder + "/SYNOP.dat";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || !writeAll(fd, bulletin)) state.SkipWithError("the bulletin was not written");
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), target.c_str());
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(fd);
        ::close(fd);
        append(logLines);
        {
            SQLite::Transaction t(past, SQLite::TransactionBehavior::IMMEDIATE);
            update.reset();
            update.bind(1, std::to_string(n % 40) + ".5");
            update.bind(2, "06");
            update.exec();
            t.commit();
        }
    }
    state.counters["flushes"] =
        benchmark::Counter(static_cast<double>(flushes - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveAndCommitFloor)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(28);

// The floor with what every write must do besides its bytes, all in plain calls of SQLite and
// the C library: the save's and the commit's writes and flushes as above; before each write
// the checks that it may (a database still the file that was opened: device, inode, size and
// last change against the file at the path; no read-only file, folder or disk; no link out of
// the program folder and no second name); the record stored with its owed writes as rows of
// the journal, in one transaction; the rows read back, each write checked for being done
// already before it is made, and the rows forgotten in one transaction that waits for no
// flush. Statements, BEGIN and COMMIT included, are prepared once; every path is resolved once.
namespace plain {

// A file as the connection that opened it last left it.
struct Mark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
};

Mark markOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Still the file that was opened, untouched by anyone else since.
bool sameFile(const std::string& path, const Mark& m) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == m.device && st.st_ino == m.inode &&
           st.st_size >= m.size && st.st_mtim.tv_sec == m.changed.tv_sec &&
           st.st_mtim.tv_nsec == m.changed.tv_nsec;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

// Neither the disk, nor the file, nor its folder read-only.
bool writable(const std::string& path) {
    const std::string folder = folderOf(path);
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0 || (vfs.f_flag & ST_RDONLY) != 0) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return false;
    return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Inside the program folder however its links lead, and without a second name.
bool inside(const std::string& path, const std::string& root) {
    std::string r;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        r = real;
        std::free(real);
    } else if (char* folder = ::realpath(folderOf(path).c_str(), nullptr)) {
        r = std::string(folder) + path.substr(path.find_last_of('/'));
        std::free(folder);
    } else {
        return false;
    }
    if (r.compare(0, root.size(), root) != 0 || r.size() <= root.size() || r[root.size()] != '/')
        return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_nlink == 1);
}

bool mayWrite(const std::string& path, const std::string& root) {
    return inside(path, root) && writable(path);
}

bool writeAll(int fd, const std::string& bytes) {
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// A line at the end of a text file, after a line cut off by a power cut has been cut back
// (here: found whole).
bool appendLine(const std::string& path, const std::string& line, const std::string& root) {
    if (!mayWrite(path, root)) return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    char end[2] = {0, 0};
    bool ok =
        ::fstat(fd, &st) == 0 &&
        (st.st_size == 0 || (::pread(fd, end, 2, st.st_size - 2) == 2 && end[0] == '\r' && end[1] == '\n'));
    ok = ok && writeAll(fd, line) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A whole file written under another name, flushed, renamed into place, its folder flushed.
bool writeWhole(const std::string& path, const std::string& bytes, const std::string& root) {
    if (!mayWrite(path, root)) return false;
    std::string temp = folderOf(path) + "/." + path.substr(path.find_last_of('/') + 1) + ".morvak-tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0 && ::close(fd) == 0 &&
                    ::rename(temp.c_str(), path.c_str()) == 0;
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
    return ok;
}

std::int64_t sizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

std::string bytesAt(const std::string& path, std::int64_t offset, std::size_t length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes(length, '\0');
    const ssize_t n = ::pread(fd, bytes.data(), length, offset);
    ::close(fd);
    return n == static_cast<ssize_t>(length) ? bytes : std::string();
}

// One database file on a connection kept for the run, its statements prepared once.
class Database {
public:
    Database(const std::string& path, const std::string& root) : path_(path), root_(root) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // In the log mode the program's connections put their files in.
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
        mark_ = markOf(path);
    }
    ~Database() {
        for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        statements_.push_back(st);
        return st;
    }
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    static bool run(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
    // `work` in one transaction, after the checks a write makes; the file as now left noted.
    template <class Work>
    bool write(Work work) {
        if (!sameFile(path_, mark_) || !mayWrite(path_, root_)) return false;
        if (!run(begin_)) return false;
        if (!work() || !run(commit_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        mark_ = markOf(path_);
        return true;
    }

private:
    std::string path_, root_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    Mark mark_;
};

void bindText(sqlite3_stmt* st, int i, const std::string& text) {
    sqlite3_bind_text(st, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string column(sqlite3_stmt* st, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

}  // namespace plain

// The checked floor of one report after another, over the program folder of `drive` with an
// archive of `records` reports.
class CheckedFloor {
public:
    CheckedFloor(const testsupport::TestDrive& drive, std::int64_t records)
        : kashfPath_(filled(resolved(drive, "\\BANK\\OIII\\ACCESS\\Kashf.mdb"), records)),
          pastPath_(resolved(drive, "\\bank\\access\\PAST.mdb")),
          root_(realOf(resolved(drive, ""))),
          scdata_(resolved(drive, "\\BANK\\OIII\\TEXT\\SCDATA") + "/"),
          logs_(resolved(drive, "\\BANK\\OIII\\TEXT\\KASHF") + "/"),
          bulletinFile_(root_ + "/SYNOP.dat"),
          monthLog_(logs_ + "KASHF7540903.dat"),
          totalLog_(logs_ + "KASHF754.dat"),
          kashf_(kashfPath_, root_),
          past_(pastPath_, root_),
          insert_(kashf_.prepare(bench::insertInto(bench::allFields()))),
          makeJournal_(kashf_.prepare(kMakeJournal)),
          owe_(kashf_.prepare(
              "INSERT INTO _journal (batch, kind, target, content, mark) VALUES (?, ?, ?, ?, ?)")),
          owed_(kashf_.prepare("SELECT id, kind, target, content, mark FROM _journal ORDER BY id")),
          forget_(kashf_.prepare("DELETE FROM _journal WHERE id = ?1")),
          pastNow_(past_.prepare("SELECT T06, QFE06B, txtutcpast FROM Past")),
          pastSet_(past_.prepare("UPDATE Past SET T06 = ?1, QFE06B = ?2, txtutcpast = ?3")) {
        // The past-hours record, as the program's first start leaves it.
        past_.exec(
            "INSERT INTO Past (T06, QFE06B, txtutcpast) SELECT '', '', '' WHERE NOT EXISTS (SELECT 1 FROM "
            "Past)");
    }

    // Report `n` (from 1, at most one a day of a month): false when a write failed.
    bool report(int n) {
        bool failed = false;
        // The save: the data lines.
        for (const auto& [path, line] : floorDataLines(scdata_, n))
            failed |= !plain::appendLine(path, *line, root_);
        // The commit: the record and what it owes, in one transaction.
        const std::string qfe = "875." + std::to_string(n % 10),
                          wasQfe = "875." + std::to_string((n + 9) % 10);
        const std::string pastChange = "QFE06B\x1F" + qfe + "\x1F" + wasQfe + "\x1E";
        const std::string batch = "90000000 SYNOP\x1F" + std::to_string(n);
        // A day of its own in each report's bulletin, as in the save measured above.
        const std::string day = twoDigits(n % 28 + 1);
        const std::string bulletin = "ZCZC\r\nSMIR46 OIII " + day + "0600\r\nAAXX " + day +
                                     "061\r\n40754 32470 72806 10251=\r\nNNNN\r\n";
        failed |= !kashf_.write([&] {
            for (std::size_t i = 0; i < records::kKashfFields.size(); ++i)
                plain::bindText(insert_, static_cast<int>(i + 1),
                                i == 0 ? std::to_string(90000000 + n) + "  " : std::string(8, 'v'));
            if (!plain::Database::run(insert_) || !plain::Database::run(makeJournal_)) return false;
            const std::vector<std::tuple<const char*, const std::string*, const std::string*, std::int64_t>>
                rows = {{"file", &bulletinFile_, &bulletin, -1},
                        {"line", &monthLog_, &logLine, plain::sizeOf(monthLog_)},
                        {"line", &totalLog_, &logLine, plain::sizeOf(totalLog_)},
                        {"past", &pastPath_, &pastChange, -1}};
            for (const auto& [kind, target, content, mark] : rows) {
                plain::bindText(owe_, 1, batch);
                sqlite3_bind_text(owe_, 2, kind, -1, SQLITE_STATIC);
                plain::bindText(owe_, 3, *target);
                plain::bindText(owe_, 4, *content);
                sqlite3_bind_int64(owe_, 5, mark);
                if (!plain::Database::run(owe_)) return false;
            }
            return true;
        });
        // The rows read back, each write made unless it is found done.
        std::vector<std::int64_t> done;
        while (sqlite3_step(owed_) == SQLITE_ROW) {
            const std::string kind = plain::column(owed_, 1), target = plain::column(owed_, 2),
                              content = plain::column(owed_, 3);
            const std::int64_t mark = sqlite3_column_int64(owed_, 4);
            bool ok = true;
            if (kind == "file") {
                const bool written = plain::sizeOf(target) == static_cast<std::int64_t>(content.size()) &&
                                     plain::bytesAt(target, 0, content.size()) == content;
                ok = written || plain::writeWhole(target, content, root_);
            } else if (kind == "line") {
                const bool written =
                    plain::sizeOf(target) >= mark + static_cast<std::int64_t>(content.size()) &&
                    plain::bytesAt(target, mark, content.size()) == content;
                ok = written || plain::appendLine(target, content, root_);
            } else {
                ok = past_.write([&] {
                    if (sqlite3_step(pastNow_) != SQLITE_ROW) return false;
                    const std::string t = plain::column(pastNow_, 0), utc = plain::column(pastNow_, 2);
                    const bool changed = plain::column(pastNow_, 1) != qfe;
                    sqlite3_reset(pastNow_);
                    if (!changed) return true;
                    plain::bindText(pastSet_, 1, t);
                    plain::bindText(pastSet_, 2, qfe);
                    plain::bindText(pastSet_, 3, utc);
                    return plain::Database::run(pastSet_);
                });
            }
            if (ok) done.push_back(sqlite3_column_int64(owed_, 0));
            failed |= !ok;
        }
        sqlite3_reset(owed_);
        // Forgotten without waiting for the disk: a write found done is not made again. The
        // engine sets this pragma when it prepares it: it is run as text each time.
        kashf_.exec("PRAGMA synchronous = NORMAL");
        failed |= !kashf_.write([&] {
            for (std::int64_t id : done) {
                sqlite3_bind_int64(forget_, 1, id);
                if (!plain::Database::run(forget_)) return false;
            }
            return true;
        });
        kashf_.exec("PRAGMA synchronous = FULL");
        return !failed;
    }

private:
    static std::string resolved(const testsupport::TestDrive& drive, const char* path) {
        return platform::files::resolvePath(drive.programPath(path));
    }
    static std::string realOf(const std::string& path) {
        char* real = ::realpath(path.c_str(), nullptr);
        const std::string r = real ? real : path;
        std::free(real);
        return r;
    }
    // The archive filled, with its journal there for the statements prepared on it.
    static std::string filled(const std::string& kashf, std::int64_t records) {
        SQLite::Database db(kashf, SQLite::OPEN_READWRITE);
        bench::fillArchive(db, records);
        db.exec(kMakeJournal);
        return kashf;
    }
    static constexpr const char* kMakeJournal =
        "CREATE TABLE IF NOT EXISTS _journal (id INTEGER PRIMARY KEY AUTOINCREMENT, batch TEXT, kind TEXT,"
        " target TEXT, content TEXT, mark INTEGER)";

    const std::string kashfPath_, pastPath_, root_, scdata_, logs_;
    const std::string bulletinFile_, monthLog_, totalLog_;
    plain::Database kashf_, past_;
    sqlite3_stmt *insert_, *makeJournal_, *owe_, *owed_, *forget_, *pastNow_, *pastSet_;
};

void BM_SaveAndCommitCheckedFloor(benchmark::State& state) {
    const testsupport::TestDrive drive;
    CheckedFloor floor(drive, state.range(0));
    int n = 0;
    bool failed = false;
    const long before = flushes;
    for (auto _ : state) failed |= !floor.report(++n);
    if (failed) state.SkipWithError("a write of the floor failed");
    state.counters["flushes"] =
        benchmark::Counter(static_cast<double>(flushes - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveAndCommitCheckedFloor)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(28);

// Every read of a page of the archive in the middle of its reports fails from now on, as a failing
// disk's does (after MORVAK_BENCH_RETRY_MS of retries), through any descriptor of the file.
class FailingPage {
public:
    explicit FailingPage(const std::string& file) {
        struct stat st {};
        ::stat(file.c_str(), &st);
        {
            SQLite::Database d("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
            SQLite::Statement q(
                d, "SELECT pageno FROM dbstat WHERE name = 'KASHF' AND pagetype = 'leaf' ORDER BY pageno");
            std::vector<std::int64_t> leaves;
            while (q.executeStep()) leaves.push_back(q.getColumn(0).getInt64());
            if (leaves.empty()) throw std::runtime_error("no leaf");
            from_ = (leaves[leaves.size() / 2] - 1) * 4096;
        }
        const char* retry = std::getenv("MORVAK_BENCH_RETRY_MS");
        const int retryMs = retry ? std::atoi(retry) : 0;
        platform::db::diskReadFaultForTests = [device = st.st_dev, inode = st.st_ino, from = from_, retryMs](
                                                  int fd, std::int64_t at, std::size_t size) {
            using platform::db::DiskRead;
            if (at + static_cast<std::int64_t>(size) <= from || at >= from + 4096) return DiskRead::AsIs;
            struct stat of {};
            if (::fstat(fd, &of) != 0 || of.st_dev != device || of.st_ino != inode) return DiskRead::AsIs;
            if (retryMs > 0) ::usleep(static_cast<useconds_t>(retryMs) * 1000);
            return DiskRead::Fails;
        };
    }
    ~FailingPage() { platform::db::diskReadFaultForTests = nullptr; }
    FailingPage(const FailingPage&) = delete;
    FailingPage& operator=(const FailingPage&) = delete;

private:
    std::int64_t from_ = 0;
};

// The save and commit of one SYNOP after another over an archive of `state.range(0)` reports, a page
// of it failing every read or not; the wall time of each.
void saveOverArchive(benchmark::State& state, bool failing) {
    std::optional<FailingPage> fault;
    std::string archive;
    SynopReports reports(state.range(0), 0, [&](const std::string& kashf) {
        archive = kashf;
        if (failing) fault.emplace(kashf);
    });
    // The archive's first open met the page, or nothing did.
    if (platform::db::heldUnreadable(archive) != failing) {
        state.SkipWithError("the page was not met as asked");
        return;
    }
    long flushed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool composed = reports.prepare();
        state.ResumeTiming();
        if (!composed) {
            state.SkipWithError("the SYNOP was not composed");
            break;
        }
        const long before = flushes;
        reports.saveAndCommit();
        flushed += flushes - before;
    }
    state.counters["flushes"] =
        benchmark::Counter(static_cast<double>(flushed), benchmark::Counter::kAvgIterations);
}

void BM_SaveWithThePageSound(benchmark::State& state) { saveOverArchive(state, false); }
void BM_SaveWhileAPageFails(benchmark::State& state) { saveOverArchive(state, true); }
BENCHMARK(BM_SaveWithThePageSound)
    ->Arg(30000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(28)
    ->UseRealTime();
BENCHMARK(BM_SaveWhileAPageFails)
    ->Arg(30000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(28)
    ->UseRealTime();

double processCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The save and commit and its checked floor, one report of each in turn in one run: their
// ratio holds while the host's speed drifts, as it does between two benchmarks. The time shown
// is the save's CPU; "floor_ms" the floor's, "ratio" the one over the other.
void BM_SaveAndCommitAgainstCheckedFloor(benchmark::State& state) {
    SynopReports reports(state.range(0));
    const testsupport::TestDrive drive;
    CheckedFloor floor(drive, state.range(0));
    double saved = 0, floored = 0;
    int n = 0;
    bool failed = false;
    for (auto _ : state) {
        if (!reports.prepare()) {
            state.SkipWithError("the SYNOP was not composed");
            break;
        }
        const double start = processCpuSeconds();
        marker("/morvak-bench-save-begins");
        reports.saveAndCommit();
        marker("/morvak-bench-save-ends");
        const double between = processCpuSeconds();
        marker("/morvak-bench-floor-begins");
        failed |= !floor.report(++n);
        marker("/morvak-bench-floor-ends");
        const double end = processCpuSeconds();
        saved += between - start;
        floored += end - between;
        state.SetIterationTime(between - start);
    }
    if (failed) state.SkipWithError("a write of the floor failed");
    state.counters["floor_ms"] = benchmark::Counter(floored * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floored > 0 ? saved / floored : 0;
}
BENCHMARK(BM_SaveAndCommitAgainstCheckedFloor)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(28)
    ->UseManualTime();

// One report's save and commit, each side in a function of its own for callgrind to count (never
// merged with the other, however alike).
[[gnu::noipa]] void reportBesideFullFolders(SynopReports& reports) { reports.saveAndCommit(); }
[[gnu::noipa]] void reportBesideEmptyFolders(SynopReports& reports) { reports.saveAndCommit(); }

double wallSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The save and commit beside data folders holding four years of a station's files (about 1,500
// daily files, the monthly data files and logs) against the same beside the empty folders of a
// first run: one report of each in turn, in one run, so that their ratio holds while the host's
// speed drifts. The time shown is the full side's wall time; "empty_ms" the empty side's,
// "cpu_ratio" and "wall_ratio" the one over the other. Over a small archive, where the folders'
// share of the work is the larger, and over the 300,000 records of the benchmarks above.
void BM_SaveBesideFullFolders(benchmark::State& state) {
    SynopReports full(state.range(0), 4), empty(state.range(0));
    double fullWall = 0, emptyWall = 0, fullCpu = 0, emptyCpu = 0;
    // One report of a side, prepared untimed: its wall and CPU time added up.
    auto report = [&](SynopReports& side, void (*measured)(SynopReports&), double& wall, double& cpu) {
        side.confine();
        if (!side.prepare()) return false;
        const double w = wallSeconds(), c = processCpuSeconds();
        measured(side);
        wall += wallSeconds() - w;
        cpu += processCpuSeconds() - c;
        return true;
    };
    int n = 0;
    for (auto _ : state) {
        const double before = fullWall;
        // Each side first in turn: neither finds the disk's caches warmed by the other always.
        const bool composed = ++n % 2 == 1 ? report(full, reportBesideFullFolders, fullWall, fullCpu) &&
                                                 report(empty, reportBesideEmptyFolders, emptyWall, emptyCpu)
                                           : report(empty, reportBesideEmptyFolders, emptyWall, emptyCpu) &&
                                                 report(full, reportBesideFullFolders, fullWall, fullCpu);
        if (!composed) {
            state.SkipWithError("the SYNOP was not composed");
            break;
        }
        state.SetIterationTime(fullWall - before);
    }
    state.counters["empty_ms"] = benchmark::Counter(emptyWall * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["full_cpu_ms"] = benchmark::Counter(fullCpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["empty_cpu_ms"] = benchmark::Counter(emptyCpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["wall_ratio"] = emptyWall > 0 ? fullWall / emptyWall : 0;
    state.counters["cpu_ratio"] = emptyCpu > 0 ? fullCpu / emptyCpu : 0;
}
BENCHMARK(BM_SaveBesideFullFolders)
    ->Arg(1000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(28)
    ->UseManualTime();

}  // namespace
