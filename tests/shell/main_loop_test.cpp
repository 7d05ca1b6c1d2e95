// The main loop's control table: push buttons that act only on a release inside themselves,
// radio buttons that act on the press, their exact hit rectangles, Clear, and presses that do
// nothing at all.
#include <vector>

#include "editor_session.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

// The rows are 12 pixels apart and a button's hit rectangle is 11 high, 142 to 152 for C, so one
// pixel between two rows belongs to neither. The dot is checked 5 pixels below the top, in the
// middle.
constexpr int SourceRowTops[4] = {130, 142, 154, 166}; // Pascal, c, Fortran, Basic
// In the same order as the tops above; ExpectDots pairs the two by index.
constexpr uint8_t SourceRowCodes[4] = {LanguagePascal, LanguageC, LanguageFortran, LanguageBasic};
// The index is also the CellColor value that ExpectDots compares with, so the rows must stay in
// the order of that type.
constexpr int ColorRowTops[4] = {130, 142, 154, 166}; // Black, White, Transp, Invert

// The dot of each radio button is black only where that button is selected.
void ExpectDots(uint8_t language, CellColor color) {
    // Looks at the unselected dots as well, so a button left black after the choice has moved on
    // is caught.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ScreenPixel(12, SourceRowTops[i] + 5), SourceRowCodes[i] == language ? 0 : 7)
            << "Source row " << i;
        EXPECT_EQ(ScreenPixel(241, ColorRowTops[i] + 5), i == color ? 0 : 7) << "Color row " << i;
    }
}

using MainLoop = EditorSession;

TEST_F(MainLoop, SaveReleasedOutsideWritesNothingAndRisesAgain) {
    ScriptMove(SaveAt.x, SaveAt.y);
    ScriptPress();
    ScriptMove(30, 32); // the frame's bottom edge is outside the hit rectangle
    ScriptRelease();
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_TRUE(std::filesystem::is_empty(Directory()));

    bool shownPressed = false;
    // The last screen shows the button raised again, so the pressed look, a dark top edge, has to
    // be looked for in the frames presented on the way.
    for (const Frame& frame : HeadlessFrames()) {
        shownPressed = shownPressed || PixelOf(frame, 30, 20) == 8;
    }
    EXPECT_TRUE(shownPressed);
    EXPECT_EQ(ScreenPixel(30, 20), 15) << "raised: lit top edge";
    EXPECT_EQ(ScreenPixel(61, 26), 8) << "raised: dark right edge";
    EXPECT_TRUE(CurrentPointer().shown);
}

TEST_F(MainLoop, SaveLeftAndReenteredBeforeTheReleaseRuns) {
    ScriptMove(SaveAt.x, SaveAt.y);
    ScriptPress();
    // Leaves the button with the mouse button still down; the next move comes back to the top left
    // corner of its hit rectangle.
    ScriptMove(150, 100);
    ScriptMove(6, 21);
    ScriptRelease();
    ASSERT_FALSE(RunSession().has_value());
    // Where the release happens decides, not the path to it. The name and the language are those
    // of the start.
    EXPECT_TRUE(FileExists("CURSOR.PAS"));
    EXPECT_EQ(ScreenPixel(30, 20), 15);
}

struct RadioCase {
    const char* name;
    // Clicks made first, to move the selection away. Pascal and Black are selected at the start,
    // so pressing them would otherwise show nothing.
    std::vector<Point> before;
    Point press;
    uint8_t language;
    CellColor color;
    std::string_view field;
};

void PrintTo(const RadioCase& c, std::ostream* os) {
    *os << c.name;
}

class RadioPress : public EditorSession, public testing::WithParamInterface<RadioCase> {};

TEST_P(RadioPress, SelectsExactlyWithinItsHitRectangle) {
    const RadioCase& c = GetParam();
    for (const Point p : c.before) {
        Click(p);
    }
    Click(c.press);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(SourceLanguage, c.language);
    EXPECT_EQ(PaintColor, c.color);
    // The state and the picture are checked apart, as either could change without the other.
    ExpectDots(c.language, c.color);
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith(c.field, 0)));
}

// The Source buttons are hit from x 5 to 75; 4 and 76 miss. On the Color side Black is hit at 236
// and missed at 235, while 236 misses White and Invert, 237 misses Transp, and White is hit at
// 238. On the right 308 is a hit and 309 a miss. The misses expect the selection of before, which
// is why the Black cases start by choosing White.
INSTANTIATE_TEST_SUITE_P(
    Rows, RadioPress,
    testing::Values(
        RadioCase{"C", {}, CAt, LanguageC, Black, "CURSOR.C"},
        RadioCase{"Fortran", {}, FortranAt, LanguageFortran, Black, "CURSOR.FOR"},
        RadioCase{"Basic", {}, BasicAt, LanguageBasic, Black, "CURSOR.BAS"},
        RadioCase{"PascalAgain", {CAt}, PascalAt, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"SourceLeftEdge", {}, {5, 142}, LanguageC, Black, "CURSOR.C"},
        RadioCase{"SourceRightEdge", {}, {75, 176}, LanguageBasic, Black, "CURSOR.BAS"},
        RadioCase{"SourceLeftOf", {}, {4, 142}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"SourceRightOf", {}, {76, 166}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"SourceBetween", {}, {40, 141}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"White", {}, WhiteAt, LanguagePascal, White, "CURSOR.PAS"},
        RadioCase{"Transp", {}, TranspAt, LanguagePascal, Transp, "CURSOR.PAS"},
        RadioCase{"Invert", {}, InvertAt, LanguagePascal, Invert, "CURSOR.PAS"},
        RadioCase{"White236", {}, {236, 147}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"Transp237", {}, {237, 159}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"Invert236", {}, {236, 171}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"White238", {}, {238, 142}, LanguagePascal, White, "CURSOR.PAS"},
        RadioCase{"Invert308", {}, {308, 176}, LanguagePascal, Invert, "CURSOR.PAS"},
        RadioCase{"Black236", {WhiteAt}, {236, 130}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"Black237", {WhiteAt}, {237, 140}, LanguagePascal, Black, "CURSOR.PAS"},
        RadioCase{"Black235", {WhiteAt}, {235, 135}, LanguagePascal, White, "CURSOR.PAS"},
        RadioCase{"White309", {}, {309, 147}, LanguagePascal, Black, "CURSOR.PAS"}),
    [](const testing::TestParamInfo<RadioCase>& info) { return info.param.name; });

struct IdleCase {
    const char* name;
    std::vector<Point> before;
    Point press;
    // True for the cases that do select something; they show that the count of presents notices a
    // redraw.
    bool redraws;
};

void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectedRadio : public EditorSession, public testing::WithParamInterface<IdleCase> {};

// A press shows on the frame only through the pointer's move, unless the press draws: then the
// pointer is hidden and shown again and the kit presents once more. The baseline run presses
// where no control is.
TEST_P(SelectedRadio, PressedAgainDrawsNothing) {
    const IdleCase& c = GetParam();
    for (const Point p : c.before) {
        Click(p);
    }
    Click(NowhereAt);
    ASSERT_FALSE(RunSession().has_value());
    // Both values are read before the reset below, which starts the kit afresh for the second run.
    const int baselinePresents = HeadlessPresentCount();
    const Frame baselineScreen = ScreenFrame();

    // The second run needs a new kit and host, so that its presents are counted from the same
    // start as those of the first.
    ResetKit();
    UseHeadlessHost();
    // The same clicks as in the baseline, so the two runs differ in the last press alone.
    for (const Point p : c.before) {
        Click(p);
    }
    Click(c.press);
    ASSERT_FALSE(RunSession().has_value());
    if (c.redraws) {
        EXPECT_GT(HeadlessPresentCount(), baselinePresents);
    } else {
        EXPECT_EQ(HeadlessPresentCount(), baselinePresents);
        EXPECT_EQ(ScreenFrame(), baselineScreen);
    }
}

// The Again cases press one pixel beside the first click. The pointer then moves in this run as it
// does in the baseline, and the counts can be compared.
INSTANTIATE_TEST_SUITE_P(
    Presses, SelectedRadio,
    testing::Values(IdleCase{"Pascal", {}, PascalAt, false}, IdleCase{"Black", {}, BlackAt, false},
                    IdleCase{"CAgain", {CAt}, {CAt.x + 1, CAt.y}, false},
                    IdleCase{"InvertAgain", {InvertAt}, {InvertAt.x + 1, InvertAt.y}, false},
                    IdleCase{"UnselectedC", {}, CAt, true},
                    IdleCase{"UnselectedWhite", {}, WhiteAt, true}),
    [](const testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

struct DeadPress {
    const char* name;
    Point press;
    // 1 is the left button, 2 the right and 3 the middle one.
    int button;
};

void PrintTo(const DeadPress& c, std::ostream* os) {
    *os << c.name;
}

class NoAction : public EditorSession, public testing::WithParamInterface<DeadPress> {};

// Keys typed after the press show whether it opened the file-name edit.
TEST_P(NoAction, LeavesStateScreenAndDirectoryAlone) {
    // Taken before any input is queued, as the picture that the press must leave unchanged.
    const Frame startScreen = StartUpScreen();
    const DeadPress& c = GetParam();
    Click(c.press, c.button);
    // Had the press opened the edit, these keys would make the name XY, and the check of
    // SourceName below would fail.
    ScriptText("XY\r");
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_FALSE(ProgramEnded);
    EXPECT_EQ(GetVideoMode(), EgaVideoMode);
    EXPECT_EQ(ScreenFrame(), startScreen);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(CellGrid[i], Transp);
    }
    EXPECT_EQ(PaintColor, Black);
    EXPECT_EQ(SourceLanguage, LanguagePascal);
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    EXPECT_TRUE(std::filesystem::is_empty(Directory()));
    // The final screen could hide a button that went down and came up again, so each presented
    // frame is checked for the lit top edge.
    for (const Frame& frame : HeadlessFrames()) {
        ASSERT_EQ(PixelOf(frame, 40, 20), 15) << "Save never looks pressed";
    }
}

// The left presses lie just outside a control or on its frame: the field spans x 118 to 214 and
// starts at y 180, so 117, 215 and 179 miss it. The right and middle presses hit real controls,
// which react to the left button only. The right press at (206, 60) is on the grid's edge line and
// sets no hot spot.
INSTANTIATE_TEST_SUITE_P(
    Presses, NoAction,
    testing::Values(
        DeadPress{"TopLeftPixel", {0, 0}, 1}, DeadPress{"Title", {150, 5}, 1},
        DeadPress{"SaveFrameLeft", {5, 26}, 1}, DeadPress{"SaveFrameTop", {30, 20}, 1},
        DeadPress{"ExitFrameBottom", {30, 77}, 1}, DeadPress{"ExitFrameRight", {61, 71}, 1},
        DeadPress{"FieldLeftOf", {117, 193}, 1}, DeadPress{"FieldRightOf", {215, 193}, 1},
        DeadPress{"AboveField", {160, 179}, 1}, DeadPress{"BelowGrid", {150, 127}, 1},
        DeadPress{"RightOfGrid", {207, 60}, 1}, DeadPress{"RightOnSave", SaveAt, 2},
        DeadPress{"RightOnExit", ExitAt, 2}, DeadPress{"RightOnC", CAt, 2},
        DeadPress{"RightOnWhite", WhiteAt, 2}, DeadPress{"RightOnGridEdge", {206, 60}, 2},
        DeadPress{"RightOnField", FieldAt, 2}, DeadPress{"MiddleOnSave", SaveAt, 3}),
    [](const testing::TestParamInfo<DeadPress>& info) { return info.param.name; });

class FieldArea : public EditorSession, public testing::WithParamInterface<Point> {};

// The typed name is the proof: without an open edit the keys would be dropped and the name would
// stay CURSOR.
TEST_P(FieldArea, OpensTheEdit) {
    Click(GetParam());
    ScriptText("AB\r");
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(AsView(SourceName), "AB");
}

// The four corners and a point inside; NoAction presses one pixel further out on the left, the
// right and above.
INSTANTIATE_TEST_SUITE_P(Corners, FieldArea,
                         testing::Values(Point{118, 180}, Point{214, 180}, Point{160, 186},
                                         Point{118, 199}, Point{214, 199}));

TEST_F(MainLoop, ClearEmptiesGridAndPreviewAndKeepsTheChoices) {
    const Frame startScreen = StartUpScreen();
    Click(WhiteAt);
    // The drag runs from corner to corner, so both the grid and the life-size view have something
    // for Clear to remove.
    ScriptDrag({{CellAt(0, 0).x, CellAt(0, 0).y},
                {CellAt(5, 7).x, CellAt(5, 7).y},
                {CellAt(15, 15).x, CellAt(15, 15).y}});
    // White and Basic differ from the choices at the start, so a Clear that reset them would be
    // noticed.
    Click(BasicAt);
    Click(ClearAt);
    ASSERT_FALSE(RunSession().has_value());
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(CellGrid[i], Transp);
    }
    const Frame shown = ScreenFrame();
    // The area is 97 pixels each way: 16 cells of 6 pixels and the closing line.
    EXPECT_TRUE(SameArea(shown, startScreen, 110, 206, 30, 126)) << "grid";
    EXPECT_TRUE(SameArea(shown, startScreen, 256, 296, 21, 64)) << "inside the Life box";
    EXPECT_TRUE(SameArea(shown, startScreen, 255, 297, 20, 20)) << "Life box's top edge";
    EXPECT_EQ(PaintColor, White);
    EXPECT_EQ(SourceLanguage, LanguageBasic);
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    EXPECT_TRUE(std::filesystem::is_empty(Directory()));
    // Clear is a push button like Save, so its top edge must be lit again after the release.
    EXPECT_EQ(ScreenPixel(30, 35), 15) << "Clear raised again";
}

} // namespace
