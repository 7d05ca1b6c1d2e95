// SIGTERM in the middle of something ends the editor as Exit does: code 0, the window closed,
// and no file on disk, partial or temporary. Each case waits until the window shows that the
// thing is under way before it sends the signal.
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "soak_session.h"

namespace {

using namespace std::chrono_literals;

class Terminate : public SoakSession {
  protected:
    // Whether any pixel of x 180-215, y 189-198 of the field is black: ".PAS" of the name.
    bool BlackInFieldTail(const Screenshot& shot) const {
        for (int y = 189; y <= 198; ++y) {
            for (int x = 180; x <= 215; ++x) {
                if (PictureColour(window_, shot, x, y) == 0x000000u) {
                    return true;
                }
            }
        }
        return false;
    }

    void SendTerminate() {
        ASSERT_EQ(kill(editor_->Pid(), SIGTERM), 0);
        ExpectEndsWithZeroAndClosed();
    }
};

TEST_F(Terminate, WhileAPaintStrokeHoldsTheButton) {
    std::vector<std::string> press = MoveTo(CellPoint(3, 3).first, CellPoint(3, 3).second);
    press.insert(press.end(), {"mousedown", "1", "sleep", "0.1"});
    const std::vector<std::string> onward = MoveTo(CellPoint(6, 6).first, CellPoint(6, 6).second);
    press.insert(press.end(), onward.begin(), onward.end());
    press.insert(press.end(), {"sleep", "0.1"});
    // Off the grid, so that the pointer covers neither cell; the stroke goes on there.
    const std::vector<std::string> away = MoveTo(300, 110);
    press.insert(press.end(), away.begin(), away.end());
    ASSERT_TRUE(Xdotool(press));
    // The stroke is under way, the button still held: both cells it passed are black.
    ASSERT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
        return Colour(shot, CellPoint(3, 3)) == 0x000000u &&
               Colour(shot, CellPoint(6, 6)) == 0x000000u;
    })) << "the stroke did not paint both cells";
    SendTerminate();
    Xdotool({"mouseup", "1"});
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

TEST_F(Terminate, WhileTheFileNameIsEdited) {
    ASSERT_TRUE(Xdotool(MoveTo(300, 110)));
    ASSERT_TRUE(WaitUntilShown([this](const Screenshot& shot) { return BlackInFieldTail(shot); }))
        << "the field does not show CURSOR.PAS";
    Click(FieldPoint);
    ASSERT_TRUE(TypeText(window_, "half"));
    ASSERT_TRUE(Xdotool(MoveTo(300, 110)));
    // The edit is under way: "HALF|" is shorter than "CURSOR.PAS", whose tail is gone.
    ASSERT_TRUE(WaitUntilShown([this](const Screenshot& shot) { return !BlackInFieldTail(shot); }))
        << "the name edit did not start";
    SendTerminate();
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

// Save runs from start to end without an input query, so a signal is only seen after it. The
// editor whose every Save pauses half-way says "writing" when one is under way: the signal
// comes then, with more clicks on Save still queued, and only the whole file is left.
class TerminateSlowSaves : public Terminate {
  protected:
    std::string Program() const override { return SLOW_SAVE_EDITOR_PATH; }
};

TEST_F(TerminateSlowSaves, DuringABurstOfSaves) {
    std::vector<std::string> clicks = MoveTo(SavePoint.first, SavePoint.second);
    for (int i = 0; i < 40; ++i) {
        clicks.insert(clicks.end(), {"mousedown", "1", "mouseup", "1", "sleep", "0.01"});
    }
    ASSERT_TRUE(Xdotool(clicks));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (editor_->StandardOutput().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(editor_->StandardOutput(), "writing\n") << "no Save was under way";
    ASSERT_EQ(kill(editor_->Pid(), SIGTERM), 0);
    ExpectEndsWithZeroAndClosed();
    EXPECT_EQ(editor_->StandardOutput(), "writing\n") << "a further Save started after the signal";
    ASSERT_EQ(SavedFiles(), std::vector<std::string>{"CURSOR.PAS"});
    EXPECT_EQ(std::filesystem::file_size(InWork("CURSOR.PAS")), 287u);
}

} // namespace
