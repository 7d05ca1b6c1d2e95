// The two files of C text: the X bitmap pair, whose bytes hold eight pixels each with the leftmost
// in the lowest bit, and SDL's header, whose bytes hold them with the leftmost in the highest.
// Both are 16 x 16, two bytes a row from the top. Lines end with LF alone, as on the systems that
// read them.
#include <cstdio>

#include "cursor_pixels.h"
#include "export/cursor_files.h"
#include "model/letter_case.h"

namespace {

using CellBit = bool (*)(CellColor);

// The 32 bytes of the shape at its own size, a bit set where the cell's colour has it.
std::string ByteList(const Shape& shape, CellBit bitOf, bool leftmostHigh) {
    std::string list;
    for (int byte = 0; byte < 32; ++byte) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int x = byte % 2 * 8 + bit;
            if (bitOf(CellAtPixel(shape, 16, x, byte / 2))) {
                value |= leftmostHigh ? 0x80u >> bit : 1u << bit;
            }
        }
        char text[16];
        std::snprintf(text, sizeof text, "%s0x%02x%s", byte % 8 == 0 ? "    " : " ", value,
                      byte == 31      ? ""
                      : byte % 8 == 7 ? ",\n"
                                      : ",");
        list += text;
    }
    return list;
}

std::string Define(const std::string& name, std::string_view what, int value) {
    return "#define " + name + std::string(what) + " " + std::to_string(value) + "\n";
}

bool Dark(CellColor cell) {
    return cell == Black || cell == Invert;
}

bool Shown(CellColor cell) {
    return cell != Transp;
}

} // namespace

std::string XbmFileText(const Shape& shape, std::string_view name, bool mask) {
    const std::string base = IdentifierOf(name) + (mask ? "_mask" : "");
    std::string text = Define(base, "_width", 16) + Define(base, "_height", 16);
    if (!mask) {
        text += Define(base, "_x_hot", ScaledHotX(shape, 16)) +
                Define(base, "_y_hot", ScaledHotY(shape, 16));
    }
    text += "static unsigned char " + base + "_bits[] = {\n";
    text += ByteList(shape, mask ? Shown : Dark, false) + "};\n";
    return text;
}

std::string SdlHeaderText(const Shape& shape, std::string_view name) {
    const std::string base = IdentifierOf(name);
    std::string guard;
    for (const char ch : base) {
        guard += UpperCaseLetter(ch);
    }
    guard += "_CURSOR_H";
    std::string text =
        "/* A 16 x 16 mouse pointer for\n"
        "   SDL_CreateCursor(" +
        base + "_data, " + base + "_mask, 16, 16, " + base + "_hot_x, " + base +
        "_hot_y).\n"
        "   Two bytes a row from the top, the leftmost pixel in the highest bit. Data 1 and mask "
        "1\n"
        "   is black, data 0 and mask 1 white, both 0 transparent, and data 1 with mask 0 inverts\n"
        "   the screen where the system can and is black where it cannot. */\n"
        "#ifndef " +
        guard + "\n#define " + guard + "\n\n";
    text += "static const unsigned char " + base + "_data[32] = {\n";
    text += ByteList(
                shape, [](CellColor cell) { return cell == Black || cell == Invert; }, true) +
            "};\n";
    text += "static const unsigned char " + base + "_mask[32] = {\n";
    text += ByteList(
                shape, [](CellColor cell) { return cell == Black || cell == White; }, true) +
            "};\n";
    text += Define(base, "_hot_x", ScaledHotX(shape, 16)) +
            Define(base, "_hot_y", ScaledHotY(shape, 16));
    text += "\n#endif\n";
    return text;
}
