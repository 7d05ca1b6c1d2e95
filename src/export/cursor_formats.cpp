// The formats --export writes, what they keep, and the pieces all their writers use.
#include "cursor_pixels.h"
#include "export/cursor_files.h"
#include "model/letter_case.h"

namespace {

// All are multiples of 16, so each cell becomes a square of whole pixels, 3 x 3 at size 48.
const std::vector<int> AllSizes = {16, 32, 48, 64, 96, 128};
// The Xcursor entries for the sizes desktops ask for; each holds an image at least as large.
const std::vector<int> XcursorDefaults = {16, 24, 32, 48, 64, 96};

bool AsciiLetter(char ch) {
    return UpperCaseLetter(ch) >= 'A' && UpperCaseLetter(ch) <= 'Z';
}

} // namespace

const std::vector<CursorFormatInfo>& CursorFormats() {
    // The three flags closing each row are manySizes, doubled and keepsInvert, in that order. The
    // table is built on the first call and copies AllSizes and XcursorDefaults, so that call must
    // come after those two are initialised.
    static const std::vector<CursorFormatInfo> formats = {
        {CursorFormat::Cur, "cur", ".cur", AllSizes, {32, 48, 64}, true, false, true},
        {CursorFormat::Xcursor, "xcursor", ".xcursor", AllSizes, XcursorDefaults, true, false,
         false},
        {CursorFormat::Xbm, "xbm", ".xbm", {16}, {16}, false, false, false},
        // 1x and 2x, so that a screen of two device pixels to the CSS pixel shows it sharp.
        {CursorFormat::Png, "png", ".png", AllSizes, {32, 64}, false, true, false},
        {CursorFormat::Sdl, "sdl", ".h", {16}, {16}, false, false, true},
        {CursorFormat::Theme, "theme", ".tar", AllSizes, XcursorDefaults, true, false, false},
    };
    return formats;
}

const CursorFormatInfo* CursorFormatNamed(std::string_view name) {
    // The match is exact, case included. The pointer handed back stays valid because the table is
    // static and const.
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

int XcursorImagePixels(int nominal) {
    // Adding 15 before the whole division rounds up to the next multiple of 16: 24 gives 39 / 16 =
    // 2, so 32, while 16 gives 31 / 16 = 1 and stays 16.
    return (nominal + 15) / 16 * 16;
}

int ScaledHotX(const Shape& shape, int size) {
    // Multiplying first keeps the precision that size / 16 would lose: column 7 at size 24 gives
    // 168 / 16 = 10, where 7 * (24 / 16) would give 7.
    return shape.hotSpotSet ? shape.hotSpotCol * size / 16 : 0;
}

int ScaledHotY(const Shape& shape, int size) {
    return shape.hotSpotSet ? shape.hotSpotRow * size / 16 : 0;
}

std::string UrlOfFileName(std::string_view name) {
    constexpr const char* Hex = "0123456789ABCDEF";
    std::string url;
    for (const char ch : name) {
        // Where char is signed, a byte above 0x7F would be negative and index before the start of
        // Hex; as unsigned, 0xC3 gives %C3.
        const auto byte = static_cast<unsigned char>(ch);
        const bool misread = byte <= 0x20 || byte >= 0x7F || ch == '#' || ch == '?' || ch == '%' ||
                             ch == '\\' || ch == '"' || ch == '\'';
        url += misread ? std::string{'%', Hex[byte >> 4], Hex[byte & 0xF]} : std::string(1, ch);
    }
    return url;
}

std::string CssCursorLine(const Shape& shape, const std::string& path,
                          const std::vector<int>& sizes) {
    const auto urlOf = [](const std::string& file) {
        const size_t slash = file.rfind('/');
        // The name may stand between double quotes because UrlOfFileName encodes any quote or
        // backslash in it.
        std::string url = "url(\"";
        url += UrlOfFileName(file.substr(slash == std::string::npos ? 0 : slash + 1));
        url += "\")";
        return url;
    };
    // In CSS pixels, which are the 1x image's.
    std::string hotSpot = " ";
    hotSpot += std::to_string(ScaledHotX(shape, sizes.front()));
    hotSpot += ' ';
    hotSpot += std::to_string(ScaledHotY(shape, sizes.front()));
    hotSpot += ", auto;";
    std::string line = "cursor: ";
    line += urlOf(path);
    line += hotSpot;
    // The image-set() declaration has to come second: in CSS a later valid declaration wins, and a
    // browser that cannot parse it drops it and keeps the first. Both use the hot spot of
    // sizes.front(), so the 1x size must be first in sizes.
    if (sizes.size() > 1) {
        line += " cursor: image-set(";
        line += urlOf(path);
        line += " 1x, ";
        line += urlOf(DoubledPngPath(path));
        line += " 2x)";
        line += hotSpot;
    }
    return line;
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
        // The '_' is written only once a kept character follows, which joins a run of other bytes
        // into one and drops a run at the end; the test for an empty name drops one at the start.
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, 'A' 0x41 into 'a' 0x61,
        // and leaves small letters alone; digits pass unchanged.
        name += digit ? ch : static_cast<char>(ch | 0x20);
    }
    // This return also covers an empty baseName, so front() below has a character to read.
    if (name.empty()) {
        return "cursor";
    }
    // C keeps the names that begin with '_' for itself, and none may begin with a digit.
    return AsciiLetter(baseName.front()) ? name : "cursor_" + name;
}

std::string DoubledPngPath(const std::string& path) {
    return PathWithSuffix(path, "@2x");
}

CellColor CellAtPixel(const Shape& shape, int size, int x, int y) {
    // x and y must lie in 0 to size - 1 to land on cells 0 to 15: at size 48, pixel 47 gives 752 /
    // 48 = 15 and pixel 3 gives cell 1.
    return shape.cells[CellIndex(x * 16 / size, y * 16 / size)];
}

uint32_t OpaqueArgb(CellColor cell) {
    switch (cell) {
    case White:
        return 0xFFFFFFFF;
    case Transp:
        return 0;
    // Black and Invert both come here.
    default:
        return 0xFF000000;
    }
}

void PutLittle16(std::string& bytes, uint32_t value) {
    // Lowest byte first: 0x1234 is appended as 34 12. Bits above the low 16 are dropped, which
    // PutLittle32 avoids by passing the halves one after the other.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void PutLittle32(std::string& bytes, uint32_t value) {
    PutLittle16(bytes, value & 0xFFFF);
    PutLittle16(bytes, value >> 16);
}

void PutBig32(std::string& bytes, uint32_t value) {
    // shift must be signed, since the loop ends when it falls from 0 to -8. 0x12345678 is appended
    // as 12 34 56 78.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}
