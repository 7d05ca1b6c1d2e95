// Running the compilers and the programs they build: a shell command in a directory, with no
// input and a minute at most, its output and errors together.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct CommandResult {
    int status;
    std::string output;
};

inline CommandResult RunIn(const std::string& dir, const std::string& command) {
    std::string quoted;
    for (const char ch : command) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    const std::string full =
        "cd '" + dir + "' && timeout 60 sh -c '" + quoted + "' </dev/null 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::string output;
    char buffer[512];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, count);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
