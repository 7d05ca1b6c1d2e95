// Emulated EGA video state: the BIOS mode number and one 320x200 page of 4-bit colour indices.
// Text modes are not emulated beyond their number.
#include "kit/video.h"

#include "kit/draw.h"
#include "kit/frame_changes.h"
#include "kit/host.h"
#include "kit/mouse.h"

namespace {

struct VideoState {
    int16_t mode = TextVideoMode;
    Frame frame{};
    FrameChanges changes{};
};

VideoState NewVideo() {
    VideoState video;
    MarkAllChanged(video.changes);
    return video;
}

VideoState Video = NewVideo();

bool IsGraphicsMode(int16_t mode) {
    return mode == EgaVideoMode;
}

} // namespace

int16_t GetVideoMode() {
    return Video.mode;
}

int16_t TestVideoMode(int16_t mode, int16_t pages) {
    if (pages != 1) {
        return 0;
    }
    if (mode == TextVideoMode) {
        return 1;
    }
    if (mode == EgaVideoMode) {
        return ActiveHost().canShowGraphics() ? 1 : 0;
    }
    return 0;
}

void SetVideoMode(int16_t mode) {
    const bool wasGraphics = IsGraphicsMode(Video.mode);
    // A display that cannot open after all refuses the mode, as an adapter refuses one it lacks:
    // the mode in force stays and nothing changes.
    if (IsGraphicsMode(mode) && !wasGraphics && !ActiveHost().openDisplay()) {
        return;
    }
    if (!IsGraphicsMode(mode) && wasGraphics) {
        ActiveHost().closeDisplay();
    }
    Video.mode = mode;
    Video.frame.fill(0);
    MarkAllChanged(Video.changes);
    ResetDrawing();
    MouseForget();
}

void ResetText() {}

int16_t GetMaxX() {
    return ScreenWidth - 1;
}

int16_t GetMaxY() {
    return ScreenHeight - 1;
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
    minX = static_cast<int16_t>(x < minX ? x : minX);
    maxX = static_cast<int16_t>(x > maxX ? x : maxX);
}

void ResetVideo() {
    Video = NewVideo();
}

void TakeFrameChanges(FrameChanges& changes) {
    changes = Video.changes;
    ClearChanges(Video.changes);
}
