// The source writer. It lays the 32 mask words out in the language's fixed frame
// (model/source_layout.h): an empty line, the header lines, four lines of eight words, the hot
// spot's constants when one is set, an empty line, every line ended by CR LF. The text is built
// whole in a fixed buffer and then handed to WriteSourceFile.
#include "export/source_writers.h"

#include <cstddef>
#include <string_view>

#include "export/source_file.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "model/source_layout.h"

namespace {

constexpr std::string_view CrLf = "\r\n";

// Room for the longest layout, the Fortran one of 301 bytes and its hot spot lines of 103.
char SourceText[512];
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

void PutNumber(unsigned value) {
    if (value >= 10) {
        PutNumber(value / 10);
    }
    const char digit = static_cast<char>('0' + value % 10);
    PutText({&digit, 1});
}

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
    FormFileName(layout.extension);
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
    if (HotSpotSet) {
        PutText(layout.hotBefore);
        PutNumber(HotSpotCol);
        PutText(layout.hotBetween);
        PutNumber(HotSpotRow);
        PutText(layout.hotAfter);
    }
    PutText(CrLf);
    WriteSourceFile({FileName, FileNameLength}, {SourceText, SourceLength});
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

void WriteLanguageSource(uint8_t language) {
    const SourceLayout* layout = LayoutOf(language);
    if (layout != nullptr) {
        WriteSource(*layout);
    }
}

void WritePascalSource() {
    WriteLanguageSource(LanguagePascal);
}
void WriteCSource() {
    WriteLanguageSource(LanguageC);
}
void WriteFortranSource() {
    WriteLanguageSource(LanguageFortran);
}
void WriteBasicSource() {
    WriteLanguageSource(LanguageBasic);
}
