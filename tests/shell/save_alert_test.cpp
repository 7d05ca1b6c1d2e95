// The file-name field after Save: light red once a write has failed, black again after a
// language change, a name edit or a Save that succeeds; the editor goes on either way.
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor_session.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"

namespace {

// Runs the editor on scripted clicks and keys while a counter makes its next writes fail with
// ENOSPC. Each case loads the counter, installs the failing write call and scripts all its input
// before the session runs. Afterwards the counter, the alert flag, the field's pixels, the
// directory and standard error must match the case.
int FailuresLeft = 0;

// The disk is full for the next FailuresLeft writes.
ssize_t FullDiskWrite(int fd, const void* data, size_t size) {
    if (FailuresLeft > 0) {
        --FailuresLeft;
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

struct AlertCase {
    const char* name;
    int failures;
    std::vector<Point> clicks;
    std::string keys; // typed after the clicks
    std::string_view field;
    bool red;
    bool written;
};

void PrintTo(const AlertCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveAlert : public EditorSession, public testing::WithParamInterface<AlertCase> {};

TEST_P(SaveAlert, ColoursTheFieldByTheLastSave) {
    const AlertCase& c = GetParam();
    FailuresLeft = c.failures;
    SetSourceWriteCall(FullDiskWrite);
    for (const Point p : c.clicks) {
        Click(p);
    }
    ScriptText(c.keys);
    testing::internal::CaptureStderr();
    const std::optional<int> code = RunSession();
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(code.has_value()) << "the editor goes on";
    // A count left over would mean that fewer writes were tried than the case plans, so the
    // failure it is about never took place.
    EXPECT_EQ(FailuresLeft, 0);
    EXPECT_EQ(FileNameAlert, c.red);
    EXPECT_EQ(!std::filesystem::is_empty(Directory()), c.written) << "no file, no temporary";
    // Both sides are bools, so a case without failures must also leave the name out of standard
    // error. ThenLanguage still looks for CURSOR.PAS, because its Save fails before the language
    // changes.
    EXPECT_EQ(errors.find("CURSOR.PAS") != std::string::npos, c.failures > 0) << errors;
    EXPECT_TRUE(CurrentPointer().shown);
    EXPECT_EQ(ScreenPixel(30, 20), 15) << "Save raised again";
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith(c.field, c.red ? 12 : 0)));
}

// ThenGood has one failure and two Saves: the first takes the counter from 1 to 0, the second
// reaches the real write, so the field ends black and a file exists.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SaveAlert,
    testing::Values(
        AlertCase{"Good", 0, {SaveAt}, "", "CURSOR.PAS", false, true},
        AlertCase{"Failed", 1, {SaveAt}, "", "CURSOR.PAS", true, false},
        AlertCase{"FailedTwice", 2, {SaveAt, SaveAt}, "", "CURSOR.PAS", true, false},
        AlertCase{"ThenGood", 1, {SaveAt, SaveAt}, "", "CURSOR.PAS", false, true},
        AlertCase{"ThenLanguage", 1, {SaveAt, CAt}, "", "CURSOR.C", false, false},
        AlertCase{"ThenNameEdit", 1, {SaveAt, FieldAt}, "new\r", "NEW.PAS", false, false},
        AlertCase{"ThenEsc", 1, {SaveAt, FieldAt}, "\x1b", "CURSOR.PAS", false, false},
        AlertCase{"ThenColour", 1, {SaveAt, WhiteAt}, "", "CURSOR.PAS", true, false},
        AlertCase{"ThenPainting", 1, {SaveAt, CellAt(4, 4)}, "", "CURSOR.PAS", true, false},
        AlertCase{"ThenClear", 1, {SaveAt, ClearAt}, "", "CURSOR.PAS", true, false}),
    [](const testing::TestParamInfo<AlertCase>& info) { return info.param.name; });

} // namespace
