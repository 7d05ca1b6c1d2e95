// Drawing primitives, pixel for pixel on the emulated frame.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "../support/frame_pixels.h"
#include "drawing.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"

namespace {

// These tests draw with the kit's primitives on a headless host and read the emulated frame back,
// comparing sets of lit pixels, their bounds or single pixel colours. The fixture resets the kit,
// installs the host and then sets the EGA mode, so each DrawTest case starts on a cleared frame.
// Colour and position are shared state that the primitives draw with, which is why cases set them
// first and later probe the position with a zero-length DrawRel. Cases that draw more than one
// picture set the mode again in between to clear the frame.
class DrawTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetKit();
        UseHeadlessHost();
        SetVideoMode(EgaVideoMode);
    }
};

// Every pixel of the frame that is not colour 0.
Pixels LitPixels() {
    // Compares the whole frame with an expected colour of 0, so anything drawn in colour 0 is
    // invisible to this helper.
    return Mismatches({0, ScreenWidth - 1, 0, ScreenHeight - 1}, [](int, int) { return 0; });
}

TEST_F(DrawTest, SetVideoModeClearsAndResetsColourAndPosition) {
    // Dirties the colour, the frame and the position first, so the checks below can't pass on
    // leftover start values.
    SetColor(9);
    FillRect(0, 319, 0, 199);
    MoveTo(100, 100);
    SetVideoMode(EgaVideoMode);
    EXPECT_TRUE(LitPixels().empty());
    SetColor(15);
    DrawRel(0, 0);
    // A zero-length line lights just the current position, so a single dot at the origin shows
    // that the mode set moved it back from (100, 100).
    EXPECT_EQ(LitPixels(), (Pixels{{0, 0}}));
    EXPECT_EQ(GetMaxX(), 319);
    EXPECT_EQ(GetMaxY(), 199);
}

struct LineCase {
    int x, y, dx, dy;
    int pixels;
};

TEST_F(DrawTest, LinesDrawBothEndPointsAndMoveThePosition) {
    // The expected count is the longer of |dx| and |dy| plus one for the start: (7, 3) gives 8
    // pixels, and (0, 0) gives 1.
    const LineCase cases[] = {
        {10, 10, 96, 0, 97},  {10, 10, 0, 96, 97}, {50, 50, -12, 0, 13},
        {50, 50, 0, -12, 13}, {5, 5, 7, 3, 8},     {20, 20, 0, 0, 1},
    };
    for (const LineCase& c : cases) {
        SetVideoMode(EgaVideoMode);
        SetColor(8);
        MoveTo(c.x, c.y);
        DrawRel(c.dx, c.dy);
        const auto lit = LitPixels();
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " by " << c.dx << "," << c.dy);
        EXPECT_EQ(static_cast<int>(lit.size()), c.pixels);
        EXPECT_TRUE(lit.count({c.x, c.y}));
        EXPECT_TRUE(lit.count({c.x + c.dx, c.y + c.dy}));
        EXPECT_EQ(ScreenPixel(c.x + c.dx, c.y + c.dy), 8);
        // The next line starts where this one ended.
        SetColor(12);
        // Redraws the end point alone in another colour; it turns 12 only if the position moved
        // there.
        DrawRel(0, 0);
        EXPECT_EQ(ScreenPixel(c.x + c.dx, c.y + c.dy), 12);
    }
}

TEST_F(DrawTest, LinesAreClippedToTheScreenButThePositionIsNot) {
    SetColor(15);
    MoveTo(-10, 5);
    DrawRel(20, 0);
    EXPECT_EQ(BoundsOf(LitPixels()).minX, 0);
    // The line covers x = -10 to 10, of which 0 to 10 are on the screen: 11 pixels.
    EXPECT_EQ(LitPixels().size(), 11u);
    DrawRel(400, 0); // from (10, 5) to (410, 5)
    DrawRel(0, 1);   // starts off the screen: nothing
    EXPECT_EQ(BoundsOf(LitPixels()).maxX, 319);
    // Had the position been clamped to the right edge, the downward line would have lit this
    // pixel.
    EXPECT_EQ(ScreenPixel(319, 6), 0);
}

TEST_F(DrawTest, FillRectIncludesBothEdgesAndStopsAtTheFrame) {
    SetColor(7);
    FillRect(265, 290, 35, 60);
    auto lit = LitPixels();
    // Both edges count: 290 - 265 + 1 = 26 columns and 60 - 35 + 1 = 26 rows.
    EXPECT_EQ(lit.size(), 26u * 26u);
    const Box box = BoundsOf(lit);
    EXPECT_EQ(box.minX, 265);
    EXPECT_EQ(box.maxX, 290);
    EXPECT_EQ(box.minY, 35);
    EXPECT_EQ(box.maxY, 60);

    SetVideoMode(EgaVideoMode);
    SetColor(3);
    FillRect(-50, 400, 190, 300);
    lit = LitPixels();
    // Only rows 190 to 199 of the requested 190 to 300 exist, across all 320 columns.
    EXPECT_EQ(lit.size(), 320u * 10u);
    FillRect(10, 9, 0, 0); // min past max: nothing
    EXPECT_EQ(ScreenPixel(10, 0), 0);
}

TEST_F(DrawTest, FillRectDoesNotMoveThePosition) {
    MoveTo(3, 4);
    SetColor(1);
    FillRect(100, 110, 100, 110);
    SetColor(2);
    DrawRel(0, 0);
    EXPECT_EQ(ScreenPixel(3, 4), 2);
}

TEST_F(DrawTest, DrawPointClipsAndKeepsTheLowFourBitsOfTheColour) {
    SetColor(0x1C);
    DrawPoint(0, 0);
    DrawPoint(319, 199);
    DrawPoint(-1, 0);
    DrawPoint(320, 0);
    DrawPoint(0, 200);
    EXPECT_EQ(LitPixels(), (Pixels{{0, 0}, {319, 199}}));
    // 0x1C & 0x0F = 0x0C, which is 12.
    EXPECT_EQ(ScreenPixel(0, 0), 12);
}

TEST(VerticalRadius, IsFiveSixthsRoundedHalvesDown) {
    // Exact halves show the rounding: 3 * 5 / 6 = 2.5 gives 2 and 9 * 5 / 6 = 7.5 gives 7, while 5
    // gives 4.17 and so 4.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 4}, {6, 5}, {9, 7}};
    for (auto [r, expected] : cases) {
        EXPECT_EQ(VerticalRadius(r), expected) << "r = " << r;
    }
}

struct CircleCase {
    bool filled;
    int r;
};

TEST_F(DrawTest, CirclesSpanTheirRadiiAndAreSymmetric) {
    const CircleCase cases[] = {{false, 5}, {true, 3}, {false, 3}, {true, 5}, {true, 0}};
    for (const CircleCase& c : cases) {
        SetVideoMode(EgaVideoMode);
        SetColor(15);
        MoveTo(100, 80);
        if (c.filled) {
            FillCircle(c.r);
        } else {
            DrawCircle(c.r);
        }
        SCOPED_TRACE(testing::Message() << (c.filled ? "disc " : "ring ") << c.r);
        const auto lit = LitPixels();
        const Box box = BoundsOf(lit);
        const int ry = VerticalRadius(c.r);
        EXPECT_EQ(box.minX, 100 - c.r);
        EXPECT_EQ(box.maxX, 100 + c.r);
        EXPECT_EQ(box.minY, 80 - ry);
        EXPECT_EQ(box.maxY, 80 + ry);
        for (auto [x, y] : lit) {
            // Mirrors each pixel about the centre (100, 80): x becomes 200 - x and y becomes 160 -
            // y.
            EXPECT_TRUE(lit.count({200 - x, y}) && lit.count({x, 160 - y}));
        }
        // The centre is lit for a disc, down to the single dot of radius 0, and stays dark inside
        // a ring.
        EXPECT_EQ(ScreenPixel(100, 80) != 0, c.filled || c.r == 0);
    }
}

TEST_F(DrawTest, TheRingLeavesRoomForTheDotInside) {
    SetColor(0x0F);
    MoveTo(12, 135);
    DrawCircle(5);
    // Kept as a copy, because the mode set that follows wipes the ring from the frame.
    const auto ring = LitPixels();
    SetVideoMode(EgaVideoMode);
    SetColor(0x0F);
    MoveTo(12, 135);
    FillCircle(3);
    for (const auto& pixel : LitPixels()) {
        EXPECT_FALSE(ring.count(pixel)) << pixel.first << "," << pixel.second;
    }
    // The ring is closed: every row from top to bottom has its left and right pixels.
    for (int y = 131; y <= 139; ++y) {
        // The scanned box is the ring's extent: 12 ± 5 across and, with a vertical radius of 4,
        // 135 ± 4 down.
        int count = 0;
        for (int x = 7; x <= 17; ++x) {
            count += ring.count({x, y}) ? 1 : 0;
        }
        EXPECT_GE(count, 2) << "row " << y;
    }
}

TEST_F(DrawTest, TextSetsOnlyGlyphPixelsFromTheBottomLeft) {
    SetColor(14);
    MoveTo(40, 20);
    // The length of 2 stops the text before the Z.
    DrawText("AgZ", 2);
    const Pixels expected = TextPixels(40, 20, "Ag");
    EXPECT_EQ(LitPixels(), expected);
    // Matching the same set by colour 14 shows that no glyph pixel was lit in another colour.
    EXPECT_EQ(PixelsOfColor(14, {0, ScreenWidth - 1, 0, ScreenHeight - 1}), expected);
    EXPECT_EQ(BoundsOf(expected).maxY, 20); // the descender of g reaches the bottom row
    EXPECT_EQ(BoundsOf(expected).minX, 40);
    EXPECT_LT(BoundsOf(expected).maxX, 56);
}

TEST_F(DrawTest, TextLeavesTheBackgroundAndThePositionAlone) {
    SetColor(7);
    FillRect(0, 50, 0, 20);
    // Colour 0 on a filled background would expose a space that paints its cell.
    SetColor(0);
    MoveTo(8, 10);
    DrawText(" ", 1);
    DrawText("Save", 0);
    DrawText("Hi", 40); // n past the text's length draws the text only
    SetColor(12);
    DrawRel(0, 0);
    EXPECT_EQ(ScreenPixel(8, 10), 12);
    EXPECT_EQ(ScreenPixel(30, 5), 7);
}

} // namespace
