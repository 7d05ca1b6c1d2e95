// The editor's keys through the whole editor: each case a script of batches, some with keys and
// clicks together, and the grid, the keyboard's cell, the choices and the files it must leave.
#include <string>
#include <vector>

#include "editor_key_inputs.h"
#include "editor_session.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

struct Cell {
    int col, row;
    CellColor color;
};

// The cases below fill this by position and leave off the tail that keeps its defaults. A new
// field therefore belongs at the end; anywhere else it would shift the values of the longer cases.
struct KeyCase {
    const char* name;
    std::vector<Batch> batches;
    std::vector<Cell> painted; // the only cells not Transp
    int keyCol = -1;           // where the keyboard's frame stands; -1 hidden
    int keyRow = -1;
    uint8_t language = LanguagePascal;
    CellColor color = Black;
    std::string sourceName = "CURSOR";
    // Files that must exist afterwards. An empty list is a check too: the scratch directory must
    // then be empty.
    std::vector<std::string> files = {};
    // True when the editor returns an exit code; false when it is still waiting as the script runs
    // out.
    bool exited = false;
    int hotCol = -1; // the hot spot's cell; -1 none
    int hotRow = -1;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The move comes first, so that the press lands on p wherever the pointer stood. Button 1 paints
// or chooses, and button 2 on the grid sets the hot spot.
Batch ClickBatch(Point p, int button = 1) {
    return {MoveInput(p.x, p.y), PressInput(button), ReleaseInput(button)};
}

// Black in cell (0, 0), painted with the mouse.
const Batch CornerStroke = ClickBatch(CellAt(0, 0));
const Batch Right = Named(NamedKey::Right);
const Batch Down = Named(NamedKey::Down);
const Batch Left = Named(NamedKey::Left);
const Batch Up = Named(NamedKey::Up);

// The shift flag makes Named send the shifted key's code as well, so the arrow shifts the whole
// picture instead of moving the keyboard's cell.
Batch Shifted(NamedKey arrow) {
    return Named(arrow, LeftShiftFlag);
}

// The history cases count steps by undoing once. In AClearOfTheEmptyGridIsNoStep the second clear
// finds nothing to clear, so a single Ctrl+Z must reach back past it and return the stroke. In
// AStrokeThatChangesNothingIsNoStep the same cell is painted twice, and one undo must empty the
// grid.
std::vector<KeyCase> Cases() {
    // Space paints only while the keyboard's cell is shown, which takes an arrow first. That arrow
    // shows (0, 0) without moving: Right, Right, Down, Down, Down, Left goes 0,0 to 1,0, down to
    // 1,3 and ends at 0,3.
    const Batch space = Typed(' ');
    // A toggle: a second press on the same cell takes the hot spot away again.
    const Batch shiftF10 = Named(NamedKey::F10, LeftShiftFlag);
    // A turn clockwise takes (col, row) to (15 - row, col), so (3, 1) goes to (14, 3); the other
    // way it goes to (row, 15 - col), which is (1, 12). The corner alone cannot tell a turn from a
    // mirror, since Alt+R and Alt+H both take (0, 0) to (15, 0). Hot spots follow the same rules:
    // mirrored left to right, (4, 2) goes to (11, 2). In the joined batches each key must act with
    // the modifiers held at its own moment and in its order among the clicks.
    return {
        {"FirstArrowShowsTheTopLeftCell", {Right}, {}, 0, 0},
        {"ArrowsMoveTheCell", {Right, Right, Down, Down, Down, Left}, {}, 0, 3},
        {"TheCellStopsAtTheEdges", {Up, Up, Left}, {}, 0, 0},
        {"APressOnTheGridHidesTheCell", {Right, Right, ClickBatch(CellAt(5, 5))}, {{5, 5, Black}}},
        {"SpacePaintsTheCell", {Down, Down, space}, {{0, 1, Black}}, 0, 1},
        {"SpaceWithTheCellHiddenPaintsNothing", {space}, {}},
        {"DigitsChooseTheColour",
         {Right, Typed('2'), space, Right, Typed('4'), space, Typed('3')},
         {{0, 0, White}, {1, 0, Invert}},
         1,
         0,
         LanguagePascal,
         Transp},
        {"AltDigitsChooseTheLanguage", {AltDigit(2)}, {}, -1, -1, LanguageC},
        {"AltFourChoosesBasic", {AltDigit(4), AltDigit(3)}, {}, -1, -1, LanguageFortran},
        {"F2EditsTheName",
         {Named(NamedKey::F2), Typed('a'), Typed('b'), Named(NamedKey::Enter)},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "AB"},
        {"CtrlSSaves", {Ctrl('s')}, {}, -1, -1, LanguagePascal, Black, "CURSOR", {"CURSOR.PAS"}},
        {"AltCClears", {CornerStroke, Alt('c')}, {}},
        {"AltCKeepsTheCellShown", {Right, space, Alt('c')}, {}, 0, 0},
        {"CtrlQExits", {Ctrl('q')}, {}, -1, -1, LanguagePascal, Black, "CURSOR", {}, true},
        {"AltTTestsUntilAltTAgain",
         {Alt('t'), Typed('2'), Alt('t'), Typed('4')},
         {},
         -1,
         -1,
         LanguagePascal,
         Invert},
        {"CtrlZUndoesAStroke", {CornerStroke, Ctrl('z')}, {}},
        {"CtrlYRedoesIt", {CornerStroke, Ctrl('z'), Ctrl('y')}, {{0, 0, Black}}},
        {"CtrlShiftZRedoesIt",
         {CornerStroke, Ctrl('z'), Ctrl('z', LeftShiftFlag)},
         {{0, 0, Black}}},
        {"UndoBringsBackWhatClearTook", {CornerStroke, Alt('c'), Ctrl('z')}, {{0, 0, Black}}},
        {"AClearOfTheEmptyGridIsNoStep",
         {CornerStroke, Alt('c'), ClickBatch(ClearAt), Ctrl('z')},
         {{0, 0, Black}}},
        {"AStrokeThatChangesNothingIsNoStep", {CornerStroke, CornerStroke, Ctrl('z')}, {}},
        {"ANewStepDropsTheRedo",
         {CornerStroke, Ctrl('z'), ClickBatch(CellAt(2, 2)), Ctrl('y')},
         {{2, 2, Black}}},
        {"UndoOfTheStartChangesNothing", {Ctrl('z'), Ctrl('y')}, {}},
        {"AltHMirrorsLeftToRight", {CornerStroke, Alt('h')}, {{15, 0, Black}}},
        {"AltVMirrorsTopToBottom", {CornerStroke, Alt('v')}, {{0, 15, Black}}},
        {"AltRTurnsClockwise", {CornerStroke, Alt('r')}, {{15, 0, Black}}},
        {"AltLTurnsCounterClockwise", {CornerStroke, Alt('l')}, {{0, 15, Black}}},
        {"AltRTurnsACellOffTheCorner", {ClickBatch(CellAt(3, 1)), Alt('r')}, {{14, 3, Black}}},
        {"AltLTurnsACellOffTheCorner", {ClickBatch(CellAt(3, 1)), Alt('l')}, {{1, 12, Black}}},
        {"ShiftRightShifts", {CornerStroke, Shifted(NamedKey::Right)}, {{1, 0, Black}}},
        {"ShiftLeftWraps", {CornerStroke, Shifted(NamedKey::Left)}, {{15, 0, Black}}},
        {"ShiftUpWraps", {CornerStroke, Shifted(NamedKey::Up)}, {{0, 15, Black}}},
        {"ShiftDownShifts", {CornerStroke, Shifted(NamedKey::Down)}, {{0, 1, Black}}},
        {"UndoTakesBackATransform", {CornerStroke, Alt('h'), Ctrl('z')}, {{0, 0, Black}}},
        {"ShiftedAndPlainArrowsInOneBatch",
         {CornerStroke, Joined({Shifted(NamedKey::Right), Right, Right})},
         {{1, 0, Black}},
         1,
         0},
        {"UndoAndRedoInOneBatch",
         {CornerStroke, ClickBatch(CellAt(1, 1)),
          Joined({Ctrl('z'), Ctrl('z'), Ctrl('y'), Ctrl('z', LeftShiftFlag)})},
         {{0, 0, Black}, {1, 1, Black}}},
        {"AKeyBeforeAClickActsBeforeIt",
         {Joined({Typed('4'), ClickBatch(WhiteAt)})},
         {},
         -1,
         -1,
         LanguagePascal,
         White},
        {"AKeyAfterAClickActsAfterIt",
         {Joined({ClickBatch(WhiteAt), Typed('4')})},
         {},
         -1,
         -1,
         LanguagePascal,
         Invert},
        {"AStrokeAndItsUndoInOneBatch", {Joined({CornerStroke, Ctrl('z')})}, {}},
        {"LettersEnterEscAndBackspaceDoNothing",
         {CornerStroke, Joined({Typed('z'), Typed('q'), Typed('s'), Named(NamedKey::Enter),
                                Named(NamedKey::Escape), Named(NamedKey::Backspace)})},
         {{0, 0, Black}}},
        // The hot spot at the keyboard's cell, and as one step of the history.
        {"ShiftF10SetsTheHotSpotAtTheCell",
         {Right, Right, Down, shiftF10},
         {},
         1,
         1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         1,
         1},
        {"ShiftF10AgainTakesItAway", {Right, shiftF10, shiftF10}, {}, 0, 0},
        {"ShiftF10WithTheCellHiddenDoesNothing", {shiftF10}, {}},
        {"TheMenuKeyIsShiftF10",
         {Right, Named(NamedKey::Menu)},
         {},
         0,
         0,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         0,
         0},
        {"PlainF10IsNotTheHotSpotKey", {Right, Named(NamedKey::F10)}, {}, 0, 0},
        {"SpaceOnTheHotSpotKeepsItsMark",
         {Right, shiftF10, space},
         {{0, 0, Black}},
         0,
         0,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         0,
         0},
        {"CtrlZTakesBackAHotSpotChange", {Right, shiftF10, Ctrl('z')}, {}, 0, 0},
        {"CtrlZTakesBackARightPress", {ClickBatch(CellAt(4, 2), 2), Ctrl('z')}, {}},
        {"CtrlYPutsItBack",
         {ClickBatch(CellAt(4, 2), 2), Ctrl('z'), Ctrl('y')},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         4,
         2},
        {"AltHMirrorsTheHotSpot",
         {ClickBatch(CellAt(4, 2), 2), Alt('h')},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         11,
         2},
        {"AltRTurnsTheHotSpot",
         {ClickBatch(CellAt(3, 1), 2), Alt('r')},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         14,
         3},
        {"ShiftLeftWrapsTheHotSpot",
         {ClickBatch(CellAt(0, 5), 2), Shifted(NamedKey::Left)},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         15,
         5},
        {"UndoOfATransformPutsTheHotSpotBack",
         {ClickBatch(CellAt(0, 5), 2), Alt('v'), Ctrl('z')},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         0,
         5},
        {"ClearKeepsTheHotSpot",
         {CornerStroke, ClickBatch(CellAt(0, 0), 2), Alt('c'), Ctrl('z')},
         {{0, 0, Black}},
         -1,
         -1,
         LanguagePascal,
         Black,
         "CURSOR",
         {},
         false,
         0,
         0},
        {"KeysTypedBeforeTheFieldAreNotItsInput",
         {Joined({Typed('x'), Named(NamedKey::F2), Typed('y'), Named(NamedKey::Enter)})},
         {},
         -1,
         -1,
         LanguagePascal,
         Black,
         "Y"},
    };
}

class EditorKeys : public EditorSession, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKeys, LeaveTheEditorAsExpected) {
    const KeyCase& c = GetParam();
    // The whole script is queued before the editor starts, one entry for each batch, so keys
    // joined in one batch arrive together.
    for (const Batch& batch : c.batches) {
        ScriptBatch(batch);
    }
    // No value is the usual end here: the script ran out while the editor waited. The editor's
    // globals and the screen then still hold the state to check.
    const std::optional<int> exitCode = RunSession();
    ASSERT_EQ(exitCode.has_value(), c.exited);
    // A hotCol of -1 means that no hot spot may be set, and its position is then not compared.
    EXPECT_EQ(HotSpotSet, c.hotCol >= 0);
    if (HotSpotSet) {
        EXPECT_EQ(HotSpotCol, c.hotCol);
        EXPECT_EQ(HotSpotRow, c.hotRow);
    }
    EXPECT_EQ(AsView(SourceName), c.sourceName);
    EXPECT_EQ(SourceLanguage, c.language);
    EXPECT_EQ(PaintColor, c.color);
    for (const std::string& file : c.files) {
        EXPECT_TRUE(FileExists(file)) << file;
    }
    // Catches a file written by a key that should not save.
    if (c.files.empty()) {
        EXPECT_TRUE(std::filesystem::is_empty(Directory()));
    }
    // The grid, the screen and the pointer are compared only for an editor that is still waiting
    // for input.
    if (c.exited) {
        return;
    }
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            // A cell that the case does not list must be transparent, so paint in a wrong place
            // fails as surely as missing paint.
            CellColor expected = Transp;
            for (const Cell& cell : c.painted) {
                if (cell.col == col && cell.row == row) {
                    expected = cell.color;
                }
            }
            EXPECT_EQ(CellGrid[CellIndex(col, row)], expected) << col << ", " << row;
            // Screen colours indexed by the value of CellColor, so their order must follow that
            // type's.
            const int shown[4] = {0, 15, 7, 3};
            // The hot spot's mark covers the middle of its cell in light red.
            const bool marked = col == c.hotCol && row == c.hotRow;
            // Without a hot spot hotCol is -1, which no column equals, so no cell counts as
            // marked.
            EXPECT_EQ(ScreenPixel(CellAt(col, row).x, CellAt(col, row).y),
                      marked ? 12 : shown[expected])
                << col << ", " << row;
            // The small picture has one pixel for each cell, x 269-284 and y 36-51, and shows the
            // plain colour even at the hot spot.
            EXPECT_EQ(ScreenPixel(269 + col, 36 + row), shown[expected]) << col << ", " << row;
        }
    }
    // Each cell's top-left corner on the grid lines: light red only around the keyboard's cell.
    for (int col = 0; col <= 16; ++col) {
        for (int row = 0; row <= 16; ++row) {
            // The frame touches the four corners of its cell: for cell (1, 0) these are corners 1
            // and 2 across and 0 and 1 down, at x 116 and 122, y 30 and 36. The test for keyCol >=
            // 0 is needed because a hidden cell has -1, and -1 + 1 = 0 would wrongly expect a
            // frame at corner (0, 0).
            const bool framed = c.keyCol >= 0 && (col == c.keyCol || col == c.keyCol + 1) &&
                                (row == c.keyRow || row == c.keyRow + 1);
            EXPECT_EQ(ScreenPixel(110 + 6 * col, 30 + 6 * row), framed ? 12 : 8)
                << "corner " << col << ", " << row;
        }
    }
    // Whatever the keys drew, the mouse pointer must be visible again by the time the editor
    // waits.
    EXPECT_TRUE(CurrentPointer().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorKeys, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
