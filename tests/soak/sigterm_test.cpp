// SIGTERM in the middle of something ends the editor as Exit does: code 0, the window closed,
// and no file on disk, partial or temporary.
#include <csignal>
#include <filesystem>
#include <thread>

#include "soak_session.h"

namespace {

using namespace std::chrono_literals;

class Terminate : public SoakSession {
  protected:
    uint32_t ColourAt(std::pair<int, int> at) {
        const std::optional<Screenshot> shot = TakeScreenshot(window_);
        return shot ? PictureColour(window_, *shot, at.first, at.second) : 0xFFFFFFFFu;
    }

    // Whether any pixel of x 180-215, y 189-198 of the field is black: ".PAS" of the name.
    bool BlackInFieldTail() {
        const std::optional<Screenshot> shot = TakeScreenshot(window_);
        if (!shot) {
            return false;
        }
        for (int y = 189; y <= 198; ++y) {
            for (int x = 180; x <= 215; ++x) {
                if (PictureColour(window_, *shot, x, y) == 0x000000u) {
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
    std::this_thread::sleep_for(300ms);
    // The stroke is under way, the button still held: both cells it passed are black.
    ASSERT_EQ(ColourAt(CellPoint(3, 3)), 0x000000u);
    ASSERT_EQ(ColourAt(CellPoint(6, 6)), 0x000000u);
    SendTerminate();
    Xdotool({"mouseup", "1"});
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

TEST_F(Terminate, WhileTheFileNameIsEdited) {
    ASSERT_TRUE(Xdotool(MoveTo(300, 110)));
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(BlackInFieldTail()) << "the field does not show CURSOR.PAS";
    Click(FieldPoint);
    ASSERT_TRUE(TypeText(window_, "half"));
    ASSERT_TRUE(Xdotool(MoveTo(300, 110)));
    std::this_thread::sleep_for(200ms);
    // The edit is under way: "HALF|" is shorter than "CURSOR.PAS", whose tail is gone.
    ASSERT_FALSE(BlackInFieldTail()) << "the name edit did not start";
    SendTerminate();
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

// Save runs from start to end without an input query, so a signal is only seen after it: a
// burst of Saves cut by SIGTERM leaves either no file or a whole one, never a temporary file.
TEST_F(Terminate, DuringABurstOfSaves) {
    std::vector<std::string> clicks = MoveTo(SavePoint.first, SavePoint.second);
    for (int i = 0; i < 40; ++i) {
        clicks.insert(clicks.end(), {"mousedown", "1", "mouseup", "1", "sleep", "0.01"});
    }
    std::thread burst([&] { Xdotool(clicks); });
    std::this_thread::sleep_for(200ms);
    const bool signalled = kill(editor_->Pid(), SIGTERM) == 0;
    burst.join();
    ASSERT_TRUE(signalled);
    ExpectEndsWithZeroAndClosed();
    const std::vector<std::string> files = SavedFiles();
    ASSERT_LE(files.size(), 1u) << files.front() << ", " << files.back();
    if (!files.empty()) {
        EXPECT_EQ(files.front(), "CURSOR.PAS");
        EXPECT_EQ(std::filesystem::file_size(InWork("CURSOR.PAS")), 287u);
    }
}

} // namespace
