// Power-on of the kit and of the machine under it.
#include "kit/kit.h"

#include "drawing.h"
#include "machine/machine.h"
#include "video_modes.h"

void ResetKit() {
    ResetVideoModes();
    ResetDrawing();
    ResetMachine();
}
