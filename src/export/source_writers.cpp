// The four source writers. Each lays the 32 mask words out in its language's fixed frame: an
// empty line, the header lines, four lines of eight words, an empty line, every line ended by
// CR LF. The text is built whole in a fixed buffer and then handed to WriteSourceFile.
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

// Room for the longest layout, the C one of 317 bytes.
char SourceText[320];
size_t SourceLength = 0;

// Room for a 255-character SourceName and the longest extension.
char FileName[260];
size_t FileNameLength = 0;

void PutText(std::string_view text) {
    for (const char ch : text) {
        if (SourceLength < sizeof SourceText) {
            SourceText[SourceLength] = ch;
            ++SourceLength;
        }
    }
}

// Set by the caller in place of the name formed from the field.
std::string SaveFileName;

void FormFileName(std::string_view extension) {
    FileNameLength = 0;
    for (const char ch : AsView(SourceName)) {
        FileName[FileNameLength++] = ch;
    }
    for (const char ch : extension) {
        FileName[FileNameLength++] = ch;
    }
}

void WriteSource(const SourceLayout& layout) {
    FormFileName(LanguageExtension(layout.language));
    SourceLength = 0;
    PutText(CrLf);
    PutText(layout.header);
    for (int line = 0; line < 4; ++line) {
        PutText(line == 0 ? layout.firstLead : layout.otherLead);
        for (int word = line * 8; word < line * 8 + 8; ++word) {
            PutText(layout.wordPrefix);
            PutText(AsView(HexWord(CursorMasks[word])));
            if (word != 31) {
                PutText(",");
            }
        }
        if (line == 3) {
            PutText(layout.closing);
        }
        PutText(CrLf);
    }
    PutText(CrLf);
    const std::string_view name =
        SaveFileName.empty() ? std::string_view(FileName, FileNameLength) : SaveFileName;
    WriteSourceFile(name, {SourceText, SourceLength});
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
