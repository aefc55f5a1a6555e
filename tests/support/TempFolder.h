#pragma once
// A temporary folder of its own for a test, removed with everything in it at the end; the pure
// tests use it without the scripted host.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("morvak-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    // The folder left to the end of the test program: removed with it, not now.
    void keepToTheEnd() {
        struct AtExit {
            std::vector<std::filesystem::path> paths;
            ~AtExit() {
                std::error_code ec;
                for (const auto& p : paths) std::filesystem::remove_all(p, ec);
            }
        };
        static AtExit left;
        left.paths.push_back(std::move(path));
        path.clear();
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

}  // namespace testsupport
