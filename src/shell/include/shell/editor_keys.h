// The editor's keys outside the file-name edit: every control, painting, undo and redo and the
// transforms, each on a key that types no letter, so letters, Enter, Esc and Backspace still do
// nothing there.
#pragma once

#include <cstdint>

// The keys the BIOS gives for Alt+T, which also ends the pointer test.
constexpr uint8_t AltTScan = 0x14;

// Acts on one keystroke as ReadKey gives it, with the shift flags it was typed with.
void DispatchKey(uint8_t key, uint8_t aux, int16_t shiftState);
// Whether the editor acts on the keystroke at this moment, for a host that takes from its platform
// only those: outside the file-name edit the keys DispatchKey acts on, told by the character code
// of a key that types one and the scan code of one that types none (a key typed with Shift by the
// codes it then types); while Test runs only Alt+T, which ends it.
bool EditorActsOnKey(uint8_t charCode, uint8_t scanCode);
