// Painting. The cell under the pointer is the grid's (screen/screen_layout.h). A cell is painted
// on every entry, whatever it holds, but only once while the pointer rests in it; the hot spot's
// mark stays on its cell.
#include "paint_stroke.h"

#include <cstdint>

#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "screen/editor_screen.h"
#include "screen/screen_layout.h"

void PaintStroke() {
    bool anyPainted = false;
    int16_t lastCol = 0;
    int16_t lastRow = 0;
    int16_t count = 0;
    do {
        int16_t x = 0;
        int16_t y = 0;
        int16_t buttons = 0;
        MousePos(x, y, buttons);
        int16_t c = 0;
        int16_t r = 0;
        const bool inGrid = GridCellAt(x, y, c, r);
        if (inGrid && !(anyPainted && c == lastCol && r == lastRow)) {
            MouseVisible(0);
            DrawGridCell(c, r, EditorCellLook(c, r, PaintColor));
            MouseVisible(1);
            CellGrid[CellIndex(c, r)] = PaintColor;
            anyPainted = true;
            lastCol = c;
            lastRow = r;
        }
        int16_t rx = 0;
        int16_t ry = 0;
        MouseButtonPress(-1, count, rx, ry);
    } while (count <= 0);
}
