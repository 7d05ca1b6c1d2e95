// The three widgets, pixel for pixel on the headless frame: bevel edges and corners, the face
// fill, the label's place, the radio dot, and the states that draw nothing.
#include <gtest/gtest.h>

#include <string>

#include "../support/frame_pixels.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "screen/widgets.h"

namespace {

// Blue never occurs in a widget, so every pixel a widget leaves alone stays recognisable.
constexpr uint8_t Untouched = 1;

// Each test starts on a reset kit and a screen filled with Untouched; a test that draws more than
// once refills the screen itself where it needs a fresh background.
class WidgetsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetKit();
        UseHeadlessHost();
        SetVideoMode(EgaVideoMode);
        FillScreen(Untouched);
    }
};

// Expected colour indices of one button state, with the label's origin as an offset from the
// button's top left corner.
struct ButtonLook {
    uint8_t state;
    uint8_t top, left, right, bottom;
    uint8_t topLeft, topRight, bottomRight, bottomLeft;
    int labelDx, labelDy;
};

// State 0 is raised, lit at the top and left; state 1 is pressed, with the colours swapped and the
// label one pixel further right and down. Each corner belongs to its vertical edge: raised, the
// top right is 8 like the right edge, although the top edge is 15.
constexpr ButtonLook ButtonLooks[] = {
    {0, 15, 15, 8, 8, 15, 8, 8, 15, 8, 10},
    {1, 8, 8, 15, 15, 8, 15, 15, 8, 9, 11},
};

TEST_F(WidgetsTest, PushButtonEdgesCornersFaceAndLabelFollowTheState) {
    constexpr int x = 40, y = 50, w = 80;
    // The empty label gives the smallest face, and "Copy" has descenders. At width 80 even the
    // face of "Clear", which ends at x + 48, stays clear of the right edge.
    const std::string labels[] = {"Save", "Exit", "Copy", "", "Clear"};
    for (const ButtonLook& look : ButtonLooks) {
        for (const std::string& label : labels) {
            SCOPED_TRACE(testing::Message()
                         << "state " << int(look.state) << " \"" << label << '"');
            FillScreen(Untouched);
            DrawPushButton(look.state, x, y, w, label);

            EXPECT_EQ(ScreenPixel(x, y), look.topLeft);
            EXPECT_EQ(ScreenPixel(x + w, y), look.topRight);
            EXPECT_EQ(ScreenPixel(x + w, y + 12), look.bottomRight);
            EXPECT_EQ(ScreenPixel(x, y + 12), look.bottomLeft);
            // Boxes are given as minX, maxX, minY, maxY, all inclusive. Leaving out both corners
            // makes w - 1 pixels, here 79.
            EXPECT_EQ(PixelsOfColor(look.top, {x + 1, x + w - 1, y, y}).size(), size_t(w - 1));
            EXPECT_EQ(PixelsOfColor(look.bottom, {x + 1, x + w - 1, y + 12, y + 12}).size(),
                      size_t(w - 1));
            EXPECT_EQ(PixelsOfColor(look.left, {x, x, y + 1, y + 11}).size(), 11u);
            EXPECT_EQ(PixelsOfColor(look.right, {x + w, x + w, y + 1, y + 11}).size(), 11u);

            // Black is the label and nothing else, anywhere on the screen.
            const Pixels text = TextPixels(x + look.labelDx, y + look.labelDy, label);
            EXPECT_EQ(PixelsOfColor(0, {0, 319, 0, 199}), text);

            // The face fill is sized by the label; the rest of the inside is not painted.
            const int n = static_cast<int>(label.size());
            // Nine rows high whatever the label. "Save" gives x + 2 to x + 40; the empty label
            // still gets x + 2 to x + 8.
            const Box face{x + 2, x + 8 * n + 8, y + 2, y + 10};
            EXPECT_EQ(Mismatches(face,
                                 [&](int px, int py) {
                                     return text.count({px, py}) ? 0 : 7;
                                 }),
                      Pixels{});
            // Searching the whole screen catches grey painted outside the face, which the check
            // inside the box cannot see.
            EXPECT_EQ(PixelsOfColor(7, {0, 319, 0, 199}), Minus(PixelsOfColor(7, face), text));
            // One sample in each unpainted strip: left of the face, right of it, and the row
            // between the top edge and the face.
            EXPECT_EQ(ScreenPixel(x + 1, y + 6), Untouched);
            EXPECT_EQ(ScreenPixel(x + 8 * n + 9, y + 6), Untouched);
            EXPECT_EQ(ScreenPixel(x + 8, y + 1), Untouched);
        }
    }
}

struct WidthCase {
    std::string label;
    int width;
    bool rightEdgeCovered;
};

// The face ends at x + 8 * n + 8 whatever the width. "Transp" has six letters and ends at x + 56,
// so it covers the edge of a button 56 wide and just misses that of one 57 wide; "Clear" ends at x
// + 48.
TEST_F(WidgetsTest, AFaceFillWiderThanTheButtonPaintsOverTheRightEdge) {
    constexpr int x = 5, y = 20;
    const WidthCase cases[] = {
        {"Clear", 56, false}, {"Fortran", 56, true}, {"Transp", 56, true}, {"Transp", 57, false}};
    for (const ButtonLook& look : ButtonLooks) {
        for (const WidthCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "state " << int(look.state) << " \"" << c.label << "\" " << c.width);
            FillScreen(Untouched);
            DrawPushButton(look.state, x, y, c.width, c.label);
            // A covered edge shows the face there, and the label where it reaches that far.
            EXPECT_EQ(PixelsOfColor(look.right, {x + c.width, x + c.width, y + 2, y + 10}).size(),
                      c.rightEdgeCovered ? 0u : 9u);
            // The face spans only rows y + 2 to y + 10, so the edge survives directly above and
            // below it.
            EXPECT_EQ(ScreenPixel(x + c.width, y + 1), look.right);
            EXPECT_EQ(ScreenPixel(x + c.width, y + 11), look.right);
        }
    }
}

// These labels have no descenders, so the pressed text stays within the face rows and the raised
// button's fill wipes it.
TEST_F(WidgetsTest, PressedThenRaisedLeavesNoTraceForTheEditorsButtons) {
    constexpr int x = 5, y = 35, w = 56;
    for (const char* label : {"Save", "Clear", "Test", "Exit"}) {
        SCOPED_TRACE(label);
        FillScreen(7);
        DrawPushButton(0, x, y, w, label);
        const Frame raised = ScreenFrame();

        FillScreen(7);
        DrawPushButton(1, x, y, w, label);
        // Without this check the test would also pass if both states drew the same picture.
        EXPECT_FALSE(FrameDifferences(ScreenFrame(), raised).empty());
        DrawPushButton(0, x, y, w, label);
        EXPECT_EQ(FrameDifferences(ScreenFrame(), raised), Pixels{});
    }
}

// The pressed label sits one row lower, so its descenders reach y + 11. The face fill stops at y +
// 10, and drawing the raised button leaves that row as it was; the expected difference is confined
// to it.
TEST_F(WidgetsTest, APressedDescenderStaysBehindOnTheRowBelowTheFace) {
    constexpr int x = 5, y = 35, w = 56;
    FillScreen(7);
    DrawPushButton(0, x, y, w, "Copy");
    const Frame raised = ScreenFrame();
    FillScreen(7);
    DrawPushButton(1, x, y, w, "Copy");
    DrawPushButton(0, x, y, w, "Copy");
    const Pixels left = FrameDifferences(ScreenFrame(), raised);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(BoundsOf(left).minY, y + 11);
    EXPECT_EQ(BoundsOf(left).maxY, y + 11);
}

// State 0 is the selected one, with a black dot; state 1 paints the dot light grey.
struct RadioLook {
    uint8_t state;
    uint8_t dot;
};

TEST_F(WidgetsTest, RadioButtonRingDotAndLabel) {
    constexpr int x = 40, y = 60;
    const RadioLook looks[] = {{0, 0}, {1, 7}};
    for (const RadioLook& look : looks) {
        for (const char* label : {"Pascal", "c", "Invert"}) {
            SCOPED_TRACE(testing::Message() << "state " << int(look.state) << " " << label);
            FillScreen(Untouched);
            DrawRadioButton(look.state, x, y, label);

            // The search box is wider than the ring, so a ring too large would show, yet it stops
            // at x + 16, just before the label. The selected dot is black too, but lies inside the
            // ring and does not change the bounds.
            const Pixels ring = PixelsOfColor(0, {x - 2, x + 16, y - 2, y + 12});
            EXPECT_EQ(BoundsOf(ring), (Box{x, x + 10, y + 1, y + 9}));
            for (auto [px, py] :
                 {std::pair{x, y + 5}, {x + 10, y + 5}, {x + 5, y + 1}, {x + 5, y + 9}}) {
                EXPECT_EQ(ScreenPixel(px, py), 0) << px << "," << py;
            }
            // The dot spans x + 2 to x + 8, so these two pixels lie between it and the ring, where
            // the background must show through.
            EXPECT_EQ(ScreenPixel(x + 1, y + 5), Untouched);
            EXPECT_EQ(ScreenPixel(x + 9, y + 5), Untouched);

            // The dot: a disc of horizontal radius 3 on the centre, black or light grey.
            for (auto [px, py] : {std::pair{x + 5, y + 5},
                                  {x + 2, y + 5},
                                  {x + 8, y + 5},
                                  {x + 5, y + 3},
                                  {x + 5, y + 7}}) {
                EXPECT_EQ(ScreenPixel(px, py), look.dot) << px << "," << py;
            }

            // Starts one column past the ring's right edge, so the label is the only black
            // expected there.
            EXPECT_EQ(PixelsOfColor(0, {x + 11, 319, 0, 199}), TextPixels(x + 17, y + 9, label));
        }
    }
}

TEST_F(WidgetsTest, TheDotIsOneDiscPaintedBlackWhenSelectedAndLightGreyWhenNot) {
    constexpr int x = 236, y = 154;
    DrawRadioButton(0, x, y, "Transp");
    const Pixels selectedBlack = PixelsOfColor(0, {0, 319, 0, 199});
    FillScreen(Untouched);
    DrawRadioButton(1, x, y, "Transp");
    const Pixels clearedDot = PixelsOfColor(7, {0, 319, 0, 199});
    Pixels expected = PixelsOfColor(0, {0, 319, 0, 199});
    // Ring and label are black in both states. Adding the grey dot to the black of state 1 must
    // therefore give the black of state 0, which shows that both dots have the same shape.
    expected.insert(clearedDot.begin(), clearedDot.end());

    EXPECT_EQ(BoundsOf(clearedDot), (Box{x + 2, x + 8, y + 3, y + 7}));
    EXPECT_EQ(selectedBlack, expected);
}

// The grey dot is painted over the black one, and on a background of 7 it cannot be told from its
// surroundings.
TEST_F(WidgetsTest, DeselectingARadioButtonRemovesTheDotCompletely) {
    constexpr int x = 7, y = 130;
    FillScreen(7);
    DrawRadioButton(1, x, y, "Pascal");
    const Frame notSelected = ScreenFrame();
    FillScreen(7);
    DrawRadioButton(0, x, y, "Pascal");
    EXPECT_FALSE(FrameDifferences(ScreenFrame(), notSelected).empty());
    DrawRadioButton(1, x, y, "Pascal");
    EXPECT_EQ(FrameDifferences(ScreenFrame(), notSelected), Pixels{});
}

TEST_F(WidgetsTest, StatesOtherThanZeroAndOneDrawNothing) {
    // A frame with every colour in it, so any pixel drawn would show.
    for (int k = 0; k < 16; ++k) {
        SetColor(k);
        // Sixteen bands of 20 columns fill all 320 columns.
        FillRect(20 * k, 20 * k + 19, 0, 199);
    }
    const Frame before = ScreenFrame();
    // The values just above the valid pair, the one with only the top bit set, and the largest.
    // The frame is not refilled between them, so a stray pixel would also fail the later rounds.
    for (uint8_t state : {uint8_t{2}, uint8_t{3}, uint8_t{128}, uint8_t{255}}) {
        SCOPED_TRACE(int(state));
        DrawPushButton(state, 5, 20, 56, "Save");
        DrawPushButton(state, 100, 100, 56, "Exit");
        DrawRadioButton(state, 7, 130, "Pascal");
        DrawRadioButton(state, 236, 166, "Invert");
        EXPECT_EQ(FrameDifferences(ScreenFrame(), before), Pixels{});
    }
}

struct GroupCase {
    std::string label;
    int x, y, w, h;
};

TEST_F(WidgetsTest, GroupBoxFrameCaptionGapAndUntouchedInside) {
    const GroupCase cases[] = {
        {"Source", 3, 125, 80, 55},
        {"Fat", 90, 20, 135, 125},
        {"Life", 255, 20, 42, 45},
        {"", 40, 60, 50, 30},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.label);
        FillScreen(Untouched);
        DrawGroupBox(c.x, c.y, c.w, c.h, c.label);
        const int x = c.x, y = c.y, w = c.w, h = c.h;
        // The caption starts at x + 6 and takes 8 pixels a letter, and the gap ends one pixel
        // after it. "Source" at x = 3 gives 3 + 48 + 6 = 57. An empty caption still leaves a gap,
        // from x + 3 to x + 6.
        const int gapEnd = x + 8 * static_cast<int>(c.label.size()) + 6;

        // As on the buttons, the vertical edges own the corners: dark on the left, white on the
        // right.
        EXPECT_EQ(ScreenPixel(x, y), 8);
        EXPECT_EQ(ScreenPixel(x + w, y), 15);
        EXPECT_EQ(ScreenPixel(x + w, y + h), 15);
        EXPECT_EQ(ScreenPixel(x, y + h), 8);
        EXPECT_EQ(PixelsOfColor(8, {x, x, y + 1, y + h - 1}).size(), size_t(h - 1));
        EXPECT_EQ(PixelsOfColor(15, {x + w, x + w, y + 1, y + h - 1}).size(), size_t(h - 1));
        EXPECT_EQ(PixelsOfColor(15, {x + 1, x + w - 1, y + h, y + h}).size(), size_t(w - 1));
        // The top edge is dark grey up to the gap and after it.
        EXPECT_EQ(PixelsOfColor(8, {x + 1, x + 2, y, y}).size(), 2u);
        EXPECT_EQ(PixelsOfColor(8, {x + 3, gapEnd, y, y}).size(), 0u);
        // "Life" leaves the shortest remainder: its gap ends at x + 38 in a box 42 wide, so three
        // dark pixels follow.
        EXPECT_EQ(PixelsOfColor(8, {gapEnd + 1, x + w - 1, y, y}).size(),
                  size_t(x + w - 1 - gapEnd));

        // The gap is nine rows of light grey behind the caption; black is the caption only.
        const Pixels caption = TextPixels(x + 6, y + 3, c.label);
        EXPECT_EQ(PixelsOfColor(0, {0, 319, 0, 199}), caption);
        const Box gap{x + 3, gapEnd, y - 4, y + 4};
        EXPECT_EQ(Mismatches(gap,
                             [&](int px, int py) {
                                 return caption.count({px, py}) ? 0 : 7;
                             }),
                  Pixels{});
        // Keeps the light grey within the gap; a fill of the whole box would fail here.
        EXPECT_EQ(PixelsOfColor(7, {0, 319, 0, 199}), PixelsOfColor(7, gap));

        // Nothing inside the frame below the gap is painted.
        EXPECT_EQ(PixelsOfColor(Untouched, {x + 1, x + w - 1, y + 5, y + h - 1}).size(),
                  size_t((w - 1) * (h - 5)));
    }
}

} // namespace
