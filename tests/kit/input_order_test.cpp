// How host input reaches the program: in order, one button change per query, presented frames
// only when something changed, a new pointer shape at once, and closing the display.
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
        int16_t x, y, b;
        MousePos(x, y, b); // presents the start: nothing is pending from here on
    }
};

TEST_F(InputOrderTest, AQueryWithSomethingToReportDoesNotWait) {
    ScriptClick(30, 25);
    Count(0); // takes the press in
    Count(0); // and the release
    EXPECT_EQ(ScriptBatchesLeft(), 0);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(-1), 1);
    int16_t x, y, b;
    MousePos(x, y, b); // never waits
    EXPECT_THROW(Count(1), HeadlessScriptEnded);
}

TEST_F(InputOrderTest, APressAndItsReleaseHandedOverTogetherAreSeenByTwoQueries) {
    // The main loop's pattern: discard releases, read presses, then wait for the release.
    ScriptClick(30, 25);
    EXPECT_EQ(Count(-1), 0); // takes the press only
    int16_t count, x, y;
    MouseButtonPress(1, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 25);
    EXPECT_EQ(Count(-1), 1); // the release was not lost to the discarding query
}

TEST_F(InputOrderTest, InputIsAppliedInArrivalOrder) {
    ScriptClick(10, 10);
    ScriptClick(20, 20);
    ScriptIdle(10);
    int16_t count, x, y;
    int16_t presses = 0;
    for (int i = 0; i < 6; ++i) {
        MouseButtonPress(1, count, x, y);
        if (count > 0) {
            ++presses;
            EXPECT_EQ(x, presses == 1 ? 10 : 20);
        }
    }
    EXPECT_EQ(presses, 2);
}

TEST_F(InputOrderTest, NothingIsPresentedWhenNothingChanged) {
    const int before = HeadlessPresentCount();
    ScriptIdle(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Count(1), 0);
    }
    EXPECT_EQ(HeadlessPresentCount(), before);
    EXPECT_THROW(Count(1), HeadlessScriptEnded);
}

TEST_F(InputOrderTest, ChangesArePresentedByTheNextQuery) {
    const int before = HeadlessPresentCount();
    SetColor(12);
    FillRect(0, 10, 0, 10);
    EXPECT_EQ(HeadlessPresentCount(), before); // drawing alone presents nothing
    ScriptIdle();
    Count(1);
    ASSERT_EQ(HeadlessPresentCount(), before + 1);
    EXPECT_EQ(HeadlessFrames().back()[0], 12);

    ScriptMove(200, 150); // a visible pointer that moves is a change too
    ScriptIdle();
    Count(1);
    Count(1);
    EXPECT_EQ(HeadlessPresentCount(), before + 2);
}

TEST_F(InputOrderTest, ANewPointerShapeIsPresentedAtOnce) {
    const int before = HeadlessPresentCount();
    uint16_t black[32] = {};
    MousePointer(black, 0, 0);
    ASSERT_EQ(HeadlessPresentCount(), before + 1);
    EXPECT_EQ(HeadlessFrames().back()[100 * ScreenWidth + 160], 0);
}

TEST_F(InputOrderTest, ClosingTheDisplayEndsTheWaitingQuery) {
    ScriptCloseDisplay();
    EXPECT_THROW(Count(1), DisplayClosed);
    EXPECT_THROW(Count(1), DisplayClosed);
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
