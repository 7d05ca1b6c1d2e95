/*
 * Takes the window's X11 handles from SDL and queries the server through them; w and h are written
 * only on success.
 */
#include "x_window_size.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool XWindowSize(SDL_Window* window, int& w, int& h) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version first and fails if it is not set.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    w = attributes.width;
    h = attributes.height;
    return true;
}
