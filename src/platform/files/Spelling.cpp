// The resolver: a path as the program spells it (either separator, any letter case) to the
// path on disk. The spelling asked is tried first; a folder is listed only for a name missing
// as spelled. Below the program folder the parts are looked up from its descriptor, so that a
// program folder renamed in letter case is the one found, never a decoy under the old spelling.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/files/Places.h"
#include "platform/files/messages.h"

namespace platform::files {

namespace detail {

thread_local int eventDepth = 0;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

namespace {
bool isControl(char c) {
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

std::vector<std::string_view> splitParts(std::string_view path) {
    refuseControlCharacters(path);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isSeparator(path[i])) continue;
        if (i > start) parts.emplace_back(path.substr(start, i - start));
        start = i + 1;
    }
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

// What a look-up found: the path on disk, and whether every part of it exists. A path not found
// whole rests on the folder its first missing part was looked for in, as it was then.
struct Found {
    std::string path;
    bool complete = true;
    std::string folder;
    struct stat stamp {};
};

// The spellings found in this event, by the path asked (taken apart and put together again)
// and by the path found; and the names found by a listing, by their folder and lower case.
thread_local std::unordered_map<std::string, Found> found;
thread_local std::unordered_map<std::string, std::string> listed;

bool standsAsIn(const std::string& folder, const struct stat& was) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && st.st_dev == was.st_dev && st.st_ino == was.st_ino &&
           st.st_mtim.tv_sec == was.st_mtim.tv_sec && st.st_mtim.tv_nsec == was.st_mtim.tv_nsec &&
           st.st_ctim.tv_sec == was.st_ctim.tv_sec && st.st_ctim.tv_nsec == was.st_ctim.tv_nsec;
}

// The entry of the folder `rel` (from `dirFd`) spelled like `name` without regard to case, the
// first in byte order, so that the choice never depends on the listing order; "" when none is.
std::string listedMatch(int dirFd, const std::string& rel, std::string_view name) {
    const int fd = ::openat(dirFd, rel.empty() ? "." : rel.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "";
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return "";
    }
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view listed = entry->d_name;
        if (equalsIgnoringCase(listed, name) && (best.empty() || listed < best)) best = listed;
    }
    ::closedir(dir);
    return best;
}

// The parts of `text` from `first` on looked up from `dirFd`, below `rel` (spelled as on disk),
// each as spelled first; `base` is what the answer is shown below ("" for none). In an event
// every folder found on the way is kept by the spelling asked, for the paths that follow.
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
    auto keep = [&](std::size_t i) {
        if (eventDepth == 0 || i + 1 == parts.size()) return;
        const std::size_t end = static_cast<std::size_t>(parts[i].data() - text.data()) + parts[i].size();
        const Found folder{shown(rel), true, {}, {}};
        found[text.substr(0, end)] = folder;
        found[folder.path] = folder;
    };
    // A name's spelling in a folder listed in this event for another spelling of it.
    auto matched = [&](std::string_view name) {
        if (eventDepth == 0) return listedMatch(dirFd, rel, name);
        std::string key = shown(rel) + '/';
        for (char c : name) key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const auto it = listed.find(key);
        if (it != listed.end()) return it->second;
        std::string match = listedMatch(dirFd, rel, name);
        if (!match.empty()) listed.emplace(std::move(key), match);
        return match;
    };
    struct stat st {};
    // The whole path as spelled: one look.
    std::string whole = rel;
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (!whole.empty() && whole.back() != '/') whole += '/';
        whole += parts[i];
    }
    if (first == parts.size() || ::fstatat(dirFd, whole.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        for (std::size_t i = first; i < parts.size(); ++i) {
            rel = below(parts[i]);
            keep(i);
        }
        return {shown(rel), true, {}, {}};
    }
    for (std::size_t i = first; i < parts.size(); ++i) {
        // The whole path was just found missing as spelled: its last part need not be looked at.
        if (std::string next = below(parts[i]);
            next != whole && ::fstatat(dirFd, next.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            rel = std::move(next);
        } else if (const std::string match = matched(parts[i]); !match.empty()) {
            rel = below(match);
        } else {
            Found missing;
            missing.complete = false;
            missing.folder = shown(rel);
            if (::stat(missing.folder.c_str(), &missing.stamp) != 0) missing.folder.clear();
            for (std::size_t j = i; j < parts.size(); ++j) rel = below(parts[j]);
            missing.path = shown(rel);
            return missing;
        }
        keep(i);
    }
    return {shown(rel), true, {}, {}};
}

// `path` without "." parts, ".." taken one part up, "/" between the parts.
std::string takeApart(std::string_view path, std::vector<std::string_view>& parts) {
    const bool absolute = !path.empty() && isSeparator(path.front());
    for (std::string_view p : splitParts(path)) {
        if (p == ".") continue;
        if (p == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(p);
            continue;
        }
        parts.push_back(p);
    }
    std::string text = absolute ? "/" : "";
    for (std::string_view p : parts) text = joinPath(text, p);
    return text;
}

Found resolveFound(std::string_view path) {
    std::vector<std::string_view> asked;
    const std::string text = takeApart(path, asked);
    if (eventDepth > 0) {
        const auto it = found.find(text);
        if (it != found.end() && (it->second.complete || (!it->second.folder.empty() &&
                                                          standsAsIn(it->second.folder, it->second.stamp))))
            return it->second;
    }
    // Below the program folder the look-up starts from its descriptor; elsewhere from "/" or the
    // current folder. The parts are views into `text`.
    const Root root = rootNow();
    const std::optional<std::string> below = root.present ? belowRoot(text, root) : std::nullopt;
    const std::string_view view = text;
    const std::vector<std::string_view> parts =
        splitParts(below ? view.substr(text.size() - below->size()) : view);
    const int dirFd = below ? root.fd : AT_FDCWD;
    const std::string base = below ? root.path : std::string();
    const std::string lead = below || !text.starts_with('/') ? "" : "/";
    // A folder on the way found already in this event: the look-up goes on from it.
    std::size_t first = 0;
    std::string rel = lead;
    for (std::size_t k = parts.size(); eventDepth > 0 && k-- > 1;) {
        const std::size_t end =
            static_cast<std::size_t>(parts[k - 1].data() - text.data()) + parts[k - 1].size();
        const auto it = found.find(text.substr(0, end));
        if (it == found.end() || !it->second.complete) continue;
        const std::optional<std::string> r = below ? belowRoot(it->second.path, root) : it->second.path;
        if (!r) continue;
        first = k;
        rel = *r;
        break;
    }
    Found f = lookUp(dirFd, base, rel, text, parts, first);
    if (eventDepth > 0) {
        found[text] = f;
        found[f.path] = f;
    }
    return f;
}

}  // namespace

void detail::forgetSpellings() {
    found.clear();
    listed.clear();
}

Spelled detail::spell(std::string_view path) {
    Found f = resolveFound(path);
    return {std::move(f.path), f.complete};
}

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
