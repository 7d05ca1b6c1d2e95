// The page's zlib stream and CRC-32 without zlib: stored (uncompressed) deflate blocks, which any
// PNG reader takes. A cursor of at most 128 x 128 pixels stays under 66 KB this way.
#include <algorithm>

#include "cursor_pixels.h"
#include "zlib_stream.h"

namespace {

uint32_t Adler32(std::string_view bytes) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char ch : bytes) {
        a = (a + static_cast<uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

} // namespace

// Stored blocks of at most 65535 bytes each.
std::string ZlibStream(std::string_view raw) {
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
