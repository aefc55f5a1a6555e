#include "platform/files/MountTable.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "platform/files/Places.h"

namespace platform::files::detail {

namespace {

// A field of the table with its "\ooo" escapes (a blank, a tab, a backslash in a name) undone.
std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        int code = 0;
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::from_chars(field.data() + i + 1, field.data() + i + 4, code, 8).ptr ==
                field.data() + i + 4) {
            out += static_cast<char>(code);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::optional<std::uint64_t> number(std::string_view field) {
    std::uint64_t n = 0;
    const auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), n);
    if (err != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return n;
}

// Where `point` is below `folder` ("" for the folder itself), letter case aside as the program's
// folders are found; nothing when it is not at or below it.
std::optional<std::string> placeBelow(std::string_view point, std::string_view folder) {
    if (point.size() < folder.size() || !equalsIgnoringCase(point.substr(0, folder.size()), folder))
        return std::nullopt;
    if (point.size() == folder.size()) return std::string();
    if (point[folder.size()] != '/') return std::nullopt;
    return std::string(point.substr(folder.size() + 1));
}

}  // namespace

std::optional<MountRow> parseMountRow(std::string_view line) {
    std::vector<std::string_view> fields;
    // One blank between fields; an empty one (a mount without a source) is still a field.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    // Six fixed fields, the optional tags, the separator, then type, source and options.
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    if (fields.size() < 6 || dash + 2 >= fields.size()) return std::nullopt;
    const auto id = number(fields[0]), parent = number(fields[1]);
    if (!id || !parent) return std::nullopt;
    MountRow row;
    row.id = *id;
    row.parent = *parent;
    row.point = unescaped(fields[4]);
    row.name = {unescaped(fields[dash + 2]), unescaped(fields[dash + 1]), unescaped(fields[3])};
    return row;
}

namespace {

std::atomic<std::uint64_t> tableReads{0};

int kernelStatx(int dirFd, const char* path, int flags, unsigned int mask, struct statx* out) {
    return ::statx(dirFd, path, flags, mask, out);
}

std::optional<std::uint64_t> kernelFdinfoMount(int fd) {
    char name[64];
    std::snprintf(name, sizeof name, "/proc/self/fdinfo/%d", fd);
    std::ifstream in(name);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("mnt_id:")) {
            std::string_view id = std::string_view(line).substr(7);
            while (!id.empty() && (id.front() == '\t' || id.front() == ' ')) id.remove_prefix(1);
            return number(id);
        }
    return std::nullopt;
}

std::vector<MountRow> kernelTable() {
    std::vector<MountRow> rows;
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);)
        if (auto row = parseMountRow(line)) rows.push_back(std::move(*row));
    return rows;
}

const MountQueries kernelQueries{kernelStatx, kernelFdinfoMount, kernelTable};
std::atomic<const MountQueries*> askedQueries{&kernelQueries};

}  // namespace

const MountQueries& kernelMountQueries() { return kernelQueries; }

const MountQueries& mountQueries() { return *askedQueries.load(std::memory_order_relaxed); }

void setMountQueriesForTests(const MountQueries* queries) {
    askedQueries = queries ? queries : &kernelQueries;
}

std::uint64_t mountTableReads() { return tableReads; }

std::vector<MountRow> mountTable() {
    ++tableReads;
    return mountQueries().table();
}

std::optional<Mount> mountFoundAt(const std::string& rel, const std::string& folder,
                                  std::optional<std::uint64_t> topId, const std::vector<MountRow>& table) {
    const std::string point = folder + "/" + rel;
    Mount m;
    m.rel = rel;
    const MountRow* top = nullptr;
    for (const MountRow& r : table) {
        if (r.point != point) continue;
        if (r.name.fstype == "autofs" && !m.trigger) m.trigger = r.name;
        if (topId && r.id == *topId) top = &r;
    }
    // The place shows a mount of a folder above it: what is mounted there is hidden, not its own.
    if (topId && !top) return std::nullopt;
    // The kernel could not say which the place shows: the one nothing else there is mounted on.
    for (const MountRow& r : table) {
        if (top || r.point != point) continue;
        bool under = false;
        for (const MountRow& o : table) under = under || (o.point == point && o.parent == r.id);
        if (!under) top = &r;
    }
    if (top) m.name = top->name;
    return m;
}

bool ownMount(const Mount& start, std::string_view folder, const MountRow& now,
              const std::vector<MountRow>& table) {
    const std::optional<std::string> place = placeBelow(now.point, folder);
    if (!place) return false;
    const bool atItsPlace = equalsIgnoringCase(*place, start.rel);
    if (atItsPlace && now.name == start.name) return true;
    if (!start.trigger) return false;
    // The trigger itself, what the automounter put on it gone (expired while idle).
    if (atItsPlace && now.name == *start.trigger) return true;
    // What the automounter mounted on the trigger: at the trigger's place, or, for a map of several,
    // at a name below it.
    if (!atOrBelow(*place, start.rel)) return false;
    for (const MountRow& r : table) {
        if (r.id != now.parent) continue;
        const std::optional<std::string> under = placeBelow(r.point, folder);
        return under && equalsIgnoringCase(*under, start.rel) && r.name == *start.trigger;
    }
    return false;
}

}  // namespace platform::files::detail
