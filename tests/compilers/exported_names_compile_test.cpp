// The C names of the SDL header and the X bitmap pair come from the output's base name, which
// can be anything a file may be called. Whatever it is, every name the files declare is one a
// program may use (no leading '_', no "__", as C and C++ keep those for themselves), names that
// are fine already stay as they are, and gcc builds a program that uses them all.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../support/arrow_grid.h"
#include "../support/scratch_directory.h"
#include "command_in_directory.h"
#include "export/cursor_files.h"
#include "model/editor_state.h"
#include "model/shape.h"

namespace {

struct NameCase {
    const char* baseName;
    const char* identifier;
};

const NameCase Names[] = {
    {"arrow", "arrow"},
    {"hand_pointer2", "hand_pointer2"},
    {"ARROW", "arrow"},
    {"Hand Pointer", "hand_pointer"},
    {"x--1", "x_1"},
    {"arrow_", "arrow"},
    {"9lives", "cursor_9lives"},
    {"_arrow", "cursor_arrow"},
    {"\xc3\xa4rger", "cursor_rger"},
    {"gr\xc3\xbcn", "gr_n"},
    {"\xe7\x9f\xa2\xe5\x8d\xb0", "cursor"},
    {"!!!", "cursor"},
    {"", "cursor"},
};

// A name a C or C++ program may declare at file scope.
bool FreeForPrograms(const std::string& name) {
    static const std::regex identifier("[A-Za-z][A-Za-z0-9_]*");
    return std::regex_match(name, identifier) && name.find("__") == std::string::npos;
}

TEST(ExportedName, IsTheBaseNamesLettersAndDigitsAndNoneCKeeps) {
    for (const NameCase& name : Names) {
        SCOPED_TRACE(name.baseName);
        EXPECT_EQ(IdentifierOf(name.baseName), name.identifier);
        EXPECT_TRUE(FreeForPrograms(IdentifierOf(name.baseName)));
    }
}

// The README's examples of the rule are the program's.
TEST(ExportedName, IsWhatTheReadmesExamplesSay) {
    const std::string readme = ReadText(std::filesystem::path(SOURCE_ROOT) / "README.md");
    static const std::regex example("`([^`]+)\\.h`\\s+gives\\s+`([^`]+)`");
    int examples = 0;
    for (auto match = std::sregex_iterator(readme.begin(), readme.end(), example);
         match != std::sregex_iterator(); ++match, ++examples) {
        EXPECT_EQ(IdentifierOf((*match)[1].str()), (*match)[2].str()) << (*match)[0];
    }
    EXPECT_GE(examples, 3);
}

// Every macro, guard and array the files declare.
std::vector<std::string> DeclaredNames(const std::string& text) {
    static const std::regex declaration("(?:#define|#ifndef|char) ([^ \\[\\n]+)");
    std::vector<std::string> names;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), declaration);
         match != std::sregex_iterator(); ++match) {
        names.push_back((*match)[1]);
    }
    return names;
}

TEST(ExportedNames, AreFreeForProgramsAndBuildWithGcc) {
    if (!OnPath("gcc")) {
        GTEST_SKIP() << "gcc is not installed (make test installs it)";
    }
    const ScratchDirectory scratch("exported-names");
    const std::string dir = scratch.Path().string();
    ASSERT_FALSE(dir.empty());
    PaintArrow();
    HotSpotSet = true;
    HotSpotCol = 3;
    HotSpotRow = 5;
    Shape shape{};
    TakeShape(shape);
    for (const NameCase& name : Names) {
        const std::string base = name.baseName;
        if (base.empty()) {
            continue; // no file is called ".h"
        }
        SCOPED_TRACE(base);
        ASSERT_TRUE(
            WriteCursorFiles(shape, dir + "/" + base + ".h", *CursorFormatNamed("sdl"), {16})
                .written);
        ASSERT_TRUE(
            WriteCursorFiles(shape, dir + "/" + base + ".xbm", *CursorFormatNamed("xbm"), {16})
                .written);
        for (const std::string file : {".h", ".xbm", "_mask.xbm"}) {
            for (const std::string& declared : DeclaredNames(ReadText(dir + "/" + base + file))) {
                EXPECT_TRUE(FreeForPrograms(declared)) << declared << " in " << base << file;
            }
        }
        const std::string id = name.identifier;
        std::ofstream(dir + "/show.c", std::ios::binary)
            << "#include <stdio.h>\n"
               "#include \""
            << base << ".h\"\n#include \"" << base << ".xbm\"\n#include \"" << base
            << "_mask.xbm\"\n"
               "int main(void) {\n"
               "    printf(\"HOT %d %d %d %d\\n\", "
            << id << "_hot_x, " << id << "_hot_y, " << id << "_x_hot, " << id
            << "_y_hot);\n"
               "    printf(\"%d %d\\n\", (int)(sizeof "
            << id << "_data + sizeof " << id << "_mask), (int)(sizeof " << id << "_bits + sizeof "
            << id << "_mask_bits));\n"
            << "    return " << id << "_width + " << id << "_mask_height == 32 ? 0 : 1;\n}\n";
        const CommandResult built =
            RunIn(dir, "gcc -std=c99 -Wall -Wextra -pedantic -Werror -o show show.c");
        ASSERT_EQ(built.status, 0) << built.output;
        const CommandResult ran = RunIn(dir, "./show");
        EXPECT_EQ(ran.status, 0) << ran.output;
        EXPECT_EQ(ran.output, "HOT 3 5 3 5\n64 64\n");
    }
    HotSpotSet = false;
}

} // namespace
