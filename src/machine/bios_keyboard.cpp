// The BIOS keyboard buffer (interrupt 16h's): 16 slots, of which one always stays free, so it
// holds 15 keystrokes.
#include "machine/bios_keyboard.h"

namespace {

struct Keystroke {
    uint8_t charCode;
    uint8_t scanCode;
};

struct KeyboardState {
    Keystroke slots[KeyBufferCapacity + 1] = {};
    int head = 0; // next keystroke to take
    int tail = 0; // next free slot; head == tail is empty
};

KeyboardState Keyboard;

int Next(int slot) {
    return (slot + 1) % (KeyBufferCapacity + 1);
}

} // namespace

void StoreKeystroke(uint8_t charCode, uint8_t scanCode) {
    if (Next(Keyboard.tail) == Keyboard.head) {
        return;
    }
    Keyboard.slots[Keyboard.tail] = {charCode, scanCode};
    Keyboard.tail = Next(Keyboard.tail);
}

bool KeystrokeWaiting() {
    return Keyboard.head != Keyboard.tail;
}

bool TakeKeystroke(uint8_t& key, uint8_t& aux) {
    if (Keyboard.head == Keyboard.tail) {
        return false;
    }
    const Keystroke stroke = Keyboard.slots[Keyboard.head];
    Keyboard.head = Next(Keyboard.head);
    key = stroke.charCode;
    aux = stroke.charCode == 0 ? stroke.scanCode : 0;
    return true;
}

void ResetKeyboard() {
    Keyboard = KeyboardState{};
}
