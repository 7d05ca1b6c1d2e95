// A host that shows the driver's pointer as its own: told each shape it can show, and whether the
// driver shows it; the frames then leave the pointer out, so a move of it presents nothing. A
// shape with inverting pixels stays in the frames and the host is told to show none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "machine/presentation.h"

namespace {

struct Told {
    bool visible;
    int16_t xHot, yHot;
    bool defaultArrow;
};

std::vector<Told> TellsToHost;

void RecordPointerShape(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot, bool visible) {
    const bool arrow = std::memcmp(masks, DefaultPointerMasks, sizeof masks) == 0;
    TellsToHost.push_back({visible, xHot, yHot, arrow});
}

bool operator==(const Told& a, const Told& b) {
    return a.visible == b.visible && (!a.visible || (a.xHot == b.xHot && a.yHot == b.yHot &&
                                                     a.defaultArrow == b.defaultArrow));
}

Host HostWithPointer;

class PointerShownByHost : public MouseReadyTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MouseReadyTest::SetUp());
        HostWithPointer = ActiveHost();
        HostWithPointer.showPointerShape = RecordPointerShape;
        UseHost(HostWithPointer);
        TellsToHost.clear();
        SetColor(7);
        FillRect(0, 319, 0, 199);
        MouseMoveTo(100, 50);
    }
};

// Black but for two inverting pixels in the middle of row 7.
void UseInvertingShape() {
    uint16_t masks[32] = {};
    masks[7] = 0x0180;
    masks[16 + 7] = 0x0180;
    MousePointer(masks, 3, 4);
}

TEST_F(PointerShownByHost, IsToldTheShapeAndTheFramesLeaveItOut) {
    MouseVisible(1);
    PresentNow();
    Frame visible;
    ComposeVisibleFrame(visible);
    EXPECT_TRUE(visible == ScreenFrame());
    EXPECT_EQ(TellsToHost, (std::vector<Told>{{true, 0, 0, true}}));
}

TEST_F(PointerShownByHost, AMoveAloneIsNoPresentAndTellsNothing) {
    MouseVisible(1);
    PresentNow();
    const int presents = HeadlessPresentCount();
    HostPointerAt(200, 120);
    TakeInOneEntry();
    int16_t x = 0;
    int16_t y = 0;
    int16_t buttons = 0;
    MousePos(x, y, buttons);
    ASSERT_EQ(x, 200);
    EXPECT_EQ(MillisecondsUntilPresentDue(), -1);
    EXPECT_FALSE(PresentIfDue());
    EXPECT_EQ(HeadlessPresentCount(), presents);
    EXPECT_EQ(TellsToHost.size(), 1u);
}

TEST_F(PointerShownByHost, FollowsShowHideAndEachNewShape) {
    MouseVisible(1);
    PresentNow();
    uint16_t masks[32];
    std::memcpy(masks, DefaultPointerMasks, sizeof masks);
    MousePointer(masks, 5, 6);
    MouseVisible(0);
    PresentNow();
    MouseVisible(1);
    PresentNow();
    EXPECT_EQ(
        TellsToHost,
        (std::vector<Told>{
            {true, 0, 0, true}, {true, 5, 6, true}, {false, 0, 0, false}, {true, 5, 6, true}}));
}

TEST_F(PointerShownByHost, AnInvertingShapeStaysInTheFramesAndTheHostShowsNone) {
    MouseVisible(1);
    PresentNow();
    UseInvertingShape();
    Frame visible;
    ComposeVisibleFrame(visible);
    // Row 7 of the shape, columns 7 and 8, at the pointer's box from (97, 46).
    EXPECT_EQ(visible[53 * ScreenWidth + 104], 8);
    EXPECT_EQ(visible[53 * ScreenWidth + 105], 8);
    EXPECT_EQ(TellsToHost, (std::vector<Told>{{true, 0, 0, true}, {false, 0, 0, false}}));
}

} // namespace
