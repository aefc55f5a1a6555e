#pragma once
// What an older kernel answers about mounts, put in the files layer's place of the machine's own
// (call it in a child of the test's, OwnMounts.h: the answers stay with that process).
//
// Before Linux 6.8 statx gives only the mount table's id, which the kernel gives again once its
// mount is gone; before 5.8 statx gives no mount id at all and /proc/self/fdinfo is asked. Here the
// table's ids are given again as harshly as such a kernel may: a mount met where another was, once
// that one is gone (neither in the table nor held by a descriptor of this process), takes its id:
// a disk put in a share's place is told with the share's id. The machine's own kernel reuses its
// ids too, but only where no other mount on the machine took the freed one first.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/MountTable.h"

#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

namespace testsupport {

enum class Kernel {
    IdsNeverReused,  // Linux 6.8 on: statx gives an id never given again as well
    IdsReused,       // 5.8 to 6.7: the table's id only
    IdsInProcOnly,   // before 5.8: statx gives none; /proc/self/fdinfo the table's
};

struct KernelCase {
    Kernel kernel;
    const char* name;
};
inline constexpr KernelCase kKernels[] = {{Kernel::IdsNeverReused, "IdsNeverReused"},
                                          {Kernel::IdsReused, "IdsReused"},
                                          {Kernel::IdsInProcOnly, "IdsInProcOnly"}};

namespace olderkernel {

namespace detail = platform::files::detail;

// A mount as the machine's kernel calls it, and the id it is told by here.
struct Given {
    std::uint64_t id = 0;
    std::string point;
    detail::MountName name;
};

struct State {
    Kernel kernel = Kernel::IdsNeverReused;
    std::map<std::uint64_t, Given> given;         // by the machine's id
    std::map<std::string, std::uint64_t> lastAt;  // a place: the machine's id of the last mount met there
    std::uint64_t fresh = 1u << 24;
};
inline State state;

// The machine's ids of the mounts the descriptors of this process hold.
inline std::set<std::uint64_t> heldByDescriptors() {
    std::set<std::uint64_t> held;
    DIR* dir = ::opendir("/proc/self/fdinfo");
    if (!dir) return held;
    const int own = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.' || std::atoi(e->d_name) == own) continue;
        if (auto id = detail::kernelMountQueries().fdinfoMount(std::atoi(e->d_name))) held.insert(*id);
    }
    ::closedir(dir);
    return held;
}

// The id told for the machine's `real`, as the table stands in `table` (the machine's rows).
inline std::uint64_t told(std::uint64_t real, const std::vector<detail::MountRow>& table) {
    const detail::MountRow* row = nullptr;
    for (const detail::MountRow& r : table)
        if (r.id == real) row = &r;
    auto known = state.given.find(real);
    if (!row) return known != state.given.end() ? known->second.id : real;
    if (known != state.given.end() && known->second.point == row->point && known->second.name == row->name)
        return known->second.id;
    // Met for the first time (or the machine gave a gone mount's id to another).
    std::optional<std::set<std::uint64_t>> held;
    auto live = [&](std::uint64_t id) {
        if (id == real) return true;
        for (const detail::MountRow& r : table)
            if (r.id == id) return true;
        if (!held) held = heldByDescriptors();
        return held->count(id) > 0;
    };
    // Whether a mount standing now, other than this one, is told by `id`.
    auto taken = [&](std::uint64_t id) {
        for (const auto& [other, g] : state.given)
            if (other != real && g.id == id && live(other)) return true;
        return id != real && live(id) && state.given.count(id) == 0;
    };
    std::uint64_t id = real;
    if (auto last = state.lastAt.find(row->point); last != state.lastAt.end()) {
        const auto before = state.given.find(last->second);
        if (before != state.given.end() && (last->second == real || !live(last->second)) &&
            !taken(before->second.id))
            id = before->second.id;
    }
    if (id == real && taken(id)) id = state.fresh++;
    state.given[real] = {id, row->point, row->name};
    state.lastAt[row->point] = real;
    return id;
}

inline int statx(int dirFd, const char* path, int flags, unsigned int mask, struct statx* out) {
    const unsigned int ids = STATX_MNT_ID | STATX_MNT_ID_UNIQUE;
    if (state.kernel == Kernel::IdsReused && (mask & ids) != 0) mask = (mask & ~ids) | STATX_MNT_ID;
    if (state.kernel == Kernel::IdsInProcOnly) mask &= ~ids;
    const int rc = detail::kernelMountQueries().statx(dirFd, path, flags, mask, out);
    if (rc != 0) return rc;
    if (state.kernel == Kernel::IdsInProcOnly) {
        out->stx_mask &= ~ids;
        out->stx_mnt_id = 0;
    }
    if ((out->stx_mask & STATX_MNT_ID_UNIQUE) == 0 && (out->stx_mask & STATX_MNT_ID) != 0)
        out->stx_mnt_id = told(out->stx_mnt_id, detail::kernelMountQueries().table());
    return 0;
}

inline std::optional<std::uint64_t> fdinfoMount(int fd) {
    const std::optional<std::uint64_t> id = detail::kernelMountQueries().fdinfoMount(fd);
    if (!id) return id;
    return told(*id, detail::kernelMountQueries().table());
}

inline std::vector<detail::MountRow> table() {
    std::vector<detail::MountRow> rows = detail::kernelMountQueries().table();
    const std::vector<detail::MountRow> real = rows;
    for (detail::MountRow& r : rows) {
        r.id = told(r.id, real);
        r.parent = told(r.parent, real);
    }
    return rows;
}

inline const detail::MountQueries queries{statx, fdinfoMount, table};

}  // namespace olderkernel

// The table's id of the mount at `place` as the files layer is told it now.
inline std::uint64_t toldMountAt(const std::string& place) {
    const int fd = ::open(place.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return 0;
    const std::optional<std::uint64_t> id = platform::files::detail::mountQueries().fdinfoMount(fd);
    ::close(fd);
    return id.value_or(0);
}

// The files layer asks `kernel`'s answers from now on in this process.
inline void askKernel(Kernel kernel) {
    olderkernel::state = {};
    olderkernel::state.kernel = kernel;
    platform::files::detail::setMountQueriesForTests(&olderkernel::queries);
}

}  // namespace testsupport
