// An interrupt 33h mouse driver, in screen pixels (x 0 to 319, y 0 to 199) rather than the
// driver's doubled virtual x: a state machine that the service layer feeds with the host's input
// and the kit queries. Emulated: reset, show and hide (a flag, not the driver's counter),
// position and button bits, press and release counters, moving the pointer, the graphics pointer
// shape. Left out: ranges, mickeys, event handlers, the text-mode pointer.
#pragma once

#include <cstdint>

// The driver's functions as the kit calls them.
// Function 0: 3 buttons (or -1 without a device), pointer hidden and centred at (160, 100), the
// default arrow with hot spot (0, 0), counters cleared; held buttons are kept.
int16_t ResetMouseDriver(bool deviceAttached);
// Functions 1 and 2.
void ShowMousePointer(bool shown);
// Function 3: position and button bits (1 left, 2 right, 4 middle); marks the place read.
void ReadMousePlace(int16_t& x, int16_t& y, int16_t& buttons);
// Functions 5 and 6: b > 0 presses of button b, b < 0 releases of button -b, with the place of
// the last one or (0, 0); resets that counter.
void TakeMouseCount(int16_t b, int16_t& count, int16_t& x, int16_t& y);
// Function 4.
void PlaceMousePointer(int16_t x, int16_t y);
// Function 9, the hot spot clamped to -16..16.
void SetMousePointerShape(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot);
// A mode switch unloads the driver: every function does nothing and gives zeros until a reset.
void UnloadMouseDriver();

// The published driver's arrow.
extern const uint16_t DefaultPointerMasks[32];

// What the presentation draws.
struct PointerView {
    bool shown;
    int16_t x, y;    // hot spot position on the screen
    uint8_t buttons; // held, as function 3 gives them
    int16_t xHot, yHot;
    uint16_t masks[32];
};
PointerView CurrentPointer();

// The host's input, applied by the service layer.
void MouseApplyPointerAt(int x, int y);
void MouseApplyButton(int button, bool down);

// What the host input queue asks of the driver before it hands over more.
// Whether a count query of b would report a count now.
bool MouseCountPending(int16_t b);
// Whether the place changed since function 3 last read it.
bool MousePlaceUnread();
// Whether a button is held and the place has been read since the last button change: a stroke
// that follows the pointer.
bool MouseStrokeFollowsPlace();
// Where the program last put the pointer by itself (reset, function 4) since the last call;
// false when it did not. The host's pointer is moved there once, not to every place on the way.
bool TakeProgramPointerMove(int16_t& x, int16_t& y);

// Power-on: also forgets where the device is and which buttons are held.
void ResetMouse();
