// The BIOS keyboard service: a type-ahead buffer of 15 keystrokes, each a (character code, scan
// code) pair; a key typed into a full buffer is dropped. Left out: shift states, the enhanced
// keyboard functions, the speaker's beep on overflow.
#pragma once

#include <cstdint>

// Waits for a keystroke and takes it: key is its character code, aux its scan code when the
// character code is 0, else 0.
void ReadKey(uint8_t& key, uint8_t& aux);
// The same without waiting; 0, 0 when no keystroke is waiting.
void PollKey(uint8_t& key, uint8_t& aux);

constexpr int KeyBufferCapacity = 15;

// For the rest of the kit.
void KeyboardStore(uint8_t charCode, uint8_t scanCode);
bool KeyboardHasKey();
void ResetKeyboard();
