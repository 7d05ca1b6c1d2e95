// Asking the X window manager for a window state through _NET_WM_STATE, past SDL's own idea of
// the state, which lags behind the manager's.
#pragma once

#include <SDL.h>

// Asks the manager to maximise the window both ways; false when the window is not an X11 one.
bool AskXWindowManagerToMaximise(SDL_Window* window);
