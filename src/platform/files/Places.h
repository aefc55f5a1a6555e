#pragma once
// What the writes and the resolver of platform/files share; nothing outside it uses this.
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/MountTable.h"

namespace platform::files::detail {

bool isSeparator(char c);
// Throws for a path with a control character (NUL included) in it.
void refuseControlCharacters(std::string_view path);
// The parts of `path` as views into it (after refuseControlCharacters).
std::vector<std::string_view> splitParts(std::string_view path);
// The same into `parts` (emptied first), whose room is used again.
void splitParts(std::string_view path, std::vector<std::string_view>& parts);
std::string joinPath(const std::string& folder, std::string_view name);
std::string parentOf(const std::string& path);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Whether `rel` (below the program folder) is `top` or lies below it, ignoring letter case.
bool atOrBelow(std::string_view rel, std::string_view top);

// A descriptor closed with its scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closed now, its failure told (a write's last chance to report the disk's).
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

using Mounts = std::shared_ptr<const std::vector<Mount>>;

// The program folder for this event: the folder held since it was first found, at its path
// (in any letter case) now. `fd` is the held descriptor; `path` its present spelling.
struct Root {
    bool confined = false;     // writes are confined to a program folder
    bool present = false;      // and that folder stands at its path
    bool mountedOver = false;  // another disk mounted over it, or its own taken away, since
    int fd = -1;
    std::string path;
    std::string spelled;  // as the program spelled it when it was set
    std::uint64_t mount = 0;
    Mounts mounts;  // those below it, as they stood when it was found
};

// The mount a descriptor's file is on (never reused, where the kernel can say so); 0 when the
// kernel cannot say.
std::uint64_t mountOf(int fd);
// The mounts below the folder `real` (a path with no link on its way) as they stand now.
std::vector<Mount> mountsBelow(const std::string& real);

// Where the kernel says a descriptor's file is now ("" when it cannot say, or it is gone).
std::string placeOf(int fd);
// The real place of `path`: the links of the part of it that exists followed, the missing rest
// appended as it is ("" when not even its top can be found).
std::string realPlace(const std::string& path);

// `rel` below the program folder opened as `flags` asks, -1 with errno when it cannot be: EXDEV
// for a way that leaves the folder or crosses a mount that was not there when the folder was
// found (or is gone since), and then refusedMount() names that mount's place.
int openBeneath(const Root& root, const std::string& rel, int flags, mode_t mode = 0);
// The place of the mount the last openBeneath of this thread refused, "" when it refused none.
const std::string& refusedMount();
// The mount table read in this event and the mounts judged by it forgotten.
void forgetMounts();
// Whether the opens are checked by the program instead of by the kernel's openat2.
bool opensChecked();
// The kernel asked again whether it has openat2 (a new program folder).
void askKernelAgain();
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
