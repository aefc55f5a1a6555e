#pragma once
// The commit of the archive's pending record: what it writes is worked out and checked first,
// the record is stored together with the files it owes (one transaction), then the files are
// written. The archive window reads its boxes into a PendingReport and shows the outcome.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Bulletins.h"
#include "archive/CommitJournal.h"
#include "platform/binding/DataControl.h"
#include "platform/forms/App.h"

namespace archive {

// The pending record as the archive window's boxes hold it.
struct PendingReport {
    std::string key;          // yymmddttgg
    std::string reportType;   // TYPEREPORT
    std::string utc;          // UTC
    std::string day;          // the Gregorian day
    std::string obsTime;      // the minute time of a SPECI or half-hourly METAR
    std::string stationLine;  // the station line of the text logs
    // A bound box's text by its KASHF field; the log line is the stored record's. The text stands
    // while the line is made.
    std::function<std::string_view(std::string_view field)> field;
    // The main window's past-hours boxes when the report was prepared, and whether they held the
    // stored record then (read from its file: not when the file could not be read).
    std::vector<std::string> pastAtPrepare;
    bool pastReadAtPrepare = true;
};

// The failure told for each batch still owed: told again only when it changes.
using ToldFailures = std::map<std::string, std::string>;

// What a commit writes, worked out and checked before the record is stored.
struct CommitPlan {
    std::string programFolder;
    std::vector<Bulletin> bulletins;
    bool newMonth = false;
    std::string previousScdata, previousLog;  // the month-start rewrite
    std::string monthLog, totalLog;
    // Real paths, each resolved once for the commit: the bulletins' (in order), the
    // past-hours record's.
    std::vector<std::string> bulletinFiles;
    std::string pastFile;
};

struct CommitOutcome {
    // Empty once stored (or kept beside an archive the disk does not read whole); else why the
    // record stays pending (the observer may save again).
    std::string notStored;
    // Whether `notStored` says all there is to say, what lets the report through included (the
    // disk's words): shown as it is.
    bool notStoredWhole = false;
    // The bank path of the report's last bulletin, once its writes were worked out.
    std::string bulletinPath;
    // The bulletins composed for the report, in the order they are written, whether or not their
    // files are: the copy window gives each.
    std::vector<Bulletin> bulletins;
    // The bulletin files this commit wrote ("SYNOP.dat", ...).
    std::vector<std::string> committedBulletins;
    // Every file and the past-hours record written.
    bool complete = false;
};

// Stores the pending record of `kashf` and writes what it owes, telling the observer of each
// fault once. `onStored` runs once the record is stored, before its files are written.
// The past-hours records are written through `past`, kept by the caller between commits.
CommitOutcome commitPending(platform::forms::App& app, platform::binding::DataControl& kashf,
                            const PendingReport& report, ToldFailures& told, PastHoursSources& past,
                            const std::function<void()>& onStored);

// Writes what the journal of `kashf` owes, and what is owed beside its file `archive` (as found on
// disk in this event, "" where it has none) for reports it could not take (`kashf` may be closed),
// and tells the observer about it (a report's files completed late, or not written, each fault
// once); `ownBatch` is the batch of the commit under way ("" for none), whose completed files are
// no news. With `archiveRefusalToldAfter`
// the caller tells the archive's own refusal of writes: a report held by that alone is not
// told here as well.
Settled settleOwedWrites(platform::forms::App& app, platform::db::RecordSource& kashf,
                         const std::string& archive, const std::string& programFolder,
                         const std::string& ownBatch, ToldFailures& told,
                         bool archiveRefusalToldAfter = false, PastHoursSources* past = nullptr);

// What an interrupted commit still owes, before anything else is done at the archive's load; and
// the reports kept beside the archive while the disk did not read it, written into the file now
// in its place once that checks sound, told once.
void settleAtStart(platform::forms::App& app, ToldFailures& told);

}  // namespace archive
