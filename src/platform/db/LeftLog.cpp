#include "platform/db/LeftLog.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

#include "platform/ScopeGuard.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/files/Files.h"

namespace platform::db {

std::function<bool(std::string_view read)> readFaultForTests;

bool writtenSince(std::uint32_t now, std::uint32_t then) {
    if (now == then) return true;
    // Counted round: a count ahead by less than half the round is later.
    constexpr unsigned kRandom = detail::kWriteMarkRandomBits;
    constexpr std::uint32_t kRound = 1U << (32 - kRandom);
    const std::uint32_t ahead = ((now >> kRandom) - (then >> kRandom)) % kRound;
    return ahead != 0 && ahead < kRound / 2;
}

namespace detail {

namespace {

// The log's own format: a header of 32 bytes, then frames, each a header of 24 bytes and a page.
constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::uint32_t kLogVersion = 3007000;
constexpr std::size_t kLogHeaderBytes = 32, kFrameHeaderBytes = 24;
// In a database's header: the page size, and the change counter. What an engine's commit sets in
// the first page: the counter, the size in pages and the free list (up to kCommitMovesTo), and the
// counter again with the version of the engine that wrote it (kValidForOffset, kVersionEnd).
constexpr std::size_t kPageSizeOffset = 16, kChangeCounterOffset = 24, kCommitMovesTo = 40,
                      kValidForOffset = 92, kVersionEnd = 100;
constexpr std::pair<std::size_t, std::size_t> kCommitSets[] = {{kChangeCounterOffset, kCommitMovesTo},
                                                               {kValidForOffset, kVersionEnd}};

std::uint32_t bigEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

std::uint32_t bigEndian32(std::string_view s, std::size_t at) {
    return bigEndian32(reinterpret_cast<const unsigned char*>(s.data()) + at);
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[0]);
}

// The engine's running sum over a log: pairs of words, in the byte order the log's magic names.
void addToLogSum(bool bigEndian, const unsigned char* p, std::size_t n, std::uint32_t (&sum)[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        sum[0] += (bigEndian ? bigEndian32(p + i) : littleEndian32(p + i)) + sum[1];
        sum[1] += (bigEndian ? bigEndian32(p + i + 4) : littleEndian32(p + i + 4)) + sum[0];
    }
}

// A log, read through the engine's own file layer as each of its connections opens a log: a
// handle of its own that takes no lock (the engine's locks are on the file and its index).
class LogReader {
public:
    explicit LogReader(const std::string& path) {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs) return;
        // The name as the engine makes the names it gives its file layer.
        const std::string log = path + "-wal";
        name_ = sqlite3_create_filename(path.c_str(), "", log.c_str(), 0, nullptr);
        if (!name_) return;
        space_.resize(static_cast<std::size_t>(vfs->szOsFile) / sizeof(std::max_align_t) + 1);
        file_ = reinterpret_cast<sqlite3_file*>(space_.data());
        file_->pMethods = nullptr;
        int opened = 0;
        if (vfs->xOpen(vfs, sqlite3_filename_wal(name_), file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_WAL,
                       &opened) != SQLITE_OK ||
            file_->pMethods->xFileSize(file_, &size_) != SQLITE_OK)
            size_ = 0;
    }
    ~LogReader() {
        if (file_ && file_->pMethods) file_->pMethods->xClose(file_);
        sqlite3_free_filename(name_);
    }
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;
    std::size_t size() const { return static_cast<std::size_t>(std::max<sqlite3_int64>(size_, 0)); }
    // `n` bytes from `at`, all of them within the log.
    bool read(std::string& into, std::size_t n, std::size_t at) const {
        if (readFaultForTests && readFaultForTests("log")) return false;
        into.resize(n);
        return file_->pMethods->xRead(file_, into.data(), static_cast<int>(n),
                                      static_cast<sqlite3_int64>(at)) == SQLITE_OK;
    }

private:
    sqlite3_filename name_ = nullptr;
    std::vector<std::max_align_t> space_;
    sqlite3_file* file_ = nullptr;
    sqlite3_int64 size_ = 0;
};

// The engine's handle of the connection's main file, to read its header through.
sqlite3_file* mainFile(SQLite::Database& db) {
    if (readFaultForTests && readFaultForTests("header")) return nullptr;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return nullptr;
    return file;
}

bool isDatabaseHeader(std::string_view page) {
    static constexpr char kDatabase[] = "SQLite format 3";
    return page.size() >= sizeof kDatabase && std::memcmp(page.data(), kDatabase, sizeof kDatabase) == 0;
}

std::uint32_t sumOfHeader(std::string_view page) {
    FileHeader header{};
    std::memcpy(header.data(), page.data(), std::min(page.size(), header.size()));
    return headerSum(header);
}

// Clause 3: `page` is `file`'s first page as another program's commit of records leaves it: the
// change counter one on from the one it read, and the page otherwise as it was, but for what the
// commit sets.
bool writtenOn(std::string_view page, std::string_view file) {
    if (bigEndian32(page, kChangeCounterOffset) != bigEndian32(file, kChangeCounterOffset) + 1) return false;
    std::string expected(file);
    for (const auto& [from, to] : kCommitSets)
        expected.replace(from, to - from, page.substr(from, to - from));
    return expected == page;
}

}  // namespace

bool rawHeader(SQLite::Database& db, FileHeader& header) {
    sqlite3_file* file = mainFile(db);
    return file &&
           file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 0) == SQLITE_OK;
}

std::uint32_t headerSum(const FileHeader& header) {
    std::uint32_t sum = 2166136261U;  // FNV-1a
    for (unsigned char b : header) sum = (sum ^ b) * 16777619U;
    return sum;
}

std::uint32_t nextWriteMark(std::uint32_t mark) {
    // Never the same for two files, nor for a file and its copy written apart.
    static std::mt19937 random{std::random_device{}()};
    const std::uint32_t count = (mark >> kWriteMarkRandomBits) + 1;
    return count << kWriteMarkRandomBits | (random() & ((1U << kWriteMarkRandomBits) - 1));
}

void markWrite(SharedConnection& c) {
    FileHeader file{};
    if (!rawHeader(*c.db, file)) throw SQLite::Exception("the file's header could not be read", SQLITE_IOERR);
    auto value = [&](const std::string& pragma) {
        SQLite::Statement& read = c.prepared(pragma);
        read.tryReset();
        const ScopeExit reset([&] { read.tryReset(); });
        return read.executeStep() ? read.getColumn(0).getInt() : 0;
    };
    const auto mark = static_cast<std::uint32_t>(value("PRAGMA user_version"));
    const auto sum = static_cast<std::int32_t>(headerSum(file));
    // Values are set when the statement is prepared: run as text each time. The sum stays what
    // it is until the log is folded into the file.
    std::string set =
        "PRAGMA user_version = " + std::to_string(static_cast<std::int32_t>(nextWriteMark(mark)));
    if (value("PRAGMA application_id") != sum) set += "; PRAGMA application_id = " + std::to_string(sum);
    c.db->exec(set);
}

LeftLog readLeftLog(const std::string& path) {
    LeftLog log;
    const LogReader reader(path);
    std::string header;
    if (reader.size() < kLogHeaderBytes) return log;
    if (!reader.read(header, kLogHeaderBytes, 0)) {
        log.unreadable = true;
        return log;
    }
    const auto* head = reinterpret_cast<const unsigned char*>(header.data());
    const std::uint32_t magic = bigEndian32(head);
    const std::uint32_t pageSize = bigEndian32(head + 8);
    if ((magic & ~1U) != kLogMagic || bigEndian32(head + 4) != kLogVersion || pageSize < 512 ||
        pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return log;
    const bool bigEndian = (magic & 1U) != 0;
    std::uint32_t sum[2] = {0, 0};
    addToLogSum(bigEndian, head, kLogHeaderBytes - 8, sum);
    if (sum[0] != bigEndian32(head + 24) || sum[1] != bigEndian32(head + 28)) return log;
    // The frames the engine would read back: each of the log's salt and sum, up to the last one
    // that ends a transaction. Read some at a time: a log may be longer than memory allows.
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    constexpr std::size_t kFramesARead = 256;
    std::vector<std::string> pending;
    std::string frames;
    for (std::size_t at = kLogHeaderBytes; at + frameBytes <= reader.size();) {
        const std::size_t count = std::min(kFramesARead, (reader.size() - at) / frameBytes);
        if (!reader.read(frames, count * frameBytes, at)) {
            log.unreadable = true;
            return log;
        }
        for (std::size_t i = 0; i < count; ++i, at += frameBytes) {
            const auto* frame = reinterpret_cast<const unsigned char*>(frames.data()) + i * frameBytes;
            if (std::memcmp(frame + 8, head + 16, 8) != 0 || bigEndian32(frame) == 0) return log;
            addToLogSum(bigEndian, frame, 8, sum);
            addToLogSum(bigEndian, frame + kFrameHeaderBytes, pageSize, sum);
            if (sum[0] != bigEndian32(frame + 16) || sum[1] != bigEndian32(frame + 20)) return log;
            if (bigEndian32(frame) == 1)
                pending.emplace_back(frames, i * frameBytes + kFrameHeaderBytes, pageSize);
            if (bigEndian32(frame + 4) != 0) {
                log.committed = true;
                for (std::string& page : pending) log.firstPages.push_back(std::move(page));
                pending.clear();
            }
        }
    }
    return log;
}

FirstPage readFirstPage(SQLite::Database& db) {
    FirstPage first;
    sqlite3_file* file = mainFile(db);
    if (!file) return first;
    std::string header(sizeof(FileHeader), '\0');
    const int rc = file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 0);
    if (rc == SQLITE_IOERR_SHORT_READ) first.got = FirstPage::Got::TooShort;
    if (rc != SQLITE_OK) return first;
    first.got = FirstPage::Got::Header;
    first.bytes = std::move(header);
    // The rest of the page, for the third clause; without it the clause does not hold.
    const auto* h = reinterpret_cast<const unsigned char*>(first.bytes.data());
    const unsigned size = h[kPageSizeOffset] << 8 | h[kPageSizeOffset + 1];
    const std::size_t pageSize = size == 1 ? 65536 : size;
    if (!isDatabaseHeader(first.bytes) || pageSize < 512 || pageSize > 65536) return first;
    std::string page(pageSize, '\0');
    if (file->pMethods->xRead(file, page.data(), static_cast<int>(page.size()), 0) == SQLITE_OK)
        first.bytes = std::move(page);
    return first;
}

LogVerdict judgeLeftLog(const FirstPage& file, const LeftLog& log) {
    if (log.unreadable) return LogVerdict::LeftUnread;
    // Nothing in it that the engine would apply.
    if (!log.committed) return LogVerdict::Stays;
    if (file.got == FirstPage::Got::Failed) return LogVerdict::LeftUnread;
    // Empty or cut short: the engine would delete the log, or read it over nothing.
    if (file.got == FirstPage::Got::TooShort) return LogVerdict::SetAside;
    // A file that is no database (its first page zeroed): damaged, not another; its log stays.
    if (!isDatabaseHeader(file.bytes)) return LogVerdict::Stays;
    const std::string_view header = std::string_view(file.bytes).substr(0, sizeof(FileHeader));
    const std::uint32_t sum = sumOfHeader(header);
    for (const std::string& page : log.firstPages) {
        // 1: folded into the file; 2: made by the program on the file as it is.
        if (std::string_view(page).substr(0, header.size()) == header) return LogVerdict::Stays;
        if (bigEndian32(page, kWrittenOnOffset) == sum) return LogVerdict::Stays;
    }
    // 3: the first page the log wrote was written on this one by another program adding records.
    if (!log.firstPages.empty() && writtenOn(log.firstPages.front(), file.bytes)) return LogVerdict::Stays;
    return LogVerdict::SetAside;
}

LogVerdict setAsideForeignLog(const std::string& path, SQLite::Database& db, bool* taken) {
    if (taken) *taken = false;
    const std::string log = path + "-wal";
    struct stat st {};
    if (::stat(log.c_str(), &st) != 0 || st.st_size == 0) return LogVerdict::Stays;
    // In use: by another program, or by another connection of this one, which read it as the file's.
    if (heldElsewhere(path) || openInProcess(path, &db)) return LogVerdict::Stays;
    const LeftLog left = readLeftLog(path);
    const LogVerdict verdict = judgeLeftLog(readFirstPage(db), left);
    if (taken) *taken = verdict == LogVerdict::Stays && left.committed;
    if (verdict != LogVerdict::SetAside) return verdict;
    const std::string folder = keepingFolder(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string aside = folder.empty() ? path + ".log-of-replaced" : folder + "/" + name + ".log";
    // Noted before the move: a start cut after it tells it all the same.
    // Left by a run that ended (its end kept it, the file not reading whole), or by one cut short.
    const bool afterEnd = run().lastRunEnded;
    noteKeptLog(path, aside, afterEnd);
    try {
        platform::files::moveFile(log, aside);
    } catch (const std::exception&) {
        // Still beside the file: the engine must not read it with the file.
        return LogVerdict::LeftUnread;
    }
    // Its index describes the log gone: the engine would look for its frames in the file.
    ::unlink((path + "-shm").c_str());
    syncPath(parentOf(path), true);
    tellKeptLog(path, aside, afterEnd);
    return verdict;
}

LogVerdict setAsideForeignLog(const std::string& path) {
    struct stat st {};
    if (::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0) return LogVerdict::Stays;
    try {
        // Opened and closed without a read: it neither opens the log nor folds it.
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        return setAsideForeignLog(path, db);
    } catch (const SQLite::Exception&) {
        // Not opened: its first open reads it, and judges its log then.
        return LogVerdict::Stays;
    }
}

}  // namespace detail

}  // namespace platform::db
