// The hot spot. Moving it redraws the old cell in its colour and draws the mark on the new one;
// the life-size view shows no mark.
#include "hot_spot.h"

#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "screen/editor_screen.h"
#include "screen/screen_colors.h"
#include "screen/screen_layout.h"

namespace {

void RedrawCellWithoutMark(int16_t col, int16_t row) {
    SetColor(DisplayColor(CellGrid[CellIndex(col, row)]));
    DrawCell(col, row);
}

} // namespace

bool IsHotSpotCell(int16_t col, int16_t row) {
    return HotSpotSet && HotSpotCol == col && HotSpotRow == row;
}

void TakeHotSpotPress(int16_t x, int16_t y) {
    int16_t col = 0;
    int16_t row = 0;
    if (GridCellAt(x, y, col, row)) {
        ToggleHotSpotAt(col, row);
    }
}

void ToggleHotSpotAt(int16_t col, int16_t row) {
    MouseVisible(0);
    if (HotSpotSet) {
        RedrawCellWithoutMark(HotSpotCol, HotSpotRow);
    }
    if (IsHotSpotCell(col, row)) {
        HotSpotSet = false;
    } else {
        HotSpotSet = true;
        HotSpotCol = static_cast<uint8_t>(col);
        HotSpotRow = static_cast<uint8_t>(row);
        DrawHotSpotMark();
    }
    MouseVisible(1);
}

void MarkIfHotSpot(int16_t col, int16_t row) {
    if (IsHotSpotCell(col, row)) {
        DrawHotSpotMark();
    }
}

int16_t HotSpotX() {
    return HotSpotSet ? HotSpotCol : 0;
}

int16_t HotSpotY() {
    return HotSpotSet ? HotSpotRow : 0;
}
