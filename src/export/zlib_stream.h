// What a PNG takes from zlib: its pixel rows as one zlib stream, and the CRC-32 that ends each
// chunk. The desktop build has zlib itself; the page's Emscripten brings no zlib without a
// download, so the page stores its rows in uncompressed deflate blocks instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// raw as a zlib stream, compressed as far as zlib goes on the desktop.
std::string ZlibStream(std::string_view raw);
uint32_t Crc32(std::string_view bytes);
