// The README shows the four files that Save writes for the arrow of its screenshot, and the
// screenshot itself. The examples are checked against what the writers produce for that arrow,
// so the README cannot drift from the program.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../support/arrow_grid.h"
#include "../support/editor_shape.h"
#include "../support/scratch_directory.h"
#include "argb_png.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

// Reads in binary mode, so carriage returns arrive as they are in the file. A file that cannot be
// opened gives an empty string, which the callers notice by their own checks.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lets a written file with CR LF line ends match the README's bare line feeds. The README itself
// does not pass through here, so it must have bare line feeds on disk.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Runs one writer in a scratch directory and gives the file it wrote.
std::string WrittenText(SourceWriter writer, const std::string& fileName) {
    // Must live until the return: the file name is relative, so writer and reader both need the
    // scratch directory. The returned text is complete before the destructor runs.
    const ScratchWorkingDirectory scratch("readme-example");
    EXPECT_TRUE(scratch.Entered()) << "no scratch directory";
    // ASSERT macros need a function returning void, so the early return is written out here.
    if (!scratch.Entered()) {
        return {};
    }
    writer(EditorShape(), fileName);
    return ReadFile(fileName);
}

struct ExampleCase {
    const char* name;
    SourceWriter writer;
    const char* fileName;
    const char* fence;
};

// GoogleTest finds this by argument lookup and prints the file name instead of the struct's bytes.
void PrintTo(const ExampleCase& example, std::ostream* out) {
    *out << example.fileName;
}

class ReadmeExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(ReadmeExample, IsWhatSaveWritesForTheArrow) {
    const ExampleCase example = GetParam();
    // The arrow must be painted before WrittenText is called, because that is where EditorShape is
    // asked for the shape.
    PaintArrow();
    const std::string written = WrittenText(example.writer, example.fileName);
    ASSERT_FALSE(written.empty()) << example.fileName << " was not written";
    // The file name, a blank line, the opening fence with its language, the text and the closing
    // fence. The closing fence is added with no line break of its own, so the written text must
    // end with one to match a well-formed block.
    const std::string block = std::string(example.fileName) + "\n\n```" + example.fence + "\n" +
                              WithoutCarriageReturns(written) + "```\n";
    const std::string readme = ReadFile(std::filesystem::path(SOURCE_ROOT) / "README.md");
    EXPECT_NE(readme.find(block), std::string::npos) << "README.md should show, exactly:\n"
                                                     << block;
}

INSTANTIATE_TEST_SUITE_P(
    FourLanguages, ReadmeExample,
    testing::Values(ExampleCase{"Pascal", WritePascalSource, "ARROW.PAS", "pascal"},
                    ExampleCase{"C", WriteCSource, "ARROW.C", "c"},
                    ExampleCase{"Fortran", WriteFortranSource, "ARROW.FOR", "fortran"},
                    ExampleCase{"Basic", WriteBasicSource, "ARROW.BAS", "basic"}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

TEST(Readme, OpensWithTheCommittedScreenshot) {
    const std::string readme = ReadFile(std::filesystem::path(SOURCE_ROOT) / "README.md");
    // The end of the README's first line. From there only line feeds may stand before the image
    // tag, so any other text between them fails the comparison below.
    const size_t title = readme.find('\n');
    const size_t image = readme.find("<img src=\"docs/screenshot.png\"");
    ASSERT_NE(image, std::string::npos);
    EXPECT_EQ(readme.find_first_not_of('\n', title), image) << "the screenshot must come first";
    ArgbImage screenshot;
    std::string error;
    ASSERT_TRUE(ReadArgbPng(std::string(SOURCE_ROOT) + "/docs/screenshot.png", screenshot, error))
        << error;
    EXPECT_EQ(screenshot.width, 1600);
    EXPECT_EQ(screenshot.height, 1200);
}

} // namespace
