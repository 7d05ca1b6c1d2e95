// Host text as BIOS keystrokes: a small UTF-8 decoder and the upper half of code page 437, the
// character set of the PC's ROM font.
#include "hosts/text_keys.h"

#include <array>

#include "hosts/scan_codes.h"

namespace {

// Unicode of codes 128 to 255.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, //
};

// Decodes the character at text[at], moves at past it; U+FFFD for a malformed sequence.
char32_t NextCharacter(std::string_view text, size_t& at) {
    constexpr char32_t Malformed = 0xFFFD;
    // The lead byte is consumed whatever it is, so each call moves forward and the loop in
    // KeystrokesOfText ends. The caller must make sure that at is inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = 0;
    char32_t ch = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        more = 1;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        ch = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a byte from F8h up, is dropped by itself.
        return Malformed;
    }
    for (int i = 0; i < more; ++i) {
        // The byte that breaks a sequence is not consumed: the next call starts at it. E2h
        // followed by 41h gives U+FFFD and then 'A', so the good character is kept.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return Malformed;
        }
        // Each continuation byte adds six bits: C3h A9h starts with 3, then 3 * 64 + 29h = E9h,
        // the letter é.
        ch = (ch << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return ch;
}

} // namespace

uint8_t CodePage437Of(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        return static_cast<uint8_t>(ch);
    }
    // The position in the table is the code less 80h: U+00E9 stands at index 2, so its code is
    // 82h. The no-break space, last in the table, gives FFh.
    for (size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] == ch) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return 0;
}

std::vector<TypedKey> KeystrokesOfText(std::string_view utf8) {
    std::vector<TypedKey> keys;
    size_t at = 0;
    while (at < utf8.size()) {
        const uint8_t code = CodePage437Of(NextCharacter(utf8, at));
        // Malformed sequences are dropped here too: U+FFFD is not in the code page, so it comes
        // back as 0 like any other character without a code.
        if (code != 0) {
            // Codes from 80h up are outside the range of ScanCodeOfChar, which gives them scan
            // code 0.
            keys.push_back({code, ScanCodeOfChar(code)});
        }
    }
    return keys;
}
