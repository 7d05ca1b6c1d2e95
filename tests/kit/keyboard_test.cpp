// The BIOS keyboard buffer, fed by a headless script.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/bios_keyboard.h"
#include "machine/host.h"

namespace {

struct Key {
    uint8_t key, aux;
};

Key Poll() {
    Key k{};
    PollKey(k.key, k.aux);
    return k;
}

Key Read() {
    Key k{};
    ReadKey(k.key, k.aux);
    return k;
}

// Lets every scripted batch in without taking keys: a mouse query that finds nothing to
// report waits for the next batch; PollKey never waits.
void LetScriptIn() {
    int16_t count, x, y;
    while (ScriptBatchesLeft() > 0) {
        MouseButtonPress(0, count, x, y);
    }
}

TEST(Keyboard, HoldsFifteenKeystrokesAndDropsTheRest) {
    ResetKit();
    UseHeadlessHost();
    for (int i = 0; i < 20; ++i) {
        ScriptKey(static_cast<uint8_t>('A' + i), 0x1E);
    }
    LetScriptIn();
    for (int i = 0; i < KeyBufferCapacity; ++i) {
        const Key k = Poll();
        EXPECT_EQ(k.key, 'A' + i);
        EXPECT_EQ(k.aux, 0); // a character code hides the scan code
    }
    const Key empty = Poll();
    EXPECT_EQ(empty.key, 0);
    EXPECT_EQ(empty.aux, 0);
}

TEST(Keyboard, KeysWithoutACharacterGiveTheirScanCode) {
    ResetKit();
    UseHeadlessHost();
    ScriptKey(0, 0x48); // up arrow
    ScriptKey(13, 0x1C);
    EXPECT_EQ(Read().aux, 0x48);
    const Key enter = Read();
    EXPECT_EQ(enter.key, 13);
    EXPECT_EQ(enter.aux, 0);
}

TEST(Keyboard, ReadKeyWaitsThroughOtherInputPollKeyNever) {
    ResetKit();
    UseHeadlessHost();
    ScriptMove(5, 5);
    ScriptIdle(2);
    ScriptText("a");
    // PollKey takes nothing from the script: it does not wait.
    EXPECT_EQ(Poll().key, 0);
    EXPECT_EQ(ScriptBatchesLeft(), 4);
    const Key k = Read();
    EXPECT_EQ(k.key, 'a');
    EXPECT_EQ(ScriptBatchesLeft(), 0);
    EXPECT_THROW(Read(), HeadlessScriptEnded);
}

TEST(Keyboard, ResetEmptiesTheBuffer) {
    ResetKit();
    UseHeadlessHost();
    ScriptText("xyz");
    LetScriptIn();
    ResetKit();
    UseHeadlessHost();
    EXPECT_EQ(Poll().key, 0);
}

// A host offers its keyboard only while the program waits in ReadKey, not while it waits for the
// mouse or polls the keyboard between other queries.
TEST(Keyboard, TheHostSeesOnlyAWaitForAKeystroke) {
    UseHeadlessHost();
    std::vector<bool> seenWhileWaiting;
    WhenKitWaits([&] { seenWhileWaiting.push_back(ProgramWaitsForKeystroke()); });
    ScriptIdle();
    ScriptKey('a');
    LetScriptIn();
    EXPECT_EQ(Poll().key, 'a');
    EXPECT_FALSE(ProgramWaitsForKeystroke());
    ScriptIdle();
    ScriptKey('b');
    EXPECT_EQ(Read().key, 'b');
    EXPECT_TRUE(ProgramWaitsForKeystroke());
    ScriptIdle();
    int16_t count, x, y;
    MouseButtonPress(1, count, x, y);
    MouseButtonPress(1, count, x, y); // gone round: waits
    EXPECT_FALSE(ProgramWaitsForKeystroke());
    EXPECT_EQ(seenWhileWaiting, (std::vector<bool>{false, false, true, true, false}));
}

} // namespace
