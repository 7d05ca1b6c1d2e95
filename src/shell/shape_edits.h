// Changes to the shape as a whole, from the keyboard: undo, redo and the transforms. Each shows
// the whole shape again at once; a change that leaves the shape as it was is no step.
#pragma once

#include "model/shape.h"

void UndoShapeChange();
void RedoShapeChange();
void TransformWholeShape(ShapeTransform transform);
