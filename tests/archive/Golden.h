#pragma once
// Golden files of the archive tests and byte-exact comparison with written files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace archivetest {

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string golden(const std::string& name) {
    return readBytes(std::filesystem::path(ARCHIVE_GOLDEN_DIR) / name);
}

}  // namespace archivetest
