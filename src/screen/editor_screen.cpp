// The fixed editor screen, the editing grid and the file-name field. The three bands follow the
// mode's GetMaxX and GetMaxY; every other position is laid out for the 320x200 screen.
#include "screen/editor_screen.h"

#include <string_view>

#include "kit/kit.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "screen/widgets.h"

bool FileNameAlert = false;

namespace {

constexpr int16_t EgaBlack = 0;
constexpr int16_t EgaLightGrey = 7;
constexpr int16_t EgaDarkGrey = 8;
constexpr int16_t EgaLightRed = 12;
constexpr int16_t EgaWhite = 15;

constexpr std::string_view Title = "Rasterkin Cursor Editor 1.00";
constexpr std::string_view SourceLabel = "Source code : ";
constexpr std::string_view StartFileName = "CURSOR.PAS";

constexpr int16_t GridLeft = 110;
constexpr int16_t GridTop = 30;
constexpr int16_t GridPitch = 6;
constexpr int16_t GridSpan = 16 * GridPitch;

void DrawFixedText(int16_t x, int16_t y, std::string_view text) {
    MoveTo(x, y);
    DrawText(text, static_cast<int16_t>(text.size()));
}

} // namespace

void DrawScreen() {
    SetColor(EgaWhite);
    FillRect(0, GetMaxX(), 0, 12);
    FillRect(0, GetMaxX(), GetMaxY() - 12, GetMaxY());
    SetColor(EgaLightGrey);
    FillRect(0, GetMaxX(), 13, GetMaxY() - 13);

    // The black shadows first, one pixel right and down, so the light red copies win where
    // they overlap. The file name starts out as the one the initial state gives.
    SetColor(EgaBlack);
    DrawFixedText(6, 11, Title);
    DrawFixedText(6, 198, SourceLabel);
    DrawFixedText(120, 197, StartFileName);
    SetColor(EgaLightRed);
    DrawFixedText(5, 10, Title);
    DrawFixedText(5, 197, SourceLabel);

    DrawPushButton(0, 5, 20, 56, "Save");
    DrawPushButton(0, 5, 35, 56, "Clear");
    DrawPushButton(0, 5, 50, 56, "Test");
    DrawPushButton(0, 5, 65, 56, "Exit");

    DrawRadioButton(0, 7, 130, "Pascal");
    DrawRadioButton(1, 7, 142, "c");
    DrawRadioButton(1, 7, 154, "Fortran");
    DrawRadioButton(1, 7, 166, "Basic");
    DrawGroupBox(3, 125, 80, 55, "Source");

    DrawRadioButton(0, 236, 130, "Black");
    DrawRadioButton(1, 236, 142, "White");
    DrawRadioButton(1, 236, 154, "Transp");
    DrawRadioButton(1, 236, 166, "Invert");
    DrawGroupBox(232, 125, 80, 55, "Color");

    // Each box comes after what it holds: a box never clears its inside.
    DrawGridFrame();
    DrawGroupBox(90, 20, 135, 125, "Fat");
    DrawGroupBox(255, 20, 42, 45, "Life");

    MouseVisible(1);
}

void DrawGridFrame() {
    SetColor(EgaLightGrey);
    FillRect(GridLeft, GridLeft + GridSpan, GridTop, GridTop + GridSpan);
    SetColor(EgaDarkGrey);
    for (int16_t k = 0; k <= 16; ++k) {
        MoveTo(GridLeft, GridTop + GridPitch * k);
        DrawRel(GridSpan, 0);
    }
    for (int16_t k = 0; k <= 16; ++k) {
        MoveTo(GridLeft + GridPitch * k, GridTop);
        DrawRel(0, GridSpan);
    }
}

void ShowFileName() {
    // The white patch also wipes a longer name or the edit's text cursor left from before.
    SetColor(EgaWhite);
    FillRect(118, 220, 189, 198);
    ShortString fileName = SourceName;
    for (char ch : LanguageExtension(SourceLanguage)) {
        AppendChar(fileName, ch);
    }
    SetColor(FileNameAlert ? EgaLightRed : EgaBlack);
    MoveTo(120, 197);
    DrawText(AsView(fileName), fileName.length);
}
