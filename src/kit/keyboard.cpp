// The kit's keyboard calls, over the BIOS buffer: function 0 waits for a key, PollKey does not
// and, unlike function 1, takes the key it reports; function 2 gives the shift flags.
#include "kit/kit.h"

#include "input_wait.h"
#include "machine/bios_keyboard.h"

void ReadKey(uint8_t& key, uint8_t& aux) {
    do {
        AwaitInputFor({InputQueryKind::Key, 0}, true);
    } while (!TakeKeystroke(key, aux));
}

void PollKey(uint8_t& key, uint8_t& aux) {
    AwaitInputFor({InputQueryKind::Key, 0}, false);
    if (!TakeKeystroke(key, aux)) {
        key = aux = 0;
    }
}

static_assert(RightShiftHeld == RightShiftFlag && LeftShiftHeld == LeftShiftFlag &&
              CtrlHeld == CtrlFlag && AltHeld == AltFlag);

int16_t KeyShiftState() {
    return ShiftFlags();
}
