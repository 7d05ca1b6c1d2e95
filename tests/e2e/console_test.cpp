// What the executable writes on the console: the answers to its command line, given before any
// window opens, and the start-up failure line without a display followed by its cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* Usage = "Usage: cursor-editor [--help | --version]\n";
constexpr const char* VideoFailureLine = "What a piece of crap hardware you got!\n";

struct ConsoleRun {
    int exitCode;
    std::string out;
    std::string err;
};

// The editor without a display: were it to try opening a window, it would end with 1.
ConsoleRun RunWithoutDisplay(const std::vector<std::string>& arguments) {
    ScratchDirectory work;
    RunningProgram editor(EDITOR_PATH, work.Path(), "", arguments);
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
                    RefusedCase{"StrayArgument",
                                {"ARROW.C"},
                                "cursor-editor: unexpected argument 'ARROW.C': the editor opens "
                                "no files"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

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
