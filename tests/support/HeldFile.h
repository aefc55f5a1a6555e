#pragma once
// Another program holding a database file whole: a connection of its own in an exclusive
// transaction, until letGo() or the end of its scope.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace testsupport {

class HeldFile {
public:
    HeldFile() = default;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { letGo(); }

    void hold(const std::string& path) {
        letGo();
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void letGo() {
        if (!other_) return;
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }

private:
    sqlite3* other_ = nullptr;
};

}  // namespace testsupport
