// Frames written as PNG files in the EGA palette and read back as colour indices.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/scratch_directory.h"
#include "hosts/frame_png.h"
#include "machine/ega_video.h"
#include "machine/palette.h"

namespace {

// Each test works in a scratch directory of its own and passes frames or hand-made PNGs through
// WriteFramePng and ReadFramePng. The round trip alone would miss a mistake that writer and reader
// share, so another test reads the written file with libpng directly. The reader gets the reverse
// treatment: WriteRgbPng makes files of a chosen size and single colour, which it must either
// accept or refuse without touching the frame.
class FramePngTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(scratch.Path().empty()) << "no scratch directory"; }

    std::string PathOf(const std::string& name) const { return (scratch.Path() / name).string(); }

    const ScratchDirectory scratch{"frame-png"};
};

// Every colour in bands that also differ along each row, so a swapped axis or a shifted row
// shows.
Frame AllColoursFrame() {
    Frame frame{};
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            // Pixel (7, 2) gets 7 / 3 + 10 = 12. Because 5 and 16 share no factor, the rows repeat
            // their pattern only after 16 of them.
            frame[y * ScreenWidth + x] = static_cast<uint8_t>((x / 3 + y * 5) % 16);
        }
    }
    return frame;
}

// Writes an RGB PNG of any size with libpng directly, as another program would.
bool WriteRgbPng(const std::string& path, int width, int height, uint32_t rgb) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        // The casts keep the low byte of each shift, so 0xAAAAAB becomes AA, AA, AB in file order.
        pixels[i] = static_cast<uint8_t>(rgb >> 16);
        pixels[i + 1] = static_cast<uint8_t>(rgb >> 8);
        pixels[i + 2] = static_cast<uint8_t>(rgb);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width * 3, nullptr) != 0;
}

TEST_F(FramePngTest, AFrameOfAllSixteenColoursSurvivesTheRoundTrip) {
    const Frame written = AllColoursFrame();
    ASSERT_TRUE(WriteFramePng(PathOf("all.png"), written));
    Frame read{};
    ASSERT_TRUE(ReadFramePng(PathOf("all.png"), read));
    EXPECT_EQ(read, written);
}

TEST_F(FramePngTest, TheFileHoldsTheEgaColoursAsRgb) {
    const Frame frame = AllColoursFrame();
    ASSERT_TRUE(WriteFramePng(PathOf("rgb.png"), frame));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This call fills in width, height and format from the file, so it has to come before the
    // checks on them.
    ASSERT_NE(png_image_begin_read_from_file(&image, PathOf("rgb.png").c_str()), 0);
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 200u);
    // The format still describes the file here; the next assignment replaces it with the layout
    // wanted in memory.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(320 * 200 * 3);
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 320 * 3, nullptr), 0);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const uint32_t rgb = (uint32_t{pixels[i * 3]} << 16) | (uint32_t{pixels[i * 3 + 1]} << 8) |
                             pixels[i * 3 + 2];
        ASSERT_EQ(rgb, EgaPalette[frame[i]]) << "pixel " << i;
    }
}

TEST_F(FramePngTest, ReadingFailsAndLeavesTheFrameAloneWhenTheFileIsUnfit) {
    ASSERT_TRUE(WriteRgbPng(PathOf("small.png"), 16, 16, 0xAAAAAA));
    ASSERT_TRUE(WriteRgbPng(PathOf("tall.png"), 320, 201, 0xAAAAAA));
    // The size is right but blue is one step off 0xAAAAAA, so a reader that took the nearest
    // palette colour would fail here.
    ASSERT_TRUE(WriteRgbPng(PathOf("offpalette.png"), 320, 200, 0xAAAAAB));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loop reads it.
    std::ofstream(PathOf("text.png")) << "not a picture\n";
    for (const char* name :
         {"missing.png", "small.png", "tall.png", "offpalette.png", "text.png"}) {
        Frame frame{};
        // The 9 is a marker: a reader that cleared or partly filled the frame before failing would
        // change the first or the last pixel.
        frame.fill(9);
        EXPECT_FALSE(ReadFramePng(PathOf(name), frame)) << name;
        EXPECT_EQ(frame[0], 9) << name;
        EXPECT_EQ(frame[frame.size() - 1], 9) << name;
    }
}

TEST_F(FramePngTest, ReadingAcceptsAPictureInPaletteColoursFromElsewhere) {
    ASSERT_TRUE(WriteRgbPng(PathOf("cyan.png"), 320, 200, 0x00AAAA));
    Frame frame{};
    ASSERT_TRUE(ReadFramePng(PathOf("cyan.png"), frame));
    EXPECT_EQ(frame[0], 3);
    EXPECT_EQ(frame[frame.size() - 1], 3);
}

TEST_F(FramePngTest, WritingIntoAMissingDirectoryFails) {
    EXPECT_FALSE(WriteFramePng(PathOf("no/such/dir/frame.png"), AllColoursFrame()));
}

} // namespace
