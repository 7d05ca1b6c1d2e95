// Saving over and beside earlier files: repeated saves, new names and languages, and the
// permission bits a saved file ends up with.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "export/source_writers.h"
#include "model/editor_state.h"

namespace {

using SaveFileTest = ScratchDirTest;

TEST_F(SaveFileTest, SavingTwiceGivesIdenticalBytesAndNoMessage) {
    CellGrid[3 * 16 + 5] = Invert;
    testing::internal::CaptureStderr();
    WriteFortranSource(EditorShape(), "CURSOR.FOR");
    const std::string first = ReadFile("CURSOR.FOR");
    WriteFortranSource(EditorShape(), "CURSOR.FOR");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile("CURSOR.FOR"), first);
    EXPECT_EQ(first.size(), 301u);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"CURSOR.FOR"});
}

TEST_F(SaveFileTest, AnExistingFileIsReplacedWhole) {
    WriteFile("CURSOR.C", std::string(1000, 'z'));
    WriteCSource(EditorShape(), "CURSOR.C");
    const std::string empty = ReadFile("CURSOR.C");
    ASSERT_EQ(empty.size(), 317u);
    EXPECT_EQ(empty.find('z'), std::string::npos);

    CellGrid[0] = Black;
    WriteCSource(EditorShape(), "CURSOR.C");
    const std::string painted = ReadFile("CURSOR.C");
    EXPECT_EQ(painted.size(), 317u);
    EXPECT_NE(painted, empty);
    EXPECT_NE(painted.find("0x7FFF"), std::string::npos);
}

TEST_F(SaveFileTest, ANewNameOrLanguageWritesANewFileAndLeavesTheOld) {
    WritePascalSource(EditorShape(), "CURSOR.PAS");
    const std::string cursorPas = ReadFile("CURSOR.PAS");

    CellGrid[0] = White;
    WritePascalSource(EditorShape(), "ARROW.PAS");
    EXPECT_EQ(ReadFile("CURSOR.PAS"), cursorPas);
    EXPECT_NE(ReadFile("ARROW.PAS").find("$7FFF"), std::string::npos);

    WriteBasicSource(EditorShape(), "ARROW.BAS");
    EXPECT_NE(ReadFile("ARROW.BAS").find("&7FFF"), std::string::npos);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"ARROW.BAS", "ARROW.PAS", "CURSOR.PAS"}));
}

TEST_F(SaveFileTest, AReplacedFileKeepsItsPermissionBits) {
    for (const mode_t mode : {0600, 0640, 0664, 0606, 0755}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        WriteFile("CURSOR.PAS", "old");
        ASSERT_EQ(chmod("CURSOR.PAS", mode), 0);
        EXPECT_TRUE(WritePascalSource(EditorShape(), "CURSOR.PAS").written);
        EXPECT_EQ(ReadFile("CURSOR.PAS").size(), 287u);
        EXPECT_EQ(ModeOf("CURSOR.PAS"), mode);
    }
}

TEST_F(SaveFileTest, ANewFileGetsTheModeOfAPlainCreate) {
    const struct {
        mode_t mask;
        mode_t mode;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
    const mode_t oldMask = umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE("umask " + std::to_string(c.mask));
        std::remove("CURSOR.PAS");
        umask(c.mask);
        WritePascalSource(EditorShape(), "CURSOR.PAS");
        EXPECT_EQ(ModeOf("CURSOR.PAS"), c.mode);
    }
    umask(oldMask);
}

// The temporary file's name does not grow with the target's: every name the file system takes,
// up to its longest, saves, new or over an old file, and leaves nothing beside it.
TEST_F(SaveFileTest, TheLongestNamesSave) {
    for (size_t length = 240; length <= NAME_MAX; ++length) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'N') + ".PAS";
        // The second replaces the first.
        testing::internal::CaptureStderr();
        const SaveOutcome first = WritePascalSource(EditorShape(), name);
        const SaveOutcome second = WritePascalSource(EditorShape(), name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(first.written && second.written);
        EXPECT_EQ(DirEntries(), std::vector<std::string>{name});
        std::remove(name.c_str());
    }
}

// What a killed Save leaves, a temporary file under its own pattern that nobody holds, goes at
// the next Save in that directory; a file of that pattern that a running Save holds locked, one
// with another name too, one of another user's, a link and a name of another pattern all stay.
TEST_F(SaveFileTest, TheNextSaveRemovesOnlyWhatAKilledSaveLeft) {
    const std::string left = ".cursor-editor-Ab3dE6g8";
    const std::string held = ".cursor-editor-HELD0000";
    const std::string linked = ".cursor-editor-LINKED00";
    const std::string others = ".cursor-editor-OTHERS00";
    const std::string link = ".cursor-editor-SYMLINK0";
    const std::vector<std::string> kept = {".cursor-editor-short", "cursor-editor-00000000",
                                           ".cursor-editor-0000000!"};
    for (const std::string& name : {left, held, linked, others}) {
        WriteFile(name, "half a file");
    }
    for (const std::string& name : kept) {
        WriteFile(name, "not ours");
    }
    ASSERT_EQ(link.size(), left.size());
    ASSERT_EQ(symlink("CURSOR.PAS", link.c_str()), 0);
    ASSERT_EQ(::link(linked.c_str(), "SECOND"), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(others.c_str(), 2001, 2001), 0);
    }
    const int lock = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    EXPECT_TRUE(WritePascalSource(EditorShape(), "CURSOR.PAS").written);
    close(lock);
    std::vector<std::string> expected = {held, linked, link, "CURSOR.PAS", "SECOND"};
    expected.insert(expected.end(), kept.begin(), kept.end());
    if (root) {
        expected.push_back(others);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DirEntries(), expected);
}

} // namespace
