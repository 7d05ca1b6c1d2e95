// Writes CursorMasks as source text declaring the 32 mask words, one fixed layout per language,
// into SourceName plus the language's extension in the current directory. The caller builds the
// masks immediately before.
#pragma once

#include <cstdint>

#include "model/short_string.h"

// Exactly four upper-case hexadecimal digits, leading zeros kept.
ShortString HexWord(uint16_t value);

void WritePascalSource();
void WriteCSource();
void WriteFortranSource();
void WriteBasicSource();
