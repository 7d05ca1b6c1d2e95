// The editor's keys as the host hands them over: the modifiers go down, the keystroke as the BIOS
// stores it, the modifiers go up.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/headless_host.h"
#include "hosts/scan_codes.h"
#include "machine/bios_keyboard.h"

using Batch = std::vector<HeadlessInput>;

inline Batch Held(uint8_t flags, HeadlessInput key) {
    return {ShiftFlagsInput(flags), key, ShiftFlagsInput(0)};
}

// Ctrl+letter: the letter's control code with its scan code.
inline Batch Ctrl(char letter, uint8_t moreFlags = 0) {
    return Held(CtrlFlag | moreFlags,
                KeyInput(static_cast<uint8_t>(letter - 'a' + 1), ScanCodeOfChar(letter)));
}

// Alt+letter: no character, the letter's scan code.
inline Batch Alt(char letter) {
    return Held(AltFlag, KeyInput(0, ScanCodeOfChar(letter)));
}

// Alt+1 to Alt+4: no character, scan codes from 78h.
inline Batch AltDigit(int digit) {
    return Held(AltFlag, KeyInput(0, static_cast<uint8_t>(0x78 + digit - 1)));
}

// With Shift held, the codes the hosts type for the shifted key.
inline Batch Named(NamedKey key, uint8_t flags = 0) {
    const bool shift = (flags & (LeftShiftFlag | RightShiftFlag)) != 0;
    const BiosKey bios = shift ? ShiftedBiosKeyOf(key) : BiosKeyOf(key);
    return Held(flags, KeyInput(bios.charCode, bios.scanCode));
}

inline Batch Typed(char ch) {
    return {KeyInput(static_cast<uint8_t>(ch))};
}

inline Batch Joined(std::vector<Batch> parts) {
    Batch joined;
    for (Batch& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}
