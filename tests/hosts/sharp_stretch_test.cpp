// Sharp stretching: whole-number scales stay nearest, other scales blend only an output pixel
// that two picture pixels share.
#include <gtest/gtest.h>

#include "hosts/sharp_stretch.h"
#include "machine/ega_video.h"
#include "machine/palette.h"

namespace {

TEST(SharpStretch, WholeNumberScalesAreNearestNeighbour) {
    for (const int factor : {1, 2, 3, 5}) {
        const std::vector<StretchTap> taps = SharpStretchTaps(320, 320 * factor);
        ASSERT_EQ(taps.size(), 320u * factor);
        for (size_t out = 0; out < taps.size(); ++out) {
            EXPECT_EQ(taps[out].first, out / factor);
            EXPECT_EQ(taps[out].weight, 0);
        }
    }
}

TEST(SharpStretch, OtherScalesBlendOnlyWherePixelsMeet) {
    struct Case {
        int picture, output;
    };
    const Case cases[] = {{200, 720}, {200, 1000}, {320, 1000}, {200, 350}, {320, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " -> " << c.output);
        const std::vector<StretchTap> taps = SharpStretchTaps(c.picture, c.output);
        ASSERT_EQ(taps.size(), static_cast<size_t>(c.output));
        int blended = 0;
        for (size_t out = 0; out < taps.size(); ++out) {
            const StretchTap& tap = taps[out];
            EXPECT_LT(tap.first, c.picture);
            EXPECT_LE(tap.weight, 256);
            if (tap.weight > 0) {
                EXPECT_EQ(tap.second, tap.first + 1); // neighbours, never further apart
                ++blended;
            }
            if (out > 0) {
                EXPECT_GE(tap.first, taps[out - 1].first); // in order, left to right
            }
        }
        EXPECT_EQ(taps.front().first, 0);
        EXPECT_EQ(taps.back().first + (taps.back().weight > 0), c.picture - 1);
        if (c.output >= c.picture) {
            // Enlarged: each inner edge of the picture is blended over at most as many output
            // pixels as one whole-number scaled texel spans, and everywhere else pixels are pure.
            const int texels = c.picture * (c.output / c.picture);
            const int band = (c.output + texels - 1) / texels;
            EXPECT_LE(blended, (c.picture - 1) * band);
            if (texels >= 2 * c.picture) {
                EXPECT_GT(c.output - blended, c.output / 2);
            }
        }
    }
}

TEST(SharpStretch, FramePixelsComeOutInTheirEgaColours) {
    // The colour changes every 20 columns and every 26 rows.
    const auto colourAt = [](int x, int y) { return (x / 20 + y / 26) % 16; };
    Frame frame{};
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            frame[y * ScreenWidth + x] = static_cast<uint8_t>(colourAt(x, y));
        }
    }
    const int w = 960;
    const int h = 720;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    SharpStretchFrame(frame, SharpStretchTaps(320, w), SharpStretchTaps(200, h), out.data(), w * 4);
    // Pixel (x, y) of the picture covers x 3x to 3x+2 and y 3.6y to 3.6y+3.6 of the output.
    const std::pair<int, int> probes[] = {{0, 0}, {19, 25}, {20, 26}, {319, 199}, {160, 100}};
    for (const auto& [x, y] : probes) {
        const uint32_t expected = 0xFF000000u | EgaPalette[colourAt(x, y)];
        EXPECT_EQ(out[static_cast<size_t>(y * 36 / 10 + 1) * w + x * 3 + 1], expected)
            << x << "," << y;
    }
    // Rows 25 and 26 meet at output y 93.6: row 93 is the one blend, 60 % of the colour above.
    const uint32_t above = EgaPalette[colourAt(0, 25)];
    const uint32_t below = EgaPalette[colourAt(0, 26)];
    for (int y = 89; y <= 97; ++y) {
        const uint32_t pixel = out[static_cast<size_t>(y) * w] & 0xFFFFFF;
        if (y == 93) {
            const uint32_t blue = ((above & 0xFF) * 154 + (below & 0xFF) * 102) >> 8;
            EXPECT_EQ(pixel & 0xFF, blue);
        } else {
            EXPECT_EQ(pixel, y < 93 ? above : below) << "output row " << y;
        }
    }
}

} // namespace
