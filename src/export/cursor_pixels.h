// What the cursor file writers share: the cell under a pixel of the scaled shape, its colour where
// no pixel inverts, and the bytes of numbers in either order.
#pragma once

#include <cstdint>
#include <string>

#include "model/cursor_model.h"
#include "model/shape.h"

// The cell under pixel (x, y) of the shape scaled to size x size.
CellColor CellAtPixel(const Shape& shape, int size, int x, int y);
// 0xAARRGGBB: Black and Invert opaque black, White opaque white, Transp fully transparent.
uint32_t OpaqueArgb(CellColor cell);

void PutLittle16(std::string& bytes, uint32_t value);
void PutLittle32(std::string& bytes, uint32_t value);
void PutBig32(std::string& bytes, uint32_t value);
