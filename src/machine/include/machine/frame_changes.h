// What changed on the screen since it was last shown: for each row of the 320x200 frame the span
// of columns written, and the rectangles those spans make. Drawing marks the pixels it writes,
// the pointer its old and new box, a mode change the whole screen; a host redraws only these.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/ega_video.h"

struct FrameChanges {
    // Row y changed from column minX[y] to maxX[y]; minX > maxX where it did not.
    std::array<int16_t, ScreenHeight> minX;
    std::array<int16_t, ScreenHeight> maxX;
};

// A rectangle of picture pixels, both ends included.
struct PictureArea {
    int minX, minY, maxX, maxY;
};

void ClearChanges(FrameChanges& changes);
// Every pixel changed: what a new page or a new display needs.
FrameChanges AllChanged();
// Marks the rectangle, clipped to the screen.
void MarkChanged(FrameChanges& changes, int minX, int maxX, int minY, int maxY);
void MarkAllChanged(FrameChanges& changes);
void AddChanges(FrameChanges& into, const FrameChanges& from);
bool AnyChanged(const FrameChanges& changes);
// Rectangles that cover every changed pixel: runs of changed rows, each as wide as its widest
// row, split where the columns of two neighbouring rows do not overlap.
std::vector<PictureArea> ChangedAreas(const FrameChanges& changes);
