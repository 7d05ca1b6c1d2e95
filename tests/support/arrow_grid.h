// The README's arrow painted straight into CellGrid, for the tests of what Save writes for it.
#pragma once

#include "arrow_shape.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

inline void PaintArrow() {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const char ch = ArrowShape[row][col];
            CellGrid[col * 16 + row] = ch == 'K' ? Black : ch == 'W' ? White : Transp;
        }
    }
}
