// Input as a desktop delivers it: a double click, a paste or whatever was typed while the
// machine was busy arrives as one batch. Each case must end as the same input made slowly does,
// run for real one entry at a time beside it, and as a user expects it to: every click acts once,
// every push button ends raised, no key of a burst is lost, and nothing done with the mouse
// during a name edit acts afterwards.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "batched_and_slow.h"
#include "editor_key_inputs.h"
#include "editor_session.h"
#include "hosts/scan_codes.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

int WritesMade = 0;

ssize_t CountingWrite(int fd, const void* data, size_t size) {
    ++WritesMade;
    return ::write(fd, data, size);
}

Batch ClickInputs(Point p) {
    return {MoveInput(p.x, p.y), PressInput(), ReleaseInput()};
}

Batch Keys(const std::string& text) {
    Batch keys;
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        keys.push_back(code == '\r' ? KeyInput(13, ScanEnter) : KeyInput(code));
    }
    return keys;
}

// Moves over the cells of the grid's diagonal from (first, first) to (last, last).
Batch MovesOverDiagonal(int first, int last) {
    Batch moves;
    for (int i = first; i <= last; ++i) {
        moves.push_back(MoveInput(CellAt(i, i).x, CellAt(i, i).y));
    }
    return moves;
}

struct BatchCase {
    const char* name;
    std::vector<Batch> batches;
    std::string sourceName;                   // left in SourceName
    std::vector<std::pair<int, int>> painted; // the only cells not Transp, all Black
    std::vector<std::string> files;           // the only files in the directory
    int saves = 0;                            // Saves that wrote their file
    bool exited = false;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string FortyKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()[]";

std::vector<BatchCase> Cases() {
    const Batch fieldClick = ClickInputs(FieldAt);
    const Batch saveClick = ClickInputs(SaveAt);
    const Batch clearClick = ClickInputs(ClearAt);
    const Batch testClick = ClickInputs(TestAt);
    const Batch exitClick = ClickInputs(ExitAt);
    return {
        {"KeysOfABurstIntoTheFieldAndEnter",
         {fieldClick, Keys(Alphabet + "\r"), saveClick},
         "ABCDEFGZ",
         {},
         {"ABCDEFGZ.PAS"},
         1,
         false},
        {"FortyKeysAndEnter",
         {fieldClick, Keys(FortyKeys + "\r"), saveClick},
         "ABCDEFG]",
         {},
         {"ABCDEFG].PAS"},
         1,
         false},
        {"GridClickedDuringTheEdit",
         {fieldClick, Keys("AB"), ClickInputs(CellAt(3, 3)), MovesOverDiagonal(4, 6), Keys("\r"),
          MovesOverDiagonal(7, 9)},
         "AB",
         {},
         {},
         0,
         false},
        {"GridClickedDuringTheEditInOneBatch",
         {fieldClick, Joined({Keys("AB"), ClickInputs(CellAt(3, 3)), MovesOverDiagonal(4, 6),
                              Keys("\r"), MovesOverDiagonal(7, 9)})},
         "AB",
         {},
         {},
         0,
         false},
        {"ClearClickedDuringTheEdit",
         {ClickInputs(CellAt(1, 1)), fieldClick, Joined({Keys("A"), clearClick, Keys("\r")})},
         "A",
         {{1, 1}},
         {},
         0,
         false},
        {"FieldClickedDuringTheEdit",
         {fieldClick, Joined({Keys("A"), fieldClick, Keys("\r")}), Keys("B\r")},
         "A",
         {},
         {},
         0,
         false},
        {"EnterAndASaveClickInOneBatch",
         {fieldClick, Joined({Keys("NEW\r"), saveClick})},
         "NEW",
         {},
         {"NEW.PAS"},
         1,
         false},
        {"ClickOnTheFieldAndTheNameInOneBatch",
         {Joined({fieldClick, Keys("ARROW\r")}), saveClick},
         "ARROW",
         {},
         {"ARROW.PAS"},
         1,
         false},
        {"KeysTheClickAndTheNameInOneBatch",
         {Joined({Keys("QQ"), fieldClick, Keys("AB\r")})},
         "AB",
         {},
         {},
         0,
         false},
        {"KeyBurstThenAClickOnTheField",
         {Joined({Keys(Alphabet), fieldClick}), Keys("X\r")},
         "X",
         {},
         {},
         0,
         false},
        {"TwoQuickClicksOnSave", {saveClick, saveClick}, "CURSOR", {}, {"CURSOR.PAS"}, 2, false},
        {"DoubleClickOnSave",
         {Joined({saveClick, saveClick})},
         "CURSOR",
         {},
         {"CURSOR.PAS"},
         2,
         false},
        {"DoubleClickOnClear",
         {ClickInputs(CellAt(1, 1)), Joined({clearClick, clearClick})},
         "CURSOR",
         {},
         {},
         0,
         false},
        // The first click starts the test, the second ends it and does nothing else.
        {"DoubleClickOnTest", {Joined({testClick, testClick})}, "CURSOR", {}, {}, 0, false},
        {"DoubleClickOnExit", {Joined({exitClick, exitClick})}, "CURSOR", {}, {}, 0, true},
        // The second press starts a stroke of its own, which follows the moves that come after.
        {"PressReleasePressOnTheGrid",
         {Joined({ClickInputs(CellAt(2, 2)), {PressInput()}}),
          Joined({MovesOverDiagonal(3, 5), {ReleaseInput()}}), MovesOverDiagonal(8, 9)},
         "CURSOR",
         {{2, 2}, {3, 3}, {4, 4}, {5, 5}},
         {},
         0,
         false},
        {"ReleaseOutsideAfterAPressInside",
         {{MoveInput(SaveAt.x, SaveAt.y), PressInput(), MoveInput(30, 32), ReleaseInput()}},
         "CURSOR",
         {},
         {},
         0,
         false},
    };
}

class BatchedInput : public EditorSession, public testing::WithParamInterface<BatchCase> {
  protected:
    void SetUp() override {
        EditorSession::SetUp();
        WritesMade = 0;
        SetSourceWriteCall(CountingWrite);
    }
};

TEST_P(BatchedInput, EndsAsTheSameInputMadeSlowly) {
    const BatchCase& c = GetParam();
    EXPECT_EQ(BatchedEndsUnlikeSlow(c.batches), "");
    ResetKit();
    UseHeadlessHost();
    WritesMade = 0;
    SetSourceWriteCall(CountingWrite);
    for (const Batch& batch : c.batches) {
        ScriptBatch(batch);
    }
    const std::optional<int> code = RunSession();
    if (c.exited) {
        EXPECT_EQ(code, 0);
        return;
    }
    ASSERT_FALSE(code.has_value()) << "the editor ended";

    EXPECT_EQ(AsView(SourceName), c.sourceName);
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const bool painted = std::find(c.painted.begin(), c.painted.end(),
                                           std::pair{col, row}) != c.painted.end();
            EXPECT_EQ(CellGrid[col * 16 + row], painted ? Black : Transp)
                << "cell (" << col << ", " << row << ")";
        }
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(WritesMade, c.saves);

    // Every push button raised (a lit top edge), the edit over, the arrow back and shown.
    for (const int top : {20, 35, 50, 65}) {
        EXPECT_EQ(ScreenPixel(30, top), 15) << "push button at y " << top << " left pressed";
    }
    const PointerView pointer = CurrentPointer();
    EXPECT_TRUE(pointer.shown);
    EXPECT_TRUE(std::equal(std::begin(pointer.masks), std::end(pointer.masks),
                           std::begin(DefaultPointerMasks)));
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith(c.sourceName + ".PAS", 0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchedInput, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BatchCase>& info) {
                             return info.param.name;
                         });

// The driver's own place jumps to the centre and back while the default pointer comes back, but
// the host's pointer is only ever sent where the program leaves it: a press that the desktop
// takes meanwhile cannot land on the grid.
using HostPointer = EditorSession;

TEST_F(HostPointer, SaveMovesItNowhere) {
    ScriptBatch(Joined({ClickInputs(SaveAt), ClickInputs(SaveAt), ClickInputs(TestAt)}));
    ScriptClick(NowhereAt.x, NowhereAt.y);
    ASSERT_FALSE(RunSession().has_value());
    // The only move is the one start-up makes: the driver's reset centres the pointer.
    const std::vector<std::pair<int, int>> startUpOnly = {{160, 100}};
    EXPECT_EQ(HeadlessPointerMoves(), startUpOnly);
}

} // namespace

namespace {

// A key typed before a click acts before it, though the desktop delivers both in one batch:
// the undo of a stroke comes first, and the hot spot set by the right click after it stays.
using KeyBeforeClick = EditorSession;

TEST_F(KeyBeforeClick, AnUndoThenAHotSpotInOneBatchActInThatOrder) {
    const Point painted = CellAt(1, 1);
    const Point hotSpot = CellAt(3, 3);
    Click(painted);
    ScriptMove(hotSpot.x, hotSpot.y);
    ScriptBatch(Joined({Ctrl('z'), {PressInput(2), ReleaseInput(2)}}));
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(CellGrid[CellIndex(1, 1)], Transp) << "the stroke was undone";
    EXPECT_TRUE(HotSpotSet) << "the hot spot set after the undo stays";
    EXPECT_EQ(HotSpotCol, 3);
    EXPECT_EQ(HotSpotRow, 3);
}

} // namespace
