// The icons: the character art is a well-formed square in the editor's colours, and each PNG
// made at build time holds exactly that art, scaled by whole numbers, with transparency kept.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "argb_png.h"
#include "hosts/icon_art.h"
#include "machine/palette.h"

namespace {

// Binary mode hands carriage returns on unchanged. A file that cannot be opened gives an empty
// string and no error, so it is the caller that has to notice.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed parse is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The art is returned even then, so callers compare its size before they index its pixels.
IconArt LoadArt(int size) {
    IconArt art;
    std::string error;
    const std::string path = std::string(DATA_DIR) + "/icons/icon-" + std::to_string(size) + ".txt";
    EXPECT_TRUE(ParseIconArt(ReadText(path), art, error)) << path << ": " << error;
    return art;
}

// The colour a pixel of the art must have in the PNG, worked out from the palette directly.
uint32_t ExpectedArgb(int color) {
    // Tested before the palette lookup because NoColor stands for transparency and has no palette
    // entry. The expected pixel is zero in its colour channels as well as in its alpha.
    if (color == NoColor) {
        return 0;
    }
    // The top byte is set to full alpha, and the palette entry supplies the red, green and blue
    // bytes below it.
    return 0xFF000000u | EgaPalette.at(color);
}

// The edge of the PNG and the edge of the art it is scaled from. The first must be a multiple of
// the second, or the whole-number factor computed in the test would be cut short.
struct IconCase {
    int size;
    int artSize;
};

class GeneratedIcon : public testing::TestWithParam<IconCase> {};

TEST_P(GeneratedIcon, HoldsTheArtScaledByAWholeNumber) {
    const IconCase icon = GetParam();
    const IconArt art = LoadArt(icon.artSize);
    ASSERT_EQ(art.size, icon.artSize);
    ArgbImage image;
    std::string error;
    const std::string path = std::string(ICONS_DIR) + "/" + std::to_string(icon.size) + "x" +
                             std::to_string(icon.size) + ".png";
    ASSERT_TRUE(ReadArgbPng(path, image, error)) << error;
    // Both edges are asserted before the loops, which index image.pixels by icon.size and would
    // otherwise run past a smaller image.
    ASSERT_EQ(image.width, icon.size);
    ASSERT_EQ(image.height, icon.size);
    // 48 over 16 gives 3, for example, so pixel (47, 5) of that PNG is compared with art column 15
    // of row 1, which is index 31.
    const int factor = icon.size / icon.artSize;
    int mismatches = 0;
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            const int color = art.pixels[(y / factor) * art.size + x / factor];
            const uint32_t got = image.pixels[y * icon.size + x];
            // The count goes up only for a wrong pixel, because && skips the increment otherwise.
            // The first five are reported one by one and the total is checked after the loops, so
            // a badly wrong image does not flood the log with up to 65536 messages.
            if (got != ExpectedArgb(color) && ++mismatches <= 5) {
                ADD_FAILURE() << path << " pixel (" << x << ", " << y << ") is " << std::hex << got
                              << ", art colour " << std::dec << color;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, GeneratedIcon,
                         testing::Values(IconCase{16, 16}, IconCase{48, 16}, IconCase{32, 32},
                                         IconCase{64, 32}, IconCase{128, 32}, IconCase{256, 32}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                             return "Size" + std::to_string(info.param.size);
                         });

class IconArtFile : public testing::TestWithParam<int> {};

// An arrow (black and white) over a corner of the grid (light grey cells, dark grey lines),
// with transparency outside the shape: every colour of the picture is there, and no other.
TEST_P(IconArtFile, ShowsAnArrowOverTheGridCorner) {
    const IconArt art = LoadArt(GetParam());
    ASSERT_EQ(art.size, GetParam());
    int counts[16] = {};
    int transparent = 0;
    // Transparent pixels are counted apart, as NoColor must not be used as an index into the
    // sixteen counters.
    for (const int color : art.pixels) {
        if (color == NoColor) {
            ++transparent;
        } else {
            ++counts[color];
        }
    }
    EXPECT_GT(transparent, 0);
    for (const int color : {0, 7, 8, 15}) {
        EXPECT_GT(counts[color], 0) << "colour " << color;
    }
    // The four colours and the transparent pixels have to add up to the whole area, 256 or 1024
    // pixels. A single pixel of another colour leaves the sum short.
    EXPECT_EQ(counts[0] + counts[7] + counts[8] + counts[15] + transparent, art.size * art.size);
    // The arrow's tip is at the top left; the grid reaches the bottom-right corner.
    const int tip = art.size == 16 ? 0 : 1;
    // The tip is at index 0 in the small art and at (1, 1), index 33, in the large one.
    EXPECT_EQ(art.pixels[tip * art.size + tip], 0);
    const int corner = art.pixels[art.size * art.size - 1];
    EXPECT_TRUE(corner == 7 || corner == 8);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, IconArtFile, testing::Values(16, 32));

// The last field is only a fragment of the expected message, so wording around it may change
// freely.
struct BadArt {
    const char* name;
    const char* text;
    const char* reason;
};

class IconArtRejects : public testing::TestWithParam<BadArt> {};

TEST_P(IconArtRejects, MalformedArt) {
    IconArt art;
    // A marker that none of the arts would produce; finding it again afterwards shows that the
    // failed parse wrote nothing to the size.
    art.size = 99;
    std::string error;
    EXPECT_FALSE(ParseIconArt(GetParam().text, art, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(art.size, 99) << "a rejected art must leave the result alone";
}

// The number of rows sets the size that each row is held to. With three rows of two pixels the
// complaint is therefore about row 1 being too short, not about a row too many. Rows and columns
// are counted from 1 in the messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconArtRejects,
    testing::Values(BadArt{"Empty", "# only a comment\n\n", "no rows"},
                    BadArt{"ShortRow", "Kd\nK\n", "row 2 has 1 pixels"},
                    BadArt{"TooManyRows", "Kd\nWg\n..\n", "row 1 has 2 pixels, not 3"},
                    BadArt{"UnknownCharacter", "Kd\nWx\n", "row 2 column 2"}),
    [](const testing::TestParamInfo<BadArt>& info) { return std::string(info.param.name); });

TEST(IconArt, ReadsCommentsAndWindowsLineEnds) {
    IconArt art;
    std::string error;
    // The comment and the blank line between the rows are skipped, and the carriage returns do not
    // count as pixels: two rows of two remain, K being 0, the dot NoColor, c 3 and W 15.
    ASSERT_TRUE(ParseIconArt("# legend\r\nK.\r\n\r\ncW\r\n", art, error)) << error;
    EXPECT_EQ(art.size, 2);
    EXPECT_EQ(art.pixels, (std::vector<int>{0, NoColor, 3, 15}));
}

TEST(IconArt, ScalesEachPixelToABlock) {
    IconArt art{2, {0, NoColor, 7, 15}};
    const IconArt scaled = ScaleIconArt(art, 3);
    ASSERT_EQ(scaled.size, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Pixel (4, 1), for example, comes from art column 1 of row 0, so it must be NoColor:
            // transparency is scaled like a colour.
            EXPECT_EQ(scaled.pixels[y * 6 + x], art.pixels[(y / 3) * 2 + x / 3]) << x << ", " << y;
        }
    }
}

TEST(ArgbPng, KeepsEveryChannelAndAlpha) {
    // The alphas include 0x80 and 0x01 with colour under them, which a format storing colours
    // multiplied by alpha would lose. Bytes that differ within a pixel reveal swapped channels,
    // and 3 by 2 reveals swapped edges.
    const ArgbImage written{
        3, 2, {0x00000000, 0xFF0000AA, 0x80123456, 0xFFAA5500, 0xFF555555, 0x01FEDCBA}};
    const std::string path = testing::TempDir() + "argb_png_round_trip.png";
    std::string error;
    ASSERT_TRUE(WriteArgbPng(path, written, error)) << error;
    ArgbImage read;
    ASSERT_TRUE(ReadArgbPng(path, read, error)) << error;
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, written.pixels);
}

} // namespace
