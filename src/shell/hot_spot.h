// The pointer's hot spot: set and taken away by a right press on the grid or by its key at the
// keyboard's cell, used by Test.
#pragma once

#include <cstdint>

// A right press at (x, y): on a cell, the hot spot moves there, or goes back to the top-left
// default when the cell holds it already; anywhere else nothing happens.
void TakeHotSpotPress(int16_t x, int16_t y);
// The same for cell (col, row).
void ToggleHotSpotAt(int16_t col, int16_t row);
// The hot spot in pixels from the shape's top-left corner: (0, 0) when none is set.
int16_t HotSpotX();
int16_t HotSpotY();
