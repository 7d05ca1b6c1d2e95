// The shape as a whole and its transforms.
#include "model/shape.h"

#include <algorithm>
#include <iterator>

#include "model/editor_state.h"

// Copies the edited shape between the editor's globals and a Shape value, compares two such
// values, and moves, mirrors or turns the shape. A transform takes a snapshot, sends its cells and
// a set hot spot through one coordinate mapping into a second Shape, and puts that back as a
// whole. Nothing here draws or records an undo step.
void TakeShape(Shape& shape) {
    std::copy(std::begin(CellGrid), std::end(CellGrid), shape.cells);
    shape.hotSpotSet = HotSpotSet;
    shape.hotSpotCol = HotSpotCol;
    shape.hotSpotRow = HotSpotRow;
}

void PutShape(const Shape& shape) {
    std::copy(std::begin(shape.cells), std::end(shape.cells), CellGrid);
    HotSpotSet = shape.hotSpotSet;
    HotSpotCol = shape.hotSpotCol;
    HotSpotRow = shape.hotSpotRow;
}

// An unset hot spot's cell is not part of the pointer: it tells no two shapes apart.
bool SameShape(const Shape& a, const Shape& b) {
    const bool sameHotSpot =
        a.hotSpotSet == b.hotSpotSet &&
        (!a.hotSpotSet || (a.hotSpotCol == b.hotSpotCol && a.hotSpotRow == b.hotSpotRow));
    return sameHotSpot && std::equal(std::begin(a.cells), std::end(a.cells), b.cells);
}

// Rewrites a cell's place, both coordinates 0 to 15, to where the transform sends it. A clockwise
// turn takes (2, 0) to (15, 2); the counter-clockwise one takes that back to (2, 0).
void MapCell(ShapeTransform transform, int& col, int& row) {
    constexpr int Last = 15;
    // The turns write col before they work out row, so both read from these copies.
    const int c = col;
    const int r = row;
    switch (transform) {
    case ShapeTransform::MirrorLeftRight:
        col = Last - c;
        break;
    case ShapeTransform::MirrorTopBottom:
        row = Last - r;
        break;
    case ShapeTransform::TurnClockwise:
        col = Last - r;
        row = c;
        break;
    case ShapeTransform::TurnCounterClockwise:
        col = r;
        row = Last - c;
        break;
    case ShapeTransform::ShiftLeft:
        // Adding 15 steps back by one without a negative operand for %: column 0 gives 15, column
        // 5 gives 4.
        col = (c + Last) % 16;
        break;
    case ShapeTransform::ShiftRight:
        col = (c + 1) % 16;
        break;
    case ShapeTransform::ShiftUp:
        row = (r + Last) % 16;
        break;
    case ShapeTransform::ShiftDown:
        row = (r + 1) % 16;
        break;
    }
}

void TransformShape(ShapeTransform transform) {
    Shape before{};
    TakeShape(before);
    Shape after{};
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            int toCol = col;
            int toRow = row;
            MapCell(transform, toCol, toRow);
            // Each mapping is one to one on the grid, so the 256 writes fill the whole of after.
            after.cells[CellIndex(toCol, toRow)] = before.cells[CellIndex(col, row)];
        }
    }
    int hotCol = before.hotSpotCol;
    int hotRow = before.hotSpotRow;
    if (before.hotSpotSet) {
        MapCell(transform, hotCol, hotRow);
    }
    after.hotSpotSet = before.hotSpotSet;
    after.hotSpotCol = static_cast<uint8_t>(hotCol);
    after.hotSpotRow = static_cast<uint8_t>(hotRow);
    PutShape(after);
}
