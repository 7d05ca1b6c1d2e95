// The fuzz harness's pieces in the normal suite: the seed corpus matches the seed sessions and
// each of them really saves what it should; every kept input (seeds and the inputs of faults
// the fuzzer found) keeps the rules; random inputs do too; and coordinates reach the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "../support/scratch_directory.h"
#include "hosts/headless_host.h"
#include "input_script.h"
#include "kit/kit.h"
#include "seed_sessions.h"
#include "session_check.h"
#include "shell/editor.h"

namespace {

// The tests change the working directory, so a relative path here would no longer lead to the
// corpus once the fixture is set up.
const std::filesystem::path FuzzDir = TESTS_SOURCE_DIR;

// A file that cannot be opened gives an empty vector, not an error, so a missing corpus file
// appears as a mismatch with the seed's bytes.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.front() != '.') {
            names.push_back(name);
        }
    }
    // A directory is listed in no fixed order; sorting lets the result be compared directly with a
    // sorted list of names.
    std::sort(names.begin(), names.end());
    return names;
}

// Save writes into the working directory: each test runs in a fresh one.
class FuzzReplay : public testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no session saves into the
    // directory the tests were started from.
    void SetUp() override { ASSERT_TRUE(scratch_.Entered()) << "no scratch directory"; }

  private:
    ScratchWorkingDirectory scratch_{"replay"};
};

TEST_F(FuzzReplay, CommittedCorpusIsTheSeedSessions) {
    std::vector<std::string> names;
    for (const SeedSession& seed : SeedSessions()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(ReadBytes(FuzzDir / "corpus" / seed.name), seed.bytes);
        names.push_back(seed.name);
    }
    std::sort(names.begin(), names.end());
    // Comparing the names as well catches what the loop cannot: a file in the corpus that no seed
    // session produces.
    EXPECT_EQ(NamesIn(FuzzDir / "corpus"), names);
}

TEST_F(FuzzReplay, EachSeedSavesItsFiles) {
    for (const SeedSession& seed : SeedSessions()) {
        SCOPED_TRACE(seed.name);
        // The script is queued on the host in use, so the host must be set up before
        // ScriptFromBytes.
        ResetKit();
        UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
        ScriptFromBytes(seed.bytes.data(), seed.bytes.size());
        // A session ends in one of two ways: a click on Exit makes RunEditor return 0, or the
        // script runs out and the host throws. Seeds without an Exit click, such as
        // every_language, take the second way.
        try {
            EXPECT_EQ(RunEditor(), 0);
        } catch (const HeadlessScriptEnded&) {
        }
        // Batches left over would mean that the editor ended before it had seen the whole session.
        EXPECT_EQ(ScriptBatchesLeft(), 0);
        EXPECT_EQ(CheckEditorState(), "");
        EXPECT_EQ(CheckWorkingDirectory(), "");
        EXPECT_EQ(NamesIn("."), seed.files);
        // The names are collected before the first removal, and the next seed then starts in an
        // empty directory, as its own file list expects.
        for (const std::string& name : NamesIn(".")) {
            std::filesystem::remove(name);
        }
    }
}

TEST_F(FuzzReplay, EveryKeptInputKeepsTheRules) {
    int replayed = 0;
    for (const std::string folder : {"corpus", "regressions"}) {
        for (const std::string& name : NamesIn(FuzzDir / folder)) {
            if (name.ends_with(".md")) {
                continue;
            }
            SCOPED_TRACE(folder + "/" + name);
            const std::vector<uint8_t> bytes = ReadBytes(FuzzDir / folder / name);
            EXPECT_EQ(RunCheckedSession(bytes.data(), bytes.size()), "");
            ++replayed;
        }
    }
    // Without this lower bound, the test would pass on empty folders, having checked nothing.
    EXPECT_GE(replayed, static_cast<int>(SeedSessions().size()));
}

// Random bytes, and seeds with random bytes written over them, as a fuzzer would try.
TEST_F(FuzzReplay, RandomInputsKeepTheRules) {
    // The fixed seed gives the same inputs each time, so the run number in the trace is enough to
    // reproduce a failure.
    std::mt19937 random(20240607);
    const std::vector<SeedSession> seeds = SeedSessions();
    for (int run = 0; run < 300; ++run) {
        std::vector<uint8_t> bytes;
        // Even runs take 0 to 599 random bytes. Odd runs overwrite up to eight places in a seed
        // and keep its length, so much of a real session survives.
        if (run % 2 == 0) {
            bytes.resize(random() % 600);
            for (uint8_t& byte : bytes) {
                byte = static_cast<uint8_t>(random());
            }
        } else {
            bytes = seeds[random() % seeds.size()].bytes;
            for (int i = 0; i < 8; ++i) {
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            }
        }
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(RunCheckedSession(bytes.data(), bytes.size()), "");
    }
}

struct Placement {
    int x, y;
    int16_t wantX, wantY;
};

TEST_F(FuzzReplay, PointerMovesReachTheDriverClampedToTheScreen) {
    // The values sit on both sides of the encoding's limits: -16, 335 and 215 are the last that
    // fit the two-byte form, while -17, 336 and 216 need the four-byte one. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int.
    const Placement placements[] = {
        {0, 0, 0, 0},         {319, 199, 319, 199}, {-16, -16, 0, 0},
        {335, 215, 319, 199}, {-17, 100, 0, 100},   {336, 100, 319, 100},
        {150, 216, 150, 199}, {-100000, 50, 0, 50}, {2147483647, -2147483647 - 1, 319, 0},
        {123, 45, 123, 45},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        ResetKit();
        UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
        // The driver is called directly here, without RunEditor, so the test sets the video mode
        // and starts the mouse itself.
        SetVideoMode(EgaVideoMode);
        MouseInit();
        InputEncoder in;
        in.Move(p.x, p.y);
        ASSERT_EQ(ScriptFromBytes(in.Bytes().data(), in.Bytes().size()), 1);
        int16_t count = 0;
        int16_t x = 0;
        int16_t y = 0;
        int16_t buttons = 0;
        // These calls are made only to take in the scripted batch; MousePos then overwrites the
        // position they gave.
        while (ScriptBatchesLeft() > 0) {
            MouseButtonPress(1, count, x, y);
        }
        MousePos(x, y, buttons);
        EXPECT_EQ(x, p.wantX);
        EXPECT_EQ(y, p.wantY);
    }
}

TEST_F(FuzzReplay, ALongInputIsCutAtTheStepLimit) {
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    // Each byte is a whole Idle step with bit 7 clear, so nothing is grouped: 4500 bytes would be
    // 4500 steps in as many batches, and both counts stop at 4000.
    const std::vector<uint8_t> idles(MaxScriptSteps + 500, static_cast<uint8_t>(InputKind::Idle));
    EXPECT_EQ(ScriptFromBytes(idles.data(), idles.size()), MaxScriptSteps);
    EXPECT_EQ(ScriptBatchesLeft(), MaxScriptSteps);
}

} // namespace
