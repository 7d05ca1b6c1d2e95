// Renders the README screenshot: a scripted session of the whole editor on the headless host
// that paints an arrow pointer, names the file, chooses C and tries the arrow as the live
// pointer. The frame the user would see is written with each pixel as a 5 x 6 block, so the
// 320 x 200 picture keeps the 4:3 shape it had on the screen it was made for.
// Usage: make_screenshot OUTPUT.png
#include <cstdio>
#include <string>
#include <string_view>

#include "argb_png.h"
#include "arrow_shape.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/palette.h"
#include "shell/editor.h"

namespace {

constexpr int PixelWidth = 5;
constexpr int PixelHeight = 6;

void ClickCell(int col, int row) {
    ScriptClick(113 + 6 * col, 33 + 6 * row);
}

void PaintCells(char ch) {
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            if (ArrowShape[row][col] == ch) {
                ClickCell(col, row);
            }
        }
    }
}

void ScriptSession() {
    PaintCells('K');
    ScriptClick(270, 147); // "White"
    PaintCells('W');
    ScriptClick(30, 147);  // "c"
    ScriptClick(150, 193); // the file-name field
    ScriptText("arrow");
    ScriptKey(13, 0x1C);
    ScriptClick(30, 56); // "Test"
    ScriptMove(236, 70);
}

bool PreviewShowsArrow() {
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const char ch = ArrowShape[row][col];
            const int expected = ch == 'K' ? 0 : ch == 'W' ? 15 : 7;
            if (ScreenPixel(269 + col, 36 + row) != expected) {
                return false;
            }
        }
    }
    return true;
}

ArgbImage Enlarge(const Frame& frame) {
    ArgbImage image;
    image.width = ScreenWidth * PixelWidth;
    image.height = ScreenHeight * PixelHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t color = frame[(y / PixelHeight) * ScreenWidth + x / PixelWidth];
            image.pixels[static_cast<size_t>(y) * image.width + x] =
                0xFF000000u | EgaPalette[color & 15];
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    ScriptSession();
    try {
        RunEditor();
        std::fprintf(stderr, "the editor ended before the session was over\n");
        return 1;
    } catch (const HeadlessScriptEnded&) {
    }
    if (!PreviewShowsArrow()) {
        std::fprintf(stderr, "the session did not paint the arrow\n");
        return 1;
    }
    std::string error;
    if (!WriteArgbPng(argv[1], Enlarge(HeadlessVisibleFrame()), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
