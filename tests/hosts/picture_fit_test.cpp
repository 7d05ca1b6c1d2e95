// The picture's place in a window: 4:3, centred, pointer mapping.
#include <gtest/gtest.h>

#include "hosts/picture_fit.h"

namespace {

TEST(PictureFit, FirstWindowIsTheLargestWholeMultipleWithinMostOfTheDesktop) {
    struct Case {
        int usableW, usableH, w, h;
    };
    const Case cases[] = {
        {1280, 1024, 960, 720},                         // 85%: 1088 x 870, so 3x
        {1920, 1080, 960, 720},                         // 85% of the height allows 3.8x
        {3840, 2160, 2240, 1680}, {640, 480, 320, 240}, // less than 2x fits
        {200, 150, 320, 240},                           // never smaller than 1x
        {1366, 768, 640, 480},                          // a laptop: 652 px of height allow 2x
        {2560, 1440, 1600, 1200},
    };
    for (const Case& c : cases) {
        const PictureSize size = FirstWindowSize(c.usableW, c.usableH);
        SCOPED_TRACE(testing::Message() << c.usableW << "x" << c.usableH);
        EXPECT_EQ(size.w * 3, size.h * 4);
        EXPECT_GE(size.w, 320);
        EXPECT_EQ(size.w, c.w);
        EXPECT_EQ(size.h, c.h);
    }
}

TEST(PictureFit, AreaIsFourByThreeCentredWithBars) {
    struct Case {
        int outW, outH;
        PictureRect area;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},    {1280, 720, {160, 0, 960, 720}}, // bars left and right
        {960, 1000, {0, 140, 960, 720}},                                  // bars above and below
        {1000, 751, {0, 0, 1000, 750}}, // one spare row, shared out
        {321, 240, {0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        const PictureRect area = FitPicture(c.outW, c.outH);
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.w, c.area.w);
        EXPECT_EQ(area.h, c.area.h);
        EXPECT_LE(area.x + area.w, c.outW);
        EXPECT_LE(area.y + area.h, c.outH);
    }
}

TEST(PictureFit, PointsMapToPixelsAndBackInsideTheBars) {
    const PictureRect area = FitPicture(1280, 720); // 960x720 at x 160
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 320; x += 11) {
            double outX = 0;
            double outY = 0;
            OutputPointOf(area, x, y, outX, outY);
            int px = -1;
            int py = -1;
            EXPECT_TRUE(PicturePixelAt(area, outX, outY, px, py));
            EXPECT_EQ(px, x);
            EXPECT_EQ(py, y);
        }
    }
    int x = -1;
    int y = -1;
    EXPECT_TRUE(PicturePixelAt(area, 160, 0, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(PicturePixelAt(area, 160 + 959.9, 719.9, x, y));
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 199);
    // Pixels are 3 output pixels wide and 3.6 tall here.
    EXPECT_TRUE(PicturePixelAt(area, 160 + 3 * 100 + 2.5, 3.6 * 50 + 0.1, x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST(PictureFit, PointsOnTheBarsClampToTheNearestEdge) {
    const PictureRect area = FitPicture(1280, 720);
    struct Case {
        double outX, outY;
        int x, y;
    };
    const Case cases[] = {
        {10, 300, 0, 83},     // left bar
        {1270, 300, 319, 83}, // right bar
        {-50, -50, 0, 0},     // above and left of the window
        {2000, 5000, 319, 199},
    };
    for (const Case& c : cases) {
        int x = -1;
        int y = -1;
        EXPECT_FALSE(PicturePixelAt(area, c.outX, c.outY, x, y));
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

} // namespace
