// The driver's pointer shape drawn as the image the page gives the browser's own pointer over the
// canvas, so that a move of the mouse changes no pixel of the canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/picture_fit.h"

// The driver's pointer shape the page shows as the browser's own pointer.
struct PagePointer {
    bool visible = false;
    uint16_t masks[32] = {};
    int16_t xHot = 0;
    int16_t yHot = 0;
};

// The image in the display's pixels (bytes R, G, B, A), its hot spot in CSS pixels.
struct PointerImage {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    int xHot = 0;
    int yHot = 0;
};

// The pointer over a canvas of css CSS pixels, ratio display pixels to a CSS pixel: one picture
// pixel as large as the canvas's, within what browsers take.
PointerImage PointerImageOf(const PagePointer& pointer, PictureSize css, double ratio);
