// The "Source" and "Color" radio groups: choosing one button redraws its group and stores the
// choice.
#pragma once

#include <cstdint>

#include "model/cursor_model.h"

// language is a SourceLanguage code (model/source_choice.h).
void SelectLanguage(uint8_t language);
void SelectColor(CellColor color);
