// The kit's mouse calls, over the interrupt 33h driver. A query first has the service layer take
// in the host's input at the pace the program reads it; a new pointer shape is shown at once.
#include "kit/kit.h"

#include "input_wait.h"
#include "machine/display.h"
#include "machine/mouse_driver.h"
#include "machine/presentation.h"

int16_t MouseInit() {
    return ResetMouseDriver(DisplayHasPointingDevice());
}

void MouseVisible(int16_t on) {
    ShowMousePointer(on != 0);
}

void MousePos(int16_t& x, int16_t& y, int16_t& buttons) {
    AwaitInputFor({InputQueryKind::Place, 0}, false);
    ReadMousePlace(x, y, buttons);
}

void MouseButtonPress(int16_t b, int16_t& count, int16_t& x, int16_t& y) {
    // A program asking again and again for a count that stays 0 is waiting for the user.
    AwaitInputFor({InputQueryKind::ButtonCount, b}, true);
    TakeMouseCount(b, count, x, y);
}

void MouseMoveTo(int16_t x, int16_t y) {
    PlaceMousePointer(x, y);
}

void MousePointer(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot) {
    SetMousePointerShape(masks, xHot, yHot);
    if (CurrentPointer().shown) {
        PresentNow();
    }
}
