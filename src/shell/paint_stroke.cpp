// Painting. The cell under the pointer comes from rounding down, so a grid line belongs to the
// cell right of or below it and the right and bottom frame lines belong to no cell. A cell is
// painted on every entry, whatever it holds, but only once while the pointer rests in it.
#include "paint_stroke.h"

#include <cstdint>

#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "screen/editor_screen.h"
#include "screen/screen_colors.h"
#include "screen/screen_layout.h"

namespace {

// Division that rounds towards minus infinity, also left of and above the grid.
int16_t FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    if (value % divisor != 0 && value < 0) {
        --quotient;
    }
    return static_cast<int16_t>(quotient);
}

} // namespace

void PaintStroke() {
    SetColor(DisplayColor(PaintColor));
    bool anyPainted = false;
    int16_t lastCol = 0;
    int16_t lastRow = 0;
    int16_t count = 0;
    do {
        int16_t x = 0;
        int16_t y = 0;
        int16_t buttons = 0;
        MousePos(x, y, buttons);
        const int16_t c = FloorDiv(x - GridLeft, GridPitch);
        const int16_t r = FloorDiv(y - GridTop, GridPitch);
        const bool inGrid = c >= 0 && c < GridCells && r >= 0 && r < GridCells;
        if (inGrid && !(anyPainted && c == lastCol && r == lastRow)) {
            MouseVisible(0);
            DrawCell(c, r);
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
