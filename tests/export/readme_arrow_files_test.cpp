// The four files that the README shows for the arrow of its screenshot open to that arrow.
#include <gtest/gtest.h>

#include <string>

#include "../support/readme_files.h"
#include "arrow_shape.h"
#include "import/source_reader.h"
#include "model/cursor_model.h"
#include "model/source_choice.h"

namespace {

// Each case pairs one file shown in the README with the language its text should be recognised as.
// The test pulls the file's text out of the README, parses it with ReadSourceText, unpacks the
// resulting masks into 256 cells and compares every cell with the letters of ArrowShape. Nothing
// is written to disk, so a mismatch lies in the README text, the reader or the shape table.
struct ShownCase {
    ReadmeFile file;
    uint8_t language;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its file.
void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.file.fileName;
}

class ReadmeArrowFile : public testing::TestWithParam<ShownCase> {};

TEST_P(ReadmeArrowFile, OpensToTheArrow) {
    const ShownCase& c = GetParam();
    const std::string text = ReadmeShownFile(c.file);
    ASSERT_FALSE(text.empty()) << "README.md shows no " << c.file.fileName;
    // The asserts stop the test before an unread content could be compared.
    SourceContent content{};
    std::string message;
    ASSERT_TRUE(ReadSourceText(text, c.file.fileName, content, message)) << message;
    EXPECT_EQ(content.language, c.language);
    EXPECT_EQ(content.baseName, "ARROW");
    CellColor cells[256];
    CellsFromMasks(content.masks, cells);
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const char ch = ArrowShape[row][col];
            // Letters other than K and W count as Transp, so an Invert cell in the README text
            // fails the test.
            const CellColor expected = ch == 'K' ? Black : ch == 'W' ? White : Transp;
            // The shape is indexed row first, the cells column first: row 2, col 1 is
            // ArrowShape[2][1] but cells[18].
            EXPECT_EQ(cells[col * 16 + row], expected) << "col " << col << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, ReadmeArrowFile,
                         testing::Values(ShownCase{ReadmeArrowFiles[0], LanguagePascal},
                                         ShownCase{ReadmeArrowFiles[1], LanguageC},
                                         ShownCase{ReadmeArrowFiles[2], LanguageFortran},
                                         ShownCase{ReadmeArrowFiles[3], LanguageBasic}),
                         [](const testing::TestParamInfo<ShownCase>& info) {
                             // The fence becomes part of the test name, so the four must differ
                             // and hold only letters, digits or underscores.
                             return std::string(info.param.file.fence);
                         });

} // namespace
