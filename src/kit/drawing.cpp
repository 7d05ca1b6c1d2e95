// The kit's drawing operations on the emulated frame: current colour, graphics position and
// clipping region, lines, rectangles, points, the aspect-corrected circle and disc, and text in
// the 8x8 font. Left out: line styles, fill patterns, write modes other than replace, and any way
// to change the clipping region from the whole screen.
#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "font8x8.h"
#include "kit/kit.h"
#include "machine/ega_video.h"

namespace {

struct ClipRegion {
    int minX, minY, maxX, maxY;
};

struct DrawState {
    uint8_t color = 0;
    int16_t x = 0;
    int16_t y = 0;
    ClipRegion clip = {0, 0, ScreenWidth - 1, ScreenHeight - 1};
};

DrawState Draw;

// Radii past this would overflow the integer ellipse test; nothing on a 320x200 screen needs them.
constexpr int MaxRadius = 16383;

void PlotClipped(int x, int y) {
    if (x < Draw.clip.minX || x > Draw.clip.maxX || y < Draw.clip.minY || y > Draw.clip.maxY) {
        return;
    }
    PutFramePixel(x, y, Draw.color);
}

// Pixels at columns cx + from .. cx + to of row y, clipped.
void PlotSpan(int cx, int from, int to, int y) {
    const int left = std::max(cx + from, Draw.clip.minX);
    const int right = std::min(cx + to, Draw.clip.maxX);
    for (int x = left; x <= right; ++x) {
        PlotClipped(x, y);
    }
}

int64_t IntegerSqrt(int64_t value) {
    auto root = static_cast<int64_t>(std::sqrt(static_cast<long double>(value)));
    while (root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

// The ellipse is the set of pixel offsets (dx, dy) with
// (dx / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1, which puts its extreme pixels exactly at
// +-rx and +-ry. Gives the largest |dx| on row dy, or -1 when the row holds none.
int HalfWidth(int dy, int rx, int ry) {
    if (std::abs(dy) > ry) {
        return -1;
    }
    const int64_t a = int64_t(2 * rx + 1) * (2 * rx + 1);
    const int64_t b = int64_t(2 * ry + 1) * (2 * ry + 1);
    const int64_t rest = a * b - 4 * int64_t(dy) * dy * a;
    return static_cast<int>(IntegerSqrt(rest / (4 * b)));
}

// Calls drawRow(cx, y, dy, rx, ry) for each row of the ellipse around the graphics position
// that lies inside the clipping region.
template <typename RowDrawer>
void ForEachEllipseRow(int16_t r, RowDrawer drawRow) {
    if (r < 0) {
        return;
    }
    const int rx = std::min<int>(r, MaxRadius);
    const int ry = VerticalRadius(static_cast<int16_t>(rx));
    const int cx = Draw.x;
    const int cy = Draw.y;
    const int firstRow = std::max(-ry, Draw.clip.minY - cy);
    const int lastRow = std::min(ry, Draw.clip.maxY - cy);
    for (int dy = firstRow; dy <= lastRow; ++dy) {
        drawRow(cx, cy + dy, dy, rx, ry);
    }
}

} // namespace

void SetColor(int16_t color) {
    Draw.color = static_cast<uint8_t>(color & 0x0F);
}

void MoveTo(int16_t x, int16_t y) {
    Draw.x = x;
    Draw.y = y;
}

void DrawRel(int16_t dx, int16_t dy) {
    int x = Draw.x;
    int y = Draw.y;
    const int endX = x + dx;
    const int endY = y + dy;
    const int stepX = endX >= x ? 1 : -1;
    const int stepY = endY >= y ? 1 : -1;
    const int spanX = std::abs(endX - x);
    const int spanY = -std::abs(endY - y);
    int error = spanX + spanY;
    for (;;) {
        PlotClipped(x, y);
        if (x == endX && y == endY) {
            break;
        }
        const int twice = 2 * error;
        if (twice >= spanY) {
            error += spanY;
            x += stepX;
        }
        if (twice <= spanX) {
            error += spanX;
            y += stepY;
        }
    }
    Draw.x = static_cast<int16_t>(endX);
    Draw.y = static_cast<int16_t>(endY);
}

void FillRect(int16_t minX, int16_t maxX, int16_t minY, int16_t maxY) {
    const int left = std::max<int>(minX, 0);
    const int right = std::min<int>(maxX, ScreenWidth - 1);
    const int top = std::max<int>(minY, 0);
    const int bottom = std::min<int>(maxY, ScreenHeight - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            PutFramePixel(x, y, Draw.color);
        }
    }
}

void DrawPoint(int16_t x, int16_t y) {
    PlotClipped(x, y);
}

int16_t VerticalRadius(int16_t r) {
    return static_cast<int16_t>((5 * int(r) + 2) / 6);
}

void DrawCircle(int16_t r) {
    ForEachEllipseRow(r, [](int cx, int y, int dy, int rx, int ry) {
        // A pixel of the disc is on the outline when one of its four neighbours is not.
        const int width = HalfWidth(dy, rx, ry);
        const int inner = std::min(HalfWidth(dy - 1, rx, ry), HalfWidth(dy + 1, rx, ry)) + 1;
        const int from = std::min(inner, width);
        PlotSpan(cx, from, width, y);
        PlotSpan(cx, -width, -from, y);
    });
}

void FillCircle(int16_t r) {
    ForEachEllipseRow(r, [](int cx, int y, int dy, int rx, int ry) {
        const int width = HalfWidth(dy, rx, ry);
        PlotSpan(cx, -width, width, y);
    });
}

void DrawText(std::string_view text, int16_t n) {
    const int count = std::clamp<int>(n, 0, static_cast<int>(text.size()));
    const int top = Draw.y - 7;
    for (int i = 0; i < count; ++i) {
        const auto& rows = GlyphRows(static_cast<uint8_t>(text[i]));
        const int left = Draw.x + 8 * i;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (rows[row] & (0x80 >> col)) {
                    PlotClipped(left + col, top + row);
                }
            }
        }
    }
}

void ResetDrawing() {
    Draw = DrawState{};
}
