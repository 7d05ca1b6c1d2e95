// The session that the Save fault and target tests run through the whole editor, in a child
// process: Save, then White and a click on cell (3, 4), then Exit. The child may first become
// nobody (with extra groups), take a file-size limit, have the kernel refuse unnamed files or
// put a seam into the Save's writes, and it watches which files the Save syncs when. What it sees
// comes back as bits of its exit status, its standard error through a pipe. The fixture gives each
// test a private directory with a working directory "case" and a directory "other" beside it, both
// open to nobody.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "../support/child_process.h"
#include "../support/pascal_text.h"
#include "../support/scratch_directory.h"
#include "../support/unnamed_files_refused.h"
#include "export/source_file.h"
#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "screen/editor_screen.h"
#include "shell/editor.h"

namespace fs = std::filesystem;

// What the child saw, as bits of its exit status.
constexpr int EditorDidNotExit = 1;
constexpr int SaveDidNotFail = 2;
constexpr int NameNotRed = 4;
constexpr int LaterPaintLost = 8;
constexpr int FieldChanged = 16;
constexpr int SyncsOutOfOrder = 32;
// Or one of these alone, when the child could not set itself up.
constexpr int NoChangeOfUser = 64;
constexpr int NoWorkingDirectory = 65;
constexpr int NoSizeLimit = 66;
constexpr int NoRefusal = 67;

// A failed Save changes nothing but the field, which turns light red; a good one leaves the
// field as it was.
constexpr int FailedSave = FieldChanged;
constexpr int GoodSave = SaveDidNotFail | NameNotRed;

struct SessionSetup {
    bool asNobody = false;
    std::vector<gid_t> groups{}; // nobody's further groups
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool unnamedFilesRefused = false;
    SourceWriteCall write = nullptr;   // a seam in the Save's writes; nullptr for write(2)
    SourceReopenCall reopen = nullptr; // a seam before a rewrite in place opens the file
    // The file the Save should end at, relative to the working directory; when it is given and
    // the Save succeeds, its syncs are checked.
    std::string target{};
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Fills the file system that holds path, with the file path, until it refuses another byte.
inline void FillUp(const fs::path& path) {
    std::FILE* filler = std::fopen(path.c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fwrite(block.data(), 1, 1, filler);
    std::fclose(filler);
}

inline std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline uint8_t PixelOf(const Frame& frame, int x, int y) {
    return frame[y * ScreenWidth + x];
}

// The name's pixels, black at start-up, are all light red now, and nothing black is left in
// the field (x 118-220, y 189-198).
inline bool NameTurnedRed(const Frame& before, const Frame& after) {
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

inline bool FieldDiffers(const Frame& before, const Frame& after) {
    for (int y = 189; y <= 198; ++y) {
        for (int x = 118; x <= 220; ++x) {
            if (PixelOf(before, x, y) != PixelOf(after, x, y)) {
                return true;
            }
        }
    }
    return false;
}

// Each sync the Save asks for: of which file, and which file the target was at that moment.
struct SyncSeen {
    struct stat synced;
    ino_t targetThen; // 0 while there is none
};
inline std::vector<SyncSeen> SyncsSeen;
inline std::string WatchedTarget;

inline int WatchingSync(int fd) {
    SyncSeen seen{};
    fstat(fd, &seen.synced);
    struct stat target {};
    seen.targetThen = stat(WatchedTarget.c_str(), &target) == 0 ? target.st_ino : 0;
    SyncsSeen.push_back(seen);
    return fsync(fd);
}

// The file that is the target now was synced before it took the target's place, and where it
// replaced another file, the directory that holds it was synced once it stood there.
inline bool SyncsInOrder(ino_t targetBefore) {
    struct stat now {};
    struct stat directory {};
    const fs::path parent = fs::path(WatchedTarget).parent_path();
    if (stat(WatchedTarget.c_str(), &now) != 0 ||
        stat(parent.empty() ? "." : parent.c_str(), &directory) != 0) {
        return false;
    }
    size_t fileSync = SyncsSeen.size();
    for (size_t i = 0; i < SyncsSeen.size(); ++i) {
        if (S_ISREG(SyncsSeen[i].synced.st_mode) && SyncsSeen[i].synced.st_ino == now.st_ino) {
            fileSync = i;
        }
    }
    if (fileSync == SyncsSeen.size()) {
        return false;
    }
    if (now.st_ino == targetBefore) {
        return true;
    }
    if (SyncsSeen[fileSync].targetThen == now.st_ino) {
        return false;
    }
    for (size_t i = fileSync + 1; i < SyncsSeen.size(); ++i) {
        const struct stat& synced = SyncsSeen[i].synced;
        if (S_ISDIR(synced.st_mode) && synced.st_dev == directory.st_dev &&
            synced.st_ino == directory.st_ino && SyncsSeen[i].targetThen == now.st_ino) {
            return true;
        }
    }
    return false;
}

// Save, then White and a click on cell (3, 4), then Exit; checks what the child can see.
inline int SaveSession(const SessionSetup& setup) {
    ResetKit();
    UseHeadlessHost();
    ScriptClick(30, 26);
    ScriptClick(270, 147);
    ScriptClick(113 + 6 * 3, 33 + 6 * 4);
    ScriptClick(30, 71);
    WatchedTarget = setup.target;
    SyncsSeen.clear();
    ino_t targetBefore = 0;
    if (!setup.target.empty()) {
        struct stat before {};
        if (stat(setup.target.c_str(), &before) == 0) {
            targetBefore = before.st_ino;
        }
        SetSourceSyncCall(WatchingSync);
    }
    int status = 0;
    try {
        if (RunEditor() != 0 || !ProgramEnded) {
            status |= EditorDidNotExit;
        }
    } catch (...) {
        return EditorDidNotExit;
    }
    SetSourceSyncCall(nullptr);
    if (!FileNameAlert) {
        status |= SaveDidNotFail;
        if (!setup.target.empty() && !SyncsInOrder(targetBefore)) {
            status |= SyncsOutOfOrder;
        }
    }
    // The last frame shown is the one with Exit held down, just before the text mode is back.
    const std::vector<Frame>& frames = HeadlessFrames();
    if (frames.size() < 2 || !NameTurnedRed(frames.front(), frames.back())) {
        status |= NameNotRed;
    }
    if (frames.size() < 2 || FieldDiffers(frames.front(), frames.back())) {
        status |= FieldChanged;
    }
    if (frames.empty() || CellGrid[3 * 16 + 4] != White ||
        PixelOf(frames.back(), 111 + 6 * 3 + 2, 31 + 6 * 4 + 2) != 15) {
        status |= LaterPaintLost;
    }
    return status;
}

// Runs the session in a child working in dir; its standard error comes back through a pipe.
inline ChildResult RunSessionInChild(const fs::path& dir, const SessionSetup& setup,
                                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return RunInChild(
        [&] {
            if (setup.asNobody && !BecomeNobodyIfRoot(setup.groups)) {
                return NoChangeOfUser;
            }
            if (setup.fileSizeLimit != RLIM_INFINITY) {
                const rlimit size{setup.fileSizeLimit, setup.fileSizeLimit};
                if (setrlimit(RLIMIT_FSIZE, &size) != 0) {
                    return NoSizeLimit;
                }
            }
            if (setup.unnamedFilesRefused && !RefuseUnnamedFiles()) {
                return NoRefusal;
            }
            if (chdir(dir.c_str()) != 0) {
                return NoWorkingDirectory;
            }
            umask(022);
            SetSourceWriteCall(setup.write);
            SetSourceReopenCall(setup.reopen);
            return SaveSession(setup);
        },
        limit);
}

inline std::string DescribeStatus(int status) {
    if (status < 0) {
        return "the child did not end normally";
    }
    const std::pair<int, const char*> setupFailures[] = {
        {NoChangeOfUser, "could not become nobody"},
        {NoWorkingDirectory, "could not enter the directory"},
        {NoSizeLimit, "could not set the file-size limit"},
        {NoRefusal, "could not have unnamed files refused"},
    };
    for (const auto& [code, meaning] : setupFailures) {
        if (status == code) {
            return meaning;
        }
    }
    std::string text;
    const std::pair<int, const char*> bits[] = {
        {EditorDidNotExit, "the editor did not end with 0 on Exit; "},
        {SaveDidNotFail, "the Save did not count as failed; "},
        {NameNotRed, "the name is not light red; "},
        {LaterPaintLost, "the cell painted afterwards is missing; "},
        {FieldChanged, "the field changed; "},
        {SyncsOutOfOrder, "the file or its directory was not synced in time; "},
    };
    for (const auto& [bit, meaning] : bits) {
        if ((status & bit) != 0) {
            text += meaning;
        }
    }
    return text;
}

// A private directory whose "case" and "other" directories nobody may enter and write.
class SaveDirectories : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(base_.empty()) << "no scratch directory";
        ASSERT_EQ(chmod(base_.c_str(), 0755), 0);
        dir_ = base_ / "case";
        other_ = base_ / "other";
        for (const fs::path& dir : {dir_, other_}) {
            ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
            ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
        }
    }

    void TearDown() override {
        if (mounted_) {
            umount2(dir_.c_str(), MNT_DETACH);
        }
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

    ScratchDirectory scratch_{"faults"};
    const fs::path base_ = scratch_.Path();
    fs::path dir_;
    fs::path other_;
    bool mounted_ = false;
};
