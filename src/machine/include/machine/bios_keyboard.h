// The BIOS keyboard buffer: a type-ahead buffer of 15 keystrokes, each a (character code, scan
// code) pair, filled by the service layer with the host's keys and emptied by the kit's keyboard
// calls; a key typed into a full buffer is dropped. Beside it the shift flags (function 2's byte),
// which tell a shifted arrow from a plain one: both store the same keystroke. Left out: the lock
// keys' flags, the enhanced keyboard functions, the speaker's beep on overflow.
#pragma once

#include <cstdint>

constexpr int KeyBufferCapacity = 15;

void StoreKeystroke(uint8_t charCode, uint8_t scanCode);
bool KeystrokeWaiting();
// The oldest keystroke, taken out: key its character code, aux its scan code when the character
// code is 0, else 0. False when the buffer is empty.
bool TakeKeystroke(uint8_t& key, uint8_t& aux);
// The shift flags' bits, as the BIOS keeps them at 40:17h.
constexpr uint8_t RightShiftFlag = 0x01;
constexpr uint8_t LeftShiftFlag = 0x02;
constexpr uint8_t CtrlFlag = 0x04;
constexpr uint8_t AltFlag = 0x08;
// The modifiers the host holds now.
void SetShiftFlags(uint8_t flags);
// Function 2: the modifiers held when the keystroke taken last was typed, or, once a change came
// with the buffer empty, those held now.
uint8_t ShiftFlags();
void ResetKeyboard();
