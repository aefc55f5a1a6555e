#pragma once
// Where the program's data live and how its text files are read and written.
//
// Paths are written the way the program has always written them: Windows style, with "\"
// (or "/") between the parts, for example Drive & "MORVAK\Bank\Access\ID.MDB". They are
// turned into real paths part by part, each part matched to what is on disk without regard
// to ASCII letter case, because a writer and its reader may spell one file differently.
//
// Text files hold code page 1256 bytes with CR LF line ends, so that a fixed-width record
// keeps one byte per character; the functions here take and give UTF-8 strings.
// Every failure throws platform::RuntimeError with a description that can be shown as is.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

namespace platform::files {

// Name of the program folder under the drive root.
inline constexpr std::string_view kProgramFolderName = "MORVAK";

// The drive root of a normal run: the user's home folder followed by a separator.
std::string defaultDriveRoot();
// `driveRoot` with a trailing separator added when it has none.
std::string normalizeDriveRoot(std::string_view driveRoot);
// Drive root followed by "MORVAK" (no trailing separator).
std::string programFolder(std::string_view driveRoot);

// A real path for a Windows-style path. An absolute path (starting with "/") is matched from
// the file system root; a relative one from the current folder. Each existing part is
// replaced by its spelling on disk; from the first missing part on, the parts keep the
// spelling given. "." parts are dropped and ".." goes one part up.
std::string resolvePath(std::string_view path);
// A real path for `relative` (Windows style, a leading separator allowed) below `base`.
// Throws when `relative` would leave `base` (a ".." part that climbs above it).
std::string resolveUnder(std::string_view base, std::string_view relative);

bool exists(std::string_view path);  // file or folder, matched without regard to case
bool isFolder(std::string_view path);
bool isFile(std::string_view path);

// Creates the folder and any missing folders above it (matched without regard to case).
void createFolders(std::string_view path);

// Appends `line` and CR LF to a text file: open, write, flush, close. A missing file is
// created. A missing folder on the way is created only when it lies inside `createWithin`
// (normally the program folder, which must exist); otherwise it is "Path not found".
void appendLine(std::string_view path, std::string_view line, std::string_view createWithin = {});

// Replaces a whole file with `content` (UTF-8, converted to code page 1256 as it is; line
// ends are the caller's). The bytes go to a temporary file in the same folder, are synced
// and renamed into place: a failure leaves the old file as it was and no partial file.
void writeWholeFile(std::string_view path, std::string_view content, std::string_view createWithin = {});
// The same with each line followed by CR LF.
void writeLines(std::string_view path, const std::vector<std::string>& lines,
                std::string_view createWithin = {});

// The whole file as UTF-8, line ends as they are in the file.
std::string readWholeFile(std::string_view path);
// The lines of the file as UTF-8, without their ends (CR LF, or a lone CR or LF). A final
// line end does not start another line.
std::vector<std::string> readLines(std::string_view path);

}  // namespace platform::files
