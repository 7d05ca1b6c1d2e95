// The machine on a web page, compiled with Emscripten and ASYNCIFY. The canvas "screen" shows
// the frames; a press on it and moves and releases anywhere on the page drive the mouse, and
// keys typed while it has focus go to the keyboard buffer. Waiting for input hands the browser
// its turn until an event of the page or the timeout wakes the program, so an idle editor costs
// the page nothing; the page's events arrive during those waits. Left out: moving the
// browser's pointer when the driver moves its own (a page may not), touch input, closing.
#include "hosts/web_host.h"

#include <algorithm>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "hosts/scan_codes.h"
#include "hosts/text_keys.h"
#include "kit/kit.h"
#include "machine/host.h"

namespace {

EM_JS(int, PageCanShowGraphics, (), { return WebPage.canShowGraphics() ? 1 : 0; });
EM_JS(int, PageHasPointingDevice, (), { return WebPage.hasPointingDevice() ? 1 : 0; });
EM_JS(void, PageOpen, (), { WebPage.open(); });
EM_JS(void, PageClose, (), { WebPage.close(); });
EM_JS(void, PagePresent, (const uint8_t* pixels, int count),
      { WebPage.present(HEAPU8.subarray(pixels, pixels + count)); });
EM_JS(int, PagePictureX, (double clientX), { return WebPage.pictureX(clientX); });
EM_JS(int, PagePictureY, (double clientY), { return WebPage.pictureY(clientY); });
EM_JS(void, PageFocusScreen, (), { WebPage.focusScreen(); });
// Gives the browser its turn until WakeFromWait runs or timeoutMs passes (< 0: no limit).
EM_ASYNC_JS(void, PageWaitForInput, (int timeoutMs), {
    await new Promise(function(resolve) {
        Module.wakeFromWait = resolve;
        if (timeoutMs >= 0) {
            setTimeout(resolve, timeoutMs);
        }
    });
    Module.wakeFromWait = null;
});
EM_JS(void, WakeFromWait, (), {
    if (Module.wakeFromWait) {
        Module.wakeFromWait();
    }
});

// A program that polls without ever waiting still yields this often, so the page stays alive.
constexpr double LongestBusyMs = 50;
constexpr int FrameIntervalMs = 16;

struct WebState {
    bool displayOpen = false;
    unsigned heldButtons = 0;
    double lastYield = 0;
};

WebState Web;

void Sleep(int ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(0, ms)));
    Web.lastYield = emscripten_get_now();
}

bool CanShowGraphics() {
    return PageCanShowGraphics() != 0;
}

bool HasPointingDevice() {
    return PageHasPointingDevice() != 0;
}

bool OpenDisplay() {
    Web.displayOpen = true;
    PageOpen();
    return true;
}

void CloseDisplay() {
    Web.displayOpen = false;
    Web.heldButtons = 0;
    PageClose();
}

void Present(const Frame& visible, const FrameChanges&) {
    PagePresent(visible.data(), static_cast<int>(visible.size()));
}

// Events are handed over as they arrive, between two sleeps; this only keeps a busy program from
// holding the browser too long.
void PollInput() {
    if (emscripten_get_now() - Web.lastYield >= LongestBusyMs) {
        Sleep(0);
    }
}

void WaitInput(int timeoutMs) {
    PageWaitForInput(timeoutMs);
    Web.lastYield = emscripten_get_now();
}

void MovePointer(int16_t, int16_t) {}

constexpr Host WebHost = {CanShowGraphics, HasPointingDevice, OpenDisplay, CloseDisplay,   Present,
                          PollInput,       WaitInput,         MovePointer, FrameIntervalMs};

// DOM buttons 0 left, 1 middle, 2 right; the driver's 1 left, 2 right, 3 middle.
int DriverButton(unsigned short domButton) {
    switch (domButton) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 0;
    }
}

void HandOverPointer(const EmscriptenMouseEvent& event) {
    HostPointerAt(PagePictureX(static_cast<double>(event.clientX)),
                  PagePictureY(static_cast<double>(event.clientY)));
    WakeFromWait();
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
    PageFocusScreen();
    const int button = DriverButton(event->button);
    if (!Web.displayOpen || button == 0) {
        return EM_TRUE;
    }
    HandOverPointer(*event);
    HostButton(button, true);
    Web.heldButtons |= 1u << button;
    return EM_TRUE;
}

// Released anywhere on the page: a press on the canvas always ends, even off it.
EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void*) {
    const int button = DriverButton(event->button);
    if (!Web.displayOpen || button == 0 || (Web.heldButtons & (1u << button)) == 0) {
        return EM_FALSE;
    }
    HandOverPointer(*event);
    HostButton(button, false);
    Web.heldButtons &= ~(1u << button);
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
    if (Web.displayOpen) {
        HandOverPointer(*event);
    }
    return EM_FALSE;
}

struct NamedKey {
    const char* name;
    uint8_t charCode;
    uint8_t scanCode;
};

constexpr NamedKey NamedKeys[] = {
    {"Enter", 13, ScanEnter},
    {"Escape", 27, ScanEscape},
    {"Backspace", 8, ScanBackspace},
    {"Tab", 9, ScanTab},
    {"ArrowUp", 0, 0x48},
    {"ArrowDown", 0, 0x50},
    {"ArrowLeft", 0, 0x4B},
    {"ArrowRight", 0, 0x4D},
    {"Home", 0, 0x47},
    {"End", 0, 0x4F},
    {"PageUp", 0, 0x49},
    {"PageDown", 0, 0x51},
    {"Insert", 0, 0x52},
    {"Delete", 0, 0x53},
    {"F1", 0, 0x3B},
    {"F2", 0, 0x3C},
    {"F3", 0, 0x3D},
    {"F4", 0, 0x3E},
    {"F5", 0, 0x3F},
    {"F6", 0, 0x40},
    {"F7", 0, 0x41},
    {"F8", 0, 0x42},
    {"F9", 0, 0x43},
    {"F10", 0, 0x44},
    {"F11", 0, 0x85},
    {"F12", 0, 0x86},
};

void HandOverKey(uint8_t charCode, uint8_t scanCode) {
    HostKeystroke(charCode, scanCode);
    WakeFromWait();
}

// Ctrl+A to Ctrl+Z give 1 to 26 with the letter's scan code, by the key's place on the keyboard.
bool HandOverControlLetter(const EmscriptenKeyboardEvent& event) {
    if (std::strlen(event.code) != 4 || std::strncmp(event.code, "Key", 3) != 0 ||
        event.code[3] < 'A' || event.code[3] > 'Z') {
        return false;
    }
    const int letter = event.code[3] - 'A';
    HandOverKey(static_cast<uint8_t>(letter + 1),
                ScanCodeOfChar(static_cast<uint8_t>('a' + letter)));
    return true;
}

// A key that types one character: its DOM key value is that character alone.
bool TypesOneCharacter(const char* key) {
    const auto lead = static_cast<unsigned char>(key[0]);
    const size_t length = std::strlen(key);
    if (lead < 0x80) {
        return length == 1;
    }
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return length == expected;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (!Web.displayOpen) {
        return EM_FALSE;
    }
    for (const NamedKey& named : NamedKeys) {
        if (std::strcmp(event->key, named.name) == 0) {
            HandOverKey(named.charCode, named.scanCode);
            return EM_TRUE;
        }
    }
    // Ctrl with Alt is AltGr on many layouts: it types a character.
    const bool altGr = event->ctrlKey && event->altKey;
    if (event->ctrlKey && !event->altKey && !event->metaKey) {
        return HandOverControlLetter(*event) ? EM_TRUE : EM_FALSE;
    }
    if ((event->altKey && !altGr) || event->metaKey || !TypesOneCharacter(event->key)) {
        return EM_FALSE;
    }
    for (const TypedKey& typed : KeystrokesOfText(event->key)) {
        HandOverKey(typed.charCode, typed.scanCode);
    }
    return EM_TRUE;
}

// Once per page, and only where there is a canvas: a page without one has nothing to listen to.
void ListenToPage() {
    static bool listening = false;
    if (listening || !CanShowGraphics()) {
        return;
    }
    listening = true;
    emscripten_set_mousedown_callback("#screen", nullptr, EM_TRUE, OnMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouseUp);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE,
                                      OnMouseMove);
    emscripten_set_keydown_callback("#screen", nullptr, EM_TRUE, OnKeyDown);
}

} // namespace

void UseWebHost() {
    ResetKit();
    Web = WebState{};
    Web.lastYield = emscripten_get_now();
    UseHost(WebHost);
    ListenToPage();
}
