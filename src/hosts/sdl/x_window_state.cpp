/*
 * Asks the window manager to maximise a window in both directions with one client message to the
 * root window, and returns false without sending when SDL reports no X11 window.
 */
#include "x_window_state.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

constexpr long NetWmStateAdd = 1;
constexpr long SourceIsApplication = 1;

} // namespace

// Sent on SDL's own connection, the request reaches the manager after every one SDL has sent.
bool AskXWindowManagerToMaximise(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = NetWmStateAdd;
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = SourceIsApplication;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // XSendEvent only queues the request; the flush sends it now without waiting for an answer, so
    // true does not mean maximised.
    XFlush(display);
    return true;
}
