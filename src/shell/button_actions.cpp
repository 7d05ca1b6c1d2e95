// The Save and Clear actions. Save keeps the screen as it is except for the file-name field,
// which turns light red after a failed write so that a lost save does not pass for a good one.
#include "button_actions.h"

#include <cstring>

#include "export/source_file.h"
#include "export/source_writers.h"
#include "key_cell.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape_history.h"
#include "model/source_choice.h"
#include "opened_source.h"
#include "pointer_switching.h"
#include "screen/editor_screen.h"
#include "screen/screen_colors.h"
#include "screen/screen_layout.h"

namespace {

// A failed write turns the field light red; the next good one turns it black again.
void ShowSaveOutcome() {
    if (!LastSaveFailed && !FileNameAlert) {
        return;
    }
    FileNameAlert = LastSaveFailed;
    MouseVisible(0);
    ShowFileName();
    MouseVisible(1);
}

} // namespace

void SaveShape() {
    ShowBusyPointer();
    BuildMasks();
    SetSaveFileName(OpenedSaveFileName());
    WriteLanguageSource(SourceLanguage);
    SetSaveFileName({});
    ShowSaveOutcome();
    RestoreDefaultPointer();
}

void ClearShape() {
    std::memset(CellGrid, Transp, sizeof CellGrid);
    MouseVisible(0);
    DrawGridFrame();
    DrawHotSpotMark();
    // The preview and its margin, inside the "Life" box's frame.
    SetColor(EgaLightGrey);
    FillRect(LifeWipeArea.minX, LifeWipeArea.maxX, LifeWipeArea.minY, LifeWipeArea.maxY);
    ShowKeyCellAgain();
    MouseVisible(1);
    RecordShapeStep();
}
