// Push-button tracking. The hit rectangle is the frame's inside, one pixel in from every edge.
#include "track_push_button.h"

#include "kit/kit.h"
#include "screen/widgets.h"
#include "shell/editor.h"

namespace {

constexpr int16_t ButtonLeft = 5;
constexpr int16_t ButtonWidth = 56;

bool InsideButton(const PushButton& button, int16_t x, int16_t y) {
    return x >= ButtonLeft + 1 && x <= ButtonLeft + ButtonWidth - 1 && y >= button.top + 1 &&
           y <= button.top + 11;
}

} // namespace

void TrackPushButton(const PushButton& button, void (*action)()) {
    MouseVisible(0);
    DrawPushButton(1, ButtonLeft, button.top, ButtonWidth, button.label);
    MouseVisible(1);

    // The pointer may wander while the button is held; only where it is released counts.
    int16_t count = 0;
    int16_t rx = 0;
    int16_t ry = 0;
    do {
        MouseButtonPress(-1, count, rx, ry);
    } while (count <= 0);

    if (InsideButton(button, rx, ry)) {
        action();
    }
    if (ProgramEnded) {
        return;
    }
    MouseVisible(0);
    DrawPushButton(0, ButtonLeft, button.top, ButtonWidth, button.label);
    MouseVisible(1);
}
