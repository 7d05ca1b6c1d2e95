// Writes CursorMasks as source text declaring the 32 mask words, one fixed layout per language,
// into SourceName plus the language's extension in the current directory, or into the file the
// caller names instead, and the hot spot when one is set. The caller builds the masks immediately
// before.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/short_string.h"

// Exactly four upper-case hexadecimal digits, leading zeros kept.
ShortString HexWord(uint16_t value);

// The file of a SourceLanguage code, with the hot spot's constants when HotSpotSet; nothing for
// another code. The four below are the same for each language.
void WriteLanguageSource(uint8_t language);
void WritePascalSource();
void WriteCSource();
void WriteFortranSource();
void WriteBasicSource();

// The file the writers write, folder and all, in place of SourceName plus the extension in the
// current directory; empty for that.
void SetSaveFileName(std::string_view name);
