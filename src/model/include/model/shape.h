// The shape as a whole: what one step of the undo history keeps and brings back, and the moves of
// the whole shape. Everything that makes up the pointer being edited is taken and put back by
// TakeShape and PutShape alone, and every cell moves by MapCell alone, so the history and the
// transforms keep every part of the pointer together.
#pragma once

#include <cstdint>

#include "model/cursor_model.h"

struct Shape {
    CellColor cells[256]; // cell (col, row) at CellIndex(col, row)
    bool hotSpotSet;      // the hot spot's cell, when the user set one
    uint8_t hotSpotCol;
    uint8_t hotSpotRow;
};

// The editor's shape now, and the editor's shape made this one.
void TakeShape(Shape& shape);
void PutShape(const Shape& shape);
bool SameShape(const Shape& a, const Shape& b);

// Mirrors, quarter turns and one-cell shifts; a shift wraps round, so no transform loses a cell.
enum class ShapeTransform : uint8_t {
    MirrorLeftRight,
    MirrorTopBottom,
    TurnClockwise,
    TurnCounterClockwise,
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
};

// Where the transform takes cell (col, row), each 0 to 15.
void MapCell(ShapeTransform transform, int& col, int& row);
// The editor's shape moved by the transform, its hot spot with it.
void TransformShape(ShapeTransform transform);
