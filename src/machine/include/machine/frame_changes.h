// What changed on the screen since it was last shown: for each row of the 320x200 frame the span
// of columns written, a few boxes kept apart from the rows, and the rectangles these make.
// Drawing marks the pixels it writes, the pointer its old and new box, a mode change the whole
// screen; a host redraws only these. The boxes stay apart so that a pointer that jumps sideways
// costs its two boxes, not the whole strip between them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/ega_video.h"

// A rectangle of picture pixels, both ends included.
struct PictureArea {
    int minX, minY, maxX, maxY;
};

// More boxes than this between two presents go into the rows.
constexpr int MaxChangedBoxes = 4;

struct FrameChanges {
    // Row y changed from column minX[y] to maxX[y]; minX > maxX where it did not.
    std::array<int16_t, ScreenHeight> minX;
    std::array<int16_t, ScreenHeight> maxX;
    std::array<PictureArea, MaxChangedBoxes> boxes;
    int boxCount;
};

void ClearChanges(FrameChanges& changes);
// Every pixel changed: what a new page or a new display needs.
FrameChanges AllChanged();
// Marks the rectangle as a box of its own, clipped to the screen; one that overlaps a box already
// marked so much that both together cost no more than apart joins it.
void MarkChangedBox(FrameChanges& changes, int minX, int maxX, int minY, int maxY);
void MarkAllChanged(FrameChanges& changes);
void AddChanges(FrameChanges& into, const FrameChanges& from);
bool AnyChanged(const FrameChanges& changes);
// Rectangles that cover every changed pixel: runs of changed rows, each as wide as its widest
// row, split where the columns of two neighbouring rows do not overlap; then the boxes, each
// joined with a rectangle it overlaps where both together cost no more than apart.
std::vector<PictureArea> ChangedAreas(const FrameChanges& changes);
