// Length-prefixed strings of at most 255 characters, held in place.
#include "model/short_string.h"

#include <algorithm>

// Keeps the leading characters that fit; AppendChar likewise drops a character once the array is
// full, so overlong text is cut without a report.
ShortString ToShortString(std::string_view text) {
    ShortString s;
    const size_t length = std::min<size_t>(text.size(), sizeof s.chars);
    std::copy_n(text.data(), length, s.chars);
    s.length = static_cast<uint8_t>(length);
    return s;
}

// The view points into s and is valid only while s lives unchanged.
std::string_view AsView(const ShortString& s) {
    return {s.chars, s.length};
}

void AppendChar(ShortString& s, char ch) {
    if (s.length == sizeof s.chars) {
        return;
    }
    s.chars[s.length] = ch;
    ++s.length;
}
