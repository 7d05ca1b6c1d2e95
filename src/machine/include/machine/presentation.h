// What the host is shown: the frame with the mouse pointer composed over it, and what changed
// since the last present. The pointer is never written into the frame, so drawing while it is
// visible leaves no trace; it is left out while the host's own pointer is off the picture, and
// while the host shows the driver's pointer as its own (Host::showPointerShape). For
// each of the pointer's pixels on the screen the 4-bit pixel is ANDed with 0 or 15 by its
// screen-mask bit, then XORed with 0 or 15 by its cursor-mask bit.
#pragma once

#include "machine/ega_video.h"

void ComposeVisibleFrame(Frame& out);

// Moves the host's pointer to where the program last put the driver's, if it did: once, when
// the program next waits or presents, never to a place it only passed through.
void MoveHostPointerWhereTheProgramLeftIt();
// Presents at once, as the driver shows a new pointer shape at once.
void PresentNow();
// Presents when something changed and the host's frame interval has passed; true if it did.
bool PresentIfDue();
// Milliseconds until a pending change may be presented, or -1 when nothing is pending.
int MillisecondsUntilPresentDue();
void ResetPresentation();
