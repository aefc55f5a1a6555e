#include "archive/CommitJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <optional>

#include "archive/TextLog.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"
#include "records/Tables.h"

namespace archive {

namespace files = platform::files;
using platform::RuntimeError;

std::function<void(std::string_view step)> commitFaultForTests;

namespace {

// The past-hours fields travel as "name US value RS ..." (unit and record separators).
constexpr char kUnit = '\x1F', kRecord = '\x1E';

std::int64_t sizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// `length` bytes of the file from `offset` ("" when the file is shorter).
std::string bytesAt(const std::string& path, std::int64_t offset, std::size_t length) {
    if (offset < 0) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const platform::ScopeExit close([&] { ::close(fd); });
    std::string bytes(length, '\0');
    for (std::size_t got = 0; got < length;) {
        const ssize_t n = ::pread(fd, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

// A line is written when it stands where the file ended when it was owed.
bool lineWritten(const JournalEntry& e) {
    const std::int64_t size = sizeOf(e.target);
    // The file has not grown since: the line is not in it.
    if (e.mark >= 0 && size == e.mark) return false;
    const std::string bytes = platform::text::utf8ToCp1256(e.content) + "\r\n";
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (size < n) return false;
    // Where the file ended then: the same report may well have a line like the one before.
    if (e.mark >= 0 && size >= e.mark)
        return size >= e.mark + n && bytesAt(e.target, e.mark, bytes.size()) == bytes;
    // The file is shorter than it was (replaced meanwhile): the line done is the last one.
    return bytesAt(e.target, size - n, bytes.size()) == bytes;
}

// An owed past-hours field: "name US value US was RS"; a journal of an earlier version
// holds "name US value RS" (every field, no value to compare with).
struct OwedField {
    std::string name, value;
    std::optional<std::string> was;
};
std::vector<OwedField> pastFields(const std::string& content) {
    std::vector<OwedField> fields;
    std::vector<std::string> parts(1);
    for (char c : content) {
        if (c == kUnit) {
            parts.emplace_back();
        } else if (c == kRecord) {
            OwedField f{parts[0], parts.size() > 1 ? parts[1] : std::string(), std::nullopt};
            if (parts.size() > 2) f.was = parts[2];
            fields.push_back(std::move(f));
            parts.assign(1, std::string());
        } else {
            parts.back() += c;
        }
    }
    return fields;
}

// False when the record holds these values already (or kept a later one).
bool writePastHours(const JournalEntry& e, std::vector<std::string>* kept, PastHoursSources* sources) {
    if (commitFaultForTests) commitFaultForTests("past hours");
    std::optional<platform::db::RecordSource> own;
    platform::db::RecordSource& past =
        sources ? sources->readNow(e.target) : own.emplace(e.target, std::string(records::kPastTable));
    // A file put in its place since the values were read (a backup put back, in this run or
    // before the start): what it holds was corrected by nobody, and the owed values go into it.
    std::optional<bool> sameFile;
    auto isSameFile = [&] {
        if (!sameFile)
            sameFile = !platform::db::changedByOthersInRun(e.target) &&
                       (e.mark < 0 ||
                        platform::db::writtenSince(past.writeMark(), static_cast<std::uint32_t>(e.mark)));
        return *sameFile;
    };
    bool wrote = false;
    for (const OwedField& f : pastFields(e.content)) {
        const std::string now = past.field(f.name);
        if (now == f.value) continue;
        // Stored by someone else after this write was owed (the past-hours editor): it stays.
        if (f.was && now != *f.was && isSameFile()) {
            if (kept) kept->push_back(f.name);
            continue;
        }
        past.setField(f.name, f.value);
        wrote = true;
    }
    if (wrote) past.update();
    if (own) own->close();
    return wrote;
}

// A whole file is written when it holds exactly these bytes.
bool fileWritten(const JournalEntry& e) {
    const std::int64_t size = sizeOf(e.target);
    if (size < 0) return false;
    const std::string bytes = platform::text::utf8ToCp1256(e.content);
    return size == static_cast<std::int64_t>(bytes.size()) && bytesAt(e.target, 0, bytes.size()) == bytes;
}

}  // namespace

platform::db::RecordSource& PastHoursSources::readNow(const std::string& path) {
    auto& source = open_[path];
    if (source && source->isOpen()) {
        source->refresh();
        return *source;
    }
    source = std::make_unique<platform::db::RecordSource>(path, std::string(records::kPastTable));
    // What a failed write left pending is dropped by the next one's refresh, never stored.
    source->setPendingOnLeave(platform::db::PendingOnLeave::Discard);
    return *source;
}

std::string newBatch(const std::string& report) {
    // The clock and a count: unique within the run and across runs of the same journal.
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return report + kUnit +
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + "." +
           std::to_string(++count);
}

std::string reportOfBatch(const std::string& batch) { return batch.substr(0, batch.find(kUnit)); }

JournalEntry owedFile(const std::string& batch, const std::string& path, const std::string& content) {
    return {0, batch, std::string(kOwedFile), path, content, -1};
}

JournalEntry owedLine(const std::string& batch, const std::string& path, const std::string& line) {
    return {0, batch, std::string(kOwedLine), path, line, sizeOf(path)};
}

JournalEntry owedLineEnd(const std::string& batch, const std::string& path) {
    return {0, batch, std::string(kOwedLineEnd), path, "", sizeOf(path)};
}

JournalEntry owedPastHours(const std::string& batch, const std::string& pastFile,
                           const std::vector<PastChange>& changes, std::int64_t fileMark) {
    std::string content;
    for (const PastChange& c : changes)
        content += c.field + kUnit + c.value + (c.was ? kUnit + *c.was : std::string()) + kRecord;
    return {0, batch, std::string(kOwedPast), pastFile, content, fileMark};
}

namespace {

bool inside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

std::string journalPath(const std::string& realProgramFolder, const std::string& realPath) {
    return inside(realPath, realProgramFolder) ? realPath.substr(realProgramFolder.size() + 1) : realPath;
}

std::string placeOfOwed(const std::string& target, const std::string& programFolder) {
    if (target.empty() || target.front() != '/') return files::resolveUnder(programFolder, target);
    if (inside(target, files::resolvePath(programFolder))) return target;
    // Written by an earlier version, in the folder the program had then: the same file below
    // the program folder now, found by the folder named as the program folder.
    const std::string name = platform::text::lower(files::kProgramFolderName);
    for (std::size_t end = target.size(); end > 0;) {
        const std::size_t slash = target.rfind('/', end - 1);
        if (slash == std::string::npos) break;
        if (platform::text::lower(target.substr(slash + 1, end - slash - 1)) == name && end < target.size())
            return files::resolveUnder(programFolder, target.substr(end + 1));
        end = slash;
    }
    return target;
}

namespace {

// doOwedWrite with the entry's file as a real path. `fresh`: owed by the commit under way, whose
// lines nothing can have written yet (a whole file may hold these bytes already: an earlier
// report's bulletin of the same day).
bool writeOwed(const JournalEntry& e, const std::string& createWithin, std::vector<std::string>* kept,
               PastHoursSources* past = nullptr, bool fresh = false) {
    try {
        if (e.kind == kOwedFile) {
            if (fileWritten(e)) return false;
            files::writeWholeFile(e.target, e.content, createWithin);
        } else if (e.kind == kOwedLine) {
            if (!fresh && lineWritten(e)) return false;
            files::appendLine(e.target, e.content, createWithin);
        } else if (e.kind == kOwedLineEnd) {
            // Not made when missing; done when the line end stands where the file ended.
            const std::int64_t size = sizeOf(e.target);
            const bool done = e.mark >= 0 && size >= e.mark + 2 && bytesAt(e.target, e.mark, 2) == "\r\n";
            if (size < 0 || done) return false;
            rewriteWithLineEnd(e.target);
        } else if (e.kind == kOwedPast) {
            return writePastHours(e, kept, past);
        } else {
            throw RuntimeError("Unknown kind of write: " + e.kind);
        }
        return true;
    } catch (const RuntimeError& err) {
        const std::string what = err.what();
        if (what.find(e.target) != std::string::npos) throw;
        throw RuntimeError(what + " :\n" + e.target);
    }
}

}  // namespace

bool doOwedWrite(const JournalEntry& owed, const std::string& createWithin, std::vector<std::string>* kept) {
    JournalEntry e = owed;
    e.target = placeOfOwed(owed.target, createWithin);
    return writeOwed(e, createWithin, kept);
}

bool Settled::complete() const {
    return std::all_of(batches.begin(), batches.end(),
                       [](const BatchOutcome& b) { return b.failure.empty(); });
}

std::vector<JournalEntry> OwedBeside::entries() { return platform::db::owedWrites(archive_); }

void OwedBeside::forget(const std::vector<std::int64_t>& ids) {
    platform::db::forgetOwedWrites(archive_, ids);
}

namespace {

// The archive's own journal.
class JournalOf : public OwedStore {
public:
    explicit JournalOf(platform::db::RecordSource& kashf) : kashf_(kashf) {}
    std::vector<JournalEntry> entries() override { return kashf_.journal(); }
    void forget(const std::vector<std::int64_t>& ids) override { kashf_.forget(ids); }

private:
    platform::db::RecordSource& kashf_;
};

}  // namespace

Settled settleJournal(platform::db::RecordSource& kashf, const std::string& createWithin,
                      PastHoursSources* past, const std::string& ownBatch) {
    JournalOf journal(kashf);
    return settleJournal(journal, createWithin, past, ownBatch);
}

Settled settleJournal(OwedStore& store, const std::string& createWithin, PastHoursSources* past,
                      const std::string& ownBatch) {
    Settled settled;
    // What a batch has done is forgotten at once at its end: one transaction for all, and
    // a write done twice after a cut in between is recognised as done.
    std::vector<std::int64_t> done;
    auto closeBatch = [&] {
        if (settled.batches.empty()) return;
        try {
            if (commitFaultForTests && !done.empty()) commitFaultForTests("forget");
            store.forget(done);
        } catch (const RuntimeError& err) {
            settled.batches.back().unforgotten = err.what();
        }
        done.clear();
    };
    auto add = [](std::vector<std::string>& list, const std::string& target) {
        if (std::find(list.begin(), list.end(), target) == list.end()) list.push_back(target);
    };
    auto miss = [&](BatchOutcome& b, const JournalEntry& e) {
        add(b.missing, e.target);
        if (e.kind == kOwedFile) b.bulletinMissing = true;
    };
    // A past-hours record whose write failed, and why: a later report's values were made
    // from the earlier one's, and wait behind them for the same fault.
    std::map<std::string, std::string> pastHeld;
    // Each file resolved once: its real path, or why it has none.
    std::map<std::string, std::pair<std::string, std::string>> places;
    for (JournalEntry& e : store.entries()) {
        auto place = places.find(e.target);
        if (place == places.end()) {
            std::pair<std::string, std::string> found{e.target, ""};
            try {
                found.first = placeOfOwed(e.target, createWithin);
            } catch (const RuntimeError& err) {
                found.second = std::string(err.what()) + " :\n" + e.target;
            }
            place = places.emplace(e.target, found).first;
        }
        e.target = place->second.first;
        if (settled.batches.empty() || e.batch != settled.batches.back().batch) {
            closeBatch();
            settled.batches.push_back({e.batch, reportOfBatch(e.batch), {}, {}, false, {}, {}, {}, {}, {}});
        }
        BatchOutcome& b = settled.batches.back();
        if (!b.failure.empty()) {
            miss(b, e);
            if (e.kind == kOwedPast) pastHeld.emplace(e.target, b.failure);
            continue;
        }
        if (e.kind == kOwedPast && pastHeld.count(e.target)) {
            b.failure = pastHeld[e.target];
            miss(b, e);
            continue;
        }
        const bool replacedBefore = e.kind == kOwedPast && platform::db::changedByOthersInRun(e.target);
        const bool fresh = !ownBatch.empty() && e.batch == ownBatch;
        auto write = [&] {
            const std::size_t keptBefore = b.kept.size();
            if (writeOwed(e, createWithin, &b.kept, past, fresh)) add(b.written, e.target);
            if (b.kept.size() != keptBefore) b.keptIn = e.target;
            done.push_back(e.id);
        };
        try {
            if (!place->second.second.empty()) throw RuntimeError(place->second.second);
            try {
                write();
            } catch (const RuntimeError&) {
                // An earlier report's past hours that find their file put in place of the one the
                // run had open (this write let go of it): the values go into the file now there.
                if (e.kind != kOwedPast || e.batch == ownBatch || replacedBefore ||
                    !platform::db::changedByOthersInRun(e.target))
                    throw;
                write();
                b.replaced = platform::db::letGoNotice(e.target);
            }
        } catch (const RuntimeError& err) {
            b.failure = err.what();
            miss(b, e);
            if (e.kind == kOwedPast) pastHeld.emplace(e.target, b.failure);
        }
    }
    closeBatch();
    return settled;
}

}  // namespace archive
