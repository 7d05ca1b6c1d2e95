// Saves that fail: an existing file without write permission, a write that stops part-way, and
// a new name in an unwritable directory. Each must leave the old file as it was and no
// temporary file, and come back failed with the one line they print; a later successful save
// comes back written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../support/child_process.h"
#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "export/source_writers.h"
#include "model/editor_state.h"

namespace {

const std::string OldText = "\r\nan earlier save\r\n";

class SaveFailureTest : public ScratchDirTest {
  protected:
    // An old CURSOR.PAS and a painted shape whose save would differ from it.
    void SetUp() override {
        ScratchDirTest::SetUp();
        WriteFile("CURSOR.PAS", OldText);
        CellGrid[7 * 16 + 7] = Invert;
        BuildMasks();
    }
};

TEST_F(SaveFailureTest, AFileWithoutWritePermissionStaysUntouched) {
    for (const mode_t mode : {0444, 0400, 0555, 0000}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ASSERT_EQ(chmod("CURSOR.PAS", mode), 0);
        testing::internal::CaptureStderr();
        const SaveOutcome failed = WritePascalSource(EditorShape(), "CURSOR.PAS");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Could not save CURSOR.PAS: Permission denied\n");
        EXPECT_FALSE(failed.written);
        EXPECT_EQ(failed.failure, "Could not save CURSOR.PAS: Permission denied");
        EXPECT_TRUE(failed.files.empty());
        EXPECT_EQ(ModeOf("CURSOR.PAS"), mode);
        ASSERT_EQ(chmod("CURSOR.PAS", 0600), 0);
        EXPECT_EQ(ReadFile("CURSOR.PAS"), OldText);
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"CURSOR.PAS"});

        const SaveOutcome written = WritePascalSource(EditorShape(), "CURSOR.PAS");
        EXPECT_TRUE(written.written);
        EXPECT_EQ(written.failure, "");
        EXPECT_EQ(written.files, std::vector<std::string>{"CURSOR.PAS"});
        EXPECT_EQ(ReadFile("CURSOR.PAS").size(), 287u);
        WriteFile("CURSOR.PAS", OldText);
    }
}

// How the replaced write call behaves: it lets `allowed` bytes through, at most `chunk` per
// call, and then fails with `error` (or returns 0 when error is 0); `interrupts` calls fail
// with EINTR first.
struct SeamCase {
    std::string name;
    size_t allowed;
    size_t chunk;
    int error;
    int interrupts;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const SeamCase& c) {
    return out << c.name;
}

SeamCase Seam;
size_t SeamPassed = 0;

ssize_t SeamWrite(int fd, const void* data, size_t size) {
    if (Seam.interrupts > 0) {
        --Seam.interrupts;
        errno = EINTR;
        return -1;
    }
    const size_t room = Seam.allowed - SeamPassed;
    if (room == 0) {
        if (Seam.error == 0) {
            return 0;
        }
        errno = Seam.error;
        return -1;
    }
    const ssize_t written = ::write(fd, data, std::min({size, room, Seam.chunk}));
    if (written > 0) {
        SeamPassed += static_cast<size_t>(written);
    }
    return written;
}

const SeamCase FailingSeams[] = {
    {"FullBeforeTheFirstByte", 0, 1000, ENOSPC, 0,
     "Could not save CURSOR.PAS: No space left on device\n"},
    {"FullAfter100Bytes", 100, 1000, ENOSPC, 0,
     "Could not save CURSOR.PAS: No space left on device\n"},
    {"FullAfter100BytesInSmallPieces", 100, 7, ENOSPC, 2,
     "Could not save CURSOR.PAS: No space left on device\n"},
    {"IoErrorOneByteShort", 286, 1000, EIO, 0, "Could not save CURSOR.PAS: Input/output error\n"},
    {"NothingMoreAccepted", 50, 1000, 0, 0, "Could not save CURSOR.PAS: Input/output error\n"},
};

class PartWayFailureTest : public SaveFailureTest, public testing::WithParamInterface<SeamCase> {
  protected:
    void SetUp() override {
        SaveFailureTest::SetUp();
        Seam = GetParam();
        SeamPassed = 0;
        SetSourceWriteCall(SeamWrite);
    }
};

TEST_P(PartWayFailureTest, LeavesTheOldFile) {
    testing::internal::CaptureStderr();
    const SaveOutcome failed = WritePascalSource(EditorShape(), "CURSOR.PAS");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().message);
    EXPECT_FALSE(failed.written);
    EXPECT_EQ(failed.failure + "\n", GetParam().message);
    EXPECT_EQ(SeamPassed, GetParam().allowed);
    EXPECT_EQ(ReadFile("CURSOR.PAS"), OldText);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"CURSOR.PAS"});

    SetSourceWriteCall(nullptr);
    EXPECT_TRUE(WritePascalSource(EditorShape(), "CURSOR.PAS").written);
    EXPECT_EQ(ReadFile("CURSOR.PAS").size(), 287u);
}

INSTANTIATE_TEST_SUITE_P(Seams, PartWayFailureTest, testing::ValuesIn(FailingSeams),
                         [](const auto& info) { return info.param.name; });

// Short writes and interrupted calls are not failures: the whole text still arrives.
// The name Save reports can be an opened file's path, which may hold control characters: the
// line stays one line and the terminal acts on none of them.
TEST_F(SaveFailureTest, TheFailureLineEscapesTheControlsOfTheName) {
    const std::string folder = "no\x1B]0;x\x07\x9B"
                               "31m";
    testing::internal::CaptureStderr();
    const SaveOutcome failed = WritePascalSource(EditorShape(), folder + "/CURSOR.PAS");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not save no\\x1B]0;x\\x07\\x9B31m/CURSOR.PAS: No such file or directory\n");
    EXPECT_FALSE(failed.written);
}

TEST_F(SaveFailureTest, ShortAndInterruptedWritesStillSaveEverything) {
    SetSourceWriteCall(nullptr);
    WritePascalSource(EditorShape(), "CURSOR.PAS");
    const std::string whole = ReadFile("CURSOR.PAS");
    WriteFile("CURSOR.PAS", OldText);

    Seam = {"Trickle", 100000, 3, ENOSPC, 5, ""};
    SeamPassed = 0;
    SetSourceWriteCall(SeamWrite);
    testing::internal::CaptureStderr();
    const SaveOutcome outcome = WritePascalSource(EditorShape(), "CURSOR.PAS");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(ReadFile("CURSOR.PAS"), whole);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"CURSOR.PAS"});
}

// Root writes into any directory, so as root the saves run in a child that has become
// nobody. Bits of the exit status: 1 the rewrite of the writable file failed, 2 the new name
// did not fail, 4 the save into a writable directory failed, 16 no change of user.
int SaveInUnwritableDirectory() {
    const Shape shape = EditorShape();
    int status = WritePascalSource(shape, "CURSOR.PAS").written ? 0 : 1;
    status |= WritePascalSource(shape, "ARROW.PAS").written ? 2 : 0;
    if (chdir("open") != 0) {
        return status | 4;
    }
    status |= WritePascalSource(shape, "CURSOR.PAS").written ? 0 : 4;
    return status;
}

// The directory takes no new file: ARROW.PAS fails and is not made. CURSOR.PAS may be written
// by anyone, so it is rewritten where it stands, the same file with the new text.
TEST_F(SaveFailureTest, AnUnwritableDirectoryTakesNoNewFileButItsWritableFileIsRewritten) {
    ASSERT_EQ(mkdir("open", 0777), 0);
    ASSERT_EQ(chmod("open", 0777), 0);
    ASSERT_EQ(chmod("CURSOR.PAS", 0666), 0);
    ASSERT_EQ(chmod(".", 0555), 0);
    struct stat before {};
    ASSERT_EQ(stat("CURSOR.PAS", &before), 0);

    const ChildResult child = RunInChild([] {
        if (!BecomeNobodyIfRoot()) {
            return 16;
        }
        return SaveInUnwritableDirectory();
    });
    EXPECT_EQ(child.status, 0);

    EXPECT_EQ(child.errors, "Could not save ARROW.PAS: Permission denied\n");
    struct stat after {};
    ASSERT_EQ(stat("CURSOR.PAS", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ModeOf("CURSOR.PAS"), 0666u);
    EXPECT_EQ(ReadFile("CURSOR.PAS").size(), 287u);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"CURSOR.PAS", "open"}));
    EXPECT_EQ(DirEntries("open"), std::vector<std::string>{"CURSOR.PAS"});
    EXPECT_EQ(ReadFile("open/CURSOR.PAS").size(), 287u);
}

} // namespace
