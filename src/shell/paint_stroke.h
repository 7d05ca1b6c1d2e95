// A paint stroke: from a press on the editing grid until the left button is released, every
// cell the pointer passes over takes PaintColor, in the grid and in the life-size preview.
#pragma once

#include <cstdint>

void PaintStroke();
// Fills the inside of cell (col, row) on the grid and its pixel in the life-size view in the
// colour set last. The caller hides the pointer.
void DrawCell(int16_t col, int16_t row);
