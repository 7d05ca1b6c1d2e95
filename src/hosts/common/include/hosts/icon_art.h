// Icon pixel art kept as character art: one character per pixel, each naming an EGA colour or
// transparency, so the icons can be drawn and reviewed in a text editor and rebuilt at any time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A square image of EGA colour indices; NoColor marks a transparent pixel.
struct IconArt {
    int size = 0;
    std::vector<int> pixels; // row by row from the top left
};

constexpr int NoColor = -1;

// The colour a character stands for, or NoColor for '.', or -2 for a character with no meaning.
int ArtCharColor(char ch);

// Reads the art: lines starting with '#' and empty lines are comments; every other line is one
// row. False, with the reason in error, unless the rows form a square of known characters.
bool ParseIconArt(std::string_view text, IconArt& art, std::string& error);

// Each pixel becomes a factor x factor block.
IconArt ScaleIconArt(const IconArt& art, int factor);

// The pixels as 0xAARRGGBB in the EGA palette, transparent pixels as 0.
std::vector<uint32_t> IconArtToArgb(const IconArt& art);
