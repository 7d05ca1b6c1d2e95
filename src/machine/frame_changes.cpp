// Changed spans per row and boxes apart, and the rectangles they make.
#include "machine/frame_changes.h"

#include <algorithm>

namespace {

int Pixels(const PictureArea& a) {
    return (a.maxX - a.minX + 1) * (a.maxY - a.minY + 1);
}

PictureArea Joined(const PictureArea& a, const PictureArea& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

// Two rectangles are drawn as one where that draws no more pixels than drawing both.
bool JoinsCheaply(const PictureArea& a, const PictureArea& b) {
    // Two 10x10 boxes side by side join, 200 pixels against 100 + 100; with one empty column
    // between them the joined box has 210 and they stay apart.
    return Pixels(Joined(a, b)) <= Pixels(a) + Pixels(b);
}

// Adds the rectangle to areas, joined with every one it joins cheaply.
template <typename Areas>
void AddJoining(Areas& areas, int& count, PictureArea area) {
    for (int i = 0; i < count;) {
        if (JoinsCheaply(areas[i], area)) {
            area = Joined(areas[i], area);
            // The last entry fills the gap, so the order of areas is not kept.
            areas[i] = areas[--count];
            // The grown rectangle may now join entries already passed over, so the search starts
            // again. Each join shortens the list by one, which ends the loop.
            i = 0;
        } else {
            ++i;
        }
    }
    // Needs a free slot at count: callers make room beforehand.
    areas[count++] = area;
}

// Rows index the arrays unchecked, so the area must already be clipped to the screen.
void MarkRows(FrameChanges& changes, const PictureArea& area) {
    for (int y = area.minY; y <= area.maxY; ++y) {
        changes.minX[y] = static_cast<int16_t>(std::min<int>(changes.minX[y], area.minX));
        changes.maxX[y] = static_cast<int16_t>(std::max<int>(changes.maxX[y], area.maxX));
    }
}

// The rectangle clipped to the screen; false when nothing of it is left.
bool Clipped(PictureArea& area) {
    area.minX = std::max(area.minX, 0);
    area.maxX = std::min(area.maxX, ScreenWidth - 1);
    area.minY = std::max(area.minY, 0);
    area.maxY = std::min(area.maxY, ScreenHeight - 1);
    return area.minX <= area.maxX && area.minY <= area.maxY;
}

void AddBox(FrameChanges& changes, const PictureArea& box) {
    if (changes.boxCount == MaxChangedBoxes) {
        // Full: the last box goes into the rows, which makes room.
        MarkRows(changes, changes.boxes[--changes.boxCount]);
    }
    AddJoining(changes.boxes, changes.boxCount, box);
}

} // namespace

void ClearChanges(FrameChanges& changes) {
    // An empty span, 320 to -1, is neutral to min and max: widening or merging it needs no special
    // case.
    changes.minX.fill(ScreenWidth);
    changes.maxX.fill(-1);
    changes.boxCount = 0;
}

void MarkChangedBox(FrameChanges& changes, int minX, int maxX, int minY, int maxY) {
    PictureArea box{minX, minY, maxX, maxY};
    if (Clipped(box)) {
        AddBox(changes, box);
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
    // The rows already cover the screen, so boxes would add nothing.
    changes.boxCount = 0;
}

void AddChanges(FrameChanges& into, const FrameChanges& from) {
    for (int y = 0; y < ScreenHeight; ++y) {
        into.minX[y] = std::min(into.minX[y], from.minX[y]);
        into.maxX[y] = std::max(into.maxX[y], from.maxX[y]);
    }
    for (int i = 0; i < from.boxCount; ++i) {
        // Boxes were clipped when first marked, so they go in without another check.
        AddBox(into, from.boxes[i]);
    }
}

bool AnyChanged(const FrameChanges& changes) {
    if (changes.boxCount > 0) {
        return true;
    }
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
        // The row is compared with the whole area so far, not just the row above: after spans
        // 10-20 and 18-40, a row 5-12 still joins, since the area spans 10-40. A row starting at
        // 41 would open a new one.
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
    int count = static_cast<int>(areas.size());
    // Room for every box in case none joins; the second resize cuts off what joining left unused.
    areas.resize(areas.size() + static_cast<size_t>(changes.boxCount));
    for (int i = 0; i < changes.boxCount; ++i) {
        AddJoining(areas, count, changes.boxes[i]);
    }
    areas.resize(static_cast<size_t>(count));
    return areas;
}
