// The kit's 8x8 font: coverage of printable ASCII and where glyphs may set pixels.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string_view>

#include "font8x8.h"

namespace {

// Checks the font table through GlyphRows, reading each glyph as eight row bytes. Lit tests one
// pixel and LitInRows adds pixels up over a band of rows, so most tests ask whether a band is
// empty or not instead of comparing exact shapes. Together they pin down which characters have ink
// and which rows and columns it may occupy, and that printable glyphs differ from one another.
constexpr std::string_view Descenders = "gjpqy";

// Column 0 is the left edge and is held in the top bit, so column 7 tests 0x01. Row and col must
// both lie in 0 to 7.
bool Lit(uint8_t ch, int row, int col) {
    return (GlyphRows(ch)[row] & (0x80 >> col)) != 0;
}

// Both row bounds are inclusive: (7, 7) counts the bottom row alone.
int LitInRows(uint8_t ch, int firstRow, int lastRow) {
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < 8; ++col) {
            count += Lit(ch, row, col) ? 1 : 0;
        }
    }
    return count;
}

TEST(Font, EveryPrintableCharacterButSpaceSetsPixels) {
    EXPECT_EQ(LitInRows(' ', 0, 7), 0);
    for (int ch = 33; ch <= 126; ++ch) {
        EXPECT_GT(LitInRows(static_cast<uint8_t>(ch), 0, 7), 0) << "'" << char(ch) << "'";
    }
}

TEST(Font, CharactersOutsidePrintableAsciiAreBlank) {
    for (int ch : {0, 1, 9, 13, 27, 31, 127, 128, 176, 219, 255}) {
        EXPECT_EQ(LitInRows(static_cast<uint8_t>(ch), 0, 7), 0) << ch;
    }
}

TEST(Font, OnlyDescendersReachTheBottomRow) {
    for (int ch = 32; ch <= 126; ++ch) {
        const bool descends = Descenders.find(char(ch)) != std::string_view::npos;
        // Comparing two bools checks both directions: a descender must set a pixel in row 7, and a
        // character such as ',' or 'Q' must not.
        EXPECT_EQ(LitInRows(static_cast<uint8_t>(ch), 7, 7) > 0, descends)
            << "'" << char(ch) << "'";
    }
}

// Lower case has its x-height in rows 2 to 6: only ascenders, dots and t rise above it.
TEST(Font, LowerCaseRisesAboveTheXHeightOnlyWhereItShould) {
    const std::string_view tall = "bdfhijklt";
    for (char ch = 'a'; ch <= 'z'; ++ch) {
        const bool rises = tall.find(ch) != std::string_view::npos;
        EXPECT_EQ(LitInRows(static_cast<uint8_t>(ch), 0, 1) > 0, rises) << "'" << ch << "'";
        EXPECT_GT(LitInRows(static_cast<uint8_t>(ch), 2, 2), 0) << "'" << ch << "'";
        EXPECT_GT(LitInRows(static_cast<uint8_t>(ch), 6, 6), 0) << "'" << ch << "'";
    }
}

TEST(Font, CapitalsAndDigitsFillRowsZeroToSix) {
    // The string_view leaves out the literal's terminating zero, which would otherwise be tested
    // as a character and fail for being blank.
    for (char ch : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        EXPECT_GT(LitInRows(static_cast<uint8_t>(ch), 0, 0), 0) << "'" << ch << "'";
        EXPECT_GT(LitInRows(static_cast<uint8_t>(ch), 6, 6), 0) << "'" << ch << "'";
    }
}

// Neighbouring characters never touch; only '_' runs on into the next one.
TEST(Font, TheRightmostColumnStaysEmptyExceptForUnderscore) {
    for (int ch = 32; ch <= 126; ++ch) {
        int lit = 0;
        for (int row = 0; row < 8; ++row) {
            lit += Lit(static_cast<uint8_t>(ch), row, 7) ? 1 : 0;
        }
        EXPECT_EQ(lit > 0, ch == '_') << "'" << char(ch) << "'";
    }
}

TEST(Font, NoTwoCharactersShareAGlyph) {
    // insert gives false in second when the same eight bytes are already present. Space takes
    // part, so a second blank glyph in the range would fail too.
    std::set<std::array<uint8_t, 8>> seen;
    for (int ch = 32; ch <= 126; ++ch) {
        EXPECT_TRUE(seen.insert(GlyphRows(static_cast<uint8_t>(ch))).second)
            << "'" << char(ch) << "' repeats an earlier glyph";
    }
}

// The text cursor: one bold bar of the same two columns from row 0 to row 6.
TEST(Font, BarIsAStraightTwoPixelStroke) {
    const auto& rows = GlyphRows('|');
    for (int row = 0; row <= 6; ++row) {
        EXPECT_EQ(rows[row], rows[0]) << row;
    }
    EXPECT_EQ(std::popcount(rows[0]), 2);
    // With two bits set, the sum reaches 8 only when no gap lies between them: 0x18 gives 3 + 2 +
    // 3 = 8, but 0x24 gives 2 + 2 + 2 = 6.
    EXPECT_EQ(std::countl_zero(rows[0]) + 2 + std::countr_zero(rows[0]), 8);
}

} // namespace
