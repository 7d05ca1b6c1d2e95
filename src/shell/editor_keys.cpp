// The key table. Ctrl+letter types the letter's control code; Alt+letter, Alt+digit, the arrows
// and the function keys type no character and are told by their scan codes. A shifted arrow has
// the arrow's codes, so Shift is read from the shift flags.
#include "editor_keys.h"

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

struct ArrowKey {
    uint8_t scan;
    int16_t byCols, byRows;
    ShapeTransform shifted;
};

constexpr ArrowKey Arrows[] = {
    {UpScan, 0, -1, ShapeTransform::ShiftUp},
    {DownScan, 0, 1, ShapeTransform::ShiftDown},
    {LeftScan, -1, 0, ShapeTransform::ShiftLeft},
    {RightScan, 1, 0, ShapeTransform::ShiftRight},
};

struct TransformKey {
    uint8_t scan;
    ShapeTransform transform;
};

constexpr TransformKey Transforms[] = {
    {AltHScan, ShapeTransform::MirrorLeftRight},
    {AltVScan, ShapeTransform::MirrorTopBottom},
    {AltRScan, ShapeTransform::TurnClockwise},
    {AltLScan, ShapeTransform::TurnCounterClockwise},
};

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

void DispatchScanKey(uint8_t scan, bool shifted) {
    for (const ArrowKey& arrow : Arrows) {
        if (arrow.scan == scan) {
            if (shifted) {
                TransformWholeShape(arrow.shifted);
            } else {
                MoveKeyCell(arrow.byCols, arrow.byRows);
            }
            return;
        }
    }
    for (const TransformKey& key : Transforms) {
        if (key.scan == scan) {
            TransformWholeShape(key.transform);
            return;
        }
    }
    if (scan >= Alt1Scan && scan < Alt1Scan + 4) {
        ChooseSourceRow(scan - Alt1Scan);
    } else if (scan == F2Scan) {
        EditFileNameFromKey();
    } else if (scan == AltCScan) {
        ClearShape();
    } else if (scan == ShiftF10Scan) {
        ToggleHotSpotAtKeyCell();
    } else if (scan == AltTScan) {
        RunButtonAction(TestPointer);
    }
}

} // namespace

void DispatchKey(uint8_t key, uint8_t aux, int16_t shiftState) {
    const bool shifted = (shiftState & (LeftShiftHeld | RightShiftHeld)) != 0;
    if (key == 0) {
        DispatchScanKey(aux, shifted);
    } else if (key >= '1' && key <= '4') {
        ChooseColorRow(key - '1');
    } else if (key == ' ') {
        PaintKeyCell();
    } else if (key == CtrlZ) {
        if (shifted) {
            RedoShapeChange();
        } else {
            UndoShapeChange();
        }
    } else if (key == CtrlY) {
        RedoShapeChange();
    } else if (key == CtrlS) {
        RunButtonAction(SaveShape);
    } else if (key == CtrlQ) {
        ShutDown();
    }
}
