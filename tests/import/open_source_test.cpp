// Opening saved files on the real file system: a file by its path, and the files that cannot be
// read, each with the system's reason; a file run as an unprivileged user sees what users see.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/child_process.h"
#include "../support/editor_shape.h"
#include "../support/saved_files.h"
#include "export/source_writers.h"
#include "import/open_source.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

using OpenSource = ScratchDirTest;

// A file as Save writes it for a grid with one White cell at (2, 1).
std::string SavedCText() {
    // The grid is indexed by column first: column 2 times 16 plus row 1 gives index 33. Row 1
    // keeps its other cells, so its first mask is 0xFFFF without bit 13, 0xDFFF, and its second
    // mask, 16 words later at index 17, is 0x2000. The cell has to be set before the shape is
    // taken and written.
    CellGrid[2 * 16 + 1] = White;
    WriteCSource(EditorShape(), "SAVED.C");
    return ReadFile("SAVED.C");
}

TEST_F(OpenSource, ReadsAFileThroughItsFolderAndALink) {
    const std::string text = SavedCText();
    std::filesystem::create_directory("shapes");
    WriteFile("shapes/ARROW.C", text);
    // A relative link target is resolved from the folder that holds the link, so it names the same
    // file as the first path.
    std::filesystem::create_symlink("shapes/ARROW.C", "LINKED.C");
    const std::string paths[] = {"shapes/ARROW.C", "LINKED.C", ScratchDir() / "shapes/ARROW.C"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        SourceContent content{};
        std::string message;
        ASSERT_TRUE(OpenSourceFile(path, content, message)) << message;
        EXPECT_EQ(content.language, LanguageC);
        // The base name comes from the path as given, not from what a link leads to: LINKED.C
        // gives LINKED although the file behind it is ARROW.C.
        EXPECT_EQ(content.baseName, path == "LINKED.C" ? "LINKED" : "ARROW");
        EXPECT_EQ(content.masks[1], 0xDFFF);
        EXPECT_EQ(content.masks[17], 0x2000);
    }
}

struct UnreadableCase {
    const char* name;
    const char* path;
    // Sets up the folder before the open. It returns void, which the ASSERT macros inside some of
    // the cases need, and it captures nothing, so a lambda converts to this plain pointer.
    void (*make)();
    std::string message;
};

// GoogleTest finds this by the type of its argument and shows a case by its name instead of by its
// raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenUnreadable : public ScratchDirTest, public testing::WithParamInterface<UnreadableCase> {};

// In a child with a time limit, since what cannot be opened may also be what an open waits on.
TEST_P(OpenUnreadable, GivesThePathAndTheReasonAtOnce) {
    const UnreadableCase& c = GetParam();
    c.make();
    const ChildResult result = RunInChild(
        [&c] {
            SourceContent content{};
            std::string message;
            const bool opened = OpenSourceFile(c.path, content, message);
            // Written without a newline, because the parent compares the child's error output with
            // the expected message exactly.
            std::fputs(message.c_str(), stderr);
            // The result is turned round: a refused file ends the child with 0, an opened one with
            // 1.
            return opened ? 1 : 0;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenUnreadable,
    testing::Values(
        UnreadableCase{"Missing", "ARROW.C", [] {}, "ARROW.C: No such file or directory"},
        UnreadableCase{"MissingFolder", "nowhere/ARROW.C", [] {},
                       "nowhere/ARROW.C: No such file or directory"},
        UnreadableCase{"FolderIsAFile", "ARROW.C/X.C", [] { WriteFile("ARROW.C", "x"); },
                       "ARROW.C/X.C: Not a directory"},
        UnreadableCase{"Directory", "ARROW.C", [] { std::filesystem::create_directory("ARROW.C"); },
                       "ARROW.C: Is a directory"},
        UnreadableCase{"DanglingLink", "ARROW.C",
                       [] { std::filesystem::create_symlink("GONE.C", "ARROW.C"); },
                       "ARROW.C: No such file or directory"},
        UnreadableCase{"Empty", "ARROW.C", [] { WriteFile("ARROW.C", ""); },
                       "ARROW.C: the file is empty"},
        UnreadableCase{"HugeSparseFile", "ARROW.C",
                       [] {
                           // The file begins like a saved C shape and is then stretched to
                           // 1,073,741,824 bytes, so its size alone has to decide, not its first
                           // words.
                           WriteFile("ARROW.C", "\r\nshort mycursor[] = {");
                           std::filesystem::resize_file("ARROW.C", 1ull << 30);
                       },
                       "ARROW.C: too large for a saved shape (over 65536 bytes)"},
        UnreadableCase{"Fifo", "ARROW.C", [] { ASSERT_EQ(mkfifo("ARROW.C", 0644), 0); },
                       "ARROW.C: Not a regular file"},
        UnreadableCase{"LinkToAFifo", "LINKED.C",
                       [] {
                           // A plain open of a FIFO for reading waits until somebody opens it for
                           // writing, and here nobody does. The message must name the link, not
                           // the FIFO behind it.
                           ASSERT_EQ(mkfifo("ARROW.C", 0644), 0);
                           std::filesystem::create_symlink("ARROW.C", "LINKED.C");
                       },
                       "LINKED.C: Not a regular file"},
        UnreadableCase{"EndlessDevice", "/dev/zero", [] {}, "/dev/zero: Not a regular file"},
        UnreadableCase{"Terminal", "/dev/tty", [] {}, "/dev/tty: Not a regular file"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// Root reads every file, so the child runs as nobody; the folder lets anyone in, so only the
// file's own mode decides.
TEST_F(OpenSource, AFileTheUserMayNotReadGivesPermissionDenied) {
    const std::string text = SavedCText();
    ASSERT_EQ(chmod(ScratchDir().c_str(), 0755), 0);
    WriteFile("SECRET.C", text);
    ASSERT_EQ(chmod("SECRET.C", 0600), 0);
    WriteFile("OPEN.C", text);
    ASSERT_EQ(chmod("OPEN.C", 0644), 0);
    // Without root the child stays the owner of the file, and mode 0600 would still let the owner
    // read it. Clearing the owner's bits too makes the refusal hold for that user.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod("SECRET.C", 0000), 0);
    }

    const ChildResult result = RunInChild([] {
        if (!BecomeNobodyIfRoot()) {
            return 3;
        }
        SourceContent content{};
        std::string message;
        // The readable file comes first as a control: it shows that the child can enter the folder
        // and read this layout, so the refusal of SECRET.C can only come from its mode. Each step
        // has its own exit status, 3, 4 or 5, which tells where the child stopped.
        if (!OpenSourceFile("OPEN.C", content, message) || content.masks[1] != 0xDFFF) {
            std::fprintf(stderr, "OPEN.C: %s\n", message.c_str());
            return 4;
        }
        if (OpenSourceFile("SECRET.C", content, message)) {
            return 5;
        }
        std::fputs(message.c_str(), stderr);
        return 0;
    });
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "SECRET.C: Permission denied");
}

// The largest file taken is read whole, however the reads come.
TEST_F(OpenSource, ReadsAFileOfTheLargestSizeTaken) {
    std::string text = SavedCText();
    // Newlines after the closing count as blank lines, so padding changes the size but not the
    // shape.
    text.resize(MaxSourceBytes, '\n');
    WriteFile("BIG.C", text);
    SourceContent content{};
    std::string message;
    EXPECT_TRUE(OpenSourceFile("BIG.C", content, message)) << message;
    // One byte more than the limit must be refused, which pins the limit from both sides.
    WriteFile("BIG.C", text + "\n");
    EXPECT_FALSE(OpenSourceFile("BIG.C", content, message));
    EXPECT_EQ(message, "BIG.C: too large for a saved shape (over 65536 bytes)");
}

} // namespace
