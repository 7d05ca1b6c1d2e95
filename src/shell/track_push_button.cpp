// Push-button tracking: the action runs only when the release falls in the button's own hit
// rectangle.
#include "track_push_button.h"

#include "kit/kit.h"
#include "model/editor_state.h"
#include "screen/widgets.h"
#include "shell/editor.h"

void TrackPushButton(const PushButton& button, void (*action)()) {
    MouseVisible(0);
    DrawPushButton(1, PushButtonLeft, button.top, PushButtonWidth, button.label);
    MouseVisible(1);

    // The pointer may wander while the button is held; only where it is released counts.
    int16_t count = 0;
    int16_t rx = 0;
    int16_t ry = 0;
    do {
        MouseButtonPress(-1, count, rx, ry);
    } while (count <= 0);

    if (Contains(PushButtonHitArea(button), rx, ry)) {
        action();
    }
    if (ProgramEnded) {
        return;
    }
    MouseVisible(0);
    DrawPushButton(0, PushButtonLeft, button.top, PushButtonWidth, button.label);
    MouseVisible(1);
}
