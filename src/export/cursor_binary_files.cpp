// The Windows cursor and the Xcursor file, both little-endian throughout.
//
// A .cur holds a directory of images, each a 1-bit bottom-up bitmap with a two-colour palette:
// the XOR bits (the cursor mask) and then the AND bits (the screen mask), each row padded to four
// bytes. The two bits mean what they mean to the mouse driver, so Invert stays Invert.
//
// An Xcursor file holds a table of contents and one image chunk per nominal size: premultiplied
// ARGB pixels, row by row from the top, after the chunk's header with the size and the hot spot.
// libXcursor shows the entry whose nominal size is nearest the one the desktop asks for, a tie
// going to the entry listed first: the largest come first, so a tie never shrinks the pointer.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "cursor_pixels.h"
#include "export/cursor_files.h"

namespace {

constexpr uint32_t BitmapHeaderBytes = 40;
constexpr uint32_t PaletteBytes = 8;

uint32_t RowBytes(int size) {
    return static_cast<uint32_t>((size + 31) / 32 * 4);
}

uint32_t CurImageBytes(int size) {
    return BitmapHeaderBytes + PaletteBytes + 2 * RowBytes(size) * static_cast<uint32_t>(size);
}

// One mask's rows, bottom row first: a bit set where the cell's colour has it.
void PutCurMask(std::string& bytes, const Shape& shape, int size, bool (*bitOf)(CellColor)) {
    for (int y = size - 1; y >= 0; --y) {
        std::string row(RowBytes(size), '\0');
        for (int x = 0; x < size; ++x) {
            if (bitOf(CellAtPixel(shape, size, x, y))) {
                row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        bytes += row;
    }
}

void PutCurImage(std::string& bytes, const Shape& shape, int size) {
    const auto dimension = static_cast<uint32_t>(size);
    PutLittle32(bytes, BitmapHeaderBytes);
    PutLittle32(bytes, dimension);
    PutLittle32(bytes, dimension * 2); // the XOR and the AND bitmap, one above the other
    PutLittle16(bytes, 1);             // planes
    PutLittle16(bytes, 1);             // bits per pixel
    PutLittle32(bytes, 0);             // no compression
    PutLittle32(bytes, 2 * RowBytes(size) * dimension);
    PutLittle32(bytes, 0);
    PutLittle32(bytes, 0);
    PutLittle32(bytes, 2); // palette entries
    PutLittle32(bytes, 0);
    PutLittle32(bytes, 0x000000); // index 0 black, index 1 white, as blue, green, red, 0
    PutLittle32(bytes, 0xFFFFFF);
    PutCurMask(bytes, shape, size, [](CellColor cell) { return cell == White || cell == Invert; });
    PutCurMask(bytes, shape, size, [](CellColor cell) { return cell == Transp || cell == Invert; });
}

constexpr uint32_t XcursorImageType = 0xFFFD0002;
constexpr uint32_t XcursorFileHeaderBytes = 16;
constexpr uint32_t XcursorTocEntryBytes = 12;
constexpr uint32_t XcursorChunkHeaderBytes = 36;

uint32_t XcursorChunkBytes(int nominal) {
    const int pixels = XcursorImagePixels(nominal);
    return XcursorChunkHeaderBytes + 4 * static_cast<uint32_t>(pixels * pixels);
}

} // namespace

std::string CurFileBytes(const Shape& shape, const std::vector<int>& sizes) {
    std::string bytes;
    PutLittle16(bytes, 0);
    PutLittle16(bytes, 2); // a cursor, not an icon
    PutLittle16(bytes, static_cast<uint32_t>(sizes.size()));
    auto offset = static_cast<uint32_t>(6 + 16 * sizes.size());
    for (const int size : sizes) {
        bytes += static_cast<char>(size & 0xFF); // 256 would be 0; the largest is 128
        bytes += static_cast<char>(size & 0xFF);
        bytes += static_cast<char>(2); // colours
        bytes += '\0';
        PutLittle16(bytes, static_cast<uint32_t>(ScaledHotX(shape, size)));
        PutLittle16(bytes, static_cast<uint32_t>(ScaledHotY(shape, size)));
        PutLittle32(bytes, CurImageBytes(size));
        PutLittle32(bytes, offset);
        offset += CurImageBytes(size);
    }
    for (const int size : sizes) {
        PutCurImage(bytes, shape, size);
    }
    return bytes;
}

std::string XcursorFileBytes(const Shape& shape, std::vector<int> sizes) {
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::string bytes = "Xcur";
    PutLittle32(bytes, XcursorFileHeaderBytes);
    PutLittle32(bytes, 0x00010000); // version
    PutLittle32(bytes, static_cast<uint32_t>(sizes.size()));
    auto position =
        static_cast<uint32_t>(XcursorFileHeaderBytes + XcursorTocEntryBytes * sizes.size());
    for (const int size : sizes) {
        PutLittle32(bytes, XcursorImageType);
        PutLittle32(bytes, static_cast<uint32_t>(size)); // the nominal size
        PutLittle32(bytes, position);
        position += XcursorChunkBytes(size);
    }
    for (const int nominal : sizes) {
        const int size = XcursorImagePixels(nominal);
        const auto dimension = static_cast<uint32_t>(size);
        PutLittle32(bytes, XcursorChunkHeaderBytes);
        PutLittle32(bytes, XcursorImageType);
        PutLittle32(bytes, static_cast<uint32_t>(nominal));
        PutLittle32(bytes, 1); // chunk version
        PutLittle32(bytes, dimension);
        PutLittle32(bytes, dimension);
        PutLittle32(bytes, static_cast<uint32_t>(ScaledHotX(shape, size)));
        PutLittle32(bytes, static_cast<uint32_t>(ScaledHotY(shape, size)));
        PutLittle32(bytes, 0); // delay: not animated
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Fully opaque or fully clear, so premultiplying changes nothing.
                PutLittle32(bytes, OpaqueArgb(CellAtPixel(shape, size, x, y)));
            }
        }
    }
    return bytes;
}
