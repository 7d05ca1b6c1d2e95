// The Save and Clear actions. Save writes the editor's shape under the name and in the language
// the window shows, and keeps the screen as it is except for the file-name field, which turns
// light red after a failed write so that a lost save does not pass for a good one.
#include "button_actions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "export/source_writers.h"
#include "key_cell.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape.h"
#include "model/shape_history.h"
#include "model/shown_text.h"
#include "model/source_choice.h"
#include "opened_source.h"
#include "pointer_switching.h"
#include "screen/editor_screen.h"
#include "screen/screen_colors.h"
#include "screen/screen_layout.h"
#include "shell/saved_file_hook.h"

namespace {

SavedFileCall SavedFileHook = nullptr;

// A failed write turns the field light red; the next good one turns it black again.
void ShowSaveOutcome(const SaveOutcome& outcome) {
    if (outcome.written && !FileNameAlert) {
        return;
    }
    FileNameAlert = !outcome.written;
    MouseVisible(0);
    ShowFileName();
    MouseVisible(1);
}

// A cursor file named as a source file of the language would be replaced by text.
SaveOutcome RefusedOverTheCursorFile(const std::string& name) {
    SaveOutcome outcome{false,
                        "Could not save " + ShownFileName(name) +
                            ": it is the cursor file the editor opened, which Save never replaces",
                        {}};
    std::fprintf(stderr, "%s\n", outcome.failure.c_str());
    return outcome;
}

} // namespace

void SetSavedFileHook(SavedFileCall hook) {
    SavedFileHook = hook;
}

void SaveShape() {
    ShowBusyPointer();
    BuildMasks();
    Shape shape{};
    TakeShape(shape);
    const std::string name = SaveFileName();
    const SaveOutcome outcome = IsOpenedCursorFile(name)
                                    ? RefusedOverTheCursorFile(name)
                                    : WriteLanguageSource(shape, name, SourceLanguage);
    if (SavedFileHook != nullptr) {
        for (const std::string& name : outcome.files) {
            SavedFileHook(name);
        }
    }
    ShowSaveOutcome(outcome);
    RestoreDefaultPointer();
}

void ClearShape() {
    std::memset(CellGrid, Transp, sizeof CellGrid);
    MouseVisible(0);
    DrawGridFrame();
    if (HotSpotSet) {
        DrawGridCell(HotSpotCol, HotSpotRow, EditorCellLook(HotSpotCol, HotSpotRow, Transp));
    }
    // The preview and its margin, inside the "Life" box's frame.
    SetColor(EgaLightGrey);
    FillRect(LifeWipeArea.minX, LifeWipeArea.maxX, LifeWipeArea.minY, LifeWipeArea.maxY);
    ShowKeyCellAgain();
    MouseVisible(1);
    RecordShapeStep();
}
