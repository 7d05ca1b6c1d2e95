// --export ends as the window's Save does. Under a file-size limit, with SIGXFSZ as a terminal
// gives it, a file that would pass the limit fails with Save's line and exit code 1, and nothing
// is left. SIGHUP, SIGINT, SIGQUIT or SIGTERM sent while its write is slowed to take a second
// let the write complete: exit code 0, the whole file, nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "../support/pascal_text.h"
#include "../support/scratch_directory.h"
#include "end_signal_cases.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::vector<std::string> ExportArguments = {"--export", "cur", "--size", "32", "ARROW.PAS"};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files in dir other than the program's captured output.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "stdout.txt" && name != "stderr.txt") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ExportEnd : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(work_.Path().empty());
        std::ofstream(work_.Path() / "ARROW.PAS", std::ios::binary) << EmptyGridPascal();
    }

    // The file an export with nothing in its way writes.
    std::string WholeFile() {
        ScratchDirectory plain("export-plain");
        std::ofstream(plain.Path() / "ARROW.PAS", std::ios::binary) << EmptyGridPascal();
        RunningProgram program(EDITOR_PATH, plain.Path().string(), "", ExportArguments);
        const std::optional<int> code = program.WaitForExit(10s);
        EXPECT_EQ(code, std::optional<int>(0)) << program.StandardError();
        return ReadWhole(plain.Path() / "ARROW.cur");
    }

    ScratchDirectory work_{"export-end"};
};

TEST_F(ExportEnd, PastTheFileSizeLimitFailsWithSavesLine) {
    // 512 bytes: the Xcursor file's 32-bit pixels alone pass that.
    const std::vector<std::string> arguments = {
        "-c", "ulimit -f 1; exec \"$0\" \"$@\"", EDITOR_PATH, "--export", "xcursor", "ARROW.PAS"};
    RunningProgram program("/bin/sh", work_.Path().string(), "", arguments);
    const std::optional<int> code = program.WaitForExit(10s);
    ASSERT_TRUE(code) << "still running";
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(program.StandardError(), "Could not save ARROW.xcursor: File too large\n");
    EXPECT_EQ(program.StandardOutput(), "");
    EXPECT_EQ(FilesIn(work_.Path()), std::vector<std::string>{"ARROW.PAS"});
}

class ExportSignal : public ExportEnd, public testing::WithParamInterface<EndSignal> {};

TEST_P(ExportSignal, DuringASlowWriteLetsItComplete) {
    const std::string whole = WholeFile();
    RunningProgram program(SLOW_SAVE_EDITOR_PATH, work_.Path().string(), "", ExportArguments);
    const auto deadline = Clock::now() + 5s;
    while (program.StandardOutput().find("writing\n") == std::string::npos &&
           Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(program.StandardOutput(), "writing\n") << "the write did not start";
    ASSERT_EQ(kill(program.Pid(), GetParam().number), 0);
    const std::optional<int> code = program.WaitForExit(10s);
    ASSERT_TRUE(code) << "still running";
    EXPECT_EQ(*code, 0) << "stderr: " << program.StandardError();
    EXPECT_EQ(program.StandardError(), "");
    EXPECT_EQ(FilesIn(work_.Path()), (std::vector<std::string>{"ARROW.PAS", "ARROW.cur"}));
    EXPECT_EQ(ReadWhole(work_.Path() / "ARROW.cur"), whole);
}

INSTANTIATE_TEST_SUITE_P(EndSignals, ExportSignal, testing::ValuesIn(EndSignals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
