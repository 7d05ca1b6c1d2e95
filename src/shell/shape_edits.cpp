// Undo, redo and transforms: the model changes the shape, the grid and the life-size view show
// all of it again.
#include "shape_edits.h"

#include "kit/kit.h"
#include "model/shape_history.h"
#include "screen/editor_screen.h"

namespace {

void ShowShape() {
    MouseVisible(0);
    DrawShapeCells();
    MouseVisible(1);
}

} // namespace

void UndoShapeChange() {
    if (UndoShapeStep()) {
        ShowShape();
    }
}

void RedoShapeChange() {
    if (RedoShapeStep()) {
        ShowShape();
    }
}

void TransformWholeShape(ShapeTransform transform) {
    TransformShape(transform);
    if (RecordShapeStep()) {
        ShowShape();
    }
}
