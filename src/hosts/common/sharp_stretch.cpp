// Sharp stretching of the 320x200 frame, computed per axis once for each output size.
#include "hosts/sharp_stretch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/palette.h"

namespace {

constexpr PixelColours ColoursOf(bool rgbaBytes) {
    PixelColours colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t rgb = EgaPalette[i];
        const uint32_t bgr = (rgb & 0x00FF00u) | (rgb >> 16 & 0xFFu) | (rgb & 0xFFu) << 16;
        colours[i] = 0xFF000000u | (rgbaBytes ? bgr : rgb);
    }
    return colours;
}

} // namespace

const PixelColours ArgbColours = ColoursOf(false);
const PixelColours RgbaByteColours = ColoursOf(true);

namespace {

// Channel by channel, so the order of the bytes in a word does not matter.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
    if (weight == 0) {
        return a;
    }
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
    return 0xFF000000u | redBlue | green;
}

// Output columns xs of one picture row, filtered along x; line holds every output column.
void FilterRow(const Frame& frame, int row, const std::vector<StretchTap>& xTaps, OutputSpan xs,
               const PixelColours& colours, std::vector<uint32_t>& line) {
    const uint8_t* source = &frame[static_cast<size_t>(row) * ScreenWidth];
    for (auto x = static_cast<size_t>(xs.first); x <= static_cast<size_t>(xs.last); ++x) {
        const StretchTap& tap = xTaps[x];
        line[x] = Blend(colours[source[tap.first] & 0x0F], colours[source[tap.second] & 0x0F],
                        tap.weight);
    }
}

} // namespace

std::vector<StretchTap> SharpStretchTaps(int pictureSize, int outputSize) {
    std::vector<StretchTap> taps(static_cast<size_t>(std::max(outputSize, 0)));
    for (int out = 0; out < outputSize; ++out) {
        StretchTap& tap = taps[static_cast<size_t>(out)];
        // In units of 1 / outputSize picture pixels, exactly: the output pixel covers picture
        // positions start to end. A picture pixel's edge inside it splits it between two.
        const int64_t start = int64_t{out} * pictureSize;
        const int64_t end = start + pictureSize;
        if (outputSize < pictureSize) {
            // Made smaller: the picture pixel under the output pixel's centre.
            tap.first = tap.second = static_cast<uint16_t>((start + end) / 2 / outputSize);
            tap.weight = 0;
            continue;
        }
        const int64_t first = start / outputSize;
        const int64_t edge = (first + 1) * outputSize;
        tap.first = tap.second = static_cast<uint16_t>(first);
        tap.weight = 0;
        if (end > edge && first + 1 < pictureSize) {
            // The second pixel's share of the area, rounded to the nearest 256th.
            const auto weight =
                static_cast<uint16_t>(((end - edge) * 256 + pictureSize / 2) / pictureSize);
            if (weight == 256) {
                tap.first = tap.second = static_cast<uint16_t>(first + 1);
            } else if (weight > 0) {
                tap.second = static_cast<uint16_t>(first + 1);
                tap.weight = weight;
            }
        }
    }
    return taps;
}

void SharpStretchFrame(const Frame& frame, const std::vector<StretchTap>& xTaps,
                       const std::vector<StretchTap>& yTaps, uint32_t* out, int pitchBytes,
                       const PixelColours& colours) {
    SharpStretchPart(frame, xTaps, yTaps, {0, static_cast<int>(xTaps.size()) - 1},
                     {0, static_cast<int>(yTaps.size()) - 1}, out, pitchBytes, colours);
}

OutputSpan OutputSpanOf(const std::vector<StretchTap>& taps, int first, int last) {
    // Both picture pixels of a tap grow with the output pixel, so the span is one run.
    const auto begins =
        std::partition_point(taps.begin(), taps.end(), [first](const StretchTap& t) {
            return std::max(t.first, t.second) < first;
        });
    const auto ends = std::partition_point(begins, taps.end(), [last](const StretchTap& t) {
        return std::min(t.first, t.second) <= last;
    });
    return {static_cast<int>(begins - taps.begin()), static_cast<int>(ends - taps.begin()) - 1};
}

void SharpStretchPart(const Frame& frame, const std::vector<StretchTap>& xTaps,
                      const std::vector<StretchTap>& yTaps, OutputSpan xs, OutputSpan ys,
                      uint32_t* out, int pitchBytes, const PixelColours& colours) {
    xs.first = std::max(xs.first, 0);
    xs.last = std::min(xs.last, static_cast<int>(xTaps.size()) - 1);
    ys.first = std::max(ys.first, 0);
    ys.last = std::min(ys.last, static_cast<int>(yTaps.size()) - 1);
    if (xs.first > xs.last || ys.first > ys.last) {
        return;
    }
    std::vector<uint32_t> upper(xTaps.size());
    std::vector<uint32_t> lower(xTaps.size());
    int upperRow = -1;
    int lowerRow = -1;
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    const size_t width = static_cast<size_t>(xs.last - xs.first + 1);
    for (int y = ys.first; y <= ys.last; ++y) {
        const StretchTap& tap = yTaps[static_cast<size_t>(y)];
        if (upperRow != tap.first) {
            if (lowerRow == tap.first) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                FilterRow(frame, tap.first, xTaps, xs, colours, upper);
                upperRow = tap.first;
            }
        }
        auto* row = reinterpret_cast<uint32_t*>(bytes + static_cast<ptrdiff_t>(y) * pitchBytes);
        if (tap.weight == 0) {
            std::memcpy(row + xs.first, upper.data() + xs.first, width * sizeof(uint32_t));
            continue;
        }
        if (lowerRow != tap.second) {
            FilterRow(frame, tap.second, xTaps, xs, colours, lower);
            lowerRow = tap.second;
        }
        for (int x = xs.first; x <= xs.last; ++x) {
            row[x] =
                Blend(upper[static_cast<size_t>(x)], lower[static_cast<size_t>(x)], tap.weight);
        }
    }
}
