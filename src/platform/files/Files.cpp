#include "platform/files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Places.h"
#include "platform/files/messages.h"

namespace platform::files {

using namespace detail;

std::function<void(const std::string& path, WritePoint point)> writeFaultForTests;
std::function<void(const std::string& path, std::uintmax_t bytesCut)> onUnfinishedLineCut;

namespace {
std::string writeRoot_;  // real path; empty: writes are not confined
std::string rootAsked_;  // as setWriteRoot was given it
// Which folder the root is, once it exists: renamed in letter case it is still the root.
dev_t rootDevice_ = 0;
ino_t rootInode_ = 0;
bool rootKnown_ = false;
}  // namespace

namespace {

void faultPoint(const std::string& path, WritePoint point) {
    if (writeFaultForTests) writeFaultForTests(path, point);
}

using platform::RuntimeError;

std::string nameOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

enum class Action { Read, Write, Create };

// What keeps the program from writing `path`, named as it is: the file read-only, or its
// folder; "" when neither is (another refusal of the system).
std::string permissionProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return msg::readOnlyFile(path);
    const std::string folder = parentOf(path);
    if (::stat(folder.c_str(), &st) == 0 &&
        ((st.st_mode & 0222) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0))
        return msg::readOnlyFolder(folder);
    return "";
}

[[noreturn]] void fail(int err, Action action, const std::string& path) {
    switch (err) {
        case ENOENT:
            throw RuntimeError(action == Action::Read ? msg::fileNotFound(path) : msg::pathNotFound(path));
        case ENOTDIR:
            throw RuntimeError(msg::pathNotFound(path));
        case EACCES:
        case EPERM:
            if (action == Action::Read) throw RuntimeError("Permission denied: " + path);
            throw RuntimeError(writeFailure(err, path));
        case EROFS:
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            if (action == Action::Read) break;
            throw RuntimeError(writeFailure(err, path));
        case EISDIR:
            throw RuntimeError(msg::isFolder(path));
        default:
            break;
    }
    throw RuntimeError(action == Action::Read ? msg::cannotRead(path) : msg::cannotWrite(path));
}

bool isInside(std::string_view path, std::string_view folder) {
    if (folder.empty()) return false;
    std::string_view f = folder;
    while (f.size() > 1 && f.back() == '/') f.remove_suffix(1);
    if (path == f) return true;
    if (f == "/") return true;
    return path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/';
}

}  // namespace

bool detail::insideWriteRoot(std::string_view folder) { return isInside(folder, writeRoot_); }

namespace {

// The folder that is to hold `resolved` must exist; it is created when it lies inside
// `createWithin`, an existing folder.
void prepareFolder(const std::string& resolved, std::string_view createWithin) {
    const std::string parent = parentOf(resolved);
    struct stat st {};
    if (::stat(parent.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        throw RuntimeError(msg::pathNotFound(resolved));
    }
    if (!createWithin.empty()) {
        const std::string tree = resolvePath(createWithin);
        struct stat treeStat {};
        if (::stat(tree.c_str(), &treeStat) == 0 && S_ISDIR(treeStat.st_mode) && isInside(parent, tree)) {
            createFolders(parent);
            return;
        }
    }
    throw RuntimeError(msg::pathNotFound(resolved));
}

// The real place of `resolved`: the links of the part of the path that exists followed,
// the missing rest appended as it is.
std::string realPlace(const std::string& resolved) {
    std::string existing = resolved, rest;
    struct stat st {};
    while (::lstat(existing.c_str(), &st) != 0 && existing != "/" && existing != ".") {
        rest = "/" + nameOf(existing) + rest;
        existing = parentOf(existing);
    }
    char* real = ::realpath(existing.c_str(), nullptr);
    if (!real) throw RuntimeError(msg::pathNotFound(existing));
    std::string place = real;
    std::free(real);
    if (place == "/" && !rest.empty()) return rest;
    return place + rest;
}

// The write root follows its folder: renamed in letter case (the same folder under another
// spelling) it is the folder under its present spelling. Whether it moved.
bool followRoot() {
    if (writeRoot_.empty()) return false;
    struct stat st {};
    if (::stat(writeRoot_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (rootKnown_ && st.st_dev == rootDevice_ && st.st_ino == rootInode_) return false;
        if (!rootKnown_) {
            rootDevice_ = st.st_dev;
            rootInode_ = st.st_ino;
            rootKnown_ = true;
            return false;
        }
    }
    if (!rootKnown_) return false;
    std::string now;
    try {
        now = resolvePath(rootAsked_);
    } catch (const RuntimeError&) {
        return false;
    }
    char* real = ::realpath(now.c_str(), nullptr);
    if (!real) return false;
    now = real;
    std::free(real);
    if (now == writeRoot_ || ::stat(now.c_str(), &st) != 0 || st.st_dev != rootDevice_ ||
        st.st_ino != rootInode_)
        return false;
    writeRoot_ = now;
    return true;
}

// The first symbolic link on the way to `resolved` that lies inside the write root and
// leads out of it ("" when there is none).
std::string linkOutOf(const std::string& resolved) {
    followRoot();
    std::string prefix(resolved.front() == '/' ? 1 : 0, '/');
    bool inside = false;
    for (const auto& part : splitParts(resolved)) {
        prefix = joinPath(prefix, part);
        char* real = ::realpath(prefix.c_str(), nullptr);
        if (!real) break;
        const bool here = isInside(real, writeRoot_);
        std::free(real);
        if (inside && !here) return prefix;
        inside = here;
    }
    return "";
}

// The real places found while a PlacesFoundOnce lives (on its thread), each with its folder as
// it was then: found again once the folder has changed (a link made in it, a name taken away,
// the folder itself moved). The folders' own real places are kept the same way, for the other
// names in them.
thread_local std::unordered_map<std::string, FoundPlace> foundPlaces;
thread_local std::unordered_map<std::string, FoundPlace> foundFolders;

// The files found writable by a check while a PlacesFoundOnce lives: a write that follows in
// the same event opens the file itself (never through a link) and makes sure it opened that
// file, still without a second name or a read-only mark, instead of checking its path again.
// A name found free is made by the write only if it is free still, in the folder checked.
struct CheckedFile {
    dev_t device = 0;
    ino_t inode = 0;
    bool missing = false;  // the name free: `device` and `inode` are its folder's
};
thread_local std::unordered_map<std::string, CheckedFile> checkedFiles;

// Whether the link check refuses other names of a file: when writes are confined.
bool oneNameOnly() { return !writeRoot_.empty(); }

// Still the file checked, as the check found it.
bool asChecked(const CheckedFile& checked, const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_dev == checked.device && st.st_ino == checked.inode &&
           (st.st_mode & 0222) != 0 && (st.st_nlink == 1 || !oneNameOnly());
}

// The file `resolved` found writable by a check in this event, opened for appending; -1 when
// there is none, or the file at the path is no longer the one checked or as it was.
int openChecked(const std::string& resolved, struct stat& st) {
    const auto it = checkedFiles.find(resolved);
    if (it == checkedFiles.end() || it->second.missing) return -1;
    const int fd = ::open(resolved.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) == 0 && asChecked(it->second, st)) return fd;
    ::close(fd);
    return -1;
}

// Whether the name `resolved` still stands for the file a check found writable in this event,
// its details in `st`: a whole file put in its place needs no other check.
bool stillChecked(const std::string& resolved, struct stat& st) {
    const auto it = checkedFiles.find(resolved);
    return it != checkedFiles.end() && !it->second.missing && ::lstat(resolved.c_str(), &st) == 0 &&
           asChecked(it->second, st);
}

bool foundFree(const std::string& resolved) {
    const auto it = checkedFiles.find(resolved);
    return it != checkedFiles.end() && it->second.missing;
}

// The name `resolved`, found free by a check in this event, made as a new file for appending
// (-1 when it is not free any more, or its path leads to another folder since).
int createChecked(const std::string& resolved, struct stat& st) {
    const auto it = checkedFiles.find(resolved);
    if (it == checkedFiles.end() || !it->second.missing) return -1;
    struct stat folder {};
    if (::stat(parentOf(resolved).c_str(), &folder) != 0 || folder.st_dev != it->second.device ||
        folder.st_ino != it->second.inode)
        return -1;
    const int fd =
        ::open(resolved.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error, Action::Write, resolved);
    }
    it->second = {st.st_dev, st.st_ino, false};
    return fd;
}

// What the link check saw of a name and its folder: the checks that follow at once need not
// ask again.
struct Seen {
    struct stat folder {};  // the folder the name is in
    struct stat name {};    // the name itself, no link
    bool folderSeen = false, nameSeen = false;
    bool nameMissing = false;  // nothing of that name
    bool followed = false;     // where it leads found afresh, every link followed
};

// Whether the last name of `resolved` is no link: nothing there, or a file or folder itself.
bool noLinkAt(const std::string& resolved, Seen& seen) {
    if (::lstat(resolved.c_str(), &seen.name) != 0) return seen.nameMissing = errno == ENOENT;
    seen.nameSeen = !S_ISLNK(seen.name.st_mode);
    return seen.nameSeen;
}

std::string realPlaceOnce(const std::string& resolved, Seen& seen) {
    seen.followed = true;
    if (placesKept == 0) return realPlace(resolved);
    struct stat& folder = seen.folder;
    const std::string parent = parentOf(resolved);
    if (::stat(parent.c_str(), &folder) != 0) return realPlace(resolved);
    seen.followed = false;
    seen.folderSeen = true;
    const FoundPlace stamp{folder.st_dev, folder.st_ino, folder.st_mtim, folder.st_ctim, {}};
    const auto it = foundPlaces.find(resolved);
    if (it != foundPlaces.end() && it->second.standsAsIn(folder)) return it->second.real;
    // Another name in a folder already followed: only the name itself may still be a link.
    std::string real;
    const auto in = foundFolders.find(parent);
    if (in != foundFolders.end() && in->second.standsAsIn(folder) && noLinkAt(resolved, seen)) {
        real = (in->second.real == "/" ? "" : in->second.real) + "/" + nameOf(resolved);
    } else {
        real = realPlace(resolved);
        seen.followed = true;
        if (noLinkAt(resolved, seen)) {
            FoundPlace kept = stamp;
            kept.real = parentOf(real);
            foundFolders[parent] = std::move(kept);
        }
    }
    FoundPlace kept = stamp;
    kept.real = real;
    foundPlaces[resolved] = std::move(kept);
    return real;
}

// What a path with no link on its way rests on: each folder on its way standing where it is
// (a name on the way can lead elsewhere only once the folder it named has moved or gone), and
// for a name in its folder (`named`), no name spelled so made, taken away or moved there.
std::vector<KeptNeed> placeNeeds(const std::string& path, bool named) {
    if (!named) return foldersStanding(path);
    std::vector<KeptNeed> needs = foldersStanding(parentOf(path));
    needs.back().name = nameOf(path);
    return needs;
}

// A write of `resolved` must stay inside the write root, followed through every link. A path
// found inside with no link on its way, and its folder, are known to be so from one event to
// the next while the kernel tells of nothing that they rest on changed: in such a folder only
// the name itself may be a link.
void refuseLinkOut(const std::string& resolved, Seen& seen) {
    if (writeRoot_.empty()) return;
    if (!rootKnown_) followRoot();  // made since it was set (a first run)
    const std::string key = "inside " + resolved, folder = parentOf(resolved);
    if (findKept(key) == writeRoot_) return;
    if (findKept("inside " + folder + "/") == writeRoot_ && noLinkAt(resolved, seen)) {
        keepAnswer(key, writeRoot_, placeNeeds(resolved, true));
        return;
    }
    if (const std::string real = realPlaceOnce(resolved, seen); isInside(real, writeRoot_)) {
        if (seen.followed && real == resolved) {
            keepAnswer(key, writeRoot_, placeNeeds(resolved, true));
            keepAnswer("inside " + folder + "/", writeRoot_, placeNeeds(folder, false));
        }
        return;
    }
    if (followRoot() && isInside(realPlace(resolved), writeRoot_)) return;
    const std::string link = linkOutOf(resolved);
    throw RuntimeError(msg::linkOut(link.empty() ? resolved : link));
}

// A file written in place may not have another name either (a hard link may lie anywhere)
// and may not be marked read-only; a removal only takes the name away. Whether something is
// there, its details in `st`.
bool refuseWrite(const std::string& resolved, struct stat& st, Seen& seen, bool removal = false) {
    refuseLinkOut(resolved, seen);
    if (removal || seen.nameMissing) return false;
    if (seen.nameSeen)
        st = seen.name;
    else if (::stat(resolved.c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) return true;
    if ((st.st_mode & 0222) == 0) throw RuntimeError(msg::readOnlyFile(resolved));
    if (oneNameOnly() && st.st_nlink > 1) throw RuntimeError(msg::hardLink(resolved));
    return true;
}

// The file a write of `resolved` really changes: the target of a symbolic link, followed
// through every link. Refused as refuseWrite says.
std::string writeTarget(const std::string& resolved) {
    struct stat st {};
    Seen seen;
    refuseWrite(resolved, st, seen);
    if (seen.nameSeen || seen.nameMissing) return resolved;
    if (::lstat(resolved.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return realPlace(resolved);
    return resolved;
}

// A file cut off in the middle of a line (a write ended by a signal or a power cut) is cut
// back to the end of its last whole line, so that the next line does not join the half one.
// `size` is the file's size now; the size kept is returned.
off_t cutUnfinishedLine(int fd, off_t size, const std::string& path) {
    if (size == 0) return 0;
    char last[2] = {0, 0};
    if (size >= 2 && ::pread(fd, last, 2, size - 2) == 2 && last[0] == '\r' && last[1] == '\n') return size;
    // Back to the last CR LF, a block at a time; each block reads one byte past its end,
    // so that a CR LF across two blocks is seen.
    constexpr off_t kBlock = 4096;
    off_t keep = 0;
    std::string buffer;
    for (off_t end = size; end > 0 && keep == 0;) {
        const off_t start = end > kBlock ? end - kBlock : 0;
        buffer.resize(static_cast<std::size_t>(std::min(end + 1, size) - start));
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n =
                ::pread(fd, buffer.data() + got, buffer.size() - got, start + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail(n < 0 ? errno : EIO, Action::Read, path);
            got += static_cast<std::size_t>(n);
        }
        for (std::size_t i = buffer.size() - 1; i-- > 0;) {
            if (buffer[i] == '\r' && buffer[i + 1] == '\n') {
                keep = start + static_cast<off_t>(i) + 2;
                break;
            }
        }
        end = start;
    }
    if (::ftruncate(fd, keep) != 0) fail(errno, Action::Write, path);
    if (onUnfinishedLineCut) onUnfinishedLineCut(path, static_cast<std::uintmax_t>(size - keep));
    return keep;
}

void writeAll(int fd, const std::string& bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, Action::Write, path);
        }
        done += static_cast<std::size_t>(n);
    }
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string defaultDriveRoot() {
    const char* home = std::getenv("HOME");
    std::string_view root = "/";
    if (home && *home) {
        root = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        root = pw->pw_dir;
    }
    return normalizeDriveRoot(root);
}

std::string normalizeDriveRoot(std::string_view driveRoot) {
    std::string root(driveRoot);
    if (root.empty() || !isSeparator(root.back())) root.push_back('/');
    return root;
}

std::string programFolder(std::string_view driveRoot) {
    return normalizeDriveRoot(driveRoot) + std::string(kProgramFolderName);
}

bool exists(std::string_view path) {
    struct stat st {};
    return ::stat(resolvePath(path).c_str(), &st) == 0;
}

bool isFolder(std::string_view path) {
    struct stat st {};
    return ::stat(resolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(std::string_view path) {
    struct stat st {};
    return ::stat(resolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void createFolders(std::string_view path) {
    const std::string resolved = resolvePath(path);
    std::string prefix(resolved.front() == '/' ? 1 : 0, '/');
    for (const auto& part : splitParts(resolved)) {
        prefix = joinPath(prefix, part);
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) throw RuntimeError(msg::pathNotFound(resolved));
            continue;
        }
        // Never a folder made on another disk through a link out of the program folder.
        if (!writeRoot_.empty()) {
            if (const std::string link = linkOutOf(prefix); !link.empty())
                throw RuntimeError(msg::linkOut(link));
        }
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) fail(errno, Action::Create, prefix);
    }
}

void appendLine(std::string_view path, std::string_view line, std::string_view createWithin) {
    const std::string resolved = resolvePath(path);
    const std::string bytes = platform::text::utf8ToCp1256(line) + "\r\n";
    struct stat st {};
    int fd = openChecked(resolved, st);
    const bool checkedFree = fd < 0 && foundFree(resolved);
    if (fd < 0 && !checkedFree) {
        prepareFolder(resolved, createWithin);
        writeTarget(resolved);
    }
    {
        ScopeFail closeChecked([&] {
            if (fd >= 0) ::close(fd);
        });
        faultPoint(resolved, WritePoint::Before);
    }
    if (checkedFree) {
        fd = createChecked(resolved, st);
        // Taken since the check, or its folder gone: checked as any other name.
        if (fd < 0) {
            prepareFolder(resolved, createWithin);
            writeTarget(resolved);
        }
    }
    if (fd < 0) {
        fd = ::open(resolved.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) fail(errno, Action::Write, resolved);
        if (::fstat(fd, &st) != 0) {
            const int error = errno;
            ::close(fd);
            fail(error, Action::Write, resolved);
        }
    }
    bool sized = false;
    {
        ScopeFail rollback([&] {
            // Never leave half a line behind.
            if (sized && ::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
            ::close(fd);
        });
        if (S_ISREG(st.st_mode)) st.st_size = cutUnfinishedLine(fd, st.st_size, resolved);
        sized = true;
        if (writeFaultForTests) {
            const std::size_t half = bytes.size() / 2;
            writeAll(fd, bytes.substr(0, half), resolved);
            faultPoint(resolved, WritePoint::Halfway);
            writeAll(fd, bytes.substr(half), resolved);
        } else {
            writeAll(fd, bytes, resolved);
        }
        if (::fsync(fd) != 0) fail(errno, Action::Write, resolved);
    }
    if (::close(fd) != 0) fail(errno, Action::Write, resolved);
}

void writeWholeFile(std::string_view path, std::string_view content, std::string_view createWithin) {
    const std::string given = resolvePath(path);
    struct stat old {};
    const bool checked = stillChecked(given, old);
    if (!checked) prepareFolder(given, createWithin);
    // Through a link, the link's target is replaced and the link stays.
    const std::string resolved = checked ? given : writeTarget(given);
    faultPoint(resolved, WritePoint::Before);
    const std::string folder = parentOf(resolved);
    std::string temp = temporaryTemplate(resolved);
    int fd = ::mkstemp(temp.data());
    if (fd < 0) fail(errno, Action::Write, resolved);
    {
        ScopeFail rollback([&] {
            if (fd >= 0) ::close(fd);
            ::unlink(temp.c_str());
        });
        const mode_t mode = checked || ::stat(resolved.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::fchmod(fd, mode);
        writeAll(fd, platform::text::utf8ToCp1256(content), resolved);
        if (::fsync(fd) != 0) fail(errno, Action::Write, resolved);
        int rc = ::close(fd);
        fd = -1;
        if (rc != 0) fail(errno, Action::Write, resolved);
        if (::rename(temp.c_str(), resolved.c_str()) != 0) fail(errno, Action::Write, resolved);
    }
    checkedFiles.erase(resolved);
    syncFolder(folder);
}

void writeLines(std::string_view path, const std::vector<std::string>& lines, std::string_view createWithin) {
    std::string content;
    for (const auto& l : lines) {
        content += l;
        content += "\r\n";
    }
    writeWholeFile(path, content, createWithin);
}

void checkWritable(std::string_view path, std::string_view createWithin) {
    const std::string resolved = resolvePath(path);
    // The rule of the writes themselves: no link out, no other name, no read-only mark.
    struct stat fileStat {};
    Seen seen;
    const bool file = refuseWrite(resolved, fileStat, seen);
    if (file) {
        if (S_ISDIR(fileStat.st_mode)) fail(EISDIR, Action::Write, resolved);
        if (::access(resolved.c_str(), W_OK) != 0) fail(errno, Action::Write, resolved);
    }
    // The nearest folder that exists must be one the program may write in: the file's own
    // (for the file or its temporary neighbour), or the one its missing folders go into.
    std::string folder = parentOf(resolved);
    struct stat& st = seen.folder;  // seen by the link check when it stood
    while (!seen.folderSeen && ::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT) fail(errno, Action::Write, resolved);
        folder = parentOf(folder);
    }
    if (!S_ISDIR(st.st_mode)) throw RuntimeError(msg::pathNotFound(resolved));
    if (folder != parentOf(resolved)) {
        const std::string tree = createWithin.empty() ? std::string() : resolvePath(createWithin);
        if (tree.empty() || !isInside(parentOf(resolved), tree) || !isInside(folder, tree))
            throw RuntimeError(msg::pathNotFound(resolved));
    }
    const bool marked = (st.st_mode & 0222) == 0;
    if (!marked && ::access(folder.c_str(), W_OK | X_OK) == 0) {
        if (placesKept > 0 && file && S_ISREG(fileStat.st_mode))
            checkedFiles[resolved] = {fileStat.st_dev, fileStat.st_ino, false};
        else if (placesKept > 0 && !file && seen.nameMissing && folder == parentOf(resolved))
            checkedFiles[resolved] = {st.st_dev, st.st_ino, true};
        return;
    }
    if (!marked && errno == EROFS) fail(errno, Action::Write, resolved);
    throw RuntimeError(msg::readOnlyFolder(folder));
}

void checkLinks(std::string_view path, const struct stat* now) {
    if (writeRoot_.empty()) return;
    const std::string resolved = resolvePath(path);
    Seen seen;
    refuseLinkOut(resolved, seen);
    struct stat& st = seen.name;
    if (!seen.nameSeen && now && resolved == path) {
        st = *now;
        seen.nameSeen = true;
    }
    if ((seen.nameSeen || ::stat(resolved.c_str(), &st) == 0) && S_ISREG(st.st_mode) && st.st_nlink > 1)
        throw RuntimeError(msg::hardLink(resolved));
}

void checkLinkOut(std::string_view path) {
    if (writeRoot_.empty()) return;
    Seen seen;
    refuseLinkOut(resolvePath(path), seen);
}

void removeFile(std::string_view path) {
    const std::string resolved = resolvePath(path);
    struct stat st {};
    // A link is removed itself, never its target.
    Seen seen;
    if (::lstat(resolved.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) refuseWrite(resolved, st, seen, true);
    faultPoint(resolved, WritePoint::Before);
    if (::unlink(resolved.c_str()) != 0 && errno != ENOENT) fail(errno, Action::Write, resolved);
}

PlacesFoundOnce::PlacesFoundOnce() { ++placesKept; }

PlacesFoundOnce::~PlacesFoundOnce() {
    if (--placesKept > 0) return;
    foundPlaces.clear();
    foundFolders.clear();
    checkedFiles.clear();
    forgetSpellings();
}

const std::string& writeRoot() {
    followRoot();
    return writeRoot_;
}

void setWriteRoot(std::string_view folder) {
    writeRoot_.clear();
    rootAsked_ = folder;
    rootKnown_ = false;
    if (folder.empty()) return;
    const std::string resolved = resolvePath(folder);
    char* real = ::realpath(resolved.c_str(), nullptr);
    writeRoot_ = real ? std::string(real) : resolved;
    std::free(real);
    followRoot();
}

std::string writeFailure(int err, const std::string& path) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return msg::diskFull(path);
        case EFBIG: {
            rlimit rl{};
            const bool limited = ::getrlimit(RLIMIT_FSIZE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY;
            return msg::fileSizeLimit(path, limited ? static_cast<unsigned long long>(rl.rlim_cur) : 0);
        }
        case EROFS:
            return msg::readOnlyMedium(path);
        case EACCES:
        case EPERM:
            if (std::string why = permissionProblem(path); !why.empty()) return why;
            return msg::cannotWrite(path);
        default:
            return msg::cannotWrite(path);
    }
}

void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

namespace {
constexpr std::string_view kTemporaryMark = ".morvak-tmp-";
constexpr std::size_t kRandomPart = 6;  // the X's of mkstemp
}  // namespace

std::string temporaryTemplate(std::string_view path) {
    const std::string p(path);
    return joinPath(parentOf(p),
                    "." + nameOf(p) + std::string(kTemporaryMark) + std::string(kRandomPart, 'X'));
}

bool isTemporaryName(std::string_view name) {
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            name.remove_suffix(suffix.size());
            break;
        }
    }
    // ".", a name of at least one character, the mark, and what mkstemp put for the X's.
    const std::size_t fixed = 1 + kTemporaryMark.size() + kRandomPart;
    if (name.size() <= fixed || name.front() != '.') return false;
    if (name.substr(name.size() - kRandomPart - kTemporaryMark.size(), kTemporaryMark.size()) !=
        kTemporaryMark)
        return false;
    return std::all_of(name.end() - kRandomPart, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string> removeLeftoverTemporaries(std::string_view folder) {
    std::vector<std::string> removed;
    const std::string root = resolvePath(folder);
    std::vector<std::string> folders{root};
    while (!folders.empty()) {
        const std::string current = folders.back();
        folders.pop_back();
        DIR* dir = ::opendir(current.c_str());
        if (!dir) continue;
        std::vector<std::string> names;
        while (dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
        ::closedir(dir);
        for (const std::string& name : names) {
            if (name == "." || name == "..") continue;
            const std::string path = joinPath(current, name);
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                folders.push_back(path);
            } else if (S_ISREG(st.st_mode) && isTemporaryName(name) && ::unlink(path.c_str()) == 0) {
                removed.push_back(path);
            }
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::string readWholeFile(std::string_view path) {
    const std::string resolved = resolvePath(path);
    int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(errno, Action::Read, resolved);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail(err, Action::Read, resolved);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return platform::text::cp1256ToUtf8(bytes);
}

std::vector<std::string> readLines(std::string_view path) {
    const std::string text = readWholeFile(path);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace platform::files
