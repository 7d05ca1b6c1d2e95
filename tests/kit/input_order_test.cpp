// What the host is shown as the program waits: a frame only when something changed, a new
// pointer shape at once; and the video modes that open and close the display.
#include <gtest/gtest.h>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"

namespace {

int16_t Count(int16_t b) {
    int16_t count, x, y;
    MouseButtonPress(b, count, x, y);
    return count;
}

class InputOrderTest : public MouseReadyTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MouseReadyTest::SetUp());
        MouseVisible(1);
        ScriptIdle(1);
        Count(0);
        Count(0); // waits, and presents the start: nothing is pending from here on
    }
};

TEST_F(InputOrderTest, NothingIsPresentedWhenNothingChanged) {
    const int before = HeadlessPresentCount();
    ScriptIdle(5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Count(1), 0);
    }
    EXPECT_EQ(HeadlessPresentCount(), before);
    EXPECT_THROW(Count(1), HeadlessScriptEnded);
}

TEST_F(InputOrderTest, ChangesArePresentedWhenTheProgramWaits) {
    const int before = HeadlessPresentCount();
    SetColor(12);
    FillRect(0, 10, 0, 10);
    EXPECT_EQ(HeadlessPresentCount(), before); // drawing alone presents nothing
    ScriptIdle();
    Count(1);
    EXPECT_EQ(HeadlessPresentCount(), before) << "a query that does not wait presents nothing";
    Count(1);
    ASSERT_EQ(HeadlessPresentCount(), before + 1);
    EXPECT_EQ(HeadlessFrames().back()[0], 12);

    ScriptMove(200, 150); // a visible pointer that moves is a change too
    ScriptIdle();
    Count(1); // the move goes in
    Count(1);
    Count(1); // the program waits again, and the move is shown
    EXPECT_EQ(HeadlessPresentCount(), before + 2);
}

TEST_F(InputOrderTest, ANewPointerShapeIsPresentedAtOnce) {
    const int before = HeadlessPresentCount();
    uint16_t black[32] = {};
    MousePointer(black, 0, 0);
    ASSERT_EQ(HeadlessPresentCount(), before + 1);
    EXPECT_EQ(HeadlessFrames().back()[100 * ScreenWidth + 160], 0);
}

TEST(VideoModes, GraphicsModeOpensAndTextModeClosesTheDisplay) {
    ResetKit();
    UseHeadlessHost();
    EXPECT_EQ(GetVideoMode(), TextVideoMode);
    EXPECT_EQ(TestVideoMode(EgaVideoMode, 1), 1);
    EXPECT_EQ(TestVideoMode(EgaVideoMode, 2), 0);
    EXPECT_EQ(TestVideoMode(19, 1), 0);
    SetVideoMode(EgaVideoMode);
    EXPECT_TRUE(HeadlessDisplayOpen());
    EXPECT_EQ(GetVideoMode(), EgaVideoMode);
    SetVideoMode(TextVideoMode);
    EXPECT_FALSE(HeadlessDisplayOpen());
    EXPECT_EQ(HeadlessDisplayOpenCount(), 1);

    ResetKit();
    UseHeadlessHost({.canShowGraphics = false});
    EXPECT_EQ(TestVideoMode(EgaVideoMode, 1), 0);
}

} // namespace
