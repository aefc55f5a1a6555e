#pragma once
// Other processes taking and dropping record locks on files of their own, as busy programs beside
// the program do: the system's table of locks changes all the while, and runs over many pages.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testsupport {

class LockTraffic {
public:
    // `processes` of them, each with a file of its own in `folder`. Made before the test opens any
    // database: a child carries nothing of the engine.
    LockTraffic(const std::string& folder, int processes) {
        for (int n = 0; n < processes; ++n) {
            const pid_t child = ::fork();
            if (child == 0) churn(folder + "/traffic-" + std::to_string(n));
            if (child > 0) children_.push_back(child);
        }
    }
    ~LockTraffic() {
        for (pid_t child : children_) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    LockTraffic(const LockTraffic&) = delete;
    LockTraffic& operator=(const LockTraffic&) = delete;

private:
    [[noreturn]] static void churn(const std::string& file) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(1);
        auto lock = [fd](short type, off_t at) {
            struct flock l {};
            l.l_type = type;
            l.l_whence = SEEK_SET;
            l.l_start = at;
            l.l_len = 1;
            ::fcntl(fd, F_SETLK, &l);
        };
        // Locks enough for pages of the table, every other one taken and dropped in turn.
        constexpr int kLocks = 120;
        for (int i = 0; i < kLocks; ++i) lock(F_RDLCK, 4 * i);
        for (int i = 0;; i = (i + 1) % kLocks) {
            lock(F_UNLCK, 4 * i + 2);
            lock(F_WRLCK, 4 * i + 2);
            lock(F_UNLCK, 4 * i);
            lock(F_RDLCK, 4 * i);
        }
    }
    std::vector<pid_t> children_;
};

}  // namespace testsupport
