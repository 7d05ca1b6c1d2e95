// Changed spans per row, and the rectangles they make.
#include "machine/frame_changes.h"

#include <algorithm>

void ClearChanges(FrameChanges& changes) {
    changes.minX.fill(ScreenWidth);
    changes.maxX.fill(-1);
}

void MarkChanged(FrameChanges& changes, int minX, int maxX, int minY, int maxY) {
    minX = std::max(minX, 0);
    maxX = std::min(maxX, ScreenWidth - 1);
    minY = std::max(minY, 0);
    maxY = std::min(maxY, ScreenHeight - 1);
    if (minX > maxX) {
        return;
    }
    for (int y = minY; y <= maxY; ++y) {
        changes.minX[y] = static_cast<int16_t>(std::min<int>(changes.minX[y], minX));
        changes.maxX[y] = static_cast<int16_t>(std::max<int>(changes.maxX[y], maxX));
    }
}

FrameChanges AllChanged() {
    FrameChanges changes{};
    MarkAllChanged(changes);
    return changes;
}

void MarkAllChanged(FrameChanges& changes) {
    changes.minX.fill(0);
    changes.maxX.fill(ScreenWidth - 1);
}

void AddChanges(FrameChanges& into, const FrameChanges& from) {
    for (int y = 0; y < ScreenHeight; ++y) {
        into.minX[y] = std::min(into.minX[y], from.minX[y]);
        into.maxX[y] = std::max(into.maxX[y], from.maxX[y]);
    }
}

bool AnyChanged(const FrameChanges& changes) {
    for (int y = 0; y < ScreenHeight; ++y) {
        if (changes.minX[y] <= changes.maxX[y]) {
            return true;
        }
    }
    return false;
}

std::vector<PictureArea> ChangedAreas(const FrameChanges& changes) {
    std::vector<PictureArea> areas;
    bool open = false;
    for (int y = 0; y < ScreenHeight; ++y) {
        const int minX = changes.minX[y];
        const int maxX = changes.maxX[y];
        if (minX > maxX) {
            open = false;
            continue;
        }
        if (open && minX <= areas.back().maxX && maxX >= areas.back().minX) {
            PictureArea& area = areas.back();
            area.minX = std::min(area.minX, minX);
            area.maxX = std::max(area.maxX, maxX);
            area.maxY = y;
            continue;
        }
        areas.push_back({minX, y, maxX, y});
        open = true;
    }
    return areas;
}
