// The main loop and its control table. The hit rectangles are inclusive and tested in a fixed
// order; a radio button that is already selected does not match, so pressing it does nothing.
#include "main_loop.h"

#include <cstdint>

#include "button_actions.h"
#include "file_name_field.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/source_choice.h"
#include "paint_stroke.h"
#include "pointer_switching.h"
#include "radio_groups.h"
#include "shell/editor.h"
#include "track_push_button.h"

namespace {

bool Within(int16_t x, int16_t y, int16_t minX, int16_t maxX, int16_t minY, int16_t maxY) {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

void DispatchPress(int16_t x, int16_t y) {
    if (Within(x, y, 6, 60, 21, 31)) {
        TrackPushButton(SaveButton, SaveShape);
    } else if (Within(x, y, 6, 60, 36, 46)) {
        TrackPushButton(ClearButton, ClearShape);
    } else if (Within(x, y, 6, 60, 51, 61)) {
        TrackPushButton(TestButton, TestPointer);
    } else if (Within(x, y, 6, 60, 66, 76)) {
        TrackPushButton(ExitButton, ShutDown);
    } else if (Within(x, y, 5, 75, 130, 140) && SourceLanguage != LanguagePascal) {
        SelectLanguage(LanguagePascal);
    } else if (Within(x, y, 5, 75, 142, 152) && SourceLanguage != LanguageC) {
        SelectLanguage(LanguageC);
    } else if (Within(x, y, 5, 75, 154, 164) && SourceLanguage != LanguageFortran) {
        SelectLanguage(LanguageFortran);
    } else if (Within(x, y, 5, 75, 166, 176) && SourceLanguage != LanguageBasic) {
        SelectLanguage(LanguageBasic);
    } else if (Within(x, y, 236, 308, 130, 140) && PaintColor != Black) {
        SelectColor(Black);
    } else if (Within(x, y, 238, 308, 142, 152) && PaintColor != White) {
        SelectColor(White);
    } else if (Within(x, y, 238, 308, 154, 164) && PaintColor != Transp) {
        SelectColor(Transp);
    } else if (Within(x, y, 238, 308, 166, 176) && PaintColor != Invert) {
        SelectColor(Invert);
    } else if (Within(x, y, 118, 214, 180, 200)) {
        EditFileName();
    } else if (Within(x, y, 110, 206, 30, 126)) {
        PaintStroke();
    }
}

} // namespace

void RunMainLoop() {
    while (!ProgramEnded) {
        int16_t count = 0;
        int16_t x = 0;
        int16_t y = 0;
        // Releases counted so far are dropped, so every later release wait sees only fresh ones.
        MouseButtonPress(-1, count, x, y);
        // The count is not looked at: several presses act once, at the last one's place.
        MouseButtonPress(1, count, x, y);
        if (x == 0 && y == 0) {
            continue;
        }
        DispatchPress(x, y);
    }
}
