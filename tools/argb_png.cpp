// PNG reading and writing through libpng's simplified interface, pixels as RGBA bytes.
#include "argb_png.h"

#include <cstring>

#include <png.h>

// Converts between pixels packed as 0xAARRGGBB and the R, G, B, A byte order given to libpng, so
// the result does not depend on the machine's byte order. Writing unpacks into a buffer and hands
// it over whole; reading does the reverse in two libpng steps, header first, then pixels. Both
// report failure as the path followed by libpng's message.
bool WriteArgbPng(const std::string& path, const ArgbImage& image, std::string& error) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 4);
    for (const uint32_t pixel : image.pixels) {
        bytes.push_back(static_cast<uint8_t>(pixel >> 16));
        bytes.push_back(static_cast<uint8_t>(pixel >> 8));
        bytes.push_back(static_cast<uint8_t>(pixel));
        bytes.push_back(static_cast<uint8_t>(pixel >> 24));
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        return false;
    }
    return true;
}

bool ReadArgbPng(const std::string& path, ArgbImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = path + ": " + png.message;
        return false;
    }
    // Set between the two steps: reading the header fills in the file's own format, and
    // PNG_IMAGE_SIZE below computes from this one.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    // The caller's image is changed only from here on, after decoding has succeeded.
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.clear();
    image.pixels.reserve(bytes.size() / 4);
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        // Bytes 12 34 56 FF become 0xFF123456.
        image.pixels.push_back(static_cast<uint32_t>(bytes[i + 3]) << 24 |
                               static_cast<uint32_t>(bytes[i]) << 16 |
                               static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2]);
    }
    return true;
}
