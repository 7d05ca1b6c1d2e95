// The Pascal file Save writes for given mask words, built here from its layout so that tests
// can compare what reached the disk byte for byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

inline std::string PascalText(const uint16_t (&words)[32]) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "\r\nconst\r\n  MyCursor : array[0..31] of Word = (\r\n";
    for (int word = 0; word < 32; ++word) {
        text += word % 8 == 0 ? "         $" : "$";
        for (int shift = 12; shift >= 0; shift -= 4) {
            text += Digits[(words[word] >> shift) & 0xF];
        }
        text += word == 31 ? ");\r\n" : word % 8 == 7 ? ",\r\n" : ",";
    }
    return text + "\r\n";
}

// CURSOR.PAS for an empty grid: the screen mask all ones, the cursor mask all zeros.
inline std::string EmptyGridPascal() {
    uint16_t words[32] = {};
    std::fill(words, words + 16, 0xFFFF);
    return PascalText(words);
}
