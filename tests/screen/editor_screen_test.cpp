// The start-up screen as DrawScreen leaves it, the editing grid and the file-name field, checked
// against the layout's tables pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "../support/frame_pixels.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"

namespace {

// A Box lists its least and greatest x, then its least and greatest y, and all four edges belong
// to it.
constexpr Box WholeScreen{0, 319, 0, 199};

class EditorScreenTest : public testing::Test {
  protected:
    // The order matters: the video mode has to be set before anything is drawn, and the state has
    // to be reset before DrawScreen, which takes the file name and the chosen buttons from it.
    void SetUp() override {
        ResetKit();
        UseHeadlessHost();
        SetVideoMode(EgaVideoMode);
        MouseInit();
        ResetEditorState();
        DrawScreen();
    }
    // The editor's state is global and several tests here change it, so it is put back for
    // whatever test runs next.
    void TearDown() override { ResetEditorState(); }
};

TEST_F(EditorScreenTest, BandsAreWhiteLightGreyWhite) {
    // The strips checked below avoid all controls: the "Color" box ends at column 312 and the
    // title at 229, so 313 and 230 are the first free columns beside them.
    auto band = [](int, int y) { return y <= 12 || y >= 187 ? 15 : 7; };
    EXPECT_EQ(Mismatches({0, 2, 0, 199}, band), Pixels{});
    EXPECT_EQ(Mismatches({313, 319, 0, 199}, band), Pixels{});
    EXPECT_EQ(Mismatches({230, 319, 0, 12}, band), Pixels{});
    EXPECT_EQ(Mismatches({0, 319, 199, 199}, band), Pixels{});
}

TEST_F(EditorScreenTest, OnlyTheLayoutsColoursAppear) {
    int count[16] = {};
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            ++count[ScreenPixel(x, y)];
        }
    }
    for (int color = 0; color < 16; ++color) {
        // The comparison works both ways: a colour outside this list fails when it appears, and a
        // listed one fails when it is missing.
        const bool used = color == 0 || color == 7 || color == 8 || color == 12 || color == 15;
        EXPECT_EQ(count[color] > 0, used) << "colour " << color;
    }
}

// The box in covers is a limit for the text and its shadow together; they need not fill it.
struct ShadowedText {
    std::string text;
    int x, y;
    Box covers;
};

TEST_F(EditorScreenTest, TitleAndLabelAreLightRedOverABlackShadow) {
    const ShadowedText cases[] = {
        {"Rasterkin Cursor Editor 1.00", 5, 10, {5, 229, 3, 11}},
        {"Source code : ", 5, 197, {5, 117, 190, 198}},
    };
    for (const ShadowedText& c : cases) {
        SCOPED_TRACE(c.text);
        const Pixels red = TextPixels(c.x, c.y, c.text);
        const Pixels shadow = TextPixels(c.x + 1, c.y + 1, c.text);
        Pixels both = red;
        both.insert(shadow.begin(), shadow.end());
        EXPECT_TRUE(Within(BoundsOf(both), c.covers)) << BoundsOf(both);
        // Where the copy and its shadow overlap, the light red drawn later wins.
        EXPECT_NE(Minus(red, Minus(red, shadow)), Pixels{});
        // Red is looked up first, so a pixel in both sets expects 12. The check above makes sure
        // such pixels exist: red without its part outside the shadow is what the two share.
        auto expected = [&](int x, int y) {
            return red.count({x, y}) ? 12 : shadow.count({x, y}) ? 0 : 15;
        };
        // One pixel wider on each side than the allowed box, so a stray pixel just outside it is
        // caught too.
        EXPECT_EQ(
            Mismatches({c.covers.minX - 1, c.covers.maxX + 1, c.covers.minY - 1, c.covers.maxY + 1},
                       expected),
            Pixels{});
    }
}

TEST_F(EditorScreenTest, TheFileNameFieldShowsCursorPasInBlack) {
    const Pixels text = TextPixels(120, 197, "CURSOR.PAS");
    EXPECT_EQ(Mismatches({118, 220, 188, 199},
                         [&](int x, int y) {
                             return text.count({x, y}) ? 0 : 15;
                         }),
              Pixels{});
    // Ten characters of 8 pixels fill columns 120 to 199, and the y given to TextPixels is the
    // lowest row of this box, not the top of the text.
    EXPECT_TRUE(Within(BoundsOf(text), {120, 199, 190, 197})) << BoundsOf(text);
}

// Dark grey on the 17 + 17 lines, light grey in every cell.
int EmptyGrid(int x, int y) {
    // Holds only from (110, 30) to (206, 126). Column 116 is 6 from the left edge and so a line;
    // pixel (113, 33) is 3 from both edges and so inside a cell.
    return (x - 110) % 6 == 0 || (y - 30) % 6 == 0 ? 8 : 7;
}

TEST_F(EditorScreenTest, TheGridHas17By17LinesAndEmptyLightGreyCells) {
    EXPECT_EQ(Mismatches({110, 206, 30, 126}, EmptyGrid), Pixels{});
    // 17 lines of 97 pixels in each direction make 3298, less the 289 crossings that would be
    // counted twice: 3009.
    EXPECT_EQ(PixelsOfColor(8, {110, 206, 30, 126}).size(), size_t(17 * 97 * 2 - 17 * 17));
    // Around the grid: the body inside the "Fat" box.
    auto body = [](int, int) { return 7; };
    EXPECT_EQ(Mismatches({109, 109, 29, 127}, body), Pixels{});
    EXPECT_EQ(Mismatches({207, 207, 29, 127}, body), Pixels{});
    EXPECT_EQ(Mismatches({109, 207, 29, 29}, body), Pixels{});
    EXPECT_EQ(Mismatches({109, 207, 127, 127}, body), Pixels{});
}

TEST_F(EditorScreenTest, TheLifeSizeViewIsPlainLightGrey) {
    // Starts at row 25 because the caption of the "Life" box, whose top line is row 20, takes the
    // rows down to 24.
    EXPECT_EQ(Mismatches({256, 296, 25, 64}, [](int, int) { return 7; }), Pixels{});
}

struct ButtonPlace {
    std::string label;
    int y;
};

TEST_F(EditorScreenTest, PushButtonsAreRaisedInTheirAreas) {
    const ButtonPlace buttons[] = {{"Save", 20}, {"Clear", 35}, {"Test", 50}, {"Exit", 65}};
    for (const ButtonPlace& b : buttons) {
        SCOPED_TRACE(b.label);
        const int y = b.y;
        // The side columns own the corners: the left one is white and the right one dark grey from
        // top to bottom. The top and bottom edges run between them, 55 pixels from column 6 to 60.
        EXPECT_EQ(ScreenPixel(5, y), 15);
        EXPECT_EQ(ScreenPixel(61, y), 8);
        EXPECT_EQ(ScreenPixel(61, y + 12), 8);
        EXPECT_EQ(ScreenPixel(5, y + 12), 15);
        EXPECT_EQ(PixelsOfColor(15, {6, 60, y, y}).size(), 55u);
        EXPECT_EQ(PixelsOfColor(8, {6, 60, y + 12, y + 12}).size(), 55u);
        // The box is one pixel larger than the button on every side, so this also shows that no
        // black outline surrounds it.
        EXPECT_EQ(PixelsOfColor(0, {4, 62, y - 1, y + 13}), TextPixels(13, y + 10, b.label));
        // Everything around the area is the body.
        EXPECT_EQ(PixelsOfColor(7, {4, 4, y - 1, y + 13}).size(), 15u);
        EXPECT_EQ(PixelsOfColor(7, {62, 62, y - 1, y + 13}).size(), 15u);
        EXPECT_EQ(PixelsOfColor(7, {4, 62, y - 1, y - 1}).size(), 59u);
        EXPECT_EQ(PixelsOfColor(7, {4, 62, y + 13, y + 13}).size(), 59u);
    }
}

struct RadioPlace {
    std::string label;
    int x, y;
    bool selected;
};

TEST_F(EditorScreenTest, RadioButtonsWithPascalAndBlackSelected) {
    const RadioPlace radios[] = {
        {"Pascal", 7, 130, true},    {"c", 7, 142, false},        {"Fortran", 7, 154, false},
        {"Basic", 7, 166, false},    {"Black", 236, 130, true},   {"White", 236, 142, false},
        {"Transp", 236, 154, false}, {"Invert", 236, 166, false},
    };
    for (const RadioPlace& r : radios) {
        SCOPED_TRACE(r.label);
        const int x = r.x, y = r.y;
        // The box looked at is larger than the ring, to catch a ring drawn too big or out of
        // place, but stops at x + 15, before the label that starts at x + 17.
        EXPECT_EQ(BoundsOf(PixelsOfColor(0, {x - 1, x + 15, y, y + 11})),
                  (Box{x, x + 10, y + 1, y + 9}));
        EXPECT_EQ(ScreenPixel(x + 5, y + 5), r.selected ? 0 : 7);
        // The dot is 7 pixels wide in the middle row. The ring's own pixels lie outside these
        // columns, so a button that is not chosen has no black here.
        EXPECT_EQ(PixelsOfColor(0, {x + 2, x + 8, y + 5, y + 5}).size(), r.selected ? 7u : 0u);
        const int n = static_cast<int>(r.label.size());
        // With 8 pixels for each character, "Pascal" at x = 7 is searched from column 23 to 73, a
        // little beyond both ends of its text.
        EXPECT_EQ(PixelsOfColor(0, {x + 16, x + 18 + 8 * n, y, y + 11}),
                  TextPixels(x + 17, y + 9, r.label));
    }
}

TEST_F(EditorScreenTest, DrawScreenShowsTheNameAndTheChoicesTheStateHolds) {
    // SetUp has already drawn the default name and choices, so this second DrawScreen must also
    // wipe the old name and the old dots.
    SourceName = ToShortString("ARROW");
    SourceLanguage = LanguageBasic;
    PaintColor = Invert;
    DrawScreen();
    const Pixels text = TextPixels(120, 197, "ARROW.BAS");
    EXPECT_EQ(Mismatches({118, 220, 189, 198},
                         [&](int x, int y) {
                             return text.count({x, y}) ? 0 : 15;
                         }),
              Pixels{});
    // Only the chosen button of each group has its dot.
    const RadioPlace radios[] = {
        {"Pascal", 7, 130, false},
        {"Basic", 7, 166, true},
        {"Black", 236, 130, false},
        {"Invert", 236, 166, true},
    };
    for (const RadioPlace& r : radios) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(ScreenPixel(r.x + 5, r.y + 5), r.selected ? 0 : 7);
    }
}

// w and h are distances between opposite edges, so the right edge is at x + w and a side is h + 1
// pixels long.
struct GroupPlace {
    std::string label;
    int x, y, w, h;
};

TEST_F(EditorScreenTest, GroupBoxesFrameTheirControls) {
    const GroupPlace groups[] = {
        {"Source", 3, 125, 80, 55},
        {"Color", 232, 125, 80, 55},
        {"Fat", 90, 20, 135, 125},
        {"Life", 255, 20, 42, 45},
    };
    for (const GroupPlace& g : groups) {
        SCOPED_TRACE(g.label);
        const int x = g.x, y = g.y, w = g.w, h = g.h;
        // The last column of the gap that the caption leaves in the top line. For "Source" this is
        // 3 + 48 + 6 = 57, so the line shows from column 58 to 82, 25 pixels.
        const int gapEnd = x + 8 * static_cast<int>(g.label.size()) + 6;
        EXPECT_EQ(ScreenPixel(x, y), 8);
        EXPECT_EQ(ScreenPixel(x + w, y), 15);
        EXPECT_EQ(ScreenPixel(x + w, y + h), 15);
        EXPECT_EQ(ScreenPixel(x, y + h), 8);
        // The left side is dark grey over its full height, both corners included. The right side
        // and the bottom are white, so the bottom starts one column further in and has w pixels.
        EXPECT_EQ(PixelsOfColor(8, {x, x, y, y + h}).size(), size_t(h + 1));
        EXPECT_EQ(PixelsOfColor(15, {x + w, x + w, y, y + h}).size(), size_t(h + 1));
        EXPECT_EQ(PixelsOfColor(15, {x + 1, x + w, y + h, y + h}).size(), size_t(w));
        EXPECT_EQ(PixelsOfColor(8, {gapEnd + 1, x + w - 1, y, y}).size(),
                  size_t(x + w - 1 - gapEnd));
        const Pixels caption = TextPixels(x + 6, y + 3, g.label);
        EXPECT_EQ(Mismatches({x + 3, gapEnd, y - 4, y + 4},
                             [&](int px, int py) {
                                 return caption.count({px, py}) ? 0 : 7;
                             }),
                  Pixels{});
    }
}

// Does its own set-up without the fixture, whose SetUp calls DrawScreen and would leave no moment
// at which the pointer is still hidden.
TEST(EditorScreen, DrawScreenEndsByShowingThePointer) {
    ResetKit();
    UseHeadlessHost();
    SetVideoMode(EgaVideoMode);
    MouseInit();
    ResetEditorState();
    ASSERT_FALSE(CurrentPointer().shown);
    DrawScreen();
    EXPECT_TRUE(CurrentPointer().shown);
    EXPECT_EQ(CurrentPointer().x, 160);
    EXPECT_EQ(CurrentPointer().y, 100);
}

struct NameCase {
    uint8_t language;
    std::string name;
    std::string shown;
};

TEST_F(EditorScreenTest, ShowFileNameDrawsTheNameWithTheLanguagesExtension) {
    // Includes the two extremes of the name: eight characters, and none at all, where the
    // extension stands alone at the start of the field.
    const NameCase cases[] = {
        {LanguageC, "CURSOR", "CURSOR.C"},
        {LanguagePascal, "CURSOR", "CURSOR.PAS"},
        {LanguageFortran, "CURSOR", "CURSOR.FOR"},
        {LanguageBasic, "CURSOR", "CURSOR.BAS"},
        {LanguagePascal, "ARROW", "ARROW.PAS"},
        {LanguageC, "ABCDEFGH", "ABCDEFGH.C"},
        {LanguageBasic, "", ".BAS"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.shown);
        // A longer name first, which the new one must wipe.
        SourceName = ToShortString("WWWWWWWW");
        // With this extension the first name has 12 characters and covers columns 120 to 215,
        // further than any case's text, so whatever is not wiped shows up as a mismatch.
        SourceLanguage = LanguageFortran;
        ShowFileName();
        SourceName = ToShortString(c.name);
        SourceLanguage = c.language;
        ShowFileName();
        const Pixels text = TextPixels(120, 197, c.shown);
        EXPECT_EQ(Mismatches({117, 221, 188, 199},
                             [&](int x, int y) {
                                 return text.count({x, y}) ? 0 : 15;
                             }),
                  Pixels{});
    }
}

TEST_F(EditorScreenTest, ShowFileNamePaintsItsWhitePatchAndNothingElse) {
    // The fill uses a colour the field never draws, so even white painted where the screen was
    // already white can be seen.
    FillScreen(1);
    ShowFileName();
    Pixels painted = PixelsOfColor(15, WholeScreen);
    const Pixels text = PixelsOfColor(0, WholeScreen);
    EXPECT_EQ(text, TextPixels(120, 197, "CURSOR.PAS"));
    painted.insert(text.begin(), text.end());
    EXPECT_EQ(BoundsOf(painted), (Box{118, 220, 189, 198}));
    // The patch is 103 columns by 10 rows. As many painted pixels as the bounding box holds means
    // the rectangle has no holes.
    EXPECT_EQ(painted.size(), 103u * 10u);
}

TEST_F(EditorScreenTest, AFailedSaveShowsTheNameInLightRedUntilTheAlertIsCleared) {
    const Pixels text = TextPixels(120, 197, "CURSOR.FOR");
    SourceLanguage = LanguageFortran;
    FileNameAlert = true;
    ShowFileName();
    EXPECT_EQ(Mismatches({118, 220, 189, 198},
                         [&](int x, int y) {
                             return text.count({x, y}) ? 12 : 15;
                         }),
              Pixels{});
    // Only the flag changes between the two calls, so the second one has to paint over the light
    // red name by itself.
    FileNameAlert = false;
    ShowFileName();
    EXPECT_EQ(Mismatches({118, 220, 189, 198},
                         [&](int x, int y) {
                             return text.count({x, y}) ? 0 : 15;
                         }),
              Pixels{});
}

TEST_F(EditorScreenTest, DrawGridFrameWipesPaintedCellsButNotTheLifeSizeView) {
    // Cells in the display colours of Black, White and Invert, at both corners of the grid.
    struct Paint {
        int col, row;
        uint8_t color;
    };
    const Paint paints[] = {{0, 0, 0}, {15, 15, 15}, {7, 3, 3}, {0, 15, 15}, {15, 0, 0}};
    for (const Paint& p : paints) {
        SetColor(p.color);
        // The life-size view has one pixel for each cell, with cell (0, 0) at (269, 36).
        DrawPoint(269 + p.col, 36 + p.row);
    }
    // Taken after the life-size pixels are set and before the grid is painted, so it is what
    // DrawGridFrame must leave: an empty grid and an untouched view.
    const Frame expected = ScreenFrame();
    for (const Paint& p : paints) {
        SetColor(p.color);
        // Fills the 5 by 5 inside of a cell and leaves its lines alone: cell (7, 3) covers columns
        // 153 to 157 and rows 49 to 53.
        FillRect(111 + 6 * p.col, 115 + 6 * p.col, 31 + 6 * p.row, 35 + 6 * p.row);
    }
    // Makes sure the painting changed all five cells; otherwise the wipe below could pass without
    // doing anything.
    ASSERT_EQ(FrameDifferences(ScreenFrame(), expected).size(), 5u * 25u);
    DrawGridFrame();
    EXPECT_EQ(FrameDifferences(ScreenFrame(), expected), Pixels{});
    EXPECT_EQ(Mismatches({110, 206, 30, 126}, EmptyGrid), Pixels{});
}

// One call draws everything a cell shows: its colour inside and in the life-size view, the hot
// spot's mark, the keyboard's frame; a cell drawn without the frame keeps the frame of the
// keyboard's cell beside it on the grid line they share.
TEST_F(EditorScreenTest, DrawGridCellDrawsTheCellWithItsMarkAndItsFrame) {
    // Column and row differ, so swapping them would draw elsewhere. The cell's top left line
    // crossing is at (140, 84).
    constexpr int Col = 5;
    constexpr int Row = 9;
    constexpr int Left = 110 + 6 * Col;
    constexpr int Top = 30 + 6 * Row;
    // The looks have neither flag, each flag alone and both together, so neither the mark nor the
    // frame can depend on the other unnoticed.
    const GridCellLook looks[] = {{0, false, false}, {15, true, false}, {3, false, true},
                                  {0, true, true},   {7, true, false},  {15, false, false}};
    for (const GridCellLook& look : looks) {
        SCOPED_TRACE("colour " + std::to_string(look.color) + (look.hotSpot ? ", hot spot" : "") +
                     (look.keyFrame ? ", keyboard's frame" : ""));
        // Each look starts from an empty grid, as the marks and frames of the look before would
        // otherwise remain.
        DrawGridFrame();
        // Framed before the cell is drawn, so that drawing the cell gets the chance to damage the
        // line they share, column 146.
        DrawKeyCellFrame(Col + 1, Row, true);
        DrawGridCell(Col, Row, look);
        auto expected = [&](int x, int y) {
            const bool inside = x > Left && x < Left + 6 && y > Top && y < Top + 6;
            // The mark is the middle 3 by 3 of the 5 by 5 inside, here columns 142 to 144 and rows
            // 86 to 88, so a rim of the cell's colour stays visible around it.
            const bool mark = x > Left + 1 && x < Left + 5 && y > Top + 1 && y < Top + 5;
            const bool onRows = y >= Top && y <= Top + 6;
            const bool onFrame =
                onRows && (x == Left || x == Left + 6 ||
                           ((y == Top || y == Top + 6) && x > Left && x < Left + 6));
            const bool onNeighboursFrame =
                onRows && (x == Left + 6 || x == Left + 12 ||
                           ((y == Top || y == Top + 6) && x > Left + 6 && x < Left + 12));
            // The tests go from the top layer down: the mark hides the cell's colour, and a light
            // red frame hides the dark grey line beneath it.
            if (look.hotSpot && mark) {
                return 12;
            }
            if (inside) {
                return static_cast<int>(look.color);
            }
            if (onNeighboursFrame || (look.keyFrame && onFrame)) {
                return 12;
            }
            return EmptyGrid(x, y);
        };
        // Reaches one cell beyond the drawn cell and its framed neighbour on every side, and still
        // lies within the grid, where EmptyGrid holds.
        EXPECT_EQ(Mismatches({Left - 6, Left + 18, Top - 6, Top + 12}, expected), Pixels{});
        // The life-size pixel has the cell's own colour even for the hot spot, whose mark belongs
        // to the large grid only.
        EXPECT_EQ(ScreenPixel(269 + Col, 36 + Row), look.color);
    }
}

} // namespace
