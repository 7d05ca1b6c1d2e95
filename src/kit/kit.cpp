// Power-on state of the whole emulated machine.
#include "kit/kit.h"

#include "kit/input.h"
#include "kit/present.h"

void ResetKit() {
    ResetVideo();
    ResetDrawing();
    ResetMouse();
    ResetKeyboard();
    ResetInput();
    ResetPresentation();
}
