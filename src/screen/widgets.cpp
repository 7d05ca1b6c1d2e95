// The push button, the radio button and the group box. Each edge is a relative line from the
// graphics position to the next corner, so the edge drawn later colours the shared corner pixel;
// the order of the steps below is what gives each corner its colour. The look is a one-pixel
// bevel: lit edges white, shadowed edges dark grey, the face light grey as the screen body, the
// labels black.
#include "screen/widgets.h"

#include "kit/kit.h"
#include "screen/screen_colors.h"

namespace {

// A label is a length-prefixed string: at most 255 characters reach the screen.
int16_t LabelLength(std::string_view label) {
    return static_cast<int16_t>(label.size() > 255 ? 255 : label.size());
}

} // namespace

void DrawPushButton(uint8_t state, int16_t x, int16_t y, int16_t width, std::string_view label) {
    const int16_t n = LabelLength(label);
    if (state == 0) {
        MoveTo(x, y);
        SetColor(EgaWhite);
        DrawRel(width, 0);
        SetColor(EgaDarkGrey);
        DrawRel(0, 12);
        DrawRel(-width, 0);
        SetColor(EgaWhite);
        DrawRel(0, -12);
        SetColor(EgaLightGrey);
        FillRect(x + 2, x + 8 * n + 8, y + 2, y + 10);
        SetColor(EgaBlack);
        MoveTo(x + 8, y + 10);
        DrawText(label, n);
    } else if (state == 1) {
        MoveTo(x, y);
        SetColor(EgaDarkGrey);
        DrawRel(width, 0);
        SetColor(EgaWhite);
        DrawRel(0, 12);
        DrawRel(-width, 0);
        SetColor(EgaLightGrey);
        FillRect(x + 2, x + 8 * n + 8, y + 2, y + 10);
        // The left edge comes after the face fill, from the bottom-left corner up.
        SetColor(EgaDarkGrey);
        DrawRel(0, -12);
        // The pressed label sits one pixel right of and below its raised place.
        MoveTo(x + 9, y + 11);
        SetColor(EgaBlack);
        DrawText(label, n);
    }
}

void DrawRadioButton(uint8_t state, int16_t x, int16_t y, std::string_view label) {
    const int16_t n = LabelLength(label);
    if (state == 0) {
        SetColor(EgaBlack);
        MoveTo(x + 5, y + 5);
        DrawCircle(5);
        FillCircle(3);
        MoveTo(x + 17, y + 9);
        DrawText(label, n);
    } else if (state == 1) {
        SetColor(EgaBlack);
        MoveTo(x + 5, y + 5);
        DrawCircle(5);
        // The same disc as the selected dot, in the face's light grey, so no trace of a dot
        // remains.
        SetColor(EgaLightGrey);
        FillCircle(3);
        MoveTo(x + 17, y + 9);
        SetColor(EgaBlack);
        DrawText(label, n);
    }
}

void DrawGroupBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view label) {
    const int16_t n = LabelLength(label);
    MoveTo(x, y);
    SetColor(EgaDarkGrey);
    DrawRel(width, 0);
    SetColor(EgaWhite);
    DrawRel(0, height);
    DrawRel(-width, 0);
    SetColor(EgaDarkGrey);
    DrawRel(0, -height);
    // The caption's gap, nine rows centred on the top edge; the inside stays as it was.
    SetColor(EgaLightGrey);
    FillRect(x + 3, x + 8 * n + 6, y - 4, y + 4);
    SetColor(EgaBlack);
    MoveTo(x + 6, y + 3);
    DrawText(label, n);
}
