/*
 * Stores facts about kept files as tab-separated lines in a text note beside each database, and
 * turns those lines into notices. A change reads the whole note, alters the lines in memory and
 * writes the whole note back. Telling goes through run(): owe queues a notice and remembers which
 * path and line it came from, and noticesTold follows that link back to strike the line out. That
 * match is on the exact text of the line, so the line noted and the line owed must be built alike.
 */
#include "platform/db/KeptNotes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"

namespace platform::db {

namespace detail {

namespace {

std::string notePath(const std::string& path) { return path + "-kept"; }

// Keeps the closing slash: "/d/x.db" gives "/d/". Without a slash, npos + 1 wraps to 0 and the
// folder is empty.
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// A line's last field (the place kept) as the note holds it: below the file's folder, relative to
// it, so that a copy or a move of the folder still names what it kept; in memory, whole.
std::string lastFieldMapped(const std::string& line, const std::string& path, bool toNote) {
    const std::size_t tab = line.find_last_of('\t');
    if (tab == std::string::npos) return line;
    const std::string head = line.substr(0, tab + 1), place = line.substr(tab + 1), folder = folderOf(path);
    // With path "/d/x.db", a place "/d/k/x.db" is written as "k/x.db", and the line below makes it
    // "/d/k/x.db" again on reading. A place outside the folder keeps its leading slash, which is
    // how reading knows to leave it alone.
    if (toNote) return place.starts_with(folder) ? head + place.substr(folder.size()) : line;
    return place.starts_with('/') ? line : head + folder + place;
}

// A note that is missing or cannot be read counts as one without lines, so callers need no error
// path.
std::vector<std::string> noteLines(const std::string& path) {
    struct stat st {};
    if (::stat(notePath(path).c_str(), &st) != 0) return {};
    std::vector<std::string> lines;
    try {
        lines = platform::files::readLines(notePath(path));
    } catch (const std::exception&) {
        return {};
    }
    // Blank lines go first, so that they do not count in the two-line test that follows.
    std::erase(lines, "");
    // An earlier version's note: what happened, and the copy, on lines of their own.
    if (lines.size() == 2 && lines[0].find('\t') == std::string::npos &&
        lines[1].find('\t') == std::string::npos)
        return {"copy\t" + lines[0] + "\t" + lines[1]};
    for (std::string& line : lines) line = lastFieldMapped(line, path, false);
    return lines;
}

void writeNote(const std::string& path, const std::vector<std::string>& lines) {
    try {
        // No lines left means no note: the file is removed, not left empty.
        if (lines.empty()) {
            platform::files::removeFile(notePath(path));
        } else {
            std::string text;
            for (const std::string& line : lines) text += lastFieldMapped(line, path, true) + "\n";
            platform::files::writeWholeFile(notePath(path), text);
        }
    } catch (const std::exception&) {
        // As it was: told again at the next start.
    }
}

void addToNote(const std::string& path, const std::string& line) {
    std::vector<std::string> lines = noteLines(path);
    lines.push_back(line);
    writeNote(path, lines);
}

// Told once a run, and owed until noticesTold.
void owe(const std::string& notice, const std::string& path, const std::string& line) {
    // The notice's text is the key: a second call with the same text inserts nothing and so queues
    // nothing.
    if (run().owedNotes.try_emplace(notice, path, line).second) run().notices.push_back(notice);
}

// Gives at least one field, even for an empty line, so f[0] and f.back() can be used on the
// result. Empty fields are kept: "a\t\tb" gives three.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

}  // namespace

void noteKeptAfterRun(const std::string& path, const std::string& how, const std::string& kept) {
    addToNote(path, "copy\t" + how + "\t" + kept);
}

namespace {
std::string logLine(const std::string& kept, bool afterEnd) {
    return std::string(afterEnd ? "log\tended\t" : "log\t") + kept;
}
}  // namespace

void noteKeptLog(const std::string& path, const std::string& kept, bool afterEnd) {
    addToNote(path, logLine(kept, afterEnd));
}

void tellKeptLog(const std::string& path, const std::string& kept, bool afterEnd) {
    // The same logLine as in noteKeptLog: `afterEnd` must be equal in both calls, or keptTold will
    // not find the line.
    owe(msg::foreignLogKept(path, kept, afterEnd), path, logLine(kept, afterEnd));
}

namespace {
// The notice of an "owed" line's fields ("" for none).
std::string owedNotice(const std::string& path, const std::vector<std::string>& f) {
    if (f.size() != 4 || f[0] != "owed") return "";
    if (f[1] == "unread") return msg::owedUnreadableKept(path, std::strtoul(f[2].c_str(), nullptr, 10), f[3]);
    if (f[1] == "other") return msg::owedOfAnotherKept(path, f[2], f[3]);
    if (f[1] == "form") return msg::tiedOtherForm(std::strtoul(f[2].c_str(), nullptr, 10), path, f[3]);
    return "";
}
}  // namespace

std::string keptOwedLine(const std::string& why, const std::string& detail, const std::string& kept) {
    std::string words = detail;
    // A tab in `detail` would add a field and a line break would split the line; owedNotice takes
    // exactly four fields. "a\tb" becomes "a b".
    std::replace_if(
        words.begin(), words.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return "owed\t" + why + "\t" + words + "\t" + kept;
}

void noteKeptOwed(const std::string& path, const std::string& line) { addToNote(path, line); }

void tellKeptOwed(const std::string& path, const std::string& line) {
    owe(owedNotice(path, fieldsOf(line)), path, line);
}

void keptTold(const std::string& path, const std::vector<std::string>& told) {
    std::vector<std::string> lines = noteLines(path);
    // Removes each line equal to one told, duplicates included; the note is rewritten only if
    // something went.
    if (std::erase_if(lines, [&](const std::string& l) {
            return std::find(told.begin(), told.end(), l) != told.end();
        }) > 0)
        writeNote(path, lines);
}

std::string keptCopyNoted(const std::string& path) {
    for (const std::string& line : noteLines(path))
        if (const auto f = fieldsOf(line); f.size() == 3 && f[0] == "copy") return f[2];
    return "";
}

void tellKeptAfterRun(const std::string& path) {
    std::vector<std::string> lines = noteLines(path);
    if (lines.empty()) return;
    // The predicate also queues the notices: a line whose notice is owed stays in the note, and
    // one that gives no notice or whose kept file is gone is dropped.
    const auto dropped = std::erase_if(lines, [&](const std::string& line) {
        const auto f = fieldsOf(line);
        std::string notice;
        if (f.size() == 3 && f[0] == "copy") notice = msg::keptAfterRun(f[1], path, f[2]);
        if (f.size() == 2 && f[0] == "log") notice = msg::foreignLogKept(path, f[1]);
        // The field count tells the two log forms apart: two fields end in the place kept, three
        // have "ended" before it.
        if (f.size() == 3 && f[0] == "log" && f[1] == "ended") notice = msg::foreignLogKept(path, f[2], true);
        if (notice.empty()) notice = owedNotice(path, f);
        // What the note names is not there: never kept (cut before the move), or taken away since.
        if (notice.empty() || !platform::files::isFile(f.back())) return true;
        owe(notice, path, line);
        return false;
    });
    if (dropped > 0) writeNote(path, lines);
}

}  // namespace detail

void noticesTold(const std::vector<std::string>& told) {
    using namespace detail;
    // Grouped by database path, so that several notices from one note cost a single read and
    // rewrite. Notices that owe found no note for are passed over.
    std::map<std::string, std::vector<std::string>> byNote;
    for (const std::string& notice : told)
        if (const auto it = run().owedNotes.find(notice); it != run().owedNotes.end())
            byNote[it->second.first].push_back(it->second.second);
    for (const auto& [path, done] : byNote) keptTold(path, done);
}

}  // namespace platform::db
