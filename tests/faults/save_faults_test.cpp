// Save against faults of the real file system, through the whole editor: an existing file
// without write permission, a full disk (a small tmpfs, out of blocks or out of inodes) and a
// file-size limit that stops the write part-way. In each the
// old file stays byte for byte, no temporary file is left, the field shows the name in light
// red, one line names the file and the reason, and the editor goes on: a cell painted after the
// failed Save shows, and Exit ends the program with 0.
//
// Every session runs in a child process, so that the child can become an unprivileged user
// (root writes where permissions forbid it) or take a file-size limit without touching the test
// runner. The child reports through its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../support/child_process.h"
#include "kit/host_headless.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "screen/editor_screen.h"
#include "shell/editor.h"

namespace {

namespace fs = std::filesystem;

const std::string OldText = "\r\nan earlier save, kept\r\n";

// Exit-status bits of a session child.
constexpr int EditorDidNotExit = 1;
constexpr int SaveDidNotFail = 2;
constexpr int NameNotRed = 4;
constexpr int LaterPaintLost = 8;
constexpr int NoChangeOfUser = 16;
constexpr int NoWorkingDirectory = 32;
constexpr int NoSizeLimit = 64;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

uint8_t PixelOf(const Frame& frame, int x, int y) {
    return frame[y * ScreenWidth + x];
}

// The name's pixels, black at start-up, are all light red now, and nothing black is left in
// the field (x 118-220, y 189-198).
bool NameTurnedRed(const Frame& before, const Frame& after) {
    int namePixels = 0;
    for (int y = 189; y <= 198; ++y) {
        for (int x = 118; x <= 220; ++x) {
            if (PixelOf(before, x, y) == 0) {
                ++namePixels;
                if (PixelOf(after, x, y) != 12) {
                    return false;
                }
            } else if (PixelOf(after, x, y) != PixelOf(before, x, y)) {
                return false;
            }
        }
    }
    return namePixels > 50;
}

// Save, then White and a click on cell (3, 4), then Exit; checks what the child can see.
int FailedSaveSession() {
    UseHeadlessHost();
    ScriptClick(30, 26);
    ScriptClick(270, 147);
    ScriptClick(113 + 6 * 3, 33 + 6 * 4);
    ScriptClick(30, 71);
    int status = 0;
    try {
        if (RunEditor() != 0 || !ProgramEnded) {
            status |= EditorDidNotExit;
        }
    } catch (...) {
        return EditorDidNotExit;
    }
    if (!FileNameAlert) {
        status |= SaveDidNotFail;
    }
    // The last frame shown is the one with Exit held down, just before the text mode is back.
    const std::vector<Frame>& frames = HeadlessFrames();
    if (frames.size() < 2 || !NameTurnedRed(frames.front(), frames.back())) {
        status |= NameNotRed;
    }
    if (frames.empty() || CellGrid[3 * 16 + 4] != White ||
        PixelOf(frames.back(), 111 + 6 * 3 + 2, 31 + 6 * 4 + 2) != 15) {
        status |= LaterPaintLost;
    }
    return status;
}

enum class Limit { None, Nobody, FileSize100 };

// Runs the session in a child working in dir; its standard error comes back through a pipe.
ChildResult RunSessionInChild(const fs::path& dir, Limit limit) {
    return RunInChild([&] {
        if (limit == Limit::Nobody && !BecomeNobodyIfRoot()) {
            return NoChangeOfUser;
        }
        if (limit == Limit::FileSize100) {
            // Past the limit write(2) fails with EFBIG: the editor ignores SIGXFSZ itself.
            const rlimit size{100, 100};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) {
                return NoSizeLimit;
            }
        }
        if (chdir(dir.c_str()) != 0) {
            return NoWorkingDirectory;
        }
        return FailedSaveSession();
    });
}

std::string DescribeStatus(int status) {
    if (status < 0) {
        return "the child did not end normally";
    }
    std::string text;
    const std::pair<int, const char*> bits[] = {
        {EditorDidNotExit, "the editor did not end with 0 on Exit; "},
        {SaveDidNotFail, "the Save did not count as failed; "},
        {NameNotRed, "the name is not light red; "},
        {LaterPaintLost, "the cell painted afterwards is missing; "},
        {NoChangeOfUser, "could not become nobody; "},
        {NoWorkingDirectory, "could not enter the directory; "},
        {NoSizeLimit, "could not set the file-size limit; "},
    };
    for (const auto& [bit, meaning] : bits) {
        if ((status & bit) != 0) {
            text += meaning;
        }
    }
    return text;
}

class SaveFaults : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        // nobody must reach the case directory inside.
        ASSERT_EQ(chmod(base_.c_str(), 0755), 0);
        dir_ = base_ / "case";
        ASSERT_EQ(mkdir(dir_.c_str(), 0777), 0);
        ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    }

    void TearDown() override {
        if (mounted_) {
            umount2(dir_.c_str(), MNT_DETACH);
        }
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(base_, ignored);
    }

    // The old file, owned by whoever will run the session.
    void PlaceOldFile(mode_t mode, bool ownedByNobody) {
        fs::remove(dir_ / "CURSOR.PAS");
        WriteFile(dir_ / "CURSOR.PAS", OldText);
        if (ownedByNobody && geteuid() == 0) {
            ASSERT_EQ(chown((dir_ / "CURSOR.PAS").c_str(), NobodyId, NobodyId), 0);
        }
        ASSERT_EQ(chmod((dir_ / "CURSOR.PAS").c_str(), mode), 0);
    }

    // A tmpfs on the case directory; false (and the reason) when this system does not allow it.
    bool MountTmpfs(const std::string& options, std::string& reason) {
        if (geteuid() != 0) {
            reason = "not running as root";
            return false;
        }
        if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        mounted_ = true;
        return chmod(dir_.c_str(), 0777) == 0;
    }

    // Fills the file system until it refuses another byte.
    void FillUp() {
        std::FILE* filler = std::fopen((dir_ / "FILLER").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::setvbuf(filler, nullptr, _IONBF, 0);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fwrite(block.data(), 1, 1, filler);
        std::fclose(filler);
    }

    void ExpectFailedSave(Limit limit, const std::string& reason,
                          const std::vector<std::string>& entries) {
        struct stat before {};
        ASSERT_EQ(stat((dir_ / "CURSOR.PAS").c_str(), &before), 0);
        const ChildResult result = RunSessionInChild(dir_, limit);
        EXPECT_EQ(result.status, 0) << DescribeStatus(result.status);
        EXPECT_EQ(result.errors, "Could not save CURSOR.PAS: " + reason + "\n");
        struct stat after {};
        ASSERT_EQ(stat((dir_ / "CURSOR.PAS").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Without root, a file of mode 0000 can only be read once its owner allows it again.
        if ((after.st_mode & S_IRUSR) == 0) {
            ASSERT_EQ(chmod((dir_ / "CURSOR.PAS").c_str(), 0400), 0);
        }
        EXPECT_EQ(ReadFile(dir_ / "CURSOR.PAS"), OldText);
        EXPECT_EQ(Entries(dir_), entries);
    }

    fs::path base_;
    fs::path dir_;
    bool mounted_ = false;
};

TEST_F(SaveFaults, ExistingFileWithoutWritePermission) {
    for (const mode_t mode : {0444, 0400, 0000}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        PlaceOldFile(mode, true);
        ExpectFailedSave(Limit::Nobody, "Permission denied", {"CURSOR.PAS"});
    }
}

// The file layer writes the whole text in one call: the limit lets 100 bytes through, then
// the next write fails.
TEST_F(SaveFaults, WriteStoppedPartWayByAFileSizeLimit) {
    PlaceOldFile(0644, false);
    ExpectFailedSave(Limit::FileSize100, "File too large", {"CURSOR.PAS"});
}

TEST_F(SaveFaults, FullDiskWithNoFreeBlock) {
    std::string reason;
    if (!MountTmpfs("size=64k,mode=0777", reason)) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << reason
                     << "): the full-disk case needs root and mount permission";
    }
    PlaceOldFile(0644, false);
    FillUp();
    ExpectFailedSave(Limit::None, "No space left on device", {"CURSOR.PAS", "FILLER"});
}

TEST_F(SaveFaults, FullDiskWithNoFreeInode) {
    std::string reason;
    // One inode for the root directory, one for the old file: the temporary file gets none.
    if (!MountTmpfs("size=64k,nr_inodes=2,mode=0777", reason)) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << reason
                     << "): the full-disk case needs root and mount permission";
    }
    PlaceOldFile(0644, false);
    ExpectFailedSave(Limit::None, "No space left on device", {"CURSOR.PAS"});
}

// The same session with nothing in the way saves, and the name stays black: the checks above
// do tell a failed Save from a good one.
TEST_F(SaveFaults, WithoutAFaultTheSameSessionSaves) {
    PlaceOldFile(0644, true);
    const ChildResult result = RunSessionInChild(dir_, Limit::Nobody);
    EXPECT_EQ(result.status, SaveDidNotFail | NameNotRed) << DescribeStatus(result.status);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(ReadFile(dir_ / "CURSOR.PAS").size(), 287u);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"CURSOR.PAS"});
}

} // namespace
