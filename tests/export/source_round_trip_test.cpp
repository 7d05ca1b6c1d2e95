// Saving and opening as a round trip, for random shapes, names and hot spots (or none) in every
// language: the opened
// file gives the saved grid, language and name, and saving what was opened writes the same
// bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "export/source_writers.h"
#include "import/open_source.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

// The test paints a random shape, saves it with write, opens the file and saves the opened content
// again. language picks the extension and is what the opened file must report, so it has to name
// the language that write produces.
struct WriterCase {
    const char* name;
    uint8_t language;
    SourceWriter write;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

// A name the file-name field could make: 1 to 8 of its characters.
std::string RandomName(std::mt19937& random) {
    constexpr std::string_view Taken = "()-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_{}";
    std::string name(1 + random() % MaxNameLength, ' ');
    for (char& ch : name) {
        ch = Taken[random() % Taken.size()];
    }
    return name;
}

// Shapes of every kind: single colours, sparse ones on a Transp ground, and noise.
void PaintRandomShape(std::mt19937& random) {
    const unsigned kind = random() % 3;
    const auto ground = static_cast<CellColor>(random() % 4);
    for (CellColor& cell : CellGrid) {
        if (kind == 0) {
            cell = ground;
        } else if (kind == 1) {
            // About one cell in eight is drawn, and a quarter of those come out Transp again, so
            // some 24 of the 256 cells end up in another colour.
            cell = random() % 8 == 0 ? static_cast<CellColor>(random() % 4) : Transp;
        } else {
            cell = static_cast<CellColor>(random() % 4);
        }
    }
}

class RoundTrip : public ScratchDirTest, public testing::WithParamInterface<WriterCase> {};

TEST_P(RoundTrip, OpenGivesWhatWasSavedAndSavingItAgainTheSameBytes) {
    const WriterCase& writer = GetParam();
    // The seed is fixed for each language, so a failing shape comes back under the same number in
    // the next run.
    std::mt19937 random(1986 + writer.language);
    for (int shape = 0; shape < 200; ++shape) {
        PaintRandomShape(random);
        const std::string name = RandomName(random);
        SCOPED_TRACE("shape " + std::to_string(shape) + ", " + name);
        // CellGrid is overwritten further down, so the comparison needs its own copy.
        CellColor saved[256];
        std::copy(std::begin(CellGrid), std::end(CellGrid), saved);
        HotSpotSet = random() % 2 == 0;
        // The cell is drawn even when the hot spot is off, so HotSpotCol and HotSpotRow then hold
        // a position that must not open as a hot spot.
        HotSpotCol = static_cast<uint8_t>(random() % 16);
        HotSpotRow = static_cast<uint8_t>(random() % 16);
        const bool hotSpotSet = HotSpotSet;
        const uint8_t hotCol = HotSpotCol;
        const uint8_t hotRow = HotSpotRow;
        const std::string fileName = name + std::string(LanguageExtension(writer.language));
        writer.write(EditorShape(), fileName);
        const std::string written = ReadFile(fileName);
        // An empty text would also match an empty second one at the end.
        ASSERT_FALSE(written.empty());

        SourceContent content{};
        std::string message;
        ASSERT_TRUE(OpenSourceFile(fileName, content, message)) << message << "\n" << written;
        EXPECT_EQ(content.language, writer.language);
        EXPECT_EQ(content.baseName, name);
        EXPECT_EQ(content.hasHotSpot, hotSpotSet);
        if (hotSpotSet) {
            EXPECT_EQ(content.hotX, hotCol);
            EXPECT_EQ(content.hotY, hotRow);
        }
        // Cleared first, so that no saved colour left in the grid can stand in for one that
        // CellsFromMasks did not set.
        std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
        CellsFromMasks(content.masks, CellGrid);
        ASSERT_TRUE(std::equal(std::begin(saved), std::end(saved), std::begin(CellGrid)));

        // With the first file gone, the bytes read next can come only from the second write, which
        // takes its shape and name from content and not from the editor's grid.
        std::filesystem::remove(fileName);
        writer.write(ShapeOfContent(content),
                     content.baseName + std::string(LanguageExtension(writer.language)));
        EXPECT_EQ(ReadFile(fileName), written);
        // Random names can repeat, and a later shape then starts without an old file of that name.
        std::filesystem::remove(fileName);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RoundTrip,
                         testing::Values(WriterCase{"Pascal", LanguagePascal, WritePascalSource},
                                         WriterCase{"C", LanguageC, WriteCSource},
                                         WriterCase{"Fortran", LanguageFortran, WriteFortranSource},
                                         WriterCase{"Basic", LanguageBasic, WriteBasicSource}),
                         [](const testing::TestParamInfo<WriterCase>& info) {
                             // The generator must return a std::string, and name is a const char*.
                             return std::string(info.param.name);
                         });

} // namespace
