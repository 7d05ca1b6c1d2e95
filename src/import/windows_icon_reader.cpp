// The Windows icon and cursor: a directory of images, each a PNG file or a device-independent
// bitmap twice as high as the image, its colour (XOR) pixels bottom row first and then its 1-bit
// AND mask. Where the AND bit is 0 the pixel's colour is drawn; where it is 1 the colour is
// XORed onto the screen, so black leaves the screen and white inverts it. A 32-bit bitmap whose
// alpha is not all 0 is drawn by its alpha instead, as Windows draws it.
#include <string>

#include "cursor_image.h"

namespace {

constexpr uint32_t IconType = 1;
constexpr uint32_t CursorType = 2;
constexpr uint32_t MaxIcons = 256;
// Three 16-bit fields: reserved, type and count. The 16-byte entries follow directly.
constexpr size_t DirectoryBytes = 6;
constexpr size_t EntryBytes = 16;
constexpr uint32_t InfoHeaderBytes = 40;

// One bitmap inside the file, as ReadBitmapLayout fills it in. It holds a view, so the file's
// bytes must outlive it, and its offsets count from the start of the image, not of the file.
// ColourAt and MaskAt check no bounds: they may be called only after ReadBitmapLayout has returned
// true.
struct Bitmap {
    std::string_view bytes;
    int64_t width = 0;
    int64_t height = 0; // of the image: half the bitmap's
    uint32_t bits = 0;
    // Entries beyond a short palette stay 0, so a pixel with such an index still reads inside the
    // array.
    uint32_t colours[256] = {};
    size_t colourPixels = 0; // where the XOR rows begin
    size_t maskPixels = 0;   // where the AND rows begin
    bool hasMask = false;
};

// Rows are padded to whole 32-bit units. At 1 bit, 32 pixels take 4 bytes and 33 take 8; at 24
// bits, 5 pixels are 120 bits and take 16 bytes.
uint64_t RowBytes(int64_t width, uint32_t bits) {
    return (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
}

// Char may be signed, and a byte such as 0xFF would then widen to a negative number and spoil the
// shifts and palette indexes.
uint8_t Byte(std::string_view bytes, size_t offset) {
    return static_cast<uint8_t>(bytes[offset]);
}

// The pixel's colour as 0xAARRGGBB; the palette's colours and 24-bit ones opaque.
uint32_t ColourAt(const Bitmap& bitmap, int x, int y) {
    // The rows are stored bottom up, so in an image 32 high y = 0 is read from row 31.
    const uint64_t row = bitmap.colourPixels + RowBytes(bitmap.width, bitmap.bits) *
                                                   static_cast<uint64_t>(bitmap.height - 1 - y);
    // Multiplied before dividing, so pixels smaller than a byte find theirs: at 4 bits, x = 5
    // gives 20 / 8 = byte 2, and being odd it takes the low half.
    const auto at = static_cast<size_t>(row + static_cast<uint64_t>(x) * bitmap.bits / 8);
    switch (bitmap.bits) {
    case 1:
        return bitmap.colours[(Byte(bitmap.bytes, at) >> (7 - x % 8)) & 1];
    case 4:
        return bitmap.colours[(Byte(bitmap.bytes, at) >> (x % 2 == 0 ? 4 : 0)) & 15];
    case 8:
        return bitmap.colours[Byte(bitmap.bytes, at)];
    case 24:
        return 0xFF000000 | static_cast<uint32_t>(Byte(bitmap.bytes, at + 2)) << 16 |
               static_cast<uint32_t>(Byte(bitmap.bytes, at + 1)) << 8 | Byte(bitmap.bytes, at);
    default:
        return static_cast<uint32_t>(Byte(bitmap.bytes, at + 3)) << 24 |
               static_cast<uint32_t>(Byte(bitmap.bytes, at + 2)) << 16 |
               static_cast<uint32_t>(Byte(bitmap.bytes, at + 1)) << 8 | Byte(bitmap.bytes, at);
    }
}

bool MaskAt(const Bitmap& bitmap, int x, int y) {
    // Only a 32-bit bitmap gets here without a mask. When its alpha is all 0 as well, each pixel
    // is then drawn in its plain colour.
    if (!bitmap.hasMask) {
        return false;
    }
    const uint64_t row = bitmap.maskPixels +
                         RowBytes(bitmap.width, 1) * static_cast<uint64_t>(bitmap.height - 1 - y);
    return (Byte(bitmap.bytes, static_cast<size_t>(row) + static_cast<size_t>(x / 8)) >>
            (7 - x % 8)) &
           1;
}

// The header, palette and rows, each checked to lie within the image's bytes.
bool ReadBitmapLayout(std::string_view bytes, Bitmap& bitmap, std::string& reason) {
    uint32_t headerBytes = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t planes = 0;
    uint32_t compression = 0;
    uint32_t used = 0;
    // The header gives its own length, which may be more than 40; the palette is looked for after
    // that length, not at a fixed place.
    if (!Little32(bytes, 0, headerBytes) || headerBytes < InfoHeaderBytes ||
        !Within(bytes, 0, headerBytes) || !Little32(bytes, 4, width) ||
        !Little32(bytes, 8, height) || !Little16(bytes, 12, planes) ||
        !Little16(bytes, 14, bitmap.bits) || !Little32(bytes, 16, compression) ||
        !Little32(bytes, 32, used)) {
        reason = "bitmap header cut short";
        return false;
    }
    bitmap.bytes = bytes;
    // Signed in the file: a negative width or height is refused with the rest.
    bitmap.width = static_cast<int32_t>(width);
    const int64_t fullHeight = static_cast<int32_t>(height);
    if (fullHeight % 2 != 0) {
        reason = "bitmap height " + std::to_string(fullHeight) + " is not twice an image's";
        return false;
    }
    bitmap.height = fullHeight / 2;
    const uint32_t b = bitmap.bits;
    if (b != 1 && b != 4 && b != 8 && b != 24 && b != 32) {
        reason = std::to_string(b) + "-bit bitmap (1, 4, 8, 24 and 32 bits are read)";
        return false;
    }
    if (compression != 0) {
        reason = "compressed bitmap (method " + std::to_string(compression) + ")";
        return false;
    }
    // A throwaway image, used only to have the size refused before the row sums below, where a
    // negative width cast to unsigned would become huge.
    CursorImage probe;
    if (!SizeImage(probe, bitmap.width, bitmap.height, reason)) {
        return false;
    }
    // A count of 0 means the full palette, so 16 colours at 4 bits. Above 8 bits the pixels hold
    // their colours themselves and the count is ignored.
    const uint32_t paletteSize = b > 8 ? 0 : used == 0 ? 1u << b : used;
    // This also keeps the loop below inside the 256 entries of colours.
    if (b <= 8 && paletteSize > (1u << b)) {
        reason = std::to_string(used) + " palette colours for " + std::to_string(b) + " bits";
        return false;
    }
    if (!Within(bytes, headerBytes, uint64_t{paletteSize} * 4)) {
        reason = "palette past the image's end";
        return false;
    }
    for (uint32_t i = 0; i < paletteSize; ++i) {
        uint32_t bgr = 0;
        // The result needs no test, the whole palette having been found within the bytes. An entry
        // is blue, green, red and a spare byte, which reads as 0x00RRGGBB; the spare byte is
        // replaced by full alpha.
        Little32(bytes, headerBytes + 4 * i, bgr);
        bitmap.colours[i] = 0xFF000000 | (bgr & 0xFFFFFF);
    }
    // For a 32 x 32 image at 4 bits with a 40-byte header: the palette takes 64 bytes, so the
    // colours begin at 104; their 32 rows of 16 bytes put the mask at 616, and it takes 128 more.
    bitmap.colourPixels = headerBytes + 4 * size_t{paletteSize};
    const uint64_t colourBytes = RowBytes(bitmap.width, b) * static_cast<uint64_t>(bitmap.height);
    const uint64_t maskBytes = RowBytes(bitmap.width, 1) * static_cast<uint64_t>(bitmap.height);
    if (!Within(bytes, bitmap.colourPixels, colourBytes)) {
        reason = "pixels past the image's end";
        return false;
    }
    bitmap.maskPixels = static_cast<size_t>(bitmap.colourPixels + colourBytes);
    bitmap.hasMask = Within(bytes, bitmap.maskPixels, maskBytes);
    // Only a 32-bit bitmap, drawn by its alpha, may do without its mask.
    if (!bitmap.hasMask && b != 32) {
        reason = "AND mask past the image's end";
        return false;
    }
    return true;
}

// One pixel with any alpha decides for the whole image. Where all are 0 the fourth byte says
// nothing, and the AND mask is used instead.
bool HasAlpha(const Bitmap& bitmap) {
    if (bitmap.bits != 32) {
        return false;
    }
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (ColourAt(bitmap, x, y) >> 24 != 0) {
                return true;
            }
        }
    }
    return false;
}

bool ReadBitmap(std::string_view bytes, CursorImage& image, std::string& reason) {
    Bitmap bitmap;
    if (!ReadBitmapLayout(bytes, bitmap, reason) ||
        !SizeImage(image, bitmap.width, bitmap.height, reason)) {
        return false;
    }
    // Settled once before the loop, since it scans the pixels and must hold for all of them alike;
    // when true, the AND mask is not looked at.
    const bool byAlpha = HasAlpha(bitmap);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t colour = ColourAt(bitmap, x, y);
            bool exact = false;
            CellColor cell = Transp;
            if (byAlpha) {
                cell = CellOfArgb(colour, exact);
            } else if (MaskAt(bitmap, x, y)) {
                cell = CellOverScreen(colour, exact);
            } else {
                // A 32-bit pixel arrives here with alpha 0, so full alpha is put in to make it
                // count as a drawn colour. For the other depths this changes only the unset
                // palette entries, which become opaque black.
                cell = CellOfArgb(0xFF000000 | colour, exact);
            }
            SetPixel(image, x, y, cell, exact);
        }
    }
    return true;
}

} // namespace

// Images are appended as they are read, so after a failure the list may still hold the earlier
// ones; it is of use only when this returns true.
bool ReadWindowsIcons(std::string_view bytes, CursorImages& images, std::string& reason) {
    uint32_t reserved = 1;
    uint32_t type = 0;
    uint32_t count = 0;
    if (!Little16(bytes, 0, reserved) || !Little16(bytes, 2, type) || !Little16(bytes, 4, count) ||
        reserved != 0 || (type != IconType && type != CursorType)) {
        reason = "not a Windows icon or cursor";
        return false;
    }
    if (count == 0 || count > MaxIcons) {
        reason = std::to_string(count) + " images in the directory (1 to " +
                 std::to_string(MaxIcons) + " are read)";
        return false;
    }
    // With the whole directory known to be there, the entry reads in the loop cannot fail and
    // their results are left untested.
    if (!Within(bytes, DirectoryBytes, EntryBytes * count)) {
        reason = "directory of " + std::to_string(count) + " images cut short";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = DirectoryBytes + EntryBytes * i;
        uint32_t hotX = 0;
        uint32_t hotY = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
        // These two fields are the hot spot only in a cursor. In an icon they hold the colour
        // planes and bit count, which is why SetHotSpot is called for CursorType alone.
        Little16(bytes, entry + 4, hotX);
        Little16(bytes, entry + 6, hotY);
        Little32(bytes, entry + 8, size);
        Little32(bytes, entry + 12, offset);
        // The offset counts from the start of the file. This must come before substr, which throws
        // for a start past the end and silently shortens a size that is too long.
        if (!Within(bytes, offset, size)) {
            reason = "image " + std::to_string(i + 1) + " of " + std::to_string(size) +
                     " bytes at " + std::to_string(offset) + " past the file's end";
            return false;
        }
        const std::string_view data = bytes.substr(offset, size);
        CursorImage image;
        // The image's own first bytes tell the two forms apart. Its width and height are likewise
        // taken from the image, not from the directory entry.
        const bool read = data.starts_with("\x89PNG") ? ReadPngImage(data, image, reason)
                                                      : ReadBitmap(data, image, reason);
        if (!read || (type == CursorType && !SetHotSpot(image, hotX, hotY, reason))) {
            reason = "image " + std::to_string(i + 1) + ": " + reason;
            return false;
        }
        images.push_back(std::move(image));
    }
    return true;
}
