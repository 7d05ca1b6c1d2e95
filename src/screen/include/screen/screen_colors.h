// The EGA palette indices the editor draws in, each named once, and the colour each cell colour
// shows in on the grid and in the life-size view.
#pragma once

#include <cstdint>

#include "model/cursor_model.h"

constexpr int16_t EgaBlack = 0;
constexpr int16_t EgaCyan = 3;
constexpr int16_t EgaLightGrey = 7;
constexpr int16_t EgaDarkGrey = 8;
constexpr int16_t EgaLightRed = 12;
constexpr int16_t EgaWhite = 15;

// A value outside 0 to 3 is never stored; it shows as the empty grid's grey, so that Transp
// looks empty.
constexpr int16_t DisplayColor(CellColor color) {
    switch (color) {
    case Black:
        return EgaBlack;
    case White:
        return EgaWhite;
    case Invert:
        return EgaCyan;
    default:
        return EgaLightGrey;
    }
}
