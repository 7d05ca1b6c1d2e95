// Parsing and answering the command line. Options come first, "--" ends them; at most one other
// argument is taken, the file to open, which is read before any window opens so that a file the
// editor cannot start with opens none.
#include "shell/command_line.h"

#include <string_view>

#include "import/open_source.h"

const char* const ProgramVersion = "Rasterkin Cursor Editor 1.00";

namespace {

constexpr const char* UsageLine = "Usage: cursor-editor [--help | --version | FILE]\n";

constexpr const char* HelpText =
    "Paints 16x16 mouse-pointer shapes and saves their 32 mask words as Pascal, C, Fortran\n"
    "or BASIC source. With no arguments it opens the editor in a window; Save writes into\n"
    "the current directory.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  FILE       start with the shape, language and name of a .PAS, .C, .FOR or .BAS\n"
    "             file that Save wrote (an addition: the original program read no files)\n"
    "\n"
    "Keys (an addition; letters, Enter, Esc and Backspace act only in the name field):\n"
    "  arrows          move the keyboard's cell (the first shows it at the top left)\n"
    "  Space           paint the keyboard's cell      1 2 3 4   Black White Transp Invert\n"
    "  Ctrl+Z          undo                           Ctrl+Y, Ctrl+Shift+Z   redo\n"
    "  Alt+H, Alt+V    mirror left-right, top-bottom  Alt+R, Alt+L   turn right, left\n"
    "  Shift+arrows    shift the shape one cell, wrapping round\n"
    "  Alt+1 to Alt+4  Pascal, C, Fortran, Basic      F2        type the name\n"
    "  Ctrl+S          Save     Alt+C  Clear     Alt+T  Test (Alt+T again ends it)\n"
    "  Ctrl+Q          Exit, asking nothing\n"
    "\n"
    "Example: cursor-editor ARROW.C\n"
    "\n"
    "See cursor-editor(1).\n";

void Refuse(CommandLine& command, const std::string& error) {
    if (command.action != CommandAction::Refuse) {
        command.action = CommandAction::Refuse;
        command.error = error;
    }
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    bool wantsHelp = false;
    bool wantsVersion = false;
    bool optionsEnded = false;
    int fileArguments = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            wantsHelp = true;
        } else if (!optionsEnded && argument == "--version") {
            wantsVersion = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            Refuse(command, "unknown option '" + std::string(argument) + "'");
        } else if (argument.empty()) {
            Refuse(command, "empty file name ''");
        } else if (++fileArguments == 1) {
            command.fileArgument = argument;
        } else {
            Refuse(command, "more than one argument: '" + std::string(argument) + "'");
        }
    }
    if (command.action == CommandAction::Refuse) {
        return command;
    }
    if (wantsHelp) {
        command.action = CommandAction::ShowHelp;
    } else if (wantsVersion) {
        command.action = CommandAction::ShowVersion;
    }
    return command;
}

void OpenFileArgument(CommandLine& command) {
    if (command.action != CommandAction::RunEditor || command.fileArgument.empty()) {
        return;
    }
    SourceContent content{};
    std::string message;
    if (OpenSourceFile(command.fileArgument, content, message)) {
        command.opened = content;
    } else {
        command.action = CommandAction::RefuseFile;
        command.error = message;
    }
}

int AnswerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err) {
    switch (command.action) {
    case CommandAction::ShowHelp:
        std::fputs(UsageLine, out);
        std::fputs(HelpText, out);
        return 0;
    case CommandAction::ShowVersion:
        std::fprintf(out, "%s\n", ProgramVersion);
        return 0;
    case CommandAction::Refuse:
        std::fprintf(err, "cursor-editor: %s\n", command.error.c_str());
        std::fputs(UsageLine, err);
        return 2;
    case CommandAction::RefuseFile:
        std::fprintf(err, "%s\n", command.error.c_str());
        return 2;
    case CommandAction::RunEditor:
        break;
    }
    return 0;
}
