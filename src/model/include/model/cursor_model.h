// The pointer shape being edited: a 16x16 grid of cell colours, and the two 16-word masks built
// from it in the layout of the mouse driver's graphics-pointer definition. Both are parts of the
// editor's state record (model/editor_state.h), in static storage; nothing is allocated.
#pragma once

#include <cstdint>

// One cell: the order of the "Color" radio buttons.
using CellColor = uint8_t;
constexpr CellColor Black = 0;
constexpr CellColor White = 1;
constexpr CellColor Transp = 2;
constexpr CellColor Invert = 3;

// Where cell (col, row), each 0 to 15 from the top left, stands among a grid's 256 cells: column
// by column.
constexpr int CellIndex(int col, int row) {
    return col * 16 + row;
}

// word := word OR (1 shl n), for n 0 to 15.
void SetBit(uint16_t& word, int n);
// The 32 mask words of a grid of cells, screen mask first.
void MasksFromCells(const CellColor (&cells)[256], uint16_t (&masks)[32]);
// Rebuilds all 32 words of CursorMasks from CellGrid.
void BuildMasks();
// The cells that 32 mask words describe. Each cell's two bits name one of the four colours, so
// any 32 words give a grid, and BuildMasks of that grid gives the same words again.
void CellsFromMasks(const uint16_t (&masks)[32], CellColor (&cells)[256]);
