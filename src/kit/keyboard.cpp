// The BIOS keyboard service (interrupt 16h): the 16-word type-ahead buffer that holds 15
// keystrokes, read with waiting (function 0) or without. Unlike function 1, PollKey takes the key
// it reports. Left out: shift flags, the enhanced-keyboard functions, the beep on a full buffer.
#include "kit/keyboard.h"

#include "kit/input.h"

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

bool TakeKey(uint8_t& key, uint8_t& aux) {
    if (Keyboard.head == Keyboard.tail) {
        return false;
    }
    const Keystroke stroke = Keyboard.slots[Keyboard.head];
    Keyboard.head = Next(Keyboard.head);
    key = stroke.charCode;
    aux = stroke.charCode == 0 ? stroke.scanCode : 0;
    return true;
}

} // namespace

void ReadKey(uint8_t& key, uint8_t& aux) {
    do {
        PrepareInputFor({InputQueryKind::Key, 0}, true);
    } while (!TakeKey(key, aux));
}

void PollKey(uint8_t& key, uint8_t& aux) {
    PrepareInputFor({InputQueryKind::Key, 0}, false);
    if (!TakeKey(key, aux)) {
        key = aux = 0;
    }
}

bool KeyboardHasKey() {
    return Keyboard.head != Keyboard.tail;
}

void KeyboardStore(uint8_t charCode, uint8_t scanCode) {
    if (Next(Keyboard.tail) == Keyboard.head) {
        return;
    }
    Keyboard.slots[Keyboard.tail] = {charCode, scanCode};
    Keyboard.tail = Next(Keyboard.tail);
}

void ResetKeyboard() {
    Keyboard = KeyboardState{};
}
