// SDL 2.26 wakes a waiting event loop by sending a message to the window through a second
// connection to the X server. When the window is destroyed right after (Exit, or a signal), the
// server may take that message after the window is gone, and Xlib's default handler would end
// the program with exit code 1 at the next round trip, in SDL_Quit. That error, and only that one,
// is ignored; every other goes to the handler that was there before. The same comes from the
// host's signal thread, whose quit event wakes a wait the same way.
#include "x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler PreviousHandler = nullptr;

int IgnoreLateWakeUp(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return PreviousHandler != nullptr ? PreviousHandler(display, error) : 0;
}

} // namespace

void IgnoreLateWakeUpErrors() {
    if (PreviousHandler == nullptr) {
        PreviousHandler = XSetErrorHandler(IgnoreLateWakeUp);
    }
}
