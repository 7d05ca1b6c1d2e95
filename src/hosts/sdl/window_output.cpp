// The window host's output: SDL's video started with the driver's names for the desktop, the
// window opened, and the EGA monitor emulated in it (a 4:3 picture, black around it). The
// picture is written straight into the window's own pixels (SDL's window surface), and each
// present writes and shows only the rectangles that changed: a moving pointer costs two small
// boxes at any window size, and a 320x200 picture needs no GPU.
// On the desktop the window carries the program's icon and the menu entry's window class, and
// is never made smaller than the picture at its own size.
#include "window_output.h"
#include <SDL.h>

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
#include "x_errors.h"

namespace {

constexpr const char* WindowTitle = "Rasterkin Cursor Editor 1.00";
// The name of the menu entry, data/rasterkin-cursor-editor.desktop, so that docks group the
// window under it: the X11 window class and the Wayland app id.
constexpr const char* WindowClass = "rasterkin-cursor-editor";

struct SdlState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    WindowImage image;            // the picture's place and stretch in the window's pixels
    std::vector<uint32_t> shadow; // where the window's pixels are not 0xXXRRGGBB words
    Frame shown{};
    bool hasFrame = false;
    bool maximizedBeforeFullscreen = false;
    std::string noWindowLine; // why no window could open, told after the program's own line
};

SdlState Sdl;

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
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

// The stretch writes 0xAARRGGBB words; most X11 visuals take them as they are.
bool TakesStretchedWords(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_RGB888 ||
           surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

// The picture's place for the window as it is now sized.
SDL_Surface* FitArea() {
    SDL_Surface* surface = SDL_GetWindowSurface(Sdl.window);
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->w != Sdl.image.outW || surface->h != Sdl.image.outH) {
        FitWindowImage(Sdl.image, surface->w, surface->h);
    }
    if (!TakesStretchedWords(*surface)) {
        Sdl.shadow.resize(static_cast<size_t>(surface->w) * surface->h);
    }
    return surface;
}

// Writes the frame's stretch into the window where it changed (everywhere without changes) and
// shows those rectangles: straight into the window's pixels, or through the shadow with a
// conversion.
void DrawIntoWindow(SDL_Surface* surface, const FrameChanges* changes) {
    const bool direct = TakesStretchedWords(*surface);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    auto* pixels = direct ? static_cast<uint32_t*>(surface->pixels) : Sdl.shadow.data();
    const int pitch = direct ? surface->pitch : surface->w * 4;
    std::vector<OutputRect> drawn;
    if (changes == nullptr) {
        DrawWholeImage(Sdl.image, Sdl.shown, pixels, pitch);
        drawn.push_back({0, 0, surface->w, surface->h});
    } else {
        drawn = DrawChangedImage(Sdl.image, Sdl.shown, *changes, pixels, pitch);
    }
    std::vector<SDL_Rect> rects;
    for (const OutputRect& r : drawn) {
        if (!direct) {
            const size_t at = static_cast<size_t>(r.y) * surface->w + r.x;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, Sdl.shadow.data() + at, pitch,
                              surface->format->format,
                              static_cast<uint8_t*>(surface->pixels) + r.y * surface->pitch +
                                  r.x * surface->format->BytesPerPixel,
                              surface->pitch);
        }
        rects.push_back({r.x, r.y, r.w, r.h});
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(Sdl.window, rects.data(), static_cast<int>(rects.size()));
    }
}

// Draws the last presented frame into the window as it is now sized, bars and all.
void Redraw() {
    if (Sdl.window == nullptr || !Sdl.hasFrame) {
        return;
    }
    if (SDL_Surface* surface = FitArea(); surface != nullptr) {
        DrawIntoWindow(surface, nullptr);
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
        SDL_DestroyWindow(Sdl.window);
    }
    Sdl.window = nullptr;
    Sdl.image = WindowImage{};
    Sdl.shadow.clear();
    StopVideo();
}

bool OpenWindow() {
    if (!StartVideo()) {
        return false;
    }
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const PictureSize size = FirstWindowSize(usable.w, usable.h);
    Sdl.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.w, size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Sdl.window == nullptr) {
        const std::string line =
            std::string("cursor-editor: cannot open a window: ") + SDL_GetError();
        CloseWindow();
        Sdl.noWindowLine = line;
        return false;
    }
    SDL_SetWindowMinimumSize(Sdl.window, SmallestPicture.w, SmallestPicture.h);
    SetWindowIcon();
    if (FitArea() == nullptr) {
        const std::string line =
            std::string("cursor-editor: cannot draw in the window: ") + SDL_GetError();
        CloseWindow();
        Sdl.noWindowLine = line;
        return false;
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
    FitArea();
    Redraw();
}

// Leaving full screen, the window manager gives back the window's normal size; a window that was
// maximised before is maximised again.
void ToggleFullscreen() {
    const Uint32 flags = SDL_GetWindowFlags(Sdl.window);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        Sdl.maximizedBeforeFullscreen = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_SetWindowFullscreen(Sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(Sdl.window, 0);
    if (Sdl.maximizedBeforeFullscreen) {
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
    SDL_Surface* surface = SDL_GetWindowSurface(Sdl.window);
    const bool sameSize =
        surface != nullptr && surface->w == Sdl.image.outW && surface->h == Sdl.image.outH;
    if (!Sdl.hasFrame || !sameSize) {
        Sdl.hasFrame = true;
        Redraw();
        return;
    }
    DrawIntoWindow(surface, &changes);
}

void ReportNoDisplay() {
    if (Sdl.noWindowLine.empty()) {
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", Sdl.noWindowLine.c_str());
}
