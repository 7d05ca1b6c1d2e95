// The four files that the README shows for the arrow of its screenshot open to that arrow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "arrow_shape.h"
#include "export/source_reader.h"
#include "model/cursor_model.h"
#include "model/source_choice.h"

namespace {

std::string Readme() {
    std::ifstream in(std::filesystem::path(SOURCE_ROOT) / "README.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the code block that follows the file's name in the README.
std::string ShownFile(const std::string& readme, const std::string& fileName,
                      const std::string& fence) {
    const std::string opening = fileName + "\n\n```" + fence + "\n";
    const size_t start = readme.find(opening);
    if (start == std::string::npos) {
        return {};
    }
    const size_t text = start + opening.size();
    return readme.substr(text, readme.find("```\n", text) - text);
}

struct ShownCase {
    const char* fileName;
    const char* fence;
    uint8_t language;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.fileName;
}

class ReadmeArrowFile : public testing::TestWithParam<ShownCase> {};

TEST_P(ReadmeArrowFile, OpensToTheArrow) {
    const ShownCase& c = GetParam();
    const std::string text = ShownFile(Readme(), c.fileName, c.fence);
    ASSERT_FALSE(text.empty()) << "README.md shows no " << c.fileName;
    SourceContent content{};
    std::string message;
    ASSERT_TRUE(ReadSourceText(text, c.fileName, content, message)) << message;
    EXPECT_EQ(content.language, c.language);
    EXPECT_EQ(content.baseName, "ARROW");
    CellColor cells[256];
    CellsFromMasks(content.masks, cells);
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const char ch = ArrowShape[row][col];
            const CellColor expected = ch == 'K' ? Black : ch == 'W' ? White : Transp;
            EXPECT_EQ(cells[col * 16 + row], expected) << "col " << col << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, ReadmeArrowFile,
                         testing::Values(ShownCase{"ARROW.PAS", "pascal", LanguagePascal},
                                         ShownCase{"ARROW.C", "c", LanguageC},
                                         ShownCase{"ARROW.FOR", "fortran", LanguageFortran},
                                         ShownCase{"ARROW.BAS", "basic", LanguageBasic}),
                         [](const testing::TestParamInfo<ShownCase>& info) {
                             return std::string(info.param.fence);
                         });

} // namespace
