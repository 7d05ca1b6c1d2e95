// Starting SDL's video subsystem without the lines its drivers' libraries print on the way.
#pragma once

// SDL_InitSubSystem(SDL_INIT_VIDEO), with standard error closed to everything meanwhile. SDL
// tries its drivers in turn, and the libraries behind them write their own complaints (the
// Wayland client's "XDG_RUNTIME_DIR is invalid", Xlib's missing authorisation) before SDL moves
// on; the program tells in its own line why no window opens. Returns what SDL returns.
int StartVideoQuietly();
