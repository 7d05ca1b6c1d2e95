// The program's command line: --help and --version answer and end; one other argument names a
// saved source file or a cursor file that the editor starts with, or, after --export FORMAT with
// its --size and --output, the file whose shape is written as a cursor file without any window,
// or after --install-theme NAME the file whose shape becomes a cursor theme; --uninstall-theme
// NAME takes no file; anything else,
// and anything beside one of these, is refused with a one-line reason and the usage. A format or
// size the export does not take, and a file that is not a saved source file, are refused in one
// line alone. All of it is decided before any window opens or any file is written. With no
// arguments the editor runs as always.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include <vector>

#include "export/cursor_files.h"
#include "import/source_reader.h"

enum class CommandAction {
    RunEditor,
    ShowHelp,
    ShowVersion,
    Export,
    InstallTheme,
    UninstallTheme,
    Refuse,
    RefuseInOneLine
};

struct CommandLine {
    CommandAction action = CommandAction::RunEditor;
    std::string fileArgument;            // the one argument that is not an option, when given
    std::string error;                   // why the command line or its file is refused
    std::optional<SourceContent> opened; // the file's shape, language and name, once read
    const CursorFormatInfo* exportFormat = nullptr; // what --export writes
    std::vector<int> exportSizes;                   // its sizes, smallest first
    std::string exportPath;                         // --output's, when given
    std::string themeName; // --install-theme's or --uninstall-theme's, a plain folder name
};

// Reads the arguments after the program's name. Touches no file.
CommandLine ParseCommandLine(int argc, const char* const* argv);
// For a command line that runs the editor or exports and names a file: reads the file into
// opened (import/shape_file.h: a saved source file or a cursor file), or, when it cannot be
// opened or is neither, refuses the command line with the reader's line.
void OpenFileArgument(CommandLine& command);
// The file --export writes: --output's PATH, or the opened file's base name and the format's
// extension in the current directory.
std::string ExportFilePath(const CommandLine& command);
// What the opened cursor file could not give exactly, its lines on err; nothing when it gave all.
void ReportOpenedNote(const CommandLine& command, std::FILE* err);
// Answers a command line that does not run the editor: help or version on out (exit code 0, or 1
// with one line on err when out cannot take them); the export (export_command.h); the reason
// and the usage on err, or for a refused format, size or file the one line alone (exit code 2).
// The exit code is returned.
int AnswerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
