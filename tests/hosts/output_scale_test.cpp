// A Wayland output's scale from its device and logical sizes, as sway (which cuts the logical
// size down) and compositors that round it tell them.
#include "hosts/output_scale.h"

#include <gtest/gtest.h>

namespace {

// Checks finding an output's scale from its device and logical sizes, and turning a logical length
// back into device pixels. A table row holds both sizes, the whole-number scale told beside them
// and the fraction expected.
struct ScaleCase {
    int deviceW, deviceH, logicalW, logicalH, wholeScale;
    double scale;
};

TEST(OutputScale, IsTheSimplestFractionTheLogicalSizeFits) {
    // 1366 / 1.25 is 1092.8, cut to 1092, so the plain quotient 1366 / 1092 lies slightly above
    // 1.25 and must still come out as 1.25.
    const ScaleCase cases[] = {
        {1000, 800, 1000, 800, 1, 1},     {1000, 800, 500, 400, 2, 2},
        {1000, 800, 800, 640, 2, 1.25},   {1000, 800, 666, 533, 2, 1.5},
        {1000, 800, 667, 533, 2, 1.5},    {1920, 1080, 1280, 720, 2, 1.5},
        {2560, 1600, 1706, 1066, 2, 1.5}, {2560, 1440, 1463, 822, 2, 1.75},
        {3840, 2160, 1280, 720, 3, 3},    {1366, 768, 1092, 614, 2, 1.25},
        {1000, 800, 909, 727, 2, 1.1},    {3000, 2000, 1333, 888, 3, 2.25},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_DOUBLE_EQ(OutputScaleOf(c.deviceW, c.deviceH, c.logicalW, c.logicalH, c.wholeScale),
                         c.scale)
            << c.deviceW << "x" << c.deviceH << " as " << c.logicalW << "x" << c.logicalH;
    }
}

TEST(OutputScale, IsTheWholeScaleWithoutALogicalSize) {
    EXPECT_DOUBLE_EQ(OutputScaleOf(1000, 800, 0, 0, 2), 2);
    EXPECT_DOUBLE_EQ(OutputScaleOf(0, 0, 500, 400, 2), 2);
    // With no sizes and a whole scale of 0 the result is still 1.
    EXPECT_DOUBLE_EQ(OutputScaleOf(0, 0, 0, 0, 0), 1);
}

TEST(OutputScale, DevicePixelsRoundHalfAway) {
    EXPECT_EQ(DevicePixelsOf(666, 1.5), 999);
    // 533 x 1.5 is 799.5, which goes up to 800.
    EXPECT_EQ(DevicePixelsOf(533, 1.5), 800);
    EXPECT_EQ(DevicePixelsOf(400, 1.5), 600);
    EXPECT_EQ(DevicePixelsOf(401, 1.25), 501);
    EXPECT_EQ(DevicePixelsOf(500, 2), 1000);
}

} // namespace
