// Everything the editor keeps from one action to the next, in one record that one call puts back
// to its start-up values: the shape, the masks last built from it, its hot spot, the paint colour,
// the language and the base name Save writes, whether the name shows the last Save's failure, the
// video mode to go back to, whether the program has ended, and the keyboard's cell on the grid. The
// procedures use each part by its own name.
#pragma once

#include <cstdint>

#include "model/cursor_model.h"
#include "model/short_string.h"

struct EditorState {
    // Cell (col, row) at CellIndex(col, row).
    CellColor CellGrid[256];
    // Words 0 to 15 the screen (AND) mask rows from the top, 16 to 31 the cursor (XOR) mask rows;
    // bit 15 of a row word is its leftmost pixel.
    uint16_t CursorMasks[32];
    // The cell the pointer's hot spot is on, when the user has set one; otherwise the hot spot is
    // the top-left cell and Save writes none. Clear keeps it: it belongs to the pointer.
    bool HotSpotSet;
    uint8_t HotSpotCol;
    uint8_t HotSpotRow;
    // The colour that painting stores into cells.
    CellColor PaintColor;
    // The output language, one of the codes of model/source_choice.h.
    uint8_t SourceLanguage;
    // The base of the output file's name; the extension follows SourceLanguage.
    ShortString SourceName;
    // The field shows the name in light red: the last Save failed, and neither the name nor the
    // language has changed since.
    bool FileNameAlert;
    // The video mode in force at start, set again on leaving.
    uint8_t SavedVideoMode;
    // Set once the shutdown has run: the main loop and the Exit button's tracking stop there.
    bool ProgramEnded;
    // The cell the arrow keys move and Space paints, framed on the grid while shown; hidden until
    // the first arrow key and again from a press on the grid.
    bool KeyCellShown;
    uint8_t KeyCellCol;
    uint8_t KeyCellRow;
};

extern EditorState Editor;

// Every part back to its start-up value, as a fresh process has them.
void ResetEditorState();

// Whether cell (col, row) holds the hot spot the user set.
bool IsHotSpotCell(int col, int row);
// Whether cell (col, row) is the keyboard's cell and its frame is shown.
bool IsShownKeyCell(int col, int row);

// The parts by their own names.
inline CellColor (&CellGrid)[256] = Editor.CellGrid;
inline uint16_t (&CursorMasks)[32] = Editor.CursorMasks;
inline bool& HotSpotSet = Editor.HotSpotSet;
inline uint8_t& HotSpotCol = Editor.HotSpotCol;
inline uint8_t& HotSpotRow = Editor.HotSpotRow;
inline CellColor& PaintColor = Editor.PaintColor;
inline uint8_t& SourceLanguage = Editor.SourceLanguage;
inline ShortString& SourceName = Editor.SourceName;
inline bool& FileNameAlert = Editor.FileNameAlert;
inline uint8_t& SavedVideoMode = Editor.SavedVideoMode;
inline bool& ProgramEnded = Editor.ProgramEnded;
inline bool& KeyCellShown = Editor.KeyCellShown;
inline uint8_t& KeyCellCol = Editor.KeyCellCol;
inline uint8_t& KeyCellRow = Editor.KeyCellRow;
