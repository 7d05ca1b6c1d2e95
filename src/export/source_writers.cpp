// The four source writers. Each lays the 32 mask words out in its language's fixed frame: an
// empty line, the header lines, four lines of eight words, an empty line, every line ended by
// CR LF. The text is built whole in a buffer of the call's own and then handed to WriteSourceFile.
#include "export/source_writers.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "export/source_file.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

// The pieces in which the languages differ. Header lines carry their own CR LF.
struct SourceLayout {
    uint8_t language;
    std::string_view header;
    std::string_view firstLead;
    std::string_view otherLead;
    std::string_view wordPrefix;
    std::string_view closing;
};

constexpr std::string_view CrLf = "\r\n";

constexpr SourceLayout PascalLayout = {
    .language = LanguagePascal,
    .header = "const\r\n  MyCursor : array[0..31] of Word = (\r\n",
    .firstLead = "         ",
    .otherLead = "         ",
    .wordPrefix = "$",
    .closing = ");",
};
constexpr SourceLayout CLayout = {
    .language = LanguageC,
    .header = "",
    .firstLead = "short mycursor[] = {",
    .otherLead = "                    ",
    .wordPrefix = "0x",
    .closing = "};",
};
// Fixed form reads a continuation mark only in column 6; the words still start in column 11.
constexpr SourceLayout FortranLayout = {
    .language = LanguageFortran,
    .header = "       INTEGER*2 MYCURSOR(32)\r\n\r\n       DATA MYCURSOR /\r\n",
    .firstLead = "     +    ",
    .otherLead = "     +    ",
    .wordPrefix = "#",
    .closing = "/",
};
constexpr SourceLayout BasicLayout = {
    .language = LanguageBasic,
    .header = "DIM MyCursor(32)\r\n\r\nRem MyCursor values\r\n",
    .firstLead = "DATA ",
    .otherLead = "DATA ",
    .wordPrefix = "&",
    .closing = "",
};

// Room for the longest layout, the C one of 317 bytes, and so for the file name too: 255
// characters of SourceName and the longest extension.
struct SourceText {
    char bytes[320];
    size_t length;
};

void PutText(SourceText& source, std::string_view text) {
    for (const char ch : text) {
        if (source.length < sizeof source.bytes) {
            source.bytes[source.length++] = ch;
        }
    }
}

// Set by the caller in place of the name formed from the field.
std::string SaveFileName;

void WriteSource(const SourceLayout& layout) {
    SourceText name{};
    PutText(name, AsView(SourceName));
    PutText(name, LanguageExtension(layout.language));
    SourceText source{};
    PutText(source, CrLf);
    PutText(source, layout.header);
    for (int line = 0; line < 4; ++line) {
        PutText(source, line == 0 ? layout.firstLead : layout.otherLead);
        for (int word = line * 8; word < line * 8 + 8; ++word) {
            PutText(source, layout.wordPrefix);
            PutText(source, AsView(HexWord(CursorMasks[word])));
            if (word != 31) {
                PutText(source, ",");
            }
        }
        if (line == 3) {
            PutText(source, layout.closing);
        }
        PutText(source, CrLf);
    }
    PutText(source, CrLf);
    const std::string_view fileName =
        SaveFileName.empty() ? std::string_view(name.bytes, name.length) : SaveFileName;
    WriteSourceFile(fileName, {source.bytes, source.length});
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

void SetSaveFileName(std::string_view name) {
    SaveFileName = name;
}

void WritePascalSource() {
    WriteSource(PascalLayout);
}
void WriteCSource() {
    WriteSource(CLayout);
}
void WriteFortranSource() {
    WriteSource(FortranLayout);
}
void WriteBasicSource() {
    WriteSource(BasicLayout);
}
