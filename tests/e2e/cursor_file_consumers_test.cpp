// The cursor files --export writes, taken by the programs that really use them (cursor_consumers.h)
// for a cross with its hot spot where the bars meet and for the README's arrow without one, at
// every size each format has.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "../support/arrow_grid.h"
#include "../support/editor_shape.h"
#include "../support/scratch_directory.h"
#include "cursor_consumers.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "x_session.h"

namespace {

// Each test body runs once per entry in Shapes. SetUp paints the shape into the editor's global
// grid and hot spot and saves it as SHAPE.C, Export runs the editor's command line on that file,
// and a check from cursor_consumers.h compares what the outside program shows with the shape. The
// painted globals must therefore stay untouched until the check is done.
const std::vector<int> AllSizes = {16, 32, 48, 64, 96, 128};

// A black cross with a white rim and Invert corners, its hot spot where the bars meet.
void PaintCross() {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const bool bar = col == 7 || row == 7;
            const bool rim = col == 6 || col == 8 || row == 6 || row == 8;
            const bool corner = (col < 2 || col > 13) && (row < 2 || row > 13);
            // The order of the choices settles overlaps: (7, 6) lies on both a bar and the rim and
            // becomes Black. The corners are 2 by 2 blocks, columns and rows 0, 1, 14 and 15, so
            // they meet neither.
            CellGrid[CellIndex(col, row)] = bar ? Black : rim ? White : corner ? Invert : Transp;
        }
    }
    HotSpotSet = true;
    HotSpotCol = 7;
    HotSpotRow = 7;
}

// The README's arrow, with no hot spot: 0, 0.
void PaintArrowAtTopLeft() {
    PaintArrow();
    HotSpotSet = false;
}

struct PaintedShape {
    const char* name;
    void (*paint)();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaintedShape; without it a failure prints the struct's raw bytes.
void PrintTo(const PaintedShape& shape, std::ostream* out) {
    *out << shape.name;
}

const PaintedShape Shapes[] = {{"Cross", PaintCross}, {"Arrow", PaintArrowAtTopLeft}};

class CursorFileConsumers : public testing::TestWithParam<PaintedShape> {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingConsumer(); !missing.empty()) {
            GTEST_SKIP() << missing << " is not installed (make test installs it)";
        }
        ASSERT_FALSE(dir_.empty());
        GetParam().paint();
        // The shape is saved under a bare file name, so dir_ must be the working directory by
        // then; Export reads it back by its full path.
        const EnteredDirectory entered(dir_);
        ASSERT_TRUE(entered.Entered());
        WriteCSource(EditorShape(), "SHAPE.C");
        ASSERT_TRUE(server_.Running());
    }

    // The flag is global and outlives the fixture, so it is cleared even after a skipped test.
    void TearDown() override { HotSpotSet = false; }

    // cursor-editor --export with the arguments given, onto the file output in the directory.
    std::string Export(const std::vector<std::string>& arguments, const std::string& output) {
        std::vector<std::string> command = {EDITOR_PATH, "--export"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.insert(command.end(), {"--output", dir_ + "/" + output, dir_ + "/SHAPE.C"});
        const ToolResult run = RunTool(command);
        // ASSERT cannot be used in a function that returns a value, so after a failed export the
        // test goes on with the path.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return dir_ + "/" + output;
    }

    static std::vector<std::string> AllSizesAfter(const std::string& format) {
        std::vector<std::string> arguments = {format};
        // Each size gets its own option: "xcursor" gives xcursor --size 16 --size 32 and so on, 13
        // arguments in all.
        for (const int size : AllSizes) {
            arguments.insert(arguments.end(), {"--size", std::to_string(size)});
        }
        return arguments;
    }

    const ScratchDirectory scratch_{"consumers"};
    // Built from scratch_, so it must be declared after it.
    const std::string dir_ = scratch_.Path().string();
    XServer server_;
};

TEST_P(CursorFileConsumers, LibXcursorLoadsEverySizeAndXFixesShowsIt) {
    ExpectXcursorShowsTheShape(server_, Export(AllSizesAfter("xcursor"), "shape.xcursor"),
                               AllSizes);
}

TEST_P(CursorFileConsumers, XsetrootTakesTheBitmapPairAndXFixesShowsIt) {
    const std::string bitmap = Export({"xbm"}, "shape.xbm");
    // The export names just shape.xbm; the mask has to appear beside it.
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/shape_mask.xbm"));
    ExpectXsetrootShowsTheShape(server_, bitmap, dir_ + "/shape_mask.xbm");
}

TEST_P(CursorFileConsumers, AnSdlProgramSetsThePointerFromTheHeaderAndXFixesShowsIt) {
    ExpectSdlShowsTheShape(server_, Export({"sdl"}, "shape.h"), "shape", dir_);
}

TEST_P(CursorFileConsumers, IcotoolListsAndExtractsEveryImageWithItsHotSpot) {
    const std::string file = Export(AllSizesAfter("cur"), "shape.cur");
    std::filesystem::create_directory(dir_ + "/images");
    ExpectIcotoolShowsTheShape(file, AllSizes, dir_ + "/images");
}

TEST_P(CursorFileConsumers, LibpngReadsThePngAtEverySizeAndItsDouble) {
    for (const int size : AllSizes) {
        SCOPED_TRACE(size);
        // Every pass overwrites shape.png, so it is checked before the next export.
        ExpectLibpngShowsTheShape(Export({"png", "--size", std::to_string(size)}, "shape.png"),
                                  size);
    }
    // By default 1x and 2x, the second beside the first.
    ExpectLibpngShowsTheShape(Export({"png"}, "pair.png"), 32);
    ExpectLibpngShowsTheShape(dir_ + "/pair@2x.png", 64);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CursorFileConsumers, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<PaintedShape>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold no spaces.
                             return std::string(info.param.name);
                         });

} // namespace
