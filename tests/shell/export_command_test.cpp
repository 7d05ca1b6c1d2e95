// --export on a saved file, as the program answers it: the file written under the default name
// or the one given, the CSS line after a PNG, the note about Invert where a format has none, and
// for a bad format, size or file one line on standard error, exit code 2 and nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "command_answer.h"
#include "editor_session.h"
#include "export/cursor_files.h"
#include "export/source_writers.h"
#include "import/open_source.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "shell/command_line.h"

namespace {

// Runs the export command against files in a scratch directory and checks the exit code, what was
// printed and which files appeared. SaveShape draws a small shape in the editor's global grid and
// saves it as ARROW.C, then RunCommand is given that file or one made from it. FilesHere lists the
// names in the current directory, and comparing a list from before the command with one from after
// shows what was written. It is a set because directory order is unspecified, it does not look
// inside subfolders, and it sees names alone, so tests that care about content also compare bytes.
std::set<std::string> FilesHere() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// ARROW.C with one cell of each colour but Transp, and the hot spot at (9, 4) when asked.
void SaveShape(bool withInvert, bool withHotSpot) {
    // The grid is shared by the whole program, so it is cleared first and cells from an earlier
    // call cannot reach the file.
    std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
    CellGrid[CellIndex(1, 1)] = Black;
    CellGrid[CellIndex(2, 1)] = White;
    // Without Invert the third cell is black, the very colour that formats without an inverting
    // pixel give it, so both variants can share expectations.
    CellGrid[CellIndex(3, 1)] = withInvert ? Invert : Black;
    HotSpotSet = withHotSpot;
    // The position is filled in even when no hot spot is set, so an export that ignored the flag
    // would show 9 and 4 where 0 and 0 are expected.
    HotSpotCol = 9;
    HotSpotRow = 4;
    WriteCSource(EditorShape(), "ARROW.C");
    // What the export reads comes from the file alone.
    std::fill(std::begin(CellGrid), std::end(CellGrid), Black);
    // This goes with the black grid: an export that took the hot spot from the editor instead of
    // the file would lose it and fail the tests that expect (9, 4).
    HotSpotSet = false;
}

using ExportCommand = EditorSession;

TEST_F(ExportCommand, WritesEachFormatUnderFilesBaseNameAndTheFormatsExtension) {
    SaveShape(false, false);
    struct DefaultCase {
        const char* format;
        std::set<std::string> written;
    };
    // Xbm and png have two names because one export writes a pair: the bitmap with its mask, and
    // the image with its double-size version.
    const DefaultCase cases[] = {{"cur", {"ARROW.cur"}},
                                 {"xcursor", {"ARROW.xcursor"}},
                                 {"xbm", {"ARROW.xbm", "ARROW_mask.xbm"}},
                                 {"png", {"ARROW.png", "ARROW@2x.png"}},
                                 {"sdl", {"ARROW.h"}},
                                 {"theme", {"ARROW.tar"}}};
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.format);
        // Taken anew for each format, since files of the earlier formats stay in the directory. A
        // name counts as added only if it was not there before, so no two cases may share an
        // output name.
        const std::set<std::string> before = FilesHere();
        const Answer answer = RunCommand({"--export", c.format, "ARROW.C"});
        EXPECT_EQ(answer.exitCode, 0) << answer.err;
        EXPECT_EQ(answer.err, "");
        std::set<std::string> added;
        for (const std::string& name : FilesHere()) {
            if (before.count(name) == 0) {
                added.insert(name);
            }
        }
        EXPECT_EQ(added, c.written);
    }
}

// The shape is 16 cells wide, so the hot spot is multiplied by the size of the first image over
// 16. Cell (9, 4) gives 18 8 with the default sizes, 36 16 at size 64 (times 4) and 9 4 at size
// 16.
TEST_F(ExportCommand, PngPrintsTheCssLineWithTheScaledHotSpot) {
    struct CssCase {
        bool hotSpot;
        std::vector<const char*> arguments;
        const char* line;
    };
    // A single size gives the plain url with no image-set, as there is no second image to offer.
    // The folder in --output is left out of the url, and the last case puts bytes that need
    // encoding into both names.
    const CssCase cases[] = {
        {false,
         {"--export", "png", "ARROW.C"},
         "cursor: url(\"ARROW.png\") 0 0, auto; cursor: image-set(url(\"ARROW.png\") 1x, "
         "url(\"ARROW@2x.png\") 2x) 0 0, auto;\n"},
        {true,
         {"--export", "png", "ARROW.C"},
         "cursor: url(\"ARROW.png\") 18 8, auto; cursor: image-set(url(\"ARROW.png\") 1x, "
         "url(\"ARROW@2x.png\") 2x) 18 8, auto;\n"},
        {true,
         {"--export", "png", "--size", "64", "--output", "out/arrow.png", "ARROW.C"},
         "cursor: url(\"arrow.png\") 36 16, auto;\n"},
        {true,
         {"--export", "png", "--size", "16", "--size", "32", "--output",
          "out/a b#?%\\\"'\x01\xC3\xA9.png", "ARROW.C"},
         "cursor: url(\"a%20b%23%3F%25%5C%22%27%01%C3%A9.png\") 9 4, auto; cursor: "
         "image-set(url(\"a%20b%23%3F%25%5C%22%27%01%C3%A9.png\") 1x, "
         "url(\"a%20b%23%3F%25%5C%22%27%01%C3%A9@2x.png\") 2x) 9 4, auto;\n"},
    };
    // The export does not create missing folders, so the one used by --output has to exist first.
    std::filesystem::create_directory("out");
    for (const CssCase& c : cases) {
        // Saved again for each case because the hot spot has to come from ARROW.C itself.
        SaveShape(false, c.hotSpot);
        const Answer answer = RunCommand(c.arguments);
        EXPECT_EQ(answer.exitCode, 0) << answer.err;
        EXPECT_EQ(answer.out, c.line);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file("out/arrow.png"));
    // With one size there must be no second file, matching the line without image-set.
    EXPECT_FALSE(std::filesystem::exists("out/arrow@2x.png"));
    // The file on disk keeps the raw bytes of the name; the percent codes belong to the CSS line
    // alone.
    EXPECT_TRUE(std::filesystem::is_regular_file("out/a b#?%\\\"'\x01\xC3\xA9@2x.png"));
}

// The note is information and not a failure, so the exit code is 0 with or without it. A shape
// without Invert cells must give no note in any of the six formats.
TEST_F(ExportCommand, SaysOnceWhenAFormatWritesInvertBlack) {
    for (const bool withInvert : {false, true}) {
        SaveShape(withInvert, true);
        for (const char* format : {"cur", "xcursor", "xbm", "png", "sdl", "theme"}) {
            SCOPED_TRACE(std::string(format) + (withInvert ? " with Invert" : ""));
            const Answer answer = RunCommand({"--export", format, "ARROW.C"});
            EXPECT_EQ(answer.exitCode, 0);
            // These two can store an inverting pixel, so they stay silent even when the shape has
            // one.
            const bool keeps = std::string(format) == "cur" || std::string(format) == "sdl";
            EXPECT_EQ(answer.err, withInvert && !keeps
                                      ? "cursor-editor: " + std::string(format) +
                                            " has no inverting pixel: the Invert cells "
                                            "are black\n"
                                      : "");
        }
    }
}

TEST_F(ExportCommand, BadFormatSizeOrFileIsOneLineExitTwoAndWritesNothing) {
    SaveShape(true, true);
    std::filesystem::create_directory("folder.C");
    // The export makes its own cursor file for the cases below. An assertion is used because the
    // cut copy, the link and the saved bytes all depend on it.
    ASSERT_EQ(RunCommand({"--export", "cur", "--output", "WHOLE.cur", "ARROW.C"}).exitCode, 0);
    // The first 100 bytes keep the start of the file but not the whole image, so reading it has to
    // fail.
    WriteFile("CUT.cur", ReadFile("WHOLE.cur").substr(0, 100));
    std::filesystem::create_symlink("WHOLE.cur", "LINK.cur");
    const std::string whole = ReadFile("WHOLE.cur");
    // In order: an unknown format, a size not offered, a bad size after a good one, a missing
    // file, a folder with a source file's name, a cut cursor file, and two outputs that are the
    // input. WHOLE.cur exported as cur gets its own name by default, and LINK.cur leads back to it
    // through the link.
    const std::vector<const char*> refused[] = {
        {"--export", "ico", "ARROW.C"},
        {"--export", "cur", "--size", "20", "ARROW.C"},
        {"--export", "png", "--size", "16", "--size", "48", "ARROW.C"},
        {"--export", "cur", "NONE.C"},
        {"--export", "cur", "folder.C"},
        {"--export", "xbm", "CUT.cur"},
        {"--export", "cur", "WHOLE.cur"},
        {"--export", "xcursor", "--output", "LINK.cur", "WHOLE.cur"},
    };
    const std::set<std::string> before = FilesHere();
    for (const std::vector<const char*>& arguments : refused) {
        SCOPED_TRACE(arguments[1] + std::string(" ") + arguments[arguments.size() - 1]);
        const Answer answer = RunCommand(arguments);
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_EQ(answer.out, "");
        // This has to stop the test before the next check. For an empty string find gives npos and
        // size() - 1 wraps round to the same value, so the one-line check would pass with no
        // message at all.
        ASSERT_FALSE(answer.err.empty());
        // The first newline must also be the last character, which means exactly one finished
        // line.
        EXPECT_EQ(answer.err.find('\n'), answer.err.size() - 1) << answer.err;
        EXPECT_EQ(FilesHere(), before);
    }
    // The list of names cannot show that an existing file was overwritten, so its bytes are
    // compared as well.
    EXPECT_EQ(ReadFile("WHOLE.cur"), whole) << "a cursor file written over itself";
}

// Every cursor format the export writes is read back and written as every other: 25 pairs, each
// giving the cells of the first file less what either format loses. A theme is an archive of
// Xcursor files, written from any of them but no cursor file itself.
TEST_F(ExportCommand, ConvertsEachCursorFileToEachFormat) {
    SaveShape(true, true);
    std::filesystem::create_directory("to");
    for (const CursorFormatInfo& from : CursorFormats()) {
        if (from.format == CursorFormat::Theme) {
            continue;
        }
        const std::string fromPath = "ARROW" + std::string(from.extension);
        // data() is passed on as a C string, so the names in the format table must end in a null
        // character.
        ASSERT_EQ(RunCommand({"--export", from.name.data(), "ARROW.C"}).exitCode, 0);
        for (const CursorFormatInfo& to : CursorFormats()) {
            if (to.format == CursorFormat::Theme) {
                continue;
            }
            SCOPED_TRACE(fromPath + " to " + std::string(to.name));
            // The source format names the file and the target gives the extension, as in
            // to/png.cur, so no pair overwrites another. The separate folder also keeps a
            // conversion to the same format from having its input as its output.
            const std::string toPath = "to/" + std::string(from.name) + std::string(to.extension);
            const Answer answer = RunCommand(
                {"--export", to.name.data(), "--output", toPath.c_str(), fromPath.c_str()});
            EXPECT_EQ(answer.exitCode, 0) << answer.err;
            SourceContent content{};
            std::string message;
            ASSERT_TRUE(OpenShapeFile(toPath, content, message)) << message;
            CellColor cells[256];
            // An opened file holds masks, not cells, so they are turned back into colours before
            // comparing.
            CellsFromMasks(content.masks, cells);
            // Invert survives only if both steps can hold it: cur to sdl keeps it, while cur to
            // png or png to cur gives black.
            const bool keepsInvert = from.keepsInvert && to.keepsInvert;
            EXPECT_EQ(cells[CellIndex(1, 1)], Black);
            EXPECT_EQ(cells[CellIndex(2, 1)], White);
            EXPECT_EQ(cells[CellIndex(3, 1)], keepsInvert ? Invert : Black);
            EXPECT_EQ(cells[CellIndex(4, 1)], Transp);
            // A PNG has no hot spot; the others always write one, (0, 0) when none is set.
            EXPECT_EQ(content.hasHotSpot, to.format != CursorFormat::Png);
            // Once a PNG has dropped the hot spot, the next format cannot recover it and writes
            // (0, 0) in place of (9, 4).
            const bool keepsHotSpot = from.format != CursorFormat::Png;
            if (content.hasHotSpot) {
                EXPECT_EQ(content.hotX, keepsHotSpot ? 9 : 0);
                EXPECT_EQ(content.hotY, keepsHotSpot ? 4 : 0);
            }
        }
    }
}

TEST_F(ExportCommand, SaysHowManyCellsAnImageThatDoesNotFitGave) {
    // The input is a bitmap installed with the X11 headers, so this test depends on that file
    // being on the system. Its 30 x 30 pixels do not divide evenly into 16 x 16 cells, yet the
    // export succeeds and reports the loss on standard error.
    const Answer answer =
        RunCommand({"--export", "sdl", "--output", "up.h", "/usr/include/X11/bitmaps/Up"});
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_TRUE(answer.err.starts_with("/usr/include/X11/bitmaps/Up: ")) << answer.err;
    // The number of cells is left open; only the text around it is fixed.
    EXPECT_TRUE(answer.err.ends_with(" of 256 cells approximated from the 30 x 30 image\n"))
        << answer.err;
}

// The export reads the file into a shape of its own: the editor's grid, masks and hot spot stay
// as a fresh start has them, in every format.
TEST_F(ExportCommand, LeavesTheEditorsStateAsItWas) {
    SaveShape(true, true);
    for (const char* format : {"cur", "xcursor", "xbm", "png", "sdl", "theme"}) {
        SCOPED_TRACE(format);
        // SaveShape leaves a black grid, and a format that leaked state would spoil the check of
        // the next one, so the fresh state is restored before each export.
        ResetEditorState();
        const Answer answer = RunCommand({"--export", format, "ARROW.C"});
        ASSERT_EQ(answer.exitCode, 0) << answer.err;
        for (int cell = 0; cell < 256; ++cell) {
            // An assertion stops at the first wrong cell instead of reporting up to 256 of them.
            ASSERT_EQ(CellGrid[cell], Transp) << "cell " << cell;
        }
        for (int word = 0; word < 32; ++word) {
            ASSERT_EQ(CursorMasks[word], 0) << "word " << word;
        }
        EXPECT_FALSE(HotSpotSet);
        EXPECT_EQ(HotSpotCol, 0);
        EXPECT_EQ(HotSpotRow, 0);
        EXPECT_EQ(AsView(SourceName), "CURSOR");
        EXPECT_FALSE(FileNameAlert);
    }
}

TEST_F(ExportCommand, AFailedWriteIsSaveFailureLineAndExitOne) {
    SaveShape(false, false);
    // Save's line goes to the process's standard error.
    testing::internal::CaptureStderr();
    const Answer answer =
        RunCommand({"--export", "cur", "--output", "no/such/folder.cur", "ARROW.C"});
    const std::string saveLine = testing::internal::GetCapturedStderr();
    // Exit code 1 means the request was sound but writing failed; 2 is kept for requests that are
    // refused.
    EXPECT_EQ(answer.exitCode, 1);
    EXPECT_EQ(saveLine, "Could not save no/such/folder.cur: No such file or directory\n");
}

// The CSS line names the PNG so that a browser loads that very file: a byte that would end the
// path, start a query or fragment, or show as something else is %XX, and no control byte is
// ever written raw.
TEST_F(ExportCommand, TheCssLineEncodesWhatABrowserWouldNotLoadAsWritten) {
    struct UrlCase {
        const char* output;
        const char* url;
    };
    // Both halves of each row name the same file, first as given to --output and then as the url
    // must show it. The two bytes of an accented letter are encoded separately, and the [ after
    // the escape byte stays as it is.
    const UrlCase cases[] = {
        {"a#b.png", "a%23b.png"},
        {"why?.png", "why%3F.png"},
        {"100%.png", "100%25.png"},
        {"back\\slash.png", "back%5Cslash.png"},
        {"two words.png", "two%20words.png"},
        {"quote\".png", "quote%22.png"},
        {"bell\a\x1b[2J.png", "bell%07%1B[2J.png"},
        {"caf\xc3\xa9.png", "caf%C3%A9.png"},
        {"del\x7f.png", "del%7F.png"},
        {"plain-name_1.png", "plain-name_1.png"},
    };
    SaveShape(false, false);
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        const Answer answer = RunCommand({"--export", "png", "--output", c.output, "ARROW.C"});
        EXPECT_EQ(answer.exitCode, 0) << answer.err;
        const std::string url = c.url;
        const std::string doubled = url.substr(0, url.rfind('.')) + "@2x.png";
        EXPECT_EQ(answer.out, "cursor: url(\"" + url + "\") 0 0, auto; cursor: image-set(url(\"" +
                                  url + "\") 1x, url(\"" + doubled + "\") 2x) 0 0, auto;\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(c.output));
    }
}

TEST_F(ExportCommand, ACssLineThatCannotBeWrittenIsALineAndExitOne) {
    SaveShape(false, false);
    // The steps of a command are called one by one here, parse, open, answer, so that the output
    // stream can be chosen. The pointer array lives until the end of this statement, while the
    // strings it points to are literals and last.
    CommandLine command = ParseCommandLine(
        4, std::vector<const char*>{"cursor-editor", "--export", "png", "ARROW.C"}.data());
    OpenFileArgument(command);
    // On Linux this device accepts being opened but fails writes with "No space left on device".
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    // A short line can sit in the stream's buffer without an error, so the answer has to flush and
    // check it before returning. Finding out at fclose would be too late for the exit code.
    const int exitCode = AnswerCommandLine(command, full, err);
    std::fclose(full);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(ReadBack(err), "cursor-editor: write error: No space left on device\n");
}

// An output that is the file read, by its own name or another, is refused before anything is
// written: the shape the file holds stays.
TEST_F(ExportCommand, AnOutputThatIsTheInputFileIsRefusedWithExitTwo) {
    SaveShape(false, false);
    // The sdl format writes .h by default, so exporting arrow.h without --output aims at the input
    // itself.
    std::filesystem::copy_file("ARROW.C", "arrow.h");
    // A hard link and a symbolic link are the same file under another path, so comparing path
    // texts would not catch them.
    std::filesystem::create_hard_link("arrow.h", "other.png");
    std::filesystem::create_symlink("arrow.h", "link.cur");
    // These two bear the name of the second file of a pair, the mask and the double-size image,
    // which the command line never mentions.
    std::filesystem::copy_file("ARROW.C", "arrow_mask.xbm");
    std::filesystem::copy_file("ARROW.C", "arrow@2x.png");
    const std::string saved = ReadFile("arrow.h");
    struct SameCase {
        std::vector<const char*> arguments;
        const char* file;
    };
    // The message names the output that collides, not the input: other.png where arrow.h was read.
    // In the last two cases --output itself is harmless and the derived second name is the one
    // refused.
    const SameCase cases[] = {
        {{"--export", "sdl", "arrow.h"}, "arrow.h"},
        {{"--export", "png", "--output", "other.png", "arrow.h"}, "other.png"},
        {{"--export", "cur", "--output", "link.cur", "arrow.h"}, "link.cur"},
        {{"--export", "xbm", "--output", "arrow.xbm", "arrow_mask.xbm"}, "arrow_mask.xbm"},
        {{"--export", "png", "--output", "arrow.png", "arrow@2x.png"}, "arrow@2x.png"},
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::set<std::string> before = FilesHere();
        const Answer answer = RunCommand(c.arguments);
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, "cursor-editor: --export would write over the file it reads: " +
                                  std::string(c.file) + "\n");
        EXPECT_EQ(FilesHere(), before);
        // All three files are copies of ARROW.C, so one saved text serves for them all.
        EXPECT_EQ(ReadFile("arrow.h"), saved);
        EXPECT_EQ(ReadFile("arrow_mask.xbm"), saved);
        EXPECT_EQ(ReadFile("arrow@2x.png"), saved);
    }
}

// An X bitmap and its mask are replaced together or not at all: when the mask cannot be written,
// the bitmap keeps its old bytes and no temporary file stays.
TEST_F(ExportCommand, AnXbmPairIsWrittenWholeOrNotAtAll) {
    SaveShape(false, false);
    const std::string old = "an earlier bitmap\n";
    WriteFile("ARROW.xbm", old);
    // Three things that stand in the mask's way: a folder, a link to a device and a link to a
    // place that does not exist. The links must make the export fail too, not be followed or
    // replaced.
    const auto blockMask = [](int way) {
        // Clears the obstacle of the previous round, folder or link. A link is removed itself, its
        // target is not touched, and a missing name is no error.
        std::filesystem::remove_all("ARROW_mask.xbm");
        if (way == 0) {
            std::filesystem::create_directory("ARROW_mask.xbm");
        } else if (way == 1) {
            std::filesystem::create_symlink("/dev/null", "ARROW_mask.xbm");
        } else {
            std::filesystem::create_symlink("no/such/folder/mask.xbm", "ARROW_mask.xbm");
        }
    };
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        blockMask(way);
        const std::set<std::string> before = FilesHere();
        testing::internal::CaptureStderr();
        const Answer answer = RunCommand({"--export", "xbm", "ARROW.C"});
        const std::string saveLine = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer.exitCode, 1);
        // Only the start is compared, because the reason after the colon differs with the
        // obstacle.
        EXPECT_EQ(saveLine.rfind("Could not save ARROW_mask.xbm: ", 0), 0u) << saveLine;
        EXPECT_EQ(ReadFile("ARROW.xbm"), old);
        // An unchanged list shows that no temporary file was left and that the obstacle still
        // stands.
        EXPECT_EQ(FilesHere(), before);
    }
    // With the obstacle gone the same command succeeds, which shows that the mask alone held the
    // bitmap back.
    std::filesystem::remove_all("ARROW_mask.xbm");
    const Answer answer = RunCommand({"--export", "xbm", "ARROW.C"});
    EXPECT_EQ(answer.exitCode, 0) << answer.err;
    EXPECT_NE(ReadFile("ARROW.xbm"), old);
    EXPECT_TRUE(std::filesystem::is_regular_file("ARROW_mask.xbm"));
}

} // namespace
