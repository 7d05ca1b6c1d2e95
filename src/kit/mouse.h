// An interrupt 33h mouse driver, in screen pixels (x 0 to 319, y 0 to 199) rather than the
// driver's doubled virtual x. Emulated: reset, show and hide (a flag, not the driver's counter),
// position and button bits, press and release counters, moving the pointer, the graphics pointer
// shape. Left out: ranges, mickeys, event handlers, the text-mode pointer.
#pragma once

#include <cstdint>

// Resets the driver: 3 buttons (or -1 when the host has no pointing device), pointer hidden and
// centred at (160, 100), the default arrow shape with hot spot (0, 0), counters cleared.
int16_t MouseInit();
// 1 shows the pointer, 0 hides it; a call matching the present state does nothing.
void MouseVisible(int16_t on);
// Position and button bits: 1 left, 2 right, 4 middle.
void MousePos(int16_t& x, int16_t& y, int16_t& buttons);
// b > 0 counts presses of button b (1 left, 2 right, 3 middle) since the last such query, b < 0
// releases of button -b; x, y of the last one, or (0, 0) when the count is 0. Resets the counter.
void MouseButtonPress(int16_t b, int16_t& count, int16_t& x, int16_t& y);
void MouseMoveTo(int16_t x, int16_t y);
// 16 screen-mask rows then 16 cursor-mask rows, top row first, bit 15 the leftmost pixel; the hot
// spot in pixels from the shape's top-left corner (clamped to -16..16).
void MousePointer(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot);

// The published driver's arrow.
extern const uint16_t DefaultPointerMasks[32];

// For the rest of the kit.
struct PointerView {
    bool shown;
    int16_t x, y;    // hot spot position on the screen
    uint8_t buttons; // held, as MousePos gives them
    int16_t xHot, yHot;
    uint16_t masks[32];
};
PointerView CurrentPointer();
void MouseApplyPointerAt(int x, int y);
void MouseApplyButton(int button, bool down);

// What the host input queue asks of the driver before it hands over more (kit/input.cpp).
// Whether MouseButtonPress(b) would report a count now.
bool MouseCountPending(int16_t b);
// Whether a change of the button must wait: the counter that the button's previous change fed
// still holds its count, and the program reads that counter.
bool MouseChangeMustWait(int button, bool down);
// Whether the place changed since MousePos last read it.
bool MousePlaceUnread();
// Whether a button is held and MousePos has read the place since the last button change: a
// stroke that follows the pointer.
bool MouseStrokeFollowsPlace();
// Where the program last put the pointer by itself (MouseInit, MouseMoveTo) since the last call;
// false when it did not. The host's pointer is moved there once, not to every place on the way.
bool TakeProgramPointerMove(int16_t& x, int16_t& y);
// Unloads the driver: every mouse operation does nothing and gives zeros until MouseInit.
void MouseForget();
// Also forgets where the pointing device is and which buttons are held.
void ResetMouse();
