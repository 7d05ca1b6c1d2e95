// An interrupt 33h mouse driver for the 320x200 graphics mode, a state machine fed by the host's
// input through the service layer and queried by the kit. Emulated: reset (function 0),
// show and hide (functions 1 and 2, as one absolute flag rather than the driver's nesting
// counter), position and buttons (3), moving the pointer (4), press and release counters with
// the place of the last one (5 and 6), and the graphics pointer shape (9). Positions are screen
// pixels, not the driver's doubled virtual x. Left out: ranges, mickeys, the exclusion area,
// event handlers, the text-mode pointer, light-pen emulation.
#include "machine/mouse_driver.h"

#include <algorithm>
#include <cstring>

#include "machine/ega_video.h"

const uint16_t DefaultPointerMasks[32] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, //
    0x003F, 0x001F, 0x01FF, 0x00FF, 0x30FF, 0xF87F, 0xF87F, 0xFCFF, //
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, //
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

namespace {

constexpr int ButtonCount = 3;

struct ButtonCounter {
    int16_t count = 0;
    int16_t x = 0;
    int16_t y = 0;
};

struct MouseState {
    bool installed = false; // false from a mode switch until the next reset
    bool shown = false;
    int16_t x = 0;
    int16_t y = 0;
    uint8_t held = 0; // bit b-1 for button b
    ButtonCounter presses[ButtonCount] = {};
    ButtonCounter releases[ButtonCount] = {};
    int16_t xHot = 0;
    int16_t yHot = 0;
    uint16_t masks[32] = {};
    bool placeUnread = false;   // moved or clicked since the place was last read
    bool placeFollowed = false; // the place was read since the last button change
    bool programMoved = false;  // a reset or a move by the program placed the pointer
    int16_t hostX = -1;         // the last place the host reported or was sent to
    int16_t hostY = -1;
};

MouseState Mouse;

int16_t ClampX(int x) {
    return static_cast<int16_t>(std::clamp(x, 0, ScreenWidth - 1));
}
int16_t ClampY(int y) {
    return static_cast<int16_t>(std::clamp(y, 0, ScreenHeight - 1));
}

void Count(ButtonCounter& counter) {
    if (counter.count < INT16_MAX) {
        ++counter.count;
    }
    counter.x = Mouse.x;
    counter.y = Mouse.y;
}

// What a reset or a mode change keeps: where the device is and what it holds.
MouseState KeptState() {
    MouseState kept;
    kept.x = Mouse.x;
    kept.y = Mouse.y;
    kept.held = Mouse.held;
    kept.hostX = Mouse.hostX;
    kept.hostY = Mouse.hostY;
    return kept;
}

void PlaceByProgram(int16_t x, int16_t y) {
    Mouse.x = x;
    Mouse.y = y;
    Mouse.programMoved = true;
}

ButtonCounter* CounterOf(int16_t b) {
    if (!Mouse.installed || b == 0 || b > ButtonCount || b < -ButtonCount) {
        return nullptr;
    }
    return b > 0 ? &Mouse.presses[b - 1] : &Mouse.releases[-b - 1];
}

} // namespace

int16_t ResetMouseDriver(bool deviceAttached) {
    if (!deviceAttached) {
        Mouse.installed = false;
        return -1;
    }
    Mouse = KeptState();
    Mouse.installed = true;
    PlaceByProgram(ScreenWidth / 2, ScreenHeight / 2);
    std::memcpy(Mouse.masks, DefaultPointerMasks, sizeof Mouse.masks);
    return ButtonCount;
}

void ShowMousePointer(bool shown) {
    if (!Mouse.installed) {
        return;
    }
    Mouse.shown = shown;
}

void ReadMousePlace(int16_t& x, int16_t& y, int16_t& buttons) {
    if (!Mouse.installed) {
        x = y = buttons = 0;
        return;
    }
    x = Mouse.x;
    y = Mouse.y;
    buttons = Mouse.held;
    Mouse.placeUnread = false;
    Mouse.placeFollowed = true;
}

void TakeMouseCount(int16_t b, int16_t& count, int16_t& x, int16_t& y) {
    count = x = y = 0;
    ButtonCounter* found = CounterOf(b);
    if (found == nullptr) {
        return;
    }
    ButtonCounter& counter = *found;
    count = counter.count;
    if (count > 0) {
        x = counter.x;
        y = counter.y;
    }
    counter = ButtonCounter{};
}

void PlaceMousePointer(int16_t x, int16_t y) {
    if (!Mouse.installed) {
        return;
    }
    PlaceByProgram(ClampX(x), ClampY(y));
}

void SetMousePointerShape(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot) {
    if (!Mouse.installed) {
        return;
    }
    std::memcpy(Mouse.masks, masks, sizeof Mouse.masks);
    Mouse.xHot = std::clamp<int16_t>(xHot, -16, 16);
    Mouse.yHot = std::clamp<int16_t>(yHot, -16, 16);
}

PointerView CurrentPointer() {
    PointerView view{};
    view.shown = Mouse.installed && Mouse.shown;
    view.x = Mouse.x;
    view.y = Mouse.y;
    view.buttons = Mouse.held;
    view.xHot = Mouse.xHot;
    view.yHot = Mouse.yHot;
    std::memcpy(view.masks, Mouse.masks, sizeof view.masks);
    return view;
}

void MouseApplyPointerAt(int x, int y) {
    const int16_t newX = ClampX(x);
    const int16_t newY = ClampY(y);
    Mouse.hostX = newX;
    Mouse.hostY = newY;
    if (newX == Mouse.x && newY == Mouse.y) {
        return;
    }
    Mouse.x = newX;
    Mouse.y = newY;
    Mouse.placeUnread = true;
}

void MouseApplyButton(int button, bool down) {
    if (button < 1 || button > ButtonCount) {
        return;
    }
    const uint8_t bit = static_cast<uint8_t>(1 << (button - 1));
    const bool wasDown = (Mouse.held & bit) != 0;
    if (down == wasDown) {
        return;
    }
    Mouse.held = static_cast<uint8_t>(down ? Mouse.held | bit : Mouse.held & ~bit);
    // A press or release is news about the place too: a stroke starts where the press was.
    Mouse.placeUnread = true;
    Mouse.placeFollowed = false;
    if (Mouse.installed) {
        Count(down ? Mouse.presses[button - 1] : Mouse.releases[button - 1]);
    }
}

bool MouseCountPending(int16_t b) {
    const ButtonCounter* counter = CounterOf(b);
    return counter != nullptr && counter->count > 0;
}

bool MousePlaceUnread() {
    return Mouse.installed && Mouse.placeUnread;
}

bool MouseStrokeFollowsPlace() {
    return Mouse.installed && Mouse.held != 0 && Mouse.placeFollowed;
}

bool TakeProgramPointerMove(int16_t& x, int16_t& y) {
    if (!Mouse.programMoved) {
        return false;
    }
    Mouse.programMoved = false;
    if (Mouse.x == Mouse.hostX && Mouse.y == Mouse.hostY) {
        return false;
    }
    x = Mouse.hostX = Mouse.x;
    y = Mouse.hostY = Mouse.y;
    return true;
}

void UnloadMouseDriver() {
    Mouse = KeptState();
}

void ResetMouse() {
    Mouse = MouseState{};
}
