// Start-up and shutdown: the two failure lines, the initial state, the pointer kept off the
// screen while it is drawn, and the starting mode set again on leaving.
#include <cstring>

#include "editor_session.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"

namespace {

// Runs whole editor sessions on a headless host and checks what start-up and leaving do to the
// video mode, the display and the shared editor state. The parameterised cases take abilities away
// from the host and expect one line and code 1. The other tests script their input first, run the
// session, then read the globals, the pointer and the recorded frames it left. A session that
// gives no code is one in which the editor did not end.
struct FailureCase {
    const char* name;
    bool canShowGraphics;
    bool hasPointingDevice;
    bool canOpenDisplay;
    const char* line;
    int displayOpenings; // the mouse check comes after the switch to mode 13
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUpFailure : public EditorSession, public testing::WithParamInterface<FailureCase> {};

TEST_P(StartUpFailure, WritesItsLineAndEndsWithCodeOne) {
    const FailureCase& c = GetParam();
    ResetKit();
    UseHeadlessHost({.canShowGraphics = c.canShowGraphics,
                     .hasPointingDevice = c.hasPointingDevice,
                     .canOpenDisplay = c.canOpenDisplay});
    // This click is meant to stay unread: its single batch must still be queued after the session,
    // which the last check counts.
    ScriptClick(ExitAt.x, ExitAt.y);

    testing::internal::CaptureStdout();
    const std::optional<int> code = RunSession();
    const std::string out = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(out, std::string(c.line) + "\n");
    EXPECT_EQ(GetVideoMode(), TextVideoMode);
    // NoMouse expects 1, since the display is already open when the mouse is missed, and it must
    // be closed again by the end. The other cases fail earlier and expect 0.
    EXPECT_EQ(HeadlessDisplayOpenCount(), c.displayOpenings);
    EXPECT_FALSE(HeadlessDisplayOpen());
    EXPECT_TRUE(HeadlessFrames().empty());
    EXPECT_EQ(ScriptBatchesLeft(), 1) << "a failed start-up reads no input";
}

// Neither lacks both abilities and expects the graphics line, which pins the order of the two
// checks.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartUpFailure,
    testing::Values(
        FailureCase{"NoGraphics", false, true, true, "What a piece of crap hardware you got!", 0},
        FailureCase{"NoMouse", true, false, true,
                    "Sorry! Rasterkin Cursor Editor requires a rodent", 1},
        FailureCase{"Neither", false, false, true, "What a piece of crap hardware you got!", 0},
        // The video test passed, but the window or its renderer cannot be made.
        FailureCase{"DisplayFailsToOpen", true, true, false,
                    "What a piece of crap hardware you got!", 0}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

using StartUp = EditorSession;

TEST_F(StartUp, GivesTheInitialStateEvenAfterAnEarlierRun) {
    // A first run leaves everything changed; the second must start as a fresh process does.
    Click(CellAt(3, 3));
    Click(WhiteAt);
    Click(BasicAt);
    Click(FieldAt);
    ScriptText("NEW\r");
    ASSERT_FALSE(RunSession().has_value());
    // Shows that the first run really changed the state; otherwise finding Pascal after the second
    // run would prove nothing.
    ASSERT_EQ(SourceLanguage, LanguageBasic);
    // Set by hand, because the first run clicks no Save and so has no failed write to raise the
    // alert.
    FileNameAlert = true;

    ResetKit();
    UseHeadlessHost();
    ASSERT_FALSE(RunSession().has_value());
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(CellGrid[i], Transp) << "cell " << i;
    }
    EXPECT_EQ(PaintColor, Black);
    EXPECT_EQ(SourceLanguage, LanguagePascal);
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    EXPECT_FALSE(FileNameAlert);
    EXPECT_FALSE(ProgramEnded);
    EXPECT_EQ(SavedVideoMode, TextVideoMode);
    EXPECT_EQ(GetVideoMode(), EgaVideoMode);
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith("CURSOR.PAS", 0)));
}

TEST_F(StartUp, DrawsTheWholeScreenBeforeThePointerShows) {
    ScriptIdle(1);
    ASSERT_FALSE(RunSession().has_value());
    const PointerView pointer = CurrentPointer();
    EXPECT_TRUE(pointer.shown);
    EXPECT_EQ(pointer.x, 160);
    EXPECT_EQ(pointer.y, 100);
    EXPECT_EQ(std::memcmp(pointer.masks, DefaultPointerMasks, sizeof pointer.masks), 0);

    // The first frame a user sees is the finished screen with the arrow over it.
    ASSERT_FALSE(HeadlessFrames().empty());
    const Frame& first = HeadlessFrames().front();
    const Frame& drawn = ScreenFrame();
    int pointerPixels = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            // The pointer's 16 by 16 square covers x 160 to 175 and y 100 to 115. Outside it the
            // frame must equal the drawn screen exactly. Inside, only differing pixels count, and
            // an arrow pixel in the colour beneath it goes unseen, so the check below asks for
            // more than 20 and not an exact number.
            const bool underPointer = x >= 160 && x < 176 && y >= 100 && y < 116;
            if (!underPointer) {
                ASSERT_EQ(PixelOf(first, x, y), PixelOf(drawn, x, y)) << x << "," << y;
            } else if (PixelOf(first, x, y) != PixelOf(drawn, x, y)) {
                ++pointerPixels;
            }
        }
    }
    EXPECT_GT(pointerPixels, 20);
    for (const Frame& frame : HeadlessFrames()) {
        EXPECT_EQ(PixelOf(frame, 0, 0), 15) << "every presented frame shows the finished screen";
        EXPECT_EQ(PixelOf(frame, 319, 199), 15);
        EXPECT_EQ(PixelOf(frame, 297, 65), 15) << "the last group box drawn";
    }
}

TEST_F(StartUp, ExitSetsTheStartingModeAgainAndEndsWithCodeZero) {
    // Painting a cell first gives the editor unsaved work, so the empty directory at the end means
    // something.
    Click(CellAt(0, 0));
    Click(ExitAt);
    testing::internal::CaptureStdout();
    const std::optional<int> code = RunSession();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(ProgramEnded);
    EXPECT_EQ(GetVideoMode(), TextVideoMode);
    EXPECT_FALSE(HeadlessDisplayOpen());
    EXPECT_EQ(HeadlessDisplayOpenCount(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(Directory())) << "Exit saves nothing";
}

TEST_F(StartUp, ClosingTheDisplayEndsLikeExit) {
    Click(CellAt(0, 0));
    // No release is scripted after this press, so the display closes while the button is still
    // down.
    ScriptPress();
    ScriptCloseDisplay();
    const std::optional<int> code = RunSession();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(GetVideoMode(), TextVideoMode);
    EXPECT_FALSE(HeadlessDisplayOpen());
    EXPECT_TRUE(std::filesystem::is_empty(Directory()));
}

} // namespace
