// One of a cursor file's images made the 16 x 16 grid and its hot spot.
#pragma once

#include <string_view>

#include "cursor_image.h"
#include "import/source_reader.h"

// Picks the image: the one of 16 x 16 pixels; else the smallest square whole multiple of 16,
// each block of pixels one cell; else the one nearest 16 x 16 in size. Each cell takes the pixel
// at its centre, and is exact when every pixel under it has one colour and that colour is exact.
// Fills content's masks and hot spot (the cell under the file's hot spot pixel), and its note:
// a line with the count of approximated cells when there are any, and one with the frames left
// when the image is the first of an animation. images holds at least one.
void GridFromImages(const CursorImages& images, std::string_view fileName, SourceContent& content);
