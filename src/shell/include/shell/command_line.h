// The program's command line: --help and --version answer and end; anything else is refused with
// a one-line reason and the usage, before any window opens. With no arguments the editor runs.
#pragma once

#include <cstdio>
#include <string>

enum class CommandAction { RunEditor, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
    CommandAction action = CommandAction::RunEditor;
    std::string fileArgument; // the one argument that is not an option, when given
    std::string error;        // why the command line is refused
};

extern const char* const ProgramVersion;

// Reads the arguments after the program's name.
CommandLine ParseCommandLine(int argc, const char* const* argv);
// Answers a command line that does not run the editor: help or version on out (exit code 0), or
// the reason and the usage on err (exit code 2). The exit code is returned.
int AnswerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
