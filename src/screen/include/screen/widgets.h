// The editor's three controls, each drawn completely from its arguments with the kit's drawing
// operations: a push button, a radio button and a group box with a caption. They keep nothing,
// never hide or show the mouse pointer, and leave the colour and the graphics position changed.
#pragma once

#include <cstdint>
#include <string_view>

// State 0 raised, 1 pressed, anything else draws nothing. (x, y) is the frame's top-left corner;
// the frame spans x to x + width and y to y + 12.
void DrawPushButton(uint8_t state, int16_t x, int16_t y, int16_t width, std::string_view label);
// State 0 selected, 1 not selected, anything else draws nothing. The ring is centred on
// (x + 5, y + 5), the label starts at x + 17.
void DrawRadioButton(uint8_t state, int16_t x, int16_t y, std::string_view label);
// The frame spans x to x + width and y to y + height; the caption sits in a gap of the top edge.
void DrawGroupBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view label);
