// The hot spot: a right press on a cell sets it and shows the light red mark there, a right
// press on its cell takes it away, painting and Clear keep it, and Test uses it.
#include <utility>
#include <vector>

#include "editor_session.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

// The middle of cell (col, row) on the screen, and a corner of its inside.
int CellX(int col) {
    return 113 + 6 * col;
}
int CellY(int row) {
    return 33 + 6 * row;
}

using HotSpot = EditorSession;

// The mark covers the middle 3 by 3 pixels of the cell's inside and leaves its edge alone.
void ExpectMark(int col, int row, uint8_t cellColour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const bool middle = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            EXPECT_EQ(ScreenPixel(CellX(col) + dx, CellY(row) + dy), middle ? 12 : cellColour)
                << "cell (" << col << ", " << row << ") at " << dx << ", " << dy;
        }
    }
}

void ExpectNoMark(int col, int row, uint8_t cellColour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            EXPECT_EQ(ScreenPixel(CellX(col) + dx, CellY(row) + dy), cellColour);
        }
    }
}

struct RightPresses {
    const char* name;
    std::vector<std::pair<int, int>> cells; // pressed with the right button, in order
    bool set;
    int col;
    int row;
};

void PrintTo(const RightPresses& c, std::ostream* os) {
    *os << c.name;
}

class HotSpotPresses : public EditorSession, public testing::WithParamInterface<RightPresses> {};

TEST_P(HotSpotPresses, LeaveTheHotSpotAndOnlyItsMarkOnTheGrid) {
    const RightPresses& presses = GetParam();
    for (const auto& [col, row] : presses.cells) {
        ScriptClick(CellX(col), CellY(row), 2);
    }
    ScriptIdle(1);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(HotSpotSet, presses.set);
    if (presses.set) {
        EXPECT_EQ(HotSpotCol, presses.col);
        EXPECT_EQ(HotSpotRow, presses.row);
    }
    for (const auto& [col, row] : presses.cells) {
        if (presses.set && col == presses.col && row == presses.row) {
            ExpectMark(col, row, 7);
        } else {
            ExpectNoMark(col, row, 7);
        }
        EXPECT_EQ(ScreenPixel(269 + col, 36 + row), 7) << "the life-size view shows no mark";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grid, HotSpotPresses,
    testing::Values(RightPresses{"Sets", {{7, 7}}, true, 7, 7},
                    RightPresses{"Moves", {{7, 7}, {3, 12}}, true, 3, 12},
                    RightPresses{"TakenAway", {{3, 12}, {3, 12}}, false, 0, 0},
                    RightPresses{"CornerCells", {{0, 0}, {15, 15}}, true, 15, 15}),
    [](const testing::TestParamInfo<RightPresses>& info) { return info.param.name; });

TEST_F(HotSpot, PaintingKeepsTheMark) {
    ScriptClick(CellX(5), CellY(5), 2);
    ScriptClick(CellX(5), CellY(5));
    ScriptIdle(1);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(CellGrid[5 * 16 + 5], Black);
    ExpectMark(5, 5, 0);
    EXPECT_EQ(ScreenPixel(269 + 5, 36 + 5), 0);
}

TEST_F(HotSpot, ClearKeepsItAndItsMark) {
    ScriptClick(CellX(5), CellY(5), 2);
    ScriptClick(CellX(5), CellY(5));
    ScriptClick(ClearAt.x, ClearAt.y);
    ScriptIdle(1);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_TRUE(HotSpotSet);
    ExpectMark(5, 5, 7);
}

TEST_F(HotSpot, TestMakesThePointerWithIt) {
    ScriptClick(CellX(9), CellY(4), 2);
    ScriptClick(TestAt.x, TestAt.y);
    ScriptIdle(1);
    ASSERT_FALSE(RunSession().has_value());
    // The script ends while the test waits for its click: the pointer is the tested one.
    EXPECT_EQ(CurrentPointer().xHot, 9);
    EXPECT_EQ(CurrentPointer().yHot, 4);
}

} // namespace
