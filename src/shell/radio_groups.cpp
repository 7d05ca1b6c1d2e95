// Radio-group selection. Each group is redrawn whole, top to bottom, the chosen button selected.
// The Source group's screen order is not the order of the language codes.
#include "radio_groups.h"

#include <string_view>

#include "kit/kit.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"
#include "screen/screen_layout.h"
#include "screen/widgets.h"

namespace {

void DrawRadioGroup(const RadioRow (&rows)[4], int16_t x, uint8_t chosen) {
    for (const RadioRow& row : rows) {
        DrawRadioButton(row.value == chosen ? 0 : 1, x, row.top, row.label);
    }
}

} // namespace

void SelectLanguage(uint8_t language) {
    MouseVisible(0);
    DrawRadioGroup(SourceRows, SourceRadioX, language);
    SourceLanguage = language;
    // A new extension means a name no Save has failed on yet.
    FileNameAlert = false;
    ShowFileName();
    MouseVisible(1);
}

void SelectColor(CellColor color) {
    MouseVisible(0);
    DrawRadioGroup(ColorRows, ColorRadioX, color);
    MouseVisible(1);
    PaintColor = color;
}
