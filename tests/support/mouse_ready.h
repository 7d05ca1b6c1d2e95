// Where most of the kit's and the devices' tests start: the kit at power-on on the headless host,
// in the graphics mode, with the mouse driver loaded.
#pragma once

#include <gtest/gtest.h>

#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"

// The program goes round a loop of one query that may wait, and so waits once: the next entry the
// host handed over goes into the devices.
inline void TakeInOneEntry() {
    int16_t count, x, y;
    MouseButtonPress(0, count, x, y);
    MouseButtonPress(0, count, x, y);
}

class MouseReadyTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetKit();
        UseHeadlessHost();
        SetVideoMode(EgaVideoMode);
        ASSERT_EQ(MouseInit(), 3);
    }
};
