// The key table. Ctrl+letter types the letter's control code; Alt+letter, Alt+digit, the arrows
// and the function keys type no character and are told by their scan codes. A shifted arrow has
// the arrow's codes, so Shift is read from the shift flags.
#include "shell/editor_keys.h"

#include "button_actions.h"
#include "file_name_field.h"
#include "key_cell.h"
#include "kit/kit.h"
#include "model/editor_state.h"
#include "pointer_switching.h"
#include "radio_groups.h"
#include "screen/screen_layout.h"
#include "shape_edits.h"
#include "shell/editor.h"

namespace {

constexpr uint8_t CtrlQ = 17;
constexpr uint8_t CtrlS = 19;
constexpr uint8_t CtrlY = 25;
constexpr uint8_t CtrlZ = 26;

constexpr uint8_t UpScan = 0x48;
constexpr uint8_t DownScan = 0x50;
constexpr uint8_t LeftScan = 0x4B;
constexpr uint8_t RightScan = 0x4D;
constexpr uint8_t F2Scan = 0x3C;
constexpr uint8_t AltCScan = 0x2E;
constexpr uint8_t AltHScan = 0x23;
constexpr uint8_t AltLScan = 0x26;
constexpr uint8_t AltRScan = 0x13;
constexpr uint8_t AltVScan = 0x2F;
// Shift+F10, and the Menu key, which the hosts type as Shift+F10: the desktop's keyboard stand-in
// for a right click, which sets the hot spot.
constexpr uint8_t ShiftF10Scan = 0x5D;
// Alt+1 to Alt+4; the BIOS numbers Alt with the top row's digits from 78h.
constexpr uint8_t Alt1Scan = 0x78;

// A push button's action without the button: the pointer that Save and Test leave hidden is
// shown again, as the button's release would show it.
void RunButtonAction(void (*action)()) {
    action();
    if (!ProgramEnded) {
        MouseVisible(1);
    }
}

// Row i of a radio group is chosen as a press on it would choose it: not when already chosen.
void ChooseColorRow(int i) {
    if (PaintColor != ColorRows[i].value) {
        SelectColor(ColorRows[i].value);
    }
}

void ChooseSourceRow(int i) {
    if (SourceLanguage != SourceRows[i].value) {
        SelectLanguage(SourceRows[i].value);
    }
}

void MoveOrShift(int16_t byCols, int16_t byRows, ShapeTransform shift, bool shifted) {
    if (shifted) {
        TransformWholeShape(shift);
    } else {
        MoveKeyCell(byCols, byRows);
    }
}

// A key the main loop acts on, told whether Shift is held: one that types a character by its
// character code, one that types none by its scan code.
struct EditorKey {
    uint8_t charCode; // 0 for a key that types no character
    uint8_t scanCode; // only for such a key
    void (*act)(bool shifted);
};

constexpr EditorKey Keys[] = {
    {0, UpScan, [](bool shifted) { MoveOrShift(0, -1, ShapeTransform::ShiftUp, shifted); }},
    {0, DownScan, [](bool shifted) { MoveOrShift(0, 1, ShapeTransform::ShiftDown, shifted); }},
    {0, LeftScan, [](bool shifted) { MoveOrShift(-1, 0, ShapeTransform::ShiftLeft, shifted); }},
    {0, RightScan, [](bool shifted) { MoveOrShift(1, 0, ShapeTransform::ShiftRight, shifted); }},
    {0, AltHScan, [](bool) { TransformWholeShape(ShapeTransform::MirrorLeftRight); }},
    {0, AltVScan, [](bool) { TransformWholeShape(ShapeTransform::MirrorTopBottom); }},
    {0, AltRScan, [](bool) { TransformWholeShape(ShapeTransform::TurnClockwise); }},
    {0, AltLScan, [](bool) { TransformWholeShape(ShapeTransform::TurnCounterClockwise); }},
    {0, Alt1Scan, [](bool) { ChooseSourceRow(0); }},
    {0, Alt1Scan + 1, [](bool) { ChooseSourceRow(1); }},
    {0, Alt1Scan + 2, [](bool) { ChooseSourceRow(2); }},
    {0, Alt1Scan + 3, [](bool) { ChooseSourceRow(3); }},
    {0, F2Scan, [](bool) { EditFileNameFromKey(); }},
    {0, AltCScan, [](bool) { ClearShape(); }},
    {0, ShiftF10Scan, [](bool) { ToggleHotSpotAtKeyCell(); }},
    {0, AltTScan, [](bool) { RunButtonAction(TestPointer); }},
    {'1', 0, [](bool) { ChooseColorRow(0); }},
    {'2', 0, [](bool) { ChooseColorRow(1); }},
    {'3', 0, [](bool) { ChooseColorRow(2); }},
    {'4', 0, [](bool) { ChooseColorRow(3); }},
    {' ', 0, [](bool) { PaintKeyCell(); }},
    {CtrlZ, 0, [](bool shifted) { shifted ? RedoShapeChange() : UndoShapeChange(); }},
    {CtrlY, 0, [](bool) { RedoShapeChange(); }},
    {CtrlS, 0, [](bool) { RunButtonAction(SaveShape); }},
    {CtrlQ, 0, [](bool) { ShutDown(); }},
};

} // namespace

void DispatchKey(uint8_t key, uint8_t aux, int16_t shiftState) {
    const bool shifted = (shiftState & (LeftShiftHeld | RightShiftHeld)) != 0;
    for (const EditorKey& editorKey : Keys) {
        if (key != 0 ? editorKey.charCode == key
                     : editorKey.charCode == 0 && editorKey.scanCode == aux) {
            editorKey.act(shifted);
            return;
        }
    }
}

bool EditorActsOnKey(uint8_t charCode, uint8_t scanCode) {
    if (PointerTestRuns()) {
        return charCode == 0 && scanCode == AltTScan;
    }
    for (const EditorKey& editorKey : Keys) {
        if (charCode != 0 ? editorKey.charCode == charCode
                          : editorKey.charCode == 0 && editorKey.scanCode == scanCode) {
            return true;
        }
    }
    return false;
}
