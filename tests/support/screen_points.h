// Points inside each control's hit rectangle on the editor's screen, for scripted sessions.
#pragma once

struct Point {
    int x, y;
};

constexpr Point SaveAt = {30, 26};
constexpr Point ClearAt = {30, 41};
constexpr Point TestAt = {30, 56};
constexpr Point ExitAt = {30, 71};
constexpr Point PascalAt = {40, 135};
constexpr Point CAt = {40, 147};
constexpr Point FortranAt = {40, 159};
constexpr Point BasicAt = {40, 171};
constexpr Point BlackAt = {270, 135};
constexpr Point WhiteAt = {270, 147};
constexpr Point TranspAt = {270, 159};
constexpr Point InvertAt = {270, 171};
constexpr Point FieldAt = {160, 193};
// A point on the body that no control covers.
constexpr Point NowhereAt = {80, 100};

// The middle of cell (col, row) of the editing grid.
constexpr Point CellAt(int col, int row) {
    return {113 + 6 * col, 33 + 6 * row};
}
