// Power-on of every device and of the service layer.
#include "machine/machine.h"

#include "machine/bios_keyboard.h"
#include "machine/ega_video.h"
#include "machine/host_input.h"
#include "machine/mouse_driver.h"
#include "machine/presentation.h"

void ResetMachine() {
    ResetEgaVideo();
    ResetMouse();
    ResetKeyboard();
    ResetInput();
    ResetPresentation();
}
