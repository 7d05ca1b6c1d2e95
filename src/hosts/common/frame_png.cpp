// Frames as PNG files: a frame of EGA colour indices becomes an 8-bit RGB image in the standard
// palette, and such an image becomes indices again. This is the picture a user would see on the
// display, kept for golden-image tests and screen renders. Left out: palette PNGs on writing (RGB
// is what image viewers and diff tools take most readily) and any colour near, but not exactly
// on, a palette entry on reading.
#include "hosts/frame_png.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/palette.h"

namespace {

constexpr int BytesPerPixel = 3;
constexpr int RowStride = ScreenWidth * BytesPerPixel;

// The palette index of an RGB colour, or -1 when the palette does not hold it.
int PaletteIndexOf(uint32_t rgb) {
    for (std::size_t index = 0; index < EgaPalette.size(); ++index) {
        if (EgaPalette[index] == rgb) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

png_image BlankImage() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

} // namespace

bool WriteFramePng(const std::string& path, const Frame& frame) {
    std::vector<uint8_t> pixels(frame.size() * BytesPerPixel);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const uint32_t rgb = EgaPalette[frame[i] & 0x0F];
        pixels[i * BytesPerPixel + 0] = static_cast<uint8_t>(rgb >> 16);
        pixels[i * BytesPerPixel + 1] = static_cast<uint8_t>(rgb >> 8);
        pixels[i * BytesPerPixel + 2] = static_cast<uint8_t>(rgb);
    }
    png_image image = BlankImage();
    image.width = ScreenWidth;
    image.height = ScreenHeight;
    image.format = PNG_FORMAT_RGB;
    const int written =
        png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), RowStride, nullptr);
    png_image_free(&image);
    return written != 0;
}

bool ReadFramePng(const std::string& path, Frame& frame) {
    png_image image = BlankImage();
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    if (image.width != ScreenWidth || image.height != ScreenHeight) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    // A transparent pixel is composited onto this buffer's black, which the palette holds.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(RowStride) * ScreenHeight);
    if (png_image_finish_read(&image, nullptr, pixels.data(), RowStride, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    Frame indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const uint32_t rgb = (uint32_t{pixels[i * BytesPerPixel]} << 16) |
                             (uint32_t{pixels[i * BytesPerPixel + 1]} << 8) |
                             pixels[i * BytesPerPixel + 2];
        const int index = PaletteIndexOf(rgb);
        if (index < 0) {
            return false;
        }
        indices[i] = static_cast<uint8_t>(index);
    }
    frame = indices;
    return true;
}
