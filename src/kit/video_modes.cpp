// The kit's video-mode calls: the BIOS mode number, and which of the two modes shows the EGA's
// graphics page.
#include "kit/kit.h"

#include "drawing.h"
#include "machine/display.h"
#include "machine/ega_video.h"
#include "video_modes.h"

namespace {

int16_t VideoMode = TextVideoMode;

} // namespace

int16_t GetVideoMode() {
    return VideoMode;
}

int16_t TestVideoMode(int16_t mode, int16_t pages) {
    if (pages != 1) {
        return 0;
    }
    if (mode == TextVideoMode) {
        return 1;
    }
    if (mode == EgaVideoMode) {
        return DisplayCanShowGraphics() ? 1 : 0;
    }
    return 0;
}

void SetVideoMode(int16_t mode) {
    // A display that cannot open after all refuses the mode, as an adapter refuses one it lacks:
    // the mode in force stays and nothing changes.
    if (!SwitchDisplay(mode == EgaVideoMode)) {
        return;
    }
    VideoMode = mode;
    ResetDrawing();
}

void ResetText() {}

int16_t GetMaxX() {
    return ScreenWidth - 1;
}

int16_t GetMaxY() {
    return ScreenHeight - 1;
}

void ResetVideoModes() {
    VideoMode = TextVideoMode;
}
