// Starting with an opened file. The cells are painted as a paint stroke paints them and the
// language is chosen as its radio button chooses it, so the screen cannot differ from the one
// the same state reached by hand shows.
#include "opened_source.h"

#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "radio_groups.h"
#include "screen/editor_screen.h"

void ShowOpenedSource(const SourceContent& content) {
    CellsFromMasks(content.masks, CellGrid);
    if (IsFieldName(content.baseName)) {
        SourceName = ToShortString(content.baseName);
    }
    MouseVisible(0);
    DrawShapeCells();
    MouseVisible(1);
    // Also redraws the field with the name and the language's extension.
    SelectLanguage(content.language);
}
