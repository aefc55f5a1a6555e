#pragma once
// A write-ahead log left beside a database by a run that did not end: whether it was written on
// the file now at the path, and what becomes of one that was not (not for use outside platform/db).
//
// What the rule decides from. The log holds the pages of the transactions written since the
// file was last folded whole; the file is the state those transactions were written on, or that
// state with some of the log's pages folded in (a fold writes them in order of page, the first
// page first). Neither names the other, so the rule compares first pages: the file's, read through
// the engine's own handle of it (never a descriptor of the program's own), against the first page
// of each of the log's committed transactions. Every write of the program marks the first page it
// writes (markWrite): a count of the program's writes and a random part in `user_version`, a sum
// of the file's header as the write found it on disk in `application_id`. The log is the file's
// when
//   1. the file's header is one of the log's first pages (a fold, whole or cut, reached it);
//   2. one of the log's first pages carries the sum of the file's header (the program wrote that
//      transaction on the file as it stands);
//   3. the log's first transaction to write the first page wrote it on the file's first page: the
//      two are alike but for what the engine's commit sets (the change counter, one on from the
//      file's, and its copy with the version of the engine that wrote it; the size in pages; the
//      free list). Another program added records after the program's last whole fold, and the
//      program wrote nothing since.
// A copy, a move to another disk, a touch or a rename of the file changes none of this. A copy
// the engine makes has a first page of its own: VACUUM INTO builds every page anew and counts the
// schema one further, a backup sets the schema count and the change counter of its new file.
//
// Which way it goes. A log that is the file's stays beside it, and the engine reads it with the
// file. So does a log holding no committed transaction (nothing of it is ever read), and one
// beside a file whose first page is no database's (zeroed by a failing disk): the engine takes
// the first page from the log, which mends it where the log is the file's; where the two do not
// fit, the file's check tells it damaged and the log stays beside it, unfolded. Where the file's
// header or the log cannot be read, or the log cannot be moved, nothing reads the file: the open
// fails as the disk's, and file and log stay as they are for the next start. Every other log is
// moved into a KEPT- folder beside the file and told, the file left as it was put back. The
// telling survives a kill: a note beside the file names the log from before the move until the
// observer has seen the notice (KeptNotes.h).
//
// What it cannot tell apart, and which way it goes then:
// - A log whose transactions never wrote the first page (another program's small writes since
//   the last whole fold, the program cut before it wrote again), or whose first one changed more
//   than a commit of records does (another program set `user_version`, made a table): taken for
//   another file's, kept aside and told; the file stays as it is, the other program's writes are
//   in the kept log.
// - A log of another program that committed twice over one connection since it read the first
//   page: the engine counts the change counter on from the page as its connection read it, so
//   both commits carry the same one. Beside the file those commits were made on, the second one's
//   log is taken for another file's, kept aside and told; beside a copy of the file from before
//   the first commit, alike but for the counter, it is taken for that copy's: the copy's reads
//   then find it damaged, and it is told so and left as it is, with the log.
// - A file whose header is one the log knows, byte for byte, yet another state of the file: a
//   copy made while only other programs wrote (they keep the program's marks), or one given the
//   log's marks by hand. Taken for the log's file: what was written between the copy and the log
//   is missing from it.
// - A file that is empty or shorter than a header is no state of a file the program wrote: its
//   log is kept aside (the engine would delete it, or read it over nothing).
// - A file whose first page is no database's: its header says nothing. The log stays, and is
//   folded into the file only where the two read whole together.
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db::detail {

struct SharedConnection;

// The marks every write of the program leaves in the first page it writes.
constexpr std::size_t kWriteMarkOffset = 60, kWrittenOnOffset = 68;
constexpr unsigned kWriteMarkRandomBits = 12;  // below them, the count of writes
using FileHeader = std::array<unsigned char, 100>;

// The header as the file holds it, read through the engine's own handle of it (never a
// descriptor of its own: its close would drop the engine's locks). Before the connection's first
// read it is the file alone, without its log.
bool rawHeader(SQLite::Database& db, FileHeader& header);
std::uint32_t headerSum(const FileHeader& header);
// The next mark of the program's writes after `mark`.
std::uint32_t nextWriteMark(std::uint32_t mark);
// In a write of the connection, before anything else is stored: its first page marked. A write
// that cannot read the file's header is refused as the disk's failure (an SQLite::Exception):
// a mark without the header's sum would tie its log to no file.
void markWrite(SharedConnection& c);

// What the rule reads of a log: whether it holds a transaction the engine would apply, and the
// first page (whole) of each committed transaction that wrote it, in the log's order.
struct LeftLog {
    bool unreadable = false;  // a read of it failed
    bool committed = false;
    std::vector<std::string> firstPages;
};
LeftLog readLeftLog(const std::string& path);

// The file's first page as the rule read it: its header, and the rest of the page where that could
// be read; or a file shorter than a header; or nothing (the read failed).
struct FirstPage {
    enum class Got { Header, TooShort, Failed } got = Got::Failed;
    std::string bytes;
};
FirstPage readFirstPage(SQLite::Database& db);

enum class LogVerdict {
    Stays,       // the file's (or nothing to apply, or a file that is no database): left beside it
    SetAside,    // not the file's, or not to be told apart: moved aside and told
    LeftUnread,  // file and log left as they are, and the file not read: its header could not be
                 // read, or the log could not be moved
};
// The rule itself (see the top of this file), over what was read.
LogVerdict judgeLeftLog(const FirstPage& file, const LeftLog& log);

// Before anything reads the file through `db` (just opened): a log left beside it that the rule
// does not take for the file's is moved into a KEPT- folder, and that is told (run().notices). A
// log another program, or another connection of this one, holds open is left alone (Stays).
// LeftUnread: the caller must not read the file. Without `db`, a connection of its own reads the
// file, only when a log is left. `taken` is told whether `db` now reads a log of committed
// transactions that a run which did not end left beside the file (its records are in no file yet).
LogVerdict setAsideForeignLog(const std::string& path, SQLite::Database& db, bool* taken = nullptr);
LogVerdict setAsideForeignLog(const std::string& path);

}  // namespace platform::db::detail
