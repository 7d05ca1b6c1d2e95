// The window's icon, drawn from the same 32-pixel character art as the installed icons
// (data/icons/icon-32.txt, built into the program), at twice that size.
#pragma once

#include <cstdint>
#include <vector>

// The art's text, generated from the art file at build time.
extern const char WindowIconArt[];

struct WindowIconImage {
    int size = 0;               // width and height in pixels; 0 when the art does not parse
    std::vector<uint32_t> argb; // 0xAARRGGBB, row by row from the top left
};

WindowIconImage WindowIcon();
