// What the cursor file readers share: the image each gives, its pixels already the four cell
// colours, and the bounds-checked reading of numbers from untrusted bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/cursor_model.h"

// No reader makes an image wider or higher than this; a file that declares one is refused before
// anything is allocated for it.
constexpr int MaxImagePixels = 256;

// One image of a file. A pixel holds its cell colour and whether the colour was exact: black,
// white, fully clear or inverting as the file has it, rather than a colour or an alpha between.
struct CursorImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // row by row from the top
    bool hasHotSpot = false;
    int hotX = 0; // in the image's pixels
    int hotY = 0;
    int frames = 1; // the animation's frames at this size, this image the first
};

using CursorImages = std::vector<CursorImage>;

// Sizes image as width x height, all pixels transparent and exact; false with the reason when
// either is below 1 or above MaxImagePixels, and then nothing is allocated.
bool SizeImage(CursorImage& image, int64_t width, int64_t height, std::string& reason);
// Checks a hot spot the file gives against the image: on the image or on its far edge.
bool SetHotSpot(CursorImage& image, int64_t x, int64_t y, std::string& reason);
void SetPixel(CursorImage& image, int x, int y, CellColor color, bool exact);
CellColor PixelColor(const CursorImage& image, int x, int y);
bool PixelExact(const CursorImage& image, int x, int y);

// A colour as a cell: under half alpha Transp, exact when fully clear; else Black or White by
// its lightness, exact when fully opaque and pure black or white.
CellColor CellOfArgb(uint32_t argb, bool& exact);
// A colour XORed onto the screen where the AND mask keeps the screen: black leaves it (Transp)
// and white inverts it, exactly; any other by its lightness.
CellColor CellOverScreen(uint32_t rgb, bool& exact);

// Little-endian numbers at offset; false when they do not lie within bytes.
bool Little16(std::string_view bytes, size_t offset, uint32_t& value);
bool Little32(std::string_view bytes, size_t offset, uint32_t& value);
// Whether count bytes from offset lie within bytes, without overflow.
bool Within(std::string_view bytes, uint64_t offset, uint64_t count);

// The readers of each format: true with at least one image; false with the reason, a phrase
// without the file's name. A file of animation frames gives the first frame of each size.
bool ReadWindowsIcons(std::string_view bytes, CursorImages& images, std::string& reason);
bool ReadXcursor(std::string_view bytes, CursorImages& images, std::string& reason);
bool ReadAnimatedCursor(std::string_view bytes, CursorImages& images, std::string& reason);
bool ReadPngImage(std::string_view bytes, CursorImage& image, std::string& reason);
// maskText is the mask file's text, empty when there is none.
bool ReadXbm(std::string_view text, std::string_view maskText, CursorImages& images,
             std::string& reason);
bool ReadSdlHeader(std::string_view text, CursorImages& images, std::string& reason);
