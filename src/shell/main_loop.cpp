// The main loop and its control table. The hit rectangles are inclusive and tested in a fixed
// order; a radio button that is already selected does not match, so pressing it does nothing.
// Each iteration also takes a key, if one came before the next click.
#include "main_loop.h"

#include <cstdint>

#include "button_actions.h"
#include "file_name_field.h"
#include "hot_spot.h"
#include "key_cell.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape_history.h"
#include "model/source_choice.h"
#include "paint_stroke.h"
#include "pointer_switching.h"
#include "radio_groups.h"
#include "screen/screen_layout.h"
#include "shell/editor.h"
#include "shell/editor_keys.h"
#include "track_push_button.h"

namespace {

// The push buttons' rows of the control table, in their order, with what each does.
struct PushButtonRow {
    PushButton button;
    void (*action)();
};

constexpr PushButtonRow PushButtonRows[4] = {
    {SaveButton, SaveShape},
    {ClearButton, ClearShape},
    {TestButton, TestPointer},
    {ExitButton, ShutDown},
};

// The control table, in the order its rows are tested. A radio button that is already selected
// does not match.
void DispatchPress(int16_t x, int16_t y) {
    for (const PushButtonRow& row : PushButtonRows) {
        if (Contains(PushButtonHitArea(row.button), x, y)) {
            TrackPushButton(row.button, row.action);
            return;
        }
    }
    for (const RadioRow& row : SourceRows) {
        if (Contains(RadioHitArea(row, SourceHitMaxX), x, y) && SourceLanguage != row.value) {
            SelectLanguage(row.value);
            return;
        }
    }
    for (const RadioRow& row : ColorRows) {
        if (Contains(RadioHitArea(row, ColorHitMaxX), x, y) && PaintColor != row.value) {
            SelectColor(row.value);
            return;
        }
    }
    if (Contains(FileNameHitArea, x, y)) {
        EditFileName();
    } else if (Contains(GridHitArea, x, y)) {
        HideKeyCell();
        PaintStroke();
        RecordShapeStep();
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
        // The keys that came while the program waited act as they come, between the clicks.
        uint8_t key = 0;
        uint8_t aux = 0;
        PollKey(key, aux);
        if (key != 0 || aux != 0) {
            DispatchKey(key, aux, KeyShiftState());
            if (ProgramEnded) {
                break;
            }
        }
        // The count is not looked at: several presses act once, at the last one's place.
        MouseButtonPress(1, count, x, y);
        if (x != 0 || y != 0) {
            DispatchPress(x, y);
            continue;
        }
        // Only the grid takes the right button, for the hot spot.
        MouseButtonPress(2, count, x, y);
        if (count > 0) {
            TakeHotSpotPress(x, y);
            RecordShapeStep();
        }
    }
}
