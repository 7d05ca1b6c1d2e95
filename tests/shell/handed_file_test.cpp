// A file handed to the editor, as the page hands over one the user opens: refused with the
// reader's line and nothing asked; taken at once when there is nothing to lose; otherwise only
// after the user agrees; and an accepted file given to the next run once.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/readme_files.h"
#include "export/cursor_files.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "shell/editor.h"
#include "shell/handed_file.h"

namespace {

// Hands file texts to TakeHandedFile and checks its answer, its message and what waits for the
// next run. Ask stands in for the user: it records each question here and replies with
// UserSaysYes. TakeFileToStartWith then collects an accepted file, as the next start would, and
// empties the place where it waited. Whether a question comes depends on the global CellGrid and
// ProgramEnded, so the fixture sets both before a test and restores them after it.
std::vector<std::string> Questions;
// SetUp does not reset this, so a test that may be asked has to set it first.
bool UserSaysYes = false;

bool Ask(const std::string& question) {
    Questions.push_back(question);
    return UserSaysYes;
}

class HandedFile : public testing::Test {
  protected:
    void SetUp() override {
        Questions.clear();
        std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
        ProgramEnded = false;
        SourceContent stale{};
        // Takes away a file that an earlier test may have left waiting; the result does not
        // matter.
        TakeFileToStartWith(stale);
        // Entry 1 is the arrow's C source.
        arrowC_ = ReadmeShownFile(ReadmeArrowFiles[1]);
        ASSERT_FALSE(arrowC_.empty());
    }

    void TearDown() override {
        // Both variables are global, so they are put back for tests that run later in the same
        // program.
        std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
        ProgramEnded = false;
    }

    std::string arrowC_;
};

TEST_F(HandedFile, ThatIsNoSavedFileIsRefusedWithTheReadersLineAndNothingAsked) {
    // With a shape on the grid a readable file would lead to a question, so the empty list below
    // shows that the text is checked before the user is asked.
    CellGrid[0] = Black;
    std::string text = arrowC_;
    // Shortens one mask word to three hex digits.
    text.replace(text.find("0x7F00"), 6, "0xF87");
    std::string message;
    EXPECT_EQ(TakeHandedFile("ARROW.C", text, Ask, message), HandedFileAnswer::Refused);
    EXPECT_EQ(message, "ARROW.C:5: expected a 4-digit hex word, found \"0xF87\"");
    EXPECT_TRUE(Questions.empty());
    SourceContent content{};
    EXPECT_FALSE(TakeFileToStartWith(content));
}

// The page hands over a cursor file as it does a source file: a whole one is taken with what it
// could not keep exactly as the page's line, a broken one refused with its reason.
TEST_F(HandedFile, ThatIsACursorFileIsTakenWithItsNoteOrRefusedWithItsReason) {
    CellGrid[CellIndex(3, 3)] = Invert;
    HotSpotSet = true;
    HotSpotCol = 3;
    HotSpotRow = 4;
    const std::string cur = CurFileBytes(EditorShape(), {32});
    std::string xcursor = XcursorFileBytes(EditorShape(), {16});
    // Skips the 16-byte file header, one 12-byte table entry and the 36-byte image header to reach
    // the first pixel, at byte 64. Half-transparent grey matches no cell colour, so that one cell
    // has to be approximated.
    xcursor.replace(16 + 12 + 36, 4, std::string("\x80\x80\x80\x80", 4));
    // The grid is emptied again so that the files are taken without a question. The hot spot stays
    // set and does not count as a shape to lose.
    CellGrid[CellIndex(3, 3)] = Transp;
    std::string message;
    EXPECT_EQ(TakeHandedFile("arrow.cur", cur.substr(0, 50), Ask, message),
              HandedFileAnswer::Refused);
    // A 22-byte directory comes first, then 304 bytes of image: 40 of header, 8 of palette and two
    // 32 x 32 masks of 128 each. The cut at 50 falls inside the image.
    EXPECT_EQ(message, "arrow.cur: image 1 of 304 bytes at 22 past the file's end");
    EXPECT_EQ(TakeHandedFile("half.xcursor", xcursor, Ask, message), HandedFileAnswer::Accepted);
    EXPECT_EQ(message, "half.xcursor: 1 of 256 cells approximated from the 16 x 16 image");
    // A second accepted file replaces the one still waiting, and its empty message clears the
    // earlier note.
    EXPECT_EQ(TakeHandedFile("arrow.cur", cur, Ask, message), HandedFileAnswer::Accepted);
    EXPECT_EQ(message, "");
    SourceContent content{};
    ASSERT_TRUE(TakeFileToStartWith(content));
    EXPECT_TRUE(content.cursorFile);
    EXPECT_EQ(content.baseName, "arrow");
    CellColor cells[256];
    CellsFromMasks(content.masks, cells);
    EXPECT_EQ(cells[CellIndex(3, 3)], Invert);
    EXPECT_TRUE(content.hasHotSpot && content.hotX == 3 && content.hotY == 4);
    EXPECT_TRUE(Questions.empty());
}

TEST_F(HandedFile, IsGivenToTheNextRunOnce) {
    std::string message;
    ASSERT_EQ(TakeHandedFile("ARROW.C", arrowC_, Ask, message), HandedFileAnswer::Accepted);
    EXPECT_EQ(message, "");
    SourceContent content{};
    ASSERT_TRUE(TakeFileToStartWith(content));
    EXPECT_EQ(content.language, LanguageC);
    EXPECT_EQ(content.baseName, "ARROW");
    // The first word of the first mask and the last word of the second show that both arrived in
    // full; in 0x7FFF the clear top bit is the arrow's tip.
    EXPECT_EQ(content.masks[0], 0x7FFF);
    EXPECT_EQ(content.masks[31], 0x0000);
    EXPECT_FALSE(TakeFileToStartWith(content));
}

struct AskCase {
    const char* name;
    bool shapeOnGrid;
    bool ended; // after Exit
    bool yes;
    bool asked;
    HandedFileAnswer answer;
};

void PrintTo(const AskCase& c, std::ostream* os) {
    *os << c.name;
}

class HandedFileQuestion : public HandedFile, public testing::WithParamInterface<AskCase> {};

TEST_P(HandedFileQuestion, IsAskedOnlyWhenAShapeWouldBeLost) {
    const AskCase& c = GetParam();
    if (c.shapeOnGrid) {
        // Column 7, row 9. An inverting cell counts as a shape as much as a black one.
        CellGrid[7 * 16 + 9] = Invert;
    }
    ProgramEnded = c.ended;
    UserSaysYes = c.yes;
    std::string message;
    EXPECT_EQ(TakeHandedFile("arrow.c", arrowC_, Ask, message), c.answer);
    EXPECT_EQ(message, "");
    if (c.asked) {
        EXPECT_EQ(Questions, std::vector<std::string>{
                                 "Replace the shape on the grid with the one in arrow.c?"});
    } else {
        EXPECT_TRUE(Questions.empty());
    }
    SourceContent content{};
    EXPECT_EQ(TakeFileToStartWith(content), c.answer == HandedFileAnswer::Accepted);
    // Even an accepted file leaves the grid alone, since it is only kept for the next run.
    EXPECT_EQ(CellGrid[7 * 16 + 9], c.shapeOnGrid ? Invert : Transp) << "the grid was touched";
}

// Only a shape in a running editor leads to a question. EmptyGrid and AfterExit are accepted
// although the user would say no, which shows that nobody was asked.
INSTANTIATE_TEST_SUITE_P(
    States, HandedFileQuestion,
    testing::Values(AskCase{"EmptyGrid", false, false, false, false, HandedFileAnswer::Accepted},
                    AskCase{"ShapeKept", true, false, false, true, HandedFileAnswer::Declined},
                    AskCase{"ShapeReplaced", true, false, true, true, HandedFileAnswer::Accepted},
                    AskCase{"AfterExit", true, true, false, false, HandedFileAnswer::Accepted}),
    [](const testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

} // namespace
