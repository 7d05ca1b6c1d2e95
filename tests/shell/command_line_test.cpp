// The command line: what each kind of argument list asks for, and what is written where.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "cursor-editor");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    CommandAction action;
    const char* errorPart; // a part of the reason when refused
};

void PrintTo(const ParseCase& parse, std::ostream* out) {
    *out << parse.name;
}

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, AsksForTheRightAction) {
    const ParseCase& parse = GetParam();
    const CommandLine command = Parse(parse.arguments);
    EXPECT_EQ(command.action, parse.action);
    if (parse.action == CommandAction::Refuse) {
        EXPECT_NE(command.error.find(parse.errorPart), std::string::npos) << command.error;
        EXPECT_EQ(command.error.find('\n'), std::string::npos) << command.error;
    } else {
        EXPECT_EQ(command.error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    ArgumentLists, CommandLineParse,
    testing::Values(
        ParseCase{"None", {}, CommandAction::RunEditor, ""},
        ParseCase{"Help", {"--help"}, CommandAction::ShowHelp, ""},
        ParseCase{"Version", {"--version"}, CommandAction::ShowVersion, ""},
        ParseCase{"HelpBeforeVersion", {"--version", "--help"}, CommandAction::ShowHelp, ""},
        ParseCase{"UnknownLongOption", {"--verbose"}, CommandAction::Refuse, "'--verbose'"},
        ParseCase{"UnknownShortOption", {"-x"}, CommandAction::Refuse, "'-x'"},
        ParseCase{"OptionWithValue", {"--help=all"}, CommandAction::Refuse, "'--help=all'"},
        ParseCase{
            "UnknownOptionBeatsHelp", {"--help", "--bogus"}, CommandAction::Refuse, "'--bogus'"},
        ParseCase{"File", {"CURSOR.PAS"}, CommandAction::RunEditor, ""},
        ParseCase{"HelpBeatsFile", {"CURSOR.PAS", "--help"}, CommandAction::ShowHelp, ""},
        ParseCase{"VersionBeatsFile", {"--version", "CURSOR.PAS"}, CommandAction::ShowVersion, ""},
        ParseCase{"UnknownOptionBeatsFile", {"A.C", "-v"}, CommandAction::Refuse, "'-v'"},
        ParseCase{"LoneDashIsAFile", {"-"}, CommandAction::RunEditor, ""},
        ParseCase{"EmptyArgument", {""}, CommandAction::Refuse, "''"},
        ParseCase{"OptionAfterDoubleDashIsAFile", {"--", "--help"}, CommandAction::RunEditor, ""},
        ParseCase{"TwoArguments", {"A.C", "B.C"}, CommandAction::Refuse, "'B.C'"},
        ParseCase{"DoubleDashAlone", {"--"}, CommandAction::RunEditor, ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The file argument is kept for the editor to open; parsing reads no file.
TEST(CommandLine, KeepsTheOneFileArgument) {
    EXPECT_EQ(Parse({"ARROW.C"}).fileArgument, "ARROW.C");
    EXPECT_EQ(Parse({"--", "-ARROW.C"}).fileArgument, "-ARROW.C");
    EXPECT_EQ(Parse({"-"}).fileArgument, "-");
    EXPECT_FALSE(Parse({"NO-SUCH-FILE.C"}).opened.has_value());
}

struct Answer {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(ch);
    }
    std::fclose(file);
    return text;
}

Answer AnswerOf(const CommandLine& command) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int exitCode = AnswerCommandLine(command, out, err);
    return {exitCode, ReadBack(out), ReadBack(err)};
}

constexpr const char* Usage = "Usage: cursor-editor [--help | --version | FILE]\n";

TEST(CommandLine, VersionIsTheProgramsNameAndNumberAlone) {
    const Answer answer = AnswerOf(Parse({"--version"}));
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_EQ(answer.out, "Rasterkin Cursor Editor 1.00\n");
    EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, HelpStartsWithTheUsageAndNamesEveryOption) {
    const Answer answer = AnswerOf(Parse({"--help"}));
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_EQ(answer.out.rfind(Usage, 0), 0u) << answer.out;
    EXPECT_NE(answer.out.find("  --help "), std::string::npos);
    EXPECT_NE(answer.out.find("  --version "), std::string::npos);
    EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, RefusalIsOneLineAndTheUsageOnStandardError) {
    const Answer answer = AnswerOf(Parse({"--bogus"}));
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "cursor-editor: unknown option '--bogus'\n" + std::string(Usage));
}

} // namespace
