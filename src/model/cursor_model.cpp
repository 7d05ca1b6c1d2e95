// The cell grid and the two masks built from it.
#include "model/cursor_model.h"

#include "model/editor_state.h"

#include <cstring>

void SetBit(uint16_t& word, int n) {
    // Without this check a negative n, or one past the width of the shifted value, would be an
    // undefined shift.
    if (n < 0 || n > 15) {
        return;
    }
    word = static_cast<uint16_t>(word | (1u << n));
}

void MasksFromCells(const CellColor (&cells)[256], uint16_t (&masks)[32]) {
    // SetBit only adds bits, so stale ones must go first; a Black cell then needs no branch, since
    // it is 0 in both masks.
    std::memset(masks, 0, sizeof masks);
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const CellColor c = cells[CellIndex(col, row)];
            // Column 0 is the leftmost pixel and goes to bit 15, so column 3 goes to bit 12.
            const int n = 15 - col;
            if (c == White) {
                SetBit(masks[16 + row], n);
            } else if (c == Transp) {
                SetBit(masks[row], n);
            } else if (c == Invert) {
                SetBit(masks[16 + row], n);
                SetBit(masks[row], n);
            }
        }
    }
}

// Cell edits do not reach CursorMasks until this runs.
void BuildMasks() {
    MasksFromCells(CellGrid, CursorMasks);
}

void CellsFromMasks(const uint16_t (&masks)[32], CellColor (&cells)[256]) {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const int n = 15 - col;
            const bool screenBit = (masks[row] >> n) & 1;
            const bool cursorBit = (masks[16 + row] >> n) & 1;
            // With masks[2] = 0x8000 and masks[18] = 0, cell (0, 2) reads screen bit 1 and cursor
            // bit 0, giving Transp.
            CellColor c = Black;
            if (screenBit) {
                c = cursorBit ? Invert : Transp;
            } else if (cursorBit) {
                c = White;
            }
            cells[CellIndex(col, row)] = c;
        }
    }
}
