// Drawing in the current colour on the emulated frame. Lines and points are clipped to the
// clipping region (always the whole screen here); FillRect is not, but our frame is memory, so a
// rectangle reaching past the screen stops at the frame's edge. Colours keep their low 4 bits.
#pragma once

#include <cstdint>
#include <string_view>

void SetColor(int16_t color);
void MoveTo(int16_t x, int16_t y);
// A line from the graphics position by (dx, dy), both end points drawn; the position moves to
// the end point even when that lies outside the screen.
void DrawRel(int16_t dx, int16_t dy);
// Both edges included; nothing when min exceeds max. Does not move the graphics position.
void FillRect(int16_t minX, int16_t maxX, int16_t minY, int16_t maxY);
void DrawPoint(int16_t x, int16_t y);
// Outline and disc centred on the graphics position, horizontal radius r and vertical radius
// 5r/6 rounded to the nearest, halves down, which gives the 320x200 pixels' 5:6 aspect.
void DrawCircle(int16_t r);
void FillCircle(int16_t r);
// The first n characters of text, 8 pixels apart, the bottom-left pixel of the first at the
// graphics position; only the glyphs' pixels are set. Does not move the graphics position.
void DrawText(std::string_view text, int16_t n);

// Vertical radius that goes with horizontal radius r.
int16_t VerticalRadius(int16_t r);
void ResetDrawing();
