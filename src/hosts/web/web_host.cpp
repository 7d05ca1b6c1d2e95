// The machine on a web page, compiled with Emscripten and ASYNCIFY. The canvas "screen" shows
// the frames, sized and stretched by the same rules as the window's picture (src/hosts/common)
// and redrawn only where they changed; the page hands over a press on it and moves and releases
// anywhere, of mouse, touch or pen, and the keys the program reads go to the keyboard buffer. While
// the browser's pointer is off the canvas the driver's pointer is not drawn; a pointer shape
// without inverting pixels is the browser's own pointer over the canvas, at the picture's scale
// in the display's pixels, so that a move of the mouse changes no pixel of the canvas. Waiting for
// input hands the browser its turn until an event of the page or the timeout wakes the program, so
// an idle editor costs the page nothing; the page's events arrive during those waits, and so do the
// files the user opens on the page, which go to the program's hook, and the formats picked under
// "Download as", which go to another. Left out: moving the browser's pointer when the driver
// moves its own (a page may not), closing.
#include "hosts/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <string>
#include <vector>

#include "hosts/mouse_buttons.h"
#include "hosts/picture_fit.h"
#include "hosts/scan_codes.h"
#include "hosts/text_keys.h"
#include "hosts/window_image.h"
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
// Shows the RGBA pixels (bytes R, G, B, A), ratio of them to a CSS pixel, as the browser's
// pointer over the canvas with that hot spot, in CSS pixels.
EM_JS(void, PageShowPointer,
      (const uint32_t* pixels, int width, int height, double ratio, int xHot, int yHot), {
          WebPage.showPointer(HEAPU8.slice(pixels, pixels + 4 * width * height), width, height,
                              ratio, xHot, yHot);
      });
// The display's pixels to a CSS pixel.
EM_JS(double, PageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
// No pointer over the canvas, as the page's style sheet has it.
EM_JS(void, PageHidePointer, (), { WebPage.hidePointer(); });
EM_JS(int, PageRoomWidth, (), { return WebPage.roomWidth(); });
EM_JS(int, PageRoomHeight, (), { return WebPage.roomHeight(); });
// Gives the canvas that size on the page; its pixels, as many as the display's, come back.
EM_JS(void, PageSizeCanvas, (int cssWidth, int cssHeight),
      { WebPage.sizeCanvas(cssWidth, cssHeight); });
EM_JS(int, PageCanvasWidth, (), { return WebPage.canvasWidth(); });
EM_JS(int, PageCanvasHeight, (), { return WebPage.canvasHeight(); });
EM_JS(int, PageTakeResized, (), { return WebPage.takeResized() ? 1 : 0; });
EM_JS(void, PageFocusScreen, (), { WebPage.focusScreen(); });
EM_JS(void, PageReadsText, (int reading), { WebPage.readsText(reading != 0); });
EM_JS(int, PagePointerOnScreen, (), { return WebPage.pointerOnScreen() ? 1 : 0; });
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
EM_JS(void, PageShowDownloadMessage, (const char* line),
      { WebPage.showDownloadMessage(UTF8ToString(line)); });
// The name of the format the user picked under "Download as", copied with its NUL into size bytes.
EM_JS(void, PageDownloadFormat, (char* name, int size),
      { stringToUTF8(WebPage.downloadFormat(), name, size); });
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

// The largest pointer image browsers take, in CSS pixels each way.
constexpr double LargestPointer = 128;

// The driver's pointer shape the page shows as the browser's own pointer.
struct PagePointer {
    bool visible = false;
    uint16_t masks[32] = {};
    int16_t xHot = 0;
    int16_t yHot = 0;
};

struct WebState {
    bool displayOpen = false;
    unsigned heldButtons = 0;
    double lastYield = 0;
    WindowImage image;            // the picture in the canvas's pixels
    std::vector<uint32_t> pixels; // the canvas's pixels, bytes R, G, B, A
    Frame shown{};
    bool hasFrame = false;
    bool readsText = false; // the page was told the program reads typed text
    PictureSize css{};      // the canvas's size in CSS pixels
    PagePointer pointer;
};

WebState Web;

// Kept from one run to the next.
struct KeysOfEditor {
    std::vector<uint8_t> characterCodes;
    std::vector<uint8_t> scanCodes;
};
KeysOfEditor EditorKeys;
PageFileCall PageFileHook = nullptr;
LosesWorkCall LeavingLosesWork = nullptr;
PageDownloadCall PageDownloadHook = nullptr;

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

// The pixel of a pointer image for the shape's cell (col, row), which may lie off its 16 x 16
// box when the hot spot does: the screen-mask bit clear gives black or white by the cursor-mask
// bit, set (and the cursor-mask bit clear) leaves the picture under it.
uint32_t PointerPixel(const PagePointer& pointer, int col, int row) {
    if (col < 0 || col > 15 || row < 0 || row > 15) {
        return 0;
    }
    const int bit = 15 - col;
    if (((pointer.masks[row] >> bit) & 1) != 0) {
        return 0;
    }
    return RgbaByteColours[((pointer.masks[16 + row] >> bit) & 1) != 0 ? 15 : 0];
}

// The driver's pointer as the browser's over the canvas, one picture pixel as large as the
// canvas's, within what browsers take; the image spans the shape's box and its hot spot. It is
// drawn in the display's pixels, nearest-neighbour, so that no pixel of it is a blend.
void ShowPagePointer() {
    const PagePointer& pointer = Web.pointer;
    if (!pointer.visible || Web.css.w <= 0) {
        PageHidePointer();
        return;
    }
    const double ratio = PageDevicePixelRatio();
    const int left = std::min<int>(0, pointer.xHot);
    const int top = std::min<int>(0, pointer.yHot);
    const int cols = std::max<int>(16, pointer.xHot + 1) - left;
    const int rows = std::max<int>(16, pointer.yHot + 1) - top;
    const double xScale =
        ratio * std::min(Web.css.w / static_cast<double>(ScreenWidth), LargestPointer / cols);
    const double yScale =
        ratio * std::min(Web.css.h / static_cast<double>(ScreenHeight), LargestPointer / rows);
    const int largest = std::max(1, static_cast<int>(LargestPointer * ratio));
    const int w = std::clamp(static_cast<int>(std::lround(cols * xScale)), 1, largest);
    const int h = std::clamp(static_cast<int>(std::lround(rows * yScale)), 1, largest);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int row = top + std::min(rows - 1, static_cast<int>((y + 0.5) / yScale));
        for (int x = 0; x < w; ++x) {
            const int col = left + std::min(cols - 1, static_cast<int>((x + 0.5) / xScale));
            pixels[static_cast<size_t>(y) * w + x] = PointerPixel(pointer, col, row);
        }
    }
    const int xHot = std::min(static_cast<int>((w - 1) / ratio),
                              static_cast<int>((pointer.xHot - left + 0.5) * xScale / ratio));
    const int yHot = std::min(static_cast<int>((h - 1) / ratio),
                              static_cast<int>((pointer.yHot - top + 0.5) * yScale / ratio));
    PageShowPointer(pixels.data(), w, h, ratio, xHot, yHot);
}

// The canvas as large as the room on the page allows, by the window's rule, and its picture
// drawn whole in its pixels; a room narrower than two whole pictures (a phone) is filled.
void FitCanvas() {
    const int roomW = PageRoomWidth();
    const int roomH = PageRoomHeight();
    const PictureRect filled = FitPicture(roomW, roomH);
    const PictureSize css = roomW < 2 * SmallestPicture.w ? PictureSize{filled.w, filled.h}
                                                          : PictureSizeFor(roomW, roomH);
    PageSizeCanvas(css.w, css.h);
    Web.css = css;
    const int w = std::max(1, PageCanvasWidth());
    const int h = std::max(1, PageCanvasHeight());
    FitWindowImage(Web.image, w, h, RgbaByteColours);
    Web.pixels.assign(static_cast<size_t>(w) * h, RgbaByteColours[0]);
    if (Web.hasFrame) {
        DrawWholeImage(Web.image, Web.shown, Web.pixels.data(), w * 4);
    }
    ShowRects({{0, 0, w, h}});
    ShowPagePointer();
}

// The page offers the on-screen keyboard while the program reads typed text.
void TellWhetherTextIsRead() {
    const bool reading = Web.displayOpen && ProgramWaitsForKeystroke();
    if (reading != Web.readsText) {
        Web.readsText = reading;
        PageReadsText(reading ? 1 : 0);
    }
}

bool OpenDisplay() {
    Web.displayOpen = true;
    Web.hasFrame = false;
    Web.pointer = PagePointer{};
    PageOpen();
    // Until the pointer first comes onto the canvas, the driver's is not drawn.
    HostPointerOnPicture(PagePointerOnScreen() != 0);
    FitCanvas();
    return true;
}

void CloseDisplay() {
    Web.displayOpen = false;
    Web.heldButtons = 0;
    TellWhetherTextIsRead();
    Web.hasFrame = false;
    Web.pointer = PagePointer{};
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
    TellWhetherTextIsRead();
    PageWaitForInput(timeoutMs);
    AfterTheBrowsersTurn();
    FollowResize();
}

void MovePointer(int16_t, int16_t) {}

void ShowPointerShape(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot, bool visible) {
    Web.pointer.visible = visible;
    std::memcpy(Web.pointer.masks, masks, sizeof masks);
    Web.pointer.xHot = xHot;
    Web.pointer.yHot = yHot;
    ShowPagePointer();
}

constexpr Host WebHost = {CanShowGraphics, HasPointingDevice, OpenDisplay, CloseDisplay,
                          Present,         PollInput,         WaitInput,   MovePointer,
                          FrameIntervalMs, ShowPointerShape};

void HandOverKey(uint8_t charCode, uint8_t scanCode) {
    HostKeystroke(charCode, scanCode);
    WakeFromWait();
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

// Whether the editor acts on the keystroke outside the name edit, as its table says.
bool EditorActsOn(BiosKey key) {
    const std::vector<uint8_t>& codes =
        key.charCode != 0 ? EditorKeys.characterCodes : EditorKeys.scanCodes;
    const uint8_t code = key.charCode != 0 ? key.charCode : key.scanCode;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The key's place on the keyboard as a lower-case letter or a digit ("KeyH", "Digit1"), so that
// Ctrl and Alt combinations do not depend on the layout; 0 for any other place.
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

// What a key the page takes puts into the keyboard buffer: the characters it types, or one
// keystroke.
struct TakenKey {
    bool typesText = false;
    BiosKey bios{};
};

// The editor's keys in its main loop and during Test, which read the keyboard beside the mouse.
bool TakesEditorKey(const EmscriptenKeyboardEvent& event, TakenKey& taken) {
    const bool ctrl = event.ctrlKey != 0;
    const bool alt = event.altKey != 0;
    if (NamedKey named{}; NamedKeyOfWebName(event.key, named)) {
        taken.bios = event.shiftKey != 0 ? ShiftedBiosKeyOf(named) : BiosKeyOf(named);
        return !ctrl && !alt && EditorActsOn(taken.bios);
    }
    const char place = PlaceCharacter(event.code);
    if (ctrl && !alt) {
        return ControlLetterKey(place, taken.bios) && EditorActsOn(taken.bios);
    }
    if (alt && !ctrl) {
        return AltKeyOf(place, taken.bios) && EditorActsOn(taken.bios);
    }
    taken.typesText = true;
    if (ctrl || alt || !TypesOneCharacter(event.key)) {
        return false;
    }
    const std::vector<TypedKey> typed = KeystrokesOfText(event.key);
    return typed.size() == 1 && EditorActsOn({typed[0].charCode, typed[0].scanCode});
}

// The keys the page takes from the browser: only those the editor acts on at that moment. While
// the program reads typed text, the keys that type a character (Ctrl with Alt is AltGr on many
// layouts) and Enter, Esc and Backspace; while it reads keys beside the mouse, the editor's own
// keys; never Tab, the function keys it does not use or the browser's shortcuts.
bool PageTakesKey(const EmscriptenKeyboardEvent& event, TakenKey& taken) {
    if (!Web.displayOpen || event.metaKey) {
        return false;
    }
    if (!ProgramWaitsForKeystroke()) {
        return ProgramReadsKeysBesideMouse() && TakesEditorKey(event, taken);
    }
    if (NamedKey named{}; NamedKeyOfWebName(event.key, named)) {
        taken.bios = BiosKeyOf(named);
        return named == NamedKey::Enter || named == NamedKey::Escape ||
               named == NamedKey::Backspace;
    }
    const bool altGr = event.ctrlKey && event.altKey;
    const bool shortcut = (event.ctrlKey || event.altKey) && !altGr;
    taken.typesText = true;
    return !shortcut && TypesOneCharacter(event.key);
}

void HandOverModifiers(const EmscriptenKeyboardEvent& event) {
    HostShiftFlags(
        ShiftFlagsOf({event.shiftKey != 0, false, event.ctrlKey != 0, event.altKey != 0}));
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    TakenKey taken;
    if (!PageTakesKey(*event, taken)) {
        return EM_FALSE;
    }
    HandOverModifiers(*event);
    if (!taken.typesText) {
        HandOverKey(taken.bios.charCode, taken.bios.scanCode);
        return EM_TRUE;
    }
    for (const TypedKey& typed : KeystrokesOfText(event->key)) {
        HandOverKey(typed.charCode, typed.scanCode);
    }
    return EM_TRUE;
}

// A modifier let go reaches the shift flags; the key stays the browser's.
EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    if (Web.displayOpen) {
        HandOverModifiers(*event);
    }
    return EM_FALSE;
}

} // namespace

// Called by the page (web_page.js), which listens to pointer events of mouse, touch and pen alike.
extern "C" {

// The pointer at (x, y) CSS pixels from the canvas's top left corner, the canvas w x h of them:
// the picture pixel under it, clamped to the picture, by the window's rule.
EMSCRIPTEN_KEEPALIVE void WebPointerAt(double x, double y, double w, double h) {
    if (!Web.displayOpen) {
        return;
    }
    const PictureRect area = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    int px = 0;
    int py = 0;
    PicturePixelAt(area, x, y, px, py);
    HostPointerAt(px, py);
    WakeFromWait();
}

// A DOM button pressed on the canvas, or released anywhere: a press there always ends, even off
// it.
EMSCRIPTEN_KEEPALIVE void WebButton(int domButton, int down) {
    const int button = DriverButtonOf(domButton);
    const unsigned bit = 1u << button;
    if (!Web.displayOpen || button == 0 || (down == 0 && (Web.heldButtons & bit) == 0)) {
        return;
    }
    HostButton(button, down != 0);
    Web.heldButtons = down != 0 ? Web.heldButtons | bit : Web.heldButtons & ~bit;
    WakeFromWait();
}

EMSCRIPTEN_KEEPALIVE void WebPointerOnPicture(int onPicture) {
    HostPointerOnPicture(onPicture != 0);
    WakeFromWait();
}

// A character an on-screen keyboard or an input method typed, taken as the keys are.
EMSCRIPTEN_KEEPALIVE void WebTypeCharacter(int codePoint) {
    const uint8_t code = CodePage437Of(static_cast<char32_t>(codePoint));
    if (Web.displayOpen && ProgramWaitsForKeystroke() && code != 0) {
        HandOverKey(code, ScanCodeOfChar(code));
    }
}

// The user picked a format under "Download as": the files of the shape on the grid.
EMSCRIPTEN_KEEPALIVE void WebDownloadAs() {
    if (!Web.displayOpen || PageDownloadHook == nullptr) {
        return;
    }
    char format[16] = {};
    PageDownloadFormat(format, sizeof format);
    std::string message;
    PageDownloadHook(format, message);
    PageShowDownloadMessage(message.c_str());
}

// Leaving the page now would lose work that nothing kept.
EMSCRIPTEN_KEEPALIVE int WebLeavingLosesWork() {
    return LeavingLosesWork != nullptr && LeavingLosesWork() ? 1 : 0;
}

} // extern "C"

namespace {

// Once per page, and only where there is a canvas: a page without one has nothing to listen to.
void ListenToPage() {
    static bool listening = false;
    if (listening || !CanShowGraphics()) {
        return;
    }
    listening = true;
    emscripten_set_keydown_callback("#screen", nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_keyup_callback("#screen", nullptr, EM_TRUE, OnKeyUp);
    emscripten_set_keydown_callback("#keys", nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_keyup_callback("#keys", nullptr, EM_TRUE, OnKeyUp);
}

} // namespace

void UseWebHost() {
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

void SetPageDownloadHook(PageDownloadCall hook) {
    PageDownloadHook = hook;
}

void SetPageEditorKeys(std::span<const uint8_t> characterCodes,
                       std::span<const uint8_t> scanCodes) {
    EditorKeys = {{characterCodes.begin(), characterCodes.end()},
                  {scanCodes.begin(), scanCodes.end()}};
}

void SetLeavingLosesWork(LosesWorkCall losesWork) {
    LeavingLosesWork = losesWork;
}

bool AskOnPage(const std::string& question) {
    return PageAsk(question.c_str()) != 0;
}

void OfferDownload(std::string_view name) {
    // Read with stdio: the streams would bring libc++'s locales into the module.
    const std::string path(name);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return;
    }
    std::vector<char> bytes;
    char block[4096];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        return;
    }
    PageDownload(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                 static_cast<int>(bytes.size()));
}
