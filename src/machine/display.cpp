// Opening and closing the host's display with the graphics mode.
#include "machine/display.h"

#include "machine/ega_video.h"
#include "machine/host.h"
#include "machine/mouse_driver.h"

bool DisplayCanShowGraphics() {
    return ActiveHost().canShowGraphics();
}

bool DisplayHasPointingDevice() {
    return ActiveHost().hasPointingDevice();
}

bool SwitchDisplay(bool graphics) {
    const bool wasGraphics = EgaShowsGraphics();
    // Opening comes before any state change, so a refusal leaves page, mode and mouse driver as
    // they were. With graphics already shown the host is not asked again, but the page is still
    // cleared.
    if (graphics && !wasGraphics && !ActiveHost().openDisplay()) {
        return false;
    }
    if (!graphics && wasGraphics) {
        ActiveHost().closeDisplay();
    }
    SetEgaGraphics(graphics);
    UnloadMouseDriver();
    return true;
}
