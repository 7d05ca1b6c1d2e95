// The reader of saved files on texts: each layout as Save writes it and as people edit it, read
// to the same words, language and base name; and the texts it refuses, each with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "import/source_reader.h"
#include "model/source_choice.h"

namespace {

// Words 0 to 15 are the first mask and 16 to 31 the second. Some values occur more than once, such
// as 0x0300 at 29 and 30 and 0x0000 at 16, 17 and 31, so a case that edits one of these by its
// text has to include its surroundings.
const uint16_t ArrowWords[32] = {
    0x7FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x01FF,
    0x10FF, 0x30FF, 0x787F, 0xF87F, 0xFCFF, 0x0000, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800,
    0x7C00, 0x7E00, 0x7F00, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

// Gives four digits, leading zeros included, since the reader takes a word only with exactly four.
// The highest digit comes first: 0x07FF gives 0, 7, F, F for the shifts 12, 8, 4 and 0.
std::string Hex(uint16_t value) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 12; shift >= 0; shift -= 4) {
        hex += Digits[(value >> shift) & 0xF];
    }
    return hex;
}

// The arrow's words behind prefix: after every perLine-th word lineBreak, after the others a
// comma. From the 33rd word on, the words start over.
std::string WordList(std::string_view prefix, int perLine, std::string_view lineBreak,
                     int count = 32) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(prefix) + Hex(ArrowWords[i % 32]);
        // The last word gets no separator, because a comma before the closing is a fault to the
        // reader. With 32 words and 8 to a line, the break follows words 8, 16 and 24, and the
        // caller adds whatever ends the list.
        if (i + 1 < count) {
            // The break stands in place of the comma, so a layout that wants a comma at its line
            // ends has to carry it in lineBreak. With perLine equal to count the break is never
            // used, which is why the one-line case can pass an empty one.
            list += (i + 1) % perLine == 0 ? std::string(lineBreak) : ",";
        }
    }
    return list;
}

// As wide as "short mycursor[] = {", so the later lines of words stand under the first word. It
// has to be defined above the C text: objects in one file are initialised from top to bottom, and
// the case tables below build on these strings in the same way.
const std::string Blanks20(20, ' ');

// The four files as Save writes them for the arrow, the Fortran one with its "+" in column 7.
const std::string PascalText = "\r\nconst\r\n  MyCursor : array[0..31] of Word = (\r\n         " +
                               WordList("$", 8, ",\r\n         ") + ");\r\n\r\n";
const std::string CText =
    "\r\nshort mycursor[] = {" + WordList("0x", 8, ",\r\n" + Blanks20) + "};\r\n\r\n";
const std::string FortranHeader =
    "\r\n       INTEGER*2 MYCURSOR(32)\r\n\r\n       DATA MYCURSOR /\r\n";
const std::string FortranText =
    FortranHeader + "      +   " + WordList("#", 8, ",\r\n      +   ") + "/\r\n\r\n";
const std::string BasicHeader = "\r\nDIM MyCursor(32)\r\n\r\nRem MyCursor values\r\n";
// DATA is part of the line break, since in this layout each line of words is a statement of its
// own, even though the line before it ends in a comma.
const std::string BasicText = BasicHeader + "DATA " + WordList("&", 8, ",\r\nDATA ") + "\r\n\r\n";

std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Changes the hex digits as well as the keywords, so the reader has to take $7fff like $7FFF. The
// parameter is unsigned char because std::tolower is undefined for negative values other than EOF,
// which a plain char may hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// Also turns the 0x prefix into 0X, so the upper-case C text tests the prefix along with the
// keywords.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

// The text with its first "from" replaced by "to".
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    // Guards the cases against a change in the texts above: an edit that no longer matches is
    // reported with the text it looked for. The text then comes back unchanged, because replace
    // would throw std::out_of_range at npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique within its table and hold nothing but
    // letters, digits and underscores.
    std::string name;
    // Only a name handed to the reader along with the text; these tests create no file. It
    // supplies the base name and may settle the language by its extension.
    std::string fileName;
    std::string text;
    uint8_t language;
    std::string baseName;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

const ReadCase ReadCases[] = {
    {"PascalAsWritten", "ARROW.PAS", PascalText, LanguagePascal, "ARROW"},
    {"CAsWritten", "ARROW.C", CText, LanguageC, "ARROW"},
    {"FortranAsWritten", "ARROW.FOR", FortranText, LanguageFortran, "ARROW"},
    {"BasicAsWritten", "ARROW.BAS", BasicText, LanguageBasic, "ARROW"},
    {"PascalLf", "ARROW.PAS", WithoutCr(PascalText), LanguagePascal, "ARROW"},
    {"CLf", "ARROW.C", WithoutCr(CText), LanguageC, "ARROW"},
    {"FortranLf", "ARROW.FOR", WithoutCr(FortranText), LanguageFortran, "ARROW"},
    {"BasicLf", "ARROW.BAS", WithoutCr(BasicText), LanguageBasic, "ARROW"},
    {"PascalLowerCase", "arrow.pas", Lower(PascalText), LanguagePascal, "arrow"},
    {"CUpperCase", "ARROW.C", Upper(CText), LanguageC, "ARROW"},
    {"FortranLowerCase", "Arrow.For", Lower(FortranText), LanguageFortran, "Arrow"},
    {"BasicLowerCase", "ARROW.bas", Lower(BasicText), LanguageBasic, "ARROW"},
    {"PascalBlanksChangedOneWordALine", "ARROW.PAS",
     "const MyCursor:array[ 0 .. 31 ]of Word=\t(\n" + WordList("$", 1, " ,\n") + "\n)\n;",
     LanguagePascal, "ARROW"},
    {"CBlanksChangedFiveWordsALine", "ARROW.C",
     "\n\n  short  mycursor [ ]=\t{\n\t" + WordList("0x", 5, ",\n\t") + "\n} ;\n", LanguageC,
     "ARROW"},
    {"CAllOnOneLine", "ARROW.C", "short mycursor[]={" + WordList("0x", 32, "") + "};", LanguageC,
     "ARROW"},
    {"FortranColumn6", "ARROW.FOR",
     FortranHeader + "     +    " + WordList("#", 8, ",\r\n     +    ") + "/\r\n\r\n",
     LanguageFortran, "ARROW"},
    {"FortranBothColumnsAndBlankLines", "ARROW.FOR",
     "       INTEGER * 2 MYCURSOR ( 32 )\n       DATA MYCURSOR /\n\n     +" +
         WordList("#", 3, " ,\n\n      +\t") + "\n      +/",
     LanguageFortran, "ARROW"},
    {"FortranWordsOnTheDataLine", "ARROW.FOR",
     "      INTEGER*2 MYCURSOR(32)\n      DATA MYCURSOR /" + WordList("#", 16, ",\n     +") + "/\n",
     LanguageFortran, "ARROW"},
    {"BasicFiveWordsALine", "ARROW.BAS",
     "DIM MyCursor (32)\nREM\nDATA" + WordList("&", 5, ",\nDATA ") + "\n", LanguageBasic, "ARROW"},
    {"BasicNoCommaAtLineEnds", "ARROW.BAS",
     "DIM MyCursor(32)\nDATA " + WordList("&", 8, "\nDATA ") + "\n", LanguageBasic, "ARROW"},
    {"BasicRemarksChangedAndHexPrefix", "ARROW.BAS",
     "rem made with the editor\nDIM MyCursor(32)\n\nRem: the arrow, for QuickBASIC\nDATA " +
         WordList("&H", 8, ",\nDATA ") + "\n",
     LanguageBasic, "ARROW"},
    {"PascalFoundByContent", "arrow.txt", PascalText, LanguagePascal, "arrow"},
    {"CFoundByContent", "ARROW", CText, LanguageC, "ARROW"},
    {"FortranFoundByContent", "ARROW.F", FortranText, LanguageFortran, "ARROW"},
    {"BasicFoundByContent", "ARROW.", BasicText, LanguageBasic, "ARROW"},
    {"BasicFoundByItsRemark", "ARROW.TXT", "REM\n" + BasicText, LanguageBasic, "ARROW"},
    {"ExtensionWinsOverContentAndFolderDropped", "shapes.d/big.Arrow.c", CText, LanguageC,
     "big.Arrow"},
    {"CWithByteOrderMark", "ARROW.C", "\xEF\xBB\xBF" + CText, LanguageC, "ARROW"},
    {"FortranLfWithByteOrderMark", "ARROW.FOR", "\xEF\xBB\xBF" + WithoutCr(FortranText),
     LanguageFortran, "ARROW"},
    {"PascalFoundByContentAfterByteOrderMark", "arrow.txt", "\xEF\xBB\xBF" + PascalText,
     LanguagePascal, "arrow"},
    {"NoBlankAfterTheLastLine", "ARROW.BAS", BasicHeader + "DATA " + WordList("&", 8, ",\nDATA "),
     LanguageBasic, "ARROW"},
};

// Each case must give the same 32 words, so the table holds only what differs: the language and
// the base name.
class ReadsTheArrow : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsTheArrow, GivesItsWordsLanguageAndName) {
    const ReadCase& c = GetParam();
    SourceContent content{};
    // Starts out filled so that the check for an empty message proves that a successful read
    // clears it.
    std::string message = "left from before";
    // Stops here on a refusal and shows the reader's message, since comparing the words would then
    // only add noise.
    ASSERT_TRUE(ReadSourceText(c.text, c.fileName, content, message)) << message;
    EXPECT_EQ(message, "");
    for (int i = 0; i < 32; ++i) {
        // EXPECT lets the loop go on, so one run lists each wrong word with its index.
        EXPECT_EQ(content.masks[i], ArrowWords[i]) << "word " << i;
    }
    EXPECT_EQ(content.language, c.language);
    EXPECT_EQ(content.baseName, c.baseName);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadsTheArrow, testing::ValuesIn(ReadCases),
                         [](const auto& info) { return info.param.name; });

// A text that must be refused, with the whole message expected for it, so a change in wording or
// line number fails the case.
struct RejectCase {
    std::string name;
    std::string fileName;
    std::string text;
    std::string message;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

const RejectCase RejectCases[] = {
    {"Empty", "ARROW.C", "", "ARROW.C: the file is empty"},
    {"OnlyBlankLines", "ARROW.BAS", "\r\n  \r\n\r\n",
     "ARROW.BAS:1: expected \"DIM\", found the end of the file"},
    {"Garbage", "ARROW.C", "hello world\n", "ARROW.C:1: expected \"short\", found \"hello\""},
    {"Binary", "ARROW.PAS", std::string("\x01\xFF\"\\\0", 5),
     "ARROW.PAS:1: expected \"const\", found \"\\x01\""},
    {"UnknownExtensionAndContent", "arrow.txt", "\n\n  hello\n",
     "arrow.txt:3: expected \"const\", \"short\", \"INTEGER\" or \"DIM\", found \"hello\""},
    {"ContentOfAnotherLanguage", "ARROW.C", PascalText,
     "ARROW.C:2: expected \"short\", found \"const\""},
    {"ThreeDigitWord", "ARROW.C", Replaced(CText, "0x7F00", "0xF87"),
     "ARROW.C:5: expected a 4-digit hex word, found \"0xF87\""},
    {"ThreeDigitWordLf", "ARROW.C", WithoutCr(Replaced(CText, "0x7F00", "0xF87")),
     "ARROW.C:5: expected a 4-digit hex word, found \"0xF87\""},
    {"FiveDigitWord", "ARROW.FOR", Replaced(FortranText, "#0000,#4000", "#0000,#40000"),
     "ARROW.FOR:7: expected a 4-digit hex word, found \"#40000\""},
    {"NotHex", "ARROW.PAS", Replaced(PascalText, "$787F", "$78G7"),
     "ARROW.PAS:5: expected a 4-digit hex word, found \"$78G7\""},
    {"PascalPrefixInC", "ARROW.C", Replaced(CText, "0x3FFF", "$3FFF"),
     "ARROW.C:2: expected a 4-digit hex word, found \"$3FFF\""},
    {"CPrefixInBasic", "ARROW.BAS", Replaced(BasicText, "&7F00", "0x7F00"),
     "ARROW.BAS:8: expected a 4-digit hex word, found \"0x7F00\""},
    {"BlankInsideAWord", "ARROW.PAS", Replaced(PascalText, "$7FFF", "$ 7FFF"),
     "ARROW.PAS:4: expected a 4-digit hex word, found \"$\""},
    {"SignedWord", "ARROW.C", Replaced(CText, "0x0300,0x0300", "0x0300,-0x0300"),
     "ARROW.C:5: expected a 4-digit hex word, found \"-\""},
    {"TooFewWords", "ARROW.C",
     "\r\nshort mycursor[] = {" + WordList("0x", 8, ",\r\n" + Blanks20, 31) + "};\r\n",
     "ARROW.C:5: expected 32 words, found 31"},
    {"TooManyWords", "ARROW.PAS",
     "\nconst\n  MyCursor : array[0..31] of Word = (\n" + WordList("$", 8, ",\n", 33) + ");\n",
     "ARROW.PAS:8: expected 32 words, found 33"},
    {"TooFewBasicLines", "ARROW.BAS", BasicHeader + "DATA " + WordList("&", 8, ",\nDATA ", 24),
     "ARROW.BAS:7: expected 32 words, found 24"},
    {"TooManyBasicLines", "ARROW.BAS",
     BasicHeader + "DATA " + WordList("&", 8, ",\nDATA ", 40) + "\n",
     "ARROW.BAS:9: expected 32 words, found 40"},
    {"CommaAfterTheLastWord", "ARROW.C", Replaced(CText, "0x0000};", "0x0000,};"),
     "ARROW.C:5: expected a 4-digit hex word, found \"}\""},
    {"MissingComma", "ARROW.C", Replaced(CText, "0x7FFF,0x3FFF", "0x7FFF 0x3FFF"),
     "ARROW.C:2: expected \",\", found \"0x3FFF\""},
    {"MissingClosing", "ARROW.PAS", Replaced(PascalText, "$0000);", "$0000;"),
     "ARROW.PAS:7: expected \")\", found \";\""},
    {"TextAfterTheClosing", "ARROW.C", CText + "int x;\r\n",
     "ARROW.C:7: expected the end of the file, found \"int\""},
    {"RenamedArray", "ARROW.C", Replaced(CText, "mycursor", "arrow"),
     "ARROW.C:2: expected \"mycursor\", found \"arrow\""},
    {"OtherBounds", "ARROW.PAS", Replaced(PascalText, "[0..31]", "[1..32]"),
     "ARROW.PAS:3: expected \"0\", found \"1\""},
    {"FortranContinuationInColumn3", "ARROW.FOR",
     Replaced(FortranText, "\r\n      +   #007F", "\r\n  +       #007F"),
     "ARROW.FOR:6: expected the continuation \"+\" in column 6 or 7, found it in column 3"},
    {"FortranContinuationInColumn8", "ARROW.FOR",
     Replaced(FortranText, "\r\n      +   #0000,#0000", "\r\n       +  #0000,#0000"),
     "ARROW.FOR:7: expected the continuation \"+\" in column 6 or 7, found it in column 8"},
    {"FortranContinuationMissing", "ARROW.FOR",
     Replaced(FortranText, "\r\n      +   #007F", "\r\n          #007F"),
     "ARROW.FOR:5: expected a 4-digit hex word, found the end of the line"},
    {"FortranStatementsOnOneLine", "ARROW.FOR",
     Replaced(FortranText, "(32)\r\n\r\n       DATA", "(32) DATA"),
     "ARROW.FOR:2: expected the end of the line, found \"DATA\""},
    {"FortranTextAfterTheSlash", "ARROW.FOR", Replaced(FortranText, "#0000/", "#0000/ X"),
     "ARROW.FOR:8: expected the end of the line, found \"X\""},
    {"BasicCommaAtTheEnd", "ARROW.BAS", Replaced(BasicText, "&0000\r\n", "&0000,\r\n"),
     "ARROW.BAS:8: expected \"DATA\", found the end of the file"},
    {"BasicDataMissing", "ARROW.BAS", Replaced(BasicText, "DATA &007F", "&007F"),
     "ARROW.BAS:6: expected \"DATA\", found \"&007F\""},
    {"BasicStatementAfterTheWords", "ARROW.BAS", BasicText + "PRINT\r\n",
     "ARROW.BAS:10: expected the end of the file, found \"PRINT\""},
    {"BasicStatementAmongTheWords", "ARROW.BAS",
     Replaced(BasicText, "DATA &007F", "PRINT\r\nDATA &007F"),
     "ARROW.BAS:6: expected \"DATA\", found \"PRINT\""},
    {"LongTokenCut", "ARROW.C", "short mycursor[]={0x" + std::string(40, 'F'),
     "ARROW.C:1: expected a 4-digit hex word, found \"0xFFFFFFFFFFFFFFFFFF...\""},
    {"NameShownOnOneLine", "A\nB.C", "x", "A\\x0AB.C:1: expected \"short\", found \"x\""},
    {"OnlyAByteOrderMark", "ARROW.C", "\xEF\xBB\xBF", "ARROW.C: the file is empty"},
    {"ByteOrderMarkTwice", "ARROW.C", "\xEF\xBB\xBF\xEF\xBB\xBF" + CText,
     "ARROW.C:1: expected \"short\", found \"\\xEF\""},
    {"TooLarge", "ARROW.C", CText + std::string(MaxSourceBytes, ' '),
     "ARROW.C: too large for a saved shape (over 65536 bytes)"},
};

class RefusesTheText : public testing::TestWithParam<RejectCase> {};

// Compares the message in full and leaves the content alone, so nothing here promises what a
// refused text leaves in it.
TEST_P(RefusesTheText, WithOneLineSayingWhatAndWhere) {
    const RejectCase& c = GetParam();
    SourceContent content{};
    std::string message;
    EXPECT_FALSE(ReadSourceText(c.text, c.fileName, content, message));
    EXPECT_EQ(message, c.message);
}

// The names come from the table, so a failing fault can be run by itself with a test filter.
INSTANTIATE_TEST_SUITE_P(Faults, RefusesTheText, testing::ValuesIn(RejectCases),
                         [](const auto& info) { return info.param.name; });

// The limit is on the bytes, not on what they hold: the largest text taken may be all blanks
// around the words.
TEST(ReadSourceText, TakesATextOfTheLargestSize) {
    std::string text = CText;
    // The C text is far shorter than the limit, so this only adds newlines up to exactly the
    // largest size. The size is therefore allowed to equal the limit, while the TooLarge case
    // above goes past it by the length of the C text.
    text.resize(MaxSourceBytes, '\n');
    SourceContent content{};
    std::string message;
    // Success also shows that a long run of blank lines after the closing is still taken as the
    // end of the file.
    EXPECT_TRUE(ReadSourceText(text, "ARROW.C", content, message)) << message;
}

} // namespace
