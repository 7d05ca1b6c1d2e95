// The editor's entry: start-up checks, the main loop, and the shutdown that returns the display
// to the video mode the program was started in.
#pragma once

#include <cstdint>

// The video mode in force at start, set again on leaving.
extern uint8_t SavedVideoMode;
// Set once the shutdown has run: the main loop and the Exit button's tracking stop there.
extern bool ProgramEnded;

// The whole program: 0 after Exit or a closed display, 1 when start-up fails.
int RunEditor();
// Sets the starting video mode again and clears the text screen. Exit's action.
void ShutDown();
