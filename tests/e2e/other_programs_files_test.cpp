// Cursor files that other programs made of the README's arrow (xcursorgen, icotool, ImageMagick,
// Pillow, atobm; tests/import/make_other_programs_files.sh): each opens in the real window to the
// arrow, on the grid and at life size, and --export turns each into an Xcursor file that libXcursor
// loads and XFixes shows as the arrow with the file's hot spot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/arrow_grid.h"
#include "../support/scratch_directory.h"
#include "arrow_shape.h"
#include "cursor_consumers.h"
#include "editor_in_window.h"
#include "model/editor_state.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

struct ProgramFile {
    const char* name;
    bool hasHotSpot;           // at the cell (3, 5)
    bool clearIsWhite = false; // the file has no alpha: the clear cells are white
};

// Each name must match a file the script leaves in files_, as the test opens and exports the files
// by these names.
constexpr ProgramFile Files[] = {
    {"pillow_grey_alpha.png", false},
    {"pillow_palette.png", false},
    {"pillow_png.ico", false},
    {"pillow_bmp.ico", false},
    {"convert.ico", false},
    {"convert_palette.png", false},
    {"convert_grey.png", false, true},
    {"convert.cur", false},
    {"icotool.ico", false},
    {"icotool4.ico", false},
    {"icotool8.ico", false},
    {"icotool24.ico", false},
    {"icotool.cur", true},
    {"icotool_png.cur", true},
    {"xcursorgen_sizes.xcur", true},
    {"xcursorgen_multiples.xcur", true},
    {"xcursorgen_animated.xcur", true},
    {"frames.ani", true},
    {"atobm.xbm", true},
};

// One editor window after another is worked in a single test: the files are made once in files_,
// apart from the work directory that takes the exports, and arguments_ picks the file for each
// restart.
class OtherProgramsFiles : public EditorInWindow {
  protected:
    void SetUp() override {
        for (const char* tool : {"xcursorgen", "icotool", "convert", "atobm"}) {
            // command -v is built into the shell, so it needs sh to run it; a non-zero exit means
            // the tool is not on the PATH, and the skip returns from SetUp before anything is
            // started.
            if (RunTool({"sh", "-c", std::string("command -v ") + tool}).exitCode != 0) {
                GTEST_SKIP() << tool << " is not installed (make test installs it)";
            }
        }
        if (const std::string missing = MissingConsumer(); !missing.empty()) {
            GTEST_SKIP() << missing << " is not installed (make test installs it)";
        }
        ASSERT_FALSE(files_.Path().empty());
        {
            // The script runs in the current directory and finds shape.txt there, so the block
            // keeps the change of directory to this step, ahead of the base class's SetUp.
            const EnteredDirectory entered(files_.Path());
            ASSERT_TRUE(entered.Entered());
            std::ofstream shape("shape.txt");
            for (const std::string_view row : ArrowShape) {
                shape << row << "\n";
            }
            // Closing flushes the rows to disk; the script is another process and could otherwise
            // read a short shape.txt.
            shape.close();
            const std::string script = SOURCE_ROOT "/tests/import/make_other_programs_files.sh";
            // The single quotes keep a source path with spaces as one word for the shell.
            ASSERT_EQ(std::system(("'" + script + "' >programs.log 2>&1").c_str()), 0)
                << "the other programs could not make their files";
        }
        EditorInWindow::SetUp();
    }

    // Still empty when SetUp runs, so a file is named only once the test fills arguments_ before a
    // restart.
    std::vector<std::string> Arguments() const override { return arguments_; }

    std::string FileNamed(const char* name) const { return (files_.Path() / name).string(); }

    const ScratchDirectory files_{"other-programs"};
    std::vector<std::string> arguments_;
};

TEST_F(OtherProgramsFiles, OpenInTheWindowAsTheArrowAndExportForLibXcursor) {
    for (const ProgramFile& file : Files) {
        SCOPED_TRACE(file.name);
        arguments_ = {FileNamed(file.name)};
        // A fatal failure inside RestartEditor returns only from that function; this ends the test
        // too, rather than going on with a stale window.
        ASSERT_NO_FATAL_FAILURE(RestartEditor());
        ASSERT_TRUE(MovePointerTo(window_, 300, 110));
        const auto arrowColour = [&file](int col, int row) {
            const char cell = ArrowShape[row][col];
            // K is tested first, so with clearIsWhite the black cells stay black while both W and
            // the clear cells are expected white.
            return cell == 'K'                        ? WindowBlack
                   : cell == 'W' || file.clearIsWhite ? WindowWhite
                                                      : WindowLightGrey;
        };
        // Columns and rows run from 0 to 15, so -1, -1 matches no cell and no mark is expected.
        const std::pair<int, int> hotSpot = file.hasHotSpot ? std::pair{3, 5} : std::pair{-1, -1};
        const std::vector<std::string> unlike = CellsStillUnlike(arrowColour, hotSpot);
        // The streamed text is evaluated only on failure, so front() is never called on an empty
        // list.
        EXPECT_TRUE(unlike.empty())
            << unlike.size() << " cells unlike the arrow, first " << unlike.front();

        if (file.clearIsWhite) {
            continue; // the shape is not the arrow libXcursor is compared with
        }
        const std::string output = InWork("converted.xcursor");
        const ToolResult run = RunTool({EDITOR_PATH, "--export", "xcursor", "--size", "16",
                                        "--size", "32", "--output", output, FileNamed(file.name)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The consumer check takes its expected pointer from the model's globals in this process,
        // which the editor and the export, being separate processes, do not touch.
        PaintArrow();
        HotSpotSet = file.hasHotSpot;
        HotSpotCol = 3;
        HotSpotRow = 5;
        ExpectXcursorShowsTheShape(*server_, output, {16, 32});
    }
    // The global outlives the fixture, and the last file leaves it true for whatever test runs
    // next in this process.
    HotSpotSet = false;
}

} // namespace
