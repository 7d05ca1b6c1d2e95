// Parsing and answering the command line. Options come first, "--" ends them; at most one other
// argument is taken, the file to open, which is read before any window opens so that a file the
// editor cannot start with opens none.
#include "shell/command_line.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "import/open_source.h"
#include "model/program_title.h"
#include "model/shown_text.h"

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
    "Example: cursor-editor ARROW.C\n"
    "\n"
    "See cursor-editor(1).\n";

void Refuse(CommandLine& command, const std::string& error) {
    if (command.action != CommandAction::Refuse) {
        command.action = CommandAction::Refuse;
        command.error = error;
    }
}

// The answer is the program's whole output: one that did not reach its file (a full disk, a
// closed pipe) is a failure, as for the GNU tools.
int FinishAnswer(std::FILE* out, std::FILE* err) {
    if (std::fflush(out) == 0 && std::ferror(out) == 0) {
        return 0;
    }
    const int error = errno;
    std::fprintf(err, "cursor-editor: write error: %s\n", std::strerror(error));
    return 1;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    bool optionsEnded = false;
    // The usage takes one of --help, --version and a file, and nothing beside it.
    int taken = 0;
    CommandAction action = CommandAction::RunEditor;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (isOption && argument != "--help" && argument != "--version") {
            Refuse(command, "unknown option '" + ShownFileName(argument) + "'");
        } else if (argument.empty()) {
            Refuse(command, "empty file name ''");
        } else if (++taken > 1) {
            Refuse(command, "more than one argument: '" + ShownFileName(argument) + "'");
        } else if (isOption) {
            action = argument == "--help" ? CommandAction::ShowHelp : CommandAction::ShowVersion;
        } else {
            command.fileArgument = argument;
        }
    }
    if (command.action != CommandAction::Refuse) {
        command.action = action;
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
        return FinishAnswer(out, err);
    case CommandAction::ShowVersion:
        std::fwrite(ProgramTitle.data(), 1, ProgramTitle.size(), out);
        std::fputc('\n', out);
        return FinishAnswer(out, err);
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
