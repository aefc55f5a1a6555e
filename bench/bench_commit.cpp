// The files of a commit: the record stored with its journal of owed writes, the writes
// done and forgotten, against the same record and writes without the journal. The
// difference is what the journal costs a commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/Bulletins.h"
#include "archive/CommitJournal.h"
#include "platform/files/Files.h"
#include "records/FirstRun.h"
#include "records/Tables.h"

namespace {

using platform::db::JournalEntry;
using platform::db::RecordSource;

struct Drive {
    std::string root;
    Drive() {
        // Beside the other files of the user, on the disk the program uses.
        const char* home = std::getenv("HOME");
        std::string name = std::string(home && *home ? home : "/tmp") + "/.morvak-bench-XXXXXX";
        if (!::mkdtemp(name.data())) std::abort();
        root = name + "/";
        records::ensureFirstRun(root);
    }
    ~Drive() { std::filesystem::remove_all(root); }
    std::string path(const std::string& relative) const {
        return platform::files::resolvePath(root + "MORVAK/" + relative);
    }
};

void commit(benchmark::State& state, bool journaled) {
    Drive drive;
    const std::string program = drive.path("");
    RecordSource kashf(drive.path("BANK/OIII/ACCESS/Kashf.mdb"), "KASHF");
    const std::string line(478, 'L');
    std::vector<archive::PastChange> past;
    for (const auto& f : records::pastFields()) past.push_back({f, "12.5", ""});
    int n = 0;
    for (auto _ : state) {
        const std::string key = std::to_string(10000000 + n++) + "  ";
        const std::string batch = archive::newBatch(key + "SYNOP");
        const std::vector<JournalEntry> owed = {
            archive::owedFile(batch, drive.path("SYNOP.dat"),
                              archive::bulletinText({"SYNOP.dat",
                                                     {"ZCZC", "SMIR46 OIII 120600", "AAXX 12061",
                                                      "40754 32470 72806 10251", "NNNN"}})),
            archive::owedLine(batch, drive.path("BANK/OIII/TEXT/KASHF/KASHF7541009.dat"), line),
            archive::owedLine(batch, drive.path("BANK/OIII/TEXT/KASHF/KASHF754.dat"), line),
            archive::owedPastHours(batch, drive.path("Bank/Access/PAST.mdb"), past),
        };
        kashf.addNew();
        kashf.setField("yymmddttgg", key);
        kashf.setField("TYPEREPORT", "SYNOP    ");
        if (journaled) {
            kashf.update(owed);
            archive::settleJournal(kashf, program);
        } else {
            kashf.update();
            for (const JournalEntry& e : owed) archive::doOwedWrite(e, program);
        }
    }
}

void BM_CommitWithJournal(benchmark::State& state) { commit(state, true); }
void BM_CommitWithoutJournal(benchmark::State& state) { commit(state, false); }

BENCHMARK(BM_CommitWithoutJournal)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CommitWithJournal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
