// Writes a shape's 32 mask words as source text, one fixed layout per language, and its hot spot
// when one is set, into the file the caller names. The shape, the file's name and the language
// are all the writers read: nothing of the editor's state.
#pragma once

#include <cstdint>
#include <string_view>

#include "export/save_outcome.h"
#include "model/shape.h"
#include "model/short_string.h"

// Exactly four upper-case hexadecimal digits, leading zeros kept.
ShortString HexWord(uint16_t value);

// The file of a SourceLanguage code (model/source_choice.h), folder and all, with the hot spot's
// constants when the shape has one set; nothing for another code, which is not written. The four
// below are the same for each language.
SaveOutcome WriteLanguageSource(const Shape& shape, std::string_view fileName, uint8_t language);
SaveOutcome WritePascalSource(const Shape& shape, std::string_view fileName);
SaveOutcome WriteCSource(const Shape& shape, std::string_view fileName);
SaveOutcome WriteFortranSource(const Shape& shape, std::string_view fileName);
SaveOutcome WriteBasicSource(const Shape& shape, std::string_view fileName);
