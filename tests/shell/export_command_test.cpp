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
#include "command_answer.h"
#include "editor_session.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "shell/command_line.h"

namespace {

std::set<std::string> FilesHere() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// ARROW.C with one cell of each colour but Transp, and the hot spot at (9, 4) when asked.
void SaveShape(bool withInvert, bool withHotSpot) {
    std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
    CellGrid[CellIndex(1, 1)] = Black;
    CellGrid[CellIndex(2, 1)] = White;
    CellGrid[CellIndex(3, 1)] = withInvert ? Invert : Black;
    HotSpotSet = withHotSpot;
    HotSpotCol = 9;
    HotSpotRow = 4;
    WriteCSource(EditorShape(), "ARROW.C");
    // What the export reads comes from the file alone.
    std::fill(std::begin(CellGrid), std::end(CellGrid), Black);
    HotSpotSet = false;
}

using ExportCommand = EditorSession;

TEST_F(ExportCommand, WritesEachFormatUnderFilesBaseNameAndTheFormatsExtension) {
    SaveShape(false, false);
    struct DefaultCase {
        const char* format;
        std::set<std::string> written;
    };
    const DefaultCase cases[] = {{"cur", {"ARROW.cur"}},
                                 {"xcursor", {"ARROW.xcursor"}},
                                 {"xbm", {"ARROW.xbm", "ARROW_mask.xbm"}},
                                 {"png", {"ARROW.png", "ARROW@2x.png"}},
                                 {"sdl", {"ARROW.h"}},
                                 {"theme", {"ARROW.tar"}}};
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.format);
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

TEST_F(ExportCommand, PngPrintsTheCssLineWithTheScaledHotSpot) {
    struct CssCase {
        bool hotSpot;
        std::vector<const char*> arguments;
        const char* line;
    };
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
    std::filesystem::create_directory("out");
    for (const CssCase& c : cases) {
        SaveShape(false, c.hotSpot);
        const Answer answer = RunCommand(c.arguments);
        EXPECT_EQ(answer.exitCode, 0) << answer.err;
        EXPECT_EQ(answer.out, c.line);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file("out/arrow.png"));
    EXPECT_FALSE(std::filesystem::exists("out/arrow@2x.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file("out/a b#?%\\\"'\x01\xC3\xA9@2x.png"));
}

TEST_F(ExportCommand, SaysOnceWhenAFormatWritesInvertBlack) {
    for (const bool withInvert : {false, true}) {
        SaveShape(withInvert, true);
        for (const char* format : {"cur", "xcursor", "xbm", "png", "sdl", "theme"}) {
            SCOPED_TRACE(std::string(format) + (withInvert ? " with Invert" : ""));
            const Answer answer = RunCommand({"--export", format, "ARROW.C"});
            EXPECT_EQ(answer.exitCode, 0);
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
    const std::vector<const char*> refused[] = {
        {"--export", "ico", "ARROW.C"},
        {"--export", "cur", "--size", "20", "ARROW.C"},
        {"--export", "png", "--size", "16", "--size", "48", "ARROW.C"},
        {"--export", "cur", "NONE.C"},
        {"--export", "cur", "folder.C"},
    };
    const std::set<std::string> before = FilesHere();
    for (const std::vector<const char*>& arguments : refused) {
        SCOPED_TRACE(arguments[1] + std::string(" ") + arguments[arguments.size() - 1]);
        const Answer answer = RunCommand(arguments);
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_EQ(answer.out, "");
        ASSERT_FALSE(answer.err.empty());
        EXPECT_EQ(answer.err.find('\n'), answer.err.size() - 1) << answer.err;
        EXPECT_EQ(FilesHere(), before);
    }
}

// The export reads the file into a shape of its own: the editor's grid, masks and hot spot stay
// as a fresh start has them, in every format.
TEST_F(ExportCommand, LeavesTheEditorsStateAsItWas) {
    SaveShape(true, true);
    for (const char* format : {"cur", "xcursor", "xbm", "png", "sdl", "theme"}) {
        SCOPED_TRACE(format);
        ResetEditorState();
        const Answer answer = RunCommand({"--export", format, "ARROW.C"});
        ASSERT_EQ(answer.exitCode, 0) << answer.err;
        for (int cell = 0; cell < 256; ++cell) {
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
    EXPECT_EQ(answer.exitCode, 1);
    EXPECT_EQ(saveLine, "Could not save no/such/folder.cur: No such file or directory\n");
}

} // namespace
