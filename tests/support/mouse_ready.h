// Where most of the kit's and the devices' tests start: the kit at power-on on the headless host,
// in the graphics mode, with the mouse driver loaded.
#pragma once

#include <gtest/gtest.h>

#include "one_entry_taken_in.h"

#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"

class MouseReadyTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetKit();
        UseHeadlessHost();
        SetVideoMode(EgaVideoMode);
        ASSERT_EQ(MouseInit(), 3);
    }
};
