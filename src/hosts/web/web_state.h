// What the web host holds of the page during a run, shared by its files: the host table
// (web_host.cpp), the page's events (page_events.cpp) and the key filter (key_filter.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/picture_fit.h"
#include "hosts/window_image.h"
#include "machine/ega_video.h"
#include "pointer_image.h"

struct WebState {
    bool displayOpen = false;
    unsigned heldButtons = 0;
    double lastYield = 0;
    WindowImage image;            // the picture in the canvas's pixels
    std::vector<uint32_t> pixels; // the canvas's pixels, bytes R, G, B, A
    Frame shown{};
    bool hasFrame = false;
    bool readsText = false; // the page was told the program reads typed text
    PictureSize css{};      // the canvas's size in CSS pixels
    PagePointer pointer;
};

extern WebState Web;
