// The picture stretched to any size with sharp pixels: each output pixel takes the colours of the
// picture pixels it covers, weighted by the area each covers, so that only an output pixel that
// two picture pixels share is a blend, and an edge between picture pixels that falls on an edge
// between output pixels blends nothing. Whole-number scales are nearest-neighbour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/ega_video.h"

// The 16 EGA colours as the words of an output's pixels.
using PixelColours = std::array<uint32_t, 16>;
// Opaque 0xAARRGGBB words, as SDL's window surfaces and most X11 visuals take them.
extern const PixelColours ArgbColours;
// Opaque words whose bytes in memory are R, G, B, A, as a canvas's image data takes them.
extern const PixelColours RgbaByteColours;

// One output pixel along one axis: the two picture pixels it is made of and the weight of the
// second, 0 to 256.
struct StretchTap {
    uint16_t first;
    uint16_t second;
    uint16_t weight;
};

std::vector<StretchTap> SharpStretchTaps(int pictureSize, int outputSize);
// Writes the frame in EGA colours into a block of xTaps.size() by yTaps.size() pixels,
// pitchBytes apart from row to row.
void SharpStretchFrame(const Frame& frame, const std::vector<StretchTap>& xTaps,
                       const std::vector<StretchTap>& yTaps, uint32_t* out, int pitchBytes,
                       const PixelColours& colours = ArgbColours);

// A block of output pixels, both ends included.
struct OutputSpan {
    int first, last;
};
// The output pixels along one axis that picture pixels first to last take part in.
OutputSpan OutputSpanOf(const std::vector<StretchTap>& taps, int first, int last);
// Writes only the output pixels of columns xs and rows ys; out is still the block's top left.
void SharpStretchPart(const Frame& frame, const std::vector<StretchTap>& xTaps,
                      const std::vector<StretchTap>& yTaps, OutputSpan xs, OutputSpan ys,
                      uint32_t* out, int pitchBytes, const PixelColours& colours = ArgbColours);
