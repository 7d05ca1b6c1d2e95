// The editor's state as the program starts and after a reset, and the length-prefixed strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"

namespace {

// Copied before any test runs, so the order of tests cannot hide a wrong initial value.
const std::array<CellColor, 256> GridAtStart = [] {
    // These copies are made while the program's globals are initialised, before main runs, so they
    // rely on the model's own variables holding their starting values by then. The array starts
    // without values because the copy fills it.
    std::array<CellColor, 256> grid;
    std::copy(std::begin(CellGrid), std::end(CellGrid), grid.begin());
    return grid;
}();
const CellColor PaintColorAtStart = PaintColor;
const uint8_t SourceLanguageAtStart = SourceLanguage;
// A std::string owns its characters, so a later change of SourceName cannot reach this copy.
const std::string SourceNameAtStart{AsView(SourceName)};

// Checks the copies and never the live variables, which other tests may have changed by now.
TEST(ModelState, StartsEmptyBlackPascalAndCursor) {
    for (int index = 0; index < 256; ++index) {
        EXPECT_EQ(GridAtStart[index], Transp) << "cell " << index;
    }
    EXPECT_EQ(PaintColorAtStart, Black);
    EXPECT_EQ(SourceLanguageAtStart, LanguagePascal);
    EXPECT_EQ(SourceNameAtStart, "CURSOR");
}

// One call puts every part of the editor's state back, the failed Save's mark among them.
TEST(ModelState, OneResetPutsEveryPartBack) {
    // Each value set here differs from the one expected after the reset, so a part that the reset
    // skips fails its own check.
    CellGrid[17] = Invert;
    CursorMasks[3] = 0x1234;
    PaintColor = White;
    SourceLanguage = LanguageBasic;
    SourceName = ToShortString("ARROW");
    FileNameAlert = true;
    SavedVideoMode = 7;
    ProgramEnded = true;
    ResetEditorState();
    EXPECT_EQ(CellGrid[17], Transp);
    EXPECT_EQ(CursorMasks[3], 0);
    EXPECT_EQ(PaintColor, Black);
    EXPECT_EQ(SourceLanguage, LanguagePascal);
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    EXPECT_FALSE(FileNameAlert);
    EXPECT_EQ(SavedVideoMode, 0);
    EXPECT_FALSE(ProgramEnded);
}

TEST(ShortString, KeepsAtMost255Characters) {
    const struct {
        size_t length;
        // 256 is the first length that loses a character: its last one is dropped and the first
        // 255 stay.
        size_t kept;
    } cases[] = {{0, 0}, {1, 1}, {8, 8}, {255, 255}, {256, 255}, {1000, 255}};
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        for (size_t i = 0; i < c.length; ++i) {
            // A running alphabet instead of one repeated letter, so text cut at the wrong end or
            // shifted would not compare equal.
            text[i] = static_cast<char>('A' + i % 26);
        }
        const ShortString s = ToShortString(text);
        EXPECT_EQ(s.length, c.kept) << "from " << c.length;
        EXPECT_EQ(AsView(s), text.substr(0, c.kept)) << "from " << c.length;
    }
}

TEST(ShortString, AppendCharStopsAtTheFullString) {
    ShortString s = ToShortString("AB");
    AppendChar(s, 'C');
    EXPECT_EQ(AsView(s), "ABC");
    // 254 characters leave room for exactly one more: 'y' lands at index 254, and 'z' must then
    // change neither the length nor the text.
    s = ToShortString(std::string(254, 'x'));
    AppendChar(s, 'y');
    ASSERT_EQ(s.length, 255);
    EXPECT_EQ(s.chars[254], 'y');
    AppendChar(s, 'z');
    EXPECT_EQ(s.length, 255);
    EXPECT_EQ(AsView(s), std::string(254, 'x') + "y");
}

} // namespace
