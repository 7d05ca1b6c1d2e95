#include "pointer_image.h"

#include <algorithm>
#include <cmath>

#include "hosts/sharp_stretch.h"
#include "machine/ega_video.h"

namespace {

// The largest pointer image browsers take, in CSS pixels each way.
constexpr double LargestPointer = 128;

// The pixel of a pointer image for the shape's cell (col, row), which may lie off its 16 x 16
// box when the hot spot does: the screen-mask bit clear gives black or white by the cursor-mask
// bit, set (and the cursor-mask bit clear) leaves the picture under it.
uint32_t PointerPixel(const PagePointer& pointer, int col, int row) {
    if (col < 0 || col > 15 || row < 0 || row > 15) {
        return 0;
    }
    const int bit = 15 - col;
    if (((pointer.masks[row] >> bit) & 1) != 0) {
        return 0;
    }
    return RgbaByteColours[((pointer.masks[16 + row] >> bit) & 1) != 0 ? 15 : 0];
}

} // namespace

// The image spans the shape's box and its hot spot. It is drawn in the display's pixels,
// nearest-neighbour, so that no pixel of it is a blend.
PointerImage PointerImageOf(const PagePointer& pointer, PictureSize css, double ratio) {
    const int left = std::min<int>(0, pointer.xHot);
    const int top = std::min<int>(0, pointer.yHot);
    const int cols = std::max<int>(16, pointer.xHot + 1) - left;
    const int rows = std::max<int>(16, pointer.yHot + 1) - top;
    const double xScale =
        ratio * std::min(css.w / static_cast<double>(ScreenWidth), LargestPointer / cols);
    const double yScale =
        ratio * std::min(css.h / static_cast<double>(ScreenHeight), LargestPointer / rows);
    const int largest = std::max(1, static_cast<int>(LargestPointer * ratio));
    PointerImage image;
    const int w = std::clamp(static_cast<int>(std::lround(cols * xScale)), 1, largest);
    const int h = std::clamp(static_cast<int>(std::lround(rows * yScale)), 1, largest);
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int row = top + std::min(rows - 1, static_cast<int>((y + 0.5) / yScale));
        for (int x = 0; x < w; ++x) {
            const int col = left + std::min(cols - 1, static_cast<int>((x + 0.5) / xScale));
            image.pixels[static_cast<size_t>(y) * w + x] = PointerPixel(pointer, col, row);
        }
    }
    image.xHot = std::min(static_cast<int>((w - 1) / ratio),
                          static_cast<int>((pointer.xHot - left + 0.5) * xScale / ratio));
    image.yHot = std::min(static_cast<int>((h - 1) / ratio),
                          static_cast<int>((pointer.yHot - top + 0.5) * yScale / ratio));
    return image;
}
