#pragma once
// The record locks this process holds on a file, read where the kernel keeps them with the file:
// the fdinfo of each of the process's descriptors of it. The system's table (/proc/locks) is no
// measure of it: it is read a page at a time, each page from the count the last one ended at, so
// a lock another process drops meanwhile moves the rest up, and one of them is never shown.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline int locksHeldOn(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return 0;
    int held = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        // stat, never open: the close of a descriptor of the file would drop the very locks.
        struct stat st {};
        if (::stat(fd.path().c_str(), &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino)
            continue;
        // Each lock taken through this descriptor, and still this process's own.
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        for (std::string line; std::getline(info, line);)
            if (line.starts_with("lock:")) ++held;
    }
    return held;
}

}  // namespace testsupport
