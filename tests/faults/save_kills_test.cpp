// SIGKILL at random moments during a burst of Saves, 200 times: the editor runs on the headless
// host in a child that saves over and over, painting one cell White and Black in turn between
// the Saves, and is killed at a random moment once its first Save has landed. After every kill
// the target must be the complete old file or one of the complete files the burst writes. With
// unnamed temporary files a kill can leave one behind only between giving it a name and the
// rename, two system calls apart; with the kernel refusing them, named ones are left; either
// way the next Save in the directory removes them, so none is left once a Save has followed the
// last kill. The same kills land on Saves that rewrite the file in place, as nobody, in a
// directory nobody may write; and on such Saves that take the hot spot away and set it again in
// turn, so that every other one cuts the file shorter, with each write paused a little to widen
// the gap between the write and the cut: a kill there leaves the new text padded with blanks,
// never followed by the old file's last bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "export/source_writers.h"
#include "import/open_source.h"
#include "import/source_reader.h"
#include "kit/kit.h"
#include "model/shape.h"
#include "save_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Kills = 200;
// More Saves than any child lives to make.
constexpr int SavesPerChild = 20000;

const std::string OldText = "\r\nan earlier save, kept\r\n";

enum class KillCase { UnnamedFiles, UnnamedFilesRefused, InPlace, InPlaceShorter };

struct KillCaseInfo {
    KillCase kind;
    const char* name;
};

void PrintTo(const KillCaseInfo& c, std::ostream* os) {
    *os << c.name;
}

bool InPlace(KillCase kind) {
    return kind == KillCase::InPlace || kind == KillCase::InPlaceShorter;
}

// The hot spot's cell in the shorter-and-longer burst.
constexpr uint8_t HotCol = 3;
constexpr uint8_t HotRow = 3;

// Not a wait for anything: the gap between a write and what follows it, made wide.
ssize_t PausingWrite(int fd, const void* data, size_t size) {
    const ssize_t written = write(fd, data, size);
    std::this_thread::sleep_for(2ms);
    return written;
}

// Save, then cell (0, 0) painted White or Black in turn; or Save, then the hot spot set on its
// cell and taken away in turn.
[[noreturn]] void SaveOverAndOver(const fs::path& dir, KillCase kind) {
    if ((InPlace(kind) && !BecomeNobodyIfRoot()) || chdir(dir.c_str()) != 0 ||
        (kind == KillCase::UnnamedFilesRefused && !RefuseUnnamedFiles())) {
        _exit(NoWorkingDirectory);
    }
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    if (kind == KillCase::InPlaceShorter) {
        SetSourceWriteCall(PausingWrite);
    }
    for (int i = 0; i < SavesPerChild; ++i) {
        ScriptClick(30, 26);
        if (kind == KillCase::InPlaceShorter) {
            ScriptClick(113 + 6 * HotCol, 33 + 6 * HotRow, 2);
        } else {
            ScriptClick(270, i % 2 == 0 ? 147 : 135);
            ScriptClick(113, 33);
        }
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

// Changes with every Save: a new file, or new text in the old one.
std::pair<ino_t, int64_t> VersionOf(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return {0, 0};
    }
    return {info.st_ino,
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The files the other burst can leave: the empty grid with and without its hot spot, and the
// shorter one padded with blanks to the longer one's length.
std::vector<std::string> HotSpotBurstTexts(const fs::path& scratch) {
    Shape shape{};
    std::fill(std::begin(shape.cells), std::end(shape.cells), Transp);
    const fs::path path = scratch / "TEXT.PAS";
    WritePascalSource(shape, path.string());
    const std::string without = ReadFile(path);
    shape.hotSpotSet = true;
    shape.hotSpotCol = HotCol;
    shape.hotSpotRow = HotRow;
    WritePascalSource(shape, path.string());
    const std::string with = ReadFile(path);
    EXPECT_LT(without.size(), with.size());
    const std::string padded = without + std::string(with.size() - without.size(), ' ');
    // The padded file opens as the shorter text's shape.
    WriteFile(path, padded);
    SourceContent content{};
    std::string message;
    EXPECT_TRUE(OpenSourceFile(path.string(), content, message)) << message;
    shape.hotSpotSet = false;
    EXPECT_TRUE(SameShape(ShapeOfContent(content), shape));
    fs::remove(path);
    return {without, with, padded};
}

struct KillFigures {
    int broken = 0;      // targets that are neither the old file nor a whole new one
    int leftByKills = 0; // files beside the target just after a kill, before the next Save
    int temporaries = 0; // files beside the target once a Save has followed the last kill
    int unstarted = 0;   // children that made no Save in time
    int padded = 0;      // targets killed between a shorter text's write and the cut
};

int OthersThan(const fs::path& dir, const std::string& name) {
    int others = 0;
    for (const std::string& entry : Entries(dir)) {
        others += entry != name ? 1 : 0;
    }
    return others;
}

class SaveKills : public SaveDirectories, public testing::WithParamInterface<KillCaseInfo> {
  protected:
    KillFigures KillDuringSaves(KillCase kind) {
        const bool inPlace = InPlace(kind);
        const bool unnamedFilesRefused = kind == KillCase::UnnamedFilesRefused;
        const fs::path target = dir_ / "CURSOR.PAS";
        WriteFile(target, OldText);
        if (inPlace) {
            EXPECT_EQ(chmod(target.c_str(), 0666), 0);
            EXPECT_EQ(chmod(dir_.c_str(), 0555), 0);
        }
        std::vector<std::string> valid =
            kind == KillCase::InPlaceShorter ? HotSpotBurstTexts(other_) : BurstTexts();
        // The last of the other burst's texts is the padded one.
        const std::string padded = kind == KillCase::InPlaceShorter ? valid.back() : "";
        valid.push_back(OldText);
        std::mt19937 random(19930401);
        std::uniform_int_distribution<int> momentUs(0, 15000);
        KillFigures figures;
        for (int kill = 0; kill < Kills; ++kill) {
            const auto before = VersionOf(target);
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t child = fork();
            if (child == 0) {
                SaveOverAndOver(dir_, kind);
            }
            if (child < 0) {
                ADD_FAILURE() << "no fork";
                break;
            }
            // The first Save of this child has landed once the target is another file or was
            // written again; a machine busy with other tests' syncs may take long.
            const auto deadline = Clock::now() + 30s;
            while (VersionOf(target) == before && Clock::now() < deadline) {
                std::this_thread::sleep_for(100us);
            }
            if (VersionOf(target) == before) {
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
            if (!padded.empty() && bytes == padded) {
                ++figures.padded;
            }
            figures.leftByKills += OthersThan(dir_, "CURSOR.PAS");
        }
        const ChildResult last = RunSessionInChild(
            dir_, {.asNobody = inPlace, .unnamedFilesRefused = unnamedFilesRefused});
        EXPECT_EQ(last.status, GoodSave) << DescribeStatus(last.status) << last.errors;
        figures.temporaries = OthersThan(dir_, "CURSOR.PAS");
        return figures;
    }
};

TEST_P(SaveKills, LeaveTheOldOrTheNewFileWhole) {
    const KillCase kind = GetParam().kind;
    const KillFigures figures = KillDuringSaves(kind);
    std::printf("%d kills during Saves, %s: %d broken targets, %d temporary files just after a "
                "kill, %d once a Save followed\n",
                Kills, GetParam().name, figures.broken, figures.leftByKills, figures.temporaries);
    RecordProperty("broken", figures.broken);
    RecordProperty("leftByKills", figures.leftByKills);
    RecordProperty("temporaries", figures.temporaries);
    EXPECT_EQ(figures.unstarted, 0);
    EXPECT_EQ(figures.broken, 0);
    EXPECT_EQ(figures.temporaries, 0);
    if (kind == KillCase::UnnamedFilesRefused) {
        // The kills do land while a Save writes: a named temporary file is then left, for the
        // next Save to remove.
        EXPECT_GT(figures.leftByKills, 0);
    } else if (InPlace(kind)) {
        EXPECT_EQ(figures.leftByKills, 0);
    }
    if (kind == KillCase::InPlaceShorter) {
        // The kills do land between the write and the cut.
        std::printf("%d of them between a shorter text's write and the cut\n", figures.padded);
        EXPECT_GT(figures.padded, 0);
    }
    EXPECT_EQ(Entries(other_), std::vector<std::string>{});
}

const KillCaseInfo KillCases[] = {{KillCase::UnnamedFiles, "UnnamedFiles"},
                                  {KillCase::UnnamedFilesRefused, "UnnamedFilesRefused"},
                                  {KillCase::InPlace, "InPlace"},
                                  {KillCase::InPlaceShorter, "InPlaceShorterAndLonger"}};

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveKills, testing::ValuesIn(KillCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
