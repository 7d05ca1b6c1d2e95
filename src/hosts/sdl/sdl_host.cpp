// The SDL2 window host put together from its output (window_output.h) and its input
// (window_input.h). Left out: sound.
#include "hosts/sdl_host.h"

#include "end_signals.h"
#include "machine/host.h"
#include "window_input.h"
#include "window_output.h"

namespace {

Host SdlHost;

bool HasPointingDevice() {
    return true;
}

// Text input is stopped while the window still exists; CloseWindow is called even when none is
// open.
void CloseDisplay() {
    if (WindowIsOpen()) {
        StopWindowInput();
    }
    CloseWindow();
}

// An open window is left alone, since StartWindowInput would forget the buttons and modifiers
// held.
bool OpenDisplay() {
    if (WindowIsOpen()) {
        return true;
    }
    if (!OpenWindow()) {
        return false;
    }
    // Replaces the fallback interval set in UseSdlHost.
    SdlHost.frameIntervalMs = DisplayFrameIntervalMs();
    StartWindowInput();
    return true;
}

} // namespace

void UseSdlHost(std::string_view windowTitle) {
    SetWindowTitle(windowTitle);
    // Comes before StartVideo is handed over, so that threads SDL starts inherit the blocked
    // signals.
    WatchEndSignals();
    SdlHost = {StartVideo,      HasPointingDevice, OpenDisplay,
               CloseDisplay,    PresentInWindow,   PollWindowInput,
               WaitWindowInput, MoveWindowPointer, FallbackFrameIntervalMs,
               nullptr};
    UseHost(SdlHost);
}
