// The editor screen's geometry, each place named once: the push buttons, the radio groups, the
// group boxes, the editing grid and its cells, the life-size view and the file-name field, with
// the hit rectangles the main loop tests. The numbers are the screen's own, laid out for the
// 320x200 mode; every range includes both ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/cursor_model.h"
#include "model/source_choice.h"

struct ScreenPoint {
    int16_t x, y;
};

// The title and the field's label: each a light red text, bottom-left corner here, over a black
// shadow one pixel right of and below it.
constexpr ScreenPoint TitleAt = {5, 10};
constexpr ScreenPoint SourceLabelAt = {5, 197};

struct ScreenRect {
    int16_t minX, maxX, minY, maxY;
};

constexpr bool Contains(const ScreenRect& r, int16_t x, int16_t y) {
    return x >= r.minX && x <= r.maxX && y >= r.minY && y <= r.maxY;
}

// Push buttons: a frame 13 rows high from its top, all at x 5 and 56 wide; the hit rectangle is
// the frame's inside, one pixel in from every edge.
struct PushButton {
    int16_t top;
    std::string_view label;
};
constexpr int16_t PushButtonLeft = 5;
constexpr int16_t PushButtonWidth = 56;
constexpr PushButton SaveButton = {20, "Save"};
constexpr PushButton ClearButton = {35, "Clear"};
constexpr PushButton TestButton = {50, "Test"};
constexpr PushButton ExitButton = {65, "Exit"};

constexpr ScreenRect PushButtonHitArea(const PushButton& button) {
    return {PushButtonLeft + 1, PushButtonLeft + PushButtonWidth - 1,
            static_cast<int16_t>(button.top + 1), static_cast<int16_t>(button.top + 11)};
}

// Radio buttons, 12 rows apart, each hit rectangle 11 rows high from the button's top. The
// Source group's order on screen is not the order of the language codes.
struct RadioRow {
    int16_t top;
    std::string_view label;
    uint8_t value;
    int16_t hitMinX; // where the hit rectangle starts
};
constexpr int16_t SourceRadioX = 7;
constexpr int16_t ColorRadioX = 236;
constexpr int16_t SourceHitMaxX = 75;
constexpr int16_t ColorHitMaxX = 308;
constexpr RadioRow SourceRows[4] = {
    {130, "Pascal", LanguagePascal, 5},
    {142, "c", LanguageC, 5},
    {154, "Fortran", LanguageFortran, 5},
    {166, "Basic", LanguageBasic, 5},
};
// Black's hit rectangle starts at its ring's left edge, the others' two pixels right of theirs.
constexpr RadioRow ColorRows[4] = {
    {130, "Black", Black, 236},
    {142, "White", White, 238},
    {154, "Transp", Transp, 238},
    {166, "Invert", Invert, 238},
};

constexpr ScreenRect RadioHitArea(const RadioRow& row, int16_t maxX) {
    return {row.hitMinX, maxX, row.top, static_cast<int16_t>(row.top + 10)};
}

// Group boxes: the frame's top-left corner, width and height, and the caption.
struct GroupBox {
    int16_t x, y, width, height;
    std::string_view label;
};
constexpr GroupBox SourceBox = {3, 125, 80, 55, "Source"};
constexpr GroupBox ColorBox = {232, 125, 80, 55, "Color"};
constexpr GroupBox FatBox = {90, 20, 135, 125, "Fat"};
constexpr GroupBox LifeBox = {255, 20, 42, 45, "Life"};

// The editing grid: lines every 6 pixels from (110, 30), 16 by 16 cells; the hit rectangle is
// the outer frame, lines included.
constexpr int16_t GridLeft = 110;
constexpr int16_t GridTop = 30;
constexpr int16_t GridPitch = 6;
constexpr int16_t GridCells = 16;
constexpr int16_t GridSpan = GridCells * GridPitch;
constexpr ScreenRect GridHitArea = {GridLeft, GridLeft + GridSpan, GridTop, GridTop + GridSpan};

// The inside of cell (col, row): 5 by 5 pixels between the lines.
constexpr ScreenRect CellInside(int16_t col, int16_t row) {
    return {static_cast<int16_t>(GridLeft + 1 + GridPitch * col),
            static_cast<int16_t>(GridLeft + 5 + GridPitch * col),
            static_cast<int16_t>(GridTop + 1 + GridPitch * row),
            static_cast<int16_t>(GridTop + 5 + GridPitch * row)};
}

// The cell that the point (x, y) falls in, rounding down, so a grid line belongs to the cell
// right of or below it; false for a point outside every cell, the right and bottom frame lines
// among them.
constexpr bool GridCellAt(int x, int y, int16_t& col, int16_t& row) {
    const auto floorDiv = [](int value) {
        return value >= 0 ? value / GridPitch : -((GridPitch - 1 - value) / GridPitch);
    };
    col = static_cast<int16_t>(floorDiv(x - GridLeft));
    row = static_cast<int16_t>(floorDiv(y - GridTop));
    return col >= 0 && col < GridCells && row >= 0 && row < GridCells;
}

// The hot spot's mark: the middle 3 by 3 pixels of the cell's inside, which leaves the cell's
// edge and corners in its own colour.
constexpr ScreenRect HotSpotMark(int16_t col, int16_t row) {
    const ScreenRect inside = CellInside(col, row);
    return {static_cast<int16_t>(inside.minX + 1), static_cast<int16_t>(inside.maxX - 1),
            static_cast<int16_t>(inside.minY + 1), static_cast<int16_t>(inside.maxY - 1)};
}

// The life-size view: cell (col, row) is pixel (269 + col, 36 + row). Clear wipes it and its
// margin inside the "Life" box's frame.
constexpr int16_t LifeLeft = 269;
constexpr int16_t LifeTop = 36;
constexpr ScreenRect LifeWipeArea = {265, 290, 35, 60};

// The file-name field: a white patch, the text's bottom-left corner, and the hit rectangle, which
// stops 6 pixels short of the patch's right edge and reaches up into the grey body.
constexpr ScreenRect FileNameBox = {118, 220, 189, 198};
constexpr int16_t FileNameTextX = 120;
constexpr int16_t FileNameTextY = 197;
constexpr ScreenRect FileNameHitArea = {FileNameBox.minX, FileNameBox.maxX - 6, 180, 200};
