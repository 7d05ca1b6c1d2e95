// SIGHUP, SIGQUIT, SIGTERM and SIGINT each end the editor in its window as Exit does, with code
// 0 and the window closed: while it waits for input with no time limit and nothing else
// happens, and in the middle of a Save slowed to take a second, which completes first and
// leaves its whole file and nothing else.
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "../support/pascal_text.h"
#include "soak_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct EndSignal {
    const char* name;
    int number;
};

void PrintTo(const EndSignal& signal, std::ostream* os) {
    *os << signal.name;
}

const EndSignal EndSignals[] = {
    {"SIGHUP", SIGHUP},
    {"SIGQUIT", SIGQUIT},
    {"SIGTERM", SIGTERM},
    {"SIGINT", SIGINT},
};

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

} // namespace
