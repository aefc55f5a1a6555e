// The records owed to a file the disk does not read, kept beside it until a file that checks sound
// holds them (RecordSource.h, "records owed to a file the disk does not read").
//
// The record is a text file "<file>-owed" of lines, each appended and flushed through
// platform/files, its words escaped to printable ASCII and a sum of the line after them, so that a
// line cut short or changed is read as no record:
//   A <word> ...                                   whose records they are (its first line)
//   R <id> <table> <count> <field> <value> ...   a record owed
//   W <id> <n> <batch> <kind> <target> <content> <mark>   the n-th write record <id> owes
//   D <id> <n>                                     that write done
//   T <mark> <id> <key> ...                        those records tied to the file as a clean end left
//                                                  it: its write mark then, and each one's key in it
//   S <stamp> <id> ...                             the same, of an earlier version (tied by content)
// A record kept twice (alike in every field) is one record: it is written into the file once.
// A record whose lines do not read, or that names another file as its owner, is never written into
// the file nor dropped: it is kept as found in a KEPT- folder beside the file and told (KeptNotes.h).
// A file without its "A" line (of an earlier version) is read as the file's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/KeptNotes.h"
#include "platform/db/RecordSourceParts.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"

namespace platform::db {

using namespace detail;

namespace {

std::string owedFile(const std::string& path) { return path + "-owed"; }

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A word of a line: printable ASCII but the blank and '%' as they are, every other byte as %XX;
// the empty text as a lone '%', which nothing else gives.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (text.empty()) return "%";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

bool unescaped(std::string_view word, std::string& text) {
    text.clear();
    if (word == "%") return true;
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        if (i + 2 >= word.size()) return false;
        const int high = hex(word[i + 1]), low = hex(word[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

std::string sumOf(std::string_view text) {
    std::uint32_t sum = 2166136261U;  // FNV-1a
    for (const char c : text) sum = (sum ^ static_cast<unsigned char>(c)) * 16777619U;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", sum);
    return hex;
}

// A line of words, with its sum.
std::string lineOf(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + escaped(w);
    return line + " " + sumOf(line);
}

// The words of a line whose sum holds; none for any other.
std::vector<std::string> wordsOf(std::string_view line) {
    const std::size_t last = line.rfind(' ');
    if (last == std::string_view::npos || sumOf(line.substr(0, last)) != line.substr(last + 1)) return {};
    std::vector<std::string> words;
    std::string word;
    for (std::size_t at = 0; at < last;) {
        const std::size_t end = std::min(line.find(' ', at), last);
        if (!unescaped(line.substr(at, end - at), word)) return {};
        words.push_back(word);
        at = end + 1;
    }
    return words;
}

using Owed = OwedLines;

// One line as it stands (read, or just appended) taken into what is known of the file; false for
// one that does not read.
bool take(Owed& owed, const std::string& line) {
    const std::vector<std::string> w = wordsOf(line);
    if (w.empty()) return false;
    if (w[0] == "A") {
        if (owed.ownerLine.empty()) {
            owed.ownerLine = line;
            owed.owner.assign(w.begin() + 1, w.end());
        }
        return true;
    }
    if (w[0] == "R" && w.size() >= 4) {
        OwedRecord r{w[2], {}, {}};
        const std::size_t count = std::strtoul(w[3].c_str(), nullptr, 10);
        if (count > w.size() || w.size() != 4 + 2 * count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            r.fields.push_back(w[4 + 2 * i]);
            r.values.push_back(w[5 + 2 * i]);
        }
        owed.lines.push_back(line);
        owed.records.push_back({w[1], std::move(r)});
        return true;
    }
    if (w[0] == "W" && w.size() == 8) {
        owed.lines.push_back(line);
        if (owed.done.count({w[1], w[2]})) return true;
        JournalEntry e{0, w[3], w[4], w[5], w[6], std::strtoll(w[7].c_str(), nullptr, 10)};
        owed.writes.push_back({w[1], w[2], std::move(e)});
        return true;
    }
    if (w[0] == "S" && w.size() >= 2) {
        // Of an earlier version: tied to a stamp, known by what they hold alone.
        owed.lines.push_back(line);
        for (std::size_t i = 2; i < w.size(); ++i) owed.tiedTo[w[i]] = {};
        return true;
    }
    if (w[0] == "T" && w.size() >= 2 && w.size() % 2 == 0) {
        owed.lines.push_back(line);
        std::optional<std::uint32_t> mark;
        if (!w[1].empty()) mark = static_cast<std::uint32_t>(std::strtoul(w[1].c_str(), nullptr, 10));
        for (std::size_t i = 2; i + 1 < w.size(); i += 2) {
            std::optional<std::int64_t> key;
            if (!w[i + 1].empty()) key = std::strtoll(w[i + 1].c_str(), nullptr, 10);
            owed.tiedTo[w[i]] = {mark, key};
        }
        return true;
    }
    if (w[0] == "D" && w.size() == 3) {
        owed.lines.push_back(line);
        owed.done.emplace(w[1], w[2]);
        std::erase_if(owed.writes, [&](const Owed::Write& o) { return o.id == w[1] && o.n == w[2]; });
        return true;
    }
    return false;
}

// The file's lines taken in; a last line without its end was cut short, and reads as nothing.
void takeAll(Owed& owed, const std::string& bytes) {
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        if (!take(owed, bytes.substr(at, end - at))) ++owed.unread;
    if (at < bytes.size()) ++owed.unread;
}

// The file written anew with its owner's line and `lines` (none: the file goes), unless its lines
// that do not read live there alone.
void writeAnew(const std::string& file, const Owed& owed, const std::vector<std::string>& lines) {
    if (owed.asFound) return;
    if (lines.empty()) {
        platform::files::removeFile(file);
        return;
    }
    std::string whole = owed.ownerLine.empty() ? "" : owed.ownerLine + "\r\n";
    for (const std::string& l : lines) whole += l + "\r\n";
    platform::files::writeWholeFile(file, whole);
}

// The owner the run gives the records of the file, where it named one in this run.
const std::vector<std::string>* ownerOf(const std::string& path) {
    const FileRecord* f = run().find(path);
    if (!f || !f->owing() || f->owner().empty()) return nullptr;
    return &f->owner();
}

// Whether the records name another owner than the file's: a word that both know, and that differs.
bool ofAnother(const std::string& path, const Owed& owed) {
    const std::vector<std::string>* mine = ownerOf(path);
    if (!mine || owed.owner.empty()) return false;
    for (std::size_t i = 0; i < std::min(mine->size(), owed.owner.size()); ++i)
        if (!(*mine)[i].empty() && !owed.owner[i].empty() && (*mine)[i] != owed.owner[i]) return true;
    return false;
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The record beside the file at `path`, as found, kept in a folder of its own and told: copied
// (`bytes`, its lines that do not read among them), or moved whole (records of another owner).
// False where it could not be kept: the record stays as it is.
bool keepAside(const std::string& path, const std::string& file, const Owed& owed, const std::string& bytes,
               bool move) {
    try {
        const std::string folder = keepingFolder(path);
        if (folder.empty()) return false;
        const std::string kept = folder + "/" + nameOf(file);
        std::string owner;
        for (const std::string& w : owed.owner) owner += (owner.empty() ? "" : " ، ") + w;
        const std::string line =
            keptOwedLine(move ? "other" : "unread", move ? owner : std::to_string(owed.unread), kept);
        // Noted first: a start cut after the copy tells it all the same.
        noteKeptOwed(path, line);
        if (move)
            platform::files::moveFile(file, kept);
        else
            platform::files::writeNewFile(kept, platform::text::utf8ToCp1256(bytes));
        tellKeptOwed(path, line);
        return true;
    } catch (const std::exception& e) {
        run().notices.push_back(e.what());
        return false;
    }
}

// The second copy of the records a damage notice promised for the file at `path` (promiseOwed): in
// the program folder, where a copy of the file's own folder put back does not reach; "" where the
// program folder is not known.
std::string promisedCopy(const std::string& path) {
    const std::string root = platform::files::writeRoot();
    if (root.empty()) return "";
    // One name for the file's path below the program folder, its folders' "/" as "%2F".
    std::string name;
    for (const char c : escaped(path.starts_with(root + "/") ? path.substr(root.size() + 1) : path))
        name += c == '/' ? std::string("%2F") : std::string(1, c);
    if (name.size() > 200) name = escaped(nameOf(path)) + "-" + sumOf(path);
    return root + "/OWED/" + name + "-owed";
}

// The lines of a record kept twice: the records, their writes and those done (ties are the file's).
bool keptTwice(const std::vector<std::string>& words) {
    return !words.empty() && (words[0] == "R" || words[0] == "W" || words[0] == "D") && words.size() > 1;
}

// Records promised for the file at `path` that the record beside it (`owed`, none where it is not
// there) lacks, as a copy of the file's folder put over both leaves it: appended to it, flushed, and
// taken into `owed`. Whether any were. A copy that does not read, or lines of it that do not, give
// nothing: what the record beside the file holds stays as it is.
bool takePromised(const std::string& path, Owed& owed) {
    const std::string copy = promisedCopy(path);
    if (copy.empty() || !platform::files::isFile(copy)) return false;
    Owed promised;
    try {
        takeAll(promised, platform::files::readWholeFile(copy));
    } catch (const std::exception&) {
        return false;
    }
    if (ofAnother(path, promised)) return false;
    std::set<std::string> known, lacking;
    for (const Owed::Record& r : owed.records) known.insert(r.id);
    for (const Owed::Record& r : promised.records)
        if (!known.count(r.id)) lacking.insert(r.id);
    if (lacking.empty()) return false;
    std::vector<std::string> lines;
    if (owed.ownerLine.empty() && owed.lines.empty() && !promised.ownerLine.empty())
        lines.push_back(promised.ownerLine);
    for (const std::string& line : promised.lines)
        if (const std::vector<std::string> w = wordsOf(line); keptTwice(w) && lacking.count(w[1]))
            lines.push_back(line);
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
    try {
        platform::files::appendLine(owedFile(path), text);
    } catch (const std::exception& e) {
        // Still in the copy: taken in at the next read that finds room.
        run().notices.push_back(e.what());
        return false;
    }
    for (const std::string& l : lines) take(owed, l);
    return true;
}

// The record beside the file at `path`, as the file's record keeps it while it does not change: a save
// reads it at each commit, and it grows with each report owed, so what this process appends is taken
// in as it goes rather than read again. What a damage notice promised and it lacks is taken in
// (takePromised) at each read of it anew.
const Owed& readOwedFile(const std::string& path) {
    static const Owed none;
    const std::string file = owedFile(path);
    FileRecord& record = run().file(path);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        record.forgetOwedRead();
        Owed promised;
        if (!takePromised(path, promised) || ::stat(file.c_str(), &st) != 0) return none;
        return record.owedRead(st, std::move(promised));
    }
    if (const Owed* known = record.owedAsRead(st)) return *known;
    std::string bytes;
    try {
        bytes = platform::files::readWholeFile(file);
    } catch (const std::exception&) {
        record.forgetOwedRead();
        return none;
    }
    Owed owed;
    takeAll(owed, bytes);
    // Another file's records: moved aside whole, none of them this file's (where the move fails,
    // left as they are, and tried again at the next read).
    if (ofAnother(path, owed)) {
        keepAside(path, file, owed, bytes, true);
        record.forgetOwedRead();
        return none;
    }
    if (owed.unread > 0) {
        // Lines that do not read, kept as found before anything writes the record anew without them;
        // it is then written so at once, its lines that read kept.
        owed.asFound = !keepAside(path, file, owed, bytes, false);
        try {
            writeAnew(file, owed, owed.lines);
        } catch (const std::exception& e) {
            run().notices.push_back(e.what());
            owed.asFound = true;
        }
        if (!owed.asFound) {
            owed.unread = 0;
            if (::stat(file.c_str(), &st) != 0) {
                record.forgetOwedRead();
                return none;
            }
        }
    }
    // Appended after its lines that do not read only once they are kept aside (an append cuts a
    // last line without its end).
    if (!owed.asFound && takePromised(path, owed) && ::stat(file.c_str(), &st) != 0) {
        record.forgetOwedRead();
        return none;
    }
    return record.owedRead(st, std::move(owed));
}

// Appends `lines` beside the file, flushed, after those the disk refused before (held by the
// program alone, FileRecord::heldOnly); a new record begins with its owner's line. (A line a cut
// left short at the end was kept aside when the record was read; where it could not be, the append
// cuts it and tells it, as it does of any file.) Where the disk refuses them: with `hold`, the
// program holds `lines` as well, to be written at the next append, and false is given; otherwise
// the files layer's error is thrown, what was held before staying held.
bool appendOwed(const std::string& path, const std::vector<std::string>& lines, bool hold) {
    FileRecord& record = run().file(path);
    std::vector<std::string> all = record.heldOnly();
    all.insert(all.end(), lines.begin(), lines.end());
    if (all.empty()) return true;
    const std::string file = owedFile(path);
    std::string text;
    bool there = false;
    struct stat before {};
    try {
        readOwedFile(path);
        there = ::stat(file.c_str(), &before) == 0;
        if (const std::vector<std::string>* owner = ownerOf(path); owner && !there) {
            std::vector<std::string> words = {"A"};
            words.insert(words.end(), owner->begin(), owner->end());
            text = lineOf(words);
        }
        for (const std::string& l : all) text += (text.empty() ? "" : "\r\n") + l;
        platform::files::appendLine(file, text);
    } catch (const std::exception& e) {
        if (!hold) throw;
        record.holdOnly(lines, e.what());
        return false;
    }
    record.keptBeside();
    // The lines appended taken in, where what was known was the file as it stood before them.
    struct stat after {};
    if (::stat(file.c_str(), &after) != 0) {
        record.forgetOwedRead();
        return true;
    }
    Owed* known = there ? record.owedAppended(before, after) : &record.owedRead(after, {});
    if (!known) return true;
    for (std::size_t at = 0, end = 0; at < text.size(); at = end + 2) {
        end = std::min(text.find("\r\n", at), text.size());
        take(*known, text.substr(at, end - at));
    }
    return true;
}

// How many reports the program alone holds for the file (records whose lines the disk refused).
std::size_t heldReports(const FileRecord& f) {
    return static_cast<std::size_t>(
        std::count_if(f.heldOnly().begin(), f.heldOnly().end(), [](const std::string& l) {
            const std::vector<std::string> w = wordsOf(l);
            return !w.empty() && w[0] == "R";
        }));
}

std::string newId() {
    static std::atomic<unsigned> count{0};
    static std::mt19937_64 random{std::random_device{}()};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + "." +
           std::to_string(++count) + "." + std::to_string(random() & 0xFFFF);
}

std::string recordLine(const std::string& id, const OwedRecord& r) {
    std::vector<std::string> words = {"R", id, r.table, std::to_string(r.fields.size())};
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        words.push_back(r.fields[i]);
        words.push_back(i < r.values.size() ? r.values[i] : "");
    }
    return lineOf(words);
}

// A record as the file's rows are compared: each field by its lower-case name, "" for none.
std::map<std::string, std::string> contentOf(const OwedRecord& r) {
    std::map<std::string, std::string> content;
    for (std::size_t i = 0; i < r.fields.size(); ++i)
        content[lowerAscii(r.fields[i])] = i < r.values.size() ? r.values[i] : "";
    return content;
}

}  // namespace

std::optional<std::vector<std::string>> FileRecord::oweWhatTheRunAdded(bool hold, bool ownOnly) {
    std::vector<std::string> lines, ids;
    std::vector<Added*> owing;
    std::map<std::string, std::int64_t> keys;
    for (auto& [key, a] : added_) {
        if (a.owed || (ownOnly && a.taken)) continue;
        ids.push_back(newId());
        keys[ids.back()] = key;
        lines.push_back(recordLine(ids.back(), OwedRecord{addedTable_, a.fields, a.values}));
        owing.push_back(&a);
    }
    try {
        appendOwed(path_, lines, hold);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (Added* a : owing) a->owed = true;
    keyOfId_.insert(keys.begin(), keys.end());
    return ids;
}

void oweAddedRecords(const std::string& path, const std::string& table,
                     const std::vector<std::string>& owner) {
    try {
        run().file(platform::files::resolvePath(path)).oweAdded(lowerAscii(table), owner);
    } catch (const std::exception&) {
        // Without a name on the disk it holds nothing yet.
    }
}

void oweRecord(const std::string& path, const OwedRecord& record, const std::vector<JournalEntry>& writes) {
    const std::string file = platform::files::resolvePath(path);
    const std::string id = newId();
    std::vector<std::string> lines = {recordLine(id, record)};
    for (std::size_t n = 0; n < writes.size(); ++n) {
        const JournalEntry& e = writes[n];
        lines.push_back(lineOf(
            {"W", id, std::to_string(n), e.batch, e.kind, e.target, e.content, std::to_string(e.mark)}));
    }
    appendOwed(file, lines, false);
}

std::size_t recordsOwed(const std::string& path) {
    std::set<std::pair<std::string, std::map<std::string, std::string>>> distinct;
    for (const Owed::Record& r : readOwedFile(platform::files::resolvePath(path)).records)
        distinct.emplace(lowerAscii(r.record.table), contentOf(r.record));
    return distinct.size();
}

std::vector<JournalEntry> owedWrites(const std::string& path) {
    std::vector<JournalEntry> entries;
    const Owed& owed = readOwedFile(platform::files::resolvePath(path));
    for (std::size_t i = 0; i < owed.writes.size(); ++i) {
        entries.push_back(owed.writes[i].entry);
        entries.back().id = -static_cast<std::int64_t>(i) - 1;
    }
    return entries;
}

void forgetOwedWrites(const std::string& path, const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    const std::string file = platform::files::resolvePath(path);
    const Owed& owed = readOwedFile(file);
    std::vector<std::string> lines;
    for (const std::int64_t id : ids) {
        const auto at = static_cast<std::size_t>(-id - 1);
        if (id < 0 && at < owed.writes.size())
            lines.push_back(lineOf({"D", owed.writes[at].id, owed.writes[at].n}));
    }
    appendOwed(file, lines, false);
}

HeldOnly keepHeldOnly(const std::string& path) {
    std::string file;
    try {
        file = platform::files::resolvePath(path);
    } catch (const std::exception&) {
        return {};
    }
    const FileRecord* f = run().find(file);
    if (!f || f->heldOnly().empty()) return {};
    appendOwed(file, {}, true);
    return {heldReports(*f), f->heldOnlyWhy()};
}

std::string heldOnlyAtEnd() {
    std::string words;
    for (const auto& [path, f] : run().files()) {
        if (f.heldOnly().empty() || appendOwed(path, {}, true)) continue;
        words += (words.empty() ? "" : "\n\n") +
                 msg::heldByTheProgramOnlyAtEnd(heldReports(f), f.heldOnlyWhy(), path + "-wal");
    }
    return words;
}

namespace detail {

bool owesAdded(const std::string& path, const std::string& table) {
    const FileRecord* f = run().find(path);
    return f && f->owing() && *f->owing() == lowerAscii(table);
}

void oweRunsRecords(const std::string& path) {
    const auto it = run().files().find(path);
    // Owed from now on, beside the file or (the disk refusing them there) held by the program.
    if (it != run().files().end() && it->second.owing()) it->second.oweWhatTheRunAdded(true);
}

void oweTakenLog(SharedConnection& c) {
    FileRecord& f = run().file(c.path);
    if (!f.owing() || f.damaged() || !c.db) return;
    // What else the log changed cannot be told from it: the end checks the file, as after a change in
    // place, and owes these beside it all the same.
    f.changesInPlace();
    try {
        // The table's records above the last one of the file read alone are the cut run's.
        const TableInfo t = readTable(*c.db, *f.owing(), c.path);
        SQLite::Database alone(immutableUri(c.path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        const std::int64_t last =
            alone.execAndGet("SELECT coalesce(max(" + t.order + "), 0) FROM " + t.quotedTable).getInt64();
        SQLite::Statement taken(*c.db, t.moveSql[kNext].substr(0, t.moveSql[kNext].find(" LIMIT 1")));
        taken.bind(1, static_cast<int64_t>(last));
        while (taken.executeStep()) {
            std::vector<std::string> values;
            for (std::size_t i = 0; i < t.fields.size(); ++i)
                values.push_back(taken.getColumn(static_cast<int>(i + 1)).getString());
            f.took(taken.getColumn(0).getInt64(), t.table, t.fields, std::move(values));
        }
    } catch (const std::exception&) {
        // Not read: the end checks the file whole, its log kept where it does not pass.
    }
}

bool oweAtEnd(const std::string& path) {
    FileRecord& f = run().file(path);
    const std::optional<std::vector<std::string>> added = f.oweWhatTheRunAdded(false);
    std::vector<std::string> ids = added.value_or(std::vector<std::string>{});
    // Those written back in the run go with them once the file is confirmed.
    for (const std::string& line : f.owedUntilFolded())
        if (const std::vector<std::string> w = wordsOf(line); w.size() > 1 && w[0] == "R")
            ids.push_back(w[1]);
    if (!ids.empty()) f.owedAtEnd(std::move(ids));
    return added.has_value();
}

// The write mark of the file at `path` read alone (its header as the last fold left it), none where
// it does not read.
std::optional<std::uint32_t> markAlone(const std::string& path) {
    try {
        SQLite::Database d(immutableUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        const auto mark = static_cast<std::uint32_t>(d.execAndGet("PRAGMA user_version").getInt());
        takeReadFailure();
        return mark;
    } catch (const std::exception&) {
        // A first page the disk does not read is told by the file's check.
        takeReadFailure();
        return std::nullopt;
    }
}

void tieOwedAtEnd() {
    for (auto& [path, f] : run().files()) {
        if (f.owedAtEnd().empty() || leftOpen(path)) continue;
        // Only the file the run held: another put in its place meanwhile (a backup, a copy over it),
        // or the one it held let go at the closes, takes them from the next start, which writes in
        // what it lacks and tells it.
        struct stat st {};
        if (f.heldAtEnd().empty() || ::stat(path.c_str(), &st) != 0 ||
            f.heldAtEnd() != std::to_string(st.st_dev) + " " + std::to_string(st.st_ino))
            continue;
        // Each record by its key in the file, with the file's write mark: the next start knows them
        // there as long as the file is this one, or it as others wrote it since.
        const std::optional<std::uint32_t> mark = markAlone(path);
        std::vector<std::string> words = {"T", mark ? std::to_string(*mark) : ""};
        for (const std::string& id : f.owedAtEnd()) {
            const std::optional<std::int64_t> key = f.keyOf(id);
            words.push_back(id);
            words.push_back(key ? std::to_string(*key) : "");
        }
        appendOwed(path, {lineOf(words)}, false);
        f.tied();
    }
}

void promiseOwed(const std::string& path) {
    try {
        const std::string copy = promisedCopy(path);
        if (copy.empty()) return;
        // What the copy holds and the record beside the file lacks is taken in first: the copy
        // written anew then holds both.
        const Owed& owed = readOwedFile(path);
        std::string whole = owed.ownerLine.empty() ? "" : owed.ownerLine + "\r\n";
        bool records = false;
        for (const std::string& line : owed.lines) {
            const std::vector<std::string> w = wordsOf(line);
            if (!keptTwice(w)) continue;
            whole += line + "\r\n";
            records = records || w[0] == "R";
        }
        if (!records) return;
        if (platform::files::isFile(copy) && platform::files::readWholeFile(copy) == whole) return;
        platform::files::writeWholeFile(copy, whole, platform::files::writeRoot());
    } catch (const std::exception&) {
        // Not kept twice: the record beside the file holds them as before, and the notice names it.
    }
}

void forgetPromised(const std::string& path, const std::set<std::string>& ids) {
    try {
        const std::string copy = promisedCopy(path);
        if (ids.empty() || copy.empty() || !platform::files::isFile(copy)) return;
        const std::string bytes = platform::files::readWholeFile(copy);
        std::string whole;
        bool records = false, dropped = false;
        for (std::size_t at = 0, end = 0; at < bytes.size(); at = end + 2) {
            end = std::min(bytes.find("\r\n", at), bytes.size());
            const std::string line = bytes.substr(at, end - at);
            const std::vector<std::string> w = wordsOf(line);
            // A line that does not read is no record of it: it goes with the first line dropped.
            if (w.empty() || (keptTwice(w) && ids.count(w[1]))) {
                dropped = true;
                continue;
            }
            whole += line + "\r\n";
            records = records || w[0] == "R";
        }
        if (!records)
            platform::files::removeFile(copy);
        else if (dropped)
            platform::files::writeWholeFile(copy, whole, platform::files::writeRoot());
    } catch (const std::exception&) {
        // Kept: what it holds that the record beside the file lacks is taken in again at a read, and
        // a report the file holds alike is not written twice.
    }
}

void dropOwed(const std::string& path, const std::string& table, const std::vector<std::string>& fields,
              const std::vector<std::string>& row) {
    const std::string file = owedFile(path);
    const auto gone = contentOf({table, fields, row});
    // Held by the program alone (the disk refused it beside the file): held no longer.
    if (const auto it = run().files().find(path); it != run().files().end()) {
        FileRecord& f = it->second;
        for (const std::string& line : std::vector<std::string>(f.heldOnly())) {
            const std::vector<std::string> w = wordsOf(line);
            Owed one;
            if (!w.empty() && w[0] == "R" && take(one, line) &&
                lowerAscii(one.records[0].record.table) == lowerAscii(table) &&
                contentOf(one.records[0].record) == gone)
                f.forgetHeld(line);
        }
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return;
    const Owed owed = readOwedFile(path);
    std::vector<std::string> kept;
    bool dropped = false;
    std::set<std::string> ids;
    for (const std::string& line : owed.lines) {
        const std::vector<std::string> w = wordsOf(line);
        if (w[0] == "R") {
            const auto it = std::find_if(owed.records.begin(), owed.records.end(),
                                         [&](const Owed::Record& r) { return r.id == w[1]; });
            if (it != owed.records.end() && lowerAscii(it->record.table) == lowerAscii(table) &&
                contentOf(it->record) == gone) {
                dropped = true;
                ids.insert(w[1]);
                continue;
            }
        }
        kept.push_back(line);
    }
    // The copy first: a record it still held would be taken in again.
    forgetPromised(path, ids);
    if (dropped) writeAnew(file, owed, kept);
}

}  // namespace detail

std::vector<std::string> RecordSource::rowOf(const std::vector<std::string>& fields,
                                             const std::vector<std::string>& values) const {
    std::vector<std::string> row(conn_->fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (const auto at = conn_->byLowerName.find(lowerAscii(fields[i])); at != conn_->byLowerName.end())
            row[at->second] = i < values.size() ? values[i] : "";
    return row;
}

std::optional<std::int64_t> RecordSource::alikeKey(const std::vector<std::string>& row) const {
    std::string where;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const std::string field = quoteIdent(conn_->fields[i]);
        where += (i ? " AND " : "") + (row[i].empty() ? "(" + field + " IS NULL OR " + field + " = '')"
                                                      : field + " = ?" + std::to_string(i + 1));
    }
    SQLite::Statement alike(conn_->db(), "SELECT " + conn_->order + " FROM " + conn_->quotedTable +
                                             (where.empty() ? "" : " WHERE " + where) + " LIMIT 1");
    for (std::size_t i = 0; i < row.size(); ++i)
        if (!row[i].empty()) alike.bindNoCopy(static_cast<int>(i + 1), row[i]);
    if (!alike.executeStep()) return std::nullopt;
    return alike.getColumn(0).getInt64();
}

namespace {

// The lines of the records `settled` (their writes done, and their ties) dropped from the record
// beside the file; a write not done stays owed.
void dropSettled(const std::string& path, const Owed& owed, const std::set<std::string>& settled) {
    if (settled.empty()) return;
    std::vector<std::string> left;
    for (const std::string& line : owed.lines) {
        std::vector<std::string> w = wordsOf(line);
        if (w[0] == "S" || w[0] == "T") {
            // The tie of what is left.
            std::vector<std::string> words = {w[0], w[1]};
            const std::size_t step = w[0] == "T" ? 2 : 1;
            for (std::size_t i = 2; i + step - 1 < w.size(); i += step)
                if (!settled.count(w[i]))
                    words.insert(words.end(), w.begin() + static_cast<std::ptrdiff_t>(i),
                                 w.begin() + static_cast<std::ptrdiff_t>(i + step));
            if (words.size() > 2) left.push_back(words.size() == w.size() ? line : lineOf(words));
            continue;
        }
        const bool pending =
            w[0] == "W" && std::any_of(owed.writes.begin(), owed.writes.end(),
                                       [&](const Owed::Write& o) { return o.id == w[1] && o.n == w[2]; });
        if (!settled.count(w[1]) || pending) left.push_back(line);
    }
    writeAnew(owedFile(path), owed, left);
}

// The rows a file held in place of the observer's forms, kept as found in a database of their own
// in a folder beside the file, noted and told: "" where they could not be kept.
std::string keepOtherForms(const std::string& path, const std::string& table,
                           const std::vector<ColumnDef>& columns,
                           const std::vector<std::vector<std::string>>& rows) {
    try {
        const std::string folder = keepingFolder(path);
        if (folder.empty()) return "";
        const std::string kept = folder + "/" + nameOf(path);
        SQLite::Database made(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        fillTables(made, {TableDef{table, columns, {}, rows}});
        sqlite3_int64 size = 0;
        unsigned char* image = sqlite3_serialize(made.getHandle(), "main", &size, 0);
        if (!image) return "";
        const std::string bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
        sqlite3_free(image);
        const std::string line = keptOwedLine("form", std::to_string(rows.size()), kept);
        noteKeptOwed(path, line);
        platform::files::writeNewFile(kept, bytes);
        tellKeptOwed(path, line);
        return kept;
    } catch (const std::exception& e) {
        run().notices.push_back(e.what());
        return "";
    }
}

}  // namespace

std::size_t RecordSource::writeOwed() {
    requireOpen();
    const std::string path = conn_->path;
    const Owed owed = readOwedFile(path);
    // The records of this table, each once; none the run has written back already, and none a clean
    // end tied to the file: the start's check settles those (settleTied).
    std::set<std::string> back;
    for (const std::string& line : run().file(path).owedUntilFolded())
        if (const std::vector<std::string> w = wordsOf(line); w.size() > 1 && w[0] == "R") back.insert(w[1]);
    for (const auto& [id, tie] : owed.tiedTo) back.insert(id);
    // By content: the ids of each.
    std::vector<std::pair<const OwedRecord*, std::vector<std::string>>> mine;
    std::map<std::map<std::string, std::string>, std::size_t> seen;
    for (const Owed::Record& r : owed.records) {
        if (lowerAscii(r.record.table) != lowerAscii(conn_->table) || back.count(r.id)) continue;
        const auto [at, added] = seen.emplace(contentOf(r.record), mine.size());
        if (added) mine.push_back({&r.record, {}});
        mine[at->second].second.push_back(r.id);
    }
    if (mine.empty()) {
        if (owed.lines.empty() && platform::files::isFile(owedFile(path)))
            writeAnew(owedFile(path), owed, {});
        return 0;
    }
    // Only a file that checks sound takes them (its check aside answers first).
    // (A check made here may begin a hold: a start's check of a tied file is not waited for.)
    if (damaged() || heldUnreadable(path) || !soundNow(path) || heldUnreadable(path)) return 0;
    refuseWrites();
    std::size_t wrote = 0, there = 0;
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> added;
    std::map<std::string, std::int64_t> keys;
    try {
        Transaction tx(*conn_);
        for (const auto& [r, ids] : mine) {
            std::vector<std::string> row = rowOf(r->fields, r->values);
            // Already there, alike in every field: not written again.
            std::optional<std::int64_t> key = alikeKey(row);
            if (key) {
                ++there;
            } else {
                SQLite::Statement& insert = conn_->prepared(conn_->insertSql, conn_->insertStatement);
                insert.tryReset();
                ScopeExit reset([&] { insert.tryReset(); });
                for (std::size_t i = 0; i < row.size(); ++i)
                    insert.bindNoCopy(static_cast<int>(i + 1), row[i]);
                insert.exec();
                key = conn_->db().getLastInsertRowid();
                added.emplace_back(*key, std::move(row));
                ++wrote;
            }
            for (const std::string& id : ids) keys[id] = *key;
        }
        tx.commit();
    } catch (const SQLite::Exception& e) {
        // No report of the observer's is under way: a page the disk fails is told as a read's, the
        // records staying owed.
        raiseDb(e, path, conn_->handle(), Use::Reading);
    }
    // In the file now, which checks sound: the second copy of a promise holds them no longer.
    std::set<std::string> held;
    for (const auto& [id, key] : keys) held.insert(id);
    forgetPromised(path, held);
    FileRecord& record = run().file(path);
    for (auto& [key, row] : added) {
        remember(key, &row, true);
        // Its line stays beside the file: a hold begun later owes it no second time.
        if (owesAdded(path, conn_->table)) record.added(key, conn_->table, conn_->fields, row, true);
    }
    if (wrote > 0) written();
    // In the file's log, or found there: owed still, tied to the file at the run's end with what it
    // added, until the next start's check has seen them there; what is still owed besides (other
    // tables' records, writes not done) stays beyond that.
    std::vector<std::string> goes;
    for (const std::string& line : owed.lines) {
        const std::vector<std::string> w = wordsOf(line);
        const bool ours = w[0] == "R" && keys.count(w[1]);
        const bool doneWrite =
            w[0] == "W" && std::none_of(owed.writes.begin(), owed.writes.end(),
                                        [&](const Owed::Write& o) { return o.id == w[1] && o.n == w[2]; });
        if (ours || doneWrite || w[0] == "D") goes.push_back(line);
    }
    record.wroteBack(goes, keys);
    return wrote + there;
}

std::vector<std::string> RecordSource::settleTied(std::optional<std::uint32_t> markAtStart) {
    requireOpen();
    const std::string path = conn_->path;
    const Owed owed = readOwedFile(path);
    struct Tied {
        const Owed::Record* r;
        OwedLines::Tie tie;
    };
    std::vector<Tied> tied;
    for (const Owed::Record& r : owed.records)
        if (const auto it = owed.tiedTo.find(r.id);
            it != owed.tiedTo.end() && lowerAscii(r.record.table) == lowerAscii(conn_->table))
            tied.push_back({&r, it->second});
    if (tied.empty()) return {};
    const FileRecord* f = run().find(path);
    if (damaged() || (f && f->heldUnreadable())) return {};
    // What the file holds of each: alike (it goes), held otherwise at its key (the observer's form
    // written over it, the one found kept aside), gone from the file it was tied to (written back,
    // told as deleted), or lacking in another file put in its place (written back).
    std::set<std::string> settled;
    std::map<std::string, std::int64_t> keys;
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> added, edited;
    std::vector<std::vector<std::string>> found;
    std::size_t deleted = 0, lacking = 0;
    bool writes = false;
    try {
        std::optional<Transaction> tx;
        for (const Tied& t : tied) {
            std::vector<std::string> row = rowOf(t.r->record.fields, t.r->record.values);
            // The keys it was tied with are this file's: the file the end left, or it as other
            // programs wrote it since (they leave the program's mark as it is).
            const bool same = t.tie.key && t.tie.mark && markAtStart && *t.tie.mark == *markAtStart;
            std::optional<std::vector<std::string>> atKey;
            if (same) {
                SQLite::Statement& at = conn_->prepared(conn_->moveSql[kAt], conn_->moveStatements[kAt]);
                at.tryReset();
                ScopeExit reset([&] { at.tryReset(); });
                at.bind(1, static_cast<int64_t>(*t.tie.key));
                if (at.executeStep()) {
                    atKey.emplace();
                    for (std::size_t i = 0; i < conn_->fields.size(); ++i)
                        atKey->push_back(at.getColumn(static_cast<int>(i + 1)).getString());
                }
            }
            if (atKey && *atKey == row) {
                settled.insert(t.r->id);
                continue;
            }
            if (!same) {
                if (const std::optional<std::int64_t> key = alikeKey(row)) {
                    settled.insert(t.r->id);
                    continue;
                }
            }
            if (!writes) {
                refuseWrites();
                tx.emplace(*conn_);
                writes = true;
            }
            if (atKey) {
                std::string set;
                for (std::size_t i = 0; i < conn_->fields.size(); ++i)
                    set += (i ? ", " : "") + quoteIdent(conn_->fields[i]) + " = ?" + std::to_string(i + 1);
                SQLite::Statement update(conn_->db(), "UPDATE " + conn_->quotedTable + " SET " + set +
                                                          " WHERE " + conn_->order + " = ?" +
                                                          std::to_string(conn_->fields.size() + 1));
                for (std::size_t i = 0; i < row.size(); ++i)
                    update.bindNoCopy(static_cast<int>(i + 1), row[i]);
                update.bind(static_cast<int>(conn_->fields.size() + 1), static_cast<int64_t>(*t.tie.key));
                update.exec();
                found.push_back(std::move(*atKey));
                keys[t.r->id] = *t.tie.key;
                edited.emplace_back(*t.tie.key, std::move(row));
                continue;
            }
            SQLite::Statement& insert = conn_->prepared(conn_->insertSql, conn_->insertStatement);
            insert.tryReset();
            ScopeExit reset([&] { insert.tryReset(); });
            for (std::size_t i = 0; i < row.size(); ++i) insert.bindNoCopy(static_cast<int>(i + 1), row[i]);
            insert.exec();
            keys[t.r->id] = conn_->db().getLastInsertRowid();
            added.emplace_back(keys[t.r->id], std::move(row));
            ++(same ? deleted : lacking);
        }
        if (tx) tx->commit();
    } catch (const SQLite::Exception& e) {
        raiseDb(e, path, conn_->handle(), Use::Reading);
    }
    FileRecord& record = run().file(path);
    for (auto& [key, row] : added) {
        remember(key, &row, true);
        if (owesAdded(path, conn_->table)) record.added(key, conn_->table, conn_->fields, row, true);
    }
    for (auto& [key, row] : edited) remember(key, &row);
    if (writes) written();
    // Those written stay owed (their lines, tied again at the run's end); those alike go.
    std::vector<std::string> goes;
    for (const std::string& line : owed.lines)
        if (const std::vector<std::string> w = wordsOf(line); w[0] == "R" && keys.count(w[1]))
            goes.push_back(line);
    record.wroteBack(goes, keys);
    // The copy of a promise before the record beside the file: a record it still held would be taken
    // in again.
    std::set<std::string> held = settled;
    for (const auto& [id, key] : keys) held.insert(id);
    forgetPromised(path, held);
    dropSettled(path, owed, settled);
    std::vector<std::string> told;
    if (lacking > 0) told.push_back(msg::owedWrittenBack(lacking, path));
    if (deleted > 0) told.push_back(msg::tiedDeletedBack(deleted, path));
    if (!found.empty()) {
        std::vector<ColumnDef> columns;
        for (std::size_t i = 0; i < conn_->fields.size(); ++i)
            columns.push_back({conn_->fields[i], conn_->numbered[i]});
        // Told by its note (tellKeptOwed), or here where it could not be kept.
        if (keepOtherForms(path, conn_->table, columns, found).empty())
            told.push_back(msg::tiedOtherForm(found.size(), path, ""));
    }
    return told;
}

namespace detail {

bool noteTiedAtStart(const std::string& path) {
    if (readOwedFile(path).tiedTo.empty()) return false;
    run().file(path).tiedAtStart(markAlone(path));
    return true;
}

void dropTiedAt(const std::string& path, const std::string& table, std::int64_t key) {
    const FileRecord* f = run().find(path);
    if (!f || !f->markAtStart()) return;
    const Owed owed = readOwedFile(path);
    std::set<std::string> mended;
    for (const Owed::Record& r : owed.records)
        if (const auto it = owed.tiedTo.find(r.id); it != owed.tiedTo.end() && it->second.key == key &&
                                                    it->second.mark == f->markAtStart() &&
                                                    lowerAscii(r.record.table) == lowerAscii(table))
            mended.insert(r.id);
    dropSettled(path, owed, mended);
}

bool owesTied(const std::string& path) { return !readOwedFile(path).tiedTo.empty(); }

void settleOwed() {
    Run& r = run();
    if (r.ending) return;
    for (auto& [path, f] : r.files()) {
        if (!f.takeSettling()) continue;
        const Owed& owed = readOwedFile(path);
        if (owed.tiedTo.empty()) continue;
        // The table of the records tied (the file's owing one).
        std::string table = f.owing().value_or("");
        if (table.empty())
            for (const Owed::Record& rec : owed.records)
                if (owed.tiedTo.count(rec.id)) table = rec.record.table;
        try {
            RecordSource rs(path, table);
            for (std::string& n : rs.settleTied(f.markAtStart())) r.notices.push_back(std::move(n));
        } catch (const std::exception& e) {
            r.notices.push_back(e.what());
        }
    }
}

}  // namespace detail

}  // namespace platform::db
