// The resolver: a path as the program spells it (either separator, any letter case) to the
// path on disk.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/files/Places.h"
#include "platform/files/messages.h"

namespace platform::files {

namespace detail {

thread_local int placesKept = 0;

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

// The parts of `path` as views into it.
std::vector<std::string_view> splitParts(std::string_view path) {
    std::vector<std::string_view> parts;
    parts.reserve(16);  // deeper than any folder the program writes in
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        const char c = i < path.size() ? path[i] : '/';
        if (isControl(c)) refuseControlCharacters(path);
        if (c != '/' && c != '\\') continue;
        if (i > start) parts.emplace_back(path.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

bool nameExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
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

}  // namespace detail

using namespace detail;
using platform::RuntimeError;

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The entry of `folder` spelled like `name` without regard to case, the first in byte order, so
// that the choice never depends on the listing order; `name` itself when there is none.
// The folder's names are kept from one event to the next, when it is watched.
std::string listedMatch(const std::string& folder, std::string_view name, bool& found) {
    found = true;
    std::vector<std::string> matches, all;
    if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
        errno = 0;
        while (dirent* entry = ::readdir(dir)) {
            const std::string_view listed = entry->d_name;
            if (equalsIgnoringCase(listed, name)) matches.emplace_back(listed);
            if (listed != "." && listed != "..") all.emplace_back(listed);
        }
        const bool whole = errno == 0;
        ::closedir(dir);
        if (whole) keepNames(folder, std::move(all));
    }
    if (matches.empty()) {
        found = false;
        return std::string(name);
    }
    return *std::min_element(matches.begin(), matches.end());
}

// The entry of `folder` spelled like `name` without regard to case; the exact spelling wins.
std::string matchEntry(const std::string& folder, std::string_view name, bool& found) {
    found = true;
    if (nameExists(joinPath(folder, name))) return std::string(name);
    return listedMatch(folder, name, found);
}

struct Resolved {
    std::string path;
    bool complete = true;  // every part exists
};

// The paths found whole on disk while a PlacesFoundOnce lives, by the spelling asked: a save
// asks for each of its files several times within one event. A path not found whole is looked
// up again, so that a file the event makes is found under its own name.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
thread_local std::unordered_map<std::string, std::string, PathHash, std::equal_to<>> foundPaths;
// The names found in no spelling while a PlacesFoundOnce lives, each with its folder as it was
// then: a save asks for a file it is about to make several times, and a folder of years of
// reports is long to list. Listed again once the folder has changed.
thread_local std::unordered_map<std::string, FoundPlace> missingNames;

// matchEntry, with a name found missing remembered for as long as its folder stands.
std::string matchEntryOnce(const std::string& folder, std::string_view name, bool& found) {
    if (const std::optional<std::string> kept = keptEntry(folder, name)) {
        found = !kept->empty();
        return found ? *kept : std::string(name);
    }
    if (placesKept == 0) return matchEntry(folder, name, found);
    const std::string asked = joinPath(folder, name);
    found = true;
    if (nameExists(asked)) return std::string(name);
    struct stat st {};
    const bool stamped = ::stat(folder.c_str(), &st) == 0;
    if (const auto it = missingNames.find(asked);
        stamped && it != missingNames.end() && it->second.standsAsIn(st)) {
        found = false;
        return std::string(name);
    }
    std::string match = listedMatch(folder, name, found);
    if (!found && stamped) missingNames[asked] = FoundPlace{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, {}};
    return match;
}

// Paths found on disk under another spelling than the one asked for are kept by that
// spelling from one event to the next: the program names its folders in several spellings,
// and each would list a folder anew at every use. An answer rests on the folders it was found
// through: from the last one spelled as asked (whose names decided nothing else) each by the
// name asked in it, and the last name by being there; the ones above only by standing where
// they are. It holds until a name of its spelling comes or goes in one of them, or one of them
// moves, so that it never answers otherwise than a look-up would.
void keepSpelling(const std::string& asked, const std::string& onDisk) {
    // Nothing is kept outside an event. A path found as spelled rests on the names of the folder
    // it is in: outside the program's folders (a temporary folder, the home folder) they change
    // all the time, and it is looked at again instead.
    if (placesKept == 0 || (asked == onDisk && !insideWriteRoot(parentOf(onDisk)))) return;
    const std::vector<std::string_view> a = splitParts(asked), d = splitParts(onDisk);
    if (a.empty() || a.size() != d.size() || !asked.starts_with('/') || !onDisk.starts_with('/')) return;
    std::size_t same = 0;
    while (same < a.size() && a[same] == d[same]) ++same;
    std::vector<KeptNeed> needs;
    std::string folder;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const bool byName = i >= same || i + 1 == d.size();
        if (i > 0 || byName)
            needs.push_back(
                {i == 0 ? std::string("/") : folder, byName ? std::string(a[i]) : std::string(), true});
        folder += '/';
        folder += d[i];
    }
    keepAnswer(asked, onDisk, needs);
}

// A path without "." or ".." parts, spelled as asked: `text` with the end of each part in it.
struct Asked {
    std::string text;
    std::vector<std::size_t> ends;
    std::vector<std::string_view> parts;  // views into the path asked for, or into `text`
};

// The first `n` parts: the path as spelled when it exists, else its parent resolved and the last
// part matched in it (the exact spelling wins, else the first in byte order). From the first
// missing part on, the parts keep the spelling given. A relative path with no parts is "".
// `spelledMissing`: the `n` parts as spelled were just found missing.
Resolved resolvePlain(const Asked& a, std::size_t n, bool spelledMissing = false) {
    if (n == 0) return {a.text.substr(0, a.text.starts_with('/') ? 1 : 0), true};
    const std::string_view text = a.text;
    if (placesKept > 0)
        if (const auto it = foundPaths.find(text.substr(0, a.ends[n - 1])); it != foundPaths.end())
            return {it->second, true};
    const std::string asked(text.substr(0, a.ends[n - 1]));
    auto found = [&](const std::string& onDisk) {
        if (placesKept > 0) foundPaths.emplace(asked, onDisk);
        return Resolved{onDisk, true};
    };
    // A spelling kept holds only while no name of it was made anywhere on its way: the exact
    // one included.
    if (std::string known = findKept(asked); !known.empty()) return found(known);
    // A folder found already in this event: the name is looked up in it at once.
    if (placesKept > 0 && n > 1) {
        if (const auto parent = foundPaths.find(text.substr(0, a.ends[n - 2])); parent != foundPaths.end()) {
            bool exists = false;
            const std::string path =
                joinPath(parent->second, matchEntryOnce(parent->second, a.parts[n - 1], exists));
            if (!exists) return {path, false};
            keepSpelling(asked, path);
            return found(path);
        }
    }
    if (!spelledMissing && nameExists(asked)) {
        keepSpelling(asked, asked);
        return found(asked);
    }
    const Resolved parent = resolvePlain(a, n - 1);
    if (!parent.complete) return {joinPath(parent.path, a.parts[n - 1]), false};
    bool exists = false;
    const std::string name = matchEntryOnce(parent.path, a.parts[n - 1], exists);
    const std::string path = joinPath(parent.path, name);
    if (!exists) return {path, false};
    keepSpelling(asked, path);
    return found(path);
}

// An absolute path written with "/" only, without an empty, "." or ".." part or a control
// character: the resolver's answer for it, when it exists as spelled, is the path itself.
bool isPlainRealPath(std::string_view path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    const char* const end = path.data() + path.size();
    for (const char* c = path.data(); c != end; ++c) {
        if (*c == '\\' || isControl(*c)) return false;
        if (*c != '/') continue;
        // A part begins here; the path does not end in "/", so c[1] is inside it.
        const char* part = c + 1;
        if (*part == '/') return false;
        if (*part != '.') continue;
        if (++part == end || *part == '/') return false;
        if (*part == '.' && (part + 1 == end || part[1] == '/')) return false;
    }
    return true;
}

// `path` taken apart for resolvePlain (`plain`: isPlainRealPath(path), known already). A path
// the program writes has no "." or ".." parts: written with "/" only, it is the text asked for
// as it stands.
void takeApart(std::string_view path, bool plain, Asked& a) {
    a.text = path;
    std::replace(a.text.begin(), a.text.end(), '\\', '/');
    if (plain || (a.text != path && isPlainRealPath(a.text))) {
        const std::string_view text = a.text;
        a.ends.reserve(16);
        a.parts.reserve(16);
        for (std::size_t start = 1, i = 1; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != '/') continue;
            a.ends.push_back(i);
            a.parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
        return;
    }
    a.text.clear();
    const bool absolute = !path.empty() && isSeparator(path.front());
    for (std::string_view p : splitParts(path)) {
        if (p == ".") continue;
        if (p == "..") {
            if (!a.parts.empty() && a.parts.back() != "..")
                a.parts.pop_back();
            else if (!absolute)
                a.parts.push_back(p);
            continue;
        }
        a.parts.push_back(p);
    }
    a.text.reserve(path.size() + 1);
    a.ends.reserve(a.parts.size());
    if (absolute) a.text.push_back('/');
    for (std::string_view p : a.parts) {
        if (!a.text.empty() && a.text.back() != '/') a.text.push_back('/');
        a.text += p;
        a.ends.push_back(a.text.size());
    }
}

}  // namespace

void detail::forgetSpellings() {
    foundPaths.clear();
    missingNames.clear();
    keptEventEnded();
}

// One resolver for every path: "." parts are dropped and ".." goes one part up before any part
// is looked up, so that a path through them finds what the plain path finds.
std::string resolvePath(std::string_view path) {
    if (placesKept > 0)
        if (const auto it = foundPaths.find(path); it != foundPaths.end()) return it->second;
    // Kept by the spelling asked and by the one found: the answer is asked for again. Its folder
    // is kept as found too: another name asked for in it is looked up there at once.
    auto found = [&](std::string resolved) {
        if (placesKept > 0) {
            const std::size_t slash = resolved.rfind('/');
            const std::string_view folder = slash == std::string::npos || slash == 0
                                                ? std::string_view()
                                                : std::string_view(resolved).substr(0, slash);
            // Looked for first: an emplace would make the entry before finding it there.
            for (const std::string_view key : {std::string_view(resolved), path})
                if (!foundPaths.contains(key)) foundPaths.emplace(key, resolved);
            if (!folder.empty() && !foundPaths.contains(folder)) foundPaths.emplace(folder, folder);
        }
        return resolved;
    };
    // A real path that names what is on disk as it is spelled resolves to itself.
    const bool plain = isPlainRealPath(path);
    if (plain) {
        const std::string asked(path);
        if (std::string known = findKept(asked); !known.empty()) return found(std::move(known));
        if (nameExists(asked)) {
            keepSpelling(asked, asked);
            return found(asked);
        }
    }
    Asked a;
    takeApart(path, plain, a);
    Resolved r = resolvePlain(a, a.parts.size(), plain);
    if (r.path.empty()) r.path.push_back('.');
    return r.complete ? found(std::move(r.path)) : r.path;
}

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
