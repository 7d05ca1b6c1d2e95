// The pointer as the host shows it: composed over the frame, never written into it.
#include <gtest/gtest.h>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/presentation.h"

namespace {

// Composes the visible frame with the pointer laid over it and compares single pixels with the
// stored screen. Each test draws a background, sets a shape and a position, shows the pointer and
// calls ComposeVisibleFrame; ScreenPixel and ScreenFrame then tell what the stored frame holds
// without the pointer. The cases cover the mask arithmetic, bit order and hot spot, clipping at
// the corners, and drawing beneath a shown pointer.
class PointerComposeTest : public MouseReadyTest {};

// A shape whose every pixel has the same screen-mask and cursor-mask bits.
void UseUniformShape(bool andBit, bool xorBit, int16_t xHot = 0, int16_t yHot = 0) {
    // The first 16 words are the screen mask, one per row from the top, and the next 16 the cursor
    // mask.
    uint16_t masks[32];
    for (int row = 0; row < 16; ++row) {
        masks[row] = andBit ? 0xFFFF : 0x0000;
        masks[16 + row] = xorBit ? 0xFFFF : 0x0000;
    }
    MousePointer(masks, xHot, yHot);
}

// A pair of mask bits, the colour filled beneath the pointer, and the colour expected once it is
// composed.
struct MaskCase {
    bool andBit, xorBit;
    uint8_t under;
    uint8_t shown;
};

// The screen-mask bit is ANDed with the colour and the cursor-mask bit then XORed, each spread
// over all four colour bits. Both set over 12 gives (12 & 15) ^ 15 = 3; both clear gives 0
// whatever lies beneath.
TEST_F(PointerComposeTest, EachMaskBitPairActsOnThePixelUnderIt) {
    const MaskCase cases[] = {
        {false, false, 7, 0}, // black
        {false, true, 7, 15}, // white
        {true, false, 7, 7},  // transparent
        {true, true, 7, 8},   // inverted light grey
        {true, true, 0, 15},  // inverted black
        {true, true, 12, 3},  // inverted light red
    };
    for (const MaskCase& c : cases) {
        SetColor(c.under);
        FillRect(0, 319, 0, 199);
        MouseMoveTo(100, 50);
        UseUniformShape(c.andBit, c.xorBit);
        MouseVisible(1);
        Frame visible;
        ComposeVisibleFrame(visible);
        SCOPED_TRACE(testing::Message() << c.andBit << c.xorBit << " over " << int(c.under));
        for (int y = 50; y < 66; ++y) {
            for (int x = 100; x < 116; ++x) {
                ASSERT_EQ(visible[y * ScreenWidth + x], c.shown) << x << "," << y;
                ASSERT_EQ(ScreenPixel(x, y), c.under); // the frame itself is untouched
            }
        }
        // With the hot spot at (0, 0) the shape covers x 100 to 115 and y 50 to 65, so these two
        // pixels lie just outside its top and right edges.
        EXPECT_EQ(visible[49 * ScreenWidth + 100], c.under);
        EXPECT_EQ(visible[50 * ScreenWidth + 116], c.under);
        MouseVisible(0);
    }
}

TEST_F(PointerComposeTest, BitFifteenIsTheLeftmostPixelAndTheHotSpotShiftsTheShape) {
    uint16_t masks[32];
    for (int row = 0; row < 16; ++row) {
        // Screen bit 1 with cursor bit 0 is transparent, so just the two bits set below leave a
        // mark.
        masks[row] = 0xFFFF;
        masks[16 + row] = 0;
    }
    masks[16 + 2] = 0x8001; // row 2: white at columns 0 and 15
    MousePointer(masks, 4, 1);
    MouseMoveTo(50, 50);
    MouseVisible(1);
    Frame visible;
    ComposeVisibleFrame(visible);
    // The hot spot (4, 1) puts the shape's corner at (50 - 4, 50 - 1) = (46, 49). Row 2 is
    // therefore screen row 51, and columns 0 and 15 land on x 46 and 61.
    EXPECT_EQ(visible[51 * ScreenWidth + 46], 15);
    EXPECT_EQ(visible[51 * ScreenWidth + 61], 15);
    EXPECT_EQ(visible[51 * ScreenWidth + 47], 0);
}

TEST_F(PointerComposeTest, APointerPartlyOffTheScreenShowsOnlyItsVisiblePart) {
    SetColor(7);
    FillRect(0, 319, 0, 199);
    UseUniformShape(false, true, 8, 8); // a white 16x16 square around the hot spot
    MouseVisible(1);
    const std::pair<int, int> corners[] = {{0, 0}, {319, 199}, {319, 0}, {0, 199}};
    for (auto [cx, cy] : corners) {
        MouseMoveTo(cx, cy);
        Frame visible;
        ComposeVisibleFrame(visible);
        int white = 0;
        for (uint8_t p : visible) {
            white += p == 15 ? 1 : 0;
        }
        // At cx 0 the square spans -8 to 7, leaving 8 columns; at cx 319 it spans 311 to 326,
        // leaving 311 to 319, which is 9. Rows work the same way, so the corner (319, 0) shows 9 *
        // 8 = 72 white pixels.
        const int width = cx == 0 ? 8 : 9; // columns cx-8 .. cx+7 that lie on the screen
        const int height = cy == 0 ? 8 : 9;
        EXPECT_EQ(white, width * height) << cx << "," << cy;
    }
}

TEST_F(PointerComposeTest, DrawingUnderAVisiblePointerLeavesNoTrace) {
    SetColor(7);
    FillRect(0, 319, 0, 199);
    MouseVisible(1);
    SetColor(3);
    // The pointer still stands at the centre (160, 100), inside this box, so the fill passes
    // beneath part of the arrow.
    FillRect(150, 170, 90, 110);
    MouseVisible(0);
    Frame visible;
    ComposeVisibleFrame(visible);
    // Hiding must not put back a saved copy of the old background, which would leave colour 7
    // where the arrow had been.
    EXPECT_EQ(visible, ScreenFrame());
    for (int y = 90; y <= 110; ++y) {
        for (int x = 150; x <= 170; ++x) {
            ASSERT_EQ(ScreenPixel(x, y), 3);
        }
    }
}

} // namespace
