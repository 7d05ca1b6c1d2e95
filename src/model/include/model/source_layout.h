// How each language's saved file is laid out, in one record that the writers fill in and the
// reader reads back: the extension, the header lines, the leads of the four lines of words, the
// prefix of a word, the text after the last word, and the two constants of the hot spot, which
// follow the words only when one is set. Every line ends with CR LF.
#pragma once

#include <cstdint>
#include <string_view>

struct SourceLayout {
    uint8_t language; // a SourceLanguage code
    std::string_view extension;
    std::string_view header; // the lines between the first empty line and the words
    std::string_view firstLead;
    std::string_view otherLead;
    std::string_view wordPrefix;
    std::string_view closing;
    // hotBefore, the column, hotBetween, the row, hotAfter; both numbers in decimal.
    std::string_view hotBefore;
    std::string_view hotBetween;
    std::string_view hotAfter;
};

// C, Pascal, Fortran, BASIC: indexed by the language code.
extern const SourceLayout SourceLayouts[4];

// The layout of a language code; nullptr for any other code.
const SourceLayout* LayoutOf(uint8_t language);
