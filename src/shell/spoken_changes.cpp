/*
 * Turns the difference between two editor states into short English sentences for a screen reader,
 * and words the lines for Test and Save. SpokenChanges compares the states field by field and
 * appends to one string, starting with the grid and ending with a failed save. Nothing is
 * remembered between calls, so the caller has to keep the earlier state and replace it afterwards,
 * or the same changes are told again.
 */
#include "shell/spoken_changes.h"

#include <iterator>
#include <string_view>

#include "model/source_choice.h"

namespace {

std::string_view ColourWord(CellColor colour) {
    constexpr std::string_view Words[] = {"black", "white", "transparent", "inverted"};
    // The words stand in the order of CellColor's values; a value of 4 or more gives "unknown"
    // instead of reading past the table.
    return colour < std::size(Words) ? Words[colour] : "unknown";
}

std::string_view LanguageWord(uint8_t language) {
    switch (language) {
    case LanguageC:
        return "C";
    case LanguagePascal:
        return "Pascal";
    case LanguageFortran:
        return "Fortran";
    case LanguageBasic:
        return "Basic";
    }
    return "unknown";
}

// Columns and rows counted from 1, as a person counts them.
std::string CellWords(int col, int row) {
    return "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
}

std::string FileName(const EditorState& state) {
    return std::string(AsView(state.SourceName)) +
           std::string(LanguageExtension(state.SourceLanguage));
}

// Sentences come without their full stop: "Paint colour white" and then "Language C" make "Paint
// colour white. Language C."
void Add(std::string& said, const std::string& sentence) {
    said += (said.empty() ? "" : " ") + sentence + ".";
}

void SayCells(const EditorState& before, const EditorState& now, std::string& said) {
    int changed = 0;
    int lastCol = 0;
    int lastRow = 0;
    bool allTransparent = true;
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const CellColor cell = now.CellGrid[CellIndex(col, row)];
            // Looks at the whole new grid, not just the changed cells, so erasing the last two
            // painted cells counts as clearing it. Erasing a single last cell is still told as
            // that cell, since one change is tested first.
            allTransparent = allTransparent && cell == Transp;
            if (cell != before.CellGrid[CellIndex(col, row)]) {
                ++changed;
                lastCol = col;
                lastRow = row;
            }
        }
    }
    if (changed == 1) {
        Add(said, "Cell " + CellWords(lastCol, lastRow) + " " +
                      std::string(ColourWord(now.CellGrid[CellIndex(lastCol, lastRow)])));
    } else if (changed > 1) {
        Add(said, allTransparent ? std::string("Grid cleared")
                                 : std::to_string(changed) + " cells changed");
    }
}

} // namespace

// Empty when no compared field differs.
std::string SpokenChanges(const EditorState& before, const EditorState& now) {
    std::string said;
    SayCells(before, now, said);
    const bool keyCellMoved = now.KeyCellCol != before.KeyCellCol ||
                              now.KeyCellRow != before.KeyCellRow ||
                              now.KeyCellShown != before.KeyCellShown;
    // Hiding the keyboard cell is silent; showing it again where it was is spoken.
    if (now.KeyCellShown && keyCellMoved) {
        const CellColor cell = now.CellGrid[CellIndex(now.KeyCellCol, now.KeyCellRow)];
        Add(said, "Keyboard cell " + CellWords(now.KeyCellCol, now.KeyCellRow) + ", " +
                      std::string(ColourWord(cell)));
    }
    if (now.HotSpotSet != before.HotSpotSet || now.HotSpotCol != before.HotSpotCol ||
        now.HotSpotRow != before.HotSpotRow) {
        Add(said, now.HotSpotSet ? "Hot spot at " + CellWords(now.HotSpotCol, now.HotSpotRow)
                                 : std::string("No hot spot"));
    }
    if (now.PaintColor != before.PaintColor) {
        Add(said, "Paint colour " + std::string(ColourWord(now.PaintColor)));
    }
    if (now.SourceLanguage != before.SourceLanguage) {
        Add(said, "Language " + std::string(LanguageWord(now.SourceLanguage)));
    }
    // The extension follows the language, so a new language also gives a new file name.
    if (AsView(now.SourceName) != AsView(before.SourceName) ||
        now.SourceLanguage != before.SourceLanguage) {
        Add(said, "File name " + FileName(now));
    }
    // Only the mark's appearing is told, not its staying or going.
    if (now.FileNameAlert && !before.FileNameAlert) {
        Add(said, FileName(now) + " could not be saved");
    }
    return said;
}

// Ends its own sentences, as it doesn't pass through Add.
std::string SpokenTest(bool started) {
    return started ? "Test: the pointer is the shape; a click or a tap ends it." : "Test ended.";
}

std::string SpokenSave(std::string_view name) {
    return "Saved " + std::string(name) + ".";
}
