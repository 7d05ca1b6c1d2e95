// The window host's input: SDL's events turned into the machine's pointer, buttons, keys and
// requests to close.
#pragma once

#include <cstdint>

// Call when the window opens: nothing is held and the desktop's pointer shows.
void StartWindowInput();
void StopWindowInput();
// Hands the events that have come to the machine.
void PollWindowInput();
// Waits for an event up to timeoutMs (for ever when negative), then hands all that have come.
void WaitWindowInput(int timeoutMs);
// Puts the host pointer on the centre of picture pixel (x, y).
void MoveWindowPointer(int16_t x, int16_t y);
