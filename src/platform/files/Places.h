#pragma once
// What the writes and the resolver of platform/files share; nothing outside it uses this.
#include <sys/types.h>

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
std::string joinPath(const std::string& folder, std::string_view name);
std::string parentOf(const std::string& path);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The program folder for this event: the folder held since it was first found, at its path
// (in any letter case) now. `fd` is the held descriptor; `path` its present spelling.
struct Root {
    bool confined = false;  // writes are confined to a program folder
    bool present = false;   // and that folder stands at its path
    int fd = -1;
    dev_t device = 0;
    std::string path;
    std::string spelled;  // as the program spelled it when it was set
};
// Found once in an event; outside one at each call, the answer standing until the next call.
const Root& rootNow();
// `path` (resolved or not) below the program folder: the part after it, "" for the folder itself.
std::optional<std::string> belowRoot(std::string_view path, const Root& root);

// A path on disk, and whether every part of it exists (resolvePath's answer).
struct Spelled {
    std::string path;
    bool complete = true;
};
Spelled spell(std::string_view path);

// Above zero while a PlacesFoundOnce lives on this thread.
extern thread_local int eventDepth;
// The spellings found in this event forgotten: each path is looked up afresh.
void forgetSpellings();

}  // namespace platform::files::detail
