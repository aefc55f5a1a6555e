// The observer's confirm and the archive's commit of one composed SYNOP, with its five
// data-file lines, against an archive of 300,000 records; beside it the floor of the two
// (their writes made straight, with the same flushes: the counter "flushes" shows both).
// MORVAK_FSYNC_FREE=1 makes every flush free (counted, not made), so that the CPU of the two
// can be compared without the disk.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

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
        bench::fillArchive(db, state.range(0));
    }
    auto& ui = run.ui;
    App& app = run.app;
    run.host.setNow({2009, 3, 1, 6, 30, 0});
    ui.run([&] { app.form<shell::frmAbout>().show(); });
    ui.click(app.form<shell::frmAbout>().cmdOK);
    int day = 1;
    long flushed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto& record = app.form<archive::FrmDisplayKashf>();
        ui.run([&] { record.show(); });
        ui.click(record.newW);
        auto& f = app.form<observation::FrmKashf>();
        const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
        // A station pressure of its own each day: the past-hours record is written each time.
        const std::string qfe = "875." + std::to_string(day % 10);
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
        const long before = flushes;
        ui.click(f.ZAKHIREH);
        ui.click(record.save);
        flushed += flushes - before;
    }
    state.counters["flushes"] =
        benchmark::Counter(static_cast<double>(flushed), benchmark::Counter::kAvgIterations);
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
    std::string insertSql = "INSERT INTO KASHF (";
    std::string params;
    for (std::size_t i = 0; i < records::kKashfFields.size(); ++i) {
        insertSql += (i ? ", \"" : "\"") + std::string(records::kKashfFields[i].name) + "\"";
        params += i ? ", ?" : "?";
    }
    SQLite::Statement insert(db, insertSql + ") VALUES (" + params + ")");
    SQLite::Statement update(past, "UPDATE Past SET T06 = ?1, txtutcpast = ?2");
    const std::string bulletin =
        "ZCZC\r\nSMIR46 OIII 010600\r\nAAXX 01061\r\n40754 32470 72806 10251=\r\nNNNN\r\n";
    const std::string windRose = std::string(28, 'W') + "\r\n", synoptic = std::string(200, 'S') + "\r\n";
    const std::string logLine = std::string(478, 'L') + "\r\n";
    const std::vector<std::pair<std::string, const std::string*>> dataLines = {
        {scdata + "SG7540903.dat", &windRose},
        {scdata + "SG754.dat", &windRose},
        {scdata + "S7542009030106IT.DAT", &synoptic},
        {scdata + "S7540903.dat", &synoptic},
        {scdata + "S754.dat", &synoptic}};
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
        append(dataLines);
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

}  // namespace
