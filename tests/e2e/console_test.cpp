// What the executable writes on the console: the answers to its command line and to a file it
// cannot open, given before any window opens, and the start-up failure line without a display
// followed by its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../support/readme_files.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* Usage =
    "Usage: cursor-editor [--help | --version | FILE | --export FORMAT [--size N]... [--output "
    "PATH] FILE | --install-theme NAME FILE | --uninstall-theme NAME]\n";
constexpr const char* VideoFailureLine = "What a piece of crap hardware you got!\n";

struct ConsoleRun {
    int exitCode;
    std::string out;
    std::string err;
};

// The editor without a display: were it to try opening a window, it would end with 1. prepare
// may put files into its working directory first; program may run it through another one.
ConsoleRun RunWithoutDisplay(const std::vector<std::string>& arguments,
                             const std::function<void(const std::string&)>& prepare = {},
                             const std::vector<std::string>& through = {}) {
    ScratchDirectory work{"e2e"};
    if (prepare) {
        prepare(work.Path());
    }
    std::vector<std::string> commandLine = through;
    commandLine.push_back(EDITOR_PATH);
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    RunningProgram editor(commandLine.front(), work.Path(), "",
                          std::vector<std::string>(commandLine.begin() + 1, commandLine.end()));
    const std::optional<int> code = editor.WaitForExit(10s);
    return {code.value_or(-1), editor.StandardOutput(), editor.StandardError()};
}

TEST(ConsoleCommandLine, VersionPrintsTheNameAndNumber) {
    const ConsoleRun run = RunWithoutDisplay({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Rasterkin Cursor Editor 1.00\n");
    EXPECT_EQ(run.err, "");
}

TEST(ConsoleCommandLine, HelpPrintsTheUsageFirst) {
    const ConsoleRun run = RunWithoutDisplay({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind(Usage, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

// Into a full disk: the answer is lost, and the program says so.
TEST(ConsoleCommandLine, AnswerIntoAFullDiskExitsWithOne) {
    for (const char* option : {"--version", "--help"}) {
        const ToolResult run = RunTool(
            {"sh", "-c", "\"$0\" \"$1\" 2>&1 >/dev/full || echo \"exit $?\"", EDITOR_PATH, option});
        EXPECT_EQ(run.output, "cursor-editor: write error: No space left on device\nexit 1\n")
            << option;
    }
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* firstLine;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

class ConsoleRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(ConsoleRefusal, IsOneLineAndTheUsageWithExitCodeTwo) {
    const ConsoleRun run = RunWithoutDisplay(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "") << "the editor tried to start";
    EXPECT_EQ(run.err, std::string(GetParam().firstLine) + "\n" + Usage);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ConsoleRefusal,
    testing::Values(RefusedCase{"UnknownOption",
                                {"--fullscreen"},
                                "cursor-editor: unknown option '--fullscreen'"},
                    RefusedCase{"SecondArgument",
                                {"ARROW.C", "CURSOR.C"},
                                "cursor-editor: more than one argument: 'CURSOR.C'"},
                    RefusedCase{"ArgumentAfterVersion",
                                {"--version", "x"},
                                "cursor-editor: more than one argument: 'x'"},
                    RefusedCase{"HelpAfterArgument",
                                {"x", "--help"},
                                "cursor-editor: more than one argument: '--help'"},
                    RefusedCase{"OptionSettingTheTitle",
                                {"-\x1B]0;x\x07"},
                                "cursor-editor: unknown option '-\\x1B]0;x\\x07'"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The README's ARROW.C with its first 0x7F00 cut to three digits: the fifth line's first word.
std::string ArrowCWithAShortWord() {
    std::string text = ReadmeShownFile(ReadmeArrowFiles[1]);
    const size_t word = text.find("0x7F00");
    EXPECT_NE(word, std::string::npos);
    return word == std::string::npos ? text : text.replace(word, 6, "0xF87");
}

struct FileRefusedCase {
    const char* name;
    std::function<void(const std::string&)> prepare;
    const char* line;
};

void PrintTo(const FileRefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

class ConsoleFileRefusal : public testing::TestWithParam<FileRefusedCase> {};

TEST_P(ConsoleFileRefusal, IsTheReadersLineAloneWithExitCodeTwo) {
    const ConsoleRun run = RunWithoutDisplay({"ARROW.C"}, GetParam().prepare);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "") << "the editor tried to start";
    EXPECT_EQ(run.err, std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConsoleFileRefusal,
    testing::Values(FileRefusedCase{"NotASavedFile",
                                    [](const std::string& dir) {
                                        WriteText(dir + "/ARROW.C", ArrowCWithAShortWord());
                                    },
                                    "ARROW.C:5: expected a 4-digit hex word, found \"0xF87\""},
                    FileRefusedCase{"Missing", [](const std::string&) {},
                                    "ARROW.C: No such file or directory"},
                    FileRefusedCase{"Directory",
                                    [](const std::string& dir) {
                                        std::filesystem::create_directory(dir + "/ARROW.C");
                                    },
                                    "ARROW.C: Is a directory"}),
    [](const testing::TestParamInfo<FileRefusedCase>& info) {
        return std::string(info.param.name);
    });

// Root reads every file, so as root the editor runs as nobody; the folder lets anyone in, so
// only the file's own mode decides.
TEST(ConsoleFile, AFileTheUserMayNotReadGivesPermissionDenied) {
    const std::vector<std::string> asNobody =
        geteuid() == 0 ? std::vector<std::string>{"setpriv", "--reuid=65534", "--regid=65534",
                                                  "--clear-groups"}
                       : std::vector<std::string>{};
    const ConsoleRun run = RunWithoutDisplay(
        {"ARROW.C"},
        [](const std::string& dir) {
            ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
            WriteText(dir + "/ARROW.C", ReadmeShownFile(ReadmeArrowFiles[1]));
            ASSERT_EQ(chmod((dir + "/ARROW.C").c_str(), geteuid() == 0 ? 0600 : 0000), 0);
        },
        asNobody);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ARROW.C: Permission denied\n");
}

// Without a display, a file that opens takes the editor as far as the window.
TEST(ConsoleFile, ASavedFileTakesTheEditorOnToItsWindow) {
    const ConsoleRun run = RunWithoutDisplay({"ARROW.C"}, [](const std::string& dir) {
        WriteText(dir + "/ARROW.C", ReadmeShownFile(ReadmeArrowFiles[1]));
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, VideoFailureLine);
}

// Both streams into one pipe, as a terminal shows them.
std::string CombinedOutput(const std::string& environment) {
    const ToolResult run =
        RunTool({"sh", "-c",
                 "exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY " + environment + " \"$0\" 2>&1",
                 EDITOR_PATH});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    return run.output;
}

void ExpectCauseAfterTheLine(const std::string& output, const std::string& cause) {
    const size_t line = output.find(VideoFailureLine);
    const size_t explanation = output.find("cursor-editor: no display: " + cause);
    ASSERT_NE(line, std::string::npos) << output;
    ASSERT_NE(explanation, std::string::npos) << output;
    EXPECT_LT(line, explanation) << output;
}

TEST(ConsoleWithoutDisplay, NamesTheUnsetDisplayAfterTheFailureLine) {
    ExpectCauseAfterTheLine(CombinedOutput("-u DISPLAY"), "DISPLAY is not set");
}

// Without XDG_RUNTIME_DIR the Wayland client library has a line of its own to say; the program's
// standard error keeps only the program's line.
TEST(ConsoleWithoutDisplay, StandardErrorHoldsOnlyTheProgramsLine) {
    const ToolResult run = RunTool(
        {"sh", "-c",
         "exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY -u XDG_RUNTIME_DIR \"$0\" "
         "2>&1 >/dev/null",
         EDITOR_PATH});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind("cursor-editor: no display: DISPLAY is not set", 0), 0u)
        << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(ConsoleWithoutDisplay, NamesTheDisplayThatCannotBeReached) {
    // A display number with no server behind it.
    int number = 950;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        ++number;
    }
    const std::string display = ":" + std::to_string(number);
    ExpectCauseAfterTheLine(CombinedOutput("DISPLAY=" + display),
                            "the X display \"" + display + "\" named by DISPLAY cannot be reached");
}

} // namespace
