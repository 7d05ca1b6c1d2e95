// The SDL2 window host. Emulated: the EGA monitor (a 4:3 picture, black around it), the mouse as
// an absolute pointing device whose place is the host pointer's place on the picture, and the
// keyboard through SDL's text input plus the keys that type no character. A press in the black
// bars is not the machine's; one on the picture is followed wherever it is released. Over the
// bars and outside the window the desktop's pointer shows instead of the driver's. The kit draws
// the mouse pointer into the frame, so the host pointer is hidden over the picture. The picture is
// written straight into the window's own pixels (SDL's window surface), and each present writes
// and shows only the rectangles that changed: a moving pointer costs two small boxes at any
// window size, and a 320x200 picture needs no GPU.
// On the desktop the window carries the program's icon and the menu entry's window class, and
// is never made smaller than the picture at its own size.
// Shift, Ctrl and Alt reach the machine's shift flags as they go down and up; Alt with a letter or
// a digit types no character, as on the PC. Left out: mouse capture, relative motion, the wheel,
// Shift, Ctrl and Alt with the keys that type no character other than Shift+Tab, sound.
#include "hosts/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "end_signals.h"
#include "hosts/no_display_reason.h"
#include "hosts/picture_fit.h"
#include "hosts/scan_codes.h"
#include "hosts/text_keys.h"
#include "hosts/window_icon.h"
#include "hosts/window_image.h"
#include "machine/ega_video.h"
#include "machine/host.h"
#include "x_errors.h"

namespace {

constexpr const char* WindowTitle = "Rasterkin Cursor Editor 1.00";
// The name of the menu entry, data/rasterkin-cursor-editor.desktop, so that docks group the
// window under it: the X11 window class and the Wayland app id.
constexpr const char* WindowClass = "rasterkin-cursor-editor";
constexpr int FallbackFrameIntervalMs = 16;

struct SdlState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    WindowImage image;            // the picture's place and stretch in the window's pixels
    std::vector<uint32_t> shadow; // where the window's pixels are not 0xXXRRGGBB words
    Frame shown{};
    bool hasFrame = false;
    bool hostPointerShown = true;
    unsigned buttonsFromPicture = 0; // bit b: button b was pressed on the picture and is held
    uint8_t shiftFlags = 0;          // as last handed over
    bool maximizedBeforeFullscreen = false;
    std::string noWindowLine; // why no window could open, told after the program's own line
};

SdlState Sdl;
Host SdlHost;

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
    SDL_GetWindowSize(Sdl.window, &winW, &winH);
    sx = winW > 0 && Sdl.image.outW > 0 ? static_cast<double>(Sdl.image.outW) / winW : 1.0;
    sy = winH > 0 && Sdl.image.outH > 0 ? static_cast<double>(Sdl.image.outH) / winH : 1.0;
}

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

void ShowHostPointer(bool shown) {
    if (shown != Sdl.hostPointerShown) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        Sdl.hostPointerShown = shown;
    }
}

// The picture pixel under a window point, clamped to the picture; true when it lies on it.
bool PicturePointOf(int wx, int wy, int& x, int& y) {
    double sx = 1.0;
    double sy = 1.0;
    OutputScale(sx, sy);
    return PicturePixelAt(Sdl.image.area, (wx + 0.5) * sx, (wy + 0.5) * sy, x, y);
}

void PointerAtWindowPoint(int wx, int wy) {
    int x = 0;
    int y = 0;
    // Over the black bars the desktop's own pointer shows, and the driver's is not drawn.
    const bool onPicture = PicturePointOf(wx, wy, x, y);
    ShowHostPointer(!onPicture);
    HostPointerOnPicture(onPicture);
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

// A press in the black bars is not the machine's: neither it nor its release reaches the
// driver. A press on the picture is followed wherever it is released.
void ButtonEvent(const SDL_MouseButtonEvent& event) {
    const int button = DriverButtonOf(event.button);
    if (button == 0) {
        return;
    }
    const unsigned bit = 1u << button;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    int x = 0;
    int y = 0;
    if (down && !PicturePointOf(event.x, event.y, x, y)) {
        return;
    }
    if (!down && (Sdl.buttonsFromPicture & bit) == 0) {
        return;
    }
    Sdl.buttonsFromPicture = down ? Sdl.buttonsFromPicture | bit : Sdl.buttonsFromPicture & ~bit;
    PointerAtWindowPoint(event.x, event.y);
    HostButton(button, down);
}

// The keys that type no character, by their place on the keyboard.
bool NamedKeyOf(SDL_Scancode scancode, NamedKey& key) {
    constexpr struct {
        SDL_Scancode scancode;
        NamedKey key;
    } Keys[] = {
        {SDL_SCANCODE_RETURN, NamedKey::Enter},
        {SDL_SCANCODE_KP_ENTER, NamedKey::Enter},
        {SDL_SCANCODE_ESCAPE, NamedKey::Escape},
        {SDL_SCANCODE_BACKSPACE, NamedKey::Backspace},
        {SDL_SCANCODE_TAB, NamedKey::Tab},
        {SDL_SCANCODE_UP, NamedKey::Up},
        {SDL_SCANCODE_DOWN, NamedKey::Down},
        {SDL_SCANCODE_LEFT, NamedKey::Left},
        {SDL_SCANCODE_RIGHT, NamedKey::Right},
        {SDL_SCANCODE_HOME, NamedKey::Home},
        {SDL_SCANCODE_END, NamedKey::End},
        {SDL_SCANCODE_PAGEUP, NamedKey::PageUp},
        {SDL_SCANCODE_PAGEDOWN, NamedKey::PageDown},
        {SDL_SCANCODE_INSERT, NamedKey::Insert},
        {SDL_SCANCODE_DELETE, NamedKey::Delete},
        {SDL_SCANCODE_F1, NamedKey::F1},
        {SDL_SCANCODE_F2, NamedKey::F2},
        {SDL_SCANCODE_F3, NamedKey::F3},
        {SDL_SCANCODE_F4, NamedKey::F4},
        {SDL_SCANCODE_F5, NamedKey::F5},
        {SDL_SCANCODE_F6, NamedKey::F6},
        {SDL_SCANCODE_F7, NamedKey::F7},
        {SDL_SCANCODE_F8, NamedKey::F8},
        {SDL_SCANCODE_F9, NamedKey::F9},
        {SDL_SCANCODE_F10, NamedKey::F10},
        {SDL_SCANCODE_F11, NamedKey::F11},
        {SDL_SCANCODE_F12, NamedKey::F12},
    };
    for (const auto& entry : Keys) {
        if (entry.scancode == scancode) {
            key = entry.key;
            return true;
        }
    }
    return false;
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

void HandOverModifiers(Uint16 mod) {
    const uint8_t flags = ShiftFlagsOf({(mod & KMOD_LSHIFT) != 0, (mod & KMOD_RSHIFT) != 0,
                                        (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0});
    if (flags != Sdl.shiftFlags) {
        Sdl.shiftFlags = flags;
        HostShiftFlags(flags);
    }
}

// Alt alone, not with Ctrl, which is AltGr on many layouts and types a character.
bool AltTyping(Uint16 mod) {
    return (mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0;
}

// Keys that SDL's text input does not type. Printable characters come as text, so they are not
// handed over here too.
void KeyDown(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& key = event.keysym;
    HandOverModifiers(key.mod);
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (NamedKey named{}; NamedKeyOf(key.scancode, named)) {
        if (named == NamedKey::Enter && alt) {
            if (event.repeat == 0) {
                ToggleFullscreen();
            }
            return;
        }
        const BiosKey bios = BiosKeyOf(named);
        // Shift+Tab types no character.
        HostKeystroke(named == NamedKey::Tab && shift ? 0 : bios.charCode, bios.scanCode);
        return;
    }
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        HostKeystroke(static_cast<uint8_t>(key.sym - SDLK_a + 1),
                      ScanCodeOfChar(static_cast<uint8_t>(key.sym)));
    }
    if (BiosKey bios{};
        AltTyping(key.mod) && key.sym < 128 && AltKeyOf(static_cast<char>(key.sym), bios)) {
        HostKeystroke(bios.charCode, bios.scanCode);
    }
}

void TextTyped(const char* text) {
    // The text an Alt combination types on some desktops is the key's, handed over already.
    if (AltTyping(static_cast<Uint16>(SDL_GetModState()))) {
        return;
    }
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
        Redraw();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        ShowHostPointer(true);
        HostPointerOnPicture(false);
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
        ButtonEvent(event.button);
        break;
    case SDL_KEYDOWN:
        KeyDown(event.key);
        break;
    case SDL_KEYUP:
        HandOverModifiers(event.key.keysym.mod);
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

void CloseDisplay() {
    if (Sdl.window != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(Sdl.window);
    }
    Sdl.window = nullptr;
    Sdl.image = WindowImage{};
    Sdl.shadow.clear();
    StopVideo();
}

bool OpenDisplay() {
    if (Sdl.window != nullptr) {
        return true;
    }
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
        CloseDisplay();
        Sdl.noWindowLine = line;
        return false;
    }
    SDL_SetWindowMinimumSize(Sdl.window, SmallestPicture.w, SmallestPicture.h);
    SetWindowIcon();
    if (FitArea() == nullptr) {
        const std::string line =
            std::string("cursor-editor: cannot draw in the window: ") + SDL_GetError();
        CloseDisplay();
        Sdl.noWindowLine = line;
        return false;
    }
    SdlHost.frameIntervalMs = FrameIntervalOfDisplay();
    Sdl.hasFrame = false;
    Sdl.hostPointerShown = true;
    Sdl.buttonsFromPicture = 0;
    SDL_StartTextInput();
    return true;
}

// Only what changed is drawn and shown, unless the window has not shown a frame yet or has a
// new size, when it is drawn whole.
void Present(const Frame& visible, const FrameChanges& changes) {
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
    if (Sdl.window == nullptr) {
        return;
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    double outX = 0;
    double outY = 0;
    OutputPointOf(Sdl.image.area, x, y, outX, outY);
    double sx = 1.0;
    double sy = 1.0;
    OutputScale(sx, sy);
    SDL_WarpMouseInWindow(Sdl.window, static_cast<int>(outX / sx), static_cast<int>(outY / sy));
}

} // namespace

void ReportNoDisplay() {
    if (Sdl.noWindowLine.empty()) {
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", Sdl.noWindowLine.c_str());
}

void UseSdlHost() {
    WatchEndSignals();
    SdlHost = {CanShowGraphics, HasPointingDevice, OpenDisplay, CloseDisplay,           Present,
               PollInput,       WaitInput,         MovePointer, FallbackFrameIntervalMs};
    UseHost(SdlHost);
}
