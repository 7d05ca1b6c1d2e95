// The editor's keys outside the file-name edit: every control, painting, undo and redo and the
// transforms, each on a key that types no letter, so letters, Enter, Esc and Backspace still do
// nothing there.
#pragma once

#include <cstdint>

// The keys the BIOS gives for Alt+T, which also ends the pointer test.
constexpr uint8_t AltTScan = 0x14;

// Acts on one keystroke as ReadKey gives it, with the shift flags it was typed with.
void DispatchKey(uint8_t key, uint8_t aux, int16_t shiftState);
