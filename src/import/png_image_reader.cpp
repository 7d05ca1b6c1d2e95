// A PNG image through libpng's simplified reading, which takes every colour type and bit depth
// (grey, palette, RGB, with or without alpha or a transparent colour) and gives 8-bit RGBA. The
// header is read first and the size checked before the pixels are given room.
#include <png.h>

#include <cstring>

#include "cursor_image.h"

bool ReadPngImage(std::string_view bytes, CursorImage& image, std::string& reason) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        reason = std::string("PNG: ") + png.message;
        return false;
    }
    if (!SizeImage(image, png.width, png.height, reason)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        reason = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y * image.width + x)];
            bool exact = false;
            const CellColor cell = CellOfArgb(pixel, exact);
            SetPixel(image, x, y, cell, exact);
        }
    }
    return true;
}
