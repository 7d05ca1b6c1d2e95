// The window's size as the X server has it. SDL keeps its own, which it sets to the display's
// when asked for full screen even where no window manager makes the window so.
#pragma once

#include <SDL.h>

// False when the window is not an X11 one or the server does not tell.
bool XWindowSize(SDL_Window* window, int& w, int& h);
