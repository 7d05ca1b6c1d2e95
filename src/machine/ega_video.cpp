// The EGA card's page and the changes made to it since they were last taken.
#include "machine/ega_video.h"

#include "machine/frame_changes.h"

namespace {

struct VideoState {
    bool graphics = false;
    Frame frame{};
    // Starts with the whole screen marked, so the first taking covers every pixel even if nothing
    // was drawn.
    FrameChanges changes = AllChanged();
};

VideoState Video;

} // namespace

void SetEgaGraphics(bool shown) {
    Video.graphics = shown;
    Video.frame.fill(0);
    MarkAllChanged(Video.changes);
}

bool EgaShowsGraphics() {
    return Video.graphics;
}

uint8_t ScreenPixel(int x, int y) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) {
        return 0;
    }
    return Video.frame[y * ScreenWidth + x];
}

const Frame& ScreenFrame() {
    return Video.frame;
}

void PutFramePixel(int x, int y, uint8_t color) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) {
        return;
    }
    Video.frame[y * ScreenWidth + x] = color & 0x0F;
    int16_t& minX = Video.changes.minX[y];
    int16_t& maxX = Video.changes.maxX[y];
    // A row's span only widens: writing columns 10 and 50 marks 10 to 50, the untouched ones
    // between included. In a cleared row, minX 320 and maxX -1 let the first pixel set both ends.
    minX = static_cast<int16_t>(x < minX ? x : minX);
    maxX = static_cast<int16_t>(x > maxX ? x : maxX);
}

void TakeFrameChanges(FrameChanges& changes) {
    changes = Video.changes;
    // Cleared after the copy, so the next taking holds only later writes.
    ClearChanges(Video.changes);
}

void ResetEgaVideo() {
    Video = VideoState{};
}
