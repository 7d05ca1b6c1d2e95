// The image the readers fill, sized only after its size is checked, and the reading of numbers
// that never looks past the bytes it is given.
#include "cursor_image.h"

#include <algorithm>

namespace {

// Keeps each pixel in one byte, the cell colour in the low two bits and this flag above them;
// SetPixel packs the two and PixelColor and PixelExact take them apart. SizeImage has to come
// first, since SetHotSpot checks against its dimensions and the pixel functions index its buffer
// without a bounds check. CellOfArgb and CellOverScreen turn a source colour into the colour and
// flag SetPixel takes.
constexpr uint8_t ExactBit = 4;

// The midpoint of the strongest and weakest channels, rounded down: pure red gives (255 + 0) / 2 =
// 127, which falls just on the dark side of the callers' 128.
uint8_t Lightness(uint32_t rgb) {
    const uint8_t r = (rgb >> 16) & 0xFF;
    const uint8_t g = (rgb >> 8) & 0xFF;
    const uint8_t b = rgb & 0xFF;
    return static_cast<uint8_t>((std::max({r, g, b}) + std::min({r, g, b})) / 2);
}

} // namespace

bool SizeImage(CursorImage& image, int64_t width, int64_t height, std::string& reason) {
    // Tested at 64 bits, before the narrowing to int could change a huge value into a small one.
    if (width < 1 || height < 1 || width > MaxImagePixels || height > MaxImagePixels) {
        reason = "image of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels (at most " + std::to_string(MaxImagePixels) + " x " +
                 std::to_string(MaxImagePixels) + " are read)";
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<size_t>(width * height), Transp | ExactBit);
    return true;
}

bool SetHotSpot(CursorImage& image, int64_t x, int64_t y, std::string& reason) {
    // A hot spot equal to the width or height passes, so hotX and hotY are not always valid pixel
    // indexes.
    if (x < 0 || y < 0 || x > image.width || y > image.height) {
        reason = "hot spot (" + std::to_string(x) + ", " + std::to_string(y) + ") off the " +
                 std::to_string(image.width) + " x " + std::to_string(image.height) + " image";
        return false;
    }
    image.hasHotSpot = true;
    image.hotX = static_cast<int>(x);
    image.hotY = static_cast<int>(y);
    return true;
}

void SetPixel(CursorImage& image, int x, int y, CellColor color, bool exact) {
    image.pixels[static_cast<size_t>(y * image.width + x)] =
        static_cast<uint8_t>(color | (exact ? ExactBit : 0));
}

CellColor PixelColor(const CursorImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y * image.width + x)] & 3;
}

bool PixelExact(const CursorImage& image, int x, int y) {
    return (image.pixels[static_cast<size_t>(y * image.width + x)] & ExactBit) != 0;
}

CellColor CellOfArgb(uint32_t argb, bool& exact) {
    const uint32_t alpha = argb >> 24;
    const uint32_t rgb = argb & 0xFFFFFF;
    // An alpha of 1 to 127 also gives Transp, but not exactly.
    if (alpha < 128) {
        exact = alpha == 0;
        return Transp;
    }
    exact = alpha == 255 && (rgb == 0 || rgb == 0xFFFFFF);
    return Lightness(rgb) >= 128 ? White : Black;
}

CellColor CellOverScreen(uint32_t rgb, bool& exact) {
    rgb &= 0xFFFFFF;
    exact = rgb == 0 || rgb == 0xFFFFFF;
    return Lightness(rgb) >= 128 ? Invert : Transp;
}

bool Within(std::string_view bytes, uint64_t offset, uint64_t count) {
    // Comparing count with what is left avoids a sum that could wrap, and the first test keeps the
    // subtraction from going below zero. Of 16 bytes, offset 12 leaves room for 4.
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

bool Little16(std::string_view bytes, size_t offset, uint32_t& value) {
    if (!Within(bytes, offset, 2)) {
        return false;
    }
    // Without the casts, a byte from 0x80 up could be sign-extended where char is signed and spoil
    // the other bits.
    value = static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8;
    return true;
}

bool Little32(std::string_view bytes, size_t offset, uint32_t& value) {
    uint32_t low = 0;
    uint32_t high = 0;
    // Both halves must be read before value is written, so a failure leaves it as it was.
    if (!Little16(bytes, offset, low) || !Little16(bytes, offset + 2, high)) {
        return false;
    }
    value = low | high << 16;
    return true;
}
