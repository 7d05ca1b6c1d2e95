// Presentation: the frame as the host shows it, with the mouse pointer composed over it the way
// the driver draws its graphics pointer (AND with the screen mask, then XOR with the cursor
// mask). A present hands the host the rectangles that changed since the last one: the pixels
// drawing wrote, and the pointer's old and new box when it moved, changed, or was left out or
// put back because the host's own pointer left the picture or came back. It happens only when
// something changed, and at most once per frame interval, counted from when the last one was due.
// A host that shows the pointer as its own is told its shape instead, and the frames leave it out.
#include "machine/presentation.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "machine/ega_video.h"
#include "machine/frame_changes.h"
#include "machine/host.h"
#include "machine/mouse_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

struct PresentationState {
    Clock::time_point lastPresent{};
    PointerView shownPointer{};          // as the last present composed it
    PointerView hostPointer{};           // as the host was last told to show it as its own
    FrameChanges changes = AllChanged(); // taken from the frame, not yet shown
    Frame visible{};
    bool hostPointerOnPicture = true;
};

PresentationState Presentation;

bool DisplayShowsFrames() {
    return EgaShowsGraphics();
}

// Screen-mask and cursor-mask bits both set: the pixel under it is inverted.
bool Inverts(const uint16_t (&masks)[32]) {
    for (int row = 0; row < 16; ++row) {
        if ((masks[row] & masks[16 + row]) != 0) {
            return true;
        }
    }
    return false;
}

bool HostShowsShape(const PointerView& pointer) {
    return ActiveHost().showPointerShape != nullptr && !Inverts(pointer.masks);
}

// The driver's pointer as the frames are to show it.
PointerView ShownPointer() {
    PointerView pointer = CurrentPointer();
    pointer.shown = pointer.shown && Presentation.hostPointerOnPicture && !HostShowsShape(pointer);
    return pointer;
}

// The driver's pointer as the host is to show it as its own, which it places itself.
PointerView HostPointer() {
    PointerView pointer = CurrentPointer();
    pointer.shown = pointer.shown && HostShowsShape(pointer);
    pointer.x = 0;
    pointer.y = 0;
    return pointer;
}

bool SameLook(const PointerView& a, const PointerView& b) {
    if (a.shown != b.shown) {
        return false;
    }
    return !a.shown || (a.x == b.x && a.y == b.y && a.xHot == b.xHot && a.yHot == b.yHot &&
                        std::memcmp(a.masks, b.masks, sizeof a.masks) == 0);
}

void MarkPointerBox(FrameChanges& changes, const PointerView& pointer) {
    if (pointer.shown) {
        const int left = pointer.x - pointer.xHot;
        const int top = pointer.y - pointer.yHot;
        MarkChangedBox(changes, left, left + 15, top, top + 15);
    }
}

// Gathers what drawing changed since the last present; true when anything is to be shown. The
// pointer's boxes are marked only by the present, so places it passed between two presents and
// never showed at cost nothing.
bool CollectChanges() {
    FrameChanges drawn;
    TakeFrameChanges(drawn);
    AddChanges(Presentation.changes, drawn);
    return AnyChanged(Presentation.changes) ||
           !SameLook(ShownPointer(), Presentation.shownPointer) ||
           !SameLook(HostPointer(), Presentation.hostPointer);
}

void TellHostPointer() {
    const PointerView pointer = HostPointer();
    if (!SameLook(pointer, Presentation.hostPointer)) {
        ActiveHost().showPointerShape(pointer.masks, pointer.xHot, pointer.yHot, pointer.shown);
        Presentation.hostPointer = pointer;
    }
}

void MarkPointerChange() {
    const PointerView pointer = ShownPointer();
    if (!SameLook(pointer, Presentation.shownPointer)) {
        MarkPointerBox(Presentation.changes, Presentation.shownPointer);
        MarkPointerBox(Presentation.changes, pointer);
        Presentation.shownPointer = pointer;
    }
}

int MillisecondsSinceLastPresent() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        Clock::now() - Presentation.lastPresent);
    return static_cast<int>(std::min<int64_t>(elapsed.count(), INT32_MAX));
}

} // namespace

void ComposeVisibleFrame(Frame& out) {
    out = ScreenFrame();
    const PointerView pointer = ShownPointer();
    if (!pointer.shown) {
        return;
    }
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
            const uint8_t andMask = (pointer.masks[row] >> bit) & 1 ? 0x0F : 0x00;
            const uint8_t xorMask = (pointer.masks[16 + row] >> bit) & 1 ? 0x0F : 0x00;
            uint8_t& pixel = out[y * ScreenWidth + x];
            pixel = static_cast<uint8_t>((pixel & andMask) ^ xorMask);
        }
    }
}

void HostPointerOnPicture(bool onPicture) {
    Presentation.hostPointerOnPicture = onPicture;
}

void MoveHostPointerWhereTheProgramLeftIt() {
    int16_t x = 0;
    int16_t y = 0;
    if (TakeProgramPointerMove(x, y)) {
        ActiveHost().movePointer(x, y);
    }
}

void PresentNow() {
    if (!DisplayShowsFrames()) {
        return;
    }
    MoveHostPointerWhereTheProgramLeftIt();
    CollectChanges();
    MarkPointerChange();
    TellHostPointer();
    // The next frame is due one interval after this one was due, so the time a present takes
    // does not stretch the interval; early or long-awaited presents count from now.
    const Clock::time_point now = Clock::now();
    const Clock::time_point due =
        Presentation.lastPresent + std::chrono::milliseconds(ActiveHost().frameIntervalMs);
    const bool onTime =
        now >= due && now - due < std::chrono::milliseconds(ActiveHost().frameIntervalMs);
    Presentation.lastPresent = onTime ? due : now;
    ComposeVisibleFrame(Presentation.visible);
    ActiveHost().present(Presentation.visible, Presentation.changes);
    ClearChanges(Presentation.changes);
}

bool PresentIfDue() {
    if (!DisplayShowsFrames() || !CollectChanges()) {
        return false;
    }
    if (MillisecondsSinceLastPresent() < ActiveHost().frameIntervalMs) {
        return false;
    }
    PresentNow();
    return true;
}

int MillisecondsUntilPresentDue() {
    if (!DisplayShowsFrames() || !CollectChanges()) {
        return -1;
    }
    return std::max(0, ActiveHost().frameIntervalMs - MillisecondsSinceLastPresent());
}

void ResetPresentation() {
    Presentation = PresentationState{};
}
