// A paint stroke: from a press on the editing grid until the left button is released, every
// cell the pointer passes over takes PaintColor, in the grid and in the life-size preview.
#pragma once

void PaintStroke();
