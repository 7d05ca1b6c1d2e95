// The mouse driver as the editor queries it, fed by a headless script.
#include <gtest/gtest.h>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/mouse_driver.h"

namespace {

// Drives the mouse driver with scripted clicks and moves, then checks what its queries report. A
// test queues input, calls Settle to have the driver take it in, and reads the result through
// Query, MousePos or CurrentPointer. Reading a press or release counter clears it, so the order of
// queries within a test matters. The last two tests set the kit up themselves, to cover a driver
// that was not initialised and a host with no pointing device.
struct Press {
    int16_t count, x, y;
};

// A positive b reads the presses of that button and a negative b its releases. The call also
// resets the counter it reads.
Press Query(int16_t b) {
    Press p{};
    MouseButtonPress(b, p.count, p.x, p.y);
    return p;
}

// Lets the scripted input in: every query takes at most one button change, and a query that
// has a change to present does not wait for the script. Button 0 has no counter to disturb.
void Settle() {
    // A query that waits after the script has run out throws, so there are more idle batches than
    // the 40 queries below can use up; the rest serve the test's later queries.
    ScriptIdle(100);
    int16_t count, x, y;
    for (int i = 0; i < 40; ++i) {
        MouseButtonPress(0, count, x, y);
    }
}

class MouseTest : public MouseReadyTest {};

TEST_F(MouseTest, InitCentresHidesAndLoadsTheArrow) {
    int16_t x, y, buttons;
    Settle();
    MousePos(x, y, buttons);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(buttons, 0);
    const PointerView pointer = CurrentPointer();
    EXPECT_FALSE(pointer.shown);
    EXPECT_EQ(pointer.xHot, 0);
    EXPECT_EQ(pointer.yHot, 0);
    EXPECT_EQ(pointer.masks[0], 0x3FFF);
    EXPECT_EQ(pointer.masks[15], 0xFCFF);
    // Words 0 to 15 are the screen mask and 16 to 31 the cursor mask, so this is row 8 of the
    // cursor mask.
    EXPECT_EQ(pointer.masks[24], 0x7F80);
}

TEST_F(MouseTest, CountersGiveTheLastPlaceAndResetOnRead) {
    ScriptClick(10, 20);
    ScriptClick(30, 40);
    ScriptClick(50, 60, 2);
    Settle();
    const Press leftPresses = Query(1);
    // The two left clicks add up in one counter, while the place is that of the later one, (30,
    // 40), not (10, 20).
    EXPECT_EQ(leftPresses.count, 2);
    EXPECT_EQ(leftPresses.x, 30);
    EXPECT_EQ(leftPresses.y, 40);
    const Press leftReleases = Query(-1);
    EXPECT_EQ(leftReleases.count, 2);
    EXPECT_EQ(leftReleases.x, 30);
    const Press rightPresses = Query(2);
    EXPECT_EQ(rightPresses.count, 1);
    EXPECT_EQ(rightPresses.x, 50);
    // Read once: the same counters now give nothing and the place (0, 0).
    for (int16_t b : {1, -1, 2, -2, 3}) {
        const Press again = Query(b);
        // The right button's release has not been read before this loop, so -2 still holds the 1
        // from the third click.
        EXPECT_EQ(again.count, b == -2 ? 1 : 0) << b;
        if (b != -2) {
            EXPECT_EQ(again.x, 0);
            EXPECT_EQ(again.y, 0);
        }
    }
    EXPECT_EQ(Query(0).count, 0);
    EXPECT_EQ(Query(4).count, 0);
}

TEST_F(MouseTest, ButtonBitsAndClampedPositions) {
    ScriptMove(-40, 500);
    ScriptPress(1);
    ScriptPress(3);
    Settle();
    int16_t x, y, buttons;
    MousePos(x, y, buttons);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 199);
    // Button b sets bit b - 1, so buttons 1 and 3 held together give 1 | 4 = 5.
    EXPECT_EQ(buttons, 1 | 4);
    MouseMoveTo(1000, -3);
    MousePos(x, y, buttons);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 0);
}

TEST_F(MouseTest, VisibilityIsAFlagNotACount) {
    MouseVisible(1);
    MouseVisible(0);
    MouseVisible(0);
    MouseVisible(0);
    EXPECT_FALSE(CurrentPointer().shown);
    // One show is enough after three hides; a driver that counted nested hides would still keep
    // the pointer hidden here.
    MouseVisible(1);
    EXPECT_TRUE(CurrentPointer().shown);
    MouseVisible(1);
    MouseVisible(0);
    EXPECT_FALSE(CurrentPointer().shown);
}

TEST_F(MouseTest, InitClearsCountersButKeepsHeldButtons) {
    MouseVisible(1);
    ScriptMove(5, 6);
    ScriptPress(1);
    Settle();
    int16_t x, y, buttons;
    MousePos(x, y, buttons);
    ASSERT_EQ(buttons, 1);
    uint16_t shape[32] = {};
    MousePointer(shape, 3, 3);
    // Init gives 3 when a device is present and -1 when there is none.
    EXPECT_EQ(MouseInit(), 3);
    EXPECT_EQ(Query(1).count, 0);
    EXPECT_FALSE(CurrentPointer().shown);
    EXPECT_EQ(CurrentPointer().masks[0], DefaultPointerMasks[0]);
    EXPECT_EQ(CurrentPointer().xHot, 0);
    MousePos(x, y, buttons);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(buttons, 1);
}

TEST(MouseWithoutDriver, DoesNothingAndGivesZerosUntilInit) {
    ResetKit();
    UseHeadlessHost();
    SetVideoMode(EgaVideoMode);
    ScriptClick(100, 100);
    Settle();
    MouseVisible(1);
    MouseMoveTo(50, 50);
    // Starting from -1 proves that MousePos writes the zeros itself.
    int16_t x = -1, y = -1, buttons = -1;
    MousePos(x, y, buttons);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(Query(1).count, 0);
    EXPECT_FALSE(CurrentPointer().shown);

    // A driver loaded and then forgotten by a mode change is the same.
    ASSERT_EQ(MouseInit(), 3);
    MouseVisible(1);
    // Setting the mode that is already active still unloads the driver: x then reads 0, not the
    // centre 160 that init had set.
    SetVideoMode(EgaVideoMode);
    EXPECT_FALSE(CurrentPointer().shown);
    MousePos(x, y, buttons);
    EXPECT_EQ(x, 0);
}

TEST(MouseWithoutDevice, InitReportsMinusOne) {
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = false});
    SetVideoMode(EgaVideoMode);
    EXPECT_EQ(MouseInit(), -1);
    // The script can still deliver clicks without a device, but they must not reach the counters.
    ScriptClick(100, 100);
    Settle();
    EXPECT_EQ(Query(1).count, 0);
}

} // namespace
