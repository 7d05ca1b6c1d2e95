// Starting, stopping and reading the measured program through /proc.
#include "probe_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Children are made with fork and exec, and whoever takes a pid from Spawn must also reap it, as
// RunAndWait and Stop do. The /proc readers open their file anew at each call, so figures have to
// be read before Stop. CpuTicks gives a running total: callers subtract two readings and hand the
// difference to CpuPercent.
pid_t Spawn(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached when execvp fails; _exit keeps the child from flushing stdio buffers copied from
        // the parent.
        _exit(127);
    }
    return pid;
}

void RunAndWait(const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args);
    waitpid(pid, nullptr, 0);
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in brackets can itself hold spaces and brackets, so fields are counted from the
    // last one.
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return 0;
    }
    // Skips the bracket and a space, so the first word read is field 3.
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::atol(field.c_str());
        }
    }
    return ticks;
}

double CpuPercent(long ticks, double seconds) {
    // At 100 ticks a second, 50 ticks over 2 s give 25; several busy threads can pass 100.
    return 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

long StatusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::atol(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}
