// Reads the text of a source file that Save wrote back into its 32 mask words, its language and
// the base of its name. Tolerant of what editing a file changes: a UTF-8 byte-order mark, LF or
// CR LF line ends, blanks, letter case, the words spread over other lines, the Fortran
// continuation "+" in column 6 or 7. Strict about the rest: the declaration as Save writes it, then
// exactly 32 words of four hexadecimal digits behind the language's prefix with commas between
// them, the closing, the hot spot's two constants when the file has them, and nothing after.
// BASIC's words may also carry
// "&H", the prefix QuickBASIC reads them with. A text that is not such a file gives one line saying
// what was expected where, as in `ARROW.C:5: expected a 4-digit hex word, found "0xF87"`. Works on
// bytes only, touching no file, so that it can be fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/shape.h"

struct SourceContent {
    uint16_t masks[32];      // screen mask rows first, as CursorMasks holds them
    uint8_t language;        // a SourceLanguage code
    std::string baseName;    // the file's name without its folder and extension, as it was given
    bool hasHotSpot = false; // the file declares the hot spot's constants
    uint8_t hotX = 0;        // its column and row, 0 to 15
    uint8_t hotY = 0;
    std::string fileName; // the name it was read under, folder and all
    // Read from a cursor file (import/shape_file.h) rather than a source file: it has no
    // language of its own, and Save never writes over it.
    bool cursorFile = false;
    // What the cursor file's reading could not keep exactly, a line for each; empty when none.
    std::string note;
};

// The pointer the file holds: the cells of its words and its hot spot.
Shape ShapeOfContent(const SourceContent& content);

// A saved file is about 300 bytes; anything beyond this is refused unread.
constexpr size_t MaxSourceBytes = 65536;

// The name without its folder and its last extension, as it was given: "shapes/arrow.c" gives
// "arrow". Every file the editor opens is named in the field by it.
std::string FileBaseName(std::string_view fileName);

// The language comes from the extension of fileName (.PAS, .C, .FOR, .BAS in any case), or from
// the declaration the text begins with when the extension is none of them. fileName names the
// file in the message. True with content filled; false with the message, a line without its
// line end, and content not to be used.
bool ReadSourceText(std::string_view bytes, std::string_view fileName, SourceContent& content,
                    std::string& message);
