// A closed display ends the run by unwinding, so every frame left runs its destructors.
#include "display_closed.h"
#include "kit/kit.h"

void LeaveClosedDisplay() {
    throw DisplayClosed{};
}

bool RunUntilDisplayClosed(void (*body)()) {
    try {
        body();
    } catch (const DisplayClosed&) {
        return true;
    }
    return false;
}
