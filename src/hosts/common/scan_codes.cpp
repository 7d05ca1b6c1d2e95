// Emulates the scan codes of the US PC keyboard (scan code set 1, as the BIOS reports them) for
// the keys that type printable ASCII. A shifted character comes from the same key, so it shares
// the key's code. Left out: keypad keys, which type digits and operators under other codes.
#include "hosts/scan_codes.h"

#include <array>

namespace {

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
    std::array<uint8_t, 128> table{};
    for (const KeyCaps& key : UsKeys) {
        table[static_cast<uint8_t>(key.plain)] = key.scanCode;
        table[static_cast<uint8_t>(key.shifted)] = key.scanCode;
    }
    return table;
}

constexpr auto ScanTable = BuildScanTable();

} // namespace

uint8_t ScanCodeOfChar(uint8_t ch) {
    if (ch < 32 || ch > 126) {
        return 0;
    }
    return ScanTable[ch];
}
