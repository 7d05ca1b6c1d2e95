// The masks BuildMasks derives from the cell grid: the edge cases of the layout, and random
// grids checked against the colour each cell's two mask bits stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

using Words = std::array<uint16_t, 32>;

void FillGrid(CellColor color) {
    std::fill(std::begin(CellGrid), std::end(CellGrid), color);
}

void SetCell(int col, int row, CellColor color) {
    CellGrid[col * 16 + row] = color;
}

Words CurrentMasks() {
    Words words;
    std::copy(std::begin(CursorMasks), std::end(CursorMasks), words.begin());
    return words;
}

// Screen-mask words first, cursor-mask words after them; words not named stay as given.
Words MasksOf(uint16_t screen, uint16_t cursor, std::vector<std::pair<int, uint16_t>> changes) {
    Words words;
    std::fill(words.begin(), words.begin() + 16, screen);
    std::fill(words.begin() + 16, words.end(), cursor);
    for (const auto& [index, value] : changes) {
        words[index] = value;
    }
    return words;
}

struct MaskCase {
    std::string name;
    void (*paint)();
    Words expected;
};

std::ostream& operator<<(std::ostream& out, const MaskCase& c) {
    return out << c.name;
}

const MaskCase MaskCases[] = {
    {"AllTransp", [] { FillGrid(Transp); }, MasksOf(0xFFFF, 0x0000, {})},
    {"AllBlack", [] { FillGrid(Black); }, MasksOf(0x0000, 0x0000, {})},
    {"AllWhite", [] { FillGrid(White); }, MasksOf(0x0000, 0xFFFF, {})},
    {"AllInvert", [] { FillGrid(Invert); }, MasksOf(0xFFFF, 0xFFFF, {})},
    {"WhiteTopLeftOnTransp",
     [] {
         FillGrid(Transp);
         SetCell(0, 0, White);
     },
     MasksOf(0xFFFF, 0x0000, {{0, 0x7FFF}, {16, 0x8000}})},
    {"InvertBottomRightOnBlack",
     [] {
         FillGrid(Black);
         SetCell(15, 15, Invert);
     },
     MasksOf(0x0000, 0x0000, {{15, 0x0001}, {31, 0x0001}})},
    // Column 1 of row 0 and column 0 of row 2: a swap of column and row, or of bit order,
    // moves these bits elsewhere.
    {"TopLeftOrientation",
     [] {
         FillGrid(Transp);
         SetCell(1, 0, White);
         SetCell(0, 2, Black);
         SetCell(3, 1, Invert);
     },
     MasksOf(0xFFFF, 0x0000, {{0, 0xBFFF}, {16, 0x4000}, {2, 0x7FFF}, {17, 0x1000}})},
    {"ValuesAboveThreeSetNoBit",
     [] {
         FillGrid(Transp);
         SetCell(0, 0, 4);
         SetCell(5, 7, 255);
         SetCell(15, 15, 0x82);
     },
     MasksOf(0xFFFF, 0x0000, {{0, 0x7FFF}, {7, 0xFBFF}, {15, 0xFFFE}})},
};

class BuildMasksTest : public testing::TestWithParam<MaskCase> {
  protected:
    void TearDown() override { FillGrid(Transp); }
};

// Whatever the masks held before, building gives the case's words, and building again with no
// change in between gives the same words.
TEST_P(BuildMasksTest, GivesTheLayoutsWordsAndNothingAccumulates) {
    GetParam().paint();
    std::fill(std::begin(CursorMasks), std::end(CursorMasks), uint16_t{0x5A5A});
    BuildMasks();
    EXPECT_EQ(CurrentMasks(), GetParam().expected);
    BuildMasks();
    EXPECT_EQ(CurrentMasks(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, BuildMasksTest, testing::ValuesIn(MaskCases),
                         [](const auto& info) { return info.param.name; });

// The screen-mask bit is worth 2 and the cursor-mask bit 1 in the colour code, so every cell
// of a random grid must read back from the two words of its row.
TEST(BuildMasks, EveryCellReadsBackFromItsTwoBits) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> color(0, 3);
    for (int grid = 0; grid < 200; ++grid) {
        for (CellColor& cell : CellGrid) {
            cell = static_cast<CellColor>(color(random));
        }
        BuildMasks();
        for (int col = 0; col < 16; ++col) {
            for (int row = 0; row < 16; ++row) {
                const int screenBit = (CursorMasks[row] >> (15 - col)) & 1;
                const int cursorBit = (CursorMasks[16 + row] >> (15 - col)) & 1;
                ASSERT_EQ(screenBit * 2 + cursorBit, CellGrid[col * 16 + row])
                    << "grid " << grid << " col " << col << " row " << row;
            }
        }
    }
    FillGrid(Transp);
}

TEST(SetBit, SetsOneBitAndKeepsTheOthers) {
    for (int n = 0; n < 16; ++n) {
        uint16_t word = 0x0000;
        SetBit(word, n);
        EXPECT_EQ(word, 1u << n) << "bit " << n;
        word = 0xA5A5;
        SetBit(word, n);
        EXPECT_EQ(word, 0xA5A5u | (1u << n)) << "bit " << n;
        SetBit(word, n);
        EXPECT_EQ(word, 0xA5A5u | (1u << n)) << "bit " << n << " set twice";
    }
}

} // namespace
