// The window host's output: SDL's video started with the driver's names for the desktop, the
// window opened, and the EGA monitor emulated in it (a 4:3 picture, black around it), drawn as
// window_drawing.h says: each present writes and shows only the rectangles that changed, so a
// moving pointer costs two small boxes at any window size.
// On the desktop the window carries the program's icon and the menu entry's window class, and
// is never made smaller than the picture at its own size.
#include "window_output.h"
#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "end_signals.h"
#include "hosts/no_display_reason.h"
#include "hosts/picture_fit.h"
#include "hosts/window_icon.h"
#include "hosts/window_image.h"
#include "machine/ega_video.h"
#include "quiet_video_start.h"
#include "wayland_keyboard_guard.h"
#include "window_drawing.h"
#include "x_errors.h"
#include "x_window_state.h"

namespace {

// The name of the menu entry, data/rasterkin-cursor-editor.desktop, so that docks group the
// window under it: the X11 window class and the Wayland app id.
constexpr const char* WindowClass = "rasterkin-cursor-editor";

struct SdlState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    WindowImage image; // the picture's place and stretch in the window's pixels
    Frame shown{};
    bool hasFrame = false;
    bool maximizedBeforeFullscreen = false;
    std::string noWindowLine; // why no window could open, told after the program's own line
};

SdlState Sdl;
std::string WindowTitle; // the program's, given when the host is installed

std::string NoDisplayLine(const std::string& reason) {
    return "cursor-editor: no display: " + reason;
}

bool IsNoDisplayDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

// SDL_PushEvent may be called from any thread, and it wakes a thread waiting for events.
void WakeForEndSignal() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

void SetWindowTitle(std::string_view title) {
    WindowTitle = title;
}

bool StartVideo() {
    if (Sdl.videoStarted) {
        return true;
    }
    // The end signals are taken by a thread of the host's own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads the window class from its environment; a value the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Before SDL's X11 driver starts: it keeps the handler it finds and puts it back at the end.
    IgnoreLateWakeUpErrors();
    GuardKeyboardsWithoutKeymap();
    if (StartVideoQuietly() != 0) {
        Sdl.noWindowLine =
            NoDisplayLine(NoDisplayReason(CurrentDisplayEnvironment(), nullptr, SDL_GetError()));
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsNoDisplayDriver(driver)) {
        Sdl.noWindowLine = NoDisplayLine(NoDisplayReason(CurrentDisplayEnvironment(), driver, ""));
        SDL_Quit();
        return false;
    }
    Sdl.videoStarted = true;
    SetEndSignalWake(WakeForEndSignal);
    Sdl.noWindowLine.clear();
    return true;
}

void StopVideo() {
    if (Sdl.videoStarted) {
        SetEndSignalWake(nullptr);
        SDL_Quit();
        Sdl.videoStarted = false;
    }
}

int DisplayFrameIntervalMs() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) {
        return FallbackFrameIntervalMs;
    }
    return 1000 / mode.refresh_rate;
}

namespace {

// The picture's place for the window as it is now sized; false when it cannot be drawn in.
bool FitArea() {
    int outW = 0;
    int outH = 0;
    if (!ReadyDrawing(outW, outH)) {
        return false;
    }
    if (outW != Sdl.image.outW || outH != Sdl.image.outH) {
        FitWindowImage(Sdl.image, outW, outH);
    }
    return true;
}

// Draws the last presented frame into the window as it is now sized, bars and all.
void Redraw() {
    if (Sdl.window == nullptr || !Sdl.hasFrame) {
        return;
    }
    if (FitArea()) {
        DrawFrame(Sdl.image, Sdl.shown, nullptr);
    }
}

void SetWindowIcon() {
    WindowIconImage icon = WindowIcon();
    if (icon.size == 0) {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.argb.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(Sdl.window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

void CloseWindow() {
    if (Sdl.window != nullptr) {
        StopDrawing();
        SDL_DestroyWindow(Sdl.window);
    }
    Sdl.window = nullptr;
    Sdl.image = WindowImage{};
    StopVideo();
}

namespace {

// Closes what was opened and keeps the line that says why there is no window.
bool NoWindow(const char* what) {
    const std::string line = std::string("cursor-editor: ") + what + ": " + SDL_GetError();
    CloseWindow();
    Sdl.noWindowLine = line;
    return false;
}

} // namespace

bool OpenWindow() {
    if (!StartVideo()) {
        return false;
    }
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const PictureSize size = FirstWindowSize(usable.w, usable.h);
    Sdl.window = CreateDrawnWindow(WindowTitle.c_str(), size.w, size.h, SDL_WINDOW_RESIZABLE);
    if (Sdl.window == nullptr) {
        return NoWindow("cannot open a window");
    }
    SDL_SetWindowMinimumSize(Sdl.window, SmallestPicture.w, SmallestPicture.h);
    SetWindowIcon();
    if (!StartDrawing(Sdl.window)) {
        return NoWindow("cannot draw in the window");
    }
    ReadWindowSize();
    if (!FitArea()) {
        return NoWindow("cannot draw in the window");
    }
    Sdl.hasFrame = false;
    return true;
}

bool WindowIsOpen() {
    return Sdl.window != nullptr;
}

bool VideoStarted() {
    return Sdl.videoStarted;
}

SDL_Window* OpenedWindow() {
    return Sdl.window;
}

const WindowImage& WindowPicture() {
    return Sdl.image;
}

void RefitWindow() {
    ReadWindowSize();
    FitArea();
    Redraw();
}

namespace {

// Everything SDL has for the program now, in order, taken out of its queue.
void TakeQueuedEvents(std::vector<SDL_Event>& events) {
    SDL_PumpEvents();
    SDL_Event batch[64];
    int got = 0;
    while ((got = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        events.insert(events.end(), batch, batch + got);
    }
}

// SDL's switch ends by warping the pointer to the window point where SDL last saw it. The switch
// first waits up to a tenth of a second for a window manager to act and reads no input meanwhile,
// so a pointer moved then is put back where it was, and a click right after lands there. The
// pointer goes back to where the motion before the warp's left it; the warp's motion is dropped
// and a button pressed or released at the warped place before the pointer is back counts there.
void UndoStaleWarpOfTheSwitch(int warpedX, int warpedY) {
    std::vector<SDL_Event> events;
    TakeQueuedEvents(events);
    std::vector<size_t> motions;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].type == SDL_MOUSEMOTION) {
            motions.push_back(i);
        }
    }
    const size_t count = motions.size();
    const bool stale = count >= 2 && events[motions[count - 1]].motion.x == warpedX &&
                       events[motions[count - 1]].motion.y == warpedY &&
                       (events[motions[count - 2]].motion.x != warpedX ||
                        events[motions[count - 2]].motion.y != warpedY);
    if (stale) {
        const size_t warp = motions[count - 1];
        const int x = events[motions[count - 2]].motion.x;
        const int y = events[motions[count - 2]].motion.y;
        SDL_WarpMouseInWindow(Sdl.window, x, y);
        TakeQueuedEvents(events);
        for (size_t i = warp + 1; i < events.size() && events[i].type != SDL_MOUSEMOTION; ++i) {
            if (events[i].type == SDL_MOUSEBUTTONDOWN || events[i].type == SDL_MOUSEBUTTONUP) {
                events[i].button.x = x;
                events[i].button.y = y;
            }
        }
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(warp));
    }
    SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_ADDEVENT, SDL_FIRSTEVENT,
                   SDL_LASTEVENT);
}

void SwitchFullscreen(Uint32 flags) {
    int seenX = 0;
    int seenY = 0;
    SDL_GetMouseState(&seenX, &seenY);
    SDL_SetWindowFullscreen(Sdl.window, flags);
    UndoStaleWarpOfTheSwitch(seenX, seenY);
}

} // namespace

// Leaving full screen, the window manager gives back the window's normal size; a window that was
// maximised before is maximised again. SDL's X11 switch itself asks the manager to take the
// maximised state away when SDL last saw the window unmaximised (as in full screen), and it
// reads the manager's state as the manager gets to each request: SDL_MaximizeWindow does
// nothing when what it read last says maximised, even though the removal is still to come. The
// request sent on the X connection goes after SDL's, so the window ends up maximised.
void ToggleFullscreen() {
    const Uint32 flags = SDL_GetWindowFlags(Sdl.window);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        Sdl.maximizedBeforeFullscreen = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        SwitchFullscreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SwitchFullscreen(0);
    if (Sdl.maximizedBeforeFullscreen && !AskXWindowManagerToMaximise(Sdl.window)) {
        SDL_MaximizeWindow(Sdl.window);
    }
}

// Only what changed is drawn and shown, unless the window has not shown a frame yet or has a
// new size, when it is drawn whole.
void PresentInWindow(const Frame& visible, const FrameChanges& changes) {
    if (Sdl.window == nullptr) {
        return;
    }
    Sdl.shown = visible;
    int outW = 0;
    int outH = 0;
    const bool sameSize =
        ReadyDrawing(outW, outH) && outW == Sdl.image.outW && outH == Sdl.image.outH;
    if (!Sdl.hasFrame || !sameSize) {
        Sdl.hasFrame = true;
        Redraw();
        return;
    }
    DrawFrame(Sdl.image, Sdl.shown, &changes);
}

void ReportNoDisplay() {
    if (Sdl.noWindowLine.empty()) {
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", Sdl.noWindowLine.c_str());
}
