#pragma once
// Runs a program as a child process for the benchmarks that time whole runs of the game.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    double milliseconds = 0;  // wall time from the fork to the exit
    long peakKiB = 0;         // the child's peak resident memory (getrusage's maxrss)
};

// Runs `args` (the program first) with stdout to /dev/null; throws unless it exits with 0.
inline ChildRun RunChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " did not exit cleanly");
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            usage.ru_maxrss};
}

}  // namespace bench
