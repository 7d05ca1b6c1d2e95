// Host text as BIOS keystrokes.
#include <gtest/gtest.h>

#include "hosts/text_keys.h"

namespace {

// UTF-8 text goes into KeystrokesOfText and comes out as keystrokes in the same order. ASCII
// characters carry the scan code of their key, other characters of code page 437 carry scan code
// 0, and whatever has no code is dropped without a placeholder. CodePage437Of, the mapping of a
// single character, is also checked directly over a range of code points.
TEST(TextKeys, PrintableAsciiGivesItsCodeAndTheScanCodeOfItsKey) {
    struct Case {
        const char* text;
        uint8_t charCode, scanCode;
    };
    const Case cases[] = {
        {"a", 'a', 0x1E}, {"A", 'A', 0x1E}, {"1", '1', 0x02}, {"!", '!', 0x02},
        {" ", ' ', 0x39}, {"~", '~', 0x29}, {"z", 'z', 0x2C}, {".", '.', 0x34},
    };
    for (const Case& c : cases) {
        const std::vector<TypedKey> keys = KeystrokesOfText(c.text);
        ASSERT_EQ(keys.size(), 1u) << c.text;
        EXPECT_EQ(keys[0].charCode, c.charCode) << c.text;
        EXPECT_EQ(keys[0].scanCode, c.scanCode) << c.text;
    }
}

TEST(TextKeys, OtherCharactersGiveTheirCodePage437Code) {
    struct Case {
        const char* utf8;
        uint8_t code;
    };
    // The characters are spelled as UTF-8 bytes, so the source file's encoding plays no part: C3
    // 87 decodes to U+00C7, which has code 0x80.
    const Case cases[] = {
        {"\xC3\x87", 0x80},     // C cedilla
        {"\xC3\xA9", 0x82},     // e acute
        {"\xC3\x9C", 0x9A},     // U diaeresis
        {"\xE2\x82\xA7", 0x9E}, // peseta sign
        {"\xE2\x96\x91", 0xB0}, // light shade
        {"\xE2\x95\xAC", 0xCE}, // double cross of the box drawings
        {"\xC3\x9F", 0xE1},     // sharp s
        {"\xCE\xA9", 0xEA},     // Omega
        {"\xE2\x88\x9E", 0xEC}, // infinity
        {"\xC2\xB0", 0xF8},     // degree sign
        {"\xE2\x96\xA0", 0xFE}, // black square
        {"\xC2\xA0", 0xFF},     // no-break space
    };
    for (const Case& c : cases) {
        const std::vector<TypedKey> keys = KeystrokesOfText(c.utf8);
        ASSERT_EQ(keys.size(), 1u) << int(c.code);
        EXPECT_EQ(keys[0].charCode, c.code);
        EXPECT_EQ(keys[0].scanCode, 0);
    }
}

TEST(TextKeys, EveryUpperCodeComesFromExactlyOneCharacter) {
    int found[256] = {};
    // The range ends past U+25A0, the black square. Characters without a code gather in found[0],
    // which is not checked.
    for (char32_t ch = 0x80; ch < 0x2600; ++ch) {
        const uint8_t code = CodePage437Of(ch);
        EXPECT_TRUE(code == 0 || code >= 0x80) << static_cast<uint32_t>(ch);
        ++found[code];
    }
    for (int code = 0x80; code < 0x100; ++code) {
        // A count of 0 would be a code that no character types, and 2 a code shared by two
        // characters.
        EXPECT_EQ(found[code], 1) << code;
    }
}

TEST(TextKeys, CharactersOutsideTheCodePageAndControlsGiveNothing) {
    EXPECT_TRUE(KeystrokesOfText("\xE2\x82\xAC").empty()); // euro sign
    EXPECT_TRUE(KeystrokesOfText("\xF0\x9F\x98\x80").empty());
    EXPECT_TRUE(KeystrokesOfText("\x01\x1B\x7F\r\n").empty());
    EXPECT_EQ(CodePage437Of(0), 0);
}

// The literal is split before "b" because b is a hexadecimal digit and would otherwise be read as
// part of the \xC3 escape.
TEST(TextKeys, MixedTextKeepsItsOrderAndSkipsMalformedBytes) {
    // "a", a lone continuation byte, "e acute" cut short before "b", "ü", the euro sign, "Z".
    const std::vector<TypedKey> keys = KeystrokesOfText("a\x80\xC3"
                                                        "b\xC3\xBC\xE2\x82\xACZ");
    // The cut-off C3 is dropped alone and does not swallow the "b" after it; C3 BC then gives
    // 0x81.
    const std::vector<uint8_t> expected = {'a', 'b', 0x81, 'Z'};
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].charCode, expected[i]) << i;
    }
}

} // namespace
