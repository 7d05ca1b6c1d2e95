// What the web page's live region says of a change of the editor's state: each change alone, a
// state that did not change, and several changes in one sentence each, in a fixed order.
#include <gtest/gtest.h>

#include <string>

#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "shell/spoken_changes.h"

namespace {

// Checks the text that SpokenChanges builds from two snapshots of the editor's state, one before a
// change and one after. StartState resets the global Editor and hands back a copy, so no test
// depends on what an earlier one left there. Each table row alters a second copy through its
// function, and the whole returned text must match, down to the full stops.
EditorState StartState() {
    ResetEditorState();
    return Editor;
}

struct SpokenCase {
    const char* what;
    void (*change)(EditorState& state);
    const char* said;
};

// Columns and rows count from 0 in the state and from 1 in speech, so CellIndex(3, 4) is read out
// as column 4, row 5.
const SpokenCase SpokenCases[] = {
    {"nothing", [](EditorState&) {}, ""},
    {"one cell", [](EditorState& s) { s.CellGrid[CellIndex(3, 4)] = Black; },
     "Cell column 4, row 5 black."},
    {"two cells",
     [](EditorState& s) {
         // From two cells on, the sentence gives the count and no places or colours.
         s.CellGrid[CellIndex(0, 0)] = White;
         s.CellGrid[CellIndex(15, 15)] = Invert;
     },
     "2 cells changed."},
    {"the keyboard's cell shown",
     [](EditorState& s) {
         s.KeyCellShown = true;
         s.KeyCellCol = 2;
         s.KeyCellRow = 0;
     },
     "Keyboard cell column 3, row 1, transparent."},
    {"the hot spot set",
     [](EditorState& s) {
         s.HotSpotSet = true;
         s.HotSpotCol = 7;
         s.HotSpotRow = 9;
     },
     "Hot spot at column 8, row 10."},
    {"the paint colour", [](EditorState& s) { s.PaintColor = White; }, "Paint colour white."},
    {"the language", [](EditorState& s) { s.SourceLanguage = LanguageFortran; },
     "Language Fortran. File name CURSOR.FOR."},
    {"the name", [](EditorState& s) { s.SourceName = ToShortString("ARROW"); },
     "File name ARROW.PAS."},
    {"a Save failed", [](EditorState& s) { s.FileNameAlert = true; },
     "CURSOR.PAS could not be saved."},
    {"a cell and the colour",
     [](EditorState& s) {
         // The colour is set first here but spoken last: the order belongs to SpokenChanges, not
         // to the change.
         s.PaintColor = Invert;
         s.CellGrid[CellIndex(1, 1)] = Invert;
     },
     "Cell column 2, row 2 inverted. Paint colour inverted."},
};

TEST(SpokenChanges, SaysEachChangeInItsSentence) {
    for (const SpokenCase& spoken : SpokenCases) {
        const EditorState before = StartState();
        EditorState now = before;
        spoken.change(now);
        EXPECT_EQ(SpokenChanges(before, now), spoken.said) << spoken.what;
    }
}

TEST(SpokenChanges, SaysAClearedGridAsCleared) {
    EditorState before = StartState();
    for (int col = 0; col < 4; ++col) {
        // Four black cells stand in the earlier state only, so the answer must be the clearing and
        // not "4 cells changed."
        before.CellGrid[CellIndex(col, 2)] = Black;
    }
    EXPECT_EQ(SpokenChanges(before, StartState()), "Grid cleared.");
}

} // namespace
