// Emulates the scan codes of the US PC keyboard (scan code set 1, as the BIOS reports them) for
// the keys that type printable ASCII. A shifted character comes from the same key, so it shares
// the key's code. Left out: keypad keys, which type digits and operators under other codes.
#include "hosts/scan_codes.h"

#include <array>

#include "machine/bios_keyboard.h"

namespace {

// One key of the main block with both of its characters, so that a single row fills two entries of
// ScanTable.
struct KeyCaps {
    uint8_t scanCode;
    char plain;
    char shifted;
};

// clang-format off
constexpr KeyCaps UsKeys[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},
    {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'},
    {0x1A, '[', '{'}, {0x1B, ']', '}'},
    {0x1E, 'a', 'A'}, {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},
    {0x23, 'h', 'H'}, {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'},
    {0x28, '\'', '"'}, {0x29, '`', '~'}, {0x2B, '\\', '|'},
    {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},
    {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'},
    {0x39, ' ', ' '},
};
// clang-format on

constexpr std::array<uint8_t, 128> BuildScanTable() {
    // Starts all zero, so a character that no row lists keeps 0, the value callers take as no scan
    // code.
    std::array<uint8_t, 128> table{};
    for (const KeyCaps& key : UsKeys) {
        table[static_cast<uint8_t>(key.plain)] = key.scanCode;
        table[static_cast<uint8_t>(key.shifted)] = key.scanCode;
    }
    return table;
}

constexpr auto ScanTable = BuildScanTable();

// One row serves both directions: BiosKeyOf searches by key, NamedKeyOfWebName by webName. A new
// NamedKey needs a row here, or BiosKeyOf gives {0, 0} for it.
struct NamedKeyCodes {
    NamedKey key;
    std::string_view webName;
    BiosKey bios;
};

// F11 and F12 are the enhanced keyboard's: the BIOS's function 0 never returns them. The PC's
// BIOS knows no Menu key; it types what Shift+F10 types, which desktops take for it too.
constexpr NamedKeyCodes NamedKeys[] = {
    {NamedKey::Enter, "Enter", {13, ScanEnter}},
    {NamedKey::Escape, "Escape", {27, ScanEscape}},
    {NamedKey::Backspace, "Backspace", {8, ScanBackspace}},
    {NamedKey::Tab, "Tab", {9, ScanTab}},
    {NamedKey::Up, "ArrowUp", {0, 0x48}},
    {NamedKey::Down, "ArrowDown", {0, 0x50}},
    {NamedKey::Left, "ArrowLeft", {0, 0x4B}},
    {NamedKey::Right, "ArrowRight", {0, 0x4D}},
    {NamedKey::Home, "Home", {0, 0x47}},
    {NamedKey::End, "End", {0, 0x4F}},
    {NamedKey::PageUp, "PageUp", {0, 0x49}},
    {NamedKey::PageDown, "PageDown", {0, 0x51}},
    {NamedKey::Insert, "Insert", {0, 0x52}},
    {NamedKey::Delete, "Delete", {0, 0x53}},
    {NamedKey::F1, "F1", {0, 0x3B}},
    {NamedKey::F2, "F2", {0, 0x3C}},
    {NamedKey::F3, "F3", {0, 0x3D}},
    {NamedKey::F4, "F4", {0, 0x3E}},
    {NamedKey::F5, "F5", {0, 0x3F}},
    {NamedKey::F6, "F6", {0, 0x40}},
    {NamedKey::F7, "F7", {0, 0x41}},
    {NamedKey::F8, "F8", {0, 0x42}},
    {NamedKey::F9, "F9", {0, 0x43}},
    {NamedKey::F10, "F10", {0, 0x44}},
    {NamedKey::F11, "F11", {0, 0x85}},
    {NamedKey::F12, "F12", {0, 0x86}},
    {NamedKey::Menu, "ContextMenu", {0, 0x5D}},
};

// Shift+F1's code; F2 to F10 follow it without gaps, up to 5Dh for F10, the code in the Menu row.
constexpr uint8_t ShiftF1Scan = 0x54;

} // namespace

// The range check keeps the index inside the 128 entries of ScanTable. Both characters of a key
// give the same code: 'a' and 'A' are 1Eh.
uint8_t ScanCodeOfChar(uint8_t ch) {
    if (ch < 32 || ch > 126) {
        return 0;
    }
    return ScanTable[ch];
}

BiosKey BiosKeyOf(NamedKey key) {
    for (const NamedKeyCodes& named : NamedKeys) {
        if (named.key == key) {
            return named.bios;
        }
    }
    // Reached only by a value that has no row in NamedKeys.
    return {0, 0};
}

BiosKey ShiftedBiosKeyOf(NamedKey key) {
    // The scan code is Tab's own; the character code 0 in place of 9 is what tells the two apart.
    if (key == NamedKey::Tab) {
        return {0, ScanTab};
    }
    // The arithmetic relies on F1 to F10 standing in order and together in NamedKey: F3 is two
    // past F1, so 54h + 2 = 56h. F11 and F12 fall through to their plain codes.
    if (key >= NamedKey::F1 && key <= NamedKey::F10) {
        return {0, static_cast<uint8_t>(ShiftF1Scan +
                                        (static_cast<int>(key) - static_cast<int>(NamedKey::F1)))};
    }
    return BiosKeyOf(key);
}

// Folds upper case to lower first, then counts from 'a': 'C' becomes 'c', which gives character 3
// and scan code 2Eh. On false, key is left as it was.
bool ControlLetterKey(char letter, BiosKey& key) {
    const char lower =
        letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    if (lower < 'a' || lower > 'z') {
        return false;
    }
    key = {static_cast<uint8_t>(lower - 'a' + 1), ScanCodeOfChar(static_cast<uint8_t>(lower))};
    return true;
}

// Upper-case letters are refused, so the caller must fold them first. On false, bios is left
// untouched.
bool AltKeyOf(char ch, BiosKey& bios) {
    constexpr uint8_t AltOne = 0x78;
    if (ch >= 'a' && ch <= 'z') {
        bios = {0, ScanCodeOfChar(static_cast<uint8_t>(ch))};
    } else if (ch >= '1' && ch <= '9') {
        // '1' gives 78h and '9' gives 80h.
        bios = {0, static_cast<uint8_t>(AltOne + ch - '1')};
    } else if (ch == '0') {
        // 0 comes before 1 in ASCII but after 9 on the keyboard's top row, so it needs its own
        // case: 78h + 9 = 81h.
        bios = {0, static_cast<uint8_t>(AltOne + 9)};
    } else {
        return false;
    }
    return true;
}

// Each modifier adds its own flag, so keys held together are all reported in the one byte.
uint8_t ShiftFlagsOf(HeldModifiers held) {
    return static_cast<uint8_t>((held.leftShift ? LeftShiftFlag : 0) |
                                (held.rightShift ? RightShiftFlag : 0) |
                                (held.ctrl ? CtrlFlag : 0) | (held.alt ? AltFlag : 0));
}

// The match is exact, case included. Letters and digits have no row and give false, and key is
// written only on a match.
bool NamedKeyOfWebName(std::string_view name, NamedKey& key) {
    for (const NamedKeyCodes& named : NamedKeys) {
        if (named.webName == name) {
            key = named.key;
            return true;
        }
    }
    return false;
}
