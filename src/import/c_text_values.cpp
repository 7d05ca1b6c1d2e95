// Finding a #define's value and an array's bytes in C text, without a preprocessor: enough for
// the files the X bitmap tools and our SDL header write, and strict about anything else.
#include "c_text_values.h"

namespace {

// Scans the text character by character: NameEnd locates a name by its ending, and DefinedValue,
// HasArray and ArrayBytes go on from the position it returns. They share an index passed by
// reference, which SkipBlanks moves over white space and Number moves only when it succeeds. C
// comments do not count as blanks, so one between an array's values makes ArrayBytes fail.
bool IsNameChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
}

// The starting 99 is above either base, so a character that is no digit gives -1, as does a digit
// too large for the base: 'a' is 10 in base 16 but -1 in base 10.
int DigitValue(char ch, int base) {
    int value = 99;
    if (ch >= '0' && ch <= '9') {
        value = ch - '0';
    } else if (ch >= 'a' && ch <= 'f') {
        value = ch - 'a' + 10;
    } else if (ch >= 'A' && ch <= 'F') {
        value = ch - 'A' + 10;
    }
    return value < base ? value : -1;
}

// A decimal or 0x number at at, at most limit; false, with at unmoved, when there is none.
bool Number(std::string_view text, size_t& at, int64_t limit, int64_t& value) {
    size_t end = at;
    int base = 10;
    if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
        base = 16;
        end += 2;
    }
    // Kept so that a bare "0x", with no digit after it, is refused below.
    const size_t digits = end;
    value = 0;
    while (end < text.size() && DigitValue(text[end], base) >= 0) {
        value = value * base + DigitValue(text[end], base);
        // Tested after each digit, so a long run of digits stops before it can overflow: with a
        // limit of 255, "300" goes 3, 30, 300 and fails. value is overwritten even then; only at
        // is kept.
        if (value > limit) {
            return false;
        }
        ++end;
    }
    // A number that runs into a letter or underscore is refused whole: "12u" is not read as 12.
    if (end == digits || (end < text.size() && IsNameChar(text[end]))) {
        return false;
    }
    at = end;
    return true;
}

// Where the first name ending with suffix and followed by follow ends, or npos.
size_t NameEnd(std::string_view text, std::string_view suffix, char follow, size_t from) {
    for (size_t at = text.find(suffix, from); at != std::string_view::npos;
         at = text.find(suffix, at + 1)) {
        size_t end = at + suffix.size();
        // Both ends of the match matter. For "_width", "a_width2" is passed over because the name
        // goes on, and a bare "_width" because nothing stands before it.
        const bool nameEnds = end == text.size() || !IsNameChar(text[end]);
        const bool nameBefore = at > 0 && IsNameChar(text[at - 1]);
        size_t next = end;
        SkipBlanks(text, next);
        // A follow of ' ' accepts whatever comes next, even the text's end. Any other character
        // may have blanks before it, so "x_bits []" matches '['.
        if (nameEnds && nameBefore &&
            (follow == ' ' || (next < text.size() && text[next] == follow))) {
            return end;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool DefinedValue(std::string_view text, std::string_view suffix, int64_t& value) {
    for (size_t end = NameEnd(text, suffix, ' ', 0); end != std::string_view::npos;
         end = NameEnd(text, suffix, ' ', end)) {
        // With no earlier line end, rfind gives npos, and adding 1 wraps it to 0, the start of the
        // text.
        const size_t lineStart = text.rfind('\n', end) + 1;
        size_t at = lineStart;
        SkipBlanks(text, at);
        if (text.substr(at, 7) != "#define") {
            continue;
        }
        at = end;
        SkipBlanks(text, at);
        // A value that is no plain number, such as "(16)", does not end the search; the loop tries
        // the next name with this ending.
        if (Number(text, at, 65535, value)) {
            return true;
        }
    }
    return false;
}

bool HasArray(std::string_view text, std::string_view suffix) {
    return NameEnd(text, suffix, '[', 0) != std::string_view::npos;
}

bool ArrayBytes(std::string_view text, std::string_view suffix, size_t count,
                std::vector<uint8_t>& bytes, std::string& reason) {
    // Built by appending: GCC 12 warns wrongly of overlapping copies in "..." + std::string.
    std::string name = "\"";
    name.append(suffix).append("\" array");
    const size_t end = NameEnd(text, suffix, '[', 0);
    // Whatever stands between the name and the first brace, such as "[32] =", is skipped
    // unchecked.
    const size_t open = end == std::string_view::npos ? end : text.find('{', end);
    if (open == std::string_view::npos) {
        reason = "no " + name;
        return false;
    }
    size_t at = open + 1;
    bytes.clear();
    for (;;) {
        SkipBlanks(text, at);
        // Tested before a value is read, which lets a comma after the last value pass.
        if (at < text.size() && text[at] == '}') {
            break;
        }
        int64_t value = 0;
        // The count is tested first, so bytes never grows past it: with a count of 32, a 33rd
        // value is reported as a missing "}".
        if (bytes.size() == count || !Number(text, at, 255, value)) {
            reason = name + ": expected " +
                     (bytes.size() == count ? std::string("\"}\"") : std::string("a byte")) +
                     " after " + std::to_string(bytes.size()) + " bytes";
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(value));
        SkipBlanks(text, at);
        if (at < text.size() && text[at] == ',') {
            ++at;
        } else if (at >= text.size() || text[at] != '}') {
            reason =
                name + ": expected \",\" or \"}\" after " + std::to_string(bytes.size()) + " bytes";
            return false;
        }
    }
    // Only too few bytes can get here, as one too many was refused in the loop.
    if (bytes.size() != count) {
        reason =
            name + " of " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(count);
        return false;
    }
    return true;
}
