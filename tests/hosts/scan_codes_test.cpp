// Scan codes of the US keyboard for printable characters.
#include <gtest/gtest.h>

#include <map>

#include "hosts/scan_codes.h"

namespace {

// Characters are turned into the scan codes of their US keys, first against a table of samples and
// then over the whole printable range, where the number of keys and of characters per key is
// checked too. Zero means that a character has no key. The later tests cover whole keystrokes, a
// character code with a scan code: Ctrl with a letter, and named keys with Shift held.
struct KeyCase {
    char ch;
    uint8_t scanCode;
};

TEST(ScanCodes, CharactersGiveTheirKeysCode) {
    const KeyCase cases[] = {
        {'1', 0x02},  {'!', 0x02}, {'2', 0x03}, {'@', 0x03}, {'6', 0x07},  {'^', 0x07}, {'8', 0x09},
        {'*', 0x09},  {'0', 0x0B}, {')', 0x0B}, {'-', 0x0C}, {'_', 0x0C},  {'=', 0x0D}, {'+', 0x0D},
        {'q', 0x10},  {'Q', 0x10}, {'p', 0x19}, {'P', 0x19}, {'[', 0x1A},  {'{', 0x1A}, {']', 0x1B},
        {'}', 0x1B},  {'a', 0x1E}, {'A', 0x1E}, {'l', 0x26}, {'L', 0x26},  {';', 0x27}, {':', 0x27},
        {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B}, {'z', 0x2C},
        {'Z', 0x2C},  {'m', 0x32}, {'M', 0x32}, {',', 0x33}, {'<', 0x33},  {'.', 0x34}, {'>', 0x34},
        {'/', 0x35},  {'?', 0x35}, {' ', 0x39}, {'s', 0x1F}, {'C', 0x2E},  {'R', 0x13},
    };
    for (const KeyCase& key : cases) {
        // Plain char may be signed, so it is cast to a byte before the lookup, here and below.
        EXPECT_EQ(ScanCodeOfChar(static_cast<uint8_t>(key.ch)), key.scanCode)
            << "'" << key.ch << "'";
    }
}

TEST(ScanCodes, BothCasesOfALetterShareOneKey) {
    for (char lower = 'a'; lower <= 'z'; ++lower) {
        const char upper = static_cast<char>(lower - 'a' + 'A');
        // Two missing codes would compare equal below, so the letter must first be shown to have a
        // key.
        EXPECT_NE(ScanCodeOfChar(static_cast<uint8_t>(lower)), 0) << lower;
        EXPECT_EQ(ScanCodeOfChar(static_cast<uint8_t>(lower)),
                  ScanCodeOfChar(static_cast<uint8_t>(upper)))
            << lower;
    }
}

// Every printable character has a key of the typing area, and no key types more than two.
TEST(ScanCodes, EachKeyTypesAtMostTwoCharacters) {
    std::map<uint8_t, int> charactersPerKey;
    for (int ch = 32; ch <= 126; ++ch) {
        const uint8_t code = ScanCodeOfChar(static_cast<uint8_t>(ch));
        // The lower bound also rejects 0, the answer for a character without a key.
        EXPECT_GE(code, 0x02) << "'" << char(ch) << "'";
        EXPECT_LE(code, 0x39) << "'" << char(ch) << "'";
        // The range spans keys that type no printable character, such as Tab at 0x0F, so these are
        // ruled out by name.
        EXPECT_NE(code, ScanEscape);
        EXPECT_NE(code, ScanBackspace);
        EXPECT_NE(code, ScanTab);
        EXPECT_NE(code, ScanEnter);
        ++charactersPerKey[code];
    }
    for (auto [code, count] : charactersPerKey) {
        EXPECT_LE(count, 2) << std::hex << int(code);
    }
    // There are 95 printable characters, and at two a key at most they need at least 48 keys: 47
    // with a pair and one, the space bar, with a single character.
    EXPECT_EQ(charactersPerKey.size(), 48u); // the US typing area's character keys
}

TEST(ScanCodes, NonPrintableCharactersHaveNoCode) {
    // 31 and 127 lie just outside the printable range on either side; the values from 128 up would
    // be negative in a signed char.
    for (int ch : {0, 8, 9, 13, 27, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(ScanCodeOfChar(static_cast<uint8_t>(ch)), 0) << ch;
    }
}

// The character code is the letter's place in the alphabet, the same for both cases: 'c' and 'C'
// give 3.
struct ControlCase {
    char letter;
    uint8_t charCode;
    uint8_t scanCode;
};

// Ctrl+M and Ctrl+H type CR and BS, but from their letters' keys, not Enter's or Backspace's.
TEST(ControlLetters, GiveTheControlCharacterFromTheLettersKey) {
    const ControlCase cases[] = {
        {'a', 1, 0x1E},  {'A', 1, 0x1E},  {'c', 3, 0x2E},  {'H', 8, 0x23},
        {'m', 13, 0x32}, {'M', 13, 0x32}, {'z', 26, 0x2C}, {'Z', 26, 0x2C},
    };
    for (const ControlCase& c : cases) {
        BiosKey key{};
        ASSERT_TRUE(ControlLetterKey(c.letter, key)) << c.letter;
        EXPECT_EQ(key.charCode, c.charCode) << c.letter;
        EXPECT_EQ(key.scanCode, c.scanCode) << c.letter;
    }
}

TEST(ControlLetters, OtherCharactersAreNotControlLetters) {
    // The first four are the neighbours of 'A', 'Z', 'a' and 'z'. Merely masking with 0x1F would
    // turn '[' (0x5B) into 27 instead of refusing it.
    for (const char ch : {'@', '[', '`', '{', '0', '9', ' ', '\r', '\0', '\x7F'}) {
        // The values are markers, so that a refusal which still writes the character code is
        // noticed.
        BiosKey key{0xAA, 0xBB};
        EXPECT_FALSE(ControlLetterKey(ch, key)) << int(ch);
        EXPECT_EQ(key.charCode, 0xAA) << int(ch);
    }
}

struct ShiftedCase {
    NamedKey key;
    uint8_t charCode;
    uint8_t scanCode;
};

// Shift gives Tab and F1 to F10 codes of their own, as the PC's BIOS does; the Menu key, which the
// PC lacks, types Shift+F10 with Shift or without.
TEST(ShiftedKeys, GiveThePCsShiftedCodes) {
    // F1 to F10 run without a gap, so 0x54 + 9 = 0x5D for F10. F11, Up and Enter stand for the
    // keys whose codes Shift leaves as they are.
    const ShiftedCase cases[] = {
        {NamedKey::Tab, 0, 0x0F},    {NamedKey::F1, 0, 0x54},   {NamedKey::F2, 0, 0x55},
        {NamedKey::F10, 0, 0x5D},    {NamedKey::F11, 0, 0x85},  {NamedKey::Up, 0, 0x48},
        {NamedKey::Enter, 13, 0x1C}, {NamedKey::Menu, 0, 0x5D},
    };
    for (const ShiftedCase& c : cases) {
        const BiosKey key = ShiftedBiosKeyOf(c.key);
        EXPECT_EQ(key.charCode, c.charCode) << static_cast<int>(c.key);
        EXPECT_EQ(key.scanCode, c.scanCode) << static_cast<int>(c.key);
    }
    // The table goes through the shifted lookup alone, so the plain one is checked here.
    EXPECT_EQ(BiosKeyOf(NamedKey::Menu).scanCode, 0x5D);
    NamedKey menu{};
    ASSERT_TRUE(NamedKeyOfWebName("ContextMenu", menu));
    EXPECT_EQ(menu, NamedKey::Menu);
}

} // namespace
