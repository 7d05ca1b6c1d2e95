// The undo history: a ring of shapes, the oldest overwritten once it holds ShapeHistorySteps
// changes. 1025 shapes of 256 bytes stay in static storage; nothing is allocated.
#include "model/shape_history.h"

#include "model/shape.h"

namespace {

constexpr int Slots = ShapeHistorySteps + 1;

struct ShapeHistory {
    Shape shapes[Slots];
    int current = 0; // the slot of the step in force
    int undoable = 0;
    int redoable = 0;
};

ShapeHistory History;

int Step(int slot, int by) {
    return (slot + by + Slots) % Slots;
}

} // namespace

void StartShapeHistory() {
    History.current = 0;
    History.undoable = 0;
    History.redoable = 0;
    TakeShape(History.shapes[0]);
}

bool RecordShapeStep() {
    Shape now{};
    TakeShape(now);
    if (SameShape(now, History.shapes[History.current])) {
        return false;
    }
    History.current = Step(History.current, 1);
    History.shapes[History.current] = now;
    History.redoable = 0;
    if (History.undoable < ShapeHistorySteps) {
        ++History.undoable;
    }
    return true;
}

bool UndoShapeStep() {
    if (History.undoable == 0) {
        return false;
    }
    History.current = Step(History.current, -1);
    --History.undoable;
    ++History.redoable;
    PutShape(History.shapes[History.current]);
    return true;
}

bool RedoShapeStep() {
    if (History.redoable == 0) {
        return false;
    }
    History.current = Step(History.current, 1);
    --History.redoable;
    ++History.undoable;
    PutShape(History.shapes[History.current]);
    return true;
}
