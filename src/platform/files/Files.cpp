#include "platform/files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::files {

namespace {

using platform::RuntimeError;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::vector<std::string> splitParts(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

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

bool nameExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The entry of `folder` spelled like `name` without regard to case; the exact spelling wins,
// otherwise the first in byte order, so that the choice never depends on the listing order.
std::string matchEntry(const std::string& folder, const std::string& name, bool& found) {
    found = true;
    if (nameExists(joinPath(folder, name))) return name;
    std::vector<std::string> matches;
    if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            if (equalsIgnoringCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    if (matches.empty()) {
        found = false;
        return name;
    }
    return *std::min_element(matches.begin(), matches.end());
}

struct Resolved {
    std::string path;
    bool complete = true;  // every part exists
};

Resolved resolveParts(bool absolute, const std::vector<std::string>& parts) {
    struct Step {
        std::string name;
        bool found;
    };
    std::vector<Step> steps;
    auto current = [&] {
        std::string p(absolute ? 1 : 0, '/');
        for (const auto& s : steps) p = joinPath(p, s.name);
        return p;
    };
    for (const auto& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (!steps.empty())
                steps.pop_back();
            else if (!absolute)
                steps.push_back({part, true});
            continue;
        }
        const bool parentFound = steps.empty() || steps.back().found;
        if (!parentFound) {
            steps.push_back({part, false});
            continue;
        }
        bool found = false;
        std::string name = matchEntry(current(), part, found);
        steps.push_back({std::move(name), found});
    }
    Resolved r;
    r.path = current();
    if (r.path.empty()) r.path.push_back('.');
    r.complete = steps.empty() || steps.back().found;
    return r;
}

std::string parentOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

std::string nameOf(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

enum class Action { Read, Write, Create };

[[noreturn]] void fail(int err, Action action, const std::string& path) {
    switch (err) {
        case ENOENT:
            throw RuntimeError((action == Action::Read ? "File not found: " : "Path not found: ") + path);
        case ENOTDIR:
            throw RuntimeError("Path not found: " + path);
        case EACCES:
        case EPERM:
        case EROFS:
            throw RuntimeError("Permission denied: " + path);
        case ENOSPC:
        case EDQUOT:
            throw RuntimeError("Disk full: " + path);
        case EFBIG:
            throw RuntimeError("File too large: " + path);
        case EISDIR:
            throw RuntimeError("Path/File access error: " + path + " is a folder");
        default:
            break;
    }
    const char* verb = action == Action::Read ? "read" : action == Action::Write ? "write" : "create";
    throw RuntimeError(std::string("Cannot ") + verb + " " + path + ": " + std::strerror(err));
}

bool isInside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    if (path == f) return true;
    if (f == "/") return true;
    return path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/';
}

// The folder that is to hold `resolved` must exist; it is created when it lies inside
// `createWithin`, an existing folder.
void prepareFolder(const std::string& resolved, std::string_view createWithin) {
    const std::string parent = parentOf(resolved);
    struct stat st {};
    if (::stat(parent.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        throw RuntimeError("Path not found: " + resolved);
    }
    if (!createWithin.empty()) {
        const std::string tree = resolvePath(createWithin);
        struct stat treeStat {};
        if (::stat(tree.c_str(), &treeStat) == 0 && S_ISDIR(treeStat.st_mode) && isInside(parent, tree)) {
            createFolders(parent);
            return;
        }
    }
    throw RuntimeError("Path not found: " + resolved);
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

std::string resolvePath(std::string_view path) {
    const bool absolute = !path.empty() && isSeparator(path.front());
    return resolveParts(absolute, splitParts(path)).path;
}

std::string resolveUnder(std::string_view base, std::string_view relative) {
    int depth = 0;
    for (const auto& part : splitParts(relative)) {
        if (part == ".") continue;
        if (part == "..") {
            if (--depth < 0)
                throw RuntimeError("Path not found: " + std::string(relative) + " leaves " +
                                   std::string(base));
        } else {
            ++depth;
        }
    }
    std::string whole(base);
    whole.push_back('/');
    whole.append(relative);
    return resolvePath(whole);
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
            if (!S_ISDIR(st.st_mode)) throw RuntimeError("Path not found: " + resolved);
            continue;
        }
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) fail(errno, Action::Create, prefix);
    }
}

void appendLine(std::string_view path, std::string_view line, std::string_view createWithin) {
    const std::string resolved = resolvePath(path);
    prepareFolder(resolved, createWithin);
    const std::string bytes = platform::text::utf8ToCp1256(line) + "\r\n";
    int fd = ::open(resolved.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fail(errno, Action::Write, resolved);
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    try {
        writeAll(fd, bytes, resolved);
        if (::fsync(fd) != 0) fail(errno, Action::Write, resolved);
    } catch (...) {
        // Never leave half a line behind.
        if (sized && ::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) fail(errno, Action::Write, resolved);
}

void writeWholeFile(std::string_view path, std::string_view content, std::string_view createWithin) {
    const std::string resolved = resolvePath(path);
    prepareFolder(resolved, createWithin);
    const std::string folder = parentOf(resolved);
    std::string temp = folder;
    temp.append("/.").append(nameOf(resolved)).append(".XXXXXX");
    int fd = ::mkstemp(temp.data());
    if (fd < 0) fail(errno, Action::Write, resolved);
    try {
        struct stat old {};
        const mode_t mode = ::stat(resolved.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::fchmod(fd, mode);
        writeAll(fd, platform::text::utf8ToCp1256(content), resolved);
        if (::fsync(fd) != 0) fail(errno, Action::Write, resolved);
        int rc = ::close(fd);
        fd = -1;
        if (rc != 0) fail(errno, Action::Write, resolved);
        if (::rename(temp.c_str(), resolved.c_str()) != 0) fail(errno, Action::Write, resolved);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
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
