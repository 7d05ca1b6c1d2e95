// A command line answered as the program answers it, with what it writes on standard output and
// standard error caught in files of their own.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"

struct Answer {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string ReadBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(ch);
    }
    std::fclose(file);
    return text;
}

inline Answer AnswerOf(const CommandLine& command) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int exitCode = AnswerCommandLine(command, out, err);
    return {exitCode, ReadBack(out), ReadBack(err)};
}

// The command line parsed, its file read and answered, as the program does.
inline Answer RunCommand(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "cursor-editor");
    CommandLine command = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    OpenFileArgument(command);
    return AnswerOf(command);
}
