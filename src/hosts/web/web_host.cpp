// The machine on a web page, compiled with Emscripten and ASYNCIFY. The canvas "screen" shows
// the frames, sized and stretched by the same rules as the window's picture (src/hosts/common)
// and redrawn only where they changed; a press on it and moves and releases anywhere on the page
// drive the mouse, and keys typed while it has focus go to the keyboard buffer. While the
// browser's pointer is off the canvas the driver's pointer is not drawn. Waiting for input hands
// the browser its turn until an event of the page or the timeout wakes the program, so an idle
// editor costs the page nothing; the page's events arrive during those waits, and so do the files
// the user opens on the page, which go to the program's hook. Left out: moving the browser's
// pointer when the driver moves its own (a page may not), touch input, closing.
#include "hosts/web_host.h"

#include <algorithm>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/picture_fit.h"
#include "hosts/scan_codes.h"
#include "hosts/text_keys.h"
#include "hosts/window_image.h"
#include "kit/kit.h"
#include "machine/host.h"

namespace {

EM_JS(int, PageCanShowGraphics, (), { return WebPage.canShowGraphics() ? 1 : 0; });
EM_JS(int, PageHasPointingDevice, (), { return WebPage.hasPointingDevice() ? 1 : 0; });
EM_JS(void, PageOpen, (), { WebPage.open(); });
EM_JS(void, PageClose, (), { WebPage.close(); });
// Shows the canvas-sized pixels (bytes R, G, B, A) in the count rectangles of x, y, w, h.
EM_JS(void, PagePresent,
      (const uint32_t* pixels, int width, int height, const int* rects, int count), {
          WebPage.present(HEAPU8, pixels, width, height,
                          HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
      });
EM_JS(int, PageRoomWidth, (), { return WebPage.roomWidth(); });
EM_JS(int, PageRoomHeight, (), { return WebPage.roomHeight(); });
// Gives the canvas that size on the page; its pixels, as many as the display's, come back.
EM_JS(void, PageSizeCanvas, (int cssWidth, int cssHeight),
      { WebPage.sizeCanvas(cssWidth, cssHeight); });
EM_JS(int, PageCanvasWidth, (), { return WebPage.canvasWidth(); });
EM_JS(int, PageCanvasHeight, (), { return WebPage.canvasHeight(); });
EM_JS(int, PageTakeResized, (), { return WebPage.takeResized() ? 1 : 0; });
// The canvas's place on the page as left, top, width and height, in CSS pixels.
EM_JS(void, PageCanvasRect, (double* rect), {
    const r = WebPage.canvasRect();
    HEAPF64.set([ r.left, r.top, r.width, r.height ], rect >> 3);
});
EM_JS(void, PageFocusScreen, (), { WebPage.focusScreen(); });
EM_JS(void, PageShowEnded, (), { WebPage.showEnded(); });
EM_JS(void, PageShowFailure, (), { WebPage.showFailure(); });
EM_JS(int, PageTakeRestart, (), { return WebPage.takeRestart() ? 1 : 0; });
EM_JS(void, PageDownload, (const char* name, const uint8_t* bytes, int count),
      { WebPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count)); });
EM_JS(void, PageSetReadLimit, (int bytes), { WebPage.setReadLimit(bytes); });
// The file the user opened on the page and the program has not taken yet: its size in bytes and
// the size of its name in UTF-8, or -1 when there is none.
EM_JS(int, PageHandedFileSize, (),
      { return WebPage.handedFile() ? WebPage.handedFile().bytes.length : -1; });
EM_JS(int, PageHandedNameSize, (),
      { return WebPage.handedFile() ? lengthBytesUTF8(WebPage.handedFile().name) : -1; });
// Copies the file's name (and a NUL) and its bytes into the program's memory, and forgets it.
EM_JS(void, PageTakeHandedFile, (char* name, int nameSize, uint8_t* bytes), {
    const file = WebPage.takeHandedFile();
    stringToUTF8(file.name, name, nameSize + 1);
    HEAPU8.set(file.bytes, bytes);
});
EM_JS(void, PageShowOpenMessage, (const char* line),
      { WebPage.showOpenMessage(UTF8ToString(line)); });
EM_JS(int, PageAsk, (const char* question),
      { return window.confirm(UTF8ToString(question)) ? 1 : 0; });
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

constexpr unsigned RestartPollMs = 50;

struct WebState {
    bool displayOpen = false;
    unsigned heldButtons = 0;
    double lastYield = 0;
    WindowImage image;            // the picture in the canvas's pixels
    std::vector<uint32_t> pixels; // the canvas's pixels, bytes R, G, B, A
    Frame shown{};
    bool hasFrame = false;
};

WebState Web;

// Kept from one run to the next.
PageFileCall PageFileHook = nullptr;

// The file the user opened on the page, if there is one, handed to the hook and its word shown;
// true when the editor is to start again with it.
bool TakeFileFromPage() {
    const int size = PageHandedFileSize();
    if (size < 0 || PageFileHook == nullptr) {
        return false;
    }
    const int nameSize = PageHandedNameSize();
    std::string name(static_cast<size_t>(nameSize) + 1, '\0');
    std::string bytes(static_cast<size_t>(size), '\0');
    PageTakeHandedFile(name.data(), nameSize, reinterpret_cast<uint8_t*>(bytes.data()));
    name.resize(static_cast<size_t>(nameSize));
    std::string message;
    const bool accepted = PageFileHook(name, bytes, message);
    PageShowOpenMessage(message.c_str());
    return accepted;
}

// The page's events and files arrive while the program sleeps or waits; a file the editor is to
// start again with ends the run under way as a closed display does.
void AfterTheBrowsersTurn() {
    Web.lastYield = emscripten_get_now();
    if (TakeFileFromPage()) {
        HostClose();
    }
}

void Sleep(int ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(0, ms)));
    AfterTheBrowsersTurn();
}

bool CanShowGraphics() {
    return PageCanShowGraphics() != 0;
}

bool HasPointingDevice() {
    return PageHasPointingDevice() != 0;
}

void ShowRects(const std::vector<OutputRect>& drawn) {
    std::vector<int> rects;
    for (const OutputRect& r : drawn) {
        rects.insert(rects.end(), {r.x, r.y, r.w, r.h});
    }
    PagePresent(Web.pixels.data(), Web.image.outW, Web.image.outH, rects.data(),
                static_cast<int>(drawn.size()));
}

// The canvas as large as the room on the page allows, by the window's rule, and its picture
// drawn whole in its pixels.
void FitCanvas() {
    const PictureSize css = PictureSizeFor(PageRoomWidth(), PageRoomHeight());
    PageSizeCanvas(css.w, css.h);
    const int w = std::max(1, PageCanvasWidth());
    const int h = std::max(1, PageCanvasHeight());
    FitWindowImage(Web.image, w, h, RgbaByteColours);
    Web.pixels.assign(static_cast<size_t>(w) * h, RgbaByteColours[0]);
    if (Web.hasFrame) {
        DrawWholeImage(Web.image, Web.shown, Web.pixels.data(), w * 4);
    }
    ShowRects({{0, 0, w, h}});
}

bool OpenDisplay() {
    Web.displayOpen = true;
    Web.hasFrame = false;
    PageOpen();
    FitCanvas();
    return true;
}

void CloseDisplay() {
    Web.displayOpen = false;
    Web.heldButtons = 0;
    Web.hasFrame = false;
    PageClose();
    FitCanvas();
}

void Present(const Frame& visible, const FrameChanges& changes) {
    Web.shown = visible;
    if (!Web.hasFrame) {
        Web.hasFrame = true;
        DrawWholeImage(Web.image, Web.shown, Web.pixels.data(), Web.image.outW * 4);
        ShowRects({{0, 0, Web.image.outW, Web.image.outH}});
        return;
    }
    ShowRects(
        DrawChangedImage(Web.image, Web.shown, changes, Web.pixels.data(), Web.image.outW * 4));
}

// The page was resized: its canvas is blank again and of another size.
void FollowResize() {
    if (PageTakeResized() != 0) {
        FitCanvas();
    }
}

// Events are handed over as they arrive, between two sleeps; this only keeps a busy program from
// holding the browser too long.
void PollInput() {
    if (emscripten_get_now() - Web.lastYield >= LongestBusyMs) {
        Sleep(0);
    }
    FollowResize();
}

void WaitInput(int timeoutMs) {
    PageWaitForInput(timeoutMs);
    AfterTheBrowsersTurn();
    FollowResize();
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

// The picture pixel under a point of the page, clamped to the picture, by the window's rule:
// the canvas is the picture's whole area.
void HandOverPointer(const EmscriptenMouseEvent& event) {
    double rect[4] = {};
    PageCanvasRect(rect);
    const PictureRect area = {0, 0, static_cast<int>(rect[2]), static_cast<int>(rect[3])};
    int x = 0;
    int y = 0;
    PicturePixelAt(area, event.clientX - rect[0], event.clientY - rect[1], x, y);
    HostPointerAt(x, y);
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

EM_BOOL OnMouseEnterOrLeave(int eventType, const EmscriptenMouseEvent*, void*) {
    HostPointerOnPicture(eventType == EMSCRIPTEN_EVENT_MOUSEENTER);
    WakeFromWait();
    return EM_FALSE;
}

void HandOverKey(uint8_t charCode, uint8_t scanCode) {
    HostKeystroke(charCode, scanCode);
    WakeFromWait();
}

// The keys the editor answers, taken from the browser; every other key is handed over too but
// keeps what the browser does with it (reload, the address bar, the developer tools, Tab).
bool EditorUsesNamedKey(NamedKey key) {
    switch (key) {
    case NamedKey::Enter:
    case NamedKey::Escape:
    case NamedKey::Backspace:
    case NamedKey::Up:
    case NamedKey::Down:
    case NamedKey::Left:
    case NamedKey::Right:
    case NamedKey::F2:
        return true;
    default:
        return false;
    }
}

bool EditorUsesControlLetter(char letter) {
    return std::strchr("zysq", letter) != nullptr;
}

bool EditorUsesAltKey(char ch) {
    return std::strchr("hvrlct1234", ch) != nullptr;
}

// The key's place on the keyboard as a lower-case letter or a digit ("KeyH", "Digit1"); 0 for
// any other place.
char PlaceCharacter(const char* code) {
    if (std::strlen(code) == 4 && std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' &&
        code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    if (std::strlen(code) == 6 && std::strncmp(code, "Digit", 5) == 0) {
        return code[5];
    }
    return 0;
}

// Ctrl+A to Ctrl+Z give 1 to 26 with the letter's scan code, by the key's place on the keyboard.
bool HandOverControlLetter(const EmscriptenKeyboardEvent& event) {
    const char letter = PlaceCharacter(event.code);
    if (letter < 'a' || letter > 'z') {
        return false;
    }
    HandOverKey(static_cast<uint8_t>(letter - 'a' + 1),
                ScanCodeOfChar(static_cast<uint8_t>(letter)));
    return EditorUsesControlLetter(letter);
}

// Alt with a letter or a digit types no character: its BIOS code, by the key's place.
bool HandOverAltKey(const EmscriptenKeyboardEvent& event) {
    const char ch = PlaceCharacter(event.code);
    BiosKey bios{};
    if (!AltKeyOf(ch, bios)) {
        return false;
    }
    HandOverKey(bios.charCode, bios.scanCode);
    return EditorUsesAltKey(ch);
}

void HandOverModifiers(const EmscriptenKeyboardEvent& event) {
    HostShiftFlags(
        ShiftFlagsOf({event.shiftKey != 0, false, event.ctrlKey != 0, event.altKey != 0}));
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    if (Web.displayOpen) {
        HandOverModifiers(*event);
    }
    return EM_FALSE;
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
    HandOverModifiers(*event);
    if (NamedKey named{}; NamedKeyOfWebName(event->key, named)) {
        const BiosKey bios = BiosKeyOf(named);
        HandOverKey(bios.charCode, bios.scanCode);
        const bool plain = !event->ctrlKey && !event->altKey && !event->metaKey;
        return plain && EditorUsesNamedKey(named) ? EM_TRUE : EM_FALSE;
    }
    // Ctrl with Alt is AltGr on many layouts: it types a character.
    const bool altGr = event->ctrlKey && event->altKey;
    if (event->ctrlKey && !event->altKey && !event->metaKey) {
        return HandOverControlLetter(*event) ? EM_TRUE : EM_FALSE;
    }
    if (event->altKey && !altGr && !event->metaKey) {
        return HandOverAltKey(*event) ? EM_TRUE : EM_FALSE;
    }
    if (event->metaKey || !TypesOneCharacter(event->key)) {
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
    emscripten_set_mouseenter_callback("#screen", nullptr, EM_TRUE, OnMouseEnterOrLeave);
    emscripten_set_mouseleave_callback("#screen", nullptr, EM_TRUE, OnMouseEnterOrLeave);
    emscripten_set_keydown_callback("#screen", nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_keyup_callback("#screen", nullptr, EM_TRUE, OnKeyUp);
}

} // namespace

void UseWebHost() {
    ResetKit();
    Web = WebState{};
    Web.lastYield = emscripten_get_now();
    UseHost(WebHost);
    ListenToPage();
}

void ShowPageEnded(bool startUpFailed) {
    if (startUpFailed) {
        PageShowFailure();
    } else {
        PageShowEnded();
    }
}

void WaitForPageRestart() {
    while (PageTakeRestart() == 0 && !TakeFileFromPage()) {
        emscripten_sleep(RestartPollMs);
    }
}

void SetPageFileHook(PageFileCall hook, size_t readLimit) {
    PageFileHook = hook;
    PageSetReadLimit(static_cast<int>(readLimit));
}

bool AskOnPage(const std::string& question) {
    return PageAsk(question.c_str()) != 0;
}

void OfferDownload(std::string_view name) {
    const std::string path(name);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return;
    }
    PageDownload(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                 static_cast<int>(bytes.size()));
}
