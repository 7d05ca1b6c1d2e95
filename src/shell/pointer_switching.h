// The pointer shapes the editor switches between: the painted shape while Test runs, the
// hourglass while Save writes, and the mouse driver's default arrow otherwise.
#pragma once

#include <cstdint>

// An hourglass, 11 pixels wide and 16 high, in the CursorMasks layout; hot spot (6, 8).
extern const uint16_t BusyPointer[32];

void ShowBusyPointer();
// The driver's default shape again, at the place where the pointer is; leaves it hidden.
void RestoreDefaultPointer();
// Makes the painted shape the pointer until the next full click, which does nothing else.
void TestPointer();
// While TestPointer runs.
bool PointerTestRuns();
