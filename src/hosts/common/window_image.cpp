// Whole and partial drawing of the window's picture.
#include "hosts/window_image.h"

#include <cstddef>

namespace {

// The row offset is counted in bytes, because a row's pitch need not equal its visible width;
// area.x is then added in whole pixels. The stretching functions count rows and columns from this
// point.
uint32_t* PictureOrigin(const WindowImage& image, uint32_t* pixels, int pitchBytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                       static_cast<ptrdiff_t>(image.area.y) * pitchBytes) +
           image.area.x;
}

// A width or height of zero or less writes nothing, so callers need not check whether a bar
// exists.
void FillBlack(uint32_t black, uint32_t* pixels, int pitchBytes, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                                 static_cast<ptrdiff_t>(row) * pitchBytes);
        for (int col = x; col < x + w; ++col) {
            line[col] = black;
        }
    }
}

} // namespace

// Must run before the first drawing and again whenever the output's size changes, since the area
// and both tap lists belong to one size. Only the address of colours is kept, so the table must
// outlive its use by the image.
void FitWindowImage(WindowImage& image, int outW, int outH, const PixelColours& colours) {
    image.colours = &colours;
    image.outW = outW;
    image.outH = outH;
    image.area = FitPicture(outW, outH);
    image.xTaps = SharpStretchTaps(ScreenWidth, image.area.w);
    image.yTaps = SharpStretchTaps(ScreenHeight, image.area.h);
}

void DrawWholeImage(const WindowImage& image, const Frame& frame, uint32_t* pixels,
                    int pitchBytes) {
    const PictureRect& a = image.area;
    // The top and bottom bars take the full width, the side bars only the picture's rows. In an
    // output of 800x480 the picture is 640x480 at x 80, so the first two are empty and the sides
    // are 80 wide each.
    FillBlack((*image.colours)[0], pixels, pitchBytes, 0, 0, image.outW, a.y);
    FillBlack((*image.colours)[0], pixels, pitchBytes, 0, a.y + a.h, image.outW,
              image.outH - a.y - a.h);
    FillBlack((*image.colours)[0], pixels, pitchBytes, 0, a.y, a.x, a.h);
    FillBlack((*image.colours)[0], pixels, pitchBytes, a.x + a.w, a.y, image.outW - a.x - a.w, a.h);
    SharpStretchFrame(frame, image.xTaps, image.yTaps, PictureOrigin(image, pixels, pitchBytes),
                      pitchBytes, *image.colours);
}

// The pixels must still hold the previous drawing made with the same fit: the bars and all
// unchanged pixels are left as they are.
std::vector<OutputRect> DrawChangedImage(const WindowImage& image, const Frame& frame,
                                         const FrameChanges& changes, uint32_t* pixels,
                                         int pitchBytes) {
    std::vector<OutputRect> drawn;
    uint32_t* origin = PictureOrigin(image, pixels, pitchBytes);
    for (const PictureArea& changed : ChangedAreas(changes)) {
        const OutputSpan xs = OutputSpanOf(image.xTaps, changed.minX, changed.maxX);
        const OutputSpan ys = OutputSpanOf(image.yTaps, changed.minY, changed.maxY);
        // In an output smaller than the picture, some picture pixels take part in no output pixel,
        // and their span comes back empty.
        if (xs.first > xs.last || ys.first > ys.last) {
            continue;
        }
        SharpStretchPart(frame, image.xTaps, image.yTaps, xs, ys, origin, pitchBytes,
                         *image.colours);
        // Spans count from the picture's corner and include both ends, hence the area's offset and
        // the + 1.
        drawn.push_back({image.area.x + xs.first, image.area.y + ys.first, xs.last - xs.first + 1,
                         ys.last - ys.first + 1});
    }
    return drawn;
}
