// The kit's 8x8 font, our own drawing in the manner of the PC's 8x8 ROM font: bold two-pixel
// vertical strokes; capitals and letters without descenders in rows 0 to 6 with row 7 empty,
// descenders (g j p q y) reaching into row 7. Printable ASCII only (32 to 126).
#pragma once

#include <array>
#include <cstdint>

// Eight rows, top first; bit 7 is the leftmost pixel. Characters outside 32 to 126 are blank.
const std::array<uint8_t, 8>& GlyphRows(uint8_t ch);
