// The hot spot. Moving it redraws the old cell and the new one, each as the editor's state now
// has it: the mark leaves the one and lands on the other; the life-size view shows no mark.
#include "hot_spot.h"

#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "screen/editor_screen.h"
#include "screen/screen_layout.h"

namespace {

void RedrawCell(int16_t col, int16_t row) {
    DrawGridCell(col, row, EditorCellLook(col, row, CellGrid[CellIndex(col, row)]));
}

} // namespace

void TakeHotSpotPress(int16_t x, int16_t y) {
    int16_t col = 0;
    int16_t row = 0;
    if (GridCellAt(x, y, col, row)) {
        ToggleHotSpotAt(col, row);
    }
}

void ToggleHotSpotAt(int16_t col, int16_t row) {
    const bool hadOne = HotSpotSet;
    const int16_t oldCol = HotSpotCol;
    const int16_t oldRow = HotSpotRow;
    if (IsHotSpotCell(col, row)) {
        HotSpotSet = false;
    } else {
        HotSpotSet = true;
        HotSpotCol = static_cast<uint8_t>(col);
        HotSpotRow = static_cast<uint8_t>(row);
    }
    MouseVisible(0);
    if (hadOne) {
        RedrawCell(oldCol, oldRow);
    }
    if (HotSpotSet) {
        RedrawCell(col, row);
    }
    MouseVisible(1);
}

int16_t HotSpotX() {
    return HotSpotSet ? HotSpotCol : 0;
}

int16_t HotSpotY() {
    return HotSpotSet ? HotSpotRow : 0;
}
