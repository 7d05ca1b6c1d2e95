// Pointer switching. Resetting the driver is the only way back to its own default shape; it
// also recentres and hides the pointer, so the position is read first and set again after.
#include "pointer_switching.h"

#include "hot_spot.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "shell/editor_keys.h"

// clang-format off
const uint16_t BusyPointer[32] = {
    // Screen mask.
    0x001F, 0x803F, 0x803F, 0x803F, 0x803F, 0xC07F, 0xE0FF, 0xF1FF,
    0xF1FF, 0xE0FF, 0xC07F, 0x803F, 0x803F, 0x803F, 0x803F, 0x001F,
    // Cursor mask.
    0x0000, 0x3F80, 0x3F80, 0x3F80, 0x3B80, 0x1500, 0x0A00, 0x0400,
    0x0400, 0x0E00, 0x1B00, 0x3F80, 0x3B80, 0x3580, 0x2A80, 0x0000,
};
// clang-format on

void ShowBusyPointer() {
    MousePointer(BusyPointer, 6, 8);
}

void RestoreDefaultPointer() {
    int16_t x = 0;
    int16_t y = 0;
    int16_t buttons = 0;
    MousePos(x, y, buttons);
    MouseInit();
    MouseMoveTo(x, y);
}

namespace {

bool TestRuns = false;

// Keys are taken and dropped meanwhile, as clicks are, but for the Test key, which ends the test.
bool TestKeyTyped() {
    uint8_t key = 0;
    uint8_t aux = 0;
    PollKey(key, aux);
    return key == 0 && aux == AltTScan;
}

void RunTest() {
    BuildMasks();
    MousePointer(CursorMasks, HotSpotX(), HotSpotY());
    // The click that ends the test is taken here, press and release, so no control sees it.
    int16_t count = 0;
    int16_t x = 0;
    int16_t y = 0;
    do {
        if (TestKeyTyped()) {
            RestoreDefaultPointer();
            return;
        }
        MouseButtonPress(1, count, x, y);
    } while (count <= 0);
    do {
        MouseButtonPress(-1, count, x, y);
    } while (count <= 0);
    RestoreDefaultPointer();
}

} // namespace

void TestPointer() {
    TestRuns = true;
    RunTest();
    TestRuns = false;
}

bool PointerTestRuns() {
    return TestRuns;
}
