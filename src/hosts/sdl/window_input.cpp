// The window host's input: the mouse as an absolute pointing device whose place is the host
// pointer's place on the picture, and the keyboard through SDL's text input plus the keys that
// type no character. A press in the black bars is not the machine's; one on the picture is
// followed wherever it is released. Over the bars and outside the window the desktop's pointer
// shows instead of the driver's; the kit draws the mouse pointer into the frame, so the host
// pointer is hidden over the picture. Shift, Ctrl and Alt reach the machine's shift flags as they
// go down and up; Alt with a letter or a digit types no character, as on the PC.
// Left out: mouse capture, relative motion, the wheel, Ctrl and Alt with the keys that type no
// character, and Shift with those but Tab and F1 to F10.
#include "window_input.h"

#include <SDL.h>

#include "hosts/mouse_buttons.h"
#include "hosts/picture_fit.h"
#include "hosts/scan_codes.h"
#include "hosts/text_keys.h"
#include "machine/host.h"
#include "wayland_connection.h"
#include "wayland_outputs.h"
#include "window_drawing.h"
#include "window_output.h"

namespace {

struct InputState {
    bool hostPointerShown = true;
    unsigned buttonsFromPicture = 0; // bit b: button b was pressed on the picture and is held
    uint8_t shiftFlags = 0;          // as last handed over
};

InputState Input;

// Points of window events are scaled to device pixels, which differ on HiDPI displays.
void OutputScale(double& sx, double& sy) {
    PixelsPerPoint(sx, sy);
}

void ShowHostPointer(bool shown) {
    if (shown != Input.hostPointerShown) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        Input.hostPointerShown = shown;
    }
}

// The picture pixel under a window point, clamped to the picture; true when it lies on it.
bool PicturePointOf(int wx, int wy, int& x, int& y) {
    double sx = 1.0;
    double sy = 1.0;
    OutputScale(sx, sy);
    return PicturePixelAt(WindowPicture().area, (wx + 0.5) * sx, (wy + 0.5) * sy, x, y);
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

static_assert(SDL_BUTTON_MIDDLE == SDL_BUTTON_LEFT + 1 && SDL_BUTTON_RIGHT == SDL_BUTTON_LEFT + 2,
              "SDL counts its buttons left, middle, right");

// A press in the black bars is not the machine's: neither it nor its release reaches the
// driver. A press on the picture is followed wherever it is released.
void ButtonEvent(const SDL_MouseButtonEvent& event) {
    const int button = DriverButtonOf(event.button - SDL_BUTTON_LEFT);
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
    if (!down && (Input.buttonsFromPicture & bit) == 0) {
        return;
    }
    Input.buttonsFromPicture =
        down ? Input.buttonsFromPicture | bit : Input.buttonsFromPicture & ~bit;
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
        {SDL_SCANCODE_APPLICATION, NamedKey::Menu},
    };
    for (const auto& entry : Keys) {
        if (entry.scancode == scancode) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

void HandOverModifiers(Uint16 mod) {
    const uint8_t flags = ShiftFlagsOf({(mod & KMOD_LSHIFT) != 0, (mod & KMOD_RSHIFT) != 0,
                                        (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0});
    if (flags != Input.shiftFlags) {
        Input.shiftFlags = flags;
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
        const BiosKey bios = shift ? ShiftedBiosKeyOf(named) : BiosKeyOf(named);
        HostKeystroke(bios.charCode, bios.scanCode);
        return;
    }
    // The keycode of a key that types a character is that character.
    if (BiosKey bios{}; ctrl && !alt && key.sym >= 0 && key.sym < 0x80 &&
                        ControlLetterKey(static_cast<char>(key.sym), bios)) {
        HostKeystroke(bios.charCode, bios.scanCode);
    }
    if (BiosKey bios{}; AltTyping(key.mod) && key.sym >= 0 && key.sym < 0x80 &&
                        AltKeyOf(static_cast<char>(key.sym), bios)) {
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
        RefitWindow();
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
        EndIfWaylandConnectionBroke(OpenedWindow());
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
        // The window's device size changed with its output's scale, as with a resize.
        if (event.type == OutputScaleChangedEvent()) {
            RefitWindow();
        }
        break;
    }
}

} // namespace

void StartWindowInput() {
    Input = InputState{};
    SDL_StartTextInput();
}

void StopWindowInput() {
    SDL_StopTextInput();
}

void PollWindowInput() {
    if (!VideoStarted()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

void WaitWindowInput(int timeoutMs) {
    if (!VideoStarted()) {
        return;
    }
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (got != 0) {
        HandleEvent(event);
    }
    PollWindowInput();
}

// Motion that SDL still holds is older than the move, and the warp's own motion lands on the
// pixel the driver is now at, so neither moves the driver back.
void MoveWindowPointer(int16_t x, int16_t y) {
    if (!WindowIsOpen()) {
        return;
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    double outX = 0;
    double outY = 0;
    OutputPointOf(WindowPicture().area, x, y, outX, outY);
    double sx = 1.0;
    double sy = 1.0;
    OutputScale(sx, sy);
    SDL_WarpMouseInWindow(OpenedWindow(), static_cast<int>(outX / sx), static_cast<int>(outY / sy));
}
