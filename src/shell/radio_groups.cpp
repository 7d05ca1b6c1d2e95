// Radio-group selection. Each group is redrawn whole, top to bottom, the chosen button selected.
// The Source group's screen order is not the order of the language codes.
#include "radio_groups.h"

#include <string_view>

#include "kit/kit.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"
#include "screen/widgets.h"

namespace {

struct RadioRow {
    int16_t top;
    std::string_view label;
    uint8_t value;
};

constexpr RadioRow SourceRows[4] = {
    {130, "Pascal", LanguagePascal},
    {142, "c", LanguageC},
    {154, "Fortran", LanguageFortran},
    {166, "Basic", LanguageBasic},
};

constexpr RadioRow ColorRows[4] = {
    {130, "Black", Black},
    {142, "White", White},
    {154, "Transp", Transp},
    {166, "Invert", Invert},
};

void DrawRadioGroup(const RadioRow (&rows)[4], int16_t x, uint8_t chosen) {
    for (const RadioRow& row : rows) {
        DrawRadioButton(row.value == chosen ? 0 : 1, x, row.top, row.label);
    }
}

} // namespace

void SelectLanguage(uint8_t language) {
    MouseVisible(0);
    DrawRadioGroup(SourceRows, 7, language);
    SourceLanguage = language;
    // A new extension means a name no Save has failed on yet.
    FileNameAlert = false;
    ShowFileName();
    MouseVisible(1);
}

void SelectColor(CellColor color) {
    MouseVisible(0);
    DrawRadioGroup(ColorRows, 236, color);
    MouseVisible(1);
    PaintColor = color;
}
