// The program's command line: --help and --version answer and end; one other argument names a
// saved source file that the editor starts with; anything else, and anything beside one of these
// three, is refused with a one-line reason and the usage. All of it is decided before any window
// opens. With no arguments the editor runs as always.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "import/source_reader.h"

enum class CommandAction { RunEditor, ShowHelp, ShowVersion, Refuse, RefuseFile };

struct CommandLine {
    CommandAction action = CommandAction::RunEditor;
    std::string fileArgument;            // the one argument that is not an option, when given
    std::string error;                   // why the command line or its file is refused
    std::optional<SourceContent> opened; // the file's shape, language and name, once read
};

// Reads the arguments after the program's name. Touches no file.
CommandLine ParseCommandLine(int argc, const char* const* argv);
// For a command line that runs the editor and names a file: reads the file into opened, or,
// when it cannot be opened or is not a saved source file, refuses the command line with the
// reader's line.
void OpenFileArgument(CommandLine& command);
// Answers a command line that does not run the editor: help or version on out (exit code 0, or 1
// with one line on err when out cannot take them); the reason and the usage on err, or for a
// refused file the reader's line alone (exit code 2). The exit code is returned.
int AnswerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
