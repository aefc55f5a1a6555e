#pragma once
// A failing disk under a database: a page of the file zeroed, one that the log beside it does
// not hold (the engine would read that page from the log and never see the damage).
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr std::int64_t kDiskPage = 4096;

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pages a log holds, by the page numbers of its frames.
inline std::set<std::int64_t> pagesInLog(const std::string& log) {
    auto word = [&](std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(log.data()) + at;
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
    };
    std::set<std::int64_t> pages;
    if (log.size() < 32) return pages;
    const std::size_t frame = 24 + word(8);
    for (std::size_t at = 32; at + frame <= log.size(); at += frame) pages.insert(word(at));
    return pages;
}

// The pages of the file's tables and indexes but the first, the file read alone, in order.
inline std::vector<std::int64_t> pagesInUse(const std::string& file) {
    SQLite::Database d("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    SQLite::Statement q(d, "SELECT pageno FROM dbstat WHERE pageno > 1 ORDER BY pageno");
    std::vector<std::int64_t> pages;
    while (q.executeStep()) pages.push_back(q.getColumn(0).getInt64());
    return pages;
}

inline void zeroPage(const std::string& file, std::int64_t page) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * kDiskPage);
    const std::string zeros(kDiskPage, '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Which of the pages in use that the log does not hold.
enum class PageOfFile { First, Middle, Last };

inline void zeroPageNotInLog(const std::string& file, PageOfFile which) {
    const std::set<std::int64_t> logged = pagesInLog(fileBytes(file + "-wal"));
    std::vector<std::int64_t> pages;
    for (std::int64_t page : pagesInUse(file))
        if (!logged.count(page)) pages.push_back(page);
    ASSERT_FALSE(pages.empty()) << "the log holds every page of " << file;
    const std::size_t at = which == PageOfFile::First    ? 0
                           : which == PageOfFile::Middle ? pages.size() / 2
                                                         : pages.size() - 1;
    zeroPage(file, pages[at]);
}

}  // namespace testsupport
