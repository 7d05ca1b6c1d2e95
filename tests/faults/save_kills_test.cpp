// SIGKILL at random moments during a burst of Saves, 200 times: the editor runs on the headless
// host in a child that saves over and over, painting one cell White and Black in turn between
// the Saves, and is killed at a random moment once its first Save has landed. After every kill
// the target must be the complete old file or one of the complete files the burst writes. With
// unnamed temporary files a kill can leave one behind only between giving it a name and the
// rename, two system calls apart; with the kernel refusing them, named ones are left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kit/kit.h"
#include "save_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Kills = 200;
// More Saves than any child lives to make.
constexpr int SavesPerChild = 20000;

const std::string OldText = "\r\nan earlier save, kept\r\n";

// Save, then cell (0, 0) painted White or Black in turn.
[[noreturn]] void SaveOverAndOver(const fs::path& dir, bool unnamedFilesRefused) {
    if (chdir(dir.c_str()) != 0 || (unnamedFilesRefused && !RefuseUnnamedFiles())) {
        _exit(NoWorkingDirectory);
    }
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    for (int i = 0; i < SavesPerChild; ++i) {
        ScriptClick(30, 26);
        ScriptClick(270, i % 2 == 0 ? 147 : 135);
        ScriptClick(113, 33);
    }
    try {
        RunEditor();
    } catch (const HeadlessScriptEnded&) {
    }
    _exit(0);
}

// The files the burst can leave: the empty grid, and cell (0, 0) White or Black.
std::vector<std::string> BurstTexts() {
    uint16_t words[32] = {};
    std::fill(words, words + 16, 0xFFFF);
    const std::string empty = PascalText(words);
    words[0] = 0x7FFF;
    const std::string black = PascalText(words);
    words[16] = 0x8000;
    return {empty, PascalText(words), black};
}

ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

struct KillFigures {
    int broken = 0;      // targets that are neither the old file nor a whole new one
    int temporaries = 0; // files beside the target at the end
    int unstarted = 0;   // children that made no Save in time
};

class SaveKills : public SaveDirectories, public testing::WithParamInterface<bool> {
  protected:
    KillFigures KillDuringSaves(bool unnamedFilesRefused) {
        const fs::path target = dir_ / "CURSOR.PAS";
        WriteFile(target, OldText);
        std::vector<std::string> valid = BurstTexts();
        valid.push_back(OldText);
        std::mt19937 random(19930401);
        std::uniform_int_distribution<int> momentUs(0, 15000);
        KillFigures figures;
        for (int kill = 0; kill < Kills; ++kill) {
            const ino_t before = InodeOf(target);
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t child = fork();
            if (child == 0) {
                SaveOverAndOver(dir_, unnamedFilesRefused);
            }
            if (child < 0) {
                ADD_FAILURE() << "no fork";
                break;
            }
            // The first Save of this child has landed once the target is another file; a machine
            // busy with other tests' syncs may take long.
            const auto deadline = Clock::now() + 30s;
            while (InodeOf(target) == before && Clock::now() < deadline) {
                std::this_thread::sleep_for(100us);
            }
            if (InodeOf(target) == before) {
                ++figures.unstarted;
            }
            // Not a wait for anything: the random moment of the kill.
            std::this_thread::sleep_for(std::chrono::microseconds(momentUs(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            const std::string bytes = ReadFile(target);
            if (std::find(valid.begin(), valid.end(), bytes) == valid.end()) {
                ++figures.broken;
            }
        }
        for (const std::string& name : Entries(dir_)) {
            figures.temporaries += name != "CURSOR.PAS" ? 1 : 0;
        }
        return figures;
    }
};

TEST_P(SaveKills, LeaveTheOldOrTheNewFileWhole) {
    const bool unnamedFilesRefused = GetParam();
    const KillFigures figures = KillDuringSaves(unnamedFilesRefused);
    std::printf("%d kills during Saves, %s: %d broken targets, %d temporary files left\n", Kills,
                unnamedFilesRefused ? "unnamed files refused" : "unnamed temporary files",
                figures.broken, figures.temporaries);
    RecordProperty("broken", figures.broken);
    RecordProperty("temporaries", figures.temporaries);
    EXPECT_EQ(figures.unstarted, 0);
    EXPECT_EQ(figures.broken, 0);
    if (unnamedFilesRefused) {
        // The kills do land while a Save writes: a named temporary file is then left.
        EXPECT_GT(figures.temporaries, 0);
    } else {
        // Only a kill between link and rename leaves one: some 25 microseconds of a Save's 700
        // or more on a local disk, so a few in 200; the named kind leaves one in about half.
        EXPECT_LE(figures.temporaries, Kills / 10);
    }
    EXPECT_EQ(Entries(other_), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveKills, testing::Bool(), [](const auto& info) {
    return info.param ? "UnnamedFilesRefused" : "UnnamedFiles";
});

} // namespace
