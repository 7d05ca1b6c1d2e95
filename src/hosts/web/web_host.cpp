// The machine on a web page, compiled with Emscripten and ASYNCIFY: the host table. The canvas
// "screen" shows the frames, sized and stretched by the same rules as the window's picture
// (src/hosts/common) and redrawn only where they changed. While the browser's pointer is off the
// canvas the driver's pointer is not drawn; a pointer shape without inverting pixels is the
// browser's own pointer over the canvas (pointer_image.cpp). Waiting for input hands the browser
// its turn until an event of the page or the timeout wakes the program, so an idle editor costs
// the page nothing; the page's events (page_events.cpp) and keys (key_filter.cpp) arrive during
// those waits, and so do the files the user opens on the page (page_files.cpp). Left out: moving
// the browser's pointer when the driver moves its own (a page may not), closing.
#include "hosts/web_host.h"

#include <algorithm>
#include <cstring>
#include <emscripten.h>
#include <vector>

#include "hosts/picture_fit.h"
#include "hosts/window_image.h"
#include "key_filter.h"
#include "machine/host.h"
#include "page_calls.h"
#include "page_files.h"
#include "pointer_image.h"
#include "web_state.h"

WebState Web;

namespace {

// Kept from one run to the next.
PageWaitCall PageWaitHook = nullptr;

// A program that polls without ever waiting still yields this often, so the page stays alive.
constexpr double LongestBusyMs = 50;
constexpr int FrameIntervalMs = 16;

constexpr unsigned RestartPollMs = 50;

// The page's events and files arrive while the program sleeps or waits; a file the program is to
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

void ShowPagePointer() {
    if (!Web.pointer.visible || Web.css.w <= 0) {
        PageHidePointer();
        return;
    }
    const double ratio = PageDevicePixelRatio();
    const PointerImage image = PointerImageOf(Web.pointer, Web.css, ratio);
    PageShowPointer(image.pixels.data(), image.width, image.height, ratio, image.xHot, image.yHot);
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
    if (PageWaitHook != nullptr) {
        PageWaitHook();
    }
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

} // namespace

void UseWebHost() {
    Web = WebState{};
    Web.lastYield = emscripten_get_now();
    UseHost(WebHost);
    ListenToPageKeys();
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

bool AskOnPage(const std::string& question) {
    return PageAsk(question.c_str()) != 0;
}

void SayOnPage(const std::string& text) {
    PageSay(text.c_str());
}

void ShowPointerToTouch(bool shown) {
    PageShowPointerToTouch(shown ? 1 : 0);
}

void SetPageWaitHook(PageWaitCall hook) {
    PageWaitHook = hook;
}
