// The functions the page's script calls (Module._Web… in the page_*.js files): its pointer events
// of mouse, touch and pen alike, the characters an on-screen keyboard types, its own buttons and
// "Download as", and the question whether leaving it loses work.
#include <emscripten.h>
#include <string>

#include "hosts/mouse_buttons.h"
#include "hosts/picture_fit.h"
#include "hosts/web_host.h"
#include "key_filter.h"
#include "machine/host.h"
#include "page_calls.h"
#include "page_files.h"
#include "web_state.h"

namespace {

// Kept from one run to the next.
PageButtonCall PageButtonHook = nullptr;
struct HoldArea {
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
};
HoldArea PageHoldArea;

// The picture pixel under the point (x, y) CSS pixels from the canvas's top left corner, the
// canvas w x h of them, clamped to the picture, by the window's rule.
void PicturePixelOfCanvas(double x, double y, double w, double h, int& px, int& py) {
    const PictureRect area = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    PicturePixelAt(area, x, y, px, py);
}

} // namespace

extern "C" {

// The pointer at (x, y) CSS pixels from the canvas's top left corner, the canvas w x h of them.
EMSCRIPTEN_KEEPALIVE void WebPointerAt(double x, double y, double w, double h) {
    if (!Web.displayOpen) {
        return;
    }
    int px = 0;
    int py = 0;
    PicturePixelOfCanvas(x, y, w, h, px, py);
    HostPointerAt(px, py);
    WakeFromWait();
}

// Whether a touch or pen press at (x, y), as WebPointerAt takes it, held still is the right
// button.
EMSCRIPTEN_KEEPALIVE int WebHoldIsRightButton(double x, double y, double w, double h) {
    int px = 0;
    int py = 0;
    PicturePixelOfCanvas(x, y, w, h, px, py);
    const HoldArea& a = PageHoldArea;
    return px >= a.minX && px <= a.maxX && py >= a.minY && py <= a.maxY ? 1 : 0;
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

EMSCRIPTEN_KEEPALIVE void WebTypeCharacter(int codePoint) {
    TypeCharacterFromPage(static_cast<char32_t>(codePoint));
}

// One of the buttons the program listens to (ListenToPageButton) was pressed; none is text, so
// none acts while the program reads typed text.
EMSCRIPTEN_KEEPALIVE void WebPageButton() {
    if (!Web.displayOpen || PageButtonHook == nullptr || ProgramWaitsForKeystroke()) {
        return;
    }
    char button[32] = {};
    PagePressedButton(button, sizeof button);
    PageButtonHook(button);
}

// The user picked a format under "Download as": the files of the shape on the grid.
EMSCRIPTEN_KEEPALIVE void WebDownloadAs() {
    if (Web.displayOpen) {
        DownloadAsFromPage();
    }
}

EMSCRIPTEN_KEEPALIVE int WebLeavingLosesWork() {
    return LeavingPageLosesWork() ? 1 : 0;
}

} // extern "C"

void ListenToPageButton(std::string_view button) {
    PageListenToButton(std::string(button).c_str());
}

void SetPageHoldArea(int minX, int maxX, int minY, int maxY) {
    PageHoldArea = {minX, maxX, minY, maxY};
}

void SetPageButtonHook(PageButtonCall hook) {
    PageButtonHook = hook;
}
