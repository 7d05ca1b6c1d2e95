// The drawing calls' own state and the aspect rule the circles share, inside the kit.
#pragma once

#include <cstdint>

// Vertical radius that goes with horizontal radius r: 5r/6 rounded to the nearest, halves down.
int16_t VerticalRadius(int16_t r);
// Colour 0, position (0, 0), the clipping region the whole screen: what a mode switch sets.
void ResetDrawing();
