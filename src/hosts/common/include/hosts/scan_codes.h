// BIOS codes of the US keyboard, in one table for every host: the scan codes of the keys that
// type printable characters, for hosts that receive characters rather than keys, and the codes of
// the keys that type none (or a control character), which each host names in its own way.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint8_t ScanEscape = 0x01;
constexpr uint8_t ScanBackspace = 0x0E;
constexpr uint8_t ScanTab = 0x0F;
constexpr uint8_t ScanEnter = 0x1C;

// The scan code of the key that types printable ASCII character ch (32 to 126), else 0.
uint8_t ScanCodeOfChar(uint8_t ch);

// The keys that type no printable character.
enum class NamedKey : uint8_t {
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Menu, // the context-menu key beside the right Ctrl
};

// What the BIOS buffer holds for such a key: its character code (0 for none) and scan code.
struct BiosKey {
    uint8_t charCode;
    uint8_t scanCode;
};
BiosKey BiosKeyOf(NamedKey key);
// The same typed with Shift: Shift+Tab and Shift+F1 to Shift+F10 have codes of their own (Shift+Tab
// types no character); any other key's are its plain ones.
BiosKey ShiftedBiosKeyOf(NamedKey key);
// Ctrl with a letter's key, either case: the control character 1 to 26 and the letter's scan
// code. False for any other character, which Ctrl leaves to the host's own rules.
bool ControlLetterKey(char letter, BiosKey& key);
// Alt with a letter or a digit key (ch lower case or a digit): no character, the letter's scan
// code, or for the top row's digits 78h to 81h. False for any other character.
bool AltKeyOf(char ch, BiosKey& bios);

// The modifiers held, as the BIOS's shift flags.
struct HeldModifiers {
    bool leftShift, rightShift, ctrl, alt;
};
uint8_t ShiftFlagsOf(HeldModifiers held);
// The key a browser's KeyboardEvent.key names ("Enter", "ArrowUp", "F5"); false for any other.
bool NamedKeyOfWebName(std::string_view name, NamedKey& key);
