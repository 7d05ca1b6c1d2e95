// The driver's pointer while the host's own pointer is off the picture: left out of what the host
// is shown, put back on return, presented to a waiting program without any input, and never
// changing what the program reads of the driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "machine/presentation.h"

namespace {

constexpr int PointerX = 100;
constexpr int PointerY = 50;

class PointerOffPicture : public MouseReadyTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MouseReadyTest::SetUp());
        SetColor(7);
        FillRect(0, 319, 0, 199);
        MouseMoveTo(PointerX, PointerY);
        MouseVisible(1);
    }
};

// The default arrow's tip is black over the light grey screen.
bool TipShown(const Frame& frame) {
    return frame[PointerY * ScreenWidth + PointerX] == 0;
}

TEST_F(PointerOffPicture, IsLeftOutOfTheFrameAndPutBackOnReturn) {
    Frame visible;
    ComposeVisibleFrame(visible);
    ASSERT_TRUE(TipShown(visible));

    HostPointerOnPicture(false);
    ComposeVisibleFrame(visible);
    EXPECT_TRUE(visible == ScreenFrame());
    // The program still sees its pointer shown, where it put it.
    EXPECT_TRUE(CurrentPointer().shown);
    int16_t x = 0;
    int16_t y = 0;
    int16_t buttons = 0;
    MousePos(x, y, buttons);
    EXPECT_EQ(x, PointerX);
    EXPECT_EQ(y, PointerY);

    HostPointerOnPicture(true);
    ComposeVisibleFrame(visible);
    EXPECT_TRUE(TipShown(visible));
}

TEST_F(PointerOffPicture, AWaitingProgramPresentsEachChangeWithoutOtherInput) {
    // At each wait of the program the host's pointer leaves the picture or comes back; nothing
    // else happens.
    int waits = 0;
    WhenKitWaits([&waits] { HostPointerOnPicture(++waits % 2 == 0); });
    ScriptIdle(4);
    try {
        for (;;) {
            int16_t count = 0;
            int16_t x = 0;
            int16_t y = 0;
            MouseButtonPress(1, count, x, y);
        }
    } catch (const HeadlessScriptEnded&) {
    }
    std::vector<bool> shown;
    for (const Frame& frame : HeadlessFrames()) {
        if (shown.empty() || shown.back() != TipShown(frame)) {
            shown.push_back(TipShown(frame));
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(PointerOffPicture, IsOnThePictureAgainAfterAReset) {
    HostPointerOnPicture(false);
    ResetKit();
    UseHeadlessHost();
    SetVideoMode(EgaVideoMode);
    ASSERT_EQ(MouseInit(), 3);
    MouseVisible(1);
    Frame visible;
    ComposeVisibleFrame(visible);
    EXPECT_NE(visible, ScreenFrame());
}

} // namespace
