// Running part of a test in a forked child: the child may become an unprivileged user or take
// a resource limit without touching the test runner, and its standard error comes back.
#pragma once

#include <cstdio>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t NobodyId = 65534;

// Root ignores permissions, so a root child becomes nobody; any other user stays. False when
// the change of user failed.
inline bool BecomeNobodyIfRoot() {
    if (geteuid() != 0) {
        return true;
    }
    return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

struct ChildResult {
    int status; // the child's exit status, or -1 when it did not end normally
    std::string errors;
};

// Runs body() in a child; what it returns is the child's exit status.
template <typename Body>
ChildResult RunInChild(Body body) {
    int errorPipe[2];
    if (pipe(errorPipe) != 0) {
        return {-1, "no pipe"};
    }
    std::fflush(stdout);
    std::fflush(stderr);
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
    for (ssize_t count; (count = read(errorPipe[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, static_cast<size_t>(count));
    }
    close(errorPipe[0]);
    int wait = 0;
    if (waitpid(child, &wait, 0) != child || !WIFEXITED(wait)) {
        return {-1, errors};
    }
    return {WEXITSTATUS(wait), errors};
}
