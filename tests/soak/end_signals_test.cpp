// SIGHUP, SIGQUIT, SIGTERM and SIGINT each end the editor in its window as Exit does, with code
// 0 and the window closed: while it waits for input with no time limit and nothing else
// happens, and in the middle of a Save slowed to take a second, which completes first and
// leaves its whole file and nothing else. One the editor was started with ignored (by nohup, or
// a shell's trap '' INT QUIT) does nothing, and the others still end it.
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "../support/pascal_text.h"
#include "end_signal_cases.h"
#include "soak_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class EndSignalSession : public SoakSession, public testing::WithParamInterface<EndSignal> {
  protected:
    void Send() { ASSERT_EQ(kill(editor_->Pid(), GetParam().number), 0); }

    // Waits until standard output holds the line, or the limit passes.
    bool WaitForOutput(const std::string& line, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (editor_->StandardOutput().find(line) == std::string::npos) {
            if (Clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
};

using WhileIdle = EndSignalSession;

TEST_P(WhileIdle, EndsTheEditorAsExitDoes) {
    const std::optional<bool> idle = WaitUntilIdle(editor_->Pid(), 5s);
    if (!idle) {
        GTEST_SKIP() << "/proc does not show what the editor waits in";
    }
    ASSERT_TRUE(*idle) << "the editor never waited without a time limit";
    Send();
    const std::optional<int> code = editor_->WaitForExit(3s);
    ASSERT_TRUE(code) << "still running 3 s after " << GetParam().name;
    EXPECT_EQ(*code, 0) << "stderr: " << editor_->StandardError();
    EXPECT_FALSE(WindowExists(window_.display, window_.id)) << "the window is still open";
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EndSignals, WhileIdle, testing::ValuesIn(EndSignals),
                         [](const auto& info) { return std::string(info.param.name); });

class DuringASlowSave : public EndSignalSession {
  protected:
    std::string Program() const override { return SLOW_SAVE_EDITOR_PATH; }
};

TEST_P(DuringASlowSave, LetsTheSaveCompleteFirst) {
    Click(SavePoint);
    // Half the text is in the temporary file, and the Save pauses for a second.
    ASSERT_TRUE(WaitForOutput("writing\n", 5s)) << "the Save did not start";
    Send();
    ExpectEndsWithZeroAndClosed();
    EXPECT_EQ(editor_->StandardOutput(), "writing\n");
    EXPECT_EQ(editor_->StandardError(), "");
    ASSERT_EQ(SavedFiles(), std::vector<std::string>{"CURSOR.PAS"});
    std::ifstream saved(InWork("CURSOR.PAS"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(bytes, EmptyGridPascal());
}

INSTANTIATE_TEST_SUITE_P(EndSignals, DuringASlowSave, testing::ValuesIn(EndSignals),
                         [](const auto& info) { return std::string(info.param.name); });

// A way of starting the editor with some of the signals ignored, as it passes them on.
struct IgnoringStart {
    const char* name;
    std::vector<std::string> commandLine; // the editor's path follows
    std::vector<EndSignal> ignored;
    EndSignal stillEnds;
};

void PrintTo(const IgnoringStart& start, std::ostream* os) {
    *os << start.name;
}

const IgnoringStart IgnoringStarts[] = {
    {"Nohup", {"nohup"}, {{"SIGHUP", SIGHUP}}, {"SIGTERM", SIGTERM}},
    {"TrapIntQuit",
     {"sh", "-c", "trap '' INT QUIT; exec \"$0\""},
     {{"SIGINT", SIGINT}, {"SIGQUIT", SIGQUIT}},
     {"SIGHUP", SIGHUP}},
};

class StartedIgnoring : public SoakSession, public testing::WithParamInterface<IgnoringStart> {
  protected:
    std::string Program() const override { return GetParam().commandLine.front(); }
    std::vector<std::string> Arguments() const override {
        std::vector<std::string> arguments(GetParam().commandLine.begin() + 1,
                                           GetParam().commandLine.end());
        arguments.push_back(EDITOR_PATH);
        return arguments;
    }
};

// The editor takes a signal within milliseconds; a Save clicked after the ignored ones and
// seen on disk while the editor still runs shows that they came and went.
TEST_P(StartedIgnoring, IgnoresThemAndEndsOnTheOthers) {
    const std::optional<bool> idle = WaitUntilIdle(editor_->Pid(), 5s);
    if (!idle) {
        GTEST_SKIP() << "/proc does not show what the editor waits in";
    }
    ASSERT_TRUE(*idle) << "the editor never waited without a time limit";
    for (const EndSignal& signal : GetParam().ignored) {
        ASSERT_EQ(kill(editor_->Pid(), signal.number), 0) << signal.name;
    }
    Click(SavePoint);
    EXPECT_TRUE(WaitForFile(InWork("CURSOR.PAS"), PascalFileSize))
        << "no Save after the ignored signals";
    EXPECT_TRUE(Running()) << "an ignored signal ended the editor";
    EXPECT_TRUE(WindowExists(window_.display, window_.id)) << "the window was closed";
    ASSERT_EQ(kill(editor_->Pid(), GetParam().stillEnds.number), 0);
    ExpectEndsWithZeroAndClosed();
}

INSTANTIATE_TEST_SUITE_P(EndSignals, StartedIgnoring, testing::ValuesIn(IgnoringStarts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
