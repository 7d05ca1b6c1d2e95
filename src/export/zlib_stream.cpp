// The PNG's zlib stream and CRC-32 from zlib, at its best compression: a cursor's few colours in
// long runs shrink to a few hundred bytes.
#include "zlib_stream.h"

#include <zlib.h>

#include <new>

namespace {

const Bytef* BytesOf(std::string_view text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

} // namespace

std::string ZlibStream(std::string_view raw) {
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::string stream(length, '\0');
    // With room for compressBound's bytes, compress2 fails only when memory runs out, which the
    // string's own allocation reports the same way.
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &length, BytesOf(raw),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::bad_alloc();
    }
    stream.resize(length);
    return stream;
}

uint32_t Crc32(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(crc32(0, nullptr, 0), BytesOf(bytes), static_cast<uInt>(bytes.size())));
}
