// The editor as users run it: the real executable in a window on an X server, worked with the
// mouse and the keyboard from outside, its files and screen read from outside.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/pascal_text.h"
#include "editor_in_window.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t LightGrey = WindowLightGrey;
constexpr uint32_t Black = WindowBlack;

std::pair<int, int> PreviewPixel(int col, int row) {
    return {269 + col, 36 + row};
}

// Each (place, colour) pair, as shown in the window.
using Expected = std::vector<std::pair<std::pair<int, int>, uint32_t>>;

class EditorWindowTest : public EditorInWindow {
  protected:
    void Click(std::pair<int, int> at) { ASSERT_TRUE(ClickAt(window_, at.first, at.second)); }

    // Whether the window comes to show every expected colour, the pointer kept off the places
    // being read; the places that differ at the limit go to the test's output.
    bool ComesToShow(const Expected& expected) {
        EXPECT_TRUE(MovePointerTo(window_, 300, 110));
        std::string differing;
        const bool shown = WaitUntilShown([&](const Screenshot& shot) {
            differing.clear();
            for (const auto& [at, colour] : expected) {
                if (Colour(shot, at) != colour) {
                    differing +=
                        " (" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
                }
            }
            return differing.empty();
        });
        EXPECT_TRUE(shown) << "not as expected at" << differing;
        return shown;
    }

    void ExpectEndsWithZero() {
        const std::optional<int> code = editor_->WaitForExit(10s);
        ASSERT_TRUE(code) << "the editor is still running";
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(editor_->StandardOutput(), "");
        EXPECT_FALSE(WindowExists(window_.display, window_.id));
    }
};

TEST_F(EditorWindowTest, WindowShowsThePictureAtFourToThree) {
    EXPECT_EQ(window_.width * 3, window_.height * 4);
    EXPECT_EQ(window_.width % 320, 0);
    // The white title bar runs along the top, the grey body below, the empty grid in the middle,
    // a grid line dark grey.
    ComesToShow({{{315, 2}, 0xFFFFFFu},
                 {{70, 100}, LightGrey},
                 {CellCentre(7, 7), LightGrey},
                 {{110, 60}, 0x555555u}});
}

TEST_F(EditorWindowTest, PointerIsDrawnWhereTheHostPointerIs) {
    for (const auto& [x, y] : {std::pair{240, 100}, std::pair{20, 120}}) {
        ASSERT_TRUE(MovePointerTo(window_, x, y));
        // The arrow's tip is black and the pixels inside it, below and right of the tip, white.
        EXPECT_TRUE(WaitUntilShown([&](const Screenshot& shot) {
            return Colour(shot, {x, y}) == Black && Colour(shot, {x + 1, y + 2}) == 0xFFFFFFu &&
                   Colour(shot, {x - 2, y - 2}) == LightGrey;
        })) << "no arrow at "
            << x << "," << y;
    }
}

// Over the black bars the desktop shows its own pointer; the editor's is not left drawn at the
// picture's edge, and comes back with the pointer.
TEST_F(EditorWindowTest, OverTheBlackBarsOnlyTheDesktopsPointerShows) {
    ASSERT_TRUE(ResizeWindow(window_, window_.width, window_.height + 160));
    int wx = 0;
    int wy = 0;
    WindowPointOf(window_, 150, 199, wx, wy);
    ASSERT_TRUE(MovePointerToWindowPoint(window_, wx, window_.height - 10));
    // The pointer would stand clamped to the bottom row, its black tip on the white status bar.
    EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
        return Colour(shot, {150, 199}) == 0xFFFFFFu && Colour(shot, {315, 2}) == 0xFFFFFFu;
    })) << "the editor's pointer is still drawn at the edge of the picture";
    ASSERT_TRUE(MovePointerTo(window_, 240, 100));
    EXPECT_TRUE(WaitUntilShown([this](const Screenshot& shot) {
        return Colour(shot, {240, 100}) == Black && Colour(shot, {241, 102}) == 0xFFFFFFu;
    })) << "the editor's pointer did not come back";
}

TEST_F(EditorWindowTest, SaveWritesThePascalFileByteForByte) {
    Click(SaveButton);
    const std::optional<std::string> written = WaitForFile(InWork("CURSOR.PAS"), PascalFileSize);
    ASSERT_TRUE(written) << "CURSOR.PAS was not written with " << PascalFileSize << " bytes";
    EXPECT_EQ(*written, EmptyGridPascal());
    Click(ExitButton);
    ExpectEndsWithZero();
}

TEST_F(EditorWindowTest, PaintingByClickAndDragShowsInTheWindow) {
    Click(CellCentre(0, 0));
    ASSERT_TRUE(DragThrough(
        window_, {CellCentre(2, 3), CellCentre(3, 3), CellCentre(4, 3), CellCentre(5, 4)}));
    Expected expected;
    for (const auto& [col, row] : {std::pair{0, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 4}}) {
        expected.push_back({CellCentre(col, row), Black});
        expected.push_back({PreviewPixel(col, row), Black});
    }
    for (const auto& [col, row] : {std::pair{1, 0}, {0, 1}, {5, 3}, {6, 4}, {15, 15}}) {
        expected.push_back({CellCentre(col, row), LightGrey});
        expected.push_back({PreviewPixel(col, row), LightGrey});
    }
    ComesToShow(expected);
}

TEST_F(EditorWindowTest, TypedNameIsTheFileSaveWrites) {
    Click(FileNameField);
    ASSERT_TRUE(TypeText(window_, "arrowx"));
    ASSERT_TRUE(PressKeys(window_, {"BackSpace", "Return"}));
    // However soon after the Enter it comes, the click is taken after the edit has ended.
    Click(SaveButton);
    const std::optional<std::string> written = WaitForFile(InWork("ARROW.PAS"), PascalFileSize);
    ASSERT_TRUE(written) << "ARROW.PAS was not written";
    EXPECT_EQ(*written, EmptyGridPascal());
    EXPECT_FALSE(std::filesystem::exists(InWork("CURSOR.PAS")));
}

// A shape drawn, mirrored, turned, shifted, undone and redone from the keyboard alone: after each
// row's keys the window shows the row's cells, and Ctrl+S then writes the file the shape makes.
TEST_F(EditorWindowTest, KeysDrawTransformUndoAndRedo) {
    constexpr uint32_t White = WindowWhite;
    struct KeyStep {
        std::vector<std::string> keys;
        Expected cells;
    };
    const auto at = [](int col, int row, uint32_t colour) {
        return std::pair{CellCentre(col, row), colour};
    };
    const std::vector<KeyStep> steps = {
        {{"Right", "space", "Down", "2", "space"}, {at(0, 0, Black), at(0, 1, White)}},
        {{"alt+h"}, {at(15, 0, Black), at(15, 1, White), at(0, 0, LightGrey)}},
        {{"alt+v"}, {at(15, 15, Black), at(15, 14, White), at(15, 0, LightGrey)}},
        {{"alt+r"}, {at(0, 15, Black), at(1, 15, White), at(15, 15, LightGrey)}},
        {{"alt+l"}, {at(15, 15, Black), at(15, 14, White), at(0, 15, LightGrey)}},
        {{"shift+Right"}, {at(0, 15, Black), at(0, 14, White), at(15, 15, LightGrey)}},
        {{"ctrl+z", "ctrl+z"}, {at(0, 15, Black), at(1, 15, White), at(0, 14, LightGrey)}},
        {{"ctrl+y"}, {at(15, 15, Black), at(15, 14, White), at(0, 15, LightGrey)}},
        {{"ctrl+shift+z"}, {at(0, 15, Black), at(0, 14, White), at(15, 15, LightGrey)}},
        {{"alt+c"}, {at(0, 15, LightGrey), at(0, 14, LightGrey)}},
        {{"ctrl+z"}, {at(0, 15, Black), at(0, 14, White)}},
    };
    for (const KeyStep& step : steps) {
        ASSERT_TRUE(PressKeys(window_, step.keys));
        ASSERT_TRUE(ComesToShow(step.cells)) << "after " << step.keys.front();
    }
    ASSERT_TRUE(PressKeys(window_, {"ctrl+s"}));
    const std::optional<std::string> written = WaitForFile(InWork("CURSOR.PAS"), PascalFileSize);
    ASSERT_TRUE(written) << "CURSOR.PAS was not written";
    // Column 0: White in row 14, Black in row 15; every other cell Transp.
    EXPECT_NE(written->find("$FFFF,$7FFF,$7FFF,"), std::string::npos) << *written;
    EXPECT_NE(written->find("$8000,$0000);"), std::string::npos) << *written;
    ASSERT_TRUE(PressKeys(window_, {"ctrl+q"}));
    ExpectEndsWithZero();
}

TEST_F(EditorWindowTest, KeysChooseTheLanguageAndTheName) {
    ASSERT_TRUE(PressKeys(window_, {"alt+2", "F2"}));
    ASSERT_TRUE(TypeText(window_, "keys"));
    ASSERT_TRUE(PressKeys(window_, {"Return", "ctrl+s"}));
    constexpr size_t CFileSize = 317;
    EXPECT_TRUE(WaitForFile(InWork("KEYS.C"), CFileSize)) << "KEYS.C was not written";
    ASSERT_TRUE(PressKeys(window_, {"alt+t", "alt+t", "ctrl+q"}));
    ExpectEndsWithZero();
}

TEST_F(EditorWindowTest, ExitEndsWithCodeZero) {
    Click(ExitButton);
    ExpectEndsWithZero();
    EXPECT_FALSE(std::filesystem::exists(InWork("CURSOR.PAS")));
}

TEST_F(EditorWindowTest, ClosingTheWindowEndsWithCodeZero) {
    Click(CellCentre(4, 4));
    ASSERT_TRUE(RequestClose(window_));
    ExpectEndsWithZero();
    EXPECT_FALSE(std::filesystem::exists(InWork("CURSOR.PAS")));
}

TEST_F(EditorWindowTest, InterruptAndTerminateEndWithCodeZero) {
    // One editor per signal; the first one was started by SetUp.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        if (signal != SIGTERM) {
            editor_ =
                std::make_unique<RunningProgram>(EDITOR_PATH, work_.Path(), server_->Display());
            const std::optional<EditorWindow> found = FindEditorWindow(server_->Display(), 30s);
            ASSERT_TRUE(found);
            window_ = *found;
            ASSERT_TRUE(WaitForFirstFrame());
        }
        // Idle: waiting for input with no time limit, where /proc tells.
        const std::optional<bool> idle = WaitUntilIdle(editor_->Pid(), 5s);
        ASSERT_TRUE(!idle || *idle) << "the editor never came to wait for input";
        ASSERT_EQ(kill(editor_->Pid(), signal), 0);
        ExpectEndsWithZero();
    }
}

TEST(EditorWithoutDisplay, PrintsTheVideoFailureLineAndEndsWithOne) {
    ScratchDirectory work{"e2e"};
    ASSERT_FALSE(work.Path().empty());
    RunningProgram editor(EDITOR_PATH, work.Path(), "");
    const std::optional<int> code = editor.WaitForExit(10s);
    ASSERT_TRUE(code) << "the editor did not end without a display";
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(editor.StandardOutput(), "What a piece of crap hardware you got!\n");
    EXPECT_NE(editor.StandardError().find("no display"), std::string::npos)
        << editor.StandardError();
}

} // namespace
