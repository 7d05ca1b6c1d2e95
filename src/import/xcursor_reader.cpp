// The Xcursor file: a header, a table of contents and chunks, all little-endian. Each image
// chunk holds one size of one frame: premultiplied ARGB pixels row by row from the top, after its
// size, hot spot and delay. The frames of an animation are the images of one nominal size in the
// table's order; the first of each size is read, and the others are counted.
#include <algorithm>
#include <string>

#include "cursor_image.h"

namespace {

constexpr uint32_t ImageType = 0xFFFD0002;
constexpr uint32_t MaxTableEntries = 1024;
constexpr uint32_t FileHeaderBytes = 16;
constexpr uint32_t EntryBytes = 12;
constexpr uint32_t ChunkHeaderBytes = 36;

// Back from premultiplied alpha, so a half-clear pixel's lightness is its colour's.
uint32_t Unpremultiplied(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0 || alpha == 255) {
        return argb;
    }
    uint32_t result = argb & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = std::min<uint32_t>(((argb >> shift) & 0xFF) * 255 / alpha, 255);
        result |= channel << shift;
    }
    return result;
}

bool ReadChunk(std::string_view bytes, uint32_t position, CursorImage& image, std::string& reason) {
    uint32_t header = 0;
    uint32_t type = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t hotX = 0;
    uint32_t hotY = 0;
    if (!Little32(bytes, position, header) || !Little32(bytes, position + 4, type) ||
        !Little32(bytes, position + 16, width) || !Little32(bytes, position + 20, height) ||
        !Little32(bytes, position + 24, hotX) || !Little32(bytes, position + 28, hotY) ||
        !Within(bytes, position, ChunkHeaderBytes)) {
        reason = "image chunk at " + std::to_string(position) + " past the file's end";
        return false;
    }
    if (type != ImageType || header != ChunkHeaderBytes) {
        reason = "image chunk at " + std::to_string(position) + " is of another kind";
        return false;
    }
    if (!SizeImage(image, width, height, reason) || !SetHotSpot(image, hotX, hotY, reason)) {
        return false;
    }
    const uint64_t pixels = uint64_t{position} + ChunkHeaderBytes;
    if (!Within(bytes, pixels, uint64_t{width} * height * 4)) {
        reason = "pixels of the " + std::to_string(width) + " x " + std::to_string(height) +
                 " image past the file's end";
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t argb = 0;
            Little32(bytes,
                     static_cast<size_t>(pixels) + 4 * static_cast<size_t>(y * image.width + x),
                     argb);
            bool exact = false;
            const CellColor cell = CellOfArgb(Unpremultiplied(argb), exact);
            SetPixel(image, x, y, cell, exact);
        }
    }
    return true;
}

} // namespace

bool ReadXcursor(std::string_view bytes, CursorImages& images, std::string& reason) {
    uint32_t header = 0;
    uint32_t entries = 0;
    if (!bytes.starts_with("Xcur") || !Little32(bytes, 4, header) ||
        !Little32(bytes, 12, entries) || header < FileHeaderBytes) {
        reason = "Xcursor header cut short";
        return false;
    }
    if (entries > MaxTableEntries) {
        reason = std::to_string(entries) + " table entries (at most " +
                 std::to_string(MaxTableEntries) + " are read)";
        return false;
    }
    if (!Within(bytes, header, uint64_t{EntryBytes} * entries)) {
        reason = "table of " + std::to_string(entries) + " entries past the file's end";
        return false;
    }
    std::vector<uint32_t> nominalSizes;
    for (uint32_t i = 0; i < entries; ++i) {
        uint32_t type = 0;
        uint32_t nominal = 0;
        uint32_t position = 0;
        Little32(bytes, header + EntryBytes * i, type);
        Little32(bytes, header + EntryBytes * i + 4, nominal);
        Little32(bytes, header + EntryBytes * i + 8, position);
        if (type != ImageType) {
            continue; // a comment
        }
        bool known = false;
        for (size_t k = 0; k < nominalSizes.size(); ++k) {
            if (nominalSizes[k] == nominal) {
                images[k].frames += 1;
                known = true;
            }
        }
        // Every frame is checked, so that a broken one is not let through.
        CursorImage image;
        if (!ReadChunk(bytes, position, image, reason)) {
            return false;
        }
        if (!known) {
            nominalSizes.push_back(nominal);
            images.push_back(std::move(image));
        }
    }
    if (images.empty()) {
        reason = "no image in the Xcursor file";
        return false;
    }
    return true;
}
