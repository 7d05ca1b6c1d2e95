// The command line: what each kind of argument list asks for, and what is written where; the file
// it names, read before anything opens: a saved file gives the editor its shape, language and
// name, any other gives the reader's line alone and exit code 2, and an option that answers by
// itself reads no file at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../support/editor_shape.h"
#include "command_answer.h"
#include "editor_session.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "shell/command_line.h"

namespace {

// Puts a program name in front, as argv[0] would hold it, so a case lists only what follows it.
// The vector is a copy, so the insert leaves the caller's list as it was. No null pointer follows
// the last argument, unlike in main's argv: the count alone bounds the list.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "cursor-editor");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// One argument list and what parsing must make of it. errorPart is compared only for the two
// refusing actions and is "" elsewhere; in a refusing case it must not be empty, since an empty
// part is found in any reason.
struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    CommandAction action;
    const char* errorPart; // a part of the reason when refused
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ParseCase& parse, std::ostream* out) {
    *out << parse.name;
}

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, AsksForTheRightAction) {
    const ParseCase& parse = GetParam();
    const CommandLine command = Parse(parse.arguments);
    EXPECT_EQ(command.action, parse.action);
    // Both refusals carry a reason. They differ in the answer: Refuse is followed by the usage,
    // RefuseInOneLine is not.
    if (parse.action == CommandAction::Refuse || parse.action == CommandAction::RefuseInOneLine) {
        EXPECT_NE(command.error.find(parse.errorPart), std::string::npos) << command.error;
        // The answer adds the line end itself, so a line feed within the reason would split the
        // refusal into two lines.
        EXPECT_EQ(command.error.find('\n'), std::string::npos) << command.error;
    } else {
        // An accepted list must leave no reason behind.
        EXPECT_EQ(command.error, "");
    }
}

// Refuse marks a wrong combination of arguments, RefuseInOneLine a value that its option does not
// take. The order of checks shows in the quoted part: `--help --bogus` names '--bogus', so an
// unknown option wins even when it comes second, while `--version --help` names the later
// '--help'. For png, 32 with 48 is refused because the double of 32 is 64. Case names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ArgumentLists, CommandLineParse,
    testing::Values(
        ParseCase{"None", {}, CommandAction::RunEditor, ""},
        ParseCase{"Help", {"--help"}, CommandAction::ShowHelp, ""},
        ParseCase{"Version", {"--version"}, CommandAction::ShowVersion, ""},
        ParseCase{"HelpAndVersion", {"--version", "--help"}, CommandAction::Refuse, "'--help'"},
        ParseCase{"HelpTwice", {"--help", "--help"}, CommandAction::Refuse, "'--help'"},
        ParseCase{"UnknownLongOption", {"--verbose"}, CommandAction::Refuse, "'--verbose'"},
        ParseCase{"UnknownShortOption", {"-x"}, CommandAction::Refuse, "'-x'"},
        ParseCase{"OptionWithValue", {"--help=all"}, CommandAction::Refuse, "'--help=all'"},
        ParseCase{
            "UnknownOptionBeatsHelp", {"--help", "--bogus"}, CommandAction::Refuse, "'--bogus'"},
        ParseCase{"File", {"CURSOR.PAS"}, CommandAction::RunEditor, ""},
        ParseCase{"FileAndHelp", {"CURSOR.PAS", "--help"}, CommandAction::Refuse, "'--help'"},
        ParseCase{"VersionAndFile", {"--version", "x"}, CommandAction::Refuse, "'x'"},
        ParseCase{"HelpAndDoubleDash", {"--help", "--"}, CommandAction::ShowHelp, ""},
        ParseCase{
            "HelpAndFileAfterDoubleDash", {"--help", "--", "x"}, CommandAction::Refuse, "'x'"},
        ParseCase{"UnknownOptionBeatsFile", {"A.C", "-v"}, CommandAction::Refuse, "'-v'"},
        ParseCase{"LoneDashIsAFile", {"-"}, CommandAction::RunEditor, ""},
        ParseCase{"EmptyArgument", {""}, CommandAction::Refuse, "''"},
        ParseCase{"OptionAfterDoubleDashIsAFile", {"--", "--help"}, CommandAction::RunEditor, ""},
        ParseCase{"TwoArguments", {"A.C", "B.C"}, CommandAction::Refuse, "'B.C'"},
        ParseCase{"DoubleDashAlone", {"--"}, CommandAction::RunEditor, ""},
        ParseCase{"Export", {"--export", "cur", "A.C"}, CommandAction::Export, ""},
        ParseCase{"ExportWithEquals",
                  {"--export=png", "--size=64", "--output=a.png", "A.C"},
                  CommandAction::Export,
                  ""},
        ParseCase{"ExportSizes",
                  {"--export", "cur", "--size", "16", "--size", "128", "A.C"},
                  CommandAction::Export,
                  ""},
        ParseCase{"ExportWithoutFile", {"--export", "cur"}, CommandAction::Refuse, "FILE"},
        ParseCase{"ExportWithoutFormat", {"--export"}, CommandAction::Refuse, "'--export'"},
        ParseCase{"ExportTwice",
                  {"--export", "cur", "--export", "png", "A.C"},
                  CommandAction::Refuse,
                  "twice"},
        ParseCase{"SizeWithoutExport", {"--size", "32", "A.C"}, CommandAction::Refuse, "--size"},
        ParseCase{
            "OutputWithoutExport", {"--output", "a", "A.C"}, CommandAction::Refuse, "--output"},
        ParseCase{"ExportAndHelp", {"--export", "cur", "--help"}, CommandAction::Refuse, "--help"},
        ParseCase{
            "ExportTwoFiles", {"--export", "cur", "A.C", "B.C"}, CommandAction::Refuse, "'B.C'"},
        ParseCase{
            "UnknownFormat", {"--export", "ico", "A.C"}, CommandAction::RefuseInOneLine, "'ico'"},
        ParseCase{"SizeNotTaken",
                  {"--export", "cur", "--size", "20", "A.C"},
                  CommandAction::RefuseInOneLine,
                  "'20'"},
        ParseCase{"SizeNotANumber",
                  {"--export", "cur", "--size", "32px", "A.C"},
                  CommandAction::RefuseInOneLine,
                  "'32px'"},
        ParseCase{"XbmAtAnotherSize",
                  {"--export", "xbm", "--size", "32", "A.C"},
                  CommandAction::RefuseInOneLine,
                  "'32'"},
        ParseCase{"PngAtTwoSizesNotDouble",
                  {"--export", "png", "--size", "32", "--size", "48", "A.C"},
                  CommandAction::RefuseInOneLine,
                  "png takes one size, or one and its double"},
        ParseCase{"PngAtThreeSizes",
                  {"--export", "png", "--size", "16", "--size", "32", "--size", "64", "A.C"},
                  CommandAction::RefuseInOneLine,
                  "png takes one size, or one and its double"},
        ParseCase{
            "InstallTheme", {"--install-theme", "arrow", "A.C"}, CommandAction::InstallTheme, ""},
        ParseCase{"UninstallTheme", {"--uninstall-theme=arrow"}, CommandAction::UninstallTheme, ""},
        ParseCase{"InstallThemeWithoutFile",
                  {"--install-theme", "arrow"},
                  CommandAction::Refuse,
                  "--install-theme needs the FILE"},
        ParseCase{"UninstallThemeWithFile",
                  {"--uninstall-theme", "arrow", "A.C"},
                  CommandAction::Refuse,
                  "takes no FILE: 'A.C'"},
        ParseCase{"InstallThemeWithExport",
                  {"--export", "cur", "--install-theme", "arrow", "A.C"},
                  CommandAction::Refuse,
                  "--export with '--install-theme'"},
        ParseCase{"InstallAndUninstallTheme",
                  {"--install-theme", "a", "--uninstall-theme", "a", "A.C"},
                  CommandAction::Refuse,
                  "--install-theme with '--uninstall-theme'"},
        ParseCase{"InstallThemeWithSize",
                  {"--install-theme", "arrow", "--size", "32", "A.C"},
                  CommandAction::Refuse,
                  "--size belongs to --export"},
        ParseCase{"InstallThemeWithHelp",
                  {"--install-theme", "arrow", "--help"},
                  CommandAction::Refuse,
                  "--install-theme with '--help'"},
        ParseCase{"ThemeNameWithSlash",
                  {"--uninstall-theme=../arrow"},
                  CommandAction::RefuseInOneLine,
                  "'../arrow' is not a plain folder name"},
        ParseCase{"SizeTwice",
                  {"--export", "cur", "--size", "32", "--size", "32", "A.C"},
                  CommandAction::RefuseInOneLine,
                  "twice"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The file argument is kept for the editor to open; parsing reads no file.
TEST(CommandLine, KeepsTheOneFileArgument) {
    EXPECT_EQ(Parse({"ARROW.C"}).fileArgument, "ARROW.C");
    // Only the "--" is dropped; the dash that begins the name stays part of it.
    EXPECT_EQ(Parse({"--", "-ARROW.C"}).fileArgument, "-ARROW.C");
    EXPECT_EQ(Parse({"-"}).fileArgument, "-");
    // The parsed file has a place of its own in the command, which stays empty until
    // OpenFileArgument fills it.
    EXPECT_FALSE(Parse({"NO-SUCH-FILE.C"}).opened.has_value());
}

// The sizes written: the format's defaults, or those asked for, smallest first.
TEST(CommandLine, ExportTakesTheDefaultSizesOrThoseAskedFor) {
    // The arguments must begin with "--export" and the format as two separate entries, because the
    // failure message takes the format from index 1.
    struct SizesCase {
        std::vector<const char*> arguments;
        std::vector<int> sizes;
    };
    // Sizes given on the command line replace the defaults rather than add to them: cur with 128
    // and 16 gives {16, 128}, without 32, 48 or 64. The png pair 96 and 48 is accepted in either
    // order, as 96 is twice 48, and comes out as {48, 96}.
    const SizesCase cases[] = {
        {{"--export", "cur", "A.C"}, {32, 48, 64}},
        {{"--export", "xcursor", "A.C"}, {16, 24, 32, 48, 64, 96}},
        {{"--export", "xbm", "A.C"}, {16}},
        {{"--export", "png", "A.C"}, {32, 64}},
        {{"--export", "png", "--size", "96", "--size", "48", "A.C"}, {48, 96}},
        {{"--export", "sdl", "A.C"}, {16}},
        {{"--export", "cur", "--size", "128", "--size", "16", "A.C"}, {16, 128}},
        {{"--export", "png", "--size", "96", "A.C"}, {96}},
    };
    for (const SizesCase& c : cases) {
        const CommandLine command = Parse(c.arguments);
        // Stops the whole test, not just this turn of the loop, and shows the parser's reason: the
        // sizes of a refused command would say nothing.
        ASSERT_EQ(command.action, CommandAction::Export) << command.error;
        EXPECT_EQ(command.exportSizes, c.sizes) << c.arguments[1];
    }
}

// Parsed, then with the file it names read, as the program does before anything opens.
CommandLine Opened(std::vector<const char*> arguments) {
    CommandLine command = Parse(std::move(arguments));
    // Changes the command in place: a file that reads well fills `opened`, one that does not turns
    // the action into RefuseInOneLine with the reader's line as the answer.
    OpenFileArgument(command);
    return command;
}

// Replaces any file of that name, byte for byte. The stream is a temporary, so it is flushed and
// closed at the end of the statement and the file can be read as soon as this returns.
void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

// The exact usage text with its line end. Help must start with it and a refusal must end with it,
// so a new option in the program's usage has to be added here too.
constexpr const char* Usage =
    "Usage: cursor-editor [--help | --version | FILE | --export FORMAT [--size N]... [--output "
    "PATH] FILE | --install-theme NAME FILE | --uninstall-theme NAME]\n";

TEST(CommandLine, VersionIsTheProgramsNameAndNumberAlone) {
    const Answer answer = AnswerOf(Parse({"--version"}));
    EXPECT_EQ(answer.exitCode, 0);
    // The whole output is compared, so a change of the version number has to be made here as well.
    EXPECT_EQ(answer.out, "Rasterkin Cursor Editor 1.00\n");
    EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, HelpStartsWithTheUsageAndNamesEveryOption) {
    const Answer answer = AnswerOf(Parse({"--help"}));
    EXPECT_EQ(answer.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the help begins with the usage.
    EXPECT_EQ(answer.out.rfind(Usage, 0), 0u) << answer.out;
    // The two spaces in front tell the option's own line in the list from the usage line, where
    // "--help" follows a bracket and "--version" a single space.
    EXPECT_NE(answer.out.find("  --help "), std::string::npos);
    EXPECT_NE(answer.out.find("  --version "), std::string::npos);
    EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, RefusalIsOneLineAndTheUsageOnStandardError) {
    const Answer answer = AnswerOf(Parse({"--bogus"}));
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.out, "");
    // The prefix, the reason and the usage make up all of standard error; standard output stays
    // empty, so a pipe receives nothing.
    EXPECT_EQ(answer.err, "cursor-editor: unknown option '--bogus'\n" + std::string(Usage));
}

// Whatever bytes an argument holds, the refusal stays one line the terminal only shows.
TEST(CommandLine, RefusalEscapesTheControlsOfTheArgument) {
    struct EscapeCase {
        std::vector<const char*> arguments;
        // The escaped line expected, with its line end; the usage is added when comparing.
        const char* line;
    };
    // Each control byte becomes a four-character escape and printable bytes stay: 0x1B turns into
    // \x1B, while "]0;x" is unchanged. 0x9B is a control both as a single byte and as the UTF-8
    // pair C2 9B, so both forms are covered. The literal is split because a hex escape takes in
    // every hex digit after it: "\x9B31m" would be read as one escape of four digits.
    const EscapeCase cases[] = {
        {{"-\x1B]0;x\x07"}, "cursor-editor: unknown option '-\\x1B]0;x\\x07'\n"},
        {{"A.C", "\x9B"
                 "31m\xC2\x9B"
                 "1m\r"},
         "cursor-editor: more than one argument: '\\x9B31m\\xC2\\x9B1m\\x0D'\n"},
    };
    for (const EscapeCase& c : cases) {
        const Answer answer = AnswerOf(Parse(c.arguments));
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_EQ(answer.err, c.line + std::string(Usage));
    }
}

// As the GNU tools do: an answer that cannot be written is a failure, told in one line.
TEST(CommandLine, AnswerThatCannotBeWrittenExitsWithOne) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // Linux lets this device be opened but fails every write to it with "No space left on
        // device". A text this short normally waits in the stream's buffer, so the failure shows
        // only when the answer is flushed, which must happen before the exit code is chosen.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        // The message needs a stream that still works, so standard error gets a file of its own;
        // ReadBack closes it.
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(AnswerCommandLine(Parse({option}), full, err), 1);
        std::fclose(full);
        EXPECT_EQ(ReadBack(err), "cursor-editor: write error: No space left on device\n");
    }
}

// A C file with one white cell at (2, 1), as Save writes it, under the name given.
void SaveWhiteCellAs(const std::string& path) {
    // The grid is stored column by column, so column 2, row 1 is index 33. The cell stays white in
    // the shared grid after the file is written.
    CellGrid[2 * 16 + 1] = White;
    WriteCSource(EditorShape(), "SHAPE.C");
    // Written under one name and then moved, so the name in the path is independent of the one
    // given to the writer. The target's folder must exist already.
    std::filesystem::rename("SHAPE.C", path);
}

using CommandLineFile = EditorSession;

// The writer was given SHAPE.C, so the name ARROW can come only from the path, less its folder and
// extension. The masks hold sixteen screen words, then sixteen cursor words, with the leftmost
// column in the top bit. Column 2 is 0x8000 >> 2 = 0x2000: row 1 of the screen mask has that bit
// cleared, 0xFFFF - 0x2000 = 0xDFFF, and row 1 of the cursor mask, word 16 + 1, has it set.
TEST_F(CommandLineFile, ASavedFileGivesTheEditorItsShapeLanguageAndName) {
    std::filesystem::create_directory("shapes");
    SaveWhiteCellAs("shapes/ARROW.C");
    const CommandLine command = Opened({"shapes/ARROW.C"});
    ASSERT_EQ(command.action, CommandAction::RunEditor) << command.error;
    // Must stop the test when empty, since the lines below reach into the optional.
    ASSERT_TRUE(command.opened.has_value());
    EXPECT_EQ(command.opened->language, LanguageC);
    EXPECT_EQ(command.opened->baseName, "ARROW");
    EXPECT_EQ(command.opened->masks[1], 0xDFFF);
    EXPECT_EQ(command.opened->masks[17], 0x2000);
}

TEST_F(CommandLineFile, OptionsThatAnswerByThemselvesReadNoFile) {
    // A directory under the file's name makes any attempt to read it visible: it would end as
    // RefuseInOneLine.
    std::filesystem::create_directory("ARROW.C");
    for (const char* option : {"--help", "--version"}) {
        const CommandLine command = Opened({option, "ARROW.C"});
        // An option together with a file is itself refused by the parser, so the action here is
        // Refuse; what matters is that it did not become the reader's refusal.
        EXPECT_NE(command.action, CommandAction::RefuseInOneLine) << option;
        EXPECT_FALSE(command.opened.has_value()) << option;
    }
    // Neither file exists, so trying to open one would replace the parser's Refuse with
    // RefuseInOneLine.
    EXPECT_EQ(Opened({"A.C", "B.C"}).action, CommandAction::Refuse);
}

// One way for ARROW.C to be unreadable. `make` is a plain function pointer, so its lambda can
// capture nothing and has to use that fixed name, the one the test opens.
struct RefusedFileCase {
    const char* name;
    void (*make)();
    const char* line; // the one line on standard error, without its end
};

void PrintTo(const RefusedFileCase& c, std::ostream* os) {
    *os << c.name;
}

// The session fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class CommandLineRefusedFile : public EditorSession,
                               public testing::WithParamInterface<RefusedFileCase> {};

TEST_P(CommandLineRefusedFile, IsTheReadersLineAloneAndExitCodeTwo) {
    // Has to run before the command is opened, as the file is read there.
    GetParam().make();
    const CommandLine command = Opened({"ARROW.C"});
    ASSERT_EQ(command.action, CommandAction::RefuseInOneLine);
    EXPECT_FALSE(command.opened.has_value());
    const Answer answer = AnswerOf(command);
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.out, "");
    // Compared whole: the reader's line comes without the "cursor-editor: " prefix and without the
    // usage that follow a Refuse.
    EXPECT_EQ(answer.err, std::string(GetParam().line) + "\n");
}

// Missing creates nothing on purpose. Fifo also guards against a hang: a plain open of a pipe for
// reading waits until a writer comes, so the reader has to find out what the file is without such
// an open.
INSTANTIATE_TEST_SUITE_P(
    Files, CommandLineRefusedFile,
    testing::Values(RefusedFileCase{"Missing", [] {}, "ARROW.C: No such file or directory"},
                    RefusedFileCase{"Directory",
                                    [] { std::filesystem::create_directory("ARROW.C"); },
                                    "ARROW.C: Is a directory"},
                    RefusedFileCase{"Fifo", [] { ASSERT_EQ(mkfifo("ARROW.C", 0644), 0); },
                                    "ARROW.C: Not a regular file"},
                    RefusedFileCase{"ShortWord",
                                    [] {
                                        // Starts from a valid saved file, so the one word
                                        // shortened below is the only reason to refuse it.
                                        SaveWhiteCellAs("ARROW.C");
                                        std::ifstream in("ARROW.C", std::ios::binary);
                                        // The extra parentheses around the first iterator keep
                                        // this from being parsed as the declaration of a function.
                                        std::string text((std::istreambuf_iterator<char>(in)),
                                                         std::istreambuf_iterator<char>());
                                        // Finds the last eight words of the file, all zero as the
                                        // white cell is in row 1, and replaces the six characters
                                        // of the first with five, leaving a word of three digits.
                                        // If the writer's layout changed and nothing matched,
                                        // replace would throw std::out_of_range instead of leaving
                                        // the file valid.
                                        text.replace(
                                            text.rfind("0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,"
                                                       "0x0000,0x0000}"),
                                            6, "0xF87");
                                        // The text is already in memory, so overwriting the file
                                        // while `in` is still open loses nothing.
                                        WriteText("ARROW.C", text);
                                    },
                                    "ARROW.C:5: expected a 4-digit hex word, found \"0xF87\""}),
    [](const testing::TestParamInfo<RefusedFileCase>& info) { return info.param.name; });

} // namespace
