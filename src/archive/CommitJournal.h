#pragma once
// The files a commit owes. They are stored in the observation database's journal in the
// same transaction as the record (with the past-hours record), then written and forgotten
// one by one. What an interruption left owed is written at the next start or before the
// next commit; a write already done is recognised and not done twice.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/RecordSource.h"

namespace archive {

using platform::db::JournalEntry;

// Kinds of owed writes.
inline constexpr std::string_view kOwedFile = "file";        // the whole file (a bulletin)
inline constexpr std::string_view kOwedLine = "line";        // a line appended (mark: size before)
inline constexpr std::string_view kOwedLineEnd = "lineend";  // one more CR LF (mark: size before)
inline constexpr std::string_view kOwedPast = "past";        // the past-hours record

// The batch of one report: its name for the observer and a mark of its own, so that two
// reports of the same key and type never share a batch.
std::string newBatch(const std::string& report);
// The report a batch belongs to, as the observer knows it.
std::string reportOfBatch(const std::string& batch);

// Owed writes of one report (its batch). Paths are real paths; journalPath makes them the
// journal's.
// A whole file that is to hold exactly `content`.
JournalEntry owedFile(const std::string& batch, const std::string& path, const std::string& content);
// The file's size now is its mark: the line is known to be written when it stands there.
JournalEntry owedLine(const std::string& batch, const std::string& path, const std::string& line);
JournalEntry owedLineEnd(const std::string& batch, const std::string& path);
// A field of table Past the report changed: its new value and the one it was made from (none where
// the report was not made from the stored record: its file could not be read then).
struct PastChange {
    std::string field, value;
    std::optional<std::string> was;
};
// Only the fields the report changed; a field that holds neither the value nor the one it was
// made from when the write is done was stored by someone else since (a correction), and stays,
// unless the file is not the one the values were made from nor it written since: an older copy
// put back, or another file. A field made from no stored value is written whatever the file holds.
// `fileMark` is the file's RecordSource::writeMark then (-1: not known).
JournalEntry owedPastHours(const std::string& batch, const std::string& pastFile,
                           const std::vector<PastChange>& changes, std::int64_t fileMark = -1);

// A file as the journal names it: relative to the program folder (its real path, resolved once
// by the caller for all of a report's files), so that what a copied or moved program folder
// owes is written in the folder it is now in. A file outside it keeps its whole path.
std::string journalPath(const std::string& realProgramFolder, const std::string& realPath);
// The real path of an owed write's file below the program folder (`programFolder` Windows
// style or real). A whole path (written by an earlier version) is taken below the program
// folder from its folder named as the program folder on; without such a folder, as it is.
std::string placeOfOwed(const std::string& target, const std::string& programFolder);

// The past-hours records the journal writes, each kept open for the next report's write (by
// the archive window, for its life): that write reads the record again through the same
// connection while the file is the one it opened (RecordSource::refresh), and opens the file
// anew otherwise, as a write without them does. A write that failed leaves nothing pending.
class PastHoursSources {
public:
    // The record of the file, read now.
    platform::db::RecordSource& readNow(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<platform::db::RecordSource>> open_;
};

// Does one owed write unless it is done already; true when it wrote. Throws
// platform::RuntimeError naming the file on a failure. Files are created only inside
// `createWithin`, the program folder, below which the entry's file lies (placeOfOwed). The
// fields of the past-hours record left as they were, because they were changed since the
// write was owed, are added to `kept`.
bool doOwedWrite(const JournalEntry& entry, const std::string& createWithin,
                 std::vector<std::string>* kept = nullptr);

// What settling did for one report.
struct BatchOutcome {
    std::string batch;                 // as stored
    std::string report;                // as the observer knows it
    std::vector<std::string> written;  // files written now (those found done are not), real paths
    std::vector<std::string> missing;  // files still owed: the failed write and the ones after
    bool bulletinMissing = false;      // a whole file (a bulletin) among them
    std::string failure;               // why the first of them failed ("" when none did)
    // Every write done, but the journal could not forget them (why): they are found done
    // and forgotten later.
    std::string unforgotten;
    // Past-hours fields changed since the write was owed: left as they are (`keptIn` is the file).
    std::vector<std::string> kept;
    std::string keptIn;
    // The past-hours file was found put in place of the one the run had open, and its values
    // went into it: what is told of the one before (platform::db::letGoNotice).
    std::string replaced;
};
struct Settled {
    std::vector<BatchOutcome> batches;  // in the order of the reports
    bool complete() const;              // no write failed
};
// Where owed writes are kept until they are done: the archive's journal, in its file with the
// records; or, for a report the archive could not take (a part of it the disk does not read), the
// record of what is owed to it beside it (platform::db::owedWrites).
class OwedStore {
public:
    virtual ~OwedStore() = default;
    virtual std::vector<JournalEntry> entries() = 0;
    virtual void forget(const std::vector<std::int64_t>& ids) = 0;
};
// The writes owed beside the archive at `archive` (its file's real path).
class OwedBeside : public OwedStore {
public:
    explicit OwedBeside(std::string archive) : archive_(std::move(archive)) {}
    std::vector<JournalEntry> entries() override;
    void forget(const std::vector<std::int64_t>& ids) override;

private:
    std::string archive_;
};

// Does every write `store` holds (the journal of `kashf`), in order, forgetting each once done. A
// batch whose write failed keeps that write and the ones after it owed.
// With `past`, the past-hours records are written through it. The past hours of a report
// other than `ownBatch` that find their file put in place of the one the run had open go into it
// at once (the report's own wait for the next commit, told as not written now).
Settled settleJournal(OwedStore& store, const std::string& createWithin, PastHoursSources* past = nullptr,
                      const std::string& ownBatch = "");
Settled settleJournal(platform::db::RecordSource& kashf, const std::string& createWithin,
                      PastHoursSources* past = nullptr, const std::string& ownBatch = "");

// A seam for tests of failures: called before the record is stored ("record"), before the
// past-hours record is written ("past hours") and before the journal forgets the writes
// of a report ("forget"); it may throw, fill the disk or end the process.
extern std::function<void(std::string_view step)> commitFaultForTests;

}  // namespace archive
