#include "platform/files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Places.h"
#include "platform/files/messages.h"

namespace platform::files {

using namespace detail;
using platform::RuntimeError;

std::function<void(const std::string& path, WritePoint point)> writeFaultForTests;
std::function<void(const std::string& path, std::uintmax_t bytesCut)> onUnfinishedLineCut;

namespace {

// ---- the program folder ----

// The folder writes are confined to, held by a descriptor for the run from the moment it
// exists. It is the folder itself, not its spelling: renamed in letter case it is still the
// program folder; moved to another name, or another folder put at its path, it is not.
struct HeldRoot {
    std::string asked;    // as setWriteRoot was given it; "" when writes are not confined
    std::string spelled;  // that path resolved when it was set
    std::string real;     // where it is now, every link followed
    int fd = -1;          // O_PATH, -1 until it exists
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t mount = 0;
    Mounts mounts;  // the mounts below it when it was found
};
std::mutex rootLock;
HeldRoot held;

// The program folder found once in an event (thread_local: each thread's events are its own),
// the folders checkWritable found writable in it, and the files checkLinks passed.
thread_local std::shared_ptr<const Root> eventRoot;
thread_local std::set<std::string> writableFolders;
thread_local std::set<std::string> linksPassed;

std::string nameOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// `fd`, a folder found at the root's path, held as the program folder: what is mounted below it
// now is its own.
void holdAsRoot(int fd, const struct stat& st) {
    if (held.fd >= 0) ::close(held.fd);
    held.fd = fd;
    held.device = st.st_dev;
    held.inode = st.st_ino;
    held.mount = mountOf(fd);
    if (std::string now = placeOf(fd); !now.empty()) held.real = now;
    held.mounts = std::make_shared<const std::vector<Mount>>(mountsBelow(held.real));
}

// The folder at the root's path held, once it is there (a first run makes it after it was set).
bool holdRoot() {
    const int fd = ::open(held.spelled.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) return false;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    holdAsRoot(fd, st);
    return true;
}

// The held folder compared with the folder at its path (in any letter case) now.
Root findRoot() {
    std::lock_guard lock(rootLock);
    Root r;
    if (held.asked.empty()) return r;
    r.confined = true;
    r.spelled = held.spelled;
    if (held.fd < 0 && !holdRoot()) {
        r.path = held.real;
        return r;
    }
    struct stat st {};
    auto isHeld = [&](const std::string& path) {
        return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == held.device &&
               st.st_ino == held.inode;
    };
    std::string now;
    // Still at the path it was found at: its name need not be asked of the kernel.
    if (isHeld(held.real)) {
        r.present = true;
    } else if (now = placeOf(held.fd); !now.empty() && equalsIgnoringCase(now, held.real) && isHeld(now)) {
        held.real = now;
        r.present = true;
    } else if (const int fd = ::open(held.spelled.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
               fd >= 0 && ::fstat(fd, &st) == 0 && equalsIgnoringCase(placeOf(fd), held.real)) {
        if (mountOf(fd) != held.mount) {
            // Another disk mounted over the folder, or its own taken away: not the program's.
            ::close(fd);
            r.mountedOver = true;
        } else {
            // Gone from its path under every spelling, and another folder put in its very place
            // (a restore of the whole folder; not one reached through a link since): that one is
            // the program folder from now on.
            holdAsRoot(fd, st);
            r.present = true;
        }
    } else if (fd >= 0) {
        ::close(fd);
    }
    r.fd = held.fd;
    r.path = held.real;
    r.mount = held.mount;
    r.mounts = held.mounts;
    return r;
}

bool isInside(std::string_view path, std::string_view folder) {
    if (folder.empty()) return false;
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    if (path == folder || folder == "/") return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

const Root& detail::rootNow() {
    if (eventDepth == 0) {
        thread_local Root now;
        now = findRoot();
        return now;
    }
    if (!eventRoot) eventRoot = std::make_shared<const Root>(findRoot());
    return *eventRoot;
}

namespace {

// The program folder as rootNow finds it, to be held by a write: in an event the one found in it.
std::shared_ptr<const Root> heldRootNow() {
    if (eventDepth == 0) return std::make_shared<const Root>(findRoot());
    rootNow();
    return eventRoot;
}

}  // namespace

std::optional<std::string> detail::belowRoot(std::string_view path, const Root& root) {
    for (std::string_view top : {std::string_view(root.path), std::string_view(root.spelled)}) {
        if (top.empty() || path.size() < top.size() || !equalsIgnoringCase(path.substr(0, top.size()), top))
            continue;
        if (path.size() == top.size()) return std::string();
        if (path[top.size()] == '/') return std::string(path.substr(top.size() + 1));
    }
    return std::nullopt;
}

// Where the kernel says a descriptor's file is now ("" when it cannot say, or it is gone).
std::string detail::placeOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char place[PATH_MAX];
    const ssize_t n = ::readlink(link, place, sizeof place);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof place)) return "";
    return std::string(place, static_cast<std::size_t>(n));
}

// The real place of `path`: the links of the part of it that exists followed, the missing
// rest appended as it is ("" when not even its top can be found).
std::string detail::realPlace(const std::string& path) {
    std::string existing = path, rest;
    struct stat st {};
    while (::lstat(existing.c_str(), &st) != 0 && existing != "/" && existing != ".") {
        rest = "/" + nameOf(existing) + rest;
        existing = parentOf(existing);
    }
    char* real = ::realpath(existing.c_str(), nullptr);
    if (!real) return "";
    std::string place = real;
    std::free(real);
    if (place == "/" && !rest.empty()) return rest;
    return place + rest;
}

namespace {

void faultPoint(const std::string& path, WritePoint point) {
    if (writeFaultForTests) writeFaultForTests(path, point);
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

// The first name on the way to `path` that leads out of the program folder (for the refusal
// to name it); `path` itself when none can be told (a mount, or a link since put back).
std::string linkOutOf(const std::string& path, const Root& root) {
    std::string prefix(path.starts_with('/') ? 1 : 0, '/');
    bool inside = false;
    for (const auto& part : splitParts(path)) {
        prefix = joinPath(prefix, part);
        char* real = ::realpath(prefix.c_str(), nullptr);
        if (!real) break;
        const bool here = isInside(real, root.path);
        std::free(real);
        if (inside && !here) return prefix;
        inside = here;
    }
    return path;
}

// ---- where a write goes ----

// A path the program writes: where it is on disk, and, when writes are confined, below the
// program folder (`rel`). Unconfined, `rel` is the path itself and the opens are plain.
struct Target {
    std::shared_ptr<const Root> root;
    std::string path;
    std::string rel;
    bool complete = true;  // the file is there (a name found missing is made)
};

std::string shownOf(const Target& t, const std::string& rel) {
    if (!t.root->confined) return rel;
    return rel.empty() ? t.root->path : t.root->path + "/" + rel;
}

// The folder holding `rel` ("" for a name in the program folder itself).
std::string upOne(const Target& t, const std::string& rel) {
    if (!t.root->confined) return parentOf(rel);
    const auto pos = rel.rfind('/');
    return pos == std::string::npos ? std::string() : rel.substr(0, pos);
}

std::string lastName(const std::string& rel) { return nameOf(rel); }

// `asked` as spelled on disk (`s`, spell's answer for it).
Target targetOf(Spelled s) {
    Target t{heldRootNow(), std::move(s.path), {}, s.complete};
    if (!t.root->confined) {
        t.rel = t.path;
        return t;
    }
    std::optional<std::string> below = belowRoot(t.path, *t.root);
    // A path from outside that leads in (through a link to the program folder) is its own.
    if (!below)
        if (const std::string real = realPlace(t.path); !real.empty()) below = belowRoot(real, *t.root);
    if (!below) throw WayRefused(msg::linkOut(t.path));
    if (t.root->mountedOver) throw WayRefused(msg::mountChanged(t.root->path));
    if (!t.root->present) throw RuntimeError(msg::pathNotFound(t.path));
    t.rel = std::move(*below);
    return t;
}

Target targetOf(std::string_view asked) { return targetOf(spell(asked)); }

int openIn(const Target& t, const std::string& rel, int flags, mode_t mode = 0) {
    if (t.root->confined) return openBeneath(*t.root, rel, flags, mode);
    return ::open(rel.empty() ? "." : rel.c_str(), flags | O_CLOEXEC, mode);
}

// The refusal of a way below the program folder that leaves it or crosses a mount come or gone
// since the folder was found (the last open's).
[[noreturn]] void refuseWay(const Target& t, const std::string& shown) {
    if (const std::string& mount = refusedMount(); !mount.empty()) throw WayRefused(msg::mountChanged(mount));
    throw WayRefused(msg::linkOut(linkOutOf(shown, *t.root)));
}

// The failure of an open of `rel` as the observer is told it.
[[noreturn]] void failOpen(int err, const Target& t, const std::string& rel) {
    const std::string shown = shownOf(t, rel);
    if (t.root->confined && (err == EXDEV || err == ELOOP)) refuseWay(t, shown);
    fail(err, Action::Write, rel == t.rel ? t.path : shown);
}

// A file opened for a write in place: a file (not a folder or a device), not marked read-only,
// and, confined, with no other name (a hard link may lie anywhere).
void refuseOpened(int fd, const Target& t, struct stat& st) {
    if (::fstat(fd, &st) != 0) fail(errno, Action::Write, t.path);
    if (S_ISDIR(st.st_mode)) fail(EISDIR, Action::Write, t.path);
    if (!S_ISREG(st.st_mode)) fail(EINVAL, Action::Write, t.path);
    if ((st.st_mode & 0222) == 0) throw RuntimeError(msg::readOnlyFile(t.path));
    if (t.root->confined && st.st_nlink > 1) throw RuntimeError(msg::hardLink(t.path));
}

// Makes the missing folders of `t`'s folder when they lie inside `createWithin` (an existing
// folder); false when they do not.
bool madeFolder(const Target& t, std::string_view createWithin) {
    if (createWithin.empty()) return false;
    const std::string tree = resolvePath(createWithin), folder = parentOf(t.path);
    struct stat st {};
    if (::stat(tree.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !isInside(folder, tree)) return false;
    createFolders(folder);
    return true;
}

// `asked` opened for a write with `flags`: a name found missing is made (never over one made
// meanwhile), its missing folders inside `createWithin`. A name gone or made since it was
// looked up in this event is looked up afresh, so that a folder or file renamed in letter case
// meanwhile is the one written, not a twin.
Fd openToWrite(Target& t, std::string_view asked, std::string_view createWithin, int flags) {
    bool fresh = false, folderMade = false;
    for (;;) {
        const int extra = t.complete ? 0 : O_CREAT | O_EXCL;
        const int fd = openIn(t, t.rel, flags | extra, 0644);
        if (fd >= 0) return Fd(fd);
        const int err = errno;
        if ((err == ENOENT || err == EEXIST) && !fresh) {
            fresh = true;
            forgetSpellings();
            t = targetOf(asked);
            continue;
        }
        if (err == ENOENT && !t.complete && !folderMade) {
            struct stat st {};
            const bool folderThere = ::stat(parentOf(t.path).c_str(), &st) == 0;
            if (folderThere && !S_ISDIR(st.st_mode)) fail(ENOTDIR, Action::Write, t.path);
            if (!folderThere && madeFolder(t, createWithin)) {
                folderMade = true;
                continue;
            }
            throw RuntimeError(msg::pathNotFound(t.path));
        }
        failOpen(err, t, t.rel);
    }
}

// The folder of `t` opened (as a directory descriptor), its missing folders made inside
// `createWithin`, looked up afresh once when gone since it was looked up in this event.
Fd openFolder(Target& t, std::string_view asked, std::string_view createWithin) {
    bool fresh = false, folderMade = false;
    for (;;) {
        const std::string folder = upOne(t, t.rel);
        const int fd = openIn(t, folder, O_RDONLY | O_DIRECTORY);
        if (fd >= 0) return Fd(fd);
        const int err = errno;
        if (err == ENOENT && !fresh) {
            fresh = true;
            forgetSpellings();
            t = targetOf(asked);
            continue;
        }
        if (err == ENOENT && !folderMade && madeFolder(t, createWithin)) {
            folderMade = true;
            continue;
        }
        if (err == ENOENT) throw RuntimeError(msg::pathNotFound(t.path));
        failOpen(err, t, folder);
    }
}

// A name for a temporary neighbour in a folder: temporaryTemplate's X's drawn at random.
std::string temporaryName(const std::string& name) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string t = nameOf(temporaryTemplate(name));
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const auto now = static_cast<unsigned long>(std::rand());
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(now >> (i * 5));
    }
    for (std::size_t i = 0; i < sizeof random; ++i)
        t[t.size() - 6 + i] = kDigits[random[i] % (sizeof kDigits - 1)];
    return t;
}

// A file cut off in the middle of a line (a write ended by a signal or a power cut) is cut
// back to the end of its last whole line, so that the next line does not join the half one.
// `size` is the file's size now; the size kept is returned (told by the caller once the file is
// closed: a notice waits for the observer).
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
    return keep;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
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

// Writes `bytes` as the whole file at `asked`: to a temporary neighbour, flushed, renamed into
// place and the folder flushed. Through a link that stays inside, the link's target is replaced
// and the link stays. `onlyNew`: never over a file that is there (one there is a refusal).
void replaceWhole(std::string_view asked, std::string_view bytes, std::string_view createWithin,
                  bool onlyNew) {
    Target t = targetOf(asked);
    faultPoint(t.path, WritePoint::Before);
    Fd folder = openFolder(t, asked, createWithin);
    std::string name = lastName(t.rel);
    struct stat old {};
    bool there = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there && t.complete) {
        // Gone since it was looked up in this event (renamed in letter case?): looked up afresh.
        forgetSpellings();
        t = targetOf(asked);
        folder = openFolder(t, asked, createWithin);
        name = lastName(t.rel);
        there = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    }
    if (there && S_ISLNK(old.st_mode)) {
        // Where the link leads, as the kernel found it below the program folder.
        const Fd target(openIn(t, t.rel, O_PATH));
        if (target.get() < 0) failOpen(errno, t, t.rel);
        const std::string real = placeOf(target.get());
        const std::optional<std::string> below =
            t.root->confined ? belowRoot(real, *t.root) : std::optional<std::string>(real);
        if (real.empty() || !below) throw WayRefused(msg::linkOut(t.path));
        t.path = real;
        t.rel = *below;
        folder.reset(openIn(t, upOne(t, t.rel), O_RDONLY | O_DIRECTORY));
        if (folder.get() < 0) failOpen(errno, t, upOne(t, t.rel));
        name = lastName(t.rel);
        struct stat now {
        }, was{};
        // Still the file the link led to, and no link itself now.
        if (::fstat(target.get(), &was) != 0 ||
            ::fstatat(folder.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            now.st_dev != was.st_dev || now.st_ino != was.st_ino)
            throw RuntimeError(msg::cannotWrite(t.path));
        old = now;
    }
    if (there) {
        if (onlyNew) throw RuntimeError(msg::cannotWrite(t.path));
        if (S_ISDIR(old.st_mode)) fail(EISDIR, Action::Write, t.path);
        if (!S_ISREG(old.st_mode)) fail(EINVAL, Action::Write, t.path);
        if ((old.st_mode & 0222) == 0) throw RuntimeError(msg::readOnlyFile(t.path));
        if (t.root->confined && old.st_nlink > 1) throw RuntimeError(msg::hardLink(t.path));
    }
    std::string temp;
    Fd fd;
    for (int tries = 0; fd.get() < 0; ++tries) {
        temp = temporaryName(name);
        fd.reset(
            ::openat(folder.get(), temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0 && (errno != EEXIST || tries > 100)) fail(errno, Action::Write, t.path);
    }
    ScopeFail rollback([&] { ::unlinkat(folder.get(), temp.c_str(), 0); });
    ::fchmod(fd.get(), there ? (old.st_mode & 07777) : 0644);
    writeAll(fd.get(), bytes, t.path);
    if (::fsync(fd.get()) != 0) fail(errno, Action::Write, t.path);
    if (fd.close() != 0) fail(errno, Action::Write, t.path);
    if (t.root->confined) {
        // The folder moved out of the program folder since it was opened: nothing is put in it.
        const Fd again(openIn(t, upOne(t, t.rel), O_PATH | O_DIRECTORY));
        struct stat now {
        }, was{};
        if (again.get() < 0 || ::fstat(again.get(), &now) != 0 || ::fstat(folder.get(), &was) != 0 ||
            now.st_dev != was.st_dev || now.st_ino != was.st_ino)
            refuseWay(t, t.path);
    }
    if (onlyNew) {
        if (::renameat2(folder.get(), temp.c_str(), folder.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
            // A file system that cannot refuse in the rename: a second name made, which can.
            if (errno != EINVAL || ::linkat(folder.get(), temp.c_str(), folder.get(), name.c_str(), 0) != 0)
                fail(errno == EEXIST ? EINVAL : errno, Action::Write, t.path);
            ::unlinkat(folder.get(), temp.c_str(), 0);
        }
    } else if (::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
        fail(errno, Action::Write, t.path);
    }
    ::fsync(folder.get());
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
    const std::shared_ptr<const Root> folderNow = heldRootNow();
    const Root& root = *folderNow;
    const std::optional<std::string> below = root.confined ? belowRoot(resolved, root) : std::nullopt;
    if (!below) {
        // Outside the program folder (a first run builds its folders beside it, then moves them in).
        std::string prefix(resolved.front() == '/' ? 1 : 0, '/');
        for (const auto& part : splitParts(resolved)) {
            prefix = joinPath(prefix, part);
            struct stat st {};
            if (::stat(prefix.c_str(), &st) == 0) {
                if (!S_ISDIR(st.st_mode)) throw RuntimeError(msg::pathNotFound(resolved));
                continue;
            }
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) fail(errno, Action::Create, prefix);
        }
        return;
    }
    if (!root.present) throw RuntimeError(msg::pathNotFound(resolved));
    const Target t{folderNow, resolved, *below};
    std::string rel;
    for (const auto& part : splitParts(*below)) {
        const std::string up = rel;
        rel = up.empty() ? std::string(part) : up + "/" + std::string(part);
        Fd folder(openBeneath(root, rel, O_PATH | O_DIRECTORY));
        if (folder.get() >= 0) continue;
        if (errno != ENOENT) failOpen(errno == ENOTDIR ? ENOENT : errno, t, rel);
        const Fd parent(openBeneath(root, up, O_PATH | O_DIRECTORY));
        if (parent.get() < 0) failOpen(errno, t, up);
        if (::mkdirat(parent.get(), std::string(part).c_str(), 0755) != 0 && errno != EEXIST)
            fail(errno, Action::Create, shownOf(t, rel));
    }
    const Fd made(openBeneath(root, rel, O_PATH | O_DIRECTORY));
    if (made.get() < 0) failOpen(errno == ENOTDIR ? ENOENT : errno, t, rel);
}

bool makeFolder(std::string_view path) {
    Target t = targetOf(path);
    const Fd folder = openFolder(t, path, {});
    if (::mkdirat(folder.get(), lastName(t.rel).c_str(), 0755) != 0) {
        if (errno == EEXIST) return false;
        fail(errno, Action::Create, t.path);
    }
    ::fsync(folder.get());
    return true;
}

namespace {

// appendLine's write, the bytes of an unfinished line it cut off first in `cut`.
void appendTo(Target& t, std::string_view path, std::string_view createWithin, const std::string& bytes,
              std::uintmax_t& cut) {
    faultPoint(t.path, WritePoint::Before);
    Fd fd = openToWrite(t, path, createWithin, O_RDWR | O_APPEND);
    struct stat st {};
    refuseOpened(fd.get(), t, st);
    bool sized = false;
    {
        ScopeFail rollback([&] {
            // Never leave half a line behind.
            if (sized && ::ftruncate(fd.get(), st.st_size) == 0) ::fsync(fd.get());
        });
        const off_t kept = cutUnfinishedLine(fd.get(), st.st_size, t.path);
        cut = static_cast<std::uintmax_t>(st.st_size - kept);
        st.st_size = kept;
        sized = true;
        if (writeFaultForTests) {
            const std::size_t half = bytes.size() / 2;
            writeAll(fd.get(), std::string_view(bytes).substr(0, half), t.path);
            faultPoint(t.path, WritePoint::Halfway);
            writeAll(fd.get(), std::string_view(bytes).substr(half), t.path);
        } else {
            writeAll(fd.get(), bytes, t.path);
        }
        if (::fsync(fd.get()) != 0) fail(errno, Action::Write, t.path);
    }
    if (fd.close() != 0) fail(errno, Action::Write, t.path);
}

}  // namespace

void appendLine(std::string_view path, std::string_view line, std::string_view createWithin) {
    const std::string bytes = platform::text::utf8ToCp1256(line) + "\r\n";
    Target t = targetOf(path);
    // The cut is told once the file is closed, written or not: its notice holds nothing open on
    // the file's disk while the observer reads it.
    std::uintmax_t cut = 0;
    ScopeExit tell([&] {
        if (cut > 0 && onUnfinishedLineCut) onUnfinishedLineCut(t.path, cut);
    });
    appendTo(t, path, createWithin, bytes, cut);
}

void writeWholeFile(std::string_view path, std::string_view content, std::string_view createWithin) {
    replaceWhole(path, platform::text::utf8ToCp1256(content), createWithin, false);
}

void writeLines(std::string_view path, const std::vector<std::string>& lines, std::string_view createWithin) {
    std::string content;
    for (const auto& l : lines) {
        content += l;
        content += "\r\n";
    }
    writeWholeFile(path, content, createWithin);
}

void writeNewFile(std::string_view path, std::string_view bytes) { replaceWhole(path, bytes, {}, true); }

void moveFile(std::string_view from, std::string_view to) {
    Target a = targetOf(from), b = targetOf(to);
    const Fd fromFolder = openFolder(a, from, {}), toFolder = openFolder(b, to, {});
    if (::renameat(fromFolder.get(), lastName(a.rel).c_str(), toFolder.get(), lastName(b.rel).c_str()) != 0)
        fail(errno, Action::Write, a.path);
    ::fsync(toFolder.get());
    ::fsync(fromFolder.get());
}

namespace {

// checkWritable, or with `inPlace` checkAppendable.
void checkWrite(std::string_view path, std::string_view createWithin, bool inPlace) {
    Target t = targetOf(path);
    if (t.complete) {
        const Fd fd(openIn(t, t.rel, O_RDWR | O_APPEND | O_NONBLOCK));
        if (fd.get() < 0) failOpen(errno, t, t.rel);
        struct stat st {};
        refuseOpened(fd.get(), t, st);
        // Written in place: its folder need not take a name.
        if (inPlace) return;
    }
    // The nearest folder that exists must be one the program may write in: the file's own
    // (for the file or its temporary neighbour), or the one its missing folders go into. One
    // found so in this event is not asked again (a write it lets through is refused all the same).
    std::string folder = upOne(t, t.rel);
    if (eventDepth > 0 && writableFolders.contains(shownOf(t, folder))) return;
    Fd fd(openIn(t, folder, O_RDONLY | O_DIRECTORY));
    while (fd.get() < 0 && errno == ENOENT && folder != upOne(t, folder)) {
        folder = upOne(t, folder);
        fd.reset(openIn(t, folder, O_RDONLY | O_DIRECTORY));
    }
    if (fd.get() < 0) {
        if (errno == ENOTDIR || errno == ENOENT) throw RuntimeError(msg::pathNotFound(t.path));
        failOpen(errno, t, folder);
    }
    const std::string shown = shownOf(t, folder);
    if (folder != upOne(t, t.rel)) {
        const std::string tree = createWithin.empty() ? std::string() : resolvePath(createWithin);
        if (tree.empty() || !isInside(parentOf(t.path), tree) || !isInside(shown, tree))
            throw RuntimeError(msg::pathNotFound(t.path));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(errno, Action::Write, t.path);
    const bool marked = (st.st_mode & 0222) == 0;
    if (!marked && ::faccessat(fd.get(), ".", W_OK | X_OK, 0) == 0) {
        if (eventDepth > 0 && folder == upOne(t, t.rel)) writableFolders.insert(shown);
        return;
    }
    if (!marked && errno == EROFS) fail(errno, Action::Write, t.path);
    throw RuntimeError(msg::readOnlyFolder(shown));
}

}  // namespace

void checkWritable(std::string_view path, std::string_view createWithin) {
    checkWrite(path, createWithin, false);
}

void checkAppendable(std::string_view path, std::string_view createWithin) {
    checkWrite(path, createWithin, true);
}

void checkLinks(std::string_view path) {
    if (!rootNow().confined) return;
    // A database is written by its engine's own descriptor, whose file the record store compares
    // with the file at its path before each write: passed once in this event is enough.
    Spelled s = spell(path);
    if (eventDepth > 0 && linksPassed.contains(s.path)) return;
    const Target t = targetOf(std::move(s));
    // O_PATH: its close leaves the locks the database engine holds on the file alone.
    const Fd fd(openIn(t, t.rel, O_PATH));
    if (fd.get() < 0) {
        if (errno == ENOENT) return;
        failOpen(errno, t, t.rel);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
        throw RuntimeError(msg::hardLink(t.path));
    if (eventDepth > 0) linksPassed.insert(t.path);
}

void checkLinkOut(std::string_view path) {
    if (!rootNow().confined) return;
    const Target t = targetOf(path);
    const Fd fd(openIn(t, t.rel, O_PATH));
    if (fd.get() < 0 && errno != ENOENT) failOpen(errno, t, t.rel);
}

std::string mountOnWay(std::string_view path) {
    Target t;
    try {
        t = targetOf(path);
    } catch (const WayRefused& e) {
        return rootNow().mountedOver ? e.what() : "";
    } catch (const std::exception&) {
        return "";
    }
    if (!t.root->confined) return "";
    // The file, or the nearest folder of it there is: a mount it was reached over is named.
    for (std::string rel = t.rel;; rel = upOne(t, rel)) {
        const Fd fd(openIn(t, rel, O_PATH));
        if (fd.get() >= 0) return "";
        if (errno == EXDEV && !refusedMount().empty()) return msg::mountChanged(refusedMount());
        if ((errno != ENOENT && errno != ENOTDIR) || rel.empty()) return "";
    }
}

void removeFile(std::string_view path) {
    Target t = targetOf(path);
    const Fd folder(openIn(t, upOne(t, t.rel), O_RDONLY | O_DIRECTORY));
    if (folder.get() < 0) {
        if (errno == ENOENT) return;
        failOpen(errno, t, upOne(t, t.rel));
    }
    faultPoint(t.path, WritePoint::Before);
    // A link is removed itself, never its target.
    if (::unlinkat(folder.get(), lastName(t.rel).c_str(), 0) != 0 && errno != ENOENT)
        fail(errno, Action::Write, t.path);
}

PlacesFoundOnce::PlacesFoundOnce() { ++eventDepth; }

PlacesFoundOnce::~PlacesFoundOnce() {
    if (--eventDepth > 0) return;
    letGo();
}

void PlacesFoundOnce::letGo() {
    eventRoot.reset();
    writableFolders.clear();
    linksPassed.clear();
    forgetSpellings();
    // The mounts the event holds are closed: a plain unmount of a share it went over goes through.
    forgetMounts();
}

std::string writeRoot() { return rootNow().path; }

void setWriteRoot(std::string_view folder) {
    {
        std::lock_guard lock(rootLock);
        if (held.fd >= 0) ::close(held.fd);
        held = {};
    }
    eventRoot.reset();
    forgetSpellings();
    forgetMounts();
    askKernelAgain();
    if (folder.empty()) return;
    HeldRoot root;
    root.asked = folder;
    root.spelled = resolvePath(folder);
    root.real = realPlace(root.spelled);
    if (root.real.empty()) root.real = root.spelled;
    std::lock_guard lock(rootLock);
    held = std::move(root);
    holdRoot();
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
    Target t = targetOf(folder);
    // Walked by descriptors, each folder opened from the one above it without following a link.
    struct Open {
        int fd;
        std::string path;
    };
    std::vector<Open> folders;
    if (const int top = openIn(t, t.rel, O_RDONLY | O_DIRECTORY); top >= 0) folders.push_back({top, t.path});
    while (!folders.empty()) {
        const Open current = folders.back();
        folders.pop_back();
        DIR* dir = ::fdopendir(current.fd);
        if (!dir) {
            ::close(current.fd);
            continue;
        }
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
        const int fd = ::dirfd(dir);
        for (const std::string& name : names) {
            if (name == "." || name == "..") continue;
            struct stat st {};
            if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) folders.push_back({sub, joinPath(current.path, name)});
            } else if (S_ISREG(st.st_mode) && isTemporaryName(name) && ::unlinkat(fd, name.c_str(), 0) == 0) {
                removed.push_back(joinPath(current.path, name));
            }
        }
        ::closedir(dir);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::string readWholeFile(std::string_view path) {
    const std::string resolved = resolvePath(path);
    const Fd fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail(errno, Action::Read, resolved);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, Action::Read, resolved);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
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
