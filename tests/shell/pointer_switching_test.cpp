// The pointer test and the busy pointer: the painted shape as the live pointer until a click
// that nothing else sees, the hourglass while Save writes, and the default arrow back at the
// same place after both.
#include <array>
#include <cstring>

#include "editor_session.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

using Masks = std::array<uint16_t, 32>;

// The copy relies on pointer.masks being an array member, so that sizeof gives its full size, and
// on it fitting into 32 words. As a std::array the masks can be compared with ==.
Masks MasksOf(const PointerView& pointer) {
    Masks masks{};
    std::memcpy(masks.data(), pointer.masks, sizeof pointer.masks);
    return masks;
}

Masks DefaultMasks() {
    Masks masks{};
    std::memcpy(masks.data(), DefaultPointerMasks, sizeof DefaultPointerMasks);
    return masks;
}

// All Transp: screen mask all set, cursor mask clear.
Masks EmptyShape() {
    Masks masks{};
    // Words 0 to 15 are the screen mask, one per row; words 16 to 31, the cursor mask, stay zero
    // from the initialisation.
    for (int i = 0; i < 16; ++i) {
        masks[i] = 0xFFFF;
    }
    return masks;
}

// Cell (0, 0) White, (1, 0) Black, (15, 15) Invert, the rest Transp.
void PaintCornerShape() {
    // Invert is still the chosen colour afterwards, which the EndingClick test checks.
    Click(WhiteAt);
    Click(CellAt(0, 0));
    Click(BlackAt);
    Click(CellAt(1, 0));
    Click(InvertAt);
    Click(CellAt(15, 15));
}

// Column 0 is the highest bit. White at (0, 0) clears screen bit 15 and sets cursor bit 15, giving
// 0x8000; Black at (1, 0) only clears screen bit 14, so row 0 becomes 0x3FFF. Invert at (15, 15)
// leaves its screen bit set and sets cursor bit 0 in word 31.
Masks CornerShape() {
    Masks masks = EmptyShape();
    masks[0] = 0x3FFF;
    masks[16] = 0x8000;
    masks[31] = 0x0001;
    return masks;
}

// Where a pointer's screen-mask bit is 0 the pixel no longer depends on the screen below: it is
// black, or white where the cursor-mask bit is set. True when the frame shows all of those.
bool ShowsOpaquePixels(const Frame& frame, const uint16_t* masks, int left, int top) {
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const int bit = 15 - col;
            // A set screen bit lets the screen below show through, plain or inverted, so the masks
            // alone cannot tell its colour.
            if ((masks[row] >> bit) & 1) {
                continue;
            }
            const uint8_t expected = (masks[16 + row] >> bit) & 1 ? 15 : 0;
            if (PixelOf(frame, left + col, top + row) != expected) {
                return false;
            }
        }
    }
    return true;
}

// The busy pointer as it shows with its hot spot at (6, 8): K black, W white, '.' the screen
// below.
constexpr const char* Hourglass[16] = {
    "KKKKKKKKKKK.....", ".KWWWWWWWK......", ".KWWWWWWWK......", ".KWWWWWWWK......",
    ".KWWWKWWWK......", "..KWKWKWK.......", "...KWKWK........", "....KWK.........",
    "....KWK.........", "...KWWWK........", "..KWWKWWK.......", ".KWWWWWWWK......",
    ".KWWWKWWWK......", ".KWWKWKWWK......", ".KWKWKWKWK......", "KKKKKKKKKKK.....",
};

// The picture's top left corner lies 6 pixels left of and 8 above the hot spot. Dots are skipped
// because they show whatever is below.
bool ShowsHourglassAt(const Frame& frame, Point hotSpot) {
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const char ch = Hourglass[row][col];
            if (ch != '.' &&
                PixelOf(frame, hotSpot.x - 6 + col, hotSpot.y - 8 + row) != (ch == 'W' ? 15 : 0)) {
                return false;
            }
        }
    }
    return true;
}

using PointerTest = EditorSession;

TEST_F(PointerTest, ShowsThePaintedShapeWithItsHotSpotTopLeft) {
    PaintCornerShape();
    // Test is the last click, so the session stops inside the test with the pointer still at
    // TestAt. With the hot spot at (0, 0), cell (col, row) shows at TestAt plus (col, row).
    Click(TestAt);
    ASSERT_FALSE(RunSession().has_value()) << "the test waits for its click";
    const PointerView pointer = CurrentPointer();
    EXPECT_TRUE(pointer.shown);
    EXPECT_EQ(pointer.xHot, 0);
    EXPECT_EQ(pointer.yHot, 0);
    EXPECT_EQ(MasksOf(pointer), CornerShape());
    ASSERT_FALSE(HeadlessFrames().empty());
    const Frame& last = HeadlessFrames().back();
    EXPECT_EQ(PixelOf(last, TestAt.x, TestAt.y), 15) << "cell (0, 0) White at the hot spot";
    EXPECT_EQ(PixelOf(last, TestAt.x + 1, TestAt.y), 0) << "cell (1, 0) Black";
    // Inverting flips all four colour bits, the same as subtracting from 15: colour 7 becomes 8.
    // ScreenPixel gives the colour without the pointer.
    EXPECT_EQ(PixelOf(last, TestAt.x + 15, TestAt.y + 15),
              15 - ScreenPixel(TestAt.x + 15, TestAt.y + 15))
        << "cell (15, 15) Invert";
}

TEST_F(PointerTest, AnAllTranspShapeIsInvisibleAndAClickStillEndsTheTest) {
    Click(TestAt);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_TRUE(CurrentPointer().shown);
    EXPECT_EQ(MasksOf(CurrentPointer()), EmptyShape());
    // The pointer counts as shown, yet the frame with it equals the screen without it.
    EXPECT_EQ(HeadlessVisibleFrame(), ScreenFrame());

    ResetKit();
    UseHeadlessHost();
    Click(TestAt);
    ScriptMove(200, 90);
    Click({250, 100});
    ASSERT_FALSE(RunSession().has_value());
    const PointerView pointer = CurrentPointer();
    EXPECT_TRUE(pointer.shown);
    EXPECT_EQ(MasksOf(pointer), DefaultMasks());
    EXPECT_EQ(pointer.xHot, 0);
    EXPECT_EQ(pointer.yHot, 0);
    EXPECT_EQ(pointer.x, 250) << "the default pointer comes back where the test ended";
    EXPECT_EQ(pointer.y, 100);
    EXPECT_EQ(ScreenPixel(30, 50), 15) << "Test raised again";
}

TEST_F(PointerTest, TestingTwiceShowsTheSameShapeAndPaintingChangesIt) {
    PaintCornerShape();
    Click(TestAt);
    // Ends the first test. Without it the next click on Test would end that test instead of
    // starting another.
    Click(NowhereAt);
    Click(TestAt);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(MasksOf(CurrentPointer()), CornerShape());

    ResetKit();
    UseHeadlessHost();
    PaintCornerShape();
    Click(TestAt);
    Click(NowhereAt);
    // Needed because PaintCornerShape leaves Invert chosen.
    Click(WhiteAt);
    Click(CellAt(2, 0));
    Click(TestAt);
    ASSERT_FALSE(RunSession().has_value());
    Masks changed = CornerShape();
    // White at (2, 0) concerns bit 13, worth 0x2000: the screen word falls from 0x3FFF to 0x1FFF
    // and the cursor word rises from 0x8000 to 0xA000.
    changed[0] = 0x1FFF;
    changed[16] = 0xA000;
    EXPECT_EQ(MasksOf(CurrentPointer()), changed);
}

class EndingClick : public EditorSession, public testing::WithParamInterface<Point> {};

// The click is on a control; keys typed afterwards show whether it opened the file-name edit.
TEST_P(EndingClick, ActsOnNoControl) {
    PaintCornerShape();
    Click(TestAt);
    Click(GetParam());
    ScriptText("XY\r");
    ASSERT_FALSE(RunSession().has_value());
    // Each control would leave its own trace: Exit ends the program, Black and C change the colour
    // and language, the field would take XY, Clear or the cell would change the grid, Save would
    // leave a file, and Test would keep the painted pointer.
    EXPECT_FALSE(ProgramEnded);
    EXPECT_EQ(PaintColor, Invert);
    EXPECT_EQ(SourceLanguage, LanguagePascal);
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    EXPECT_EQ(CellGrid[0], White);
    EXPECT_EQ(CellGrid[16], Black);
    EXPECT_EQ(CellGrid[255], Invert);
    EXPECT_EQ(CellGrid[5 * 16 + 5], Transp);
    EXPECT_TRUE(std::filesystem::is_empty(Directory()));
    EXPECT_EQ(MasksOf(CurrentPointer()), DefaultMasks());
    EXPECT_TRUE(CurrentPointer().shown);
}

INSTANTIATE_TEST_SUITE_P(Controls, EndingClick,
                         testing::Values(SaveAt, ClearAt, TestAt, ExitAt, CAt, BlackAt, FieldAt,
                                         CellAt(5, 5)));

TEST_F(PointerTest, SaveShowsTheHourglassThenTheArrowAtTheSamePlace) {
    PaintCornerShape();
    Click(SaveAt);
    ASSERT_FALSE(RunSession().has_value());
    ASSERT_TRUE(FileExists("CURSOR.PAS"));

    bool hourglassShown = false;
    // The hourglass is gone again by the end of the session, so it has to be looked for in the
    // recorded frames.
    for (const Frame& frame : HeadlessFrames()) {
        hourglassShown = hourglassShown || ShowsHourglassAt(frame, SaveAt);
    }
    EXPECT_TRUE(hourglassShown);
    EXPECT_FALSE(ShowsHourglassAt(HeadlessVisibleFrame(), SaveAt));

    const PointerView pointer = CurrentPointer();
    EXPECT_TRUE(pointer.shown);
    EXPECT_EQ(MasksOf(pointer), DefaultMasks());
    EXPECT_EQ(pointer.xHot, 0);
    EXPECT_EQ(pointer.yHot, 0);
    EXPECT_EQ(pointer.x, SaveAt.x);
    EXPECT_EQ(pointer.y, SaveAt.y);
    // Only the opaque pixels are compared, since the others depend on the Save button below the
    // arrow.
    EXPECT_TRUE(ShowsOpaquePixels(HeadlessVisibleFrame(), DefaultPointerMasks, SaveAt.x, SaveAt.y));
}

} // namespace
