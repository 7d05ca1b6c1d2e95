// The editor in a window on a Wayland desktop with no X server: a headless sway of 1000 x 800
// device pixels at output scales 1, 1.25, 1.5 and 2, whose logical size is not whole at 1.5. The
// window carries the menu entry's app id; its start-up picture is the golden start-up frame
// stretched sharply over every device pixel the compositor shows the window on, exactly as the
// window host's stretch makes it, tiled or floating, at the scale it started with and after a
// live change of the output's scale; a click paints the cell under the pointer, Save writes the
// file, and Exit and the compositor's close each end the program with 0. A keyboard that sends
// no keymap does not end it; the compositor's loss ends it with 1 and a line, as under X. The
// window is made without EGL, and with it only where the way without fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor_in_window.h"
#include "headless_sway.h"
#include "hosts/frame_png.h"
#include "hosts/window_image.h"
#include "keymap_dropping_proxy.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int OutputWidth = 1000;
constexpr int OutputHeight = 800;
// The Life box's pixel of the grid's first cell.
constexpr std::pair<int, int> FirstCellInPreview = {269, 36};

std::string DesktopEntryKey(const std::string& key) {
    std::ifstream in(DESKTOP_ENTRY);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

std::string ScaleName(double scale) {
    std::ostringstream name;
    name << scale;
    std::string text = name.str();
    for (char& ch : text) {
        ch = ch == '.' ? '_' : ch;
    }
    return text;
}

// The device pixels of a logical span, as sway rounds both its ends.
void DeviceSpan(int start, int length, double scale, int& deviceStart, int& deviceLength) {
    deviceStart = static_cast<int>(std::lround(start * scale));
    deviceLength = static_cast<int>(std::lround((start + length) * scale)) - deviceStart;
}

// sway on its own, the editor on it and the window's picture in device pixels.
class EditorOnSway : public testing::Test {
  protected:
    void StartSway(double scale) {
        if (const std::string missing = MissingWaylandTools(); !missing.empty()) {
            GTEST_SKIP() << "not installed: " << missing << " (make test installs them)";
        }
        scale_ = scale;
        sway_ = std::make_unique<HeadlessSway>(OutputWidth, OutputHeight, scale);
        ASSERT_TRUE(sway_->Running()) << "sway did not start:\n" << sway_->Log();
        ASSERT_TRUE(ReadFramePng(GOLDEN_STARTUP, startup_));
    }

    // environment: NAME=VALUE entries besides the display.
    void StartEditor(const std::string& display, const std::vector<std::string>& environment = {}) {
        // RunningProgram leaves the Wayland display out of a program's environment.
        std::vector<std::string> command = {"WAYLAND_DISPLAY=" + display};
        command.insert(command.end(), environment.begin(), environment.end());
        // Under the sanitizers: the system libraries the window is made with keep what they
        // load to the end, which shows as leaks no suppression can name. The editor's own
        // leaks are counted by the X window and headless suites.
        if (const char* options = std::getenv("ASAN_OPTIONS"); options != nullptr) {
            command.push_back(std::string("ASAN_OPTIONS=") + options + ":detect_leaks=0");
        }
        command.push_back(EDITOR_PATH);
        editor_ = std::make_unique<RunningProgram>("env", work_.Path().string(), "", command);
        ASSERT_TRUE(ReadWindow()) << "no window; stderr: " << editor_->StandardError();
    }

    void TearDown() override {
        pointer_.reset();
        editor_.reset();
        sway_.reset();
    }

    // The window's place in device pixels as sway has it now, and the picture the host must
    // show there.
    bool ReadWindow() {
        const std::optional<SwayWindow> found = WaitForSwayWindow(10s);
        if (!found) {
            return false;
        }
        window_ = *found;
        int width = 0;
        int height = 0;
        DeviceSpan(window_.x, window_.width, scale_, left_, width);
        DeviceSpan(window_.y, window_.height, scale_, top_, height);
        if (width != image_.outW || height != image_.outH) {
            FitWindowImage(image_, width, height);
            expected_.assign(static_cast<size_t>(image_.outW) * image_.outH, 0);
            DrawWholeImage(image_, startup_, expected_.data(), image_.outW * 4);
        }
        return true;
    }

    // Device pixels of the window that differ from expected_, or -1 without a screenshot.
    long DifferingFromStartUp(const DevicePicture& shot) const {
        if (left_ + image_.outW > shot.width || top_ + image_.outH > shot.height) {
            return -1;
        }
        long differing = 0;
        for (int y = 0; y < image_.outH; ++y) {
            for (int x = 0; x < image_.outW; ++x) {
                const uint32_t wanted = expected_[static_cast<size_t>(y) * image_.outW + x];
                differing += shot.At(left_ + x, top_ + y) != (wanted & 0xFFFFFF) ? 1 : 0;
            }
        }
        return differing;
    }

    // Waits for the start-up picture where sway has the window now, which may still change; on
    // a loaded machine a resize has taken more than ten seconds to be drawn.
    bool ShowsStartUp(long& differing) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        do {
            const std::optional<DevicePicture> shot = TakeOutputShot();
            if (shot && ReadWindow()) {
                differing = DifferingFromStartUp(*shot);
                if (differing == 0) {
                    return true;
                }
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    void ExpectShowsStartUp() {
        long differing = -1;
        EXPECT_TRUE(ShowsStartUp(differing))
            << differing << " of " << image_.outW * image_.outH << " device pixels differ in the "
            << image_.outW << " x " << image_.outH << " window at scale " << scale_;
    }

    // The colour at the centre of a picture pixel, in device pixels on the output.
    std::optional<uint32_t> PictureColour(std::pair<int, int> at) const {
        const std::optional<DevicePicture> shot = TakeOutputShot();
        if (!shot) {
            return std::nullopt;
        }
        double x = 0;
        double y = 0;
        OutputPointOf(image_.area, at.first, at.second, x, y);
        return shot->At(left_ + static_cast<int>(x), top_ + static_cast<int>(y));
    }

    bool ComesToShow(std::pair<int, int> at, uint32_t colour) const {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        do {
            if (PictureColour(at) == colour) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // A left click at the centre of a picture pixel, through the compositor's pointer. The
    // first one waits until the editor follows the pointer: the window takes a new pointer
    // device some time after the compositor has it.
    void Click(std::pair<int, int> at) {
        double x = 0;
        double y = 0;
        OutputPointOf(image_.area, at.first, at.second, x, y);
        const auto moveThere = [&] {
            return pointer_->MoveTo(left_ + static_cast<int>(x), top_ + static_cast<int>(y),
                                    OutputWidth, OutputHeight);
        };
        if (!pointer_) {
            pointer_ = std::make_unique<VirtualPointer>();
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            bool followed = false;
            while (!followed && std::chrono::steady_clock::now() < deadline) {
                ASSERT_TRUE(moveThere());
                const std::optional<DevicePicture> shot = TakeOutputShot();
                followed = shot && DifferingFromStartUp(*shot) > 0;
            }
            ASSERT_TRUE(followed) << "the editor's pointer never moved";
        }
        ASSERT_TRUE(moveThere());
        ASSERT_TRUE(pointer_->Press());
        ASSERT_TRUE(pointer_->Release());
    }

    void ExpectEndsWith(int wanted) {
        const std::optional<int> code = editor_->WaitForExit(10s);
        ASSERT_TRUE(code) << "the editor is still running";
        EXPECT_EQ(*code, wanted) << editor_->StandardError();
        EXPECT_EQ(editor_->StandardOutput(), "");
    }

    bool Sway(const std::string& command) { return SwayMessage({command}).has_value(); }
    std::string OfTheWindow(const std::string& command) const {
        return "[app_id=\"" + window_.appId + "\"] " + command;
    }

    ScratchDirectory work_{"wayland"};
    std::unique_ptr<HeadlessSway> sway_;
    std::unique_ptr<RunningProgram> editor_;
    std::unique_ptr<VirtualPointer> pointer_;
    double scale_ = 1;
    SwayWindow window_;
    int left_ = 0;
    int top_ = 0;
    WindowImage image_;
    Frame startup_{};
    std::vector<uint32_t> expected_;
};

class WaylandWindow : public EditorOnSway, public testing::WithParamInterface<double> {
  protected:
    void SetUp() override {
        StartSway(GetParam());
        if (!IsSkipped() && !HasFatalFailure()) {
            StartEditor(sway_->Display());
        }
    }
};

TEST_P(WaylandWindow, CarriesTheMenuEntrysAppId) {
    const std::string startupClass = DesktopEntryKey("StartupWMClass");
    ASSERT_FALSE(startupClass.empty());
    EXPECT_EQ(window_.appId, startupClass);
}

TEST_P(WaylandWindow, StartUpPictureFillsEveryDevicePixelAsUnderX) {
    ExpectShowsStartUp();
    // 4:3 to the nearest device pixel.
    EXPECT_LE(std::abs(image_.area.w * 3 - image_.area.h * 4), 2);
}

TEST_P(WaylandWindow, ClickPaintsSaveWritesAndExitEndsWithZero) {
    long differing = -1;
    ASSERT_TRUE(ShowsStartUp(differing));
    Click(CellCentre(0, 0));
    EXPECT_TRUE(ComesToShow(FirstCellInPreview, WindowBlack));
    Click(SaveButton);
    EXPECT_TRUE(WaitForFile((work_.Path() / "CURSOR.PAS").string(), PascalFileSize));
    Click(ExitButton);
    ExpectEndsWith(0);
}

TEST_P(WaylandWindow, TheCompositorClosingTheWindowEndsWithZero) {
    long differing = -1;
    ASSERT_TRUE(ShowsStartUp(differing));
    ASSERT_TRUE(Sway(OfTheWindow("kill")));
    ExpectEndsWith(0);
}

// Under X the loss of the server ends the program with 1 and Xlib's line.
TEST_P(WaylandWindow, LosingTheCompositorEndsWithOneAndSaysSo) {
    long differing = -1;
    ASSERT_TRUE(ShowsStartUp(differing));
    sway_->Kill();
    ExpectEndsWith(1);
    EXPECT_EQ(editor_->StandardError(), "Wayland connection to " + sway_->Display() +
                                            " broken (explicit kill or compositor shutdown).\n");
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandWindow, testing::Values(1, 1.25, 1.5, 2),
                         [](const testing::TestParamInfo<double>& info) {
                             return "scale" + ScaleName(info.param);
                         });

// A floating window of a logical size whose device size is whole, though the output's logical
// size is not.
struct FloatingCase {
    double scale;
    int width, height;
};

class FloatingWaylandWindow : public EditorOnSway,
                              public testing::WithParamInterface<FloatingCase> {};

TEST_P(FloatingWaylandWindow, StartUpPictureFillsEveryDevicePixel) {
    StartSway(GetParam().scale);
    ASSERT_FALSE(IsSkipped() || HasFatalFailure());
    StartEditor(sway_->Display());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Sway(OfTheWindow("floating enable, resize set " + std::to_string(GetParam().width) +
                                 " " + std::to_string(GetParam().height))));
    ExpectShowsStartUp();
    EXPECT_EQ(window_.width, GetParam().width);
    EXPECT_EQ(window_.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FloatingWaylandWindow,
                         testing::Values(FloatingCase{1.5, 400, 300}, FloatingCase{1.25, 400, 320},
                                         FloatingCase{2, 400, 300}),
                         [](const testing::TestParamInfo<FloatingCase>& info) {
                             return "scale" + ScaleName(info.param.scale) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The output's scale changed while the editor runs, as a resize is followed.
struct ScaleChange {
    double from, to;
};

class RescaledWaylandWindow : public EditorOnSway,
                              public testing::WithParamInterface<ScaleChange> {};

TEST_P(RescaledWaylandWindow, FollowsTheOutputsNewScale) {
    StartSway(GetParam().from);
    ASSERT_FALSE(IsSkipped() || HasFatalFailure());
    StartEditor(sway_->Display());
    ASSERT_FALSE(HasFatalFailure());
    long differing = -1;
    ASSERT_TRUE(ShowsStartUp(differing)) << differing << " device pixels differ at the start";
    std::ostringstream command;
    command << "output HEADLESS-1 scale " << GetParam().to;
    ASSERT_TRUE(Sway(command.str()));
    scale_ = GetParam().to;
    ExpectShowsStartUp();
}

INSTANTIATE_TEST_SUITE_P(Changes, RescaledWaylandWindow,
                         testing::Values(ScaleChange{1, 2}, ScaleChange{2, 1}, ScaleChange{1, 1.5},
                                         ScaleChange{2, 1.25}, ScaleChange{1.25, 2}),
                         [](const testing::TestParamInfo<ScaleChange>& info) {
                             return "from" + ScaleName(info.param.from) + "to" +
                                    ScaleName(info.param.to);
                         });

// The seat's only keyboard is a virtual one that never sent a keymap, and the editor's
// connection goes through a display at which keyboards send none: sway gives such a keyboard
// its own keymap. The window opens and shows the picture, and the compositor's close still
// ends it with 0.
TEST_F(EditorOnSway, AKeyboardWithoutKeymapLeavesTheEditorRunning) {
    StartSway(1);
    ASSERT_FALSE(IsSkipped() || HasFatalFailure());
    TestClient keyboard(KEYBOARD_WITHOUT_KEYMAP_PATH);
    ASSERT_TRUE(keyboard.Command("")) << "the virtual keyboard was not made";
    const KeymapDroppingProxy proxy(sway_->RuntimeDir(), "wayland-nokeymap", sway_->Display());
    ASSERT_TRUE(proxy.Listening());
    StartEditor("wayland-nokeymap");
    ASSERT_FALSE(HasFatalFailure());
    ExpectShowsStartUp();
    EXPECT_GT(proxy.KeymapsDropped(), 0);
    ASSERT_TRUE(Sway(OfTheWindow("kill")));
    ExpectEndsWith(0);
}

// Whether the running editor has loaded a library whose file name holds name.
bool HasLoaded(pid_t pid, const std::string& name) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find('/') != std::string::npos &&
            line.substr(line.rfind('/')).find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The window is made without EGL, which without a GPU brings Mesa's software rasterizer and
// LLVM; where the way without it fails (here a Vulkan loader that is not there), the window is
// made with EGL and shows the same picture.
struct EglCase {
    const char* name;
    std::vector<std::string> environment;
    bool loadsEgl;
};

class WaylandWindowEgl : public EditorOnSway, public testing::WithParamInterface<EglCase> {};

TEST_P(WaylandWindowEgl, LoadsEglOnlyWhenTheWayWithoutFails) {
    StartSway(1);
    ASSERT_FALSE(IsSkipped() || HasFatalFailure());
    StartEditor(sway_->Display(), GetParam().environment);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShowsStartUp();
    EXPECT_EQ(HasLoaded(editor_->Pid(), "libEGL"), GetParam().loadsEgl);
    EXPECT_FALSE(HasLoaded(editor_->Pid(), "libvulkan"));
    ASSERT_TRUE(Sway(OfTheWindow("kill")));
    ExpectEndsWith(0);
}

INSTANTIATE_TEST_SUITE_P(Ways, WaylandWindowEgl,
                         testing::Values(EglCase{"withoutEgl", {}, false},
                                         EglCase{"fallingBack",
                                                 {"SDL_VULKAN_LIBRARY=/nonexistent/libvulkan.so.1"},
                                                 true}),
                         [](const testing::TestParamInfo<EglCase>& info) {
                             return info.param.name;
                         });

} // namespace
