// The SDL2 window host. Emulated: the EGA monitor (a 4:3 picture, black around it), the mouse as
// an absolute pointing device whose place is the host pointer's place on the picture, and the
// keyboard through SDL's text input plus the keys that type no character. The kit draws the
// mouse pointer into the frame, so the host pointer is hidden over the picture. Rendering is
// SDL's software renderer: a 320x200 picture needs no GPU, and it starts faster and smaller.
// On the desktop the window carries the program's icon and the menu entry's window class, and
// is never made smaller than the picture at its own size.
// Left out: mouse capture, relative motion, the wheel, Alt and Shift key combinations other than
// Shift+Tab, sound.
#include "kit/host_sdl.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/host.h"
#include "kit/host_sdl_icon.h"
#include "kit/host_sdl_no_display.h"
#include "kit/picture_fit.h"
#include "kit/scan_codes.h"
#include "kit/sharp_stretch.h"
#include "kit/text_keys.h"
#include "kit/video.h"

namespace {

constexpr const char* WindowTitle = "Rasterkin Cursor Editor 1.00";
// The name of the menu entry, data/rasterkin-cursor-editor.desktop, so that docks group the
// window under it: the X11 window class and the Wayland app id.
constexpr const char* WindowClass = "rasterkin-cursor-editor";
constexpr int FallbackFrameIntervalMs = 16;

struct SdlState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* stretched = nullptr; // the picture at its final size
    int stretchedW = 0;
    int stretchedH = 0;
    std::vector<StretchTap> xTaps;
    std::vector<StretchTap> yTaps;
    PictureRect area{0, 0, 1, 1}; // the picture's place in output pixels
    Frame shown{};
    bool hasFrame = false;
    bool hostPointerShown = true;
    bool maximizedBeforeFullscreen = false;
    std::string noDisplayReason; // why no window could open, told after the program's own line
};

SdlState Sdl;
Host SdlHost;

bool IsNoDisplayDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

bool StartVideo() {
    if (Sdl.videoStarted) {
        return true;
    }
    // SDL reads the window class from its environment; a value the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Sdl.noDisplayReason = NoDisplayReason(CurrentDisplayEnvironment(), nullptr, SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsNoDisplayDriver(driver)) {
        Sdl.noDisplayReason = NoDisplayReason(CurrentDisplayEnvironment(), driver, "");
        SDL_Quit();
        return false;
    }
    Sdl.videoStarted = true;
    Sdl.noDisplayReason.clear();
    return true;
}

void StopVideo() {
    if (Sdl.videoStarted) {
        SDL_Quit();
        Sdl.videoStarted = false;
    }
}

int FrameIntervalOfDisplay() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) {
        return FallbackFrameIntervalMs;
    }
    return 1000 / mode.refresh_rate;
}

// Points of window events are scaled to output pixels, which differ on HiDPI displays.
void OutputScale(double& sx, double& sy) {
    int winW = 1;
    int winH = 1;
    int outW = 1;
    int outH = 1;
    SDL_GetWindowSize(Sdl.window, &winW, &winH);
    SDL_GetRendererOutputSize(Sdl.renderer, &outW, &outH);
    sx = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
    sy = winH > 0 ? static_cast<double>(outH) / winH : 1.0;
}

// A texture of the area's own size, so that the renderer copies it without scaling.
bool FitStretchTexture() {
    if (Sdl.stretched != nullptr && Sdl.stretchedW == Sdl.area.w && Sdl.stretchedH == Sdl.area.h) {
        return true;
    }
    if (Sdl.stretched != nullptr) {
        SDL_DestroyTexture(Sdl.stretched);
    }
    Sdl.stretched = SDL_CreateTexture(Sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, Sdl.area.w, Sdl.area.h);
    if (Sdl.stretched == nullptr) {
        return false;
    }
    Sdl.stretchedW = Sdl.area.w;
    Sdl.stretchedH = Sdl.area.h;
    Sdl.xTaps = SharpStretchTaps(ScreenWidth, Sdl.area.w);
    Sdl.yTaps = SharpStretchTaps(ScreenHeight, Sdl.area.h);
    return true;
}

void FillStretchTexture() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Sdl.stretched, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    SharpStretchFrame(Sdl.shown, Sdl.xTaps, Sdl.yTaps, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(Sdl.stretched);
}

// The picture's place for the window as it is now sized.
void FitArea() {
    int outW = 1;
    int outH = 1;
    SDL_GetRendererOutputSize(Sdl.renderer, &outW, &outH);
    Sdl.area = FitPicture(outW, outH);
}

// Draws the last presented frame into the window as it is now sized.
void Redraw() {
    if (Sdl.renderer == nullptr) {
        return;
    }
    FitArea();
    SDL_SetRenderDrawColor(Sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(Sdl.renderer);
    if (Sdl.hasFrame && FitStretchTexture()) {
        FillStretchTexture();
        const SDL_Rect target = {Sdl.area.x, Sdl.area.y, Sdl.area.w, Sdl.area.h};
        SDL_RenderCopy(Sdl.renderer, Sdl.stretched, nullptr, &target);
    }
    SDL_RenderPresent(Sdl.renderer);
}

void ShowHostPointer(bool shown) {
    if (shown != Sdl.hostPointerShown) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        Sdl.hostPointerShown = shown;
    }
}

void PointerAtWindowPoint(int wx, int wy) {
    double sx = 1.0;
    double sy = 1.0;
    OutputScale(sx, sy);
    int x = 0;
    int y = 0;
    const bool onPicture = PicturePixelAt(Sdl.area, (wx + 0.5) * sx, (wy + 0.5) * sy, x, y);
    ShowHostPointer(!onPicture);
    HostPointerAt(x, y);
}

int DriverButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

// BIOS scan codes of the keys that type no character.
uint8_t ScanCodeOfKey(SDL_Scancode key) {
    switch (key) {
    case SDL_SCANCODE_UP:
        return 0x48;
    case SDL_SCANCODE_DOWN:
        return 0x50;
    case SDL_SCANCODE_LEFT:
        return 0x4B;
    case SDL_SCANCODE_RIGHT:
        return 0x4D;
    case SDL_SCANCODE_HOME:
        return 0x47;
    case SDL_SCANCODE_END:
        return 0x4F;
    case SDL_SCANCODE_PAGEUP:
        return 0x49;
    case SDL_SCANCODE_PAGEDOWN:
        return 0x51;
    case SDL_SCANCODE_INSERT:
        return 0x52;
    case SDL_SCANCODE_DELETE:
        return 0x53;
    case SDL_SCANCODE_F11:
        return 0x85;
    case SDL_SCANCODE_F12:
        return 0x86;
    default:
        if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) {
            return static_cast<uint8_t>(0x3B + (key - SDL_SCANCODE_F1));
        }
        return 0;
    }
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

// Keys that SDL's text input does not type. Printable characters come as text, so they are not
// handed over here too.
void KeyDown(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& key = event.keysym;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (alt) {
            if (event.repeat == 0) {
                ToggleFullscreen();
            }
            return;
        }
        HostKeystroke(13, ScanEnter);
        return;
    case SDL_SCANCODE_ESCAPE:
        HostKeystroke(27, ScanEscape);
        return;
    case SDL_SCANCODE_BACKSPACE:
        HostKeystroke(8, ScanBackspace);
        return;
    case SDL_SCANCODE_TAB:
        HostKeystroke(shift ? 0 : 9, ScanTab);
        return;
    default:
        break;
    }
    if (const uint8_t scan = ScanCodeOfKey(key.scancode); scan != 0) {
        HostKeystroke(0, scan);
        return;
    }
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        HostKeystroke(static_cast<uint8_t>(key.sym - SDLK_a + 1),
                      ScanCodeOfChar(static_cast<uint8_t>(key.sym)));
    }
}

void TextTyped(const char* text) {
    for (const TypedKey& key : KeystrokesOfText(text)) {
        HostKeystroke(key.charCode, key.scanCode);
    }
}

void WindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        HostClose();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
        FitArea();
        if (Sdl.hasFrame) {
            Redraw();
        }
        break;
    case SDL_WINDOWEVENT_LEAVE:
        ShowHostPointer(true);
        break;
    default:
        break;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        HostClose();
        break;
    case SDL_WINDOWEVENT:
        WindowEvent(event.window);
        break;
    case SDL_MOUSEMOTION:
        PointerAtWindowPoint(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const int button = DriverButtonOf(event.button.button); button != 0) {
            PointerAtWindowPoint(event.button.x, event.button.y);
            HostButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_KEYDOWN:
        KeyDown(event.key);
        break;
    case SDL_TEXTINPUT:
        TextTyped(event.text.text);
        break;
    default:
        break;
    }
}

bool CanShowGraphics() {
    return StartVideo();
}

bool HasPointingDevice() {
    return true;
}

void OpenDisplay() {
    if (Sdl.window != nullptr || !StartVideo()) {
        return;
    }
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const PictureSize size = FirstWindowSize(usable.w, usable.h);
    Sdl.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.w, size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Sdl.window == nullptr) {
        std::fprintf(stderr, "cursor-editor: cannot open a window: %s\n", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(Sdl.window, SmallestPicture.w, SmallestPicture.h);
    SetWindowIcon();
    Sdl.renderer = SDL_CreateRenderer(Sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (Sdl.renderer == nullptr) {
        std::fprintf(stderr, "cursor-editor: cannot draw in the window: %s\n", SDL_GetError());
        return;
    }
    FitArea();
    SdlHost.frameIntervalMs = FrameIntervalOfDisplay();
    Sdl.hasFrame = false;
    Sdl.hostPointerShown = true;
    SDL_StartTextInput();
}

void CloseDisplay() {
    if (Sdl.stretched != nullptr) {
        SDL_DestroyTexture(Sdl.stretched);
    }
    if (Sdl.renderer != nullptr) {
        SDL_DestroyRenderer(Sdl.renderer);
    }
    if (Sdl.window != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(Sdl.window);
    }
    Sdl.stretched = nullptr;
    Sdl.stretchedW = 0;
    Sdl.stretchedH = 0;
    Sdl.renderer = nullptr;
    Sdl.window = nullptr;
    StopVideo();
}

void Present(const Frame& visible) {
    Sdl.shown = visible;
    Sdl.hasFrame = true;
    Redraw();
}

void PollInput() {
    if (!Sdl.videoStarted) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

void WaitInput(int timeoutMs) {
    if (!Sdl.videoStarted) {
        return;
    }
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (got != 0) {
        HandleEvent(event);
    }
    PollInput();
}

// Motion that SDL still holds is older than the move, and the warp's own motion lands on the
// pixel the driver is now at, so neither moves the driver back.
void MovePointer(int16_t x, int16_t y) {
    if (Sdl.window == nullptr || Sdl.renderer == nullptr) {
        return;
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    double outX = 0;
    double outY = 0;
    OutputPointOf(Sdl.area, x, y, outX, outY);
    double sx = 1.0;
    double sy = 1.0;
    OutputScale(sx, sy);
    SDL_WarpMouseInWindow(Sdl.window, static_cast<int>(outX / sx), static_cast<int>(outY / sy));
}

} // namespace

void ReportNoDisplay() {
    if (Sdl.noDisplayReason.empty()) {
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "cursor-editor: no display: %s\n", Sdl.noDisplayReason.c_str());
}

void UseSdlHost() {
    SdlHost = {CanShowGraphics, HasPointingDevice, OpenDisplay, CloseDisplay,           Present,
               PollInput,       WaitInput,         MovePointer, FallbackFrameIntervalMs};
    UseHost(SdlHost);
}
