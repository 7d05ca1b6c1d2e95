// The undo history of the shape: the shape after each change, up to ShapeHistorySteps changes
// back. A change that leaves the shape as it was is no step; a new step after an undo drops the
// steps that could have been redone. In static storage, beside the editor's state record.
#pragma once

constexpr int ShapeHistorySteps = 1024;

// The editor's shape now becomes the only state of the history: nothing to undo or redo.
void StartShapeHistory();
// The editor's shape now becomes a new step, unless it is the shape of the step in force. True
// when a step was made.
bool RecordShapeStep();
// Puts the shape of the step before (after) the one in force; false, changing nothing, when
// there is none.
bool UndoShapeStep();
bool RedoShapeStep();
