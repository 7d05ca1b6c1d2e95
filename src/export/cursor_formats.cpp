// The formats --export writes, what they keep, and the pieces all their writers use.
#include "cursor_pixels.h"
#include "export/cursor_files.h"

namespace {

const std::vector<int> AllSizes = {16, 32, 48, 64, 96, 128};

} // namespace

const std::vector<CursorFormatInfo>& CursorFormats() {
    static const std::vector<CursorFormatInfo> formats = {
        {CursorFormat::Cur, "cur", ".cur", AllSizes, {32, 48, 64}, true, true},
        // Xcursor's defaults are the sizes desktops ask for; each entry holds an image at least as
        // large.
        {CursorFormat::Xcursor,
         "xcursor",
         ".xcursor",
         AllSizes,
         {16, 24, 32, 48, 64, 96},
         true,
         false},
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

int XcursorImagePixels(int nominal) {
    return (nominal + 15) / 16 * 16;
}

int ScaledHotX(const Shape& shape, int size) {
    return shape.hotSpotSet ? shape.hotSpotCol * size / 16 : 0;
}

int ScaledHotY(const Shape& shape, int size) {
    return shape.hotSpotSet ? shape.hotSpotRow * size / 16 : 0;
}

std::string CssCursorLine(const Shape& shape, const std::string& path, int size) {
    const size_t slash = path.rfind('/');
    std::string url;
    for (const char ch : path.substr(slash == std::string::npos ? 0 : slash + 1)) {
        url += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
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
    for (const char ch : baseName) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        const bool digit = ch >= '0' && ch <= '9';
        name += letter ? static_cast<char>(ch | 0x20) : digit || ch == '_' ? ch : '_';
    }
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) {
        name.insert(name.begin(), '_');
    }
    return name;
}

std::string XbmMaskPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) + "_mask" + path.substr(dot) : path + "_mask";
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
