// The editor's fixed screen: title and status bars, buttons, radio groups, the enlarged editing
// grid in the "Fat" box, the "Life" box, and the file-name field.
#pragma once

#include <cstdint>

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
// Fills the inside of cell (col, row) on the grid and its pixel in the life-size view in the
// colour set last. The caller hides the pointer.
void DrawCell(int16_t col, int16_t row);
// Draws the hot spot's light red mark on its cell when one is set; the colour set last is then
// light red. The caller hides the pointer.
void DrawHotSpotMark();
// Every cell as CellGrid holds it, on the grid and in the life-size view, and the hot spot's mark
// over its cell. The caller hides the pointer.
void DrawShapeCells();
// The grid lines around the keyboard's cell: light red while it is shown, else the grid's own
// dark grey again. The caller hides the pointer.
void DrawKeyCellFrame();
