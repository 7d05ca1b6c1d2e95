// A right click made while the editor waits for the left button elsewhere than in the main loop
// (a paint stroke, Test, a push button held down): that wait goes on and ends as it would
// without the click, no input is held back behind it, and the main loop afterwards still takes a
// right press on the grid. The click comes alone or in one batch with the left input after it.
// A right press made on the grid during a stroke is the main loop's once the stroke ends.
#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "editor_session.h"
#include "machine/host_input.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

using Batch = std::vector<HeadlessInput>;

Batch ClickInputs(Point p) {
    return {MoveInput(p.x, p.y), PressInput(), ReleaseInput()};
}

const Batch RightClick = {PressInput(2), ReleaseInput(2)};

// Where the main loop is right-clicked before the wait, so that it has read the right button,
// and once the wait is over.
constexpr Point FirstHotSpot = CellAt(9, 9);
constexpr Point LaterHotSpot = CellAt(12, 3);

struct WaitCase {
    const char* name;
    std::vector<Batch> toTheWait; // the input that leads into the wait, batch by batch
    Batch endingIt;               // the left input that ends it
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<WaitCase> Cases() {
    const Point cell22 = CellAt(2, 2);
    const Point cell33 = CellAt(3, 3);
    const Point cell44 = CellAt(4, 4);
    const Point cell55 = CellAt(5, 5);
    return {
        {"PaintStroke",
         {{MoveInput(cell22.x, cell22.y), PressInput()}, {MoveInput(cell33.x, cell33.y)}},
         {MoveInput(cell44.x, cell44.y), MoveInput(cell55.x, cell55.y), ReleaseInput()}},
        // The click that ends Test falls on the grid, where it must paint nothing.
        {"Test", {ClickInputs(CellAt(1, 1)), ClickInputs(TestAt)}, ClickInputs(cell55)},
        {"HeldPushButton",
         {ClickInputs(CellAt(1, 1)), {MoveInput(ClearAt.x, ClearAt.y), PressInput()}},
         {ReleaseInput()}},
    };
}

enum class RightClickIs { Absent, Alone, InTheBatchAfter };

struct SessionEnd {
    bool ended;
    int unread; // host input never taken in
    Frame screen;
    std::array<CellColor, 256> grid;
    bool hotSpotSet;
    int hotSpotCol, hotSpotRow;
    bool pointerShown;
    std::array<uint16_t, 32> pointerMasks;
};

SessionEnd RunWith(const WaitCase& c, RightClickIs rightClick) {
    ResetKit();
    UseHeadlessHost();
    ScriptClick(FirstHotSpot.x, FirstHotSpot.y, 2);
    for (const Batch& batch : c.toTheWait) {
        ScriptBatch(batch);
    }
    Batch ending = c.endingIt;
    if (rightClick == RightClickIs::Alone) {
        ScriptBatch(RightClick);
    } else if (rightClick == RightClickIs::InTheBatchAfter) {
        ending.insert(ending.begin(), RightClick.begin(), RightClick.end());
    }
    ScriptBatch(ending);
    ScriptClick(LaterHotSpot.x, LaterHotSpot.y, 2);
    // A query may find nothing while the main loop goes round: the script ends after two.
    ScriptIdle(2);
    SessionEnd end{};
    end.ended = RunSession().has_value();
    end.unread = QueuedHostInput();
    end.screen = ScreenFrame();
    std::copy(std::begin(CellGrid), std::end(CellGrid), end.grid.begin());
    end.hotSpotSet = HotSpotSet;
    end.hotSpotCol = HotSpotCol;
    end.hotSpotRow = HotSpotRow;
    const PointerView pointer = CurrentPointer();
    end.pointerShown = pointer.shown;
    std::copy(std::begin(pointer.masks), std::end(pointer.masks), end.pointerMasks.begin());
    return end;
}

class RightClickInALeftWait : public EditorSession, public testing::WithParamInterface<WaitCase> {};

TEST_P(RightClickInALeftWait, ChangesNothingAndHoldsNothingBack) {
    const WaitCase& c = GetParam();
    const SessionEnd plain = RunWith(c, RightClickIs::Absent);
    ASSERT_FALSE(plain.ended);
    ASSERT_EQ(plain.unread, 0);
    ASSERT_TRUE(plain.hotSpotSet) << "the main loop took no right press after the wait";
    ASSERT_EQ(plain.hotSpotCol, 12);
    ASSERT_EQ(plain.hotSpotRow, 3);

    for (const RightClickIs rightClick : {RightClickIs::Alone, RightClickIs::InTheBatchAfter}) {
        SCOPED_TRACE(rightClick == RightClickIs::Alone ? "the right click alone"
                                                       : "the right click in the batch after");
        const SessionEnd clicked = RunWith(c, rightClick);
        EXPECT_FALSE(clicked.ended);
        EXPECT_EQ(clicked.unread, 0) << "input held back behind the right click";
        EXPECT_TRUE(clicked.grid == plain.grid) << "the grids differ";
        EXPECT_TRUE(clicked.hotSpotSet);
        EXPECT_EQ(clicked.hotSpotCol, plain.hotSpotCol);
        EXPECT_EQ(clicked.hotSpotRow, plain.hotSpotRow);
        EXPECT_EQ(clicked.pointerShown, plain.pointerShown);
        EXPECT_TRUE(clicked.pointerMasks == plain.pointerMasks) << "the pointers differ";
        EXPECT_TRUE(clicked.screen == plain.screen) << "the screens differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, RightClickInALeftWait, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WaitCase>& info) {
                             return info.param.name;
                         });

// As the driver counts it, the press stays counted through the stroke, which reads only the left
// button; the main loop takes it afterwards, where it was made.
using RightPressDuringAStroke = EditorSession;

TEST_F(RightPressDuringAStroke, OnTheGridSetsTheHotSpotOnceTheStrokeEnds) {
    const Point from = CellAt(2, 2);
    const Point to = CellAt(6, 2);
    ScriptClick(FirstHotSpot.x, FirstHotSpot.y, 2);
    ScriptBatch({MoveInput(from.x, from.y), PressInput(), PressInput(2), ReleaseInput(2),
                 MoveInput(to.x, to.y), ReleaseInput()});
    ScriptIdle(2);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(QueuedHostInput(), 0);
    EXPECT_EQ(CellGrid[CellIndex(2, 2)], Black);
    EXPECT_EQ(CellGrid[CellIndex(6, 2)], Black);
    EXPECT_TRUE(HotSpotSet);
    EXPECT_EQ(HotSpotCol, 2);
    EXPECT_EQ(HotSpotRow, 2);
}

} // namespace
