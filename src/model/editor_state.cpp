// The editor's state record and its start-up values.
#include "model/editor_state.h"

#include "model/source_choice.h"

namespace {

constexpr EditorState StartUpState() {
    EditorState state{};
    // Zeroed cells would be Black, so an empty grid needs this fill.
    for (CellColor& cell : state.CellGrid) {
        cell = Transp;
    }
    state.PaintColor = Black;
    state.SourceLanguage = LanguagePascal;
    // The 6 is the length and must match the letters listed.
    state.SourceName = {6, {'C', 'U', 'R', 'S', 'O', 'R'}};
    return state;
}

} // namespace

EditorState Editor = StartUpState();

void ResetEditorState() {
    // Assigns in place, so the references bound to Editor's parts stay valid.
    Editor = StartUpState();
}

bool IsHotSpotCell(int col, int row) {
    // The flag matters because the zeroed position would otherwise match cell (0, 0).
    return Editor.HotSpotSet && Editor.HotSpotCol == col && Editor.HotSpotRow == row;
}

bool IsShownKeyCell(int col, int row) {
    return Editor.KeyCellShown && Editor.KeyCellCol == col && Editor.KeyCellRow == row;
}
