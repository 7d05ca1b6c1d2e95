// The PNG: 8-bit RGBA, not interlaced, its pixels in stored (uncompressed) deflate blocks. A
// cursor of at most 128 x 128 pixels is small enough that compressing it is not worth a library.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "cursor_pixels.h"
#include "export/cursor_files.h"

namespace {

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char ch : bytes) {
        crc ^= static_cast<uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

uint32_t Adler32(std::string_view bytes) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char ch : bytes) {
        a = (a + static_cast<uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutChunk(std::string& png, std::string_view type, std::string_view data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    png += typed;
    PutBig32(png, Crc32(typed));
}

// A zlib stream of stored blocks, each of at most 65535 bytes.
std::string Stored(std::string_view raw) {
    std::string stream = "\x78\x01";
    size_t done = 0;
    do {
        const size_t length = std::min<size_t>(raw.size() - done, 65535);
        const bool last = done + length == raw.size();
        stream += static_cast<char>(last ? 1 : 0);
        PutLittle16(stream, static_cast<uint32_t>(length));
        PutLittle16(stream, static_cast<uint32_t>(~length & 0xFFFF));
        stream.append(raw.substr(done, length));
        done += length;
    } while (done < raw.size());
    PutBig32(stream, Adler32(raw));
    return stream;
}

} // namespace

std::string PngFileBytes(const Shape& shape, int size) {
    std::string header;
    PutBig32(header, static_cast<uint32_t>(size));
    PutBig32(header, static_cast<uint32_t>(size));
    header +=
        std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string raw;
    for (int y = 0; y < size; ++y) {
        raw += '\0'; // the row's filter: none
        for (int x = 0; x < size; ++x) {
            const uint32_t argb = OpaqueArgb(CellAtPixel(shape, size, x, y));
            PutBig32(raw, (argb << 8) | (argb >> 24));
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Stored(raw));
    PutChunk(png, "IEND", "");
    return png;
}
