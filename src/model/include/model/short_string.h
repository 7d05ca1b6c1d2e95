// A length-prefixed string of at most 255 characters, held in place: the editor's strings never
// allocate.
#pragma once

#include <cstdint>
#include <string_view>

struct ShortString {
    uint8_t length = 0;
    char chars[255] = {};
};

// The text cut to 255 characters.
ShortString ToShortString(std::string_view text);
std::string_view AsView(const ShortString& s);
// Appends one character; a full string stays as it is.
void AppendChar(ShortString& s, char ch);
