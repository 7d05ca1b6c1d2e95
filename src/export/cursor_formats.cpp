// The formats --export writes, what they keep, and the pieces all their writers use.
#include "cursor_pixels.h"
#include "export/cursor_files.h"
#include "model/letter_case.h"

namespace {

const std::vector<int> AllSizes = {16, 32, 48, 64, 96, 128};

bool AsciiLetter(char ch) {
    return UpperCaseLetter(ch) >= 'A' && UpperCaseLetter(ch) <= 'Z';
}

} // namespace

const std::vector<CursorFormatInfo>& CursorFormats() {
    static const std::vector<CursorFormatInfo> formats = {
        {CursorFormat::Cur, "cur", ".cur", AllSizes, {32, 48, 64}, true, true},
        {CursorFormat::Xcursor, "xcursor", ".xcursor", AllSizes, {16, 32, 48, 64}, true, false},
        {CursorFormat::Xbm, "xbm", ".xbm", {16}, {16}, false, false},
        {CursorFormat::Png, "png", ".png", AllSizes, {32}, false, false},
        {CursorFormat::Sdl, "sdl", ".h", {16}, {16}, false, true},
    };
    return formats;
}

const CursorFormatInfo* CursorFormatNamed(std::string_view name) {
    for (const CursorFormatInfo& format : CursorFormats()) {
        if (format.name == name) {
            return &format;
        }
    }
    return nullptr;
}

bool ShapeHasInvert(const Shape& shape) {
    for (const CellColor cell : shape.cells) {
        if (cell == Invert) {
            return true;
        }
    }
    return false;
}

int ScaledHotX(const Shape& shape, int size) {
    return shape.hotSpotSet ? shape.hotSpotCol * size / 16 : 0;
}

int ScaledHotY(const Shape& shape, int size) {
    return shape.hotSpotSet ? shape.hotSpotRow * size / 16 : 0;
}

// The file's name as a URL path a browser takes as it is: a byte that would end the path or
// the string, start a query or a fragment, stand for an escape, or show as anything but itself
// (a control, a space, any non-ASCII byte) is written %XX.
std::string CssCursorLine(const Shape& shape, const std::string& path, int size) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    constexpr std::string_view Reserved = "\"#%?\\";
    const size_t slash = path.rfind('/');
    std::string url;
    for (const char ch : path.substr(slash == std::string::npos ? 0 : slash + 1)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte <= 0x20 || byte >= 0x7F || Reserved.find(ch) != std::string_view::npos) {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 0x0F];
        } else {
            url += ch;
        }
    }
    return "cursor: url(\"" + url + "\") " + std::to_string(ScaledHotX(shape, size)) + " " +
           std::to_string(ScaledHotY(shape, size)) + ", auto;";
}

std::string LostInvertNote(const Shape& shape, const CursorFormatInfo& format) {
    if (format.keepsInvert || !ShapeHasInvert(shape)) {
        return {};
    }
    return std::string(format.name) + " has no inverting pixel: the Invert cells are black";
}

std::string IdentifierOf(std::string_view baseName) {
    std::string name;
    bool gap = false;
    for (const char ch : baseName) {
        const bool digit = ch >= '0' && ch <= '9';
        if (!AsciiLetter(ch) && !digit) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        name += digit ? ch : static_cast<char>(ch | 0x20);
    }
    if (name.empty()) {
        return "cursor";
    }
    // C keeps the names that begin with '_' for itself, and none may begin with a digit.
    return AsciiLetter(baseName.front()) ? name : "cursor_" + name;
}

CellColor CellAtPixel(const Shape& shape, int size, int x, int y) {
    return shape.cells[CellIndex(x * 16 / size, y * 16 / size)];
}

uint32_t OpaqueArgb(CellColor cell) {
    switch (cell) {
    case White:
        return 0xFFFFFFFF;
    case Transp:
        return 0;
    default:
        return 0xFF000000;
    }
}

void PutLittle16(std::string& bytes, uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void PutLittle32(std::string& bytes, uint32_t value) {
    PutLittle16(bytes, value & 0xFFFF);
    PutLittle16(bytes, value >> 16);
}

void PutBig32(std::string& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}
