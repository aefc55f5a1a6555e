// The resolver: a path as the program spells it (either separator, any letter case) to the
// path on disk. The spelling asked is tried first, and before it, below the program folder, the
// spelling the program makes its own folders with (setOwnFolders); a name missing in both is
// looked for in its other spellings, by name in a large folder, by a listing in a small one. Below
// the program folder the parts are looked up from its descriptor, so that a program folder
// renamed in letter case is the one found, never a decoy under the old spelling.
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/files/Places.h"
#include "platform/files/messages.h"

namespace platform::files {

namespace detail {

thread_local int eventDepth = 0;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

namespace {
constexpr bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}
}  // namespace

// A name part with a control character (NUL included) names nothing the program writes;
// it is refused like a separator would be inside a name.
void refuseControlCharacters(std::string_view path) {
    if (std::none_of(path.begin(), path.end(), isControl)) return;
    std::string shown;
    for (char c : path) shown += isControl(c) ? '?' : c;
    throw RuntimeError(msg::badName(shown));
}

namespace {
// What a byte of a path is: a separator, a control character, or part of a name. Looked up in a
// table: every path the program asks for is taken apart here.
enum : unsigned char { kName = 0, kSeparator = 1, kControl = 2 };
constexpr auto kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (std::size_t c = 0; c < kinds.size(); ++c)
        if (isControl(static_cast<char>(c))) kinds[c] = kControl;
    kinds['/'] = kinds['\\'] = kSeparator;
    return kinds;
}();
unsigned char kindOf(char c) { return kByteKinds[static_cast<unsigned char>(c)]; }
}  // namespace

void splitParts(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    const std::size_t size = path.size();
    for (std::size_t start = 0; start <= size;) {
        std::size_t stop = start;
        while (stop < size && kindOf(path[stop]) == kName) ++stop;
        if (stop < size && kindOf(path[stop]) == kControl) refuseControlCharacters(path);
        if (stop > start) parts.emplace_back(path.data() + start, stop - start);
        start = stop + 1;
    }
}

std::vector<std::string_view> splitParts(std::string_view path) {
    std::vector<std::string_view> parts;
    parts.reserve(16);
    splitParts(path, parts);
    return parts;
}

std::string joinPath(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (!folder.empty() && folder.back() != '/') path += '/';
    path += name;
    return path;
}

std::string parentOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Mostly asked of a path and the spelling it was found with: the same bytes.
    if (a == b) return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace detail

using namespace detail;
using platform::RuntimeError;

namespace {

// A folder as a look-up found it: which one, and its last change and status change.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{}, statusChanged{};
};

// What a look-up found: the path on disk, and whether every part of it exists. A path not found
// whole rests on the folder its first missing part was looked for in, as it was then.
struct Found {
    std::string path;
    bool complete = true;
    std::string folder;
    Stamp stamp;
};

// Answers by text for one event. Forgetting them empties the table but keeps its room, so that
// the next event's answers are written over the strings of the last one's instead of each
// taking memory anew; no answer outlives its event.
template <class Value>
class EventTable {
public:
    const Value* find(std::string_view key) const {
        if (used_ == 0) return nullptr;
        const std::size_t hash = hashOf(key);
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) return nullptr;
            const Entry& e = entries_[slot - 1];
            if (e.hash == hash && e.key == key) return &e.value;
        }
    }
    // The value kept by `key`, to be assigned: a new key's holds what an earlier event left.
    Value& at(std::string_view key) {
        const std::size_t hash = hashOf(key);
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = hash & mask();
        for (; slots_[i] != 0; i = (i + 1) & mask()) {
            Entry& e = entries_[slots_[i] - 1];
            if (e.hash == hash && e.key == key) return e.value;
        }
        if (used_ == entries_.size()) entries_.emplace_back();
        Entry& e = entries_[used_++];
        e.key.assign(key);
        e.hash = hash;
        slots_[i] = static_cast<std::uint32_t>(used_);
        return e.value;
    }
    void clear() {
        if (used_ == 0) return;
        used_ = 0;
        std::fill(slots_.begin(), slots_.end(), 0U);
    }

private:
    struct Entry {
        std::string key;
        std::size_t hash = 0;
        Value value;
    };
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    std::size_t mask() const { return slots_.size() - 1; }
    void grow() {
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0U);
        for (std::size_t n = 0; n < used_; ++n) {
            std::size_t i = entries_[n].hash & mask();
            while (slots_[i] != 0) i = (i + 1) & mask();
            slots_[i] = static_cast<std::uint32_t>(n + 1);
        }
    }
    std::vector<Entry> entries_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> slots_;  // an entry's index + 1; 0 for none
};

// The spellings found in this event: a path by the path asked, as it was given, and by the path
// found; a folder on the way by the path asked up to it (taken apart and put together again) and
// by the path found; and the names found in another spelling, by their folder and lower case.
thread_local EventTable<Found> found;
thread_local EventTable<std::string> listed;

// The folders the program makes below its folder, as it spells them (setOwnFolders).
std::atomic<std::shared_ptr<const std::vector<std::string>>> ownFolders;

// The program's own spelling of `name` in the folder `rel` below the program folder, among `own`
// (setOwnFolders); none when the program makes no folder there by that name in another letter case.
std::string_view ownSpelling(const std::vector<std::string>& own, std::string_view rel,
                             std::string_view name) {
    for (const std::string& folder : own) {
        if (folder.size() <= rel.size() || (!rel.empty() && folder[rel.size()] != '/') ||
            !equalsIgnoringCase(std::string_view(folder).substr(0, rel.size()), rel))
            continue;
        const std::size_t start = rel.empty() ? 0 : rel.size() + 1, end = folder.find('/', start);
        const std::string_view part = std::string_view(folder).substr(start, end - start);
        if (part != name && equalsIgnoringCase(part, name)) return part;
    }
    return {};
}

bool stamped(const std::string& folder, Stamp& stamp) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    return true;
}

bool standsAsIn(const std::string& folder, const Stamp& was) {
    Stamp now;
    return stamped(folder, now) && now.device == was.device && now.inode == was.inode &&
           now.changed.tv_sec == was.changed.tv_sec && now.changed.tv_nsec == was.changed.tv_nsec &&
           now.statusChanged.tv_sec == was.statusChanged.tv_sec &&
           now.statusChanged.tv_nsec == was.statusChanged.tv_nsec;
}

// The entry of the folder `fd` spelled like `name` without regard to case, the first in byte
// order, so that the choice never depends on the listing order; "" when none is.
std::string listedMatch(int fd, std::string_view name) {
    // Read by the kernel's own call: a directory stream would ask about the descriptor first.
    alignas(dirent64) char entries[16384];
    std::string best;
    for (ssize_t n; (n = ::getdents64(fd, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            const std::string_view listed = entry->d_name;
            if (equalsIgnoringCase(listed, name) && (best.empty() || listed < best)) best = listed;
            at += entry->d_reclen;
        }
    }
    return best;
}

// A look-up of a name that is not there costs about what listing ten names does, and a folder of
// the disks below takes about 40 bytes of its size for each name in it.
constexpr std::uint64_t kFolderBytesPerLookUp = 400;
// More spellings than a name of this many letters has are never tried one by one.
constexpr std::size_t kMostLettersTried = 10;

// Whether the folder `fd` is on a disk of this machine whose folders' sizes grow with the names
// in them: a share's look-ups each cross the network, and its folders are listed.
bool sizedLocalFolder(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<std::uint64_t>(fs.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case F2FS_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

// The spelling of `name` in the folder `fd` without regard to case, as listedMatch gives it, each
// of the name's other spellings looked for by name where that takes fewer look-ups than the
// folder has names (a data folder of a few years' daily files): the cost of a name not there
// does not grow with the folder. Nothing where the folder is listed instead.
std::optional<std::string> spellingTriedByName(int fd, std::string_view name) {
    std::array<std::size_t, kMostLettersTried> letters{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) continue;
        if (count == letters.size()) return std::nullopt;
        letters[count++] = i;
    }
    const std::uint64_t spellings = std::uint64_t{1} << count;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) < spellings * kFolderBytesPerLookUp ||
        !sizedLocalFolder(fd))
        return std::nullopt;
    std::string spelling(name), best;
    for (std::uint64_t cases = 0; cases < spellings; ++cases) {
        for (std::size_t j = 0; j < count; ++j) {
            char& c = spelling[letters[j]];
            const char upper = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
            c = ((cases >> j) & 1) != 0 ? static_cast<char>(upper - 'A' + 'a') : upper;
        }
        // The name as asked was looked for already.
        if (spelling == name) continue;
        if (::fstatat(fd, spelling.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (best.empty() || spelling < best))
            best = spelling;
    }
    return best;
}

// The entry of the folder `rel` (from `dirFd`) spelled like `name` without regard to case, the
// first in byte order; "" when none is.
std::string otherSpelling(int dirFd, const std::string& rel, std::string_view name) {
    const int fd = ::openat(dirFd, rel.empty() ? "." : rel.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "";
    const ScopeExit close([&] { ::close(fd); });
    if (std::optional<std::string> tried = spellingTriedByName(fd, name)) return std::move(*tried);
    return listedMatch(fd, name);
}

// The parts of `text` from `first` on looked up from `dirFd`, below `rel` (spelled as on disk),
// each as spelled first (a folder of the program's own as it makes it); `base` is what the answer
// is shown below ("" for none). In an event the folder of the last part, found, is kept by the
// spelling asked, for the paths beside it that follow.
Found lookUp(int dirFd, const std::string& base, std::string rel, const std::string& text,
             const std::vector<std::string_view>& parts, std::size_t first) {
    auto shown = [&](const std::string& r) {
        if (base.empty()) return r.empty() ? std::string(".") : r;
        return r.empty() ? base : joinPath(base, r);
    };
    auto below = [&](std::string_view name) {
        std::string r = rel;
        if (!r.empty() && r.back() != '/') r += '/';
        r += name;
        return r;
    };
    auto descend = [&](std::string_view name) {
        if (!rel.empty() && rel.back() != '/') rel += '/';
        rel += name;
    };
    auto keep = [&](std::size_t i) {
        if (eventDepth == 0 || i + 2 != parts.size()) return;
        const std::size_t end = static_cast<std::size_t>(parts[i].data() - text.data()) + parts[i].size();
        Found folder{shown(rel), true, {}, {}};
        if (const std::string_view key = std::string_view(text).substr(0, end); key != folder.path)
            found.at(key) = folder;
        found.at(folder.path) = folder;
    };
    // A name's spelling in a folder looked in in this event for another spelling of it.
    auto matched = [&](std::string_view name) {
        if (eventDepth == 0) return otherSpelling(dirFd, rel, name);
        std::string key = shown(rel) + '/';
        for (char c : name) key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (const std::string* known = listed.find(key)) return *known;
        std::string match = otherSpelling(dirFd, rel, name);
        if (!match.empty()) listed.at(key) = match;
        return match;
    };
    struct stat st {};
    auto there = [&](const std::string& r) {
        return ::fstatat(dirFd, r.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    };
    // Below the program folder, a folder of the program's own asked in another letter case is
    // looked for as the program makes it first: the paths the program keeps are found in one look,
    // and every spelling of one finds the folder the program made.
    const auto ownList = base.empty() ? nullptr : ownFolders.load();
    auto own = [&](std::string_view r, std::string_view name) {
        return ownList ? ownSpelling(*ownList, r, name) : std::string_view();
    };
    // The parts from `from` on below `rel`, the program's own folders as it makes them or not.
    auto spelledFrom = [&](std::size_t from, bool asOwn) {
        std::string w = rel;
        for (std::size_t i = from; i < parts.size(); ++i) {
            const std::string_view o = asOwn ? own(w, parts[i]) : std::string_view();
            if (!w.empty() && w.back() != '/') w += '/';
            w += o.empty() ? parts[i] : o;
        }
        return w;
    };
    // The parts from `from` on found there as `w` (spelledFrom's answer), the folder of the last
    // part kept.
    auto foundAs = [&](std::string w, std::size_t from) {
        if (eventDepth > 0 && parts.size() >= 2 && parts.size() - 2 >= from) {
            rel = w.substr(0, w.rfind('/'));
            keep(parts.size() - 2);
        }
        rel = std::move(w);
        return Found{shown(rel), true, {}, {}};
    };
    if (first == parts.size()) return foundAs(rel, first);
    // The whole path: one look, or two where the program spells a folder of it otherwise.
    const std::string mine = spelledFrom(first, ownList != nullptr);
    if (there(mine)) return foundAs(mine, first);
    const std::string asked = ownList ? spelledFrom(first, false) : mine;
    if (asked != mine && there(asked)) return foundAs(asked, first);
    // The last whole path tried again and found missing.
    std::string again;
    for (std::size_t i = first; i < parts.size(); ++i) {
        // A path just found missing whole need not be looked at again.
        auto missingAlready = [&](const std::string& r) { return r == asked || r == mine || r == again; };
        std::string match;
        if (const std::string_view o = own(rel, parts[i]);
            !o.empty() && !missingAlready(below(o)) && there(below(o))) {
            match = o;
        } else if (std::string next = below(parts[i]); !missingAlready(next) && there(next)) {
            rel = std::move(next);
            keep(i);
            continue;
        } else {
            match = matched(parts[i]);
        }
        if (match.empty()) {
            Found missing;
            missing.complete = false;
            missing.folder = shown(rel);
            if (!stamped(missing.folder, missing.stamp)) missing.folder.clear();
            for (std::size_t j = i; j < parts.size(); ++j) descend(parts[j]);
            missing.path = shown(rel);
            return missing;
        }
        descend(match);
        keep(i);
        // A part spelled otherwise on disk (BANK for Bank): a rest of three parts or more is tried
        // whole again, where a look at each of its parts would cost more.
        if (parts.size() - i > 3) {
            std::string rest = spelledFrom(i + 1, true);
            if (missingAlready(rest)) continue;
            again = std::move(rest);
            if (there(again)) return foundAs(again, i + 1);
        }
    }
    return {shown(rel), true, {}, {}};
}

// `path` without "." parts, ".." taken one part up, "/" between the parts.
std::string takeApart(std::string_view path, std::vector<std::string_view>& parts) {
    const bool absolute = !path.empty() && isSeparator(path.front());
    splitParts(path, parts);
    std::size_t kept = 0;
    for (const std::string_view p : parts) {
        if (p == ".") continue;
        if (p == "..") {
            if (kept > 0 && parts[kept - 1] != "..")
                --kept;
            else if (!absolute)
                parts[kept++] = p;
            continue;
        }
        parts[kept++] = p;
    }
    parts.resize(kept);
    std::string text = absolute ? "/" : "";
    text.reserve(path.size() + 1);
    for (std::string_view p : parts) {
        if (!text.empty() && text.back() != '/') text += '/';
        text += p;
    }
    return text;
}

// A spelling found in this event that still holds: every part there, or the folder of its first
// missing part standing as it was.
bool stillHolds(const Found& f) { return f.complete || (!f.folder.empty() && standsAsIn(f.folder, f.stamp)); }

Spelled resolveFound(std::string_view path) {
    // The same path asked again in this event, spelled as before: nothing to take apart.
    if (eventDepth > 0)
        if (const Found* known = found.find(path); known && stillHolds(*known))
            return {known->path, known->complete};
    // Views taken apart in room kept for the thread: the resolver runs for every path, and never
    // asks itself (nothing below it resolves a path).
    thread_local std::vector<std::string_view> asked, parts;
    const std::string text = takeApart(path, asked);
    // Below the program folder the look-up starts from its descriptor; elsewhere from "/" or the
    // current folder. The parts are views into `text`.
    const Root& root = rootNow();
    const std::optional<std::string> below = root.present ? belowRoot(text, root) : std::nullopt;
    // `text` has "/" alone between its parts, and no control character.
    parts.clear();
    for (std::size_t at = below ? text.size() - below->size() : 0; at < text.size();) {
        const std::size_t end = std::min(text.find('/', at), text.size());
        if (end > at) parts.emplace_back(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    const int dirFd = below ? root.fd : AT_FDCWD;
    static const std::string kNoBase;
    const std::string& base = below ? root.path : kNoBase;
    const std::string lead = below || !text.starts_with('/') ? "" : "/";
    // A folder on the way found already in this event: the look-up goes on from it.
    std::size_t first = 0;
    std::string rel = lead;
    for (std::size_t k = parts.size(); eventDepth > 0 && k-- > 1;) {
        const std::size_t end =
            static_cast<std::size_t>(parts[k - 1].data() - text.data()) + parts[k - 1].size();
        const Found* known = found.find(std::string_view(text).substr(0, end));
        if (!known || !known->complete) continue;
        const std::optional<std::string> r = below ? belowRoot(known->path, root) : known->path;
        if (!r) continue;
        first = k;
        rel = *r;
        break;
    }
    Found f = lookUp(dirFd, base, std::move(rel), text, parts, first);
    if (eventDepth > 0) {
        if (f.path != path) found.at(f.path) = f;
        found.at(path) = f;
    }
    return {std::move(f.path), f.complete};
}

}  // namespace

void setOwnFolders(std::vector<std::string> folders) {
    ownFolders.store(std::make_shared<const std::vector<std::string>>(std::move(folders)));
}

void detail::forgetSpellings() {
    found.clear();
    listed.clear();
}

Spelled detail::spell(std::string_view path) { return resolveFound(path); }

// One resolver for every path: "." parts are dropped and ".." goes one part up before any part
// is looked up, so that a path through them finds what the plain path finds.
std::string resolvePath(std::string_view path) { return resolveFound(path).path; }

std::string resolveUnder(std::string_view base, std::string_view relative) {
    int depth = 0;
    for (const auto& part : splitParts(relative)) {
        if (part == ".") continue;
        if (part == "..") {
            if (--depth < 0) throw RuntimeError(msg::pathNotFound(std::string(relative)));
        } else {
            ++depth;
        }
    }
    std::string whole(base);
    whole.push_back('/');
    whole.append(relative);
    return resolvePath(whole);
}

}  // namespace platform::files
