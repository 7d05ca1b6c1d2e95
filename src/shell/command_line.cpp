// Parsing and answering the command line. Options come first, "--" ends them; at most one other
// argument is taken, the file to open, export or install, which is read before any window opens
// so that a file the editor cannot start with opens none. --export, --size, --output,
// --install-theme and --uninstall-theme take the next argument, or what follows their "=", as
// their value.
#include "shell/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "answer_output.h"
#include "export/theme_folder.h"
#include "export_command.h"
#include "import/open_source.h"
#include "model/program_title.h"
#include "model/shown_text.h"
#include "theme_command.h"

namespace {

// Turns argv into one CommandLine value and later answers it. ParseCommandLine collects the raw
// option values, then checks how they combine, and CheckExport resolves the format and sizes last.
// OpenFileArgument comes next, because an export answered by AnswerCommandLine reads the opened
// content. A parsing error is not printed where it is found: it is stored as the command's action
// and text, and AnswerCommandLine picks the stream and exit code from that action.
constexpr const char* UsageLine =
    "Usage: cursor-editor [--help | --version | FILE | --export FORMAT [--size N]... [--output "
    "PATH] FILE | --install-theme NAME FILE | --uninstall-theme NAME]\n";

// Printed straight after UsageLine, so it does not repeat the usage. The sizes and bracketed
// defaults are plain text here, so a change to the format table has to be copied by hand.
constexpr const char* HelpText =
    "Paints 16x16 mouse-pointer shapes and saves their 32 mask words as Pascal, C, Fortran\n"
    "or BASIC source. With no arguments it opens the editor in a window; Save writes into\n"
    "the current directory.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  FILE       start with the shape, language and name of a .PAS, .C, .FOR or .BAS\n"
    "             file that Save wrote (an addition: the original program read no files),\n"
    "             or the shape, hot spot and name of a cursor file, known by its content:\n"
    "             .cur, .ico, .ani (first frame), Xcursor, PNG, .xbm with its _mask.xbm,\n"
    "             the SDL header --export writes; its 16-pixel image, else a multiple of\n"
    "             16 reduced, else the nearest sampled; under half alpha clear, else black\n"
    "             or white by lightness; Save writes source beside it, never over it\n"
    "\n"
    "  --export FORMAT  write FILE's shape and hot spot as a cursor file, open no window:\n"
    "                   cur      Windows cursor, sizes 16 32 48 64 96 128 (32 48 64)\n"
    "                   xcursor  Xcursor file, the same sizes (16 24 32 48 64 96)\n"
    "                   xbm      X bitmap and its _mask.xbm, 16 (xsetroot -cursor)\n"
    "                   png      RGBA image, one size and its double as NAME@2x.png\n"
    "                            (32 64); prints the CSS line\n"
    "                   sdl      C header for SDL_CreateCursor, 16\n"
    "                   theme    the cursor theme of --install-theme as a folder NAME/\n"
    "                            in a .tar, the xcursor sizes\n"
    "  --size N         a size to write instead of the defaults in brackets; repeatable\n"
    "  --output PATH    the file to write; FILE's base name and the format's extension in\n"
    "                   the current directory when not given\n"
    "Only cur and sdl keep Invert; the others write it black and say so.\n"
    "\n"
    "  --install-theme NAME  install FILE's shape as the ordinary pointer of the cursor\n"
    "                   theme NAME in ~/.local/share/icons, the theme in use giving the\n"
    "                   other pointers, and print the command that selects it\n"
    "  --uninstall-theme NAME  remove the theme NAME that --install-theme installed\n"
    "\n"
    "Keys (an addition; letters, Enter, Esc and Backspace act only in the name field):\n"
    "  arrows          move the keyboard's cell (the first shows it at the top left)\n"
    "  Space           paint the keyboard's cell      1 2 3 4   Black White Transp Invert\n"
    "  Ctrl+Z          undo                           Ctrl+Y, Ctrl+Shift+Z   redo\n"
    "  Alt+H, Alt+V    mirror left-right, top-bottom  Alt+R, Alt+L   turn right, left\n"
    "  Shift+arrows    shift the shape one cell, wrapping round\n"
    "  Alt+1 to Alt+4  Pascal, C, Fortran, Basic      F2        type the name\n"
    "  Shift+F10, Menu set or take away the hot spot at the keyboard's cell\n"
    "  Ctrl+S          Save     Alt+C  Clear     Alt+T  Test (Alt+T again ends it)\n"
    "  Ctrl+Q          Exit, asking nothing\n"
    "\n"
    "Example: cursor-editor ARROW.C\n"
    "Export:  cursor-editor --export cur --size 32 --size 64 ARROW.C\n"
    "Convert: cursor-editor --export xcursor arrow.cur\n"
    "Theme:   cursor-editor --install-theme rasterkin ARROW.C\n"
    "\n"
    "See cursor-editor(1).\n";

// The first error wins: with "--bogus --size" the unknown option is told, and the missing value
// found after it changes nothing.
void Refuse(CommandLine& command, const std::string& error) {
    if (command.action != CommandAction::Refuse) {
        command.action = CommandAction::Refuse;
        command.error = error;
    }
}

// Stores the text through Refuse, then switches the action so that the usage is not printed with
// it. That branch prints the error as it stands, so the program's name is put in front here.
// Callers reach this only while no refusal is stored; otherwise the older text would be kept under
// the new action.
void RefuseInOneLine(CommandLine& command, const std::string& error) {
    Refuse(command, "cursor-editor: " + error);
    command.action = CommandAction::RefuseInOneLine;
}

std::string SizeList(const std::vector<int>& sizes) {
    std::string list;
    for (const int size : sizes) {
        // The list is empty only before the first size, so 16, 32 and 48 give "16, 32, 48" with no
        // comma at either end.
        list += (list.empty() ? "" : ", ") + std::to_string(size);
    }
    return list;
}

// The format and sizes once every argument is read: the defaults when no size is given.
void CheckExport(CommandLine& command, std::string_view formatName,
                 const std::vector<std::string_view>& sizeArguments) {
    command.exportFormat = CursorFormatNamed(formatName);
    // The null format stays in the command, and the refusal is what keeps the export code from
    // dereferencing it.
    if (command.exportFormat == nullptr) {
        RefuseInOneLine(command, "unknown format '" + ShownFileName(formatName) +
                                     "': cur, xcursor, xbm, png, sdl or theme");
        return;
    }
    const CursorFormatInfo& format = *command.exportFormat;
    const std::string formatText(format.name);
    for (const std::string_view argument : sizeArguments) {
        // Sizes are compared as decimal text, so "032", "+32" and "32px" match nothing, and no
        // number too large for an int has to be parsed.
        const auto size = std::find_if(format.sizes.begin(), format.sizes.end(),
                                       [&](int s) { return std::to_string(s) == argument; });
        if (size == format.sizes.end()) {
            RefuseInOneLine(command, formatText + " takes the sizes " + SizeList(format.sizes) +
                                         ", not '" + ShownFileName(argument) + "'");
            return;
        }
        // exportSizes holds the sizes accepted so far, so a repeat is caught at its second
        // appearance.
        if (std::count(command.exportSizes.begin(), command.exportSizes.end(), *size) > 0) {
            RefuseInOneLine(command, "size " + std::to_string(*size) + " given twice");
            return;
        }
        command.exportSizes.push_back(*size);
    }
    // The order of the --size options does not matter, and the test for a double below needs the
    // smaller size first: 64 then 32 becomes 32, 64 and passes.
    std::sort(command.exportSizes.begin(), command.exportSizes.end());
    const std::vector<int>& sizes = command.exportSizes;
    // For a format that allows a double, 32 with 64 passes, while 32 with 48 is refused below.
    const bool withDouble = format.doubled && sizes.size() == 2 && sizes[1] == 2 * sizes[0];
    if (!format.manySizes && sizes.size() > 1 && !withDouble) {
        RefuseInOneLine(command,
                        formatText + (format.doubled ? " takes one size, or one and its double"
                                                     : " takes one size"));
        return;
    }
    // A bad size has returned by now, so an empty list means that no --size was given.
    if (command.exportSizes.empty()) {
        command.exportSizes = format.defaults;
    }
}

} // namespace

// Reads every argument even after an error, since Refuse keeps the first one. The checks on
// combinations wait until the loop ends, so options may come in any order and before or after the
// file.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    bool optionsEnded = false;
    // The usage takes one of --help, --version and a file, and nothing beside it.
    int taken = 0;
    // Kept apart from command.action, which may already hold a refusal; the two are joined at the
    // end only if nothing was refused.
    CommandAction action = CommandAction::RunEditor;
    // The options' values, checked once all are read.
    std::optional<std::string_view> formatName;
    std::vector<std::string_view> sizeArguments;
    std::optional<std::string_view> outputPath;
    std::optional<std::string_view> installName;
    std::optional<std::string_view> uninstallName;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is too short to be an option and is taken as a file name. After "--" every
        // argument is one, so "-- -x.c" opens "-x.c".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        // "--size=32" gives "--size"; with no "=" the find returns npos and substr keeps the whole
        // argument.
        const std::string_view optionName = argument.substr(0, argument.find('='));
        const bool takesValue =
            isOption &&
            (optionName == "--export" || optionName == "--size" || optionName == "--output" ||
             optionName == "--install-theme" || optionName == "--uninstall-theme");
        if (takesValue) {
            std::string_view value;
            // The name is shorter than the argument only when there is an "=". So "--output=" has
            // an empty value and does not swallow the next argument.
            if (optionName.size() < argument.size()) {
                value = argument.substr(optionName.size() + 1);
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like: "--output --help" names a
                // file "--help". Advancing i keeps the loop from reading it a second time.
                value = argv[++i];
            } else {
                Refuse(command, "option '" + std::string(optionName) + "' needs a value");
                continue;
            }
            // --size has no slot of its own and would land on uninstallName here, so it must be
            // tested first below.
            std::optional<std::string_view>& slot = optionName == "--export"   ? formatName
                                                    : optionName == "--output" ? outputPath
                                                    : optionName == "--install-theme"
                                                        ? installName
                                                        : uninstallName;
            if (optionName == "--size") {
                // Repeats are allowed at this point; CheckExport refuses equal sizes once the
                // format is known.
                sizeArguments.push_back(value);
            } else if (slot.has_value()) {
                Refuse(command, "option '" + std::string(optionName) + "' given twice");
            } else {
                slot = value;
            }
        } else if (!optionsEnded && argument == "--") {
            // Only the first "--" ends the options; a second one is taken as a file name.
            optionsEnded = true;
        } else if (isOption && argument != "--help" && argument != "--version") {
            // The whole argument is compared, not the part before "=", so "--help=x" is unknown
            // too.
            Refuse(command, "unknown option '" + ShownFileName(argument) + "'");
        } else if (argument.empty()) {
            // Refused here because an empty fileArgument later stands for no file at all.
            Refuse(command, "empty file name ''");
        } else if (++taken > 1) {
            // The count covers --help, --version and the file together, so "--help ARROW.C" is
            // refused as well as two files.
            Refuse(command, "more than one argument: '" + ShownFileName(argument) + "'");
        } else if (isOption) {
            action = argument == "--help" ? CommandAction::ShowHelp : CommandAction::ShowVersion;
        } else {
            command.fileArgument = argument;
        }
    }
    const bool exporting = formatName.has_value();
    // The one of --export, --install-theme and --uninstall-theme given, if any.
    const char* mode = exporting       ? "--export"
                       : installName   ? "--install-theme"
                       : uninstallName ? "--uninstall-theme"
                                       : nullptr;
    const int modes =
        int(exporting) + int(installName.has_value()) + int(uninstallName.has_value());
    const std::optional<std::string_view> themeName = installName ? installName : uninstallName;
    // The order of these tests matters: once more than one mode is ruled out, the later branches
    // can name the single mode given. Refuse leaves an error from the loop in place, whatever is
    // found here.
    if (!exporting && (outputPath || !sizeArguments.empty())) {
        Refuse(command, std::string(outputPath ? "--output" : "--size") + " belongs to --export");
    } else if (modes > 1) {
        // With all three given this reads "--export with '--install-theme'"; with the two theme
        // options it names --uninstall-theme second.
        Refuse(command, std::string(mode) + " with '" +
                            (exporting && installName ? "--install-theme" : "--uninstall-theme") +
                            "'");
    } else if (mode != nullptr && action != CommandAction::RunEditor) {
        Refuse(command,
               std::string(mode) + " with '" +
                   std::string(action == CommandAction::ShowHelp ? "--help" : "--version") + "'");
    } else if ((exporting || installName) && command.fileArgument.empty()) {
        Refuse(command,
               std::string(mode) + " needs the FILE to " + (exporting ? "export" : "install"));
    } else if (uninstallName && !command.fileArgument.empty()) {
        Refuse(command,
               "--uninstall-theme takes no FILE: '" + ShownFileName(command.fileArgument) + "'");
    } else if (exporting && outputPath && outputPath->empty()) {
        // An empty path would otherwise be read by ExportFilePath as no --output given.
        Refuse(command, "empty --output ''");
    }
    if (command.action != CommandAction::Refuse) {
        // With a mode given, action is still RunEditor, as the checks above refuse --help or
        // --version beside one.
        command.action = exporting       ? CommandAction::Export
                         : installName   ? CommandAction::InstallTheme
                         : uninstallName ? CommandAction::UninstallTheme
                                         : action;
        if (exporting) {
            // Empty here means not given, since an empty --output was refused above.
            command.exportPath = outputPath.value_or("");
            CheckExport(command, *formatName, sizeArguments);
        } else if (themeName && !IsPlainFolderName(*themeName)) {
            RefuseInOneLine(command, "theme name '" + ShownFileName(*themeName) +
                                         "' is not a plain folder name (no /, not . or ..)");
        } else if (themeName) {
            command.themeName = *themeName;
        }
    }
    return command;
}

// Runs between ParseCommandLine and AnswerCommandLine. Help, version, uninstalling and refusals
// read nothing, and neither does an editor started without a file. A file that cannot be read
// turns the command into a refusal, whatever it was to do.
void OpenFileArgument(CommandLine& command) {
    const bool reads = command.action == CommandAction::RunEditor ||
                       command.action == CommandAction::Export ||
                       command.action == CommandAction::InstallTheme;
    if (!reads || command.fileArgument.empty()) {
        return;
    }
    SourceContent content{};
    std::string message;
    if (OpenShapeFile(command.fileArgument, content, message)) {
        command.opened = content;
    } else {
        command.action = CommandAction::RefuseInOneLine;
        // Printed later with nothing added in front, so the message must be complete by itself.
        command.error = message;
        return;
    }
}

// Without an --output path, opened must hold a value, so OpenFileArgument has to have succeeded
// first. The extension is joined on directly and must bring its own dot.
std::string ExportFilePath(const CommandLine& command) {
    if (!command.exportPath.empty()) {
        return command.exportPath;
    }
    return command.opened->baseName + std::string(command.exportFormat->extension);
}

// Goes to the error stream, which keeps the output stream for the answer itself. Without a file or
// a note it prints nothing.
void ReportOpenedNote(const CommandLine& command, std::FILE* err) {
    if (command.opened && !command.opened->note.empty()) {
        std::fprintf(err, "%s\n", command.opened->note.c_str());
    }
}

// Returns the exit code, 2 for both kinds of refusal. RunEditor does nothing here and gives 0, so
// the caller has to look at the action to know that the editor is wanted.
int AnswerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err) {
    switch (command.action) {
    case CommandAction::ShowHelp:
        std::fputs(UsageLine, out);
        std::fputs(HelpText, out);
        return FinishAnswer(out, err);
    case CommandAction::ShowVersion:
        // Written by length, so the title needs no closing zero.
        std::fwrite(ProgramTitle.data(), 1, ProgramTitle.size(), out);
        std::fputc('\n', out);
        return FinishAnswer(out, err);
    case CommandAction::Refuse:
        std::fprintf(err, "cursor-editor: %s\n", command.error.c_str());
        std::fputs(UsageLine, err);
        return 2;
    case CommandAction::Export:
        // Told before the export, so it is shown even when the writing fails.
        ReportOpenedNote(command, err);
        return RunExport(command, out, err);
    case CommandAction::InstallTheme:
        return RunInstallTheme(command, out, err);
    case CommandAction::UninstallTheme:
        return RunUninstallTheme(command, err);
    case CommandAction::RefuseInOneLine:
        std::fprintf(err, "%s\n", command.error.c_str());
        return 2;
    case CommandAction::RunEditor:
        break;
    }
    return 0;
}
