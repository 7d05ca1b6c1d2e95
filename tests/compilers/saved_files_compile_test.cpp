// The files Save writes, compiled as a programmer would: gcc for C, gfortran in fixed form,
// Free Pascal, and bwbasic, after the one-line conversions the README gives. Each program prints
// the 32 words it was given, and the hot spot's two constants when the file has them; they must
// be the masks and the hot spot of the shape that was saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/arrow_grid.h"
#include "../support/editor_shape.h"
#include "../support/scratch_directory.h"
#include "command_in_directory.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"

namespace {

// A shape whose words use every hexadecimal digit and many above 0x7FFF, and the README's arrow.
void PaintMixedShape() {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            CellGrid[col * 16 + row] = static_cast<CellColor>((col * 7 + row * 3 + col * row) % 4);
        }
    }
}

struct PaintedShape {
    const char* name;
    void (*paint)();
    bool hotSpotSet;
    uint8_t hotCol;
    uint8_t hotRow;
};

// The column and row differ, and 15 has two digits, so that a swap or a cut-off shows.
constexpr PaintedShape Shapes[] = {{"Arrow", PaintArrow, false, 0, 0},
                                   {"Mixed", PaintMixedShape, false, 0, 0},
                                   {"MixedWithHotSpot", PaintMixedShape, true, 15, 6}};

// One way to build a saved file into a program. The conversion is the README's own line. The
// program's "@" stands for hotSpotLine, the statement that prints "HOT", the column and the row,
// when the file has a hot spot, and for nothing otherwise.
struct CompilerCase {
    const char* name;
    SourceWriter writer;
    const char* savedFile;
    const char* conversion;
    const char* tool;
    const char* programFile;
    const char* program;
    const char* hotSpotLine;
    const char* build;
    const char* run;
};

void PrintTo(const CompilerCase& compiler, std::ostream* out) {
    *out << compiler.name;
}

constexpr const char* CHotSpotLine =
    "    printf(\"HOT %d %d\\n\", mycursor_hot_x, mycursor_hot_y);\n";
constexpr const char* CProgram = "#include <stdio.h>\n"
                                 "#include \"ARROW.C\"\n"
                                 "int main(void) {\n"
                                 "    for (int i = 0; i < 32; ++i) {\n"
                                 "        printf(\"%04X\\n\", (unsigned short)mycursor[i]);\n"
                                 "    }\n"
                                 "@"
                                 "    return 0;\n"
                                 "}\n";

const CompilerCase Compilers[] = {
    {"CWithoutOverflowWarning", WriteCSource, "ARROW.C", "", "gcc", "show.c", CProgram,
     CHotSpotLine, "gcc -std=c99 -Wall -Wextra -pedantic -Werror -Wno-overflow -o show show.c",
     "./show"},
    {"CUnsigned", WriteCSource, "ARROW.C", "sed -i 's/^short /unsigned short /' ARROW.C", "gcc",
     "show.c", CProgram, CHotSpotLine,
     "gcc -std=c99 -Wall -Wextra -pedantic -Werror -o show show.c", "./show"},
    {"Fortran", WriteFortranSource, "ARROW.FOR", "sed -i \"s/#\\([0-9A-F]*\\)/Z'\\1'/g\" ARROW.FOR",
     "gfortran", "show.f",
     "      PROGRAM SHOW\n"
     "      INTEGER I\n"
     "      INCLUDE 'ARROW.FOR'\n"
     "      WRITE (*, '(Z4.4)') (MYCURSOR(I), I = 1, 32)\n"
     "@"
     "      END\n",
     "      WRITE (*, '(A, I0, 1X, I0)') 'HOT ', MYCURSORHOTX, MYCURSORHOTY\n",
     "gfortran -ffixed-form -ffixed-line-length-132 -Wall -Wextra -Werror -o show show.f",
     "./show"},
    {"Pascal", WritePascalSource, "ARROW.PAS", "", "fpc", "show.pas",
     "program Show;\n"
     "{$I ARROW.PAS}\n"
     "var\n"
     "  I: Integer;\n"
     "begin\n"
     "  for I := 0 to 31 do\n"
     "    WriteLn(HexStr(MyCursor[I], 4));\n"
     "@"
     "end.\n",
     "  WriteLn('HOT ', MyCursorHotX, ' ', MyCursorHotY);\n", "fpc -Sew -oshow show.pas", "./show"},
    {"Basic", WriteBasicSource, "ARROW.BAS", "sed -i 's/&/\\&H/g' ARROW.BAS", "bwbasic", "show.bas",
     "FOR I = 0 TO 31\n"
     "READ MyCursor(I)\n"
     "PRINT HEX$(MyCursor(I))\n"
     "NEXT I\n"
     "@"
     "SYSTEM\n",
     "PRINT \"HOT\"; MyCursorHotX; MyCursorHotY\n", "cat ARROW.BAS show.bas > run.bas",
     "bwbasic run.bas"},
};

// The lines of the output that are nothing but a hexadecimal number of up to four digits.
std::vector<unsigned> PrintedWords(const std::string& output) {
    std::vector<unsigned> words;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \r");
        const size_t last = line.find_last_not_of(" \r");
        if (first == std::string::npos) {
            continue;
        }
        const std::string digits = line.substr(first, last - first + 1);
        if (digits.size() <= 4 &&
            digits.find_first_not_of("0123456789ABCDEF") == std::string::npos) {
            words.push_back(static_cast<unsigned>(std::stoul(digits, nullptr, 16)));
        }
    }
    return words;
}

// The numbers after "HOT" on each line that begins with it.
std::vector<std::vector<int>> PrintedHotSpots(const std::string& output) {
    std::vector<std::vector<int>> hotSpots;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string first;
        if (fields >> first && first == "HOT") {
            std::vector<int>& numbers = hotSpots.emplace_back();
            for (int number; fields >> number;) {
                numbers.push_back(number);
            }
        }
    }
    return hotSpots;
}

class SavedFileCompiles : public testing::TestWithParam<CompilerCase> {
  protected:
    void SetUp() override {
        if (!OnPath(GetParam().tool)) {
            GTEST_SKIP() << GetParam().tool << " is not installed (make test installs it)";
        }
        ASSERT_FALSE(dir_.empty()) << "no scratch directory";
    }

    const ScratchDirectory scratch_{"compile"};
    const std::string dir_ = scratch_.Path().string();
};

TEST_P(SavedFileCompiles, AndPrintsTheShapesMasks) {
    const CompilerCase& compiler = GetParam();
    for (const PaintedShape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        shape.paint();
        BuildMasks();
        HotSpotSet = shape.hotSpotSet;
        HotSpotCol = shape.hotCol;
        HotSpotRow = shape.hotRow;
        {
            const EnteredDirectory entered(dir_);
            ASSERT_TRUE(entered.Entered());
            compiler.writer(EditorShape(), compiler.savedFile);
        }
        ASSERT_TRUE(std::filesystem::exists(dir_ + "/" + compiler.savedFile));
        if (*compiler.conversion != '\0') {
            const CommandResult converted = RunIn(dir_, compiler.conversion);
            ASSERT_EQ(converted.status, 0) << converted.output;
        }
        std::string program = compiler.program;
        program.replace(program.find('@'), 1, shape.hotSpotSet ? compiler.hotSpotLine : "");
        std::ofstream(dir_ + "/" + compiler.programFile, std::ios::binary) << program;
        const CommandResult built = RunIn(dir_, compiler.build);
        ASSERT_EQ(built.status, 0) << compiler.build << ":\n" << built.output;
        const CommandResult ran = RunIn(dir_, compiler.run);
        ASSERT_EQ(ran.status, 0) << ran.output;
        const std::vector<unsigned> words = PrintedWords(ran.output);
        ASSERT_EQ(words.size(), 32u) << ran.output;
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ(words[i], CursorMasks[i]) << "word " << i;
        }
        const std::vector<std::vector<int>> hotSpots = PrintedHotSpots(ran.output);
        if (shape.hotSpotSet) {
            EXPECT_EQ(hotSpots, (std::vector<std::vector<int>>{{shape.hotCol, shape.hotRow}}))
                << ran.output;
        } else {
            EXPECT_TRUE(hotSpots.empty()) << ran.output;
        }
    }
    HotSpotSet = false;
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, SavedFileCompiles, testing::ValuesIn(Compilers),
                         [](const testing::TestParamInfo<CompilerCase>& info) {
                             return std::string(info.param.name);
                         });

// What the tests above do to the files and pass to the compilers, the README tells its readers.
TEST(Readme, GivesTheConversionsAndFlagsTheCompilersNeed) {
    const std::string readme = ReadText(std::filesystem::path(SOURCE_ROOT) / "README.md");
    for (const CompilerCase& compiler : Compilers) {
        const std::string conversion = compiler.conversion;
        if (!conversion.empty()) {
            EXPECT_NE(readme.find("`" + conversion + "`"), std::string::npos)
                << "README.md should give the conversion `" << conversion << "`";
        }
    }
    for (const char* flag : {"-Wno-overflow", "-ffixed-line-length-132"}) {
        EXPECT_NE(readme.find(flag), std::string::npos) << "README.md should name " << flag;
    }
}

} // namespace
