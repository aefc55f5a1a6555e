#pragma once
// What the writes and the resolver of platform/files share; nothing outside it uses this.
#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files::detail {

bool isSeparator(char c);
// Throws for a path with a control character (NUL included) in it.
void refuseControlCharacters(std::string_view path);
// The parts of `path` as views into it (after refuseControlCharacters).
std::vector<std::string_view> splitParts(std::string_view path);
bool nameExists(const std::string& path);
std::string joinPath(const std::string& folder, std::string_view name);
std::string parentOf(const std::string& path);

// A folder as it was when something was found in it, and what was found.
struct FoundPlace {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{}, statusChanged{};
    std::string real;

    bool standsAsIn(const struct stat& folder) const {
        return device == folder.st_dev && inode == folder.st_ino && changed.tv_sec == folder.st_mtim.tv_sec &&
               changed.tv_nsec == folder.st_mtim.tv_nsec && statusChanged.tv_sec == folder.st_ctim.tv_sec &&
               statusChanged.tv_nsec == folder.st_ctim.tv_nsec;
    }
};

// What an answer kept from one event to the next rests on: a folder standing where it is, and,
// when `name` is given, no name spelled so (letter case aside when `caseless`) made, taken
// away or moved in it.
struct KeptNeed {
    std::string folder;
    std::string name;
    bool caseless = false;
};
// Each folder on the way to `folder`, itself included, standing where it is.
std::vector<KeptNeed> foldersStanding(const std::string& folder);
// The answer kept for `key` ("" when none, or the kernel tells of nothing). A look-up whose
// answer is to be kept begins after this call.
std::string findKept(const std::string& key);
// `answer` (not "") for `key`, found by a look-up begun after findKept(key), kept until the
// kernel tells of a change that `needs` name; not kept when a folder of them was not watched
// already when the look-up began.
void keepAnswer(const std::string& key, const std::string& answer, const std::vector<KeptNeed>& needs);
// The entry of `folder` spelled like `name` letter case aside (the exact spelling first, else
// the first in byte order; "" when there is none) from its names as kept; nothing when they are
// not kept.
std::optional<std::string> keptEntry(const std::string& folder, std::string_view name);
// All the names of `folder`, listed after the last findKept on this thread, kept for keptEntry.
void keepNames(const std::string& folder, std::vector<std::string> listed);
// At the end of a thread's event: the next one reads the kernel's news again.
void keptEventEnded();

// Whether `folder` is the folder the program's writes are confined to, or inside it.
bool insideWriteRoot(std::string_view folder);

// Above zero while a PlacesFoundOnce lives on this thread.
extern thread_local int placesKept;
// The spellings and missing names kept while one lived, forgotten when the last ends.
void forgetSpellings();

}  // namespace platform::files::detail
