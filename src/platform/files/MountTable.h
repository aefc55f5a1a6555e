#pragma once
// The disks and shares mounted below the program folder, as the kernel's mount table
// (/proc/self/mountinfo) names them, and the rule by which one found there now is the one its
// place had when the program found its folder. Only platform/files (and its tests) read this.
//
// A share unmounted and mounted again (a reconnect, an automount that expired while idle) gets a
// new mount id, and a network share possibly a new device number; before Linux 6.8 another disk
// put in its place may take its old id, and a new memory disk a gone one's device number: what
// stays is what the table names it by, its source, its type, the folder of the source mounted
// (another folder of one disk bound there is another mount) and where it is mounted.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files::detail {

// What the mount table calls a mount, apart from where it is: one disk or share mounted again
// bears the same.
struct MountName {
    std::string source;
    std::string fstype;
    std::string root;  // the folder of the source mounted ("/" for its whole)
    bool operator==(const MountName&) const = default;
};

// A row of the mount table.
struct MountRow {
    std::uint64_t id = 0;      // the table's own (reused once the mount is gone)
    std::uint64_t parent = 0;  // the mount it is mounted on
    std::string point;         // where, as this process sees it
    MountName name;
};
// A line of /proc/self/mountinfo read ("id parent major:minor root point options [tags] - fstype
// source options", with "\ooo" escapes); nothing for a line that is not one.
std::optional<MountRow> parseMountRow(std::string_view line);
// The mount table of this process now.
std::vector<MountRow> mountTable();

// How the layer asks the kernel which mount a file is on: statx (the never-reused id from Linux
// 6.8, the table's before, none before 5.8), a descriptor's line in /proc/self/fdinfo, and the
// mount table. The kernel's own, unless a test puts in the answers of an older kernel.
struct MountQueries {
    int (*statx)(int dirFd, const char* path, int flags, unsigned int mask, struct statx* out);
    // The table's id of the mount of `fd`'s file, as /proc/self/fdinfo says it.
    std::optional<std::uint64_t> (*fdinfoMount)(int fd);
    std::vector<MountRow> (*table)();
};
// The kernel's own answers.
const MountQueries& kernelMountQueries();
// Those asked now.
const MountQueries& mountQueries();
// `queries` asked from now on in the place of the kernel (nullptr: the kernel again); set before
// the program folder is, and never while another thread writes.
void setMountQueriesForTests(const MountQueries* queries);
// How many times this process has read its mount table (for the tests that count them).
std::uint64_t mountTableReads();

// A disk (or a folder bound) mounted below the program folder when the program found the folder:
// where, below it, and which mount it was.
struct Mount {
    std::string rel;
    // The kernel's id of it: the mount itself where the kernel never gives an id again (Linux 6.8
    // on); before, nothing holds it, and the next mount may take it once it is gone.
    std::uint64_t id = 0;
    MountName name;
    // The automount trigger (type autofs) found at that place: what the automounter mounts on it
    // is the place's own, whenever it comes.
    std::optional<MountName> trigger;
};
// The mount found at `rel` below `folder` in `table` at the start: its top one, `topId` (the
// table's id of the mount the place shows, when the kernel says it), and the trigger beneath;
// nothing when the place shows a mount of a folder above it, which hides what is mounted there.
std::optional<Mount> mountFoundAt(const std::string& rel, const std::string& folder,
                                  std::optional<std::uint64_t> topId, const std::vector<MountRow>& table);

// Whether `now`, a row of `table`, the mount of a file found at or below the place of `start`
// (below `folder`, the program folder's real path now), is the mount that place had at the start:
// the same disk or share mounted there again, the trigger found there, or what the automounter
// mounted on that trigger (at its place, or below it for a map of several).
bool ownMount(const Mount& start, std::string_view folder, const MountRow& now,
              const std::vector<MountRow>& table);

}  // namespace platform::files::detail
