// The editor in a window on a Wayland desktop with no X server: a headless sway at output
// scales 1 and 2, an output of the same device pixels at both. The window carries the menu
// entry's app id; its start-up picture is the golden start-up frame stretched sharply over
// every device pixel of the window, exactly as the window host's stretch makes it; a click
// paints the cell under the pointer, Save writes the file, and Exit and the compositor's close
// each end the program with 0.
#include <gtest/gtest.h>

#include <chrono>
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

class WaylandWindow : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingWaylandTools(); !missing.empty()) {
            GTEST_SKIP() << "not installed: " << missing << " (make test installs them)";
        }
        const int scale = GetParam();
        sway_ = std::make_unique<HeadlessSway>(OutputWidth, OutputHeight, scale);
        ASSERT_TRUE(sway_->Running()) << "sway did not start:\n" << sway_->Log();
        // RunningProgram leaves the Wayland display out of a program's environment.
        std::vector<std::string> command = {"WAYLAND_DISPLAY=" + sway_->Display()};
        // Under the sanitizers: the GL driver the window draws through here is unloaded at the
        // end, and what it keeps shows as leaks of an unknown module that no suppression can
        // name. The editor's own leaks are counted by the X window and headless suites.
        if (const char* options = std::getenv("ASAN_OPTIONS"); options != nullptr) {
            command.push_back(std::string("ASAN_OPTIONS=") + options + ":detect_leaks=0");
        }
        command.push_back(EDITOR_PATH);
        editor_ = std::make_unique<RunningProgram>("env", work_.Path().string(), "", command);
        const std::optional<SwayWindow> found = WaitForSwayWindow(10s);
        ASSERT_TRUE(found) << "no window; stderr: " << editor_->StandardError();
        window_ = *found;
        // The window's place in device pixels, and the picture the host must show there.
        left_ = window_.x * scale;
        top_ = window_.y * scale;
        FitWindowImage(image_, window_.width * scale, window_.height * scale);
        ASSERT_TRUE(ReadFramePng(GOLDEN_STARTUP, startup_));
        expected_.resize(static_cast<size_t>(image_.outW) * image_.outH);
        DrawWholeImage(image_, startup_, expected_.data(), image_.outW * 4);
    }

    void TearDown() override {
        pointer_.reset();
        editor_.reset();
        sway_.reset();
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

    bool ShowsStartUp(long& differing) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            if (const std::optional<DevicePicture> shot = TakeOutputShot()) {
                differing = DifferingFromStartUp(*shot);
                if (differing == 0) {
                    return true;
                }
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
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

    void ExpectEndsWithZero() {
        const std::optional<int> code = editor_->WaitForExit(10s);
        ASSERT_TRUE(code) << "the editor is still running";
        EXPECT_EQ(*code, 0) << editor_->StandardError();
        EXPECT_EQ(editor_->StandardOutput(), "");
    }

    ScratchDirectory work_{"wayland"};
    std::unique_ptr<HeadlessSway> sway_;
    std::unique_ptr<RunningProgram> editor_;
    std::unique_ptr<VirtualPointer> pointer_;
    SwayWindow window_;
    int left_ = 0;
    int top_ = 0;
    WindowImage image_;
    Frame startup_{};
    std::vector<uint32_t> expected_;
};

TEST_P(WaylandWindow, CarriesTheMenuEntrysAppId) {
    const std::string startupClass = DesktopEntryKey("StartupWMClass");
    ASSERT_FALSE(startupClass.empty());
    EXPECT_EQ(window_.appId, startupClass);
}

TEST_P(WaylandWindow, StartUpPictureFillsEveryDevicePixelAsUnderX) {
    long differing = -1;
    EXPECT_TRUE(ShowsStartUp(differing))
        << differing << " of " << image_.outW * image_.outH << " device pixels differ";
    EXPECT_EQ(image_.area.w * 3, image_.area.h * 4);
}

TEST_P(WaylandWindow, ClickPaintsSaveWritesAndExitEndsWithZero) {
    long differing = -1;
    ASSERT_TRUE(ShowsStartUp(differing));
    Click(CellCentre(0, 0));
    EXPECT_TRUE(ComesToShow(FirstCellInPreview, WindowBlack));
    Click(SaveButton);
    EXPECT_TRUE(WaitForFile((work_.Path() / "CURSOR.PAS").string(), PascalFileSize));
    Click(ExitButton);
    ExpectEndsWithZero();
}

TEST_P(WaylandWindow, TheCompositorClosingTheWindowEndsWithZero) {
    long differing = -1;
    ASSERT_TRUE(ShowsStartUp(differing));
    ASSERT_TRUE(SwayMessage({"[app_id=\"" + window_.appId + "\"]", "kill"}));
    ExpectEndsWithZero();
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandWindow, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return "scale" + std::to_string(info.param);
                         });

} // namespace
