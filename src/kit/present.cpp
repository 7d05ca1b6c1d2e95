// Presentation: the frame as the host shows it, with the mouse pointer composed over it the way
// the driver draws its graphics pointer (AND with the screen mask, then XOR with the cursor
// mask), presented only when something changed and no faster than the host's frame interval.
#include "kit/present.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "kit/host.h"
#include "kit/mouse.h"

namespace {

using Clock = std::chrono::steady_clock;

struct PresentationState {
    bool changed = false;
    Clock::time_point lastPresent{};
    Frame visible{};
};

PresentationState Presentation;

bool DisplayShowsFrames() {
    return GetVideoMode() == EgaVideoMode;
}

// The cap keeps a very long gap, such as one counted from the clock's epoch before the first
// present, from overflowing int.
int MillisecondsSinceLastPresent() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        Clock::now() - Presentation.lastPresent);
    return static_cast<int>(std::min<int64_t>(elapsed.count(), INT32_MAX));
}

} // namespace

void ComposeVisibleFrame(Frame& out) {
    out = ScreenFrame();
    const PointerView pointer = CurrentPointer();
    if (!pointer.shown) {
        return;
    }
    // The shape's corner may lie off screen: x 2 with xHot 5 gives left -3, so columns 0 to 2 are
    // skipped and column 3 lands on x 0.
    const int left = pointer.x - pointer.xHot;
    const int top = pointer.y - pointer.yHot;
    for (int row = 0; row < 16; ++row) {
        const int y = top + row;
        if (y < 0 || y >= ScreenHeight) {
            continue;
        }
        for (int col = 0; col < 16; ++col) {
            const int x = left + col;
            if (x < 0 || x >= ScreenWidth) {
                continue;
            }
            const int bit = 15 - col;
            // Each mask bit widens to all four colour bits. Screen and cursor bits 1,0 keep the
            // pixel, 0,0 give 0, 0,1 give 15, and 1,1 invert it, so 5 becomes 10.
            const uint8_t andMask = (pointer.masks[row] >> bit) & 1 ? 0x0F : 0x00;
            const uint8_t xorMask = (pointer.masks[16 + row] >> bit) & 1 ? 0x0F : 0x00;
            uint8_t& pixel = out[y * ScreenWidth + x];
            pixel = static_cast<uint8_t>((pixel & andMask) ^ xorMask);
        }
    }
}

void MarkDisplayChanged() {
    Presentation.changed = true;
}

void MoveHostPointerWhereTheProgramLeftIt() {
    int16_t x = 0;
    int16_t y = 0;
    if (TakeProgramPointerMove(x, y)) {
        ActiveHost().movePointer(x, y);
    }
}

// Ignores both the changed flag and the frame interval. In text mode it returns early, leaving a
// pending pointer move untaken and the flag set.
void PresentNow() {
    if (!DisplayShowsFrames()) {
        return;
    }
    MoveHostPointerWhereTheProgramLeftIt();
    ComposeVisibleFrame(Presentation.visible);
    ActiveHost().present(Presentation.visible);
    Presentation.changed = false;
    Presentation.lastPresent = Clock::now();
}

bool PresentIfDue() {
    if (!Presentation.changed || !DisplayShowsFrames()) {
        return false;
    }
    // The flag stays set here, so a later call presents the change once the interval has passed.
    if (MillisecondsSinceLastPresent() < ActiveHost().frameIntervalMs) {
        return false;
    }
    PresentNow();
    return true;
}

// -1 means nothing is pending, 0 that a present is due already. With an interval of 16 and 5 ms
// elapsed the result is 11.
int MillisecondsUntilPresentDue() {
    if (!Presentation.changed || !DisplayShowsFrames()) {
        return -1;
    }
    return std::max(0, ActiveHost().frameIntervalMs - MillisecondsSinceLastPresent());
}

void ResetPresentation() {
    Presentation = PresentationState{};
}
