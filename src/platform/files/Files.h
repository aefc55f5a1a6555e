#pragma once
// Where the program's data live and how its text files are read and written.
//
// Paths are written the way the program has always written them: Windows style, with "\"
// (or "/") between the parts, for example Drive & "MORVAK\Bank\Access\ID.MDB". They are
// turned into real paths part by part, each part matched to what is on disk without regard
// to ASCII letter case, because a writer and its reader may spell one file differently; the
// program's own folders as it makes them first (setOwnFolders).
//
// Text files hold code page 1256 bytes with CR LF line ends, so that a fixed-width record
// keeps one byte per character; the functions here take and give UTF-8 strings.
// Every failure throws platform::RuntimeError with a description that can be shown as is.
//
// Writes confined to the program folder (setWriteRoot) are opened or made from a descriptor of
// that folder with the kernel's RESOLVE_BENEATH: a way that leaves it is refused at the open
// itself, with no check apart from it; so is a way over a disk mounted below it since the
// program found it, or where a disk mounted then was taken away (Beneath.cpp); the same disk or
// share mounted there again is the folder's again (MountTable.h). What the layer keeps:
// - for the run, that descriptor, taken when the folder first exists, and the mounts below it
//   then, as the mount table named them; at each event (below) it is compared with the folder at
//   its path, and a write is refused while it is not there;
// - within one event (a PlacesFoundOnce: a save, a commit), the folder so found, the
//   spellings found on disk (a name found missing only while its folder stands as it was), and
//   the mount table, read at most once, with the mounts judged by it.
// Nothing else, and nothing from one event to the next.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

namespace platform::files {

// A write refused for its way: a link that leads out of the program folder, or a disk mounted on
// the way since the program found its folder (or one mounted then taken away).
class WayRefused : public platform::RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// Name of the program folder under the drive root.
inline constexpr std::string_view kProgramFolderName = "MORVAK";

// The drive root of a normal run: the user's home folder followed by a separator.
std::string defaultDriveRoot();
// `driveRoot` with a trailing separator added when it has none.
std::string normalizeDriveRoot(std::string_view driveRoot);
// Drive root followed by "MORVAK" (no trailing separator).
std::string programFolder(std::string_view driveRoot);

// A real path for a Windows-style path. A path with a control character (NUL included) is
// refused ("Bad file name or number"). An absolute path (starting with "/") is matched from
// the file system root; a relative one from the current folder. Each existing part is
// replaced by its spelling on disk; from the first missing part on, the parts keep the
// spelling given. "." parts are dropped and ".." goes one part up.
std::string resolvePath(std::string_view path);
// A real path for `relative` (Windows style, a leading separator allowed) below `base`.
// Throws when `relative` would leave `base` (a ".." part that climbs above it).
std::string resolveUnder(std::string_view base, std::string_view relative);

// The folders the program makes below the program folder, as it spells them ("Bank/Access"):
// asked in another letter case, they are looked for in that spelling first, then as asked, before
// any other spelling. A constant of the program, set once.
void setOwnFolders(std::vector<std::string> folders);

bool exists(std::string_view path);  // file or folder, matched without regard to case
bool isFolder(std::string_view path);
bool isFile(std::string_view path);

// Creates the folder and any missing folders above it (matched without regard to case).
// None is made through a link out of the write root (setWriteRoot).
void createFolders(std::string_view path);

// Appends `line` and CR LF to a text file: open, write, flush, close. A missing file is
// created. A missing folder on the way is created only when it lies inside `createWithin`
// (normally the program folder, which must exist); otherwise it is "Path not found".
// A file that does not end in CR LF (a line cut off by a signal or a power cut) is first
// cut back to its last CR LF, and onUnfinishedLineCut is told.
void appendLine(std::string_view path, std::string_view line, std::string_view createWithin = {});

// Replaces a whole file with `content` (UTF-8, converted to code page 1256 as it is; line
// ends are the caller's). The bytes go to a temporary file (temporaryTemplate) in the same
// folder, are synced and renamed into place: a failure leaves the old file as it was and
// no partial file. Through a symbolic link the link's target is replaced, not the link.
void writeWholeFile(std::string_view path, std::string_view content, std::string_view createWithin = {});
// The same with each line followed by CR LF.
void writeLines(std::string_view path, const std::vector<std::string>& lines,
                std::string_view createWithin = {});

// Throws what a write of `path` (an append or a whole-file write) would throw for its place:
// a missing folder that could not be created inside `createWithin`, a folder in the file's
// place, a file or folder the program may not write, a link out of the write root, a file
// with another name. Writes nothing.
void checkWritable(std::string_view path, std::string_view createWithin = {});
// The same for an append (appendLine): a file that is there is written in place, so its folder
// need not take a new name.
void checkAppendable(std::string_view path, std::string_view createWithin = {});

// Throws what a write in place of `path` would throw for its links: the file, followed
// through its symbolic links, outside the write root, or a file that has another name (a
// hard link). The rule for the databases, which their engine writes in place. Writes nothing,
// and opens the file only by a descriptor whose close leaves the engine's locks alone.
void checkLinks(std::string_view path);
// Throws what checkLinks throws for a file that leads out of the write root only (a second
// name inside it is no refusal here): the rule for opening a database at all, whose engine
// keeps its companion files beside the file a link leads to.
void checkLinkOut(std::string_view path);

// The refusal of a disk mounted on the way to `path` since the program found its folder (or over
// the folder itself), or of the one mounted there then taken away or replaced: the file at the path
// is hidden by it, not gone, and is found again once the disk there at the start is back. "" when
// no mount stands on its way (the file may be there or not). Writes nothing, opens nothing but by
// O_PATH.
std::string mountOnWay(std::string_view path);

// One event of the program (a save, a commit), on its thread: the program folder is compared
// with the folder at its path once, at its first use, and the spellings found on disk and the
// mounts judged by the mount table are kept until it ends. Events may nest; the outermost one's
// end forgets everything.
class PlacesFoundOnce {
public:
    PlacesFoundOnce();
    ~PlacesFoundOnce();
    PlacesFoundOnce(const PlacesFoundOnce&) = delete;
    PlacesFoundOnce& operator=(const PlacesFoundOnce&) = delete;
    // Everything the events under way on this thread hold and have found let go, as at their
    // end: the program waits for the observer (a notice, a modal window, a chooser), who may take
    // a share away meanwhile. What an event does after the wait is found afresh.
    static void letGo();
};

// Makes a file that is not there yet with `bytes` as they are, whole or not at all (written
// aside and renamed into place, never over a file that appeared meanwhile: that is a refusal).
void writeNewFile(std::string_view path, std::string_view bytes);
// Makes the one folder `path` in its existing folder; false when a name `path` is there already.
bool makeFolder(std::string_view path);
// Moves the file `from` to `to` (a name in an existing folder), both flushed in their folders.
void moveFile(std::string_view from, std::string_view to);

// Removes a file; a missing file is no failure.
void removeFile(std::string_view path);

// The whole file as UTF-8, line ends as they are in the file.
std::string readWholeFile(std::string_view path);
// The lines of the file as UTF-8, without their ends (CR LF, or a lone CR or LF). A final
// line end does not start another line.
std::vector<std::string> readLines(std::string_view path);

// Writes (appends, whole-file writes, removals, folders made) are confined to this folder:
// one whose file, followed through its symbolic links, lies outside it is refused, and so
// is a write in place into a file that has another name (a hard link). Empty: not confined.
// A file or folder without any write permission is read-only for every write.
// The root is the folder itself, not its spelling: renamed in letter case while the program
// runs, it is the same root under its present spelling (a folder not yet made, once it
// exists). A folder renamed to another name is not followed.
void setWriteRoot(std::string_view folder);
// The folder writes are confined to, as a real path ("" when they are not confined).
std::string writeRoot();

// The description of a write of `path` that failed with the system error `err`: the disk
// full, the file-size limit (with its value), a read-only medium, file or folder.
std::string writeFailure(int err, const std::string& path);

// A write beyond the file-size limit then fails, naming the limit, instead of ending
// the program in the middle of a line.
void ignoreFileSizeSignal();

// The temporary neighbour of `path` for a whole-file write or a database creation, as a
// template for mkstemp or mkdtemp: ".NAME.morvak-tmp-XXXXXX" in the same folder.
std::string temporaryTemplate(std::string_view path);
// True for a name of exactly that form after mkstemp, or one of SQLite's companions of
// such a name ("-wal", "-shm", "-journal"); never for any other hidden file.
bool isTemporaryName(std::string_view name);

// Removes, below `folder`, the temporary files of interrupted whole-file writes and
// database creations (isTemporaryName). Returns their paths.
std::vector<std::string> removeLeftoverTemporaries(std::string_view folder);

// Told when an append cut an unfinished line off the end of a file.
extern std::function<void(const std::string& path, std::uintmax_t bytesCut)> onUnfinishedLineCut;

// A seam for tests of failures: when set, it is called with the real path before every
// write of these functions (appends, whole-file writes, removals) and once more halfway
// through an append; it may throw (a failing disk) or end the process (a power cut).
enum class WritePoint { Before, Halfway };
extern std::function<void(const std::string& path, WritePoint point)> writeFaultForTests;
// The writes checked as on a kernel without openat2: the way walked by the program, part by part.
extern std::atomic<bool> withoutOpenat2ForTests;
// Called on that way after each part of it is opened, with its place below the program folder.
extern std::function<void(const std::string& rel)> checkedStepForTests;

}  // namespace platform::files
