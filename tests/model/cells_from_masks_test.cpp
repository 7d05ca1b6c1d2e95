// The grid that 32 mask words describe: each bit pair gives its colour at its place, and the
// words and the grid turn into each other and back without loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

struct CellCase {
    std::string name;
    int col, row;
    bool screenBit, cursorBit;
    CellColor color;
};

std::ostream& operator<<(std::ostream& out, const CellCase& c) {
    return out << c.name;
}

// Each colour at a place of its own on a background of the other bit pair, so a swapped column,
// row, mask or bit order shows.
const CellCase CellCases[] = {
    {"BlackTopLeftOnInvert", 0, 0, false, false, Black},
    {"WhiteTopRightOnTransp", 15, 0, false, true, White},
    {"TranspBottomLeftOnWhite", 0, 15, true, false, Transp},
    {"InvertBottomRightOnBlack", 15, 15, true, true, Invert},
    {"WhiteInsideOnTransp", 5, 9, false, true, White},
    {"InvertInsideOnBlack", 12, 3, true, true, Invert},
};

class CellsFromMasksCase : public testing::TestWithParam<CellCase> {};

TEST_P(CellsFromMasksCase, GivesTheColourOfEachBitPairAtItsPlace) {
    const CellCase& c = GetParam();
    // The background has both bits inverted.
    uint16_t masks[32];
    std::fill(masks, masks + 16, c.screenBit ? 0x0000 : 0xFFFF);
    std::fill(masks + 16, masks + 32, c.cursorBit ? 0x0000 : 0xFFFF);
    const uint16_t bit = static_cast<uint16_t>(1u << (15 - c.col));
    masks[c.row] ^= bit;
    masks[16 + c.row] ^= bit;
    const CellColor background = static_cast<CellColor>(3 - c.color);

    CellColor cells[256];
    std::fill(std::begin(cells), std::end(cells), 0xEE);
    CellsFromMasks(masks, cells);
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const bool here = col == c.col && row == c.row;
            ASSERT_EQ(cells[col * 16 + row], here ? c.color : background)
                << "col " << col << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, CellsFromMasksCase, testing::ValuesIn(CellCases),
                         [](const auto& info) { return info.param.name; });

TEST(CellsFromMasks, BuildMasksGivesAnyWordsBack) {
    std::mt19937 random(1993);
    for (int run = 0; run < 2000; ++run) {
        uint16_t words[32];
        for (uint16_t& word : words) {
            // Whole words of 0000 and FFFF as often as random ones: the edges of a bit row.
            const unsigned kind = random() % 4;
            word = kind == 0 ? 0x0000 : kind == 1 ? 0xFFFF : static_cast<uint16_t>(random());
        }
        CellsFromMasks(words, CellGrid);
        for (const CellColor cell : CellGrid) {
            ASSERT_LE(cell, Invert);
        }
        BuildMasks();
        ASSERT_TRUE(std::equal(std::begin(words), std::end(words), std::begin(CursorMasks)))
            << "run " << run;
    }
    std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
}

TEST(CellsFromMasks, GivesBackAnyGridBuildMasksWasGiven) {
    std::mt19937 random(4711);
    for (int run = 0; run < 2000; ++run) {
        CellColor grid[256];
        for (CellColor& cell : grid) {
            cell = static_cast<CellColor>(random() % 4);
        }
        std::copy(std::begin(grid), std::end(grid), std::begin(CellGrid));
        BuildMasks();
        CellColor cells[256];
        CellsFromMasks(CursorMasks, cells);
        ASSERT_TRUE(std::equal(std::begin(grid), std::end(grid), std::begin(cells)))
            << "run " << run;
    }
    std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
}

} // namespace
