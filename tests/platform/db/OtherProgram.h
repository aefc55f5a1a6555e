#pragma once
// Another program with a database of the tests': a process of its own, made before anything of
// the test opens the file (a connection carried across a fork is the engine's undoing). At each
// request it opens the file, does what is asked and closes it, as the sqlite3 shell or a backup
// tool does; or, holding, keeps it open from its first request to its end.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace dbtest {

class OtherProgram {
public:
    explicit OtherProgram(std::string path, bool holding = false) {
        if (::pipe(ask_) != 0 || ::pipe(answer_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) return;
        sqlite3* db = nullptr;
        char what = 0;
        std::string text;
        while (::read(ask_[0], &what, 1) == 1 && what != 'q' && readText(text)) {
            int rc = db ? SQLITE_OK : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(db, 5000);
                rc = what == 'b' ? backup(db, text)
                                 : sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
            }
            if (!holding) {
                sqlite3_close(db);
                db = nullptr;
            }
            const char ok = rc == SQLITE_OK ? 'y' : 'n';
            if (::write(answer_[1], &ok, 1) != 1) break;
        }
        sqlite3_close(db);
        ::_exit(0);
    }
    // Its statements; whether they went through.
    bool run(const std::string& sql) { return ask('s', sql); }
    // The engine's backup of the file, as a connection reads it, into a new file at `target`.
    bool backupTo(const std::string& target) { return ask('b', target); }
    // Ended as a power cut ends it: a holding program's log stays beside the file, unfolded.
    void cut() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~OtherProgram() {
        const char quit = 'q';
        if (pid_ > 0 && ::write(ask_[1], &quit, 1) == 1) ::waitpid(pid_, nullptr, 0);
        for (int fd : {ask_[0], ask_[1], answer_[0], answer_[1]})
            if (fd >= 0) ::close(fd);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    bool ask(char what, const std::string& text) {
        const auto size = static_cast<std::uint32_t>(text.size());
        char ok = 0;
        return ::write(ask_[1], &what, 1) == 1 && ::write(ask_[1], &size, sizeof size) == sizeof size &&
               ::write(ask_[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
               ::read(answer_[0], &ok, 1) == 1 && ok == 'y';
    }
    bool readText(std::string& text) const {
        std::uint32_t size = 0;
        if (::read(ask_[0], &size, sizeof size) != sizeof size) return false;
        text.assign(size, '\0');
        for (std::size_t got = 0; got < size;) {
            const ssize_t n = ::read(ask_[0], text.data() + got, size - got);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }
    static int backup(sqlite3* from, const std::string& target) {
        sqlite3* to = nullptr;
        int rc = sqlite3_open(target.c_str(), &to);
        if (rc == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
            rc = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            if (copy) sqlite3_backup_finish(copy);
        }
        sqlite3_close(to);
        return rc;
    }
    int ask_[2] = {-1, -1}, answer_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace dbtest
