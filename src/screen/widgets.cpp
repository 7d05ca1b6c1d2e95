// The push button, the radio button and the group box. Each edge is a relative line from the
// graphics position to the next corner, so the edge drawn later colours the shared corner pixel;
// the order of the steps below is what gives each corner its colour.
#include "screen/widgets.h"

#include "kit/kit.h"

namespace {

constexpr int16_t LabelBlack = 0;
constexpr int16_t Face = 7;
constexpr int16_t Shadow = 8;
constexpr int16_t Light = 15;

// A label is a length-prefixed string: at most 255 characters reach the screen.
int16_t LabelLength(std::string_view label) {
    return static_cast<int16_t>(label.size() > 255 ? 255 : label.size());
}

} // namespace

void DrawPushButton(uint8_t state, int16_t x, int16_t y, int16_t width, std::string_view label) {
    const int16_t n = LabelLength(label);
    if (state == 0) {
        MoveTo(x, y);
        SetColor(Light);
        DrawRel(width, 0);
        SetColor(Shadow);
        DrawRel(0, 12);
        DrawRel(-width, 0);
        SetColor(Light);
        DrawRel(0, -12);
        SetColor(Face);
        FillRect(x + 2, x + 8 * n + 8, y + 2, y + 10);
        SetColor(LabelBlack);
        MoveTo(x + 8, y + 10);
        DrawText(label, n);
    } else if (state == 1) {
        MoveTo(x, y);
        SetColor(Shadow);
        DrawRel(width, 0);
        SetColor(Light);
        DrawRel(0, 12);
        DrawRel(-width, 0);
        SetColor(Face);
        FillRect(x + 2, x + 8 * n + 8, y + 2, y + 10);
        // The left edge comes after the face fill, from the bottom-left corner up.
        SetColor(Shadow);
        DrawRel(0, -12);
        // The pressed label sits one pixel right of and below its raised place.
        MoveTo(x + 9, y + 11);
        SetColor(LabelBlack);
        DrawText(label, n);
    }
}

void DrawRadioButton(uint8_t state, int16_t x, int16_t y, std::string_view label) {
    const int16_t n = LabelLength(label);
    if (state == 0) {
        SetColor(LabelBlack);
        MoveTo(x + 5, y + 5);
        DrawCircle(5);
        FillCircle(3);
        MoveTo(x + 17, y + 9);
        DrawText(label, n);
    } else if (state == 1) {
        SetColor(LabelBlack);
        MoveTo(x + 5, y + 5);
        DrawCircle(5);
        // The same disc as the selected dot, in the face colour, so no trace of a dot remains.
        SetColor(Face);
        FillCircle(3);
        MoveTo(x + 17, y + 9);
        SetColor(LabelBlack);
        DrawText(label, n);
    }
}

void DrawGroupBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view label) {
    const int16_t n = LabelLength(label);
    MoveTo(x, y);
    SetColor(Shadow);
    DrawRel(width, 0);
    SetColor(Light);
    DrawRel(0, height);
    DrawRel(-width, 0);
    SetColor(Shadow);
    DrawRel(0, -height);
    // The caption's gap, nine rows centred on the top edge; the inside stays as it was.
    SetColor(Face);
    FillRect(x + 3, x + 8 * n + 6, y - 4, y + 4);
    SetColor(LabelBlack);
    MoveTo(x + 6, y + 3);
    DrawText(label, n);
}
