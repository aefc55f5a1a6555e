// The opens below the program folder, and the mounts they may cross.
//
// The folder is the program's as the program found it: the disks and folders mounted below it at
// that moment are part of it (a bigger disk at TEXT, a share at ACCESS), and so is the same one
// mounted at its place again (a share reconnected, an automount expired and come back), or what an
// automounter mounts on a trigger found there (MountTable.h). A mount that comes where there was
// none, goes, or is replaced by another below it while the program runs is not: a line written on
// it would be on another disk, and gone from the program's files when it is taken away. Such a
// way is refused at the open, and the refusal names the mount's place. A mount id that is not the
// start's, or any where the kernel gives a gone mount's id again (before Linux 6.8), is judged by
// the mount table as it stood while the event (a PlacesFoundOnce) held that mount: read once in a
// steady save, again for a mount the event meets without holding it (one come in a share's place
// since the read may bear the share's old id); never by an answer of an earlier event.
//
// Where the kernel has openat2, it walks the way (RESOLVE_BENEATH: nothing leads out; with no
// mount below the folder, RESOLVE_NO_XDEV: nothing crosses one either), and with mounts below
// the folder the file opened is then found on the mount its place had when the folder was found.
// Without openat2 (before Linux 5.6, or refused by a sandbox's filter) the program walks the way
// itself, part by part from the folder's descriptor, never following a link it has not read and
// resolved within the folder, each part found on its mount, and the way found standing after the
// open: nothing can be swapped between a check and its open.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/files/Files.h"
#include "platform/files/Places.h"

#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

namespace platform::files {

std::atomic<bool> withoutOpenat2ForTests{false};
std::function<void(const std::string& rel)> checkedStepForTests;

namespace detail {

namespace {

std::atomic<bool> kernelLacksOpenat2{false};
thread_local std::string refused;

// The id the mount table gives the mount of `path` (the reused kind, which its rows carry); from
// /proc where statx cannot say (before Linux 5.8).
std::optional<std::uint64_t> tableIdAt(int dirFd, const char* path, int flags) {
    const MountQueries& kernel = mountQueries();
    struct statx sx {};
    if (kernel.statx(dirFd, path, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &sx) == 0 &&
        (sx.stx_mask & STATX_MNT_ID) != 0)
        return sx.stx_mnt_id;
    if ((flags & AT_EMPTY_PATH) != 0) return kernel.fdinfoMount(dirFd);
    const Fd fd(::openat(dirFd, path, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    return fd.get() < 0 ? std::nullopt : kernel.fdinfoMount(fd.get());
}

// The mount of `path`: its id plus one (0 when the kernel cannot say), and whether the kernel
// never gives that id to another mount (Linux 6.8 on; before, a gone mount's id goes to the next).
struct MountId {
    std::uint64_t plusOne = 0;
    bool unique = false;
};
MountId mountAt(int dirFd, const char* path, int flags) {
    struct statx sx {};
    if (mountQueries().statx(dirFd, path, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                             STATX_MNT_ID | STATX_MNT_ID_UNIQUE, &sx) == 0 &&
        (sx.stx_mask & (STATX_MNT_ID | STATX_MNT_ID_UNIQUE)) != 0)
        return {sx.stx_mnt_id + 1, (sx.stx_mask & STATX_MNT_ID_UNIQUE) != 0};
    const std::optional<std::uint64_t> id = tableIdAt(dirFd, path, flags);
    return {id ? *id + 1 : 0, false};
}

// The start's record of the mount `rel` had below the folder: the deepest one mounted on its way;
// nothing for the folder's own.
const Mount* mountFound(const Root& root, std::string_view rel) {
    const Mount* found = nullptr;
    if (root.mounts)
        for (const Mount& m : *root.mounts)
            if ((!found || m.rel.size() >= found->rel.size()) && atOrBelow(rel, m.rel)) found = &m;
    return found;
}

// Within one event (a PlacesFoundOnce): the mount table as last read in it, the mounts the event
// holds, and the mounts judged, each by its id now and the start's place it stood for; all let go
// at the event's end. A mount held (by a descriptor that opens nothing) keeps its id, even
// detached: no other mount takes it, so a row of that id read while it was held is its own. A row
// of any other id may be of a mount gone since the read, whose id another has taken.
struct Judged {
    std::string place;  // the start's mount's place below the folder
    std::uint64_t mount = 0;
    bool own = false;
};
struct Held {
    Fd fd;
    std::uint64_t id = 0;  // the table's
};
struct EventMounts {
    std::optional<std::vector<MountRow>> table;
    std::vector<Held> held;
    std::vector<Judged> judged;  // of mounts held only
};
thread_local EventMounts event;

bool isHeld(std::uint64_t id) {
    return std::any_of(event.held.begin(), event.held.end(), [&](const Held& h) { return h.id == id; });
}

// The file of `fd` as a descriptor that opens nothing: held, it keeps its mount.
Fd pathDescriptor(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_PATH) != 0) return Fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    char name[64];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return Fd(::open(name, O_PATH | O_CLOEXEC));
}

// The mount table read in this event. The mounts now at the places of the start's are held first,
// so that this one read judges each share a save goes over, whichever it meets first.
void readEventTable(const Root& root) {
    if (root.mounts)
        for (const Mount& m : *root.mounts) {
            Fd at(::openat(root.fd, m.rel.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (at.get() < 0) continue;
            const std::optional<std::uint64_t> id = tableIdAt(at.get(), "", AT_EMPTY_PATH);
            if (id && !isHeld(*id)) event.held.push_back({std::move(at), *id});
        }
    event.table = mountTable();
}

// Whether the file of `fd`, found at `rel` below the folder, is on the mount its place had when
// the folder was found: that very mount (by its id where the kernel never gives it again, the
// common case), or the same disk or share mounted there again as the mount table names them now.
// In an event, a mount is judged by a row read while the event held it, its answer kept while it
// is held; one met that the event does not hold is judged by the table read again. Nothing is kept
// from one event to the next.
bool onStartMount(const Root& root, int fd, std::string_view rel) {
    const Mount* start = mountFound(root, rel);
    const MountId on = mountAt(fd, "", AT_EMPTY_PATH);
    const std::uint64_t mount = on.plusOne;
    // Where the folder's own mount was (held for the run: its id is no other's), only another
    // mount below it can have come.
    if (!start) return mount == root.mount;
    // Nothing holds the start's mount: where ids are given again, a disk or folder put in its place
    // once it was gone may bear its id, and is known by its row like any other.
    if (on.unique && mount == start->id) return true;
    const bool inEvent = eventDepth > 0;
    if (inEvent && mount != 0)
        for (const Judged& j : event.judged)
            if (j.mount == mount && j.place == start->rel) return j.own;
    const std::optional<std::uint64_t> id = tableIdAt(fd, "", AT_EMPTY_PATH);
    if (!id) return false;
    // The descriptor holds its mount while the table is read: the id names no other in it.
    const std::vector<MountRow>* table = nullptr;
    thread_local std::vector<MountRow> now;
    if (!inEvent) {
        now = mountTable();
        table = &now;
    } else {
        if (!event.table || !isHeld(*id)) readEventTable(root);
        table = &*event.table;
    }
    const auto row =
        std::find_if(table->begin(), table->end(), [&](const MountRow& r) { return r.id == *id; });
    const bool own = row != table->end() && ownMount(*start, root.path, *row, *table);
    if (inEvent && !isHeld(*id))
        if (Fd pin = pathDescriptor(fd); pin.get() >= 0 && tableIdAt(pin.get(), "", AT_EMPTY_PATH) == id)
            event.held.push_back({std::move(pin), *id});
    if (inEvent && mount != 0 && isHeld(*id)) event.judged.push_back({start->rel, mount, own});
    return own;
}

std::string shown(const Root& root, const std::string& rel) {
    return rel.empty() ? root.path : root.path + "/" + rel;
}

// The first place on the way to `rel` (a path with no link on it) whose mount is not the one it
// had when the folder was found: the mount that came or went.
std::string changedMountOn(const Root& root, const std::string& rel) {
    std::string prefix;
    for (const std::string_view part : splitParts(rel)) {
        prefix = prefix.empty() ? std::string(part) : prefix + "/" + std::string(part);
        const Fd at(::openat(root.fd, prefix.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (at.get() < 0 || !onStartMount(root, at.get(), prefix)) return shown(root, prefix);
    }
    return shown(root, rel);
}

long kernelOpen2(const Root& root, const char* name, int flags, mode_t mode, std::uint64_t resolve) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) != 0 ? mode : 0;
    how.resolve = resolve;
    for (int tries = 0;; ++tries) {
        const long fd = ::syscall(SYS_openat2, root.fd, name, &how, sizeof how);
        // A rename elsewhere during the walk: the kernel asks to walk again.
        if (fd >= 0 || errno != EAGAIN || tries >= 16) return fd;
    }
}

constexpr std::uint64_t kBeneath = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;

// Whether an open refused with `err` says that openat2 is not to be had at all: a kernel without
// it, or a sandbox's filter that refuses it (EPERM for every call, not for this file alone).
bool openat2Refused(const Root& root, int err) {
    if (err == ENOSYS) return true;
    if (err != EPERM) return false;
    const long fd = kernelOpen2(root, ".", O_PATH | O_DIRECTORY, 0, kBeneath);
    if (fd >= 0) {
        ::close(static_cast<int>(fd));
        return false;
    }
    return errno == EPERM || errno == ENOSYS;
}

// The file opened found where the program folder's mounts say: below the folder, on the mount its
// place had when the folder was found.
int onItsMount(const Root& root, Fd fd) {
    const std::optional<std::string> below = belowRoot(placeOf(fd.get()), root);
    if (!below) {
        errno = EXDEV;
        return -1;
    }
    if (!onStartMount(root, fd.get(), *below)) {
        refused = changedMountOn(root, *below);
        errno = EXDEV;
        return -1;
    }
    return fd.release();
}

// Which it was, when the kernel refused a way for crossing a mount or leaving the folder: a
// mount is named in `refused`.
void tellCrossing(const Root& root, std::string_view rel) {
    std::string prefix;
    for (const std::string_view part : splitParts(rel)) {
        prefix = prefix.empty() ? std::string(part) : prefix + "/" + std::string(part);
        const long fd = kernelOpen2(root, prefix.c_str(), O_PATH, 0, kBeneath | RESOLVE_NO_XDEV);
        if (fd >= 0) {
            ::close(static_cast<int>(fd));
            continue;
        }
        if (errno != EXDEV) return;
        Fd crossed(static_cast<int>(kernelOpen2(root, prefix.c_str(), O_PATH, 0, kBeneath)));
        if (crossed.get() >= 0) {
            const std::optional<std::string> below = belowRoot(placeOf(crossed.get()), root);
            refused = below ? changedMountOn(root, *below) : shown(root, prefix);
        }
        return;
    }
}

// Whether the nearest folder there is on the way to `rel` (missing) stands on a mount come in
// its place's since the folder was found: the way is then missing on that mount, as the walk finds
// it, and the mount is named in `refused`.
bool missingOnChangedMount(const Root& root, const std::string& rel) {
    for (auto cut = rel.rfind('/'); cut != std::string::npos && cut > 0; cut = rel.rfind('/', cut - 1)) {
        const std::string up = rel.substr(0, cut);
        Fd folder(static_cast<int>(kernelOpen2(root, up.c_str(), O_PATH, 0, kBeneath)));
        if (folder.get() < 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;
            return false;
        }
        const Fd judged(onItsMount(root, std::move(folder)));
        return judged.get() < 0 && !refused.empty();
    }
    return false;
}

int kernelOpen(const Root& root, const std::string& rel, int flags, mode_t mode) {
    const bool mounted = root.mounts && !root.mounts->empty();
    if (mounted && (flags & O_CREAT) != 0) {
        // Made from its folder, found on its mount first: nothing is made on a mount come since.
        const auto cut = rel.rfind('/');
        const std::string up = cut == std::string::npos ? std::string() : rel.substr(0, cut);
        const Fd folder(kernelOpen(root, up, O_PATH | O_DIRECTORY, 0));
        if (folder.get() < 0) return -1;
        const std::string name = cut == std::string::npos ? rel : rel.substr(cut + 1);
        return ::openat(folder.get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    }
    const std::uint64_t resolve = kBeneath | (mounted ? 0 : RESOLVE_NO_XDEV);
    const char* name = rel.empty() ? "." : rel.c_str();
    long fd = kernelOpen2(root, name, flags, mode, resolve);
    int err = errno;
    std::string inside;
    if (fd < 0 && err == EXDEV) {
        // A link written as an absolute path is refused even where it leads inside: the way it
        // leads is given to the kernel below the folder, to be checked again.
        const std::string real = realPlace(shown(root, rel));
        if (const auto below = belowRoot(real, root); below && *below != rel && !below->empty()) {
            inside = *below;
            name = inside.c_str();
            fd = kernelOpen2(root, name, flags, mode, resolve);
            err = errno;
        }
        if (fd < 0 && err == EXDEV && !mounted) tellCrossing(root, name);
    }
    if (fd < 0 && mounted && (err == ENOENT || err == ENOTDIR) && missingOnChangedMount(root, rel)) {
        errno = EXDEV;
        return -1;
    }
    if (fd < 0) {
        errno = err;
        return -1;
    }
    if (!mounted) return static_cast<int>(fd);
    return onItsMount(root, Fd(static_cast<int>(fd)));
}

// The way walked by the program itself, for a kernel without openat2.
class CheckedWalk {
public:
    CheckedWalk(const Root& root, const std::string& rel) : root_(root) {
        for (const std::string_view part : splitParts(rel)) todo_.emplace_back(part);
    }

    int open(int flags, mode_t mode) {
        int links = 0;
        while (!todo_.empty()) {
            const std::string name = std::move(todo_.front());
            todo_.pop_front();
            const bool last = todo_.empty();
            if (name == "." || name == "..") {
                if (name == "..") {
                    if (way_.empty()) return refuse(EXDEV);
                    way_.pop_back();
                }
                if (last) return finish(::openat(here(), ".", flags | O_CLOEXEC, mode));
                continue;
            }
            // A folder on the way opened as one: an automount trigger there mounts what it stands for,
            // as the kernel's own walk does, instead of giving its empty folder.
            Fd fd(::openat(here(), name.c_str(),
                           (last ? flags : O_PATH | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC, mode));
            const int err = errno;
            struct stat st {};
            const bool link = fd.get() >= 0
                                  ? ::fstat(fd.get(), &st) == 0 && S_ISLNK(st.st_mode)
                                  : (err == ELOOP || err == ENOTDIR) &&
                                        ::fstatat(here(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                                        S_ISLNK(st.st_mode);
            if (link) {
                if (++links > 40) return refuse(ELOOP);
                if (!follow(fd.get(), name)) return refuse(EXDEV);
                continue;
            }
            if (fd.get() < 0) return refuse(err);
            const std::string place = positionOf(name);
            if (checkedStepForTests) checkedStepForTests(place);
            if (!onStartMount(root_, fd.get(), place)) {
                refused = shown(root_, place);
                return refuse(EXDEV);
            }
            if (!last) {
                if (!S_ISDIR(st.st_mode)) return refuse(ENOTDIR);
                way_.push_back({std::move(fd), name});
                continue;
            }
            if (S_ISDIR(st.st_mode)) way_.push_back({Fd(::dup(fd.get())), name});
            if (!standing()) {
                // A folder on the way moved between the walk and the open: walked again, as the
                // kernel walks again after a rename.
                if ((flags & O_CREAT) != 0) ::unlinkat(here(), name.c_str(), 0);
                return refuse(EAGAIN);
            }
            return fd.release();
        }
        return finish(::openat(root_.fd, ".", flags | O_CLOEXEC, mode));
    }

private:
    struct Step {
        Fd fd;
        std::string name;
    };

    int here() const { return way_.empty() ? root_.fd : way_.back().fd.get(); }

    std::string positionOf(const std::string& name) const {
        std::string p;
        for (const Step& s : way_) p += s.name + "/";
        return p + name;
    }

    int refuse(int err) {
        errno = err;
        return -1;
    }

    int finish(int fd) {
        if (fd < 0) return -1;
        if (!standing()) {
            ::close(fd);
            return refuse(EAGAIN);
        }
        return fd;
    }

    // The link `name` in the present folder (opened as `fd` when it is, the link itself) read, and
    // its way put before the rest: one that leads out of the program folder is false.
    bool follow(int fd, const std::string& name) {
        char target[PATH_MAX];
        const ssize_t n = fd >= 0 ? ::readlinkat(fd, "", target, sizeof target)
                                  : ::readlinkat(here(), name.c_str(), target, sizeof target);
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof target)) return false;
        const std::string to(target, static_cast<std::size_t>(n));
        std::deque<std::string> ahead;
        if (to.starts_with('/')) {
            std::optional<std::string> below = belowRoot(to, root_);
            if (!below)
                if (const std::string real = realPlace(to); !real.empty()) below = belowRoot(real, root_);
            if (!below) return false;
            way_.clear();
            for (const std::string_view part : splitParts(*below)) ahead.emplace_back(part);
        } else {
            for (const std::string_view part : splitParts(to)) ahead.emplace_back(part);
        }
        todo_.insert(todo_.begin(), ahead.begin(), ahead.end());
        return true;
    }

    // Every folder walked (the last part too, when it is one) still stands at its name in the one
    // before: the way leads from the program folder to the file now.
    bool standing() const {
        int up = root_.fd;
        for (const Step& s : way_) {
            struct stat now {
            }, was{};
            if (::fstatat(up, s.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
                ::fstat(s.fd.get(), &was) != 0 || now.st_dev != was.st_dev || now.st_ino != was.st_ino)
                return false;
            up = s.fd.get();
        }
        return true;
    }

    const Root& root_;
    std::deque<std::string> todo_;
    std::vector<Step> way_;
};

}  // namespace

std::uint64_t mountOf(int fd) { return mountAt(fd, "", AT_EMPTY_PATH).plusOne; }

bool atOrBelow(std::string_view rel, std::string_view top) {
    if (top.empty()) return true;
    return rel.size() >= top.size() && equalsIgnoringCase(rel.substr(0, top.size()), top) &&
           (rel.size() == top.size() || rel[top.size()] == '/');
}

std::vector<Mount> mountsBelow(const std::string& real) {
    std::vector<Mount> found;
    const std::vector<MountRow> table = mountTable();
    for (const MountRow& row : table) {
        if (row.point.size() <= real.size() || !row.point.starts_with(real) || row.point[real.size()] != '/')
            continue;
        std::string rel = row.point.substr(real.size() + 1);
        bool seen = false;
        for (const Mount& m : found) seen = seen || m.rel == rel;
        if (seen) continue;
        const std::uint64_t id = mountAt(AT_FDCWD, row.point.c_str(), 0).plusOne;
        if (id == 0) continue;
        std::optional<Mount> m = mountFoundAt(rel, real, tableIdAt(AT_FDCWD, row.point.c_str(), 0), table);
        if (!m) continue;
        m->id = id;
        found.push_back(std::move(*m));
    }
    return found;
}

int openBeneath(const Root& root, const std::string& rel, int flags, mode_t mode) {
    refused.clear();
    if (!opensChecked()) {
        const int fd = kernelOpen(root, rel, flags, mode);
        const int err = errno;
        if (fd >= 0 || !openat2Refused(root, err)) {
            errno = err;
            return fd;
        }
        kernelLacksOpenat2 = true;
        refused.clear();
    }
    for (int tries = 0;; ++tries) {
        const int fd = CheckedWalk(root, rel).open(flags, mode);
        if (fd >= 0 || errno != EAGAIN || tries >= 16) return fd;
    }
}

const std::string& refusedMount() { return refused; }

void forgetMounts() {
    // Emptied, their room kept for the next event.
    event.table.reset();
    event.held.clear();
    event.judged.clear();
}

bool opensChecked() { return kernelLacksOpenat2 || withoutOpenat2ForTests; }

void askKernelAgain() { kernelLacksOpenat2 = false; }

}  // namespace detail

}  // namespace platform::files
