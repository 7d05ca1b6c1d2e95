// Radio-group selection: the choice is stored first, and its group redrawn whole from it.
#include "radio_groups.h"

#include "kit/kit.h"
#include "model/editor_state.h"
#include "screen/editor_screen.h"

void SelectLanguage(uint8_t language) {
    MouseVisible(0);
    SourceLanguage = language;
    DrawSourceGroup();
    // A new extension means a name no Save has failed on yet.
    FileNameAlert = false;
    ShowFileName();
    MouseVisible(1);
}

void SelectColor(CellColor color) {
    PaintColor = color;
    MouseVisible(0);
    DrawColorGroup();
    MouseVisible(1);
}
