// The fixed editor screen, the editing grid and the file-name field. The three bands follow the
// mode's GetMaxX and GetMaxY; every other position is laid out for the 320x200 screen.
#include "screen/editor_screen.h"

#include <string_view>

#include "kit/kit.h"
#include "model/editor_state.h"
#include "model/program_title.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "screen/screen_colors.h"
#include "screen/screen_layout.h"
#include "screen/widgets.h"

namespace {

constexpr std::string_view SourceLabel = "Source code : ";

void DrawFixedText(int x, int y, std::string_view text) {
    MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
    DrawText(text, static_cast<int16_t>(text.size()));
}

void DrawBox(const GroupBox& box) {
    DrawGroupBox(box.x, box.y, box.width, box.height, box.label);
}

// Redraws all four buttons, so the one chosen before loses its dot. State 0 is the selected look,
// hence the 0 on a match; a value in no row leaves all four unselected.
void DrawRadioGroup(const RadioRow (&rows)[4], int16_t x, uint8_t chosen) {
    for (const RadioRow& row : rows) {
        DrawRadioButton(row.value == chosen ? 0 : 1, x, row.top, row.label);
    }
}

// The frame lies on the grid lines, not inside the cell: cell (2, 1) gives the square from (122,
// 36) to (128, 42), whose edges the neighbouring cells share.
void DrawCellFrame(int16_t col, int16_t row, int16_t color) {
    SetColor(color);
    MoveTo(static_cast<int16_t>(GridLeft + GridPitch * col),
           static_cast<int16_t>(GridTop + GridPitch * row));
    DrawRel(GridPitch, 0);
    DrawRel(0, GridPitch);
    DrawRel(-GridPitch, 0);
    DrawRel(0, -GridPitch);
}

} // namespace

void DrawScreen() {
    SetColor(EgaWhite);
    // With a GetMaxY of 199 the white bands take rows 0 to 12 and 187 to 199, and the grey body
    // rows 13 to 186.
    FillRect(0, GetMaxX(), 0, 12);
    FillRect(0, GetMaxX(), GetMaxY() - 12, GetMaxY());
    SetColor(EgaLightGrey);
    FillRect(0, GetMaxX(), 13, GetMaxY() - 13);

    // The black shadows first, one pixel right and down, so the light red copies win where
    // they overlap.
    SetColor(EgaBlack);
    DrawFixedText(TitleAt.x + 1, TitleAt.y + 1, ProgramTitle);
    DrawFixedText(SourceLabelAt.x + 1, SourceLabelAt.y + 1, SourceLabel);
    // This sets colours of its own, so light red is chosen only after it.
    ShowFileName();
    SetColor(EgaLightRed);
    DrawFixedText(TitleAt.x, TitleAt.y, ProgramTitle);
    DrawFixedText(SourceLabelAt.x, SourceLabelAt.y, SourceLabel);

    for (const PushButton& button : {SaveButton, ClearButton, TestButton, ExitButton}) {
        DrawPushButton(0, PushButtonLeft, button.top, PushButtonWidth, button.label);
    }

    DrawSourceGroup();
    DrawBox(SourceBox);
    DrawColorGroup();
    DrawBox(ColorBox);

    // Each box comes after what it holds: a box never clears its inside.
    DrawGridFrame();
    // Both views are still empty here; the cells of CellGrid appear once DrawShapeCells runs.
    DrawBox(FatBox);
    DrawBox(LifeBox);

    MouseVisible(1);
}

void DrawSourceGroup() {
    DrawRadioGroup(SourceRows, SourceRadioX, SourceLanguage);
}

void DrawColorGroup() {
    DrawRadioGroup(ColorRows, ColorRadioX, PaintColor);
}

void DrawGridFrame() {
    SetColor(EgaLightGrey);
    FillRect(GridLeft, GridLeft + GridSpan, GridTop, GridTop + GridSpan);
    SetColor(EgaDarkGrey);
    // The loop includes GridCells itself, since 16 cells need a closing line, at 110 + 96 = 206
    // across and 126 down.
    for (int16_t k = 0; k <= GridCells; ++k) {
        MoveTo(GridLeft, GridTop + GridPitch * k);
        DrawRel(GridSpan, 0);
    }
    for (int16_t k = 0; k <= GridCells; ++k) {
        MoveTo(GridLeft + GridPitch * k, GridTop);
        DrawRel(0, GridSpan);
    }
}

void ShowFileName() {
    // The white patch also wipes a longer name or the edit's text cursor left from before.
    SetColor(EgaWhite);
    FillRect(FileNameBox.minX, FileNameBox.maxX, FileNameBox.minY, FileNameBox.maxY);
    // A copy, so the extension is shown without becoming part of SourceName.
    ShortString fileName = SourceName;
    for (char ch : LanguageExtension(SourceLanguage)) {
        AppendChar(fileName, ch);
    }
    SetColor(FileNameAlert ? EgaLightRed : EgaBlack);
    MoveTo(FileNameTextX, FileNameTextY);
    DrawText(AsView(fileName), fileName.length);
}

// The order matters: the life-size pixel takes the cell's colour before light red is set, so the
// mark never shows there, and the mark goes over the filled inside. Cell (2, 1) fills (123, 37) to
// (127, 41), marks (124, 38) to (126, 40) and sets pixel (271, 37).
void DrawGridCell(int16_t col, int16_t row, const GridCellLook& look) {
    SetColor(look.color);
    const ScreenRect inside = CellInside(col, row);
    FillRect(inside.minX, inside.maxX, inside.minY, inside.maxY);
    DrawPoint(static_cast<int16_t>(LifeLeft + col), static_cast<int16_t>(LifeTop + row));
    if (look.hotSpot) {
        const ScreenRect mark = HotSpotMark(col, row);
        SetColor(EgaLightRed);
        FillRect(mark.minX, mark.maxX, mark.minY, mark.maxY);
    }
    if (look.keyFrame) {
        DrawCellFrame(col, row, EgaLightRed);
    }
}

GridCellLook EditorCellLook(int16_t col, int16_t row, CellColor cell) {
    return {DisplayColor(cell), IsHotSpotCell(col, row), IsShownKeyCell(col, row)};
}

// The order of the cells is free: each fill stays between the grid lines, so a cell drawn later
// can't wipe the keyboard frame of an earlier one.
void DrawShapeCells() {
    for (int16_t col = 0; col < GridCells; ++col) {
        for (int16_t row = 0; row < GridCells; ++row) {
            DrawGridCell(col, row, EditorCellLook(col, row, CellGrid[CellIndex(col, row)]));
        }
    }
}

// When the frame moves, hide the old one before showing the new: cells (2, 1) and (3, 1) share the
// line at x 128, which a late dark grey would take from the new frame.
void DrawKeyCellFrame(int16_t col, int16_t row, bool shown) {
    DrawCellFrame(col, row, shown ? EgaLightRed : EgaDarkGrey);
}
