// A cross-shaped pointer made by hand in the window, from the first drag to the programs of today
// that load it: painted with left drags, its hot spot set at the crossing with a right click,
// saved, the editor closed and started again with the file, which shows the cross and the mark;
// then --export writes each format at every size, and each consumer (cursor_consumers.h) shows
// exactly that pointer with its click point at the crossing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/scratch_directory.h"
#include "cursor_consumers.h"
#include "editor_in_window.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int Centre = 7;
constexpr uint32_t WindowLightRed = 0xFF5555;
const std::vector<int> AllSizes = {16, 32, 48, 64, 96, 128};

bool OnCross(int col, int row) {
    return col == Centre || row == Centre;
}

// The cross as the test means it, on CellGrid for the writer and the consumers' expectations.
void MeanTheCross() {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            CellGrid[CellIndex(col, row)] = OnCross(col, row) ? Black : Transp;
        }
    }
    HotSpotSet = true;
    HotSpotCol = Centre;
    HotSpotRow = Centre;
    BuildMasks();
    SourceName = ToShortString("CURSOR");
}

// What Save writes for it in Pascal, the language the editor starts with.
std::string PascalFileOfTheCross() {
    const ScratchWorkingDirectory scratch("cross-pascal");
    if (!scratch.Entered()) {
        return {};
    }
    WritePascalSource(EditorShape(), "CURSOR.PAS");
    std::ifstream in("CURSOR.PAS", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HandMadeCross : public EditorInWindow {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingConsumer(); !missing.empty()) {
            GTEST_SKIP() << missing << " is not installed (make test installs it)";
        }
        EditorInWindow::SetUp();
        MeanTheCross();
    }

    void TearDown() override {
        HotSpotSet = false;
        EditorInWindow::TearDown();
    }

    std::vector<std::pair<int, int>> Line(bool across) const {
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < 16; ++i) {
            cells.push_back(across ? CellCentre(i, Centre) : CellCentre(Centre, i));
        }
        return cells;
    }

    // The first cell that does not show the cross, the crossing its mark, or whose pixel in the
    // life-size view does not show the cross without it; empty when all do.
    std::string Unlike(const Screenshot& shot) const {
        for (int col = 0; col < 16; ++col) {
            for (int row = 0; row < 16; ++row) {
                const uint32_t cell = OnCross(col, row) ? WindowBlack : WindowLightGrey;
                const uint32_t centre = col == Centre && row == Centre ? WindowLightRed : cell;
                const uint32_t grid = Colour(shot, CellCentre(col, row));
                const uint32_t life = Colour(shot, {269 + col, 36 + row});
                if (grid != centre || life != cell) {
                    std::ostringstream text;
                    text << "cell " << col << "," << row << std::hex << ": " << grid << " and "
                         << life;
                    return text.str();
                }
            }
        }
        return {};
    }

    // Polls until the window shows the cross; the last difference seen otherwise.
    std::string WaitForTheCross() {
        std::string unlike = "no screenshot";
        WaitUntilShown([&](const Screenshot& shot) {
            unlike = Unlike(shot);
            return unlike.empty();
        });
        return unlike;
    }

    void EndsWithZero() {
        const std::optional<int> code = editor_->WaitForExit();
        ASSERT_TRUE(code.has_value()) << "the editor did not end";
        EXPECT_EQ(*code, 0);
    }

    // --export FORMAT with every size the format has, onto name in the work directory.
    std::string Export(const std::string& format, const std::vector<int>& sizes,
                       const std::string& name) {
        std::vector<std::string> command = {EDITOR_PATH, "--export", format};
        for (const int size : sizes) {
            command.insert(command.end(), {"--size", std::to_string(size)});
        }
        command.insert(command.end(), {"--output", InWork(name), InWork("CURSOR.PAS")});
        const ToolResult run = RunTool(command);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return InWork(name);
    }
};

TEST_F(HandMadeCross, PaintedSavedReopenedAndExportedIsThatPointerInEveryConsumer) {
    ASSERT_TRUE(DragThrough(window_, Line(false)));
    ASSERT_TRUE(DragThrough(window_, Line(true)));
    ASSERT_TRUE(
        ClickAt(window_, CellCentre(Centre, Centre).first, CellCentre(Centre, Centre).second, 3));
    ASSERT_TRUE(MovePointerTo(window_, 300, 110));
    ASSERT_EQ(WaitForTheCross(), "") << "the painted cross and its mark never showed";

    ASSERT_TRUE(ClickAt(window_, SaveButton.first, SaveButton.second));
    const std::string expected = PascalFileOfTheCross();
    ASSERT_FALSE(expected.empty());
    const std::optional<std::string> saved = WaitForFile(InWork("CURSOR.PAS"), expected.size());
    ASSERT_TRUE(saved) << "CURSOR.PAS was not written";
    EXPECT_EQ(*saved, expected);
    ASSERT_TRUE(ClickAt(window_, ExitButton.first, ExitButton.second));
    EndsWithZero();

    editor_ = std::make_unique<RunningProgram>(EDITOR_PATH, work_.Path(), server_->Display(),
                                               std::vector<std::string>{"CURSOR.PAS"});
    const std::optional<EditorWindow> reopened = FindEditorWindow(server_->Display(), 30s);
    ASSERT_TRUE(reopened) << editor_->StandardError();
    window_ = *reopened;
    ASSERT_TRUE(WaitForFirstFrame());
    ASSERT_TRUE(MovePointerTo(window_, 300, 110));
    EXPECT_EQ(WaitForTheCross(), "") << "the reopened file does not show the cross and its mark";
    ASSERT_TRUE(RequestClose(window_));
    EndsWithZero();

    {
        SCOPED_TRACE("xcursor");
        ExpectXcursorShowsTheShape(*server_, Export("xcursor", AllSizes, "cross.xcursor"),
                                   AllSizes);
    }
    {
        SCOPED_TRACE("xbm");
        ExpectXsetrootShowsTheShape(*server_, Export("xbm", {}, "cross.xbm"),
                                    InWork("cross_mask.xbm"));
    }
    {
        SCOPED_TRACE("sdl");
        ExpectSdlShowsTheShape(*server_, Export("sdl", {}, "cross.h"), "cross", InWork(""));
    }
    {
        SCOPED_TRACE("cur");
        const std::filesystem::path images = InWork("images");
        std::filesystem::create_directory(images);
        ExpectIcotoolShowsTheShape(Export("cur", AllSizes, "cross.cur"), AllSizes, images.string());
    }
    for (const int size : AllSizes) {
        SCOPED_TRACE("png " + std::to_string(size));
        ExpectLibpngShowsTheShape(Export("png", {size}, "cross.png"), size);
    }
}

} // namespace
