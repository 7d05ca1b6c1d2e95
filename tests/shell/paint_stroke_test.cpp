// Paint strokes: which cells a stroke paints and how they show, in the enlarged grid and in the
// life-size preview; the frame lines, excursions out of the grid, and repainting on re-entry.
#include <set>
#include <utility>
#include <vector>

#include "editor_session.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

using Path = std::vector<std::pair<int, int>>;
using Cells = std::set<std::pair<int, int>>;

// Every pixel of a cell's 5x5 inside, and its preview pixel, in one colour.
void ExpectCellShows(const Frame& shown, int col, int row, uint8_t color) {
    for (int y = 31 + 6 * row; y <= 35 + 6 * row; ++y) {
        for (int x = 111 + 6 * col; x <= 115 + 6 * col; ++x) {
            ASSERT_EQ(PixelOf(shown, x, y), color) << "cell " << col << "," << row;
        }
    }
    EXPECT_EQ(PixelOf(shown, 269 + col, 36 + row), color) << "preview " << col << "," << row;
}

using PaintStrokes = EditorSession;

struct StrokeCase {
    const char* name;
    Path path; // pressed at the first point, released at the last
    Cells painted;
};

void PrintTo(const StrokeCase& c, std::ostream* os) {
    *os << c.name;
}

class Stroke : public EditorSession, public testing::WithParamInterface<StrokeCase> {};

// Outside the painted cells the screen stays as start-up drew it: lines are never painted.
TEST_P(Stroke, PaintsTheCellsUnderThePointerOnly) {
    const Frame startScreen = StartUpScreen();
    const StrokeCase& c = GetParam();
    ScriptDrag(c.path);
    ASSERT_FALSE(RunSession().has_value());
    const Frame shown = ScreenFrame();
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const bool painted = c.painted.count({col, row}) > 0;
            EXPECT_EQ(CellGrid[col * 16 + row], painted ? Black : Transp) << col << "," << row;
            ExpectCellShows(shown, col, row, painted ? 0 : 7);
        }
    }
    Frame unpainted = shown;
    for (const auto& [col, row] : c.painted) {
        for (int y = 31 + 6 * row; y <= 35 + 6 * row; ++y) {
            for (int x = 111 + 6 * col; x <= 115 + 6 * col; ++x) {
                unpainted[y * ScreenWidth + x] = 7;
            }
        }
        unpainted[(36 + row) * ScreenWidth + 269 + col] = 7;
    }
    EXPECT_EQ(unpainted, startScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Stroke,
    testing::Values(
        StrokeCase{"RightFrameLine", {{206, 60}, {206, 70}}, {}},
        StrokeCase{"BottomFrameLine", {{150, 126}, {160, 126}}, {}},
        StrokeCase{"RightFrameLineThenCell", {{206, 60}, {205, 60}}, {{15, 5}}},
        StrokeCase{"BottomFrameLineThenCell", {{150, 126}, {150, 125}}, {{6, 15}}},
        StrokeCase{"TopLeftLines", {{110, 30}}, {{0, 0}}},
        StrokeCase{"InnerLineGoesRightAndDown", {{116, 36}}, {{1, 1}}},
        StrokeCase{"OutAndBackIn", {{113, 33}, {100, 33}, {50, 50}, {119, 33}}, {{0, 0}, {1, 0}}},
        StrokeCase{"ReleasedOutside", {{113, 33}, {125, 33}, {300, 100}}, {{0, 0}, {2, 0}}},
        StrokeCase{
            "LeftOfAndAboveTheGrid", {{113, 33}, {105, 33}, {113, 25}, {109, 29}}, {{0, 0}}}),
    [](const testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

TEST_F(PaintStrokes, StrokeEndsAtTheReleaseOutsideTheGrid) {
    ScriptDrag({{113, 33}, {300, 100}});
    ScriptMove(CellAt(5, 5).x, CellAt(5, 5).y);
    ScriptIdle(2);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(CellGrid[0], Black);
    EXPECT_EQ(CellGrid[5 * 16 + 5], Transp);
    EXPECT_EQ(ScreenPixel(CellAt(5, 5).x, CellAt(5, 5).y), 7);
}

struct ColorCase {
    const char* name;
    Point firstColor; // paints the cell once before, so that every case changes it
    Point colorButton;
    uint8_t display;
    CellColor stored;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintColorCase : public EditorSession, public testing::WithParamInterface<ColorCase> {};

TEST_P(PaintColorCase, ShowsTheDisplayColourAndStoresTheValue) {
    const ColorCase& c = GetParam();
    Click(c.firstColor);
    Click(CellAt(3, 4));
    Click(c.colorButton);
    Click(CellAt(3, 4));
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(CellGrid[3 * 16 + 4], c.stored);
    ExpectCellShows(ScreenFrame(), 3, 4, c.display);
}

INSTANTIATE_TEST_SUITE_P(Colors, PaintColorCase,
                         testing::Values(ColorCase{"Black", WhiteAt, BlackAt, 0, Black},
                                         ColorCase{"White", BlackAt, WhiteAt, 15, White},
                                         ColorCase{"Transp", WhiteAt, TranspAt, 7, Transp},
                                         ColorCase{"Invert", WhiteAt, InvertAt, 3, Invert}),
                         [](const testing::TestParamInfo<ColorCase>& info) {
                             return info.param.name;
                         });

// The presents whose changes wrote the pixel (x, y): drawing marks what it writes, the pointer only
// its own boxes.
int PresentsThatWrote(int x, int y) {
    int writes = 0;
    for (const FrameChanges& changed : HeadlessFrameChanges()) {
        writes += changed.minX[y] <= x && x <= changed.maxX[y] ? 1 : 0;
    }
    return writes;
}

// Two strokes with the same number of moves: one rests in cell (0, 0), the other goes back and
// forth between (0, 0) and (1, 0), entering a cell on every move. A point of each cell away from
// where the pointer rests tells how often it was drawn, once more for the start-up screen.
TEST_F(PaintStrokes, ReenteringACellPaintsItAgainRestingPaintsItOnce) {
    ScriptDrag({{112, 32}, {113, 33}, {114, 34}, {115, 35}, {112, 35}});
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(PresentsThatWrote(111, 31), 1 + 1);

    ResetKit();
    UseHeadlessHost();
    ScriptDrag({{112, 32}, {118, 32}, {112, 32}, {118, 32}, {112, 32}});
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(PresentsThatWrote(111, 31), 1 + 3);
    EXPECT_EQ(PresentsThatWrote(117, 31), 1 + 2);
    EXPECT_EQ(CellGrid[0], Black);
    EXPECT_EQ(CellGrid[16], Black);
}

} // namespace
