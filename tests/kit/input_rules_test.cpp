// The rules by which host input reaches the program (machine/host_input.cpp), one group each:
// the queue in arrival order with moves merged while no button is held; queries answered from
// the devices alone; one entry taken in where the program, having gone round its loop, waits for
// the user, and a wait for the host when none is queued; and a close that ends every wait.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/mouse_ready.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/host_input.h"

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

// Asks for button b's count until there is one, as the editor's release waits do.
Place WaitFor(int16_t b, int16_t& count) {
    Place p{};
    do {
        MouseButtonPress(b, count, p.x, p.y);
    } while (count == 0);
    return p;
}

int16_t WaitFor(int16_t b) {
    int16_t count = 0;
    WaitFor(b, count);
    return count;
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

// The editor's main loop as far as input goes: the left button's releases, a key, the left
// button's presses, the right one's. What it finds, in order, until the script ends.
std::vector<std::string> MainLoopFinds(int rounds) {
    std::vector<std::string> found;
    try {
        for (int i = 0; i < rounds; ++i) {
            int16_t count, x, y;
            MouseButtonPress(-1, count, x, y);
            uint8_t key, aux;
            PollKey(key, aux);
            if (key != 0) {
                found.push_back(std::string("key ") + static_cast<char>(key));
            }
            for (const int16_t button : {1, 2}) {
                MouseButtonPress(button, count, x, y);
                if (count > 0) {
                    found.push_back("press " + std::to_string(button) + " at " + std::to_string(x));
                }
            }
        }
    } catch (const HeadlessScriptEnded&) {
    }
    return found;
}

using InputRules = MouseReadyTest;

// Rule 1: the queue.

TEST_F(InputRules, InputIsTakenInInArrivalOrder) {
    ScriptBatch({MoveInput(10, 10), PressInput(), ReleaseInput(), KeyInput('A'), MoveInput(20, 20),
                 PressInput(2), ReleaseInput(2), MoveInput(30, 30), PressInput(), ReleaseInput()});
    EXPECT_EQ(MainLoopFinds(100), (std::vector<std::string>{"press 1 at 10", "key A",
                                                            "press 2 at 20", "press 1 at 30"}));
}

TEST_F(InputRules, MovesWithNoButtonHeldMerge) {
    // Far more moves than the queue holds, and the click behind them still arrives.
    std::vector<HeadlessInput> batch;
    for (int i = 0; i < 10000; ++i) {
        batch.push_back(MoveInput(i % 300, 50));
    }
    batch.push_back(PressInput());
    ScriptBatch(batch);
    int16_t count = 0;
    EXPECT_EQ(WaitFor(1, count).x, 9999 % 300);
}

TEST_F(InputRules, AStrokeSeesEveryPlaceTheHostReported) {
    ScriptBatch({MoveInput(10, 10), PressInput(), MoveInput(11, 10), MoveInput(12, 10),
                 MoveInput(13, 10), MoveInput(14, 10), ReleaseInput(), MoveInput(99, 99)});
    ASSERT_EQ(WaitFor(1), 1);
    std::vector<int> seen;
    do {
        const Place p = ReadPlace();
        if (seen.empty() || seen.back() != p.x) {
            seen.push_back(p.x);
        }
    } while (Count(-1) == 0);
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13, 14}));
}

// Rule 2: a query takes nothing from the queue.

TEST_F(InputRules, AQueryThatMayNotWaitTakesNothingIn) {
    ScriptBatch({MoveInput(50, 60), KeyInput('A'), MoveInput(70, 80)});
    Count(3);
    Count(3); // the program went round: the move goes in
    ASSERT_EQ(QueuedHostInput(), 2);
    for (int i = 0; i < 5; ++i) {
        uint8_t key, aux;
        PollKey(key, aux);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(ReadPlace().x, 50);
    }
    EXPECT_EQ(QueuedHostInput(), 2);
}

TEST_F(InputRules, AnAnsweringQueryDoesNotWait) {
    ScriptBatch({PressInput(), ReleaseInput(), PressInput()});
    ScriptIdle(1);
    ASSERT_EQ(WaitFor(1), 1);
    EXPECT_EQ(ScriptBatchesLeft(), 1);
    ASSERT_EQ(WaitFor(-1), 1);
    EXPECT_EQ(ScriptBatchesLeft(), 1) << "the release was queued: no need to ask the host";
}

// Rule 3: one entry where the program waits, after going round its whole loop.

TEST_F(InputRules, EachChangeOfADoubleClickIsSeenOnItsOwn) {
    ScriptBatch({MoveInput(30, 25), PressInput(), ReleaseInput(), PressInput(), ReleaseInput()});
    // The editor's pattern: drop releases, wait for a press, then for its release; twice.
    for (int click = 0; click < 2; ++click) {
        Count(-1);
        EXPECT_EQ(WaitFor(1), 1) << "click " << click;
        EXPECT_EQ(WaitFor(-1), 1) << "click " << click;
    }
}

TEST_F(InputRules, AKeyTypedBeforeAClickIsReadBeforeIt) {
    // Ahead of the key a move, so that the key would go in at the left button's presses and
    // the right press at the query after it, if the program did not go round its loop first.
    ScriptBatch({MoveInput(40, 40), KeyInput('Z'), PressInput(2), ReleaseInput(2)});
    EXPECT_EQ(MainLoopFinds(100), (std::vector<std::string>{"key Z", "press 2 at 40"}));
}

TEST_F(InputRules, AnIdleProgramWaitsForTheHost) {
    int waits = 0;
    WhenKitWaits([&waits] { ++waits; });
    ScriptIdle(3);
    MainLoopFinds(1000);
    EXPECT_EQ(waits, 4) << "three idle batches, then the end of the script";
}

TEST_F(InputRules, KeysTypedWhileTheProgramReadsOnlyTheMouseStopAtFifteen) {
    std::vector<HeadlessInput> batch = Letters("ABCDEFGHIJKLMNOPQRST");
    batch.push_back(PressInput());
    ScriptBatch(batch);
    WaitFor(1);
    std::string buffered;
    for (uint8_t key, aux; PollKey(key, aux), key != 0;) {
        buffered += static_cast<char>(key);
    }
    EXPECT_EQ(buffered, "ABCDEFGHIJKLMNO");
}

TEST_F(InputRules, ABurstTypedWhileTheProgramReadsKeysIsReadWhole) {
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

TEST_F(InputRules, MouseInputInFrontOfAKeyGoesInOnTheWay) {
    ScriptBatch({PressInput(), ReleaseInput(), PressInput(), KeyInput('A')});
    EXPECT_EQ(ReadKeyCode(), 'A');
    EXPECT_EQ(Count(1), 2);
    EXPECT_EQ(Count(-1), 1);
}

// A press that goes in where another counter is asked: the stroke it starts, read in the next
// round, still starts where the press was, whether the host sent the drag at once or piece by
// piece.
struct DragDelivery {
    const char* host;
    std::vector<std::vector<HeadlessInput>> batches;
};

void PrintTo(const DragDelivery& drag, std::ostream* out) {
    *out << drag.host;
}

class StrokeAfterAPressTakenInElsewhere : public InputRules,
                                          public testing::WithParamInterface<DragDelivery> {};

TEST_P(StrokeAfterAPressTakenInElsewhere, StartsWhereThePressWas) {
    for (const std::vector<HeadlessInput>& batch : GetParam().batches) {
        ScriptBatch(batch);
    }
    std::vector<int> seen;
    for (int round = 0; round < 20 && seen.empty(); ++round) {
        Count(-1);
        if (Count(1) > 0) {
            do {
                const Place p = ReadPlace();
                if (seen.empty() || seen.back() != p.x) {
                    seen.push_back(p.x);
                }
            } while (Count(-1) == 0);
        }
        Count(2);
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 12, 14, 16}));
}

INSTANTIATE_TEST_SUITE_P(
    InputRules, StrokeAfterAPressTakenInElsewhere,
    testing::Values(
        // A page: the place before the button in each event, every event on its own.
        DragDelivery{"page",
                     {{MoveInput(10, 10), PressInput()},
                      {MoveInput(12, 10)},
                      {MoveInput(14, 10)},
                      {MoveInput(16, 10)},
                      {MoveInput(16, 10), ReleaseInput()}}},
        // A desktop: the whole drag in one batch.
        DragDelivery{"desktop",
                     {{MoveInput(10, 10), PressInput(), MoveInput(12, 10), MoveInput(14, 10),
                       MoveInput(16, 10), ReleaseInput()}}}),
    [](const testing::TestParamInfo<DragDelivery>& info) { return info.param.host; });

TEST_F(InputRules, TheHostPointerGoesOnlyWhereTheProgramLeavesIt) {
    const auto waitOnce = [] {
        Count(0);
        Count(0);
    };
    MouseVisible(1);
    ScriptMove(50, 60);
    ScriptIdle(3);
    waitOnce();
    const size_t before = HeadlessPointerMoves().size();
    MouseMoveTo(10, 10);
    MouseInit();
    MouseMoveTo(20, 30);
    MouseVisible(1);
    waitOnce();
    ASSERT_EQ(HeadlessPointerMoves().size(), before + 1);
    EXPECT_EQ(HeadlessPointerMoves().back(), (std::pair<int, int>{20, 30}));

    // Put back where the host's pointer already is, it is not moved at all.
    MouseInit();
    MouseMoveTo(20, 30);
    MouseVisible(1);
    waitOnce();
    EXPECT_EQ(HeadlessPointerMoves().size(), before + 1);
}

// Rule 4: closing.

TEST_F(InputRules, ClosingTheDisplayEndsEveryWaitAndTakesNothingMoreIn) {
    ScriptBatch({MoveInput(40, 40), CloseInput(), PressInput()});
    EXPECT_THROW(WaitFor(1), DisplayClosed);
    EXPECT_THROW(Count(1), DisplayClosed);
    EXPECT_EQ(QueuedHostInput(), 2);
}

} // namespace
