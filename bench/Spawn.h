#pragma once
// A program started as the desktop starts it, for the benchmarks that time a whole process: its
// drive root in HOME, what it prints read to its end.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "FirstDrawing.h"

extern char** environ;

namespace bench {

struct Finished {
    bool ok = false;        // started, and ended with 0
    long long startNs = 0;  // the monotonic clock just before the spawn
    long long endNs = 0;    // and once it had ended
    std::string out;        // what it printed
};

// Runs `argv` (argv[0] found on PATH) to its end, with HOME=`home` when one is given.
inline Finished runToEnd(std::vector<std::string> argv, const std::string& home = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (home.empty() || std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
    if (!home.empty()) env.push_back("HOME=" + home);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);

    Finished f;
    int out[2];
    if (::pipe(out) != 0) return f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    f.startNs = monotonicNs();
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buf[256];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        f.out.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    f.ok = spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    f.endNs = monotonicNs();
    return f;
}

}  // namespace bench
