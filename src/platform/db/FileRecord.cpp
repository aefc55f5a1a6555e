// The record of what the run knows of each database file, and its moves.
#include "platform/db/FileRecord.h"

#include <sys/stat.h>

#include "platform/db/RecordSourceParts.h"

namespace platform::db::detail {

Run& run() {
    // Never destroyed: a check aside may still run on its thread when the process ends.
    static Run* r = new Run;
    return *r;
}

// Identity, size and change time of a file: any write, replacement or change of mode
// gives another stamp. "" for a file that is missing.
std::string stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) +
           " " + std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

std::string logStampOf(const std::string& path) {
    struct stat st {};
    if (::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0) return "";
    return stampOf(path + "-wal");
}

Seen seenNow(const std::string& path) {
    const FileRecord* f = run().find(path);
    return {stampOf(path), logStampOf(path), f ? f->writes() : 0, f ? f->holdsBegun() : 0};
}

bool leftOpen(const std::string& path) {
    struct stat st {};
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

namespace {

// Which file stands at the path ("" for none): another file put in its place is another.
std::string identityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

}  // namespace

bool FileRecord::checkedAgainAtEnd() const { return written() || !sound_ || *sound_ != stampOf(path_); }

bool FileRecord::opens() {
    std::string identity = identityOf(path_);
    if (identity_) {
        if (*identity_ == identity) return false;
        identity_ = std::move(identity);
        if (hold_ == Hold::Damaged) hold_ = Hold::None;
        return true;
    }
    identity_ = std::move(identity);
    if (!trusted_ || *trusted_ != stampOf(path_) || leftOpen(path_)) return true;
    sound_ = trusted_;
    return false;
}

void FileRecord::letGo(std::string notice) {
    letGo_ = std::move(notice);
    ++holds_;
    if (owing_) oweWhatTheRunAdded(true);
    owedUntilFolded_.clear();
    heldAtEnd_.clear();
}

void FileRecord::markSound(const std::string& stamp) {
    sound_ = stamp;
    // A read the disk failed before is over: the file's log is folded again as usual.
    if (hold_ == Hold::Unreadable) {
        hold_ = Hold::None;
        releaseLogs(path_);
    }
    unreadableTold_ = false;
}

void FileRecord::markDamaged(SQLite::Database* db) {
    hold_ = Hold::Damaged;
    ++holds_;
    // Stored before a check it did not wait for found the damage: held for the backup.
    if (owing_) oweWhatTheRunAdded(true, true);
    keepLogs(path_, db);
}

void FileRecord::beginHold(SQLite::Database* db) {
    // Every failed read, and a log changed under a check, begins a hold: a check begun before it
    // does not speak for the file.
    ++holds_;
    if (hold_ != Hold::Unreadable) {
        hold_ = Hold::Unreadable;
        oweRunsRecords(path_);
    }
    sound_.reset();
    keepLogs(path_, db);
}

bool FileRecord::holdUnreadable(SQLite::Database* db) {
    beginHold(db);
    return !std::exchange(unreadableTold_, true);
}

void FileRecord::checkAnswered(Whole whole, const Seen& began) {
    if (whole == Whole::Sound) passed_ = began;
    if (whole == Whole::Unreadable) unreadableChecked_ = true;
}

bool FileRecord::checkHeldOnce() noexcept {
    if (hold_ != Hold::Unreadable || unreadableChecked_) return false;
    unreadableChecked_ = true;
    return true;
}

bool FileRecord::takeCheckAfterWrite(const Seen& now) {
    checkOwed_ = false;
    // Damaged: the end vouches for nothing of it. Gone, or checked as it is: nothing to check.
    // Held unreadable: checked once in the run (checkHeldAside), never after each save. Owing what
    // the run adds: the next start checks it (owesAtEnd).
    return hold_ == Hold::None && !now.file.empty() && !passedAs(now) && !owesAtEnd();
}

void FileRecord::added(std::int64_t key, const std::string& table, const std::vector<std::string>& fields,
                       std::vector<std::string> values, bool owed) {
    addedTable_ = table;
    added_[key] = Added{fields, std::move(values), owed};
}

namespace {

bool sameStat(dev_t device, ino_t inode, off_t size, const timespec& changed, const struct stat& st) {
    return device == st.st_dev && inode == st.st_ino && size == st.st_size &&
           changed.tv_sec == st.st_mtim.tv_sec && changed.tv_nsec == st.st_mtim.tv_nsec;
}

}  // namespace

const OwedLines* FileRecord::owedAsRead(const struct stat& st) const {
    if (!owedRead_ || !sameStat(owedRead_->device, owedRead_->inode, owedRead_->size, owedRead_->changed, st))
        return nullptr;
    return &owedRead_->lines;
}

OwedLines& FileRecord::owedRead(const struct stat& st, OwedLines lines) {
    owedRead_ = OwedRead{st.st_dev, st.st_ino, st.st_size, st.st_mtim, std::move(lines)};
    return owedRead_->lines;
}

OwedLines* FileRecord::owedAppended(const struct stat& before, const struct stat& after) {
    if (!owedRead_ ||
        !sameStat(owedRead_->device, owedRead_->inode, owedRead_->size, owedRead_->changed, before)) {
        owedRead_.reset();
        return nullptr;
    }
    owedRead_->device = after.st_dev;
    owedRead_->inode = after.st_ino;
    owedRead_->size = after.st_size;
    owedRead_->changed = after.st_mtim;
    return &owedRead_->lines;
}

void Run::writeBegins(const std::string& path) {
    file(path).noteWrite();
    for (AsideCheck& c : aside)
        if (c.afterWrite && c.path == path) c.stop->store(true);
}

void Run::counted(const std::string& path, int by) {
    checks_ += static_cast<std::size_t>(by);
    file(path).counted(by);
}

}  // namespace platform::db::detail
