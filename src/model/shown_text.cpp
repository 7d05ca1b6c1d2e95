#include "model/shown_text.h"

#include <cstddef>

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when it starts with
// none: a stray or cut continuation byte, an overlong form, a surrogate, a code past U+10FFFF.
size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

} // namespace

void AppendEscapedByte(std::string& out, unsigned char ch) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    out += "\\x";
    out += Digits[ch >> 4];
    out += Digits[ch & 0xF];
}

// A terminal acts on the C1 controls both as single bytes (0x80 to 0x9F, the 8-bit CSI 0x9B)
// and as the UTF-8 characters U+0080 to U+009F, so both are escaped; every other UTF-8
// character, and any other byte, is shown as it is.
std::string ShownFileName(std::string_view fileName) {
    std::string out;
    size_t at = 0;
    while (at < fileName.size()) {
        const auto byte = static_cast<unsigned char>(fileName[at]);
        const size_t length = byte < 0x80 ? 1 : Utf8SequenceLength(fileName.substr(at));
        const bool c1Character =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(fileName[at + 1]) <= 0x9F;
        if (length == 0) {
            if (byte <= 0x9F) {
                AppendEscapedByte(out, byte);
            } else {
                out += fileName[at];
            }
            ++at;
            continue;
        }
        for (size_t i = at; i < at + length; ++i) {
            const auto part = static_cast<unsigned char>(fileName[i]);
            if (c1Character || part < 0x20 || part == 0x7F) {
                AppendEscapedByte(out, part);
            } else {
                out += fileName[i];
            }
        }
        at += length;
    }
    return out;
}
