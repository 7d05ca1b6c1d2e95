// Reading the headless frame in tests: pixels of one colour in a region, the pixels a
// text sets according to the kit's font, and bounding boxes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>

#include "font8x8.h"
#include "kit/kit.h"
#include "machine/ega_video.h"

using Pixels = std::set<std::pair<int, int>>;

struct Box {
    int minX, maxX, minY, maxY;
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "columns " << box.minX << " to " << box.maxX << ", rows " << box.minY << " to "
               << box.maxY;
}

// The pixels of the given colour inside the region, both ends included.
inline Pixels PixelsOfColor(uint8_t color, const Box& region) {
    Pixels found;
    for (int y = region.minY; y <= region.maxY; ++y) {
        for (int x = region.minX; x <= region.maxX; ++x) {
            if (ScreenPixel(x, y) == color) {
                found.insert({x, y});
            }
        }
    }
    return found;
}

// The pixels a text drawn at (x, y) sets: the bottom-left pixel of its first character at (x, y).
inline Pixels TextPixels(int x, int y, std::string_view text) {
    Pixels set;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto& rows = GlyphRows(static_cast<uint8_t>(text[i]));
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (rows[row] & (0x80 >> col)) {
                    set.insert({x + 8 * static_cast<int>(i) + col, y - 7 + row});
                }
            }
        }
    }
    return set;
}

// The pixels of the region whose colour is not the one expected(x, y) gives.
template <typename Expected>
Pixels Mismatches(const Box& region, Expected expected) {
    Pixels wrong;
    for (int y = region.minY; y <= region.maxY; ++y) {
        for (int x = region.minX; x <= region.maxX; ++x) {
            if (ScreenPixel(x, y) != expected(x, y)) {
                wrong.insert({x, y});
            }
        }
    }
    return wrong;
}

inline Pixels Minus(const Pixels& a, const Pixels& b) {
    Pixels rest;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(rest, rest.end()));
    return rest;
}

inline Box BoundsOf(const Pixels& pixels) {
    Box box{ScreenWidth, -1, ScreenHeight, -1};
    for (auto [x, y] : pixels) {
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    return box;
}

inline bool Within(const Box& inner, const Box& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
           inner.maxY <= outer.maxY;
}

inline void FillScreen(uint8_t color) {
    SetColor(color);
    FillRect(0, GetMaxX(), 0, GetMaxY());
}

// The frame positions where two frames differ.
inline Pixels FrameDifferences(const Frame& a, const Frame& b) {
    Pixels differ;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (a[y * ScreenWidth + x] != b[y * ScreenWidth + x]) {
                differ.insert({x, y});
            }
        }
    }
    return differ;
}
