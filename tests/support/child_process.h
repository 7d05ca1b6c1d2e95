// Running part of a test in a forked child: the child may become an unprivileged user or take
// a resource limit without touching the test runner, and its standard error comes back. A child
// that runs past its time limit is killed.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

constexpr uid_t NobodyId = 65534;

// Root ignores permissions, so a root child becomes nobody, a member of the given groups too;
// any other user stays. False when the change of user failed.
inline bool BecomeNobodyIfRoot(const std::vector<gid_t>& groups = {}) {
    if (geteuid() != 0) {
        return true;
    }
    return setgroups(groups.size(), groups.data()) == 0 && setgid(NobodyId) == 0 &&
           setuid(NobodyId) == 0;
}

struct ChildResult {
    int status; // the child's exit status, or -1 when it did not end normally
    std::string errors;
    std::chrono::milliseconds took{0}; // from the fork to the end of its standard error
};

// Runs body() in a child; what it returns is the child's exit status.
template <typename Body>
ChildResult RunInChild(Body body, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    using Clock = std::chrono::steady_clock;
    int errorPipe[2];
    if (pipe(errorPipe) != 0) {
        return {-1, "no pipe"};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        return {-1, "no fork"};
    }
    if (child == 0) {
        close(errorPipe[0]);
        dup2(errorPipe[1], STDERR_FILENO);
        const int status = body();
        std::fflush(stderr);
        _exit(status);
    }
    close(errorPipe[1]);
    std::string errors;
    char buffer[512];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(start + limit - Clock::now());
        pollfd ready = {errorPipe[0], POLLIN, 0};
        const int got = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (got < 0) {
            continue;
        }
        if (got == 0) {
            kill(child, SIGKILL);
            errors += "(killed at the time limit)";
            break;
        }
        const ssize_t count = read(errorPipe[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        errors.append(buffer, static_cast<size_t>(count));
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    close(errorPipe[0]);
    int wait = 0;
    if (waitpid(child, &wait, 0) != child || !WIFEXITED(wait)) {
        return {-1, errors, took};
    }
    return {WEXITSTATUS(wait), errors, took};
}
