// The end of the program when the Wayland compositor goes away under the window. SDL 2.26 then
// posts a request to quit, as the window's close does; Xlib in its place ends the program with 1
// and says that its connection broke, and so does this.
#pragma once

#include <SDL.h>

// Ends the program with exit code 1 and a line on standard error when the window's Wayland
// connection has failed; returns otherwise.
void EndIfWaylandConnectionBroke(SDL_Window* window);
