// Each seed reaches a different part of the editor: painting and Save, every language, the
// file-name edit, the pointer test, input far off the screen with every button, and input
// handed over in batches.
#include "seed_sessions.h"

#include "../support/screen_points.h"
#include "input_script.h"

namespace {

void Click(InputEncoder& in, Point p, int button = 1) {
    in.Click(p.x, p.y, button);
}

SeedSession PaintAndSave() {
    InputEncoder in;
    in.Drag({{CellAt(0, 0).x, CellAt(0, 0).y},
             {CellAt(1, 1).x, CellAt(1, 1).y},
             {CellAt(2, 2).x, CellAt(2, 2).y},
             {CellAt(2, 5).x, CellAt(2, 5).y},
             {300, 5}});
    Click(in, WhiteAt);
    Click(in, CellAt(15, 15));
    Click(in, CellAt(7, 8));
    Click(in, InvertAt);
    in.Drag({{CellAt(4, 4).x, CellAt(4, 4).y}, {CellAt(9, 4).x, CellAt(9, 4).y}});
    Click(in, SaveAt);
    in.Idle(2);
    Click(in, ExitAt);
    return {"paint_and_save", in.Bytes(), {"CURSOR.PAS"}};
}

SeedSession EveryLanguage() {
    InputEncoder in;
    Click(in, CellAt(3, 12));
    Click(in, SaveAt);
    for (const Point language : {CAt, FortranAt, BasicAt, PascalAt, CAt}) {
        Click(in, language);
        Click(in, SaveAt);
    }
    in.Move(SaveAt.x, SaveAt.y);
    in.Press();
    in.Move(100, 100);
    in.Release();
    return {"every_language", in.Bytes(), {"CURSOR.BAS", "CURSOR.C", "CURSOR.FOR", "CURSOR.PAS"}};
}

SeedSession NameEdit() {
    InputEncoder in;
    in.Text("zz");
    Click(in, FieldAt);
    in.Text("arrow");
    in.Key(13, 0x1C);
    Click(in, SaveAt);
    Click(in, FieldAt);
    in.Text("abcdefghij");
    in.Key(8, 0x0E);
    in.Text("(x)");
    in.Key(13, 0x1C);
    Click(in, FortranAt);
    Click(in, SaveAt);
    Click(in, FieldAt);
    in.Text("a.b/c");
    in.Key(27, 0x01);
    Click(in, FieldAt);
    in.Key(13, 0x1C);
    Click(in, BasicAt);
    Click(in, SaveAt);
    Click(in, ExitAt);
    return {"name_edit", in.Bytes(), {"ABCDEFG).BAS", "ABCDEFG).FOR", "ARROW.PAS"}};
}

SeedSession PointerTest() {
    InputEncoder in;
    Click(in, CellAt(0, 0));
    Click(in, WhiteAt);
    Click(in, CellAt(1, 0));
    Click(in, TestAt);
    in.Move(200, 150);
    in.Idle(3);
    Click(in, SaveAt);
    Click(in, TestAt);
    in.Press(2);
    in.Release(2);
    Click(in, ClearAt);
    Click(in, TranspAt);
    Click(in, ClearAt);
    return {"pointer_test", in.Bytes(), {}};
}

SeedSession FarOffAndEveryButton() {
    InputEncoder in;
    in.Move(-100000, -100000);
    in.Move(2000000000, 150);
    in.Click(-1, -1);
    in.Click(319, 199, 3);
    in.Press(2);
    in.Move(CellAt(5, 5).x, CellAt(5, 5).y);
    in.Press(1);
    in.Move(-50, 40);
    in.Move(CellAt(6, 6).x, CellAt(6, 6).y);
    in.Release(2);
    in.Move(100000, 100000);
    in.Release(1);
    in.Key(0, 0x3B);
    in.Key(0xE0, 0x48);
    in.Key(0xFF, 0xFF);
    Click(in, FieldAt);
    in.Key(0, 0x4B);
    in.Key(0x80, 0);
    in.Text("{ok}");
    in.Key(13, 0x1C);
    Click(in, SaveAt);
    in.Close();
    return {"far_off_and_every_button", in.Bytes(), {"{OK}.PAS"}};
}

// What a desktop delivers at once: double clicks on the push buttons, a burst of keys into the
// field with its Enter, keys typed before the field was clicked, and a stroke begun by a second
// press right after a click.
SeedSession BunchedInput() {
    InputEncoder in;
    for (const Point button : {SaveAt, ClearAt, TestAt}) {
        in.Batch(2);
        Click(in, button);
        Click(in, button);
    }
    Click(in, FieldAt);
    in.Batch(17);
    in.Text("abcdefghijklmnop");
    in.Key(13, 0x1C);
    Click(in, SaveAt);
    in.Batch(5);
    in.Text("qrst");
    Click(in, FieldAt);
    in.Batch(2);
    in.Text("x");
    in.Key(13, 0x1C);
    in.Batch(3);
    Click(in, CellAt(3, 3));
    in.Press();
    in.Move(CellAt(6, 3).x, CellAt(6, 3).y);
    in.Release();
    Click(in, SaveAt);
    return {"bunched_input", in.Bytes(), {"ABCDEFGP.PAS", "CURSOR.PAS", "X.PAS"}};
}

} // namespace

std::vector<SeedSession> SeedSessions() {
    return {PaintAndSave(), EveryLanguage(),        NameEdit(),
            PointerTest(),  FarOffAndEveryButton(), BunchedInput()};
}
