// The source writer. It lays the 32 mask words out in the language's fixed frame
// (model/source_layout.h): an empty line, the header lines, four lines of eight words, the hot
// spot's constants when one is set, an empty line, every line ended by CR LF. The text is built
// whole in a buffer of the call's own from the shape it is handed, and then handed to
// WriteSourceFile.
#include "export/source_writers.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "export/source_file.h"
#include "model/cursor_model.h"
#include "model/source_choice.h"
#include "model/source_layout.h"

namespace {

constexpr std::string_view CrLf = "\r\n";

// Room for the longest layout, the Fortran one of 301 bytes and its hot spot lines of 103.
struct SourceText {
    char bytes[512];
    size_t length;
};

void PutText(SourceText& source, std::string_view text) {
    for (const char ch : text) {
        if (source.length < sizeof source.bytes) {
            source.bytes[source.length++] = ch;
        }
    }
}

void PutNumber(SourceText& source, unsigned value) {
    if (value >= 10) {
        PutNumber(source, value / 10);
    }
    const char digit = static_cast<char>('0' + value % 10);
    PutText(source, {&digit, 1});
}

SaveOutcome WriteSource(const Shape& shape, std::string_view fileName, const SourceLayout& layout) {
    uint16_t masks[32];
    MasksFromCells(shape.cells, masks);
    SourceText source{};
    PutText(source, CrLf);
    PutText(source, layout.header);
    for (int line = 0; line < 4; ++line) {
        PutText(source, line == 0 ? layout.firstLead : layout.otherLead);
        for (int word = line * 8; word < line * 8 + 8; ++word) {
            PutText(source, layout.wordPrefix);
            PutText(source, AsView(HexWord(masks[word])));
            if (word != 31) {
                PutText(source, ",");
            }
        }
        if (line == 3) {
            PutText(source, layout.closing);
        }
        PutText(source, CrLf);
    }
    if (shape.hotSpotSet) {
        PutText(source, layout.hotBefore);
        PutNumber(source, shape.hotSpotCol);
        PutText(source, layout.hotBetween);
        PutNumber(source, shape.hotSpotRow);
        PutText(source, layout.hotAfter);
    }
    PutText(source, CrLf);
    return WriteSourceFile(fileName, {source.bytes, source.length});
}

} // namespace

ShortString HexWord(uint16_t value) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    ShortString hex;
    for (int shift = 12; shift >= 0; shift -= 4) {
        AppendChar(hex, Digits[(value >> shift) & 0xF]);
    }
    return hex;
}

SaveOutcome WriteLanguageSource(const Shape& shape, std::string_view fileName, uint8_t language) {
    const SourceLayout* layout = LayoutOf(language);
    if (layout == nullptr) {
        return {false, {}, {}};
    }
    return WriteSource(shape, fileName, *layout);
}

SaveOutcome WritePascalSource(const Shape& shape, std::string_view fileName) {
    return WriteLanguageSource(shape, fileName, LanguagePascal);
}
SaveOutcome WriteCSource(const Shape& shape, std::string_view fileName) {
    return WriteLanguageSource(shape, fileName, LanguageC);
}
SaveOutcome WriteFortranSource(const Shape& shape, std::string_view fileName) {
    return WriteLanguageSource(shape, fileName, LanguageFortran);
}
SaveOutcome WriteBasicSource(const Shape& shape, std::string_view fileName) {
    return WriteLanguageSource(shape, fileName, LanguageBasic);
}
