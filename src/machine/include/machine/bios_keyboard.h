// The BIOS keyboard buffer: a type-ahead buffer of 15 keystrokes, each a (character code, scan
// code) pair, filled by the service layer with the host's keys and emptied by the kit's keyboard
// calls; a key typed into a full buffer is dropped. Left out: shift states, the enhanced keyboard
// functions, the speaker's beep on overflow.
#pragma once

#include <cstdint>

constexpr int KeyBufferCapacity = 15;

void StoreKeystroke(uint8_t charCode, uint8_t scanCode);
bool KeystrokeWaiting();
// The oldest keystroke, taken out: key its character code, aux its scan code when the character
// code is 0, else 0. False when the buffer is empty.
bool TakeKeystroke(uint8_t& key, uint8_t& aux);
void ResetKeyboard();
