#pragma once
// A test's body run in a child process with a mount namespace of its own: the mounts it makes are
// gone with it, and the machine's own are never touched.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace testsupport {

// Thrown by a body that finds it cannot mount here: the test is skipped, not failed.
struct NoMountsHere : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs `body` in the child; it returns what went wrong ("" for nothing), and the test fails with
// that. Where no mount namespace (or no mount) can be had, the test is skipped with the reason.
inline void inOwnMounts(const std::function<std::string()>& body) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        auto tell = [&](const std::string& what, int code) {
            (void)!::write(ends[1], what.data(), what.size());
            ::_exit(code);
        };
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            tell(std::string("no mount namespace here: ") + std::strerror(errno), 2);
        std::string problems;
        try {
            problems = body();
        } catch (const NoMountsHere& e) {
            tell(e.what(), 2);
        } catch (const std::exception& e) {
            problems = std::string("failed: ") + e.what();
        }
        tell(problems, problems.empty() ? 0 : 1);
    }
    ::close(ends[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << told;
    EXPECT_EQ(WEXITSTATUS(status), 0) << told;
}

}  // namespace testsupport
