// The README's arrow made in the real window from the keyboard alone: painted cell by cell with
// the arrows, the colour keys and Space, named with F2, given its hot spot with Shift+F10, then
// mirrored, turned, shifted, undone and redone. After each step the window shows the pointer the
// step makes, and Ctrl+S writes it, read back as Open reads it.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/readme_files.h"
#include "arrow_shape.h"
#include "editor_in_window.h"
#include "import/open_source.h"
#include "model/cursor_model.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

// The pointer as rows of 'K', 'W' and '.', and its hot spot's cell.
struct Pointer {
    std::array<std::string, 16> rows;
    int hotCol = -1;
    int hotRow = -1;
};

Pointer ReadmeArrow() {
    Pointer arrow;
    for (int row = 0; row < 16; ++row) {
        arrow.rows[row] = std::string(ArrowShape[row]);
    }
    return arrow;
}

// Each transform as where it takes cell (col, row), written out here.
template <typename Map>
Pointer Moved(const Pointer& from, Map map) {
    Pointer to = from;
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const auto [c, r] = map(col, row);
            to.rows[r][c] = from.rows[row][col];
        }
    }
    if (from.hotCol >= 0) {
        std::tie(to.hotCol, to.hotRow) = map(from.hotCol, from.hotRow);
    }
    return to;
}

// The keys that paint the arrow: the first Right shows the keyboard's cell on the top-left cell,
// then the cell goes along each row in turn, left to right and back, through the arrow's ten
// columns, and each cell not transparent is painted in its colour.
std::vector<std::string> ArrowKeys() {
    std::vector<std::string> keys = {"Right"};
    char colour = 'K';
    keys.push_back("1");
    for (int row = 0; row < 16; ++row) {
        const bool rightwards = row % 2 == 0;
        for (int i = 0; i < 10; ++i) {
            const int col = rightwards ? i : 9 - i;
            const char cell = ArrowShape[row][col];
            if (cell != '.') {
                if (cell != colour) {
                    keys.push_back(cell == 'K' ? "1" : "2");
                    colour = cell;
                }
                keys.push_back("space");
            }
            if (i < 9) {
                keys.push_back(rightwards ? "Right" : "Left");
            }
        }
        keys.push_back("Down");
    }
    return keys;
}

uint32_t WindowColour(char cell) {
    return cell == 'K' ? WindowBlack : cell == 'W' ? WindowWhite : WindowLightGrey;
}

constexpr uint32_t LightRed = 0xFF5555;

class KeyboardArrowWindow : public EditorInWindow {
  protected:
    // The cells, grid and life-size view, that do not show the pointer, and the hot spot's mark.
    std::string Unlike(const Pointer& pointer) const {
        const std::optional<Screenshot> shot = TakeScreenshot(window_);
        if (!shot) {
            return "no screenshot";
        }
        std::string unlike;
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 16; ++col) {
                const uint32_t colour = WindowColour(pointer.rows[row][col]);
                const bool marked = col == pointer.hotCol && row == pointer.hotRow;
                const auto [x, y] = CellCentre(col, row);
                if (PictureColour(window_, *shot, x, y) != (marked ? LightRed : colour) ||
                    PictureColour(window_, *shot, 269 + col, 36 + row) != colour) {
                    unlike += " " + std::to_string(col) + "," + std::to_string(row);
                }
            }
        }
        return unlike;
    }

    // Waits until the window shows the pointer; what still differs at the limit, else "".
    std::string ComesToShow(const Pointer& pointer) const {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::string unlike;
        do {
            unlike = Unlike(pointer);
            if (unlike.empty()) {
                return "";
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return unlike;
    }

    // Ctrl+S, and the file read back as Open reads it: the same cells and hot spot, else why not.
    std::string SavesAs(const Pointer& pointer) const {
        const std::string file = InWork("ARROW.PAS");
        std::filesystem::remove(file);
        if (!PressKeys(window_, {"ctrl+s"})) {
            return "xdotool failed";
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        SourceContent content{};
        std::string message = "ARROW.PAS was not written";
        while (!(std::filesystem::exists(file) && OpenSourceFile(file, content, message))) {
            if (std::chrono::steady_clock::now() > deadline) {
                return message;
            }
            std::this_thread::sleep_for(20ms);
        }
        CellColor cells[256];
        CellsFromMasks(content.masks, cells);
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 16; ++col) {
                const char cell = pointer.rows[row][col];
                const CellColor expected = cell == 'K' ? Black : cell == 'W' ? White : Transp;
                if (cells[CellIndex(col, row)] != expected) {
                    return "cell " + std::to_string(col) + "," + std::to_string(row);
                }
            }
        }
        if (content.hasHotSpot != (pointer.hotCol >= 0) ||
            (content.hasHotSpot &&
             (content.hotX != pointer.hotCol || content.hotY != pointer.hotRow))) {
            return "the hot spot";
        }
        return "";
    }
};

TEST_F(KeyboardArrowWindow, DrawnMirroredTurnedShiftedUndoneAndRedone) {
    // Keep the pointer off the grid and the life-size view.
    ASSERT_TRUE(MovePointerTo(window_, 300, 110));
    ASSERT_TRUE(PressKeys(window_, ArrowKeys(), 5));
    ASSERT_TRUE(PressKeys(window_, {"F2", "a", "r", "r", "o", "w", "Return"}, 5));
    const Pointer arrow = ReadmeArrow();
    ASSERT_EQ(ComesToShow(arrow), "");
    // As the README shows the file, byte for byte but its line ends, which Save writes as CR LF.
    ASSERT_EQ(SavesAs(arrow), "");
    std::string shown;
    for (const char ch : ReadmeShownFile(ReadmeArrowFiles[0])) {
        shown += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    const std::optional<std::string> written = WaitForFile(InWork("ARROW.PAS"), shown.size());
    ASSERT_TRUE(written) << "ARROW.PAS is not the README's size";
    EXPECT_EQ(*written, shown);

    // The keyboard's cell ends on column 9 of the last row: up and left to the tip.
    std::vector<std::string> toTheTip(15, "Up");
    toTheTip.insert(toTheTip.end(), 9, "Left");
    toTheTip.push_back("shift+F10");
    Pointer tipped = arrow;
    tipped.hotCol = 0;
    tipped.hotRow = 0;
    const auto mirror = [](int c, int r) { return std::pair{15 - c, r}; };
    const auto turn = [](int c, int r) { return std::pair{15 - r, c}; };
    const auto shiftDown = [](int c, int r) { return std::pair{c, (r + 1) % 16}; };
    const Pointer mirrored = Moved(tipped, mirror);
    const Pointer turned = Moved(mirrored, turn);
    const Pointer shifted = Moved(turned, shiftDown);
    struct Step {
        std::vector<std::string> keys;
        Pointer makes;
    };
    const std::vector<Step> steps = {
        {toTheTip, tipped},    {{"alt+h"}, mirrored},
        {{"alt+r"}, turned},   {{"shift+Down"}, shifted},
        {{"ctrl+z"}, turned},  {{"ctrl+z"}, mirrored},
        {{"ctrl+z"}, tipped},  {{"ctrl+z"}, arrow},
        {{"ctrl+y"}, tipped},  {{"ctrl+y", "ctrl+shift+z"}, turned},
        {{"ctrl+y"}, shifted},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(PressKeys(window_, step.keys, 5));
        ASSERT_EQ(ComesToShow(step.makes), "") << "after " << step.keys.back();
        ASSERT_EQ(SavesAs(step.makes), "") << "after " << step.keys.back();
    }
    ASSERT_TRUE(PressKeys(window_, {"ctrl+q"}));
    const std::optional<int> code = editor_->WaitForExit(10s);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
}

} // namespace
