#pragma once
// The files a commit owes. They are stored in the observation database's journal in the
// same transaction as the record (with the past-hours record), then written and forgotten
// one by one. What an interruption left owed is written at the next start or before the
// next commit; a write already done is recognised and not done twice.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/RecordSource.h"

namespace archive {

using platform::db::JournalEntry;

// Kinds of owed writes.
inline constexpr std::string_view kOwedFile = "file";        // the whole file (a bulletin)
inline constexpr std::string_view kOwedLine = "line";        // a line appended (mark: size before)
inline constexpr std::string_view kOwedLineEnd = "lineend";  // one more CR LF (mark: size before)
inline constexpr std::string_view kOwedPast = "past";        // the past-hours record

// Owed writes of one report (`batch` names it to the observer). Paths are real paths.
JournalEntry owedFile(const std::string& batch, const std::string& path,
                      const std::vector<std::string>& lines);
// The file's size now is its mark: the line is known to be written when it stands there.
JournalEntry owedLine(const std::string& batch, const std::string& path, const std::string& line);
JournalEntry owedLineEnd(const std::string& batch, const std::string& path);
// The fields of table Past and their values, in order.
JournalEntry owedPastHours(const std::string& batch, const std::string& pastFile,
                           const std::vector<std::pair<std::string, std::string>>& fields);

// Does one owed write unless it is done already. Throws platform::RuntimeError naming the
// file on a failure. Files are created only inside `createWithin`.
void doOwedWrite(const JournalEntry& entry, const std::string& createWithin);

struct Settled {
    std::vector<std::string> completed;                         // batches all of whose writes are done
    std::vector<std::pair<std::string, std::string>> failures;  // batch, description
};
// Does every write the journal of `kashf` holds, in order, forgetting each once done. A
// batch whose write failed keeps that write and the ones after it owed.
Settled settleJournal(platform::db::RecordSource& kashf, const std::string& createWithin);

// A seam for tests of failures: called before the record is stored ("record") and before
// the past-hours record is written ("past hours"); it may throw or end the process.
extern std::function<void(std::string_view step)> commitFaultForTests;

}  // namespace archive
