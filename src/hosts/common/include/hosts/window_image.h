// The picture as a window shows it: an output of any size in pixels, the 320x200 frame sharply
// stretched into its largest 4:3 area and black bars around it. After the first whole drawing,
// each present redraws only the output pixels that the changed picture pixels take part in, which
// gives exactly the pixels a whole drawing would.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/picture_fit.h"
#include "hosts/sharp_stretch.h"
#include "machine/ega_video.h"
#include "machine/frame_changes.h"

struct WindowImage {
    int outW = 0;
    int outH = 0;
    PictureRect area{0, 0, 0, 0}; // where the picture lies in the output
    std::vector<StretchTap> xTaps;
    std::vector<StretchTap> yTaps;
    const PixelColours* colours = &ArgbColours;
};

// A rectangle of output pixels.
struct OutputRect {
    int x, y, w, h;
};

// Fits the picture to an output of outW by outH pixels, which takes colours as given.
void FitWindowImage(WindowImage& image, int outW, int outH,
                    const PixelColours& colours = ArgbColours);
// Draws the whole output, bars and picture, into pixels (0xAARRGGBB, pitchBytes per row).
void DrawWholeImage(const WindowImage& image, const Frame& frame, uint32_t* pixels, int pitchBytes);
// Draws only what the changes touch; gives the output rectangles it wrote.
std::vector<OutputRect> DrawChangedImage(const WindowImage& image, const Frame& frame,
                                         const FrameChanges& changes, uint32_t* pixels,
                                         int pitchBytes);
