// What the desktop sees of the window: the class the menu entry names, the smallest size, the
// icon drawn from the installed icons' art, and, under a window manager, a maximised window
// that comes back maximised from full screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor_in_window.h"
#include "hosts/icon_art.h"
#include "window_properties.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DesktopEntryKey(const std::string& key) {
    std::istringstream lines(ReadText(DESKTOP_ENTRY));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

class DesktopWindowTest : public EditorInWindow {};

TEST_F(DesktopWindowTest, ClassIsTheOneTheMenuEntryNames) {
    const std::string startupClass = DesktopEntryKey("StartupWMClass");
    ASSERT_FALSE(startupClass.empty()) << DESKTOP_ENTRY << " has no StartupWMClass";
    const std::optional<WindowClass> windowClass = WindowClassOf(window_);
    ASSERT_TRUE(windowClass);
    EXPECT_EQ(windowClass->klass, startupClass);
    EXPECT_EQ(windowClass->name, startupClass);
}

TEST_F(DesktopWindowTest, IsNeverSmallerThanThePictureAtItsOwnSize) {
    const std::optional<MinimumSize> least = MinimumSizeOf(window_);
    ASSERT_TRUE(least) << "the window sets no minimum size";
    EXPECT_EQ(least->width, 320);
    EXPECT_EQ(least->height, 240);
}

TEST_F(DesktopWindowTest, IconIsTheInstalledIconsArt) {
    IconArt art;
    std::string error;
    ASSERT_TRUE(ParseIconArt(ReadText(ICON_ART_32), art, error)) << error;
    const IconArt scaled = ScaleIconArt(art, 2);
    const std::vector<uint32_t> expected = IconArtToArgb(scaled);
    const std::vector<uint32_t> icon = IconOf(window_);
    ASSERT_GE(icon.size(), 2u) << "the window has no _NET_WM_ICON";
    ASSERT_EQ(icon[0], 64u);
    ASSERT_EQ(icon[1], 64u);
    ASSERT_EQ(icon.size(), 2 + expected.size());
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        differing += icon[2 + i] != expected[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "of " << expected.size() << " pixels";
}

// With no window manager nobody makes the window full screen: Alt+Enter leaves it as it is,
// and the picture keeps fitting it. A click that paints after it shows that the editor has
// taken the keys; the lower half of the picture (the groups and the name) is then as before.
// The click follows the keys at once, while the switch may still wait for a window manager: it
// paints where it was made.
TEST_F(DesktopWindowTest, AltEnterWithoutAWindowManagerKeepsThePictureFittingTheWindow) {
    ASSERT_FALSE(HasWindowManager(window_.display));
    const std::optional<Screenshot> before = TakeScreenshot(window_);
    ASSERT_TRUE(before);
    const auto lowerHalf = [&](const Screenshot& shot) {
        std::vector<uint32_t> colours;
        for (int y = 120; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                colours.push_back(PictureColour(window_, shot, x, y));
            }
        }
        return colours;
    };
    const std::vector<uint32_t> lowerBefore = lowerHalf(*before);
    for (int toggle = 0; toggle < 2; ++toggle) {
        ASSERT_TRUE(PressKeys(window_, {"alt+Return"}));
        const int col = toggle;
        ASSERT_TRUE(ClickAt(window_, 113 + 6 * col, 33));
        ASSERT_TRUE(MovePointerTo(window_, 300, 60));
        const bool painted = WaitUntilShown([&](const Screenshot& shot) {
            return PictureColour(window_, shot, 269 + col, 36) == WindowBlack;
        });
        ASSERT_TRUE(painted) << "the click after Alt+Enter number " << toggle + 1
                             << " did not paint";
        EXPECT_TRUE(WaitUntilShown([&](const Screenshot& shot) {
            return lowerHalf(shot) == lowerBefore;
        })) << "the picture does not fit the window after Alt+Enter number "
            << toggle + 1;
    }
}

// The X server's own window manager for one test: openbox, which keeps _NET_WM_STATE.
class WindowManager {
  public:
    explicit WindowManager(const std::string& display)
        : program_("openbox", scratch_.Path(), display) {}

  private:
    ScratchDirectory scratch_{"e2e-desktop"};
    RunningProgram program_;
};

bool WaitForState(const EditorWindow& window, const std::string& state, bool wanted,
                  std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (HasState(window, state) == wanted) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

TEST(DesktopWindowManaged, LeavingFullScreenBringsAMaximisedWindowBackMaximised) {
    if (const std::string missing = MissingTools(); !missing.empty()) {
        GTEST_SKIP() << "not installed: " << missing << " (make test installs them)";
    }
    if (RunTool({"sh", "-c", "command -v openbox"}).exitCode != 0) {
        GTEST_SKIP() << "openbox is not installed (make test installs it)";
    }
    XServer server;
    ASSERT_TRUE(server.Running());
    WindowManager manager(server.Display());
    ScratchDirectory work{"e2e"};
    // The manager takes the screen before the editor's window maps.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!HasWindowManager(server.Display()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(HasWindowManager(server.Display())) << "openbox did not start";
    RunningProgram editor(EDITOR_PATH, work.Path(), server.Display());
    const std::optional<EditorWindow> found = FindEditorWindow(server.Display(), 30s);
    ASSERT_TRUE(found) << editor.StandardError();
    const EditorWindow window = *found;

    // A request made before the manager has taken the new window in is lost: ask until it holds.
    bool maximised = false;
    for (int attempt = 0; attempt < 10 && !maximised; ++attempt) {
        ASSERT_TRUE(RequestMaximise(window));
        maximised = WaitForState(window, "_NET_WM_STATE_MAXIMIZED_VERT", true, 1s);
    }
    ASSERT_TRUE(maximised);
    ASSERT_TRUE(PressKeys(window, {"alt+Return"}));
    ASSERT_TRUE(WaitForState(window, "_NET_WM_STATE_FULLSCREEN", true));
    ASSERT_TRUE(PressKeys(window, {"alt+Return"}));
    ASSERT_TRUE(WaitForState(window, "_NET_WM_STATE_FULLSCREEN", false));
    EXPECT_TRUE(WaitForState(window, "_NET_WM_STATE_MAXIMIZED_VERT", true));
    EXPECT_TRUE(WaitForState(window, "_NET_WM_STATE_MAXIMIZED_HORZ", true));
}

} // namespace
