// The editor's keys outside the file-name edit: every control, painting, undo and redo and the
// transforms, each on a key that types no letter, so letters, Enter, Esc and Backspace still do
// nothing there.
#pragma once

#include <cstdint>
#include <vector>

// The keys the BIOS gives for Alt+T, which also ends the pointer test.
constexpr uint8_t AltTScan = 0x14;

// Acts on one keystroke as ReadKey gives it, with the shift flags it was typed with.
void DispatchKey(uint8_t key, uint8_t aux, int16_t shiftState);
// The keys DispatchKey acts on, for a host that takes from its platform only those: the
// character codes of the keys that type a character, and the scan codes of those that type none.
// A key typed with Shift is told by the codes it then types.
std::vector<uint8_t> EditorCharacterCodes();
std::vector<uint8_t> EditorScanCodes();
