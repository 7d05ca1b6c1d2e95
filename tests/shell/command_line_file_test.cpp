// The file the command line names, read before anything opens: a saved file gives the editor its
// shape, language and name; any other gives the reader's line alone on standard error and exit
// code 2; an option that answers by itself reads no file at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor_session.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/source_choice.h"
#include "shell/command_line.h"

namespace {

// The vector is taken by value, so putting the program's name in front as argv[0] leaves the
// caller's list alone. Parsing comes first, because OpenFileArgument works on the parsed command
// and changes it in place.
CommandLine Opened(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "cursor-editor");
    CommandLine command = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    OpenFileArgument(command);
    return command;
}

// Binary mode keeps every byte as given. The unnamed stream is destroyed at the end of the
// statement, so the file is flushed and closed before the function returns.
void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

// Rewinds first, since writing left the position at the end. It also closes the file, and a
// tmpfile vanishes with that, so each stream can be read back only once.
std::string ReadBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // An int holds the result so that EOF stays distinct from a byte of value FFh.
    for (int ch; (ch = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(ch);
    }
    std::fclose(file);
    return text;
}

// A C file with one white cell at (2, 1), as Save writes it, under the name given.
void SaveWhiteCellAs(const std::string& path) {
    CellGrid[2 * 16 + 1] = White;
    BuildMasks();
    // Written as SHAPE and renamed afterwards, so a base name of ARROW can come only from the
    // path.
    SourceName = ToShortString("SHAPE");
    WriteCSource();
    std::filesystem::rename("SHAPE.C", path);
}

using CommandLineFile = EditorSession;

TEST_F(CommandLineFile, ASavedFileGivesTheEditorItsShapeLanguageAndName) {
    std::filesystem::create_directory("shapes");
    SaveWhiteCellAs("shapes/ARROW.C");
    const CommandLine command = Opened({"shapes/ARROW.C"});
    ASSERT_EQ(command.action, CommandAction::RunEditor) << command.error;
    ASSERT_TRUE(command.opened.has_value());
    EXPECT_EQ(command.opened->language, LanguageC);
    EXPECT_EQ(command.opened->baseName, "ARROW");
    // Column 2 is bit 8000h >> 2 = 2000h. White clears it in row 1 of the first sixteen words,
    // FFFFh - 2000h = DFFFh, and sets it in the same row of the second sixteen, word 16 + 1 = 17.
    EXPECT_EQ(command.opened->masks[1], 0xDFFF);
    EXPECT_EQ(command.opened->masks[17], 0x2000);
}

TEST_F(CommandLineFile, OptionsThatAnswerByThemselvesReadNoFile) {
    // A directory under this name turns any attempt to read it into RefuseFile, as the Directory
    // case below shows.
    std::filesystem::create_directory("ARROW.C");
    for (const char* option : {"--help", "--version"}) {
        const CommandLine command = Opened({option, "ARROW.C"});
        EXPECT_NE(command.action, CommandAction::RefuseFile) << option;
        EXPECT_FALSE(command.opened.has_value()) << option;
    }
    EXPECT_EQ(Opened({"A.C", "B.C"}).action, CommandAction::Refuse);
}

struct RefusedFileCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*make)();
    const char* line; // the one line on standard error, without its end
};

void PrintTo(const RefusedFileCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineRefusedFile : public EditorSession,
                               public testing::WithParamInterface<RefusedFileCase> {};

TEST_P(CommandLineRefusedFile, IsTheReadersLineAloneAndExitCodeTwo) {
    // Runs in the test body, after SetUp has entered the scratch directory, so the relative names
    // land there.
    GetParam().make();
    const CommandLine command = Opened({"ARROW.C"});
    ASSERT_EQ(command.action, CommandAction::RefuseFile);
    EXPECT_FALSE(command.opened.has_value());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(AnswerCommandLine(command, out, err), 2);
    EXPECT_EQ(ReadBack(out), "");
    EXPECT_EQ(ReadBack(err), std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, CommandLineRefusedFile,
    testing::Values(RefusedFileCase{"Missing", [] {}, "ARROW.C: No such file or directory"},
                    RefusedFileCase{"Directory",
                                    [] { std::filesystem::create_directory("ARROW.C"); },
                                    "ARROW.C: Is a directory"},
                    RefusedFileCase{"ShortWord",
                                    [] {
                                        SaveWhiteCellAs("ARROW.C");
                                        std::ifstream in("ARROW.C", std::ios::binary);
                                        std::string text((std::istreambuf_iterator<char>(in)),
                                                         std::istreambuf_iterator<char>());
                                        // Only row 1 holds a white cell, so the last eight words
                                        // are zero and the last match is the end of the second
                                        // mask. Six characters become five, which leaves a word of
                                        // three digits.
                                        text.replace(
                                            text.rfind("0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,"
                                                       "0x0000,0x0000}"),
                                            6, "0xF87");
                                        WriteText("ARROW.C", text);
                                    },
                                    "ARROW.C:5: expected a 4-digit hex word, found \"0xF87\""}),
    [](const testing::TestParamInfo<RefusedFileCase>& info) { return info.param.name; });

} // namespace
