// The BIOS keyboard buffer (interrupt 16h's): 16 slots, of which one always stays free, so it
// holds 15 keystrokes; and the shift flags, which the keyboard interrupt keeps as modifiers go
// down and up. Input reaches the machine at the program's pace, not the person's, so each
// keystroke keeps the flags it was typed with, and function 2 answers those of the keystroke taken
// last until a change comes while the buffer is empty: a key read with them finds the modifiers
// that were held for it, however many keys and changes came in behind it.
#include "machine/bios_keyboard.h"

namespace {

struct Keystroke {
    uint8_t charCode;
    uint8_t scanCode;
    uint8_t shiftFlags; // as they were when the key was typed
};

struct KeyboardState {
    Keystroke slots[KeyBufferCapacity + 1] = {};
    int head = 0;              // next keystroke to take
    int tail = 0;              // next free slot; head == tail is empty
    uint8_t heldFlags = 0;     // as the host's last change left them
    uint8_t answeredFlags = 0; // what function 2 answers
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
    Keyboard.slots[Keyboard.tail] = {charCode, scanCode, Keyboard.heldFlags};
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
    Keyboard.answeredFlags = stroke.shiftFlags;
    key = stroke.charCode;
    aux = stroke.charCode == 0 ? stroke.scanCode : 0;
    return true;
}

void SetShiftFlags(uint8_t flags) {
    Keyboard.heldFlags = flags;
    if (!KeystrokeWaiting()) {
        Keyboard.answeredFlags = flags;
    }
}

uint8_t ShiftFlags() {
    return Keyboard.answeredFlags;
}

void ResetKeyboard() {
    Keyboard = KeyboardState{};
}
