// Input as a busy desktop delivers it through the real window: the editor is stopped (SIGSTOP)
// while the X server takes clicks and keys, and continued (SIGCONT), so that it reads all of
// them in one batch, as it would after any pause. Each case then runs again in a fresh editor as
// the same input made slowly, and both must leave the same picture and the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "editor_in_window.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t LightGrey = WindowLightGrey;
constexpr uint32_t Black = WindowBlack;
constexpr uint32_t White = WindowWhite;
// The lit top edge of a raised push button; a pressed one shows it dark grey.
constexpr int ButtonEdgeX = 30;
constexpr int SaveTop = 20;
constexpr int ClearTop = 35;

class BunchedInput : public EditorInWindow {
  protected:
    void Click(std::pair<int, int> at) {
        ASSERT_TRUE(ClickAt(window_, at.first, at.second));
        Pause();
    }

    // Everything sent between Freeze and Thaw reaches the editor at once; in the slow run the
    // editor goes on reading it as it comes.
    void Freeze() {
        if (batched_) {
            ASSERT_EQ(kill(editor_->Pid(), SIGSTOP), 0);
        }
    }
    void Thaw() {
        if (batched_) {
            ASSERT_EQ(kill(editor_->Pid(), SIGCONT), 0);
        }
    }

    // A person's pace between two actions of the slow run.
    void Pause() const {
        if (!batched_) {
            std::this_thread::sleep_for(150ms);
        }
    }

    // The name edit has begun once the field no longer shows "CURSOR.PAS": its first letter's
    // column is wiped white apart from the text cursor.
    void OpenTheNameEdit() {
        Click(FileNameField);
        ASSERT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
            for (int y = 190; y <= 197; ++y) {
                if (Colour(shot, {125, y}) != White) {
                    return false;
                }
            }
            return true;
        })) << "the name edit did not open";
    }

    bool Raised(const Screenshot& shot, int top) const {
        return Colour(shot, {ButtonEdgeX, top}) == White;
    }

    // The whole picture, with the pointer parked on the body, and the files with their sizes.
    struct RunEnd {
        std::vector<uint32_t> picture;
        std::vector<std::pair<std::string, uintmax_t>> files;
    };

    RunEnd TakeEnd() {
        RunEnd end;
        EXPECT_TRUE(MovePointerTo(window_, 300, 110));
        std::vector<uint32_t> last;
        // Settled once two screenshots in a row agree.
        EXPECT_TRUE(WaitUntilShown([&](const Screenshot& shot) {
            std::vector<uint32_t> picture;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    picture.push_back(Colour(shot, {x, y}));
                }
            }
            const bool settled = picture == last;
            last = std::move(picture);
            return settled;
        }));
        end.picture = last;
        for (const auto& entry : std::filesystem::directory_iterator(work_.Path())) {
            end.files.emplace_back(entry.path().filename().string(), entry.file_size());
        }
        std::sort(end.files.begin(), end.files.end());
        return end;
    }

    // Runs the case batched, then in a fresh editor slowly, and compares the two ends.
    void BothWays(const std::function<void()>& run) {
        batched_ = true;
        run();
        if (HasFatalFailure()) {
            return;
        }
        const RunEnd batched = TakeEnd();
        ASSERT_NO_FATAL_FAILURE(RestartEditor());
        batched_ = false;
        run();
        if (HasFatalFailure()) {
            return;
        }
        const RunEnd slow = TakeEnd();
        EXPECT_EQ(batched.files, slow.files);
        for (size_t i = 0; i < batched.picture.size() && i < slow.picture.size(); ++i) {
            if (batched.picture[i] != slow.picture[i]) {
                ADD_FAILURE() << "picture pixel (" << i % 320 << ", " << i / 320 << ") is "
                              << std::hex << batched.picture[i] << " batched, " << slow.picture[i]
                              << " slowly";
                break;
            }
        }
    }

    bool batched_ = true;
};

TEST_F(BunchedInput, AKeyBurstWithItsEnterIsReadWhole) {
    BothWays([this] {
        OpenTheNameEdit();
        Freeze();
        ASSERT_TRUE(TypeText(window_, "abcdefghijklmnopqrstuvwxyz"));
        ASSERT_TRUE(PressKeys(window_, {"Return"}));
        Thaw();
        Click(SaveButton);
        EXPECT_TRUE(WaitForFile(InWork("ABCDEFGZ.PAS"), PascalFileSize))
            << "the Enter at the end of the burst was lost";
    });
}

TEST_F(BunchedInput, AGridClickDuringTheEditPaintsNothingAfterIt) {
    BothWays([this] {
        OpenTheNameEdit();
        Freeze();
        ASSERT_TRUE(TypeText(window_, "ab"));
        Click(CellCentre(3, 3));
        ASSERT_TRUE(PressKeys(window_, {"Return"}));
        Thaw();
        // With no button held, the pointer crosses cells that must stay empty.
        for (int col = 4; col <= 8; ++col) {
            ASSERT_TRUE(
                MovePointerTo(window_, CellCentre(col, col).first, CellCentre(col, col).second));
        }
        Click(SaveButton);
        ASSERT_TRUE(WaitForFile(InWork("AB.PAS"), PascalFileSize));
        ASSERT_TRUE(MovePointerTo(window_, 300, 110));
        EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
            for (int col = 3; col <= 8; ++col) {
                if (Colour(shot, CellCentre(col, col)) != LightGrey) {
                    return false;
                }
            }
            return Raised(shot, SaveTop);
        })) << "a cell was painted by the click made during the edit";
    });
}

TEST_F(BunchedInput, ADoubleClickOnClearActsAndLeavesItRaised) {
    BothWays([this] {
        Click(CellCentre(5, 5));
        ASSERT_TRUE(WaitUntilShown(
            [this](const Screenshot& s) { return Colour(s, CellCentre(5, 5)) == Black; }));
        Freeze();
        ASSERT_TRUE(
            ClickRepeatedly(window_, ClearButton.first, ClearButton.second, 2, batched_ ? 0 : 150));
        ASSERT_TRUE(MovePointerTo(window_, 300, 110));
        Thaw();
        EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
            return Colour(shot, CellCentre(5, 5)) == LightGrey && Raised(shot, ClearTop);
        })) << "Clear is left pressed, or the grid was not cleared";
    });
}

TEST_F(BunchedInput, ADoubleClickOnSaveSavesAndLeavesItRaised) {
    BothWays([this] {
        Freeze();
        ASSERT_TRUE(
            ClickRepeatedly(window_, SaveButton.first, SaveButton.second, 2, batched_ ? 0 : 150));
        ASSERT_TRUE(MovePointerTo(window_, 300, 110));
        Thaw();
        ASSERT_TRUE(WaitForFile(InWork("CURSOR.PAS"), PascalFileSize));
        EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
            return Raised(shot, SaveTop);
        })) << "Save is left pressed";
    });
}

// The driver's reset centres its pointer while the default shape comes back; the host's
// pointer must stay where the user left it, and no press may land on the grid.
TEST_F(BunchedInput, FastClicksOnSaveLeaveThePointerWhereItIs) {
    ASSERT_TRUE(ClickRepeatedly(window_, SaveButton.first, SaveButton.second, 8, 2));
    ASSERT_TRUE(WaitForFile(InWork("CURSOR.PAS"), PascalFileSize));
    int wx = 0;
    int wy = 0;
    WindowPointOf(window_, SaveButton.first, SaveButton.second, wx, wy);
    EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) { return Raised(shot, SaveTop); }));
    const std::optional<std::pair<int, int>> pointer = PointerInWindow(window_);
    ASSERT_TRUE(pointer);
    EXPECT_NEAR(pointer->first, wx, 2);
    EXPECT_NEAR(pointer->second, wy, 2);
    ASSERT_TRUE(MovePointerTo(window_, 300, 110));
    EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 16; ++col) {
                if (Colour(shot, CellCentre(col, row)) != LightGrey) {
                    return false;
                }
            }
        }
        return true;
    })) << "a cell nobody pressed was painted";
}

// A press in the black bars below the picture is not the machine's: it must not open the name
// edit that the bottom row of the picture would.
TEST_F(BunchedInput, APressInTheBlackBarsDoesNothing) {
    ASSERT_TRUE(ResizeWindow(window_, window_.width, window_.height + 160));
    int wx = 0;
    int wy = 0;
    WindowPointOf(window_, FileNameField.first, 199, wx, wy);
    ASSERT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
        return Colour(shot, {315, 2}) == White; // the picture is drawn again in its new place
    }));
    ASSERT_TRUE(ClickAtWindowPoint(window_, wx, window_.height - 10));
    ASSERT_TRUE(TypeText(window_, "zz"));
    ASSERT_TRUE(PressKeys(window_, {"Return"}));
    Click(SaveButton);
    EXPECT_TRUE(WaitForFile(InWork("CURSOR.PAS"), PascalFileSize));
    EXPECT_FALSE(std::filesystem::exists(InWork("ZZ.PAS")));
}

} // namespace
