// The C header for SDL_CreateCursor that the export writes: 16 x 16, its data and mask arrays
// two bytes a row from the top with the leftmost pixel in the highest bit, and the hot spot as
// #defines. Data 1 with mask 1 is black, data 0 with mask 1 white, both 0 transparent, and data 1
// with mask 0 inverts the screen, as SDL reads them.
#include <string>

#include "c_text_values.h"
#include "cursor_image.h"

namespace {

constexpr int Side = 16;
constexpr size_t ArrayBytesCount = 32;

bool Bit(const std::vector<uint8_t>& bytes, int x, int y) {
    return (bytes[static_cast<size_t>(y * 2 + x / 8)] >> (7 - x % 8)) & 1;
}

} // namespace

bool ReadSdlHeader(std::string_view text, CursorImages& images, std::string& reason) {
    std::vector<uint8_t> data;
    std::vector<uint8_t> mask;
    CursorImage image;
    if (!ArrayBytes(text, "_data", ArrayBytesCount, data, reason) ||
        !ArrayBytes(text, "_mask", ArrayBytesCount, mask, reason) ||
        !SizeImage(image, Side, Side, reason)) {
        return false;
    }
    int64_t hotX = 0;
    int64_t hotY = 0;
    if (DefinedValue(text, "_hot_x", hotX) && DefinedValue(text, "_hot_y", hotY) &&
        !SetHotSpot(image, hotX, hotY, reason)) {
        return false;
    }
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool dark = Bit(data, x, y);
            const CellColor cell =
                Bit(mask, x, y) ? (dark ? Black : White) : (dark ? Invert : Transp);
            SetPixel(image, x, y, cell, true);
        }
    }
    images.push_back(std::move(image));
    return true;
}
