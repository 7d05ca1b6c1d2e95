// Undo, redo and the transforms against a plain model: random strokes, Clears, transforms, hot-spot
// changes by the right button and by Shift+F10, and undo and redo, all typed and clicked through
// the whole editor, must leave the grid, the hot spot, the screen and the masks Save builds as a
// list of whole pointers says; and 1,000 strokes undo back to the empty grid.
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "editor_key_inputs.h"
#include "editor_session.h"
#include "import/open_source.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

using Grid = std::array<CellColor, 256>;

// A whole pointer: the cells, and the hot spot's cell or -1, -1 for none.
struct Pointer {
    Grid grid;
    int hotCol = -1;
    int hotRow = -1;

    bool operator==(const Pointer&) const = default;
};

// The model: every pointer the user made, the one shown, and the keyboard's cell.
struct Model {
    std::vector<Pointer> pointers = {Pointer{EmptyGrid()}};
    size_t shown = 0;
    bool keyCellShown = false;
    int keyCol = 0;
    int keyRow = 0;

    static Grid EmptyGrid() {
        Grid grid;
        grid.fill(Transp);
        return grid;
    }
    void Change(const Pointer& next) {
        if (next == pointers[shown]) {
            return;
        }
        pointers.resize(shown + 1);
        pointers.push_back(next);
        ++shown;
    }
    const Pointer& Now() const { return pointers[shown]; }
};

// A hot-spot change at the cell: set there, or taken away where it is.
Pointer HotSpotToggled(Pointer pointer, int col, int row) {
    const bool there = pointer.hotCol == col && pointer.hotRow == row;
    pointer.hotCol = there ? -1 : col;
    pointer.hotRow = there ? -1 : row;
    return pointer;
}

// Where each transform takes cell (col, row), written out for the model.
Pointer Moved(const Pointer& pointer, int (*toCol)(int, int), int (*toRow)(int, int)) {
    Pointer moved{};
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            moved.grid[toCol(col, row) * 16 + toRow(col, row)] = pointer.grid[col * 16 + row];
        }
    }
    if (pointer.hotCol >= 0) {
        moved.hotCol = toCol(pointer.hotCol, pointer.hotRow);
        moved.hotRow = toRow(pointer.hotCol, pointer.hotRow);
    }
    return moved;
}

struct TransformStep {
    Batch keys;
    int (*toCol)(int, int);
    int (*toRow)(int, int);
};

const TransformStep TransformSteps[] = {
    {Alt('h'), [](int c, int) { return 15 - c; }, [](int, int r) { return r; }},
    {Alt('v'), [](int c, int) { return c; }, [](int, int r) { return 15 - r; }},
    {Alt('r'), [](int, int r) { return 15 - r; }, [](int c, int) { return c; }},
    {Alt('l'), [](int, int r) { return r; }, [](int c, int) { return 15 - c; }},
    {Named(NamedKey::Right, LeftShiftFlag), [](int c, int) { return (c + 1) % 16; },
     [](int, int r) { return r; }},
    {Named(NamedKey::Left, RightShiftFlag), [](int c, int) { return (c + 15) % 16; },
     [](int, int r) { return r; }},
    {Named(NamedKey::Up, LeftShiftFlag), [](int c, int) { return c; },
     [](int, int r) { return (r + 15) % 16; }},
    {Named(NamedKey::Down, LeftShiftFlag), [](int c, int) { return c; },
     [](int, int r) { return (r + 1) % 16; }},
};

void ScriptStroke(std::mt19937& random, Model& model) {
    const CellColor color = static_cast<CellColor>(random() % 4);
    ScriptBatch(Typed(static_cast<char>('1' + color)));
    Pointer next = model.Now();
    std::vector<std::pair<int, int>> points;
    const int cells = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < cells; ++i) {
        const int col = static_cast<int>(random() % 16);
        const int row = static_cast<int>(random() % 16);
        points.emplace_back(CellAt(col, row).x, CellAt(col, row).y);
        next.grid[col * 16 + row] = color;
    }
    ScriptDrag(points);
    model.keyCellShown = false;
    model.Change(next);
}

// A right click on a cell, or Shift+F10 after a Right arrow: the arrow shows the keyboard's cell
// where it stands when hidden, else moves it, and Shift+F10 toggles the hot spot there.
void ScriptHotSpotChange(std::mt19937& random, Model& model) {
    if (random() % 2 == 0) {
        const int col = static_cast<int>(random() % 16);
        const int row = static_cast<int>(random() % 16);
        ScriptClick(CellAt(col, row).x, CellAt(col, row).y, 2);
        model.Change(HotSpotToggled(model.Now(), col, row));
        return;
    }
    ScriptBatch(Named(NamedKey::Right));
    if (model.keyCellShown) {
        model.keyCol = std::min(model.keyCol + 1, 15);
    }
    model.keyCellShown = true;
    ScriptBatch(Named(NamedKey::F10, LeftShiftFlag));
    model.Change(HotSpotToggled(model.Now(), model.keyCol, model.keyRow));
}

void ScriptRandomStep(std::mt19937& random, Model& model) {
    switch (random() % 6) {
    case 0:
    case 1:
        ScriptStroke(random, model);
        break;
    case 2: {
        if (random() % 2 == 0) {
            ScriptClick(ClearAt.x, ClearAt.y);
        } else {
            ScriptBatch(Alt('c'));
        }
        Pointer cleared = model.Now();
        cleared.grid = Model::EmptyGrid();
        model.Change(cleared);
        break;
    }
    case 3: {
        const TransformStep& step = TransformSteps[random() % std::size(TransformSteps)];
        ScriptBatch(step.keys);
        model.Change(Moved(model.Now(), step.toCol, step.toRow));
        break;
    }
    case 4:
        ScriptHotSpotChange(random, model);
        break;
    default:
        if (random() % 2 == 0) {
            ScriptBatch(Ctrl('z'));
            model.shown = model.shown > 0 ? model.shown - 1 : 0;
        } else {
            ScriptBatch(random() % 2 == 0 ? Ctrl('y') : Ctrl('z', LeftShiftFlag));
            model.shown = std::min(model.shown + 1, model.pointers.size() - 1);
        }
        break;
    }
}

// The masks of the model's grid, bit by bit: the screen bit for Transp and Invert, the cursor bit
// for White and Invert.
std::array<uint16_t, 32> MasksOf(const Grid& grid) {
    std::array<uint16_t, 32> masks{};
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const CellColor c = grid[col * 16 + row];
            const auto bit = static_cast<uint16_t>(0x8000 >> col);
            if (c == Transp || c == Invert) {
                masks[row] |= bit;
            }
            if (c == White || c == Invert) {
                masks[16 + row] |= bit;
            }
        }
    }
    return masks;
}

using ShapeHistorySession = EditorSession;

TEST_F(ShapeHistorySession, RandomEditsLeaveWhatTheModelSays) {
    const int shown[4] = {0, 15, 7, 3};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        UseHeadlessHost({.keepFrames = false});
        std::mt19937 random(seed);
        Model model;
        for (int step = 0; step < 60; ++step) {
            ScriptRandomStep(random, model);
        }
        ScriptBatch(Ctrl('s'));
        ASSERT_FALSE(RunSession().has_value());
        const Grid& expected = model.Now().grid;
        const int hotCol = model.Now().hotCol;
        const int hotRow = model.Now().hotRow;
        ASSERT_EQ(HotSpotSet, hotCol >= 0) << "seed " << seed;
        if (HotSpotSet) {
            ASSERT_EQ(HotSpotCol, hotCol) << "seed " << seed;
            ASSERT_EQ(HotSpotRow, hotRow) << "seed " << seed;
        }
        for (int col = 0; col < 16; ++col) {
            for (int row = 0; row < 16; ++row) {
                const CellColor c = expected[col * 16 + row];
                ASSERT_EQ(CellGrid[CellIndex(col, row)], c)
                    << "seed " << seed << ", cell " << col << ", " << row;
                // The mark covers the middle of its cell in light red.
                const int middle = col == hotCol && row == hotRow ? 12 : shown[c];
                ASSERT_EQ(ScreenPixel(CellAt(col, row).x, CellAt(col, row).y), middle)
                    << "seed " << seed << ", cell " << col << ", " << row;
                ASSERT_EQ(ScreenPixel(269 + col, 36 + row), shown[c])
                    << "seed " << seed << ", cell " << col << ", " << row;
            }
        }
        const std::array<uint16_t, 32> masks = MasksOf(expected);
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(CursorMasks[i], masks[i]) << "seed " << seed << ", word " << i;
        }
        // The saved file, read back as Open reads it, holds the same pointer.
        SourceContent saved{};
        std::string message;
        ASSERT_TRUE(OpenSourceFile("CURSOR.PAS", saved, message)) << "seed " << seed << message;
        ASSERT_EQ(saved.hasHotSpot, hotCol >= 0) << "seed " << seed;
        if (saved.hasHotSpot) {
            ASSERT_EQ(saved.hotX, hotCol) << "seed " << seed;
            ASSERT_EQ(saved.hotY, hotRow) << "seed " << seed;
        }
        ASSERT_TRUE(std::equal(masks.begin(), masks.end(), saved.masks)) << "seed " << seed;
    }
}

TEST_F(ShapeHistorySession, AThousandStrokesUndoBackToTheEmptyGrid) {
    UseHeadlessHost({.keepFrames = false});
    // Each round paints all cells in a colour other than the round before's, so every stroke is
    // a change: Black, White, Invert, Black.
    constexpr int Strokes = 1000;
    for (int i = 0; i < Strokes; ++i) {
        if (i % 256 == 0) {
            const char colourKeys[3] = {'1', '2', '4'};
            ScriptBatch(Typed(colourKeys[(i / 256) % 3]));
        }
        const Point cell = CellAt((i % 256) / 16, i % 16);
        ScriptClick(cell.x, cell.y);
    }
    for (int i = 0; i < Strokes; ++i) {
        ScriptBatch(Ctrl('z'));
    }
    ASSERT_FALSE(RunSession().has_value());
    for (int cell = 0; cell < 256; ++cell) {
        ASSERT_EQ(CellGrid[cell], Transp) << "cell " << cell;
    }
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            ASSERT_EQ(ScreenPixel(CellAt(col, row).x, CellAt(col, row).y), 7);
        }
    }
}

TEST_F(ShapeHistorySession, AThousandUndoneStrokesRedoToTheLast) {
    UseHeadlessHost({.keepFrames = false});
    constexpr int Strokes = 1000;
    for (int i = 0; i < Strokes; ++i) {
        ScriptBatch(Typed(i % 2 == 0 ? '2' : '1'));
        ScriptClick(CellAt(0, 0).x, CellAt(0, 0).y);
    }
    for (int i = 0; i < Strokes; ++i) {
        ScriptBatch(Ctrl('z'));
    }
    ScriptBatch(Ctrl('z'));
    // One redo more than there are steps changes nothing.
    for (int i = 0; i < Strokes + 1; ++i) {
        ScriptBatch(Ctrl('y'));
    }
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(CellGrid[CellIndex(0, 0)], Black) << "stroke 1000 painted Black";
    EXPECT_EQ(ScreenPixel(CellAt(0, 0).x, CellAt(0, 0).y), 0);
}

} // namespace
