// For tests that hand the machine host input themselves: the program goes round a loop of one
// query that may wait, and so waits once, and the next entry the host handed over goes into the
// devices.
#pragma once

#include <cstdint>

#include "kit/kit.h"

inline void TakeInOneEntry() {
    int16_t count, x, y;
    MouseButtonPress(0, count, x, y);
    MouseButtonPress(0, count, x, y);
}
