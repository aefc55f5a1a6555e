// What the engine's reads and errors mean: the reads the disk failed, noted on the thread that made
// them (noteDiskReads, failedPages), another program's lock (heldElsewhere), whether a log holds what
// the engine wrote (logAsWritten), and the engine's errors in the program's words (raiseDb).
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace platform::db {

std::function<DiskRead(int fd, std::int64_t at, std::size_t size)> diskReadFaultForTests;

namespace detail {

namespace {

// The system error behind a failed write of the database, when the engine says no more than
// "disk I/O error" or "database or disk is full": its own record of the error (which later
// calls may have replaced), else what the files show: one of them at the file-size limit
// (a write stops exactly there), or a disk with no room left. 0 when neither.
int writeCause(const std::string& path, SQLite::Database* db) {
    const int sys = db ? sqlite3_system_errno(db->getHandle()) : 0;
    if (sys == ENOSPC || sys == EDQUOT || sys == EFBIG || sys == EROFS) return sys;
    rlimit rl{};
    if (::getrlimit(RLIMIT_FSIZE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
        for (const char* companion : {"", "-wal", "-journal"}) {
            struct stat st {};
            if (::stat((path + companion).c_str(), &st) == 0 &&
                static_cast<rlim_t>(st.st_size) >= rl.rlim_cur)
                return EFBIG;
        }
    }
    struct statvfs vfs {};
    constexpr unsigned long long kRoom = 64ULL * 1024;  // less than the engine may need for one write
    if (::statvfs(parentOf(path).c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kRoom)
        return ENOSPC;
    return 0;
}

}  // namespace

[[noreturn]] void raiseDb(const SQLite::Exception& e, const std::string& path, SQLite::Database* db,
                          Use use) {
    // Whatever made the engine fail is looked for on the disk itself.
    forgetWritable();
    const int primary = e.getErrorCode() & 0xff;
    // A page the disk could not read is told by the engine as a malformed file: the disk's. What the
    // read met is judged as a check's finding is.
    const bool readFailed = takeReadFailure() && (primary == SQLITE_CORRUPT || primary == SQLITE_IOERR);
    if (readFailed || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        const Verdict v = judge(path, readFailed ? kUnreadable : primary, db);
        dropKept(path, db);
        if (v.whole == Whole::Unreadable) {
            // The whole file is checked once, aside: damage beside the page refuses the writes after.
            checkHeldAside(path);
            throw DiskFault(failingPageNotice(
                path, use == Use::Writing ? msg::ReportFate::NotStored : msg::ReportFate::NoReport));
        }
        throw RuntimeError(primary == SQLITE_NOTADB ? msg::notADatabase(path) : damagedNotice(path));
    }
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_CONSTRAINT)
        dropKept(path, db);
    const int sys = primary == SQLITE_FULL || primary == SQLITE_IOERR ? writeCause(path, db) : 0;
    const bool named = sys != 0;
    switch (primary) {
        case SQLITE_NOTADB:
            throw RuntimeError(msg::notADatabase(path));
        case SQLITE_CORRUPT:
            throw RuntimeError(damagedNotice(path));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw RuntimeError(msg::locked(path));
        case SQLITE_FULL:
            throw RuntimeError(platform::files::writeFailure(named ? sys : ENOSPC, path));
        case SQLITE_READONLY: {
            const std::string why = readOnlyReason(path);
            throw RuntimeError(why.empty() ? platform::files::writeFailure(EACCES, path) : why);
        }
        case SQLITE_CANTOPEN:
            throw RuntimeError(msg::cannotOpen(path));
        case SQLITE_IOERR:
            if (named) throw RuntimeError(platform::files::writeFailure(sys, path));
            // Another program holding the file (its log in use) is no fault of the disk.
            if (heldElsewhere(path)) throw RuntimeError(msg::locked(path));
            throw RuntimeError(msg::diskError(path));
        default:
            throw RuntimeError(msg::otherError(path));
    }
}

namespace {

// A log is its header (32 bytes) and frames, each a header of 24 bytes (the page number first)
// and the page.
constexpr std::int64_t kLogHeader = 32, kFrameHeader = 24;

// The bytes of a database file the engine locks (its unix file layer): the pending byte, the
// reserved byte and the readers' range after them. A connection in log mode holds a read lock on
// that range from its first read to its close, so another program with the file open is seen
// there whatever it is doing; its shared memory is locked only after this lock is taken.
constexpr off_t kEngineLocksFrom = 0x40000000, kEngineLockBytes = 2 + 510;

// A descriptor of the file `file` above `after` that the process holds now (-1 for none): found by
// its entry in /proc/self/fd, asked by fstat and never opened.
int descriptorOf(const struct stat& file, int after) {
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return -1;
    int found = -1;
    while (const dirent* e = ::readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || fd <= after || fd == ::dirfd(fds)) continue;
        struct stat st {};
        if (::fstat(static_cast<int>(fd), &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino)
            continue;
        if (found < 0 || fd < found) found = static_cast<int>(fd);
    }
    ::closedir(fds);
    return found;
}

}  // namespace

bool heldElsewhere(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return false;
    // Asked of the kernel on the file itself (the system's table of locks is read a page at a
    // time, and misses entries while other processes take and drop theirs), through a descriptor
    // the engine holds, never one of the program's own: the close of any descriptor of the file
    // drops every lock of this process on it, the engine's with them. The engine's connection
    // made here reads nothing (so it takes no lock) and its close keeps its descriptor open while
    // the process holds locks on the file, as every connection of the engine does. F_GETLK, not
    // the open file description's test: it never answers with a lock of this process, so the
    // program's own connections are not taken for another program.
    std::optional<SQLite::Database> engine;
    try {
        engine.emplace(path, SQLite::OPEN_READONLY);
    } catch (const SQLite::Exception&) {
        // Not to be asked: taken as held, so that no log of it is set aside or called the disk's.
        return true;
    }
    for (int fd = descriptorOf(file, -1); fd >= 0; fd = descriptorOf(file, fd)) {
        struct flock ask {};
        ask.l_type = F_WRLCK;
        ask.l_whence = SEEK_SET;
        ask.l_start = kEngineLocksFrom;
        ask.l_len = kEngineLockBytes;
        if (::fcntl(fd, F_GETLK, &ask) != 0) continue;
        // Still a descriptor of the file after the question (another thread may have closed it and
        // the number gone to another file meanwhile): its answer is the file's.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino) continue;
        return ask.l_type != F_UNLCK;
    }
    return true;
}

namespace {

// A word of a log's header or checksum: big-endian where the log says so (the low bit of its magic
// number), else little-endian.
std::uint32_t wordAt(const unsigned char* p, bool bigEndian) {
    return bigEndian
               ? std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]
               : std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// The engine's running checksum of a log, carried over `bytes` (a multiple of 8).
void carrySum(const unsigned char* bytes, std::size_t size, bool bigEndian, std::uint32_t sum[2]) {
    for (std::size_t i = 0; i < size; i += 8) {
        sum[0] += wordAt(bytes + i, bigEndian) + sum[1];
        sum[1] += wordAt(bytes + i + 4, bigEndian) + sum[0];
    }
}

// A read whole: Read, Short (the file ends before it) or Failed (the disk's).
enum class Got { Read, Short, Failed };
Got readWhole(int fd, void* into, std::size_t size, off_t at) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd, static_cast<char*>(into) + got, size - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Got::Failed;
        if (n == 0) return Got::Short;
        got += static_cast<std::size_t>(n);
    }
    return Got::Read;
}

}  // namespace

LogState logAsWritten(const std::string& path) {
    struct stat log {
    }, index{};
    if (::stat((path + "-wal").c_str(), &log) != 0 || log.st_size == 0) return LogState::AsWritten;
    if (::stat((path + "-shm").c_str(), &index) != 0) return LogState::Unknown;
    // Read through the engine's own descriptors: the close of one of the program's would drop the
    // engine's locks.
    const int logFd = descriptorOf(log, -1), indexFd = descriptorOf(index, -1);
    if (logFd < 0 || indexFd < 0) return LogState::Unknown;
    // What the engine holds the log to be: its index's header, two copies alike (in the engine's
    // own byte order): the frames it counts, their salts and the checksum of the last.
    unsigned char head[96];
    if (readWhole(indexFd, head, sizeof head, 0) != Got::Read) return LogState::Unknown;
    if (std::memcmp(head, head + 48, 48) != 0 || head[12] == 0) return LogState::Unknown;
    std::uint32_t frames = 0, lastSum[2] = {0, 0};
    std::memcpy(&frames, head + 16, 4);
    std::memcpy(lastSum, head + 24, 8);
    if (frames == 0) return LogState::AsWritten;
    // The log's header, then each of those frames: the same salts, one running checksum.
    // A read the disk failed is left to the check, which judges it.
    unsigned char header[32];
    if (const Got g = readWhole(logFd, header, sizeof header, 0); g != Got::Read)
        return g == Got::Short ? LogState::Changed : LogState::Unknown;
    const std::uint32_t magic = wordAt(header, true);
    if ((magic & ~1u) != 0x377f0682u || std::memcmp(header + 16, head + 32, 8) != 0) return LogState::Changed;
    const bool bigEndian = (magic & 1u) != 0;
    const std::uint32_t pageSize = wordAt(header + 8, true);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return LogState::Changed;
    std::uint32_t sum[2] = {0, 0};
    carrySum(header, 24, bigEndian, sum);
    if (sum[0] != wordAt(header + 24, true) || sum[1] != wordAt(header + 28, true)) return LogState::Changed;
    std::vector<unsigned char> frame(kFrameHeader + pageSize);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const off_t at = static_cast<off_t>(kLogHeader + static_cast<std::int64_t>(i) *
                                                             static_cast<std::int64_t>(frame.size()));
        if (const Got g = readWhole(logFd, frame.data(), frame.size(), at); g != Got::Read)
            return g == Got::Short ? LogState::Changed : LogState::Unknown;
        if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) return LogState::Changed;
        carrySum(frame.data(), 8, bigEndian, sum);
        carrySum(frame.data() + kFrameHeader, pageSize, bigEndian, sum);
    }
    // What every frame's page and number sum to, as the engine summed them when it wrote the last.
    return sum[0] == lastSum[0] && sum[1] == lastSum[1] ? LogState::AsWritten : LogState::Changed;
}

namespace {

// The reads of files that the disk failed, noted on the thread that made them: the engine tells a
// page it could not read as a malformed file, which the file need not be, and words it in several
// ways. Which file (device and inode), where and how much; for a read that may be a page of a log,
// the page number the header of its frame gives (0: none).
struct FailedRead {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t at = 0;
    std::size_t size = 0;
    std::uint32_t logPage = 0;
};
struct FailedReads {
    bool any = false;
    bool lost = false;  // more failed than are kept
    std::vector<FailedRead> reads;
};
thread_local FailedReads failed;
using Pread = ssize_t (*)(int, void*, size_t, off_t);
Pread enginesPread = nullptr;

void noteFailure(int fd, std::int64_t at, std::size_t size) {
    failed.any = true;
    constexpr std::size_t kKept = 256;
    struct stat st {};
    if (failed.reads.size() >= kKept || ::fstat(fd, &st) != 0) {
        failed.lost = true;
        return;
    }
    FailedRead r{st.st_dev, st.st_ino, at, size, 0};
    const auto frame = static_cast<std::int64_t>(size) + kFrameHeader;
    if (at >= kLogHeader + kFrameHeader && (at - kLogHeader - kFrameHeader) % frame == 0) {
        unsigned char page[4];
        if (enginesPread(fd, page, sizeof page, at - kFrameHeader) == sizeof page)
            r.logPage = std::uint32_t{page[0]} << 24 | std::uint32_t{page[1]} << 16 |
                        std::uint32_t{page[2]} << 8 | std::uint32_t{page[3]};
    }
    failed.reads.push_back(r);
}

// Run as root, the engine gives every log it opens the owner of its database, which moves the log's
// time of change even where the owner is that already: a check's open would look like a write.
using Fchown = int (*)(int, uid_t, gid_t);
Fchown enginesFchown = nullptr;

int ownerKept(int fd, uid_t owner, gid_t group) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == owner && st.st_gid == group) return 0;
    return enginesFchown(fd, owner, group);
}

ssize_t notedPread(int fd, void* into, size_t size, off_t at) {
    const DiskRead fault = diskReadFaultForTests ? diskReadFaultForTests(fd, at, size) : DiskRead::AsIs;
    ssize_t got = -1;
    if (fault == DiskRead::Fails) {
        errno = EIO;
    } else {
        got = enginesPread(fd, into, size, at);
        if (got > 0 && fault == DiskRead::Zeros) std::memset(into, 0, static_cast<std::size_t>(got));
    }
    // An interrupted read is made again by the engine.
    if (got < 0 && errno != EINTR) {
        const int error = errno;
        noteFailure(fd, at, size);
        noteFailedPage(fd, at);
        errno = error;
    }
    return got;
}

}  // namespace

namespace {

// The writes of the engine that the disk refused (full, a quota, the size limit, read-only, an I/O
// error), noted on the thread that made them: the close that folds a log into its file says nothing
// of one. Which file (device and inode), and the system's error.
struct RefusedWrite {
    dev_t device = 0;
    ino_t inode = 0;
    int error = 0;
};
thread_local std::vector<RefusedWrite> refused;
using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
Pwrite enginesPwrite = nullptr;

ssize_t notedPwrite(int fd, const void* from, size_t size, off_t at) {
    const ssize_t put = enginesPwrite(fd, from, size, at);
    if (put < 0 && errno != EINTR) {
        const int error = errno;
        struct stat st {};
        constexpr std::size_t kKept = 64;
        if (refused.size() < kKept && ::fstat(fd, &st) == 0) refused.push_back({st.st_dev, st.st_ino, error});
        errno = error;
    }
    return put;
}

}  // namespace

void forgetRefusedWrites() noexcept { refused.clear(); }

int refusedWrite(const std::string& path) {
    for (const char* part : {"", "-wal"}) {
        struct stat st {};
        if (::stat((path + part).c_str(), &st) != 0) continue;
        for (const RefusedWrite& w : refused)
            if (w.device == st.st_dev && w.inode == st.st_ino) return w.error;
    }
    return 0;
}

void noteDiskReads() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
        for (const char* call : {"pwrite64", "pwrite"}) {
            auto* engines = reinterpret_cast<Pwrite>(vfs->xGetSystemCall(vfs, call));
            if (!engines) continue;
            enginesPwrite = engines;
            vfs->xSetSystemCall(vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(notedPwrite));
            break;
        }
        if (auto* engines = reinterpret_cast<Fchown>(vfs->xGetSystemCall(vfs, "fchown"))) {
            enginesFchown = engines;
            vfs->xSetSystemCall(vfs, "fchown", reinterpret_cast<sqlite3_syscall_ptr>(ownerKept));
        }
        for (const char* call : {"pread64", "pread"}) {
            auto* engines = reinterpret_cast<Pread>(vfs->xGetSystemCall(vfs, call));
            if (!engines) continue;
            enginesPread = engines;
            vfs->xSetSystemCall(vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(notedPread));
            return;
        }
    });
}

bool takeReadFailure() noexcept {
    failed.reads.clear();
    failed.lost = false;
    return std::exchange(failed.any, false);
}

FailedPages failedPages(const std::string& path) {
    FailedPages pages;
    pages.unknown = failed.lost;
    if (failed.reads.empty()) return pages;
    struct stat file {
    }, log{};
    const bool hasFile = ::stat(path.c_str(), &file) == 0;
    const bool hasLog = ::stat((path + "-wal").c_str(), &log) == 0;
    for (const FailedRead& r : failed.reads) {
        if (hasFile && r.device == file.st_dev && r.inode == file.st_ino) {
            // The engine reads a page whole, at its place; the header alone lies in the first.
            const bool whole = r.size >= 512 && (r.size & (r.size - 1)) == 0 &&
                               r.at % static_cast<std::int64_t>(r.size) == 0;
            if (whole)
                pages.pages.insert(static_cast<std::uint32_t>(r.at / static_cast<std::int64_t>(r.size) + 1));
            else if (r.at + static_cast<std::int64_t>(r.size) <= 512)
                pages.pages.insert(1);
            else
                pages.unknown = true;
        } else if (hasLog && r.device == log.st_dev && r.inode == log.st_ino) {
            if (r.logPage != 0)
                pages.pages.insert(r.logPage);
            else
                pages.unknown = true;
        }
    }
    return pages;
}

}  // namespace detail

}  // namespace platform::db
