// The pace at which a batch of host input is taken in: each button change seen by a query of its
// own while the program's loop reads that button, and held back by no other; every place of a
// stroke; every key of a burst typed while the program reads keys; keys typed while it does not
// read them held to the buffer's fifteen; and the host's pointer moved only to where the program
// leaves the driver's.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"

namespace {

int16_t Count(int16_t b) {
    int16_t count, x, y;
    MouseButtonPress(b, count, x, y);
    return count;
}

struct Place {
    int16_t x, y, buttons;
};

Place ReadPlace() {
    Place p{};
    MousePos(p.x, p.y, p.buttons);
    return p;
}

uint8_t ReadKeyCode() {
    uint8_t key, aux;
    ReadKey(key, aux);
    return key;
}

std::vector<HeadlessInput> Letters(const std::string& text) {
    std::vector<HeadlessInput> keys;
    for (const char ch : text) {
        keys.push_back(KeyInput(static_cast<uint8_t>(ch)));
    }
    return keys;
}

class InputPacing : public MouseReadyTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MouseReadyTest::SetUp());
        // The program reads both of the left button's counters, as the editor's main loop does.
        ScriptIdle(2);
        Count(1);
        Count(-1);
        while (ScriptBatchesLeft() > 0) {
            Count(0);
        }
    }
};

TEST_F(InputPacing, ADoubleClickInOneBatchGivesEachChangeItsOwnQuery) {
    ScriptBatch({MoveInput(30, 25), PressInput(), ReleaseInput(), PressInput(), ReleaseInput()});
    ScriptIdle(4);
    // The main loop's pattern: drop releases, read presses, wait for the release, and again.
    EXPECT_EQ(Count(-1), 0);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(-1), 1);
    EXPECT_EQ(Count(-1), 0) << "the second press, not a release";
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(-1), 1);
}

TEST_F(InputPacing, AChangeWaitsWhileTheCountItsButtonLastFedIsUnread) {
    ScriptBatch({PressInput(), ReleaseInput()});
    ScriptIdle(3);
    Count(0); // takes in the press
    Count(0); // the release waits: the press is not read yet
    Count(0);
    EXPECT_EQ(Count(-1), 0);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(-1), 1);
}

TEST_F(InputPacing, APressTakenInByAnotherQueryOfTheLoopStillHoldsItsReleaseBack) {
    // The main loop's round: releases of the left button, its presses, the right one's presses.
    ScriptBatch({PressInput(), ReleaseInput()});
    ScriptIdle(2);
    EXPECT_EQ(Count(2), 0); // takes in the left press
    EXPECT_EQ(Count(-1), 0) << "the release, which would be dropped here";
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(-1), 1);
}

TEST_F(InputPacing, AButtonThatIsNeverReadHoldsNothingBack) {
    ScriptBatch({PressInput(2), ReleaseInput(2), PressInput(2), ReleaseInput(2), PressInput(1)});
    ScriptIdle(8);
    int16_t presses = 0;
    for (int i = 0; i < 8 && presses == 0; ++i) {
        presses = Count(1);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Count(2), 2);
}

TEST_F(InputPacing, AButtonReadOnlyByAnotherLoopHoldsNothingBack) {
    // A main loop that also reads the right button's presses, then a loop that reads only the
    // left one's: the right click stays counted, the key and the left press behind it go on.
    ScriptIdle(1);
    Count(2);
    ScriptBatch({PressInput(2), ReleaseInput(2), KeyInput('A'), PressInput(1)});
    ScriptIdle(4);
    int16_t presses = 0;
    for (int i = 0; i < 4 && presses == 0; ++i) {
        presses = Count(1);
    }
    EXPECT_EQ(presses, 1);
    uint8_t key, aux;
    PollKey(key, aux);
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(Count(2), 1);
    EXPECT_EQ(Count(-2), 1);
}

TEST_F(InputPacing, AStrokeSeesEveryPlaceTheHostReported) {
    ScriptBatch({MoveInput(10, 10), PressInput()});
    ScriptBatch({MoveInput(11, 10), MoveInput(12, 10), MoveInput(13, 10), MoveInput(14, 10),
                 ReleaseInput(), MoveInput(99, 99)});
    ScriptIdle(2);
    ASSERT_EQ(Count(1), 1);
    std::vector<int> seen;
    do {
        const Place p = ReadPlace();
        if (seen.empty() || seen.back() != p.x) {
            seen.push_back(p.x);
        }
    } while (Count(-1) == 0);
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13, 14}));
}

// A press taken in by the loop's query of another counter, and the moves behind it: the query of
// its own counter and then the stroke come later in the round, and the stroke still starts where
// the press was.
struct PressAheadOfItsQuery {
    const char* host;
    std::vector<std::vector<HeadlessInput>>
        batches; // the first arrives in the right button's query
};

void PrintTo(const PressAheadOfItsQuery& drag, std::ostream* out) {
    *out << drag.host;
}

class StrokeAfterAPressTakenInEarly : public InputPacing,
                                      public testing::WithParamInterface<PressAheadOfItsQuery> {};

TEST_P(StrokeAfterAPressTakenInEarly, StartsWhereThePressWas) {
    ScriptIdle(2);
    for (const std::vector<HeadlessInput>& batch : GetParam().batches) {
        ScriptBatch(batch);
    }
    // No idle batch follows: a query that waited for the host while the input it needs is queued
    // would end the script.
    std::vector<int> seen;
    for (int round = 0; round < 2 && seen.empty(); ++round) {
        Count(-1);
        if (Count(1) > 0) {
            do {
                const Place p = ReadPlace();
                if (seen.empty() || seen.back() != p.x) {
                    seen.push_back(p.x);
                }
            } while (Count(-1) == 0);
            break;
        }
        Count(2);
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 12, 14, 16}));
}

INSTANTIATE_TEST_SUITE_P(
    InputPacing, StrokeAfterAPressTakenInEarly,
    testing::Values(
        // A page: the place before the button in each event, every event on its own.
        PressAheadOfItsQuery{"page",
                             {{MoveInput(10, 10), PressInput()},
                              {MoveInput(12, 10)},
                              {MoveInput(14, 10)},
                              {MoveInput(16, 10)},
                              {MoveInput(16, 10), ReleaseInput()}}},
        // A desktop: the whole drag in one batch.
        PressAheadOfItsQuery{"desktop",
                             {{MoveInput(10, 10), PressInput(), MoveInput(12, 10),
                               MoveInput(14, 10), MoveInput(16, 10), ReleaseInput()}}}),
    [](const testing::TestParamInfo<PressAheadOfItsQuery>& info) { return info.param.host; });

TEST_F(InputPacing, MovesWithNoButtonHeldAreMerged) {
    ScriptBatch({MoveInput(10, 10), MoveInput(20, 20), MoveInput(30, 30)});
    ScriptIdle(1);
    Count(0);
    EXPECT_EQ(ReadPlace().x, 30);
}

TEST_F(InputPacing, KeysTypedWhileTheProgramReadsTheMouseStopAtFifteen) {
    ScriptBatch(Letters("ABCDEFGHIJKLMNOPQRST"));
    ScriptIdle(1);
    Count(0);
    Count(0);
    std::string buffered;
    for (uint8_t key, aux; PollKey(key, aux), key != 0;) {
        buffered += static_cast<char>(key);
    }
    EXPECT_EQ(buffered, "ABCDEFGHIJKLMNO");
}

TEST_F(InputPacing, ABurstTypedWhileTheProgramReadsKeysIsReadWhole) {
    const std::string burst = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()[]";
    std::vector<HeadlessInput> keys = Letters(burst);
    keys.push_back(KeyInput(13, 0x1C));
    ScriptBatch(keys);
    std::string read;
    for (uint8_t key = ReadKeyCode(); key != 13; key = ReadKeyCode()) {
        read += static_cast<char>(key);
    }
    EXPECT_EQ(read, burst);
}

TEST_F(InputPacing, MouseInputInFrontOfAKeyDoesNotHoldItBack) {
    // The release waits for the press to be read, but the program reads only keys.
    ScriptBatch({PressInput(), ReleaseInput(), PressInput(), KeyInput('A')});
    EXPECT_EQ(ReadKeyCode(), 'A');
    EXPECT_EQ(Count(1), 2);
    EXPECT_EQ(Count(-1), 1);
}

// The key came after the click: the poll right after the click does not see it yet, but a
// program that polls on gets it, and the keys typed before the click are there at once.
TEST_F(InputPacing, KeysBehindABatchedClickStayForLater) {
    ScriptBatch({KeyInput('B'), MoveInput(30, 25), PressInput(), ReleaseInput(), KeyInput('A')});
    ScriptIdle(1);
    EXPECT_EQ(Count(-1), 0);
    EXPECT_EQ(Count(1), 1);
    uint8_t key, aux;
    PollKey(key, aux);
    EXPECT_EQ(key, 'B') << "typed before the click";
    PollKey(key, aux);
    EXPECT_EQ(key, 0) << "typed after the click";
    PollKey(key, aux);
    EXPECT_EQ(key, 'A') << "a second poll takes it in";
    EXPECT_EQ(Count(-1), 1) << "met on the way to the key, the release is applied too";
}

TEST_F(InputPacing, APlacePolledAgainSeesTheButtonsChange) {
    ScriptBatch({MoveInput(40, 40), PressInput()});
    ScriptIdle(1);
    Count(0); // takes in the move only: the press waits for a counter query or a second poll
    int16_t buttons = 0;
    for (int i = 0; i < 3 && buttons == 0; ++i) {
        buttons = ReadPlace().buttons;
    }
    EXPECT_EQ(buttons, 1);
}

TEST_F(InputPacing, TheHostPointerGoesOnlyWhereTheProgramLeavesIt) {
    MouseVisible(1);
    ScriptMove(50, 60);
    ScriptIdle(2);
    Count(0);
    const size_t before = HeadlessPointerMoves().size();
    MouseMoveTo(10, 10);
    MouseInit();
    MouseMoveTo(20, 30);
    MouseVisible(1);
    Count(0); // presents
    ASSERT_EQ(HeadlessPointerMoves().size(), before + 1);
    EXPECT_EQ(HeadlessPointerMoves().back(), (std::pair<int, int>{20, 30}));

    // Put back where the host's pointer already is, it is not moved at all.
    MouseInit();
    MouseMoveTo(20, 30);
    MouseVisible(1);
    Count(0);
    EXPECT_EQ(HeadlessPointerMoves().size(), before + 1);
}

} // namespace
