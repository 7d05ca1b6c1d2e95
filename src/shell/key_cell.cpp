// The keyboard's cell. Its frame lies on the grid lines, which painting never touches, so cells
// can be painted and redrawn under it and the frame stays.
#include "key_cell.h"

#include <algorithm>

#include "hot_spot.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape_history.h"
#include "screen/editor_screen.h"
#include "screen/screen_layout.h"

namespace {

// Draws or erases by KeyCellShown, so callers set the flag first.
void DrawFrame() {
    MouseVisible(0);
    DrawKeyCellFrame(KeyCellCol, KeyCellRow, KeyCellShown);
    MouseVisible(1);
}

// The sum is an int, so a step left from 0 gives -1 and is clamped to 0 instead of wrapping to
// 255.
uint8_t Moved(uint8_t at, int16_t by) {
    return static_cast<uint8_t>(std::clamp(at + by, 0, GridCells - 1));
}

} // namespace

void MoveKeyCell(int16_t byCols, int16_t byRows) {
    if (!KeyCellShown) {
        KeyCellShown = true;
        DrawFrame();
        return;
    }
    const uint8_t col = Moved(KeyCellCol, byCols);
    const uint8_t row = Moved(KeyCellRow, byRows);
    // A move stopped by the edge leaves the frame as it is.
    if (col == KeyCellCol && row == KeyCellRow) {
        return;
    }
    MouseVisible(0);
    // The old frame must go while KeyCellCol and KeyCellRow still name its place.
    DrawKeyCellFrame(KeyCellCol, KeyCellRow, false);
    KeyCellCol = col;
    KeyCellRow = row;
    DrawKeyCellFrame(KeyCellCol, KeyCellRow, true);
    MouseVisible(1);
}

void HideKeyCell() {
    if (!KeyCellShown) {
        return;
    }
    KeyCellShown = false;
    DrawFrame();
}

void PaintKeyCell() {
    if (!KeyCellShown) {
        return;
    }
    MouseVisible(0);
    // The look is given PaintColor directly, so the cell can be drawn before the grid holds it.
    DrawGridCell(KeyCellCol, KeyCellRow, EditorCellLook(KeyCellCol, KeyCellRow, PaintColor));
    MouseVisible(1);
    CellGrid[CellIndex(KeyCellCol, KeyCellRow)] = PaintColor;
    // Recorded only after the grid has changed, so the step includes the new colour.
    RecordShapeStep();
}

void ToggleHotSpotAtKeyCell() {
    if (!KeyCellShown) {
        return;
    }
    // This call hides and shows the pointer itself.
    ToggleHotSpotAt(KeyCellCol, KeyCellRow);
    RecordShapeStep();
}

void ShowKeyCellAgain() {
    if (KeyCellShown) {
        DrawKeyCellFrame(KeyCellCol, KeyCellRow, true);
    }
}
