// The editor's fixed screen: title and status bars, buttons, radio groups, the enlarged editing
// grid in the "Fat" box, the "Life" box, and the file-name field.
#pragma once

#include <cstdint>

#include "model/cursor_model.h"

// Paints the whole screen, the file-name field and the radio groups as the editor's state has
// them, then shows the mouse pointer.
void DrawScreen();
// Redraws the "Source" group's buttons top to bottom, the one of SourceLanguage selected; the
// group's box stays as it is.
void DrawSourceGroup();
// The same for the "Color" group and PaintColor.
void DrawColorGroup();
// Paints the grid area light grey and draws the 17 + 17 grid lines: every cell looks empty.
void DrawGridFrame();
// Redraws the file-name field as SourceName plus the extension of SourceLanguage.
void ShowFileName();
// Everything one cell of the grid shows.
struct GridCellLook {
    int16_t color; // the palette index of its inside and of its pixel in the life-size view
    bool hotSpot;  // the hot spot's light red mark over its inside
    bool keyFrame; // the keyboard's light red frame on the grid lines around it
};

// Draws cell (col, row) as look says, the only way a cell is drawn, so nothing that belongs on
// a cell is left off. A cell without the frame leaves its grid lines as they are: a neighbour's
// frame shares them. The colour set last is then unknown. The caller hides the pointer.
void DrawGridCell(int16_t col, int16_t row, const GridCellLook& look);
// The look of cell (col, row) holding cell in the editor's state: the colour it shows in, the
// mark on the hot spot's cell, the frame on the keyboard's cell while it is shown.
GridCellLook EditorCellLook(int16_t col, int16_t row, CellColor cell);
// Every cell as CellGrid holds it, each with its look in the editor's state. The caller hides
// the pointer.
void DrawShapeCells();
// The grid lines around cell (col, row) alone: light red for the shown keyboard's cell, else the
// grid's own dark grey again. The caller hides the pointer.
void DrawKeyCellFrame(int16_t col, int16_t row, bool shown);
