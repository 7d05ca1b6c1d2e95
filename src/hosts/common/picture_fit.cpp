// The geometry of the picture in a window: its 4:3 area and the mapping between output points
// and picture pixels.
#include "hosts/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "machine/ega_video.h"

namespace {

constexpr int AspectWidth = SmallestPicture.w;
constexpr int AspectHeight = SmallestPicture.h;
constexpr double DesktopShare = 0.85;

} // namespace

PictureSize PictureSizeFor(int roomW, int roomH) {
    const int factor = std::min(roomW / AspectWidth, roomH / AspectHeight);
    // Integer division drops any part multiple: a room of 1000x700 gives min(3, 2) = 2, so
    // 640x480.
    if (factor >= 1) {
        return {AspectWidth * factor, AspectHeight * factor};
    }
    const PictureRect area = FitPicture(roomW, roomH);
    return {area.w, area.h};
}

PictureSize FirstWindowSize(int usableW, int usableH) {
    const PictureSize size = PictureSizeFor(static_cast<int>(usableW * DesktopShare),
                                            static_cast<int>(usableH * DesktopShare));
    // Testing the width is enough: whole multiples are at least 320x240, and a fitted area that
    // had no room for one comes out narrower than 320, as 1000x239 gives 319x239.
    return size.w >= SmallestPicture.w ? size : SmallestPicture;
}

PictureRect FitPicture(int outW, int outH) {
    // An output of zero or negative size counts as one pixel, so the area never has a zero side
    // for PicturePixelAt to divide by.
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    int w = outW;
    int h = (outW * AspectHeight + AspectWidth / 2) / AspectWidth;
    if (h > outH) {
        h = outH;
        w = std::min(outW, (outH * AspectWidth + AspectHeight / 2) / AspectHeight);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

bool PicturePixelAt(const PictureRect& area, double outX, double outY, int& x, int& y) {
    const double fx = (outX - area.x) * ScreenWidth / area.w;
    const double fy = (outY - area.y) * ScreenHeight / area.h;
    const bool inside = fx >= 0 && fy >= 0 && fx < ScreenWidth && fy < ScreenHeight;
    // Points on the bars still give the nearest picture pixel; only the result, taken before
    // clamping, tells them apart.
    x = std::clamp(static_cast<int>(std::floor(fx)), 0, ScreenWidth - 1);
    y = std::clamp(static_cast<int>(std::floor(fy)), 0, ScreenHeight - 1);
    return inside;
}

void OutputPointOf(const PictureRect& area, int x, int y, double& outX, double& outY) {
    // The half pixel aims at the centre, so PicturePixelAt maps the point back: in an area 640
    // wide at x 0, pixel 10 gives 21, and 21 gives 10.
    outX = area.x + (x + 0.5) * area.w / ScreenWidth;
    outY = area.y + (y + 0.5) * area.h / ScreenHeight;
}
