// Emulates the PC's 8x8 character font with glyphs of our own in its manner: bold, two-pixel
// vertical strokes; capitals, digits, punctuation and letters without descenders in rows 0 to 6
// so that row 7 stays empty; the descenders of g j p q y in row 7. Column 7 stays empty, except
// for '_', so that neighbouring characters do not touch. Left out: everything outside printable
// ASCII (the code page's accented letters, box drawing and symbols), which draws blank.
#include "font8x8.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace {

using Glyph = std::array<uint8_t, 8>;

// Both ends of the range count, so the font holds 126 - 32 + 1 = 95 glyphs. GlyphRows subtracts
// FirstChar to get an index and BuildGlyphs reads the sheet's cells in that same order, so a new
// FirstChar needs a sheet whose first cell is that character.
constexpr int FirstChar = 32;
constexpr int LastChar = 126;
// Serves as both height and width: the number of strings that make up one character and the number
// of pixels in one string. It cannot grow past 8 while a row is packed into a uint8_t.
constexpr int GlyphSize = 8;
// Eight columns in twelve bands give 96 cells, one more than the 95 glyphs, because the sheet has
// to be a full rectangle. Raising LastChar to 127 would bring the spare cell into use; going
// further needs another band and a larger SheetBands.
constexpr int SheetColumns = 8;
constexpr int SheetBands = 12;

// The glyphs of characters 32 to 127 as drawn: bands of eight characters side by side, one string
// per pixel row, 'X' a set pixel, bit 7 the leftmost. The cell of 127 stays blank.
// clang-format off
constexpr std::string_view Sheet[] = {
    // ' '       '!'         '"'         '#'         '$'         '%'         '&'         '\''
    "........", "..XX....", ".XX.XX..", ".XX.XX..", "..XX....", "XX...XX.", "..XXX...", "..XX....",
    "........", ".XXXX...", ".XX.XX..", ".XX.XX..", ".XXXXX..", "XX..XX..", ".XX.XX..", "..XX....",
    "........", ".XXXX...", ".XX.XX..", "XXXXXXX.", "XX......", "...XX...", "..XXX...", ".XX.....",
    "........", "..XX....", "........", ".XX.XX..", ".XXXX...", "..XX....", ".XXX.XX.", "........",
    "........", "..XX....", "........", "XXXXXXX.", "....XX..", ".XX.....", "XX.XXX..", "........",
    "........", "........", "........", ".XX.XX..", "XXXXX...", "XX..XX..", "XX..XX..", "........",
    "........", "..XX....", "........", ".XX.XX..", "..XX....", "X...XX..", ".XXX.XX.", "........",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // '('       ')'         '*'         '+'         ','         '-'         '.'         '/'
    "...XX...", ".XX.....", "........", "........", "........", "........", "........", ".....XX.",
    "..XX....", "..XX....", "XX..XX..", "..XX....", "........", "........", "........", "....XX..",
    ".XX.....", "...XX...", ".XXXX...", "..XX....", "........", "........", "........", "...XX...",
    ".XX.....", "...XX...", "XXXXXX..", "XXXXXX..", "........", "XXXXXX..", "........", "..XX....",
    ".XX.....", "...XX...", ".XXXX...", "..XX....", "..XX....", "........", "........", ".XX.....",
    "..XX....", "..XX....", "XX..XX..", "..XX....", "..XX....", "........", "..XX....", "XX......",
    "...XX...", ".XX.....", "........", "........", ".XX.....", "........", "..XX....", "X.......",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // '0'       '1'         '2'         '3'         '4'         '5'         '6'         '7'
    ".XXXXX..", "..XX....", ".XXXX...", ".XXXX...", "...XXX..", "XXXXXX..", "..XXX...", "XXXXXX..",
    "XX...XX.", ".XXX....", "XX..XX..", "XX..XX..", "..XXXX..", "XX......", ".XX.....", "XX..XX..",
    "XX..XXX.", "..XX....", "....XX..", "....XX..", ".XX.XX..", "XXXXX...", "XX......", "....XX..",
    "XX.XXXX.", "..XX....", "..XXX...", "..XXX...", "XX..XX..", "....XX..", "XXXXX...", "...XX...",
    "XXXX.XX.", "..XX....", ".XX.....", "....XX..", "XXXXXXX.", "....XX..", "XX..XX..", "..XX....",
    "XXX..XX.", "..XX....", "XX..XX..", "XX..XX..", "....XX..", "XX..XX..", "XX..XX..", "..XX....",
    ".XXXXX..", "XXXXXX..", "XXXXXX..", ".XXXX...", "...XXXX.", ".XXXX...", ".XXXX...", "..XX....",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // '8'       '9'         ':'         ';'         '<'         '='         '>'         '?'
    ".XXXX...", ".XXXX...", "........", "........", "...XX...", "........", "XX......", ".XXXX...",
    "XX..XX..", "XX..XX..", "..XX....", "..XX....", "..XX....", "........", ".XX.....", "XX..XX..",
    "XX..XX..", "XX..XX..", "..XX....", "..XX....", ".XX.....", "XXXXXX..", "..XX....", "....XX..",
    ".XXXX...", ".XXXXX..", "........", "........", "XX......", "........", "...XX...", "...XX...",
    "XX..XX..", "....XX..", "..XX....", "..XX....", ".XX.....", "XXXXXX..", "..XX....", "..XX....",
    "XX..XX..", "...XX...", "..XX....", "..XX....", "..XX....", "........", ".XX.....", "........",
    ".XXXX...", ".XXX....", "........", ".XX.....", "...XX...", "........", "XX......", "..XX....",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // '@'       'A'         'B'         'C'         'D'         'E'         'F'         'G'
    ".XXXXX..", "..XX....", "XXXXX...", ".XXXX...", "XXXX....", "XXXXXX..", "XXXXXX..", ".XXXX...",
    "XX...XX.", ".XXXX...", "XX..XX..", "XX..XX..", "XX.XX...", "XX......", "XX......", "XX..XX..",
    "XX.XXXX.", "XX..XX..", "XX..XX..", "XX......", "XX..XX..", "XX......", "XX......", "XX......",
    "XX.XXXX.", "XX..XX..", "XXXXX...", "XX......", "XX..XX..", "XXXXX...", "XXXXX...", "XX.XXX..",
    "XX.XXX..", "XXXXXX..", "XX..XX..", "XX......", "XX..XX..", "XX......", "XX......", "XX..XX..",
    "XX......", "XX..XX..", "XX..XX..", "XX..XX..", "XX.XX...", "XX......", "XX......", "XX..XX..",
    ".XXXX...", "XX..XX..", "XXXXX...", ".XXXX...", "XXXX....", "XXXXXX..", "XX......", ".XXXXX..",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // 'H'       'I'         'J'         'K'         'L'         'M'         'N'         'O'
    "XX..XX..", ".XXXX...", "...XXXX.", "XX..XX..", "XX......", "XX...XX.", "XX...XX.", ".XXXX...",
    "XX..XX..", "..XX....", "....XX..", "XX.XX...", "XX......", "XXX.XXX.", "XXX..XX.", "XX..XX..",
    "XX..XX..", "..XX....", "....XX..", "XXXX....", "XX......", "XXXXXXX.", "XXXX.XX.", "XX..XX..",
    "XXXXXX..", "..XX....", "....XX..", "XXX.....", "XX......", "XX.X.XX.", "XX.XXXX.", "XX..XX..",
    "XX..XX..", "..XX....", "XX..XX..", "XXXX....", "XX......", "XX...XX.", "XX..XXX.", "XX..XX..",
    "XX..XX..", "..XX....", "XX..XX..", "XX.XX...", "XX......", "XX...XX.", "XX...XX.", "XX..XX..",
    "XX..XX..", ".XXXX...", ".XXXX...", "XX..XX..", "XXXXXX..", "XX...XX.", "XX...XX.", ".XXXX...",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // 'P'       'Q'         'R'         'S'         'T'         'U'         'V'         'W'
    "XXXXX...", ".XXXX...", "XXXXX...", ".XXXX...", "XXXXXX..", "XX..XX..", "XX..XX..", "XX...XX.",
    "XX..XX..", "XX..XX..", "XX..XX..", "XX..XX..", "..XX....", "XX..XX..", "XX..XX..", "XX...XX.",
    "XX..XX..", "XX..XX..", "XX..XX..", "XX......", "..XX....", "XX..XX..", "XX..XX..", "XX...XX.",
    "XXXXX...", "XX..XX..", "XXXXX...", ".XXXX...", "..XX....", "XX..XX..", "XX..XX..", "XX.X.XX.",
    "XX......", "XX.XXX..", "XX.XX...", "....XX..", "..XX....", "XX..XX..", "XX..XX..", "XXXXXXX.",
    "XX......", ".XXXX...", "XX..XX..", "XX..XX..", "..XX....", "XX..XX..", ".XXXX...", "XXX.XXX.",
    "XX......", "...XXX..", "XX..XX..", ".XXXX...", "..XX....", ".XXXX...", "..XX....", "XX...XX.",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // 'X'       'Y'         'Z'         '['         '\\'        ']'         '^'         '_'
    "XX..XX..", "XX..XX..", "XXXXXX..", ".XXXX...", "XX......", ".XXXX...", "...X....", "........",
    "XX..XX..", "XX..XX..", "....XX..", ".XX.....", ".XX.....", "...XX...", "..XXX...", "........",
    ".XXXX...", "XX..XX..", "...XX...", ".XX.....", "..XX....", "...XX...", ".XX.XX..", "........",
    "..XX....", ".XXXX...", "..XX....", ".XX.....", "...XX...", "...XX...", "XX...XX.", "........",
    ".XXXX...", "..XX....", ".XX.....", ".XX.....", "....XX..", "...XX...", "........", "........",
    "XX..XX..", "..XX....", "XX......", ".XX.....", ".....XX.", "...XX...", "........", "........",
    "XX..XX..", ".XXXX...", "XXXXXX..", ".XXXX...", "......X.", ".XXXX...", "........", "XXXXXXXX",
    "........", "........", "........", "........", "........", "........", "........", "........",

    // '`'       'a'         'b'         'c'         'd'         'e'         'f'         'g'
    "..XX....", "........", "XX......", "........", "....XX..", "........", "..XXX...", "........",
    "..XX....", "........", "XX......", "........", "....XX..", "........", ".XX.XX..", "........",
    "...XX...", ".XXXX...", "XXXXX...", ".XXXX...", ".XXXXX..", ".XXXX...", ".XX.....", ".XXXXX..",
    "........", "....XX..", "XX..XX..", "XX..XX..", "XX..XX..", "XX..XX..", "XXXX....", "XX..XX..",
    "........", ".XXXXX..", "XX..XX..", "XX......", "XX..XX..", "XXXXXX..", ".XX.....", "XX..XX..",
    "........", "XX..XX..", "XX..XX..", "XX..XX..", "XX..XX..", "XX......", ".XX.....", ".XXXXX..",
    "........", ".XXX.XX.", "XXXXX...", ".XXXX...", ".XXXXX..", ".XXXX...", "XXXX....", "....XX..",
    "........", "........", "........", "........", "........", "........", "........", "XXXXX...",

    // 'h'       'i'         'j'         'k'         'l'         'm'         'n'         'o'
    "XX......", "..XX....", "....XX..", "XX......", ".XXX....", "........", "........", "........",
    "XX......", "........", "........", "XX......", "..XX....", "........", "........", "........",
    "XXXXX...", ".XXX....", "...XXX..", "XX..XX..", "..XX....", "XX.XX...", "XXXXX...", ".XXXX...",
    "XX..XX..", "..XX....", "....XX..", "XX.XX...", "..XX....", "XXXXXXX.", "XX..XX..", "XX..XX..",
    "XX..XX..", "..XX....", "....XX..", "XXXX....", "..XX....", "XX.X.XX.", "XX..XX..", "XX..XX..",
    "XX..XX..", "..XX....", "XX..XX..", "XX.XX...", "..XX....", "XX.X.XX.", "XX..XX..", "XX..XX..",
    "XX..XX..", ".XXXX...", "XX..XX..", "XX..XX..", ".XXXX...", "XX...XX.", "XX..XX..", ".XXXX...",
    "........", "........", ".XXXX...", "........", "........", "........", "........", "........",

    // 'p'       'q'         'r'         's'         't'         'u'         'v'         'w'
    "........", "........", "........", "........", "..XX....", "........", "........", "........",
    "........", "........", "........", "........", "..XX....", "........", "........", "........",
    "XXXXX...", ".XXXXX..", "XX.XX...", ".XXXXX..", "XXXXXX..", "XX..XX..", "XX..XX..", "XX...XX.",
    "XX..XX..", "XX..XX..", "XXXXXX..", "XX......", "..XX....", "XX..XX..", "XX..XX..", "XX.X.XX.",
    "XX..XX..", "XX..XX..", "XXX.....", ".XXXX...", "..XX....", "XX..XX..", "XX..XX..", "XXXXXXX.",
    "XXXXX...", ".XXXXX..", "XX......", "....XX..", "..XX.XX.", "XX..XX..", ".XXXX...", "XXXXXXX.",
    "XX......", "....XX..", "XX......", "XXXXX...", "...XXX..", ".XXX.XX.", "..XX....", ".XX.XX..",
    "XX......", "....XX..", "........", "........", "........", "........", "........", "........",

    // 'x'       'y'         'z'         '{'         '|'         '}'         '~'         DEL
    "........", "........", "........", "...XXX..", "..XX....", "XXX.....", ".XXX.XX.", "........",
    "........", "........", "........", "..XX....", "..XX....", "..XX....", "XX.XXX..", "........",
    "XX..XX..", "XX..XX..", "XXXXXX..", "..XX....", "..XX....", "..XX....", "........", "........",
    ".XXXX...", "XX..XX..", "...XX...", "XXX.....", "..XX....", "...XXX..", "........", "........",
    "..XX....", "XX..XX..", "..XX....", "..XX....", "..XX....", "..XX....", "........", "........",
    ".XXXX...", ".XXXXX..", ".XX.....", "..XX....", "..XX....", "..XX....", "........", "........",
    "XX..XX..", "....XX..", "XXXXXX..", "...XXX..", "..XX....", "XXX.....", "........", "........",
    "........", "XXXXX...", "........", "........", "........", "........", "........", "........",
};
// clang-format on

constexpr bool SheetIsWellFormed() {
    // The count must be 12 * 8 * 8 = 768 strings, since BuildGlyphs finds a pixel row by
    // arithmetic alone. One string too few or too many would shift every row after it into a
    // neighbouring character. This also catches a forgotten comma, which makes the compiler join
    // two literals into one and leaves 767.
    if (std::size(Sheet) != std::size_t{SheetBands * GlyphSize * SheetColumns}) {
        return false;
    }
    // Strings are judged one at a time, by form and not by place. Two well-formed rows that have
    // been swapped pass, so after an edit the columns still have to be compared with the character
    // names above their band.
    for (std::string_view row : Sheet) {
        // The length matters because RowBits reads exactly eight characters: it would run past the
        // end of a shorter row and drop the tail of a longer one. The alphabet matters because
        // RowBits takes anything but a capital 'X' as a clear pixel, so a mistyped 'x' would
        // otherwise just leave a hole in the glyph.
        if (row.size() != GlyphSize || row.find_first_not_of(".X") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}
// Evaluated while compiling, so a damaged sheet stops the build and the running program spends
// nothing on the check.
static_assert(SheetIsWellFormed(), "every glyph row is eight of '.' and 'X'");

// Packs one drawn row into a byte, leftmost character in the highest bit. For example \".XX.XX..\"
// has pixels in columns 1, 2, 4 and 5, which gives 0x40 + 0x20 + 0x08 + 0x04 = 0x6C. DrawText
// tests the bits with the same 0x80 >> col, so the bit order can change only in both places
// together.
constexpr uint8_t RowBits(std::string_view row) {
    uint8_t bits = 0;
    for (int col = 0; col < GlyphSize; ++col) {
        if (row[col] == 'X') {
            // As col runs from 0 to 7 the mask runs from 0x80 down to 0x01, so each column has a
            // bit of its own. The shift is done in int, hence the cast back to a byte.
            bits |= static_cast<uint8_t>(0x80 >> col);
        }
    }
    return bits;
}

// Turns the sheet, where the rows of eight neighbouring characters are interleaved, into one block
// of eight bytes per character. It runs at compile time, so an index outside Sheet or the result
// would be a compile error and not a stray read.
constexpr std::array<Glyph, LastChar - FirstChar + 1> BuildGlyphs() {
    // The braces set every byte to zero, which a constexpr function needs before C++20, where
    // variables may not be left uninitialised.
    std::array<Glyph, LastChar - FirstChar + 1> glyphs{};
    // The loop ends with index 94, the character 126, so the sheet's last cell is never read. The
    // cast keeps the comparison between signed values.
    for (int index = 0; index < static_cast<int>(glyphs.size()); ++index) {
        // The quotient picks the band and the remainder the place within it. 'A' is 65, so its
        // index is 33, its band 33 / 8 = 4 and its column 33 % 8 = 1: the second cell of the band
        // that starts with '@'.
        const int band = index / SheetColumns;
        const int column = index % SheetColumns;
        for (int row = 0; row < GlyphSize; ++row) {
            // Going down one pixel row skips SheetColumns strings, and going down one band skips
            // GlyphSize such rows. For 'A' the top row is string (4 * 8 + 0) * 8 + 1 = 257 and the
            // next one 265. The highest string read is (11 * 8 + 7) * 8 + 6 = 766, the bottom row
            // of '~'.
            glyphs[index][row] = RowBits(Sheet[(band * GlyphSize + row) * SheetColumns + column]);
        }
    }
    return glyphs;
}

// Built once by the compiler and kept for the whole run, which is what lets GlyphRows hand out
// references instead of copies.
constexpr auto Glyphs = BuildGlyphs();
// Eight zero bytes, so drawing it sets no pixel. DrawText still moves on by 8 pixels, and the
// character appears as a gap as wide as a space.
constexpr Glyph BlankGlyph{};

} // namespace

// Accepts any byte value and always returns a reference that stays valid, so callers need no check
// of their own. The parameter is unsigned on purpose: DrawText casts its char first, and a byte
// such as 0xE9 arrives as 233 and gets the blank glyph instead of becoming a negative index.
const Glyph& GlyphRows(uint8_t ch) {
    // 127 has to be turned away here although the sheet has a cell for it, because Glyphs ends at
    // index 94 and 127 would ask for 95.
    if (ch < FirstChar || ch > LastChar) {
        return BlankGlyph;
    }
    return Glyphs[ch - FirstChar];
}
