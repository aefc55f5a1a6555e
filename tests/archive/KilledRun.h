#pragma once
// A run of the program ended by kill -9, as a power cut ends it: in a child process, at the end
// of its steps or at the first page a fold of a database's log writes into the file; and
// another program that opens a database while the program holds it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace archivetest {

// The end of a run as a power cut makes it: nothing more of it runs.
[[noreturn]] inline void killNow() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);  // not reached
}

// Runs `steps` in a child process, which they end by killNow() (or a fold cut) while the program
// still runs. False when the child ended otherwise.
inline bool killedRun(const std::function<void()>& steps) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            steps();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The engine's files, each handed to the system's own, except that a write into the database
// named `name` (a fold of its log: in log mode nothing else writes it) ends the process once it
// is made. Set in the child process of a killed run, before the program opens the file.
namespace foldcut {

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool cuts;
};

inline sqlite3_vfs* system = nullptr;
inline sqlite3_vfs vfs{};
inline sqlite3_io_methods methods{};
inline std::string name;

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int open(sqlite3_vfs*, sqlite3_filename path, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = system->xOpen(system, path, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
    const std::string p = path ? path : "";
    file->cuts = (flags & SQLITE_OPEN_MAIN_DB) != 0 && p.size() > name.size() &&
                 p.compare(p.size() - name.size() - 1, std::string::npos, "/" + name) == 0;
    return rc;
}

inline void cutFoldsOf(const std::string& database) {
    name = database;
    system = sqlite3_vfs_find(nullptr);
    vfs = *system;
    vfs.zName = "foldcut";
    vfs.pNext = nullptr;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    vfs.xOpen = open;
    methods.iVersion = 3;
    methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), b, n, at);
    };
    methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        const int rc = real(f)->pMethods->xWrite(real(f), b, n, at);
        if (reinterpret_cast<File*>(f)->cuts) ::kill(::getpid(), SIGKILL);
        return rc;
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        return real(f)->pMethods->xTruncate(real(f), n);
    };
    methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
        return real(f)->pMethods->xFileSize(real(f), n);
    };
    methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    };
    methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    methods.xShmUnmap = [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
        return real(f)->pMethods->xFetch(real(f), at, n, p);
    };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), at, p);
    };
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace foldcut

// Another program with a database of the program's: made before the program's run (it shares
// nothing of the run's process), it opens the file when asked, runs its statements and closes
// it, as the sqlite3 shell or a backup tool does.
class AnotherProgram {
public:
    AnotherProgram(const std::string& path, bool readOnly, const std::string& sql) {
        if (::pipe(ask_) != 0 || ::pipe(answer_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) return;
        char what = 0;
        while (::read(ask_[0], &what, 1) == 1 && what == 'g') {
            sqlite3* db = nullptr;
            int rc = sqlite3_open_v2(path.c_str(), &db,
                                     readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(db, 5000);
                rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            }
            sqlite3_close(db);
            const char ok = rc == SQLITE_OK ? 'y' : 'n';
            if (::write(answer_[1], &ok, 1) != 1) break;
        }
        ::_exit(0);
    }
    // Its open, statements and close; whether they went through.
    bool act() {
        const char go = 'g';
        char ok = 0;
        return ::write(ask_[1], &go, 1) == 1 && ::read(answer_[0], &ok, 1) == 1 && ok == 'y';
    }
    ~AnotherProgram() {
        const char quit = 'q';
        if (pid_ > 0 && ::write(ask_[1], &quit, 1) == 1) ::waitpid(pid_, nullptr, 0);
        for (int fd : {ask_[0], ask_[1], answer_[0], answer_[1]})
            if (fd >= 0) ::close(fd);
    }
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

private:
    int ask_[2] = {-1, -1}, answer_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace archivetest
