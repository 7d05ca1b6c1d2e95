// The X bitmap: C text with the width, height and optional hot spot as #defines and the bits as
// an array of bytes, each row from the top in whole bytes with the leftmost pixel in the lowest
// bit. With its mask beside it, a pixel shows where the mask has a 1, black where the bitmap has
// a 1 and white where it has a 0; without one, as X shows a pointer made with no mask, every
// pixel shows, black or white.
#include <string>

#include "c_text_values.h"
#include "cursor_image.h"

namespace {

struct Bits {
    int64_t width = 0;
    int64_t height = 0;
    std::vector<uint8_t> bytes;
};

bool ReadBits(std::string_view text, Bits& bits, std::string& reason) {
    if (!DefinedValue(text, "_width", bits.width) || !DefinedValue(text, "_height", bits.height)) {
        reason = "X bitmap without its width and height";
        return false;
    }
    CursorImage probe;
    if (!SizeImage(probe, bits.width, bits.height, reason)) {
        return false;
    }
    const size_t start = text.rfind('\n', text.find("_bits")) + 1;
    if (text.substr(start, text.find('{', start) - start).find("short") != std::string::npos) {
        reason = "X10 bitmap of 16-bit words (X11's bytes are read)";
        return false;
    }
    const auto rowBytes = static_cast<size_t>((bits.width + 7) / 8);
    return ArrayBytes(text, "_bits", rowBytes * static_cast<size_t>(bits.height), bits.bytes,
                      reason);
}

bool BitAt(const Bits& bits, int x, int y) {
    const auto rowBytes = static_cast<size_t>((bits.width + 7) / 8);
    return (bits.bytes[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x / 8)] >> (x % 8)) &
           1;
}

} // namespace

bool ReadXbm(std::string_view text, std::string_view maskText, CursorImages& images,
             std::string& reason) {
    Bits bits;
    Bits mask;
    CursorImage image;
    if (!ReadBits(text, bits, reason) || !SizeImage(image, bits.width, bits.height, reason)) {
        return false;
    }
    const bool hasMask = !maskText.empty();
    if (hasMask && !ReadBits(maskText, mask, reason)) {
        reason = "mask: " + reason;
        return false;
    }
    if (hasMask && (mask.width != bits.width || mask.height != bits.height)) {
        reason = "mask of " + std::to_string(mask.width) + " x " + std::to_string(mask.height) +
                 " for a bitmap of " + std::to_string(bits.width) + " x " +
                 std::to_string(bits.height);
        return false;
    }
    int64_t hotX = 0;
    int64_t hotY = 0;
    if (DefinedValue(text, "_x_hot", hotX) && DefinedValue(text, "_y_hot", hotY) &&
        !SetHotSpot(image, hotX, hotY, reason)) {
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool shown = !hasMask || BitAt(mask, x, y);
            SetPixel(image, x, y, !shown ? Transp : BitAt(bits, x, y) ? Black : White, true);
        }
    }
    images.push_back(std::move(image));
    return true;
}
