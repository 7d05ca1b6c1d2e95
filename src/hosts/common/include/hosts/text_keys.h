// Text typed on the host as BIOS keystrokes. A host that receives characters rather than keys
// (an input method, a keyboard layout) hands them over through this: printable ASCII gives its
// character code and the scan code of its US key, any other character its code page 437 code
// with scan code 0, and a character the code page lacks gives nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct TypedKey {
    uint8_t charCode;
    uint8_t scanCode;
};

// The keystrokes of UTF-8 text, in order; malformed bytes are skipped.
std::vector<TypedKey> KeystrokesOfText(std::string_view utf8);
// The code page 437 code of a Unicode character, or 0 when the code page has none (control
// characters included).
uint8_t CodePage437Of(char32_t ch);
