#pragma once
// A failing disk under a database: a page of the file zeroed, one that the log beside it does
// not hold (the engine would read that page from the log and never see the damage); or a sector
// that reads back wrong, or not at all, with nothing written and no time of the file changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/db/RecordSource.h"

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

// The leaves of `table` (or of an index) in the file, in the order of their pages.
inline std::vector<std::int64_t> leavesOf(const std::string& file, const std::string& table) {
    SQLite::Database d("file:" + file + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    SQLite::Statement q(d, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno");
    q.bind(1, table);
    std::vector<std::int64_t> pages;
    while (q.executeStep()) pages.push_back(q.getColumn(0).getInt64());
    return pages;
}

// A leaf page of the records of `table` from the middle of the file: a run that shows the last
// record, adds one after it and looks for a record by its key never reads it.
inline std::int64_t middleLeafOf(const std::string& file, const std::string& table = "KASHF") {
    const std::vector<std::int64_t> pages = leavesOf(file, table);
    EXPECT_GT(pages.size(), 4u) << file;
    return pages.empty() ? 2 : pages[pages.size() / 2];
}

// A varint of the engine's file format at `at`, which it moves past.
inline std::uint64_t varint(const std::string& bytes, std::size_t& at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 9 && at < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[at++]);
        if (i == 8) return v << 8 | b;
        v = v << 7 | (b & 0x7f);
        if (!(b & 0x80)) break;
    }
    return v;
}

// The page `page` of the file as it stands.
inline std::string pageBytes(const std::string& file, std::int64_t page) {
    return fileBytes(file).substr(static_cast<std::size_t>((page - 1) * kDiskPage), kDiskPage);
}

// A number of two bytes of a page.
inline std::size_t twoBytes(const std::string& bytes, std::size_t at) {
    return std::size_t{static_cast<unsigned char>(bytes[at])} << 8 |
           static_cast<unsigned char>(bytes[at + 1]);
}

// The text of the first entry of a leaf of an index on one text field.
inline std::string firstIndexKey(const std::string& file, std::int64_t page) {
    const std::string bytes = pageBytes(file, page);
    std::size_t at = twoBytes(bytes, 8);
    varint(bytes, at);  // the size of the entry
    const std::size_t record = at;
    const std::uint64_t header = varint(bytes, at);
    const std::uint64_t type = varint(bytes, at);
    if (type < 13 || type % 2 == 0) return "";
    return bytes.substr(record + header, (type - 13) / 2);
}

// The keys (rowids) of the records a leaf of a table holds.
inline std::set<std::int64_t> rowidsOnLeaf(const std::string& file, std::int64_t page) {
    const std::string bytes = pageBytes(file, page);
    std::set<std::int64_t> rowids;
    for (std::size_t i = 0; i < twoBytes(bytes, 3); ++i) {
        std::size_t at = twoBytes(bytes, 8 + 2 * i);
        varint(bytes, at);  // the size of the record
        rowids.insert(static_cast<std::int64_t>(varint(bytes, at)));
    }
    return rowids;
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

// Pages of files gone bad on the disk while they live: every read of one by the engine, on any
// thread and through any descriptor of the file, gives zeros or fails (EIO), or fails every other
// time; `times` reads, or all (-1), after the first `spared` reads, which read as they are (a check
// that met the page before it failed). Nothing is written, and no time of a file changes. One at a
// time.
class BadSector {
public:
    enum class Reads { Zeros, Fail, FailEveryOther };
    struct Page {
        std::string file;
        std::int64_t page = 0;
        Reads how = Reads::Fail;
        int times = -1;
        int spared = 0;
    };
    BadSector(const std::string& file, std::int64_t page, Reads how, int times = -1)
        : BadSector(std::vector<Page>{{file, page, how, times}}) {}
    explicit BadSector(const std::vector<Page>& pages) : sectors_(pages.size()) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            struct stat st {};
            EXPECT_EQ(::stat(pages[i].file.c_str(), &st), 0) << pages[i].file;
            Sector& s = sectors_[i];
            s.device = st.st_dev;
            s.inode = st.st_ino;
            s.from = (pages[i].page - 1) * kDiskPage;
            s.how = pages[i].how;
            s.left = pages[i].times;
            s.spared = pages[i].spared;
        }
        platform::db::diskReadFaultForTests = [this](int fd, std::int64_t at, std::size_t size) {
            using platform::db::DiskRead;
            struct stat of {};
            bool statted = false;
            for (Sector& s : sectors_) {
                if (at + static_cast<std::int64_t>(size) <= s.from || at >= s.from + kDiskPage) continue;
                if (!statted && ::fstat(fd, &of) != 0) return DiskRead::AsIs;
                statted = true;
                if (of.st_dev != s.device || of.st_ino != s.inode) continue;
                if (s.spared.fetch_sub(1) > 0) continue;
                if (s.how == Reads::FailEveryOther && s.reads++ % 2 == 1) continue;
                if (!s.takeOne()) continue;
                ++met_;
                return s.how == Reads::Zeros ? DiskRead::Zeros : DiskRead::Fails;
            }
            return DiskRead::AsIs;
        };
    }
    ~BadSector() { platform::db::diskReadFaultForTests = nullptr; }
    BadSector(const BadSector&) = delete;
    BadSector& operator=(const BadSector&) = delete;
    // How many reads it spoilt.
    int met() const { return met_; }

private:
    struct Sector {
        dev_t device = 0;
        ino_t inode = 0;
        std::int64_t from = 0;
        Reads how = Reads::Fail;
        std::atomic<int> left{-1};
        std::atomic<int> reads{0};
        std::atomic<int> spared{0};
        bool takeOne() {
            for (int n = left.load(); n != -1;) {
                if (n == 0) return false;
                if (left.compare_exchange_weak(n, n - 1)) break;
            }
            return true;
        }
    };
    std::vector<Sector> sectors_;
    std::atomic<int> met_{0};
};

}  // namespace testsupport
