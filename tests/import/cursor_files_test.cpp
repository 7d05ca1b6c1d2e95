// Opening cursor files: files that other programs made of the README's arrow open to its cells
// and hot spot; every file the export writes, at every size, opens to the shape it was written
// from; an image that does not fit the grid is approximated and says by how much; broken files
// are refused in one line naming them and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "arrow_shape.h"
#include "export/cursor_files.h"
#include "import/open_source.h"
#include "import/shape_file.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

using CursorFiles = ScratchDirTest;

// Takes cursor shapes through files and byte strings and compares what is opened, as cells, hot
// spot, note or message, with what went in. Shapes come from a script that runs other programs on
// the arrow, or from the editor's global grid, which the tests paint and pass to the export
// through EditorShape. The opened masks are turned into cells and then into text, so that two
// shapes compare as pictures. Since the grid is global, it must be painted before the export is
// called, and a test that changes it exports again.
struct Cells {
    CellColor cells[256];
};

// Opened content carries masks rather than cells, so comparisons go through the model's own
// conversion.
Cells CellsOf(const SourceContent& content) {
    Cells cells{};
    CellsFromMasks(content.masks, cells.cells);
    return cells;
}

// Gives 16 lines of 16 letters, so a failed comparison prints both shapes as pictures. The letters
// stand in the order of the CellColor values, and a change of that order must be made here too.
std::string Drawn(const Cells& cells) {
    std::string text;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            text += "KW.I"[cells.cells[CellIndex(col, row)]];
        }
        text += '\n';
    }
    return text;
}

// Has the layout Drawn gives, a line break after each row included, so the two strings can be
// compared directly.
std::string ArrowText() {
    std::string text;
    for (const std::string_view row : ArrowShape) {
        text += std::string(row) + "\n";
    }
    return text;
}

struct ProgramCase {
    const char* file;
    bool hasHotSpot; // at the cell (3, 5)
    // The exact note expected; an empty one means that nothing was approximated or left out.
    const char* note;
    bool clearIsWhite = false; // the file has no alpha: the clear cells are white
};

TEST_F(CursorFiles, FilesOtherProgramsMadeOpenToTheirShapeAndHotSpot) {
    WriteFile("shape.txt", ArrowText());
    const std::string script = SOURCE_ROOT "/tests/import/make_other_programs_files.sh";
    // The quotes allow spaces in the source path. Error output goes to a log in the working
    // directory, which the assertion prints when the script fails.
    ASSERT_EQ(std::system(("'" + script + "' 2>programs.log").c_str()), 0)
        << ReadFile("programs.log");
    const ProgramCase cases[] = {
        {"arrow16.png", false, ""},
        {"arrow64.png", false, ""},
        {"pillow_grey_alpha.png", false, ""},
        {"pillow_palette.png", false, ""},
        {"pillow_png.ico", false, ""},
        {"pillow_bmp.ico", false, ""},
        {"convert.ico", false, ""},
        {"convert_palette.png", false, ""},
        {"convert_grey.png", false, "", true},
        {"icotool.ico", false, ""},
        {"icotool4.ico", false, ""},
        {"icotool8.ico", false, ""},
        {"icotool24.ico", false, ""},
        {"icotool.cur", true, ""},
        {"icotool_png.cur", true, ""},
        {"xcursorgen_sizes.xcur", true, ""},
        {"xcursorgen_multiples.xcur", true, ""},
        {"xcursorgen_animated.xcur", true,
         "xcursorgen_animated.xcur: the first of 3 frames opened, the rest left"},
        {"frames.ani", true, "frames.ani: the first of 2 frames opened, the rest left"},
        {"atobm.xbm", true, ""},
        // ImageMagick writes an icon's directory, without a hot spot, for a .cur too.
        {"convert.cur", false, ""},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Made anew for each file, so no hot spot or note of the file before can pass for this
        // one's.
        SourceContent content{};
        std::string message;
        ASSERT_TRUE(OpenShapeFile(c.file, content, message)) << message;
        std::string expected = ArrowText();
        if (c.clearIsWhite) {
            // Without alpha a clear cell cannot be told from a white one, so white is what must be
            // read there.
            std::replace(expected.begin(), expected.end(), '.', 'W');
        }
        EXPECT_EQ(Drawn(CellsOf(content)), expected);
        EXPECT_EQ(content.hasHotSpot, c.hasHotSpot);
        if (c.hasHotSpot) {
            EXPECT_EQ(content.hotX, 3);
            EXPECT_EQ(content.hotY, 5);
        }
        EXPECT_EQ(content.note, c.note);
        EXPECT_TRUE(content.cursorFile);
        // The name is cut at its last dot: xcursorgen_sizes.xcur gives xcursorgen_sizes.
        EXPECT_EQ(content.baseName, std::string(c.file).substr(0, std::string(c.file).rfind('.')));
    }
}

// Every cell colour in every place a pixel of a larger size can land, and a hot spot off the
// top-left corner.
void PaintAllColours() {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            // Swapping columns and rows changes the pattern, so a transposed image shows: cell (1,
            // 0) gets 3 and cell (0, 1) gets 5 % 4 = 1.
            CellGrid[CellIndex(col, row)] =
                static_cast<CellColor>((col * 3 + row * 5 + col * row) % 4);
        }
    }
    HotSpotSet = true;
    // Column and row differ, so exchanged coordinates show as well.
    HotSpotCol = 11;
    HotSpotRow = 6;
}

TEST_F(CursorFiles, EveryExportAtEverySizeOpensToTheSameShape) {
    PaintAllColours();
    // A copy of the painted cells, taken before any export, is what the opened files are measured
    // against.
    Cells written{};
    std::copy(std::begin(CellGrid), std::end(CellGrid), written.cells);
    int opened = 0;
    for (const CursorFormatInfo& format : CursorFormats()) {
        if (format.format == CursorFormat::Theme) {
            continue; // an archive of Xcursor files, no cursor file itself
        }
        Cells expected = written;
        for (CellColor& cell : expected.cells) {
            // A format that cannot hold inverting cells is expected to give them back as black;
            // the other colours must survive in each format.
            cell = cell == Invert && !format.keepsInvert ? Black : cell;
        }
        for (const int size : format.sizes) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(size));
            const std::string path = "shape" + std::to_string(size) + std::string(format.extension);
            // One size per file, so the reader has no 16-pixel image to prefer and must bring the
            // larger one back to the grid.
            ASSERT_TRUE(WriteCursorFiles(EditorShape(), path, format, {size}).written);
            SourceContent content{};
            std::string message;
            ASSERT_TRUE(OpenShapeFile(path, content, message)) << message;
            EXPECT_EQ(Drawn(CellsOf(content)), Drawn(expected));
            EXPECT_EQ(content.note, "");
            // A PNG has no hot spot; the CSS line the export prints carries it.
            EXPECT_EQ(content.hasHotSpot, format.format != CursorFormat::Png);
            if (content.hasHotSpot) {
                EXPECT_EQ(content.hotX, 11);
                EXPECT_EQ(content.hotY, 6);
            }
            ++opened;
        }
    }
    // Shows that the loops really ran. A format or size added to the export, or taken away,
    // changes this number.
    EXPECT_EQ(opened, 20);
    // All sizes in one file: the 16-pixel image is the one read.
    ASSERT_TRUE(WriteCursorFiles(EditorShape(), "all.cur", *CursorFormatNamed("cur"), {16, 32, 128})
                    .written);
    SourceContent content{};
    std::string message;
    ASSERT_TRUE(OpenShapeFile("all.cur", content, message)) << message;
    // Compared with the cells as painted, not with a blackened copy, because a .cur keeps the
    // inverting ones.
    EXPECT_EQ(Drawn(CellsOf(content)), Drawn(written));
}

TEST_F(CursorFiles, AnImageThatDoesNotFitTheGridSaysHowManyCellsItApproximated) {
    PaintAllColours();
    // At 32 pixels a cell is a 2 x 2 block of one colour, which fits the grid exactly and so
    // leaves no note.
    std::string png = PngFileBytes(EditorShape(), 32);
    SourceContent content{};
    std::string message;
    ASSERT_TRUE(ReadShapeBytes(png, "whole.png", {}, content, message)) << message;
    EXPECT_EQ(content.note, "");

    // One pixel of a 2 x 2 block changed: that cell alone is approximated.
    std::fill(std::begin(CellGrid), std::end(CellGrid), Black);
    std::string xcursor = XcursorFileBytes(EditorShape(), {32});
    // Where the first pixel starts in an Xcursor file with one image: 16 bytes of file header, 12
    // for the single table entry and 36 of image header, 64 in all.
    const size_t pixels = 16 + 12 + 36;
    // Four bytes are one pixel, here the top left one of the first cell's block. The block is no
    // longer of one colour, so the cell counts as approximated.
    xcursor.replace(pixels, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    ASSERT_TRUE(ReadShapeBytes(xcursor, "one.xcursor", {}, content, message)) << message;
    EXPECT_EQ(content.note, "one.xcursor: 1 of 256 cells approximated from the 32 x 32 image");
    EXPECT_EQ(CellsOf(content).cells[0], Black) << "the pixel at the cell's centre";

    // Half-clear and grey pixels are approximated too.
    xcursor = XcursorFileBytes(EditorShape(), {16});
    // Bytes run blue, green, red, alpha, with the colour already multiplied by alpha. The first
    // pixel is 0x70 at alpha 0x80, or 112 x 255 / 128 = 223 undone, a light grey; the second is
    // 112 at full alpha, a dark one. At size 16 each is a whole cell.
    xcursor.replace(pixels, 8, std::string("\x70\x70\x70\x80\x70\x70\x70\xFF", 8));
    ASSERT_TRUE(ReadShapeBytes(xcursor, "grey.xcursor", {}, content, message)) << message;
    EXPECT_EQ(content.note, "grey.xcursor: 2 of 256 cells approximated from the 16 x 16 image");
    EXPECT_EQ(CellsOf(content).cells[CellIndex(0, 0)], White) << "half-clear light grey";
    EXPECT_EQ(CellsOf(content).cells[CellIndex(1, 0)], Black) << "opaque dark grey";

    // The bitmap program's 30 x 30 arrow is sampled.
    ASSERT_TRUE(OpenShapeFile("/usr/include/X11/bitmaps/Up", content, message)) << message;
    // The bitmap belongs to the system's X11 files, which must be installed for this test. The
    // number of cells is left open, and the note is checked at its two ends.
    EXPECT_TRUE(content.note.starts_with("/usr/include/X11/bitmaps/Up: "));
    EXPECT_TRUE(content.note.ends_with(" of 256 cells approximated from the 30 x 30 image"));
}

// The bytes are a std::string because the files hold zero bytes, which would end a plain C string.
struct BrokenCase {
    const char* name;
    std::string bytes;
    const char* reason; // after "FILE: "
};

// Overwrites as many bytes as it puts in, so the offsets of everything after them stay as they
// were and a case breaks one field alone. Replacements holding zero bytes need their length given,
// or they would end at the first zero.
std::string Patched(std::string bytes, size_t at, std::string_view with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

std::vector<BrokenCase> BrokenCases() {
    // The export reads the grid, so it has to be painted before the files below are made.
    PaintAllColours();
    // The image takes 304 bytes, the number in the reasons below: a 40-byte header, 8 bytes for
    // two colours and two 1-bit planes of 128 bytes each. The hot spot's row is 6 x 2 = 12 at this
    // size.
    const std::string cur = CurFileBytes(EditorShape(), {32});
    const std::string xcursor = XcursorFileBytes(EditorShape(), {16});
    const std::string png = PngFileBytes(EditorShape(), 16);
    const std::string xbm = XbmFileText(EditorShape(), "arrow", false);
    const std::string sdl = SdlHeaderText(EditorShape(), "arrow");
    // An animated cursor's header with no frames, and one with its header chunk cut short.
    const std::string ani = std::string("RIFF\x30\x00\x00\x00"
                                        "ACON"
                                        "anih\x24\x00\x00\x00",
                                        20) +
                            std::string(32, '\0') + std::string("\x01\x00\x00\x00", 4);
    // The sizes agree with each other: 0x1C is 28, made of 4 bytes for ACON, 8 for the chunk's
    // header and 16 of data. What is left to refuse is the anih chunk itself, with 16 bytes
    // instead of 36.
    const std::string aniCut = std::string("RIFF\x1C\x00\x00\x00"
                                           "ACON"
                                           "anih\x10\x00\x00\x00",
                                           20) +
                               std::string(16, '\0');
    // Offsets: a .cur's directory entry at 6, its bitmap header at 22; an Xcursor's table at
    // 16 and its chunk at 28.
    return {
        {"CurWider", Patched(cur, 22 + 4, std::string("\x2C\x01\x00\x00", 4)),
         "image 1: image of 300 x 32 pixels (at most 256 x 256 are read)"},
        {"CurCount", Patched(cur, 4, std::string("\xE8\x03", 2)),
         "1000 images in the directory (1 to 256 are read)"},
        {"CurNoImages", Patched(cur, 4, std::string("\x00\x00", 2)),
         "0 images in the directory (1 to 256 are read)"},
        {"CurOffsetPastTheEnd", Patched(cur, 6 + 12, std::string("\x00\x00\x01\x00", 4)),
         "image 1 of 304 bytes at 65536 past the file's end"},
        {"CurHugeSize", Patched(cur, 6 + 8, std::string("\xFF\xFF\xFF\xFF", 4)),
         "image 1 of 4294967295 bytes at 22 past the file's end"},
        {"CurCut", cur.substr(0, 200), "image 1 of 304 bytes at 22 past the file's end"},
        {"CurDirectoryCut", cur.substr(0, 10), "directory of 1 images cut short"},
        {"CurBits", Patched(cur, 22 + 14, std::string("\x02\x00", 2)),
         "image 1: 2-bit bitmap (1, 4, 8, 24 and 32 bits are read)"},
        {"CurHotSpotOff", Patched(cur, 6 + 4, std::string("\x40\x00", 2)),
         "image 1: hot spot (64, 12) off the 32 x 32 image"},
        {"XcursorEntries", Patched(xcursor, 12, std::string("\xA0\x86\x01\x00", 4)),
         "100000 table entries (at most 1024 are read)"},
        {"XcursorTableCut", Patched(xcursor, 12, std::string("\x00\x04\x00\x00", 4)),
         "table of 1024 entries past the file's end"},
        {"XcursorHuge", Patched(xcursor, 28 + 16, std::string("\xFF\xFF\xFF\x7F", 4)),
         "image of 2147483647 x 16 pixels (at most 256 x 256 are read)"},
        {"XcursorChunkPastTheEnd", Patched(xcursor, 16 + 8, std::string("\x00\x00\x00\x10", 4)),
         "image chunk at 268435456 past the file's end"},
        {"XcursorPixelsCut", xcursor.substr(0, 500),
         "pixels of the 16 x 16 image past the file's end"},
        {"XcursorOverTheLimit", xcursor + std::string(MaxShapeFileBytes, '\0'),
         "too large for a cursor file (over 16777216 bytes)"},
        {"XcursorHotSpotOff", Patched(xcursor, 28 + 24, std::string("\x11\x00\x00\x00", 4)),
         "hot spot (17, 6) off the 16 x 16 image"},
        {"PngCut", png.substr(0, 40), "PNG: read beyond end of data"},
        {"XbmHuge", std::string(xbm).replace(xbm.find("16"), 2, "999"),
         "image of 999 x 16 pixels (at most 256 x 256 are read)"},
        {"XbmShort", xbm.substr(0, xbm.rfind(',')) + "};\n", "\"_bits\" array of 31 bytes, not 32"},
        {"XbmNotAByte", Patched(xbm, xbm.find("0x"), "0x1FF"),
         "\"_bits\" array: expected a byte after 0 bytes"},
        {"SdlShort", Patched(sdl, sdl.find("_mask[32] = {\n") + 14, "}; "),
         "\"_mask\" array of 0 bytes, not 32"},
        {"AniSizePastTheEnd", Patched(ani, 4, std::string("\x00\x00\x00\x01", 4)),
         "RIFF size 16777216 past the file's end"},
        {"AniNoFrames", ani, "no frame in the animated cursor"},
        {"AniRawFrames", Patched(ani, 52, std::string("\x00", 1)),
         "frames stored as raw bitmaps, not icons"},
        {"AniHeaderCut", aniCut, "\"anih\" header cut short"},
        {"AniChunkPastTheEnd", Patched(ani, 16, std::string("\x40\x00\x00\x00", 4)),
         "chunk at 0 past the file's end"},
    };
}

TEST_F(CursorFiles, BrokenFilesAreRefusedInOneLineWithTheReason) {
    for (const BrokenCase& c : BrokenCases()) {
        SCOPED_TRACE(c.name);
        SourceContent content{};
        std::string message;
        // One made-up name serves for all formats, so the format must be told from the bytes and
        // not from the extension. The name appears in the message alone, folder included.
        EXPECT_FALSE(ReadShapeBytes(c.bytes, "dir/BROKEN.x", {}, content, message));
        // Compares the whole message, so a second line or a different reason fails too.
        EXPECT_EQ(message, std::string("dir/BROKEN.x: ") + c.reason);
    }
}

TEST_F(CursorFiles, AnXbmMaskBesideItHidesPixelsAndOneThatCannotBeReadRefusesIt) {
    PaintAllColours();
    // The export writes two files, shape.xbm and shape_mask.xbm beside it.
    ASSERT_TRUE(
        WriteCursorFiles(EditorShape(), "shape.xbm", *CursorFormatNamed("xbm"), {16}).written);
    const std::string bits = ReadFile("shape.xbm");
    SourceContent content{};
    std::string message;
    // The empty argument means no mask is given. The painted grid has clear cells, but the picture
    // file alone cannot tell them apart, so none may come out clear.
    ASSERT_TRUE(ReadShapeBytes(bits, "alone.xbm", {}, content, message)) << message;
    for (const CellColor cell : CellsOf(content).cells) {
        EXPECT_NE(cell, Transp) << "without a mask every pixel shows";
    }
    std::filesystem::remove("shape_mask.xbm");
    // A folder in the mask's place exists but cannot be read as a file, whatever rights the user
    // running the tests has. The real mask is removed first because the folder takes its name.
    std::filesystem::create_directory("shape_mask.xbm");
    // A mask that is there but unreadable refuses the whole file instead of opening it with all
    // pixels showing, and the message names the mask, not the picture.
    EXPECT_FALSE(OpenShapeFile("shape.xbm", content, message));
    EXPECT_EQ(message, "shape_mask.xbm: Is a directory");
}

} // namespace
