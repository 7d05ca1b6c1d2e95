// The start-up screen against its golden image, pixel for pixel as colour indices. `make golden`
// writes the image again after an intended change of the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../support/frame_pixels.h"
#include "hosts/frame_png.h"
#include "machine/ega_video.h"
#include "startup_screen.h"

namespace {

const std::string GoldenPath = std::string(TESTS_SOURCE_DIR) + "/../golden/startup.png";
const std::string ActualPath = std::string(SCREEN_TESTS_BINARY_DIR) + "/startup.actual.png";

TEST(StartupGolden, TheStartUpScreenMatchesItsGoldenImage) {
    Frame golden{};
    ASSERT_TRUE(ReadFramePng(GoldenPath, golden)) << "cannot read " << GoldenPath;
    const Frame actual = RenderStartupScreen();
    const Pixels differ = FrameDifferences(actual, golden);
    if (differ.empty()) {
        std::remove(ActualPath.c_str());
    } else {
        WriteFramePng(ActualPath, actual);
        const Box where = BoundsOf(differ);
        FAIL() << differ.size() << " pixels differ, within " << where
               << "; the actual screen is in " << ActualPath
               << "; run `make golden` if the change is intended";
    }
}

TEST(StartupGolden, TheGoldenImageShowsTheDefaultPointerAtTheCentre) {
    Frame golden{};
    ASSERT_TRUE(ReadFramePng(GoldenPath, golden)) << "cannot read " << GoldenPath;
    // The arrow's tip is the hot spot; the drawn screen has the grid there.
    RenderStartupScreen();
    const Frame drawn = ScreenFrame();
    const Pixels pointer = FrameDifferences(golden, drawn);
    ASSERT_FALSE(pointer.empty());
    const Box box = BoundsOf(pointer);
    EXPECT_GE(box.minX, 160);
    EXPECT_GE(box.minY, 100);
    EXPECT_LE(box.maxX, 175);
    EXPECT_LE(box.maxY, 115);
}

} // namespace
