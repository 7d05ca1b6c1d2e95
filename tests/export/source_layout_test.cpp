// The four source layouts byte for byte: both worked examples, and for random shapes the fixed
// sizes, line counts and commas, with the words reading back to the masks and the cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "export/source_writers.h"
#include "model/editor_state.h"

namespace {

// Each test runs once per language: it saves a shape with write under fileName in the scratch
// directory, reads the bytes back and compares them with the texts held here. prefix marks where a
// word's four digits begin, so it must occur nowhere else in the file; WordsIn and Frame both
// search for it. size and lines describe emptyGrid and hold for every shape, since shapes change
// digits only.
struct LanguageCase {
    std::string name;
    SourceWriter write;
    std::string fileName;
    std::string prefix;
    size_t size;
    int lines;
    std::string emptyGrid;
    std::string cornersWhite;
};

// GoogleTest prints the parameter through this, so a failure names the language instead of dumping
// the struct's bytes.
std::ostream& operator<<(std::ostream& out, const LanguageCase& c) {
    return out << c.name;
}

// Pascal shows how size adds up: 2 + 7 + 39 bytes of heading, three rows of 59, a last row of 60
// because ");" replaces the comma, and 2 for the blank line, 287 in all.
const LanguageCase Languages[] = {
    {"Pascal", WritePascalSource, "CURSOR.PAS", "$", 287, 8,
     "\r\n"
     "const\r\n"
     "  MyCursor : array[0..31] of Word = (\r\n"
     "         $FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,\r\n"
     "         $FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,\r\n"
     "         $0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,\r\n"
     "         $0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000);\r\n"
     "\r\n",
     "\r\n"
     "const\r\n"
     "  MyCursor : array[0..31] of Word = (\r\n"
     "         $7FFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,\r\n"
     "         $FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFF,$FFFE,\r\n"
     "         $8000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,\r\n"
     "         $0000,$0000,$0000,$0000,$0000,$0000,$0000,$0001);\r\n"
     "\r\n"},
    {"C", WriteCSource, "CURSOR.C", "0x", 317, 6,
     "\r\n"
     "short mycursor[] = {0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,\r\n"
     "                    0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,\r\n"
     "                    0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,\r\n"
     "                    0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000};\r\n"
     "\r\n",
     "\r\n"
     "short mycursor[] = {0x7FFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,\r\n"
     "                    0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFE,\r\n"
     "                    0x8000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,\r\n"
     "                    0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0001};\r\n"
     "\r\n"},
    {"Fortran", WriteFortranSource, "CURSOR.FOR", "#", 301, 9,
     "\r\n"
     "       INTEGER*2 MYCURSOR(32)\r\n"
     "\r\n"
     "       DATA MYCURSOR /\r\n"
     "     +    #FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,\r\n"
     "     +    #FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,\r\n"
     "     +    #0000,#0000,#0000,#0000,#0000,#0000,#0000,#0000,\r\n"
     "     +    #0000,#0000,#0000,#0000,#0000,#0000,#0000,#0000/\r\n"
     "\r\n",
     "\r\n"
     "       INTEGER*2 MYCURSOR(32)\r\n"
     "\r\n"
     "       DATA MYCURSOR /\r\n"
     "     +    #7FFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,\r\n"
     "     +    #FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFF,#FFFE,\r\n"
     "     +    #8000,#0000,#0000,#0000,#0000,#0000,#0000,#0000,\r\n"
     "     +    #0000,#0000,#0000,#0000,#0000,#0000,#0000,#0001/\r\n"
     "\r\n"},
    {"Basic", WriteBasicSource, "CURSOR.BAS", "&", 264, 9,
     "\r\n"
     "DIM MyCursor(32)\r\n"
     "\r\n"
     "Rem MyCursor values\r\n"
     "DATA &FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,\r\n"
     "DATA &FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,\r\n"
     "DATA &0000,&0000,&0000,&0000,&0000,&0000,&0000,&0000,\r\n"
     "DATA &0000,&0000,&0000,&0000,&0000,&0000,&0000,&0000\r\n"
     "\r\n",
     "\r\n"
     "DIM MyCursor(32)\r\n"
     "\r\n"
     "Rem MyCursor values\r\n"
     "DATA &7FFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,\r\n"
     "DATA &FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFF,&FFFE,\r\n"
     "DATA &8000,&0000,&0000,&0000,&0000,&0000,&0000,&0000,\r\n"
     "DATA &0000,&0000,&0000,&0000,&0000,&0000,&0000,&0001\r\n"
     "\r\n"},
};

// Lower-case a to f fail here, though strtoul in WordsIn would accept them.
bool IsUpperHexDigit(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

// The four digits behind each word prefix, in file order.
std::vector<uint16_t> WordsIn(const std::string& text, const std::string& prefix) {
    std::vector<uint16_t> words;
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        // Near the end of the text substr returns fewer than four characters, which the size check
        // turns into a failure.
        const std::string digits = text.substr(at + prefix.size(), 4);
        bool valid = digits.size() == 4;
        for (const char ch : digits) {
            valid = valid && IsUpperHexDigit(ch);
        }
        EXPECT_TRUE(valid) << "\"" << digits << "\" behind " << prefix;
        // A bad word is still pushed, so the count stays equal to the number of prefixes found.
        words.push_back(static_cast<uint16_t>(std::strtoul(digits.c_str(), nullptr, 16)));
    }
    return words;
}

// The text with every word's digits blanked to 0000: what all shapes must share.
std::string Frame(std::string text, const std::string& prefix) {
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        // The replacement is as long as the digits it covers and contains no prefix, so the text
        // keeps its length and the search moves on to the next word.
        text.replace(at + prefix.size(), 4, "0000");
    }
    return text;
}

class SourceLayoutTest : public ScratchDirTest, public testing::WithParamInterface<LanguageCase> {};

// The grid is used as the fixture leaves it. The directory listing must hold the one saved file,
// so a leftover temporary file fails the test too.
TEST_P(SourceLayoutTest, EmptyGridGivesTheFirstWorkedExample) {
    EXPECT_TRUE(GetParam().write(EditorShape(), GetParam().fileName).written);
    EXPECT_EQ(ReadFile(GetParam().fileName), GetParam().emptyGrid);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{GetParam().fileName});
}

TEST_P(SourceLayoutTest, WhiteCornersGiveTheSecondWorkedExample) {
    // The index is col * 16 + row. Column 0 is a word's top bit and White is screen bit 0 with
    // cursor bit 1, so cell (0, 0) turns word 0 from FFFF to 7FFF and word 16 from 0000 to 8000;
    // cell (15, 15) changes the lowest bit of words 15 and 31.
    CellGrid[0 * 16 + 0] = White;
    CellGrid[15 * 16 + 15] = White;
    GetParam().write(EditorShape(), GetParam().fileName);
    EXPECT_EQ(ReadFile(GetParam().fileName), GetParam().cornersWhite);
}

// Only the digits differ between shapes; every line is a CR LF line with no blank before its
// end, and the words give back both the masks and the cells they came from.
TEST_P(SourceLayoutTest, RandomShapesKeepTheFrameAndReadBack) {
    const LanguageCase& language = GetParam();
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> color(0, 3);
    for (int shape = 0; shape < 100; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        for (CellColor& cell : CellGrid) {
            cell = static_cast<CellColor>(color(random));
        }
        // The cells were set directly, so CursorMasks must be rebuilt before the words are
        // compared with it below.
        BuildMasks();
        language.write(EditorShape(), language.fileName);
        const std::string text = ReadFile(language.fileName);

        ASSERT_EQ(text.size(), language.size);
        EXPECT_EQ(Frame(text, language.prefix), Frame(language.emptyGrid, language.prefix));
        int lines = 0;
        int commas = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // Without the cast, a byte of 0x80 or more would be negative where char is signed, and
            // would pass.
            EXPECT_LT(static_cast<unsigned char>(text[i]), 0x80) << "byte " << i;
            commas += text[i] == ',';
            if (text[i] == '\r') {
                ASSERT_LT(i + 1, text.size());
                EXPECT_EQ(text[i + 1], '\n') << "byte " << i;
                EXPECT_TRUE(i == 0 || text[i - 1] != ' ') << "blank before line end at " << i;
                ++lines;
            } else if (text[i] == '\n') {
                EXPECT_EQ(text[i - 1], '\r') << "byte " << i;
            }
        }
        EXPECT_EQ(lines, language.lines);
        // 32 words need 31 separators, and no other text in the layouts contains a comma.
        EXPECT_EQ(commas, 31);

        const std::vector<uint16_t> words = WordsIn(text, language.prefix);
        // The loops below index words 0 to 31, so a wrong count ends the test here.
        ASSERT_EQ(words.size(), 32u);
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(words[i], CursorMasks[i]) << "word " << i;
        }
        for (int col = 0; col < 16; ++col) {
            for (int row = 0; row < 16; ++row) {
                // Words 0 to 15 hold the screen bits and 16 to 31 the cursor bits, one word per
                // row. Column 0 sits in bit 15 and column 15 in bit 0.
                const int screenBit = (words[row] >> (15 - col)) & 1;
                const int cursorBit = (words[16 + row] >> (15 - col)) & 1;
                // The two bits form the colour's number: at column 0, 0x7FFF with 0x8000 gives 0 *
                // 2 + 1 = 1, which is White, while 0xFFFF with 0x0000 gives 2 at every column.
                ASSERT_EQ(screenBit * 2 + cursorBit, CellGrid[col * 16 + row])
                    << "col " << col << " row " << row;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SourceLayoutTest, testing::ValuesIn(Languages),
                         [](const auto& info) { return info.param.name; });

} // namespace
