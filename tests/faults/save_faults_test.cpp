// Save against faults of the real file system, through the whole editor: an existing file
// without write permission, a full disk (a small tmpfs, out of blocks or out of inodes) and a
// file-size limit that stops the write part-way. In each the old file stays byte for byte, no
// temporary file is left, the field shows the name in light red, one line names the file and
// the reason, and the editor goes on: a cell painted after the failed Save shows, and Exit ends
// the program with 0.
//
// Every session runs in a child process, so that the child can become an unprivileged user
// (root writes where permissions forbid it) or take a file-size limit without touching the test
// runner. The child reports through its exit status.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "save_session.h"

namespace {

const std::string OldText = "\r\nan earlier save, kept\r\n";

class SaveFaults : public SaveDirectories {
  protected:
    // The old file, owned by whoever will run the session.
    void PlaceOldFile(mode_t mode, bool ownedByNobody) {
        fs::remove(dir_ / "CURSOR.PAS");
        WriteFile(dir_ / "CURSOR.PAS", OldText);
        if (ownedByNobody && geteuid() == 0) {
            ASSERT_EQ(chown((dir_ / "CURSOR.PAS").c_str(), NobodyId, NobodyId), 0);
        }
        ASSERT_EQ(chmod((dir_ / "CURSOR.PAS").c_str(), mode), 0);
    }

    void ExpectFailedSave(const SessionSetup& setup, const std::string& reason,
                          const std::vector<std::string>& entries) {
        struct stat before {};
        ASSERT_EQ(stat((dir_ / "CURSOR.PAS").c_str(), &before), 0);
        const ChildResult result = RunSessionInChild(dir_, setup);
        EXPECT_EQ(result.status, FailedSave) << DescribeStatus(result.status);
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
};

TEST_F(SaveFaults, ExistingFileWithoutWritePermission) {
    for (const mode_t mode : {0444, 0400, 0000}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        PlaceOldFile(mode, true);
        ExpectFailedSave({.asNobody = true}, "Permission denied", {"CURSOR.PAS"});
    }
}

// The file layer writes the whole text in one call: the limit lets 100 bytes through, then
// the next write fails with EFBIG, since the editor ignores SIGXFSZ itself.
TEST_F(SaveFaults, WriteStoppedPartWayByAFileSizeLimit) {
    PlaceOldFile(0644, false);
    ExpectFailedSave({.fileSizeLimit = 100}, "File too large", {"CURSOR.PAS"});
}

TEST_F(SaveFaults, FullDiskWithNoFreeBlock) {
    std::string reason;
    if (!MountTmpfs("size=64k,mode=0777", reason)) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << reason
                     << "): the full-disk case needs root and mount permission";
    }
    PlaceOldFile(0644, false);
    FillUp(dir_ / "FILLER");
    ExpectFailedSave({}, "No space left on device", {"CURSOR.PAS", "FILLER"});
}

TEST_F(SaveFaults, FullDiskWithNoFreeInode) {
    std::string reason;
    // One inode for the root directory, one for the old file: the temporary file gets none.
    if (!MountTmpfs("size=64k,nr_inodes=2,mode=0777", reason)) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << reason
                     << "): the full-disk case needs root and mount permission";
    }
    PlaceOldFile(0644, false);
    ExpectFailedSave({}, "No space left on device", {"CURSOR.PAS"});
}

// The same session with nothing in the way saves, and the name stays black: the checks above
// do tell a failed Save from a good one.
TEST_F(SaveFaults, WithoutAFaultTheSameSessionSaves) {
    PlaceOldFile(0644, true);
    const ChildResult result = RunSessionInChild(dir_, {.asNobody = true});
    EXPECT_EQ(result.status, GoodSave) << DescribeStatus(result.status);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(ReadFile(dir_ / "CURSOR.PAS").size(), 287u);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"CURSOR.PAS"});
}

} // namespace
