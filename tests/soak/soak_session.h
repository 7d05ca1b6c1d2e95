// The editor in a window on an X server of its own, for the long random session and the
// signal cases: started, found, waited for until its screen is drawn, worked with xdotool.
// Uses the end-to-end tests' helpers for Xvfb, the process, xdotool and xwd.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

// Points inside controls, in picture pixels.
constexpr std::pair<int, int> SavePoint = {30, 26};
constexpr std::pair<int, int> ExitPoint = {30, 71};
constexpr std::pair<int, int> PascalPoint = {40, 135};
constexpr std::pair<int, int> FieldPoint = {160, 193};
constexpr std::pair<int, int> NowherePoint = {80, 100};

inline std::pair<int, int> CellPoint(int col, int row) {
    return {113 + 6 * col, 33 + 6 * row};
}

class SoakSession : public testing::Test {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingTools(); !missing.empty()) {
            GTEST_SKIP() << "not installed: " << missing << " (make test installs them)";
        }
        server_ = std::make_unique<XServer>();
        ASSERT_TRUE(server_->Running()) << "Xvfb did not start";
        ASSERT_FALSE(work_.Path().empty());
        editor_ = std::make_unique<RunningProgram>(EDITOR_PATH, work_.Path(), server_->Display());
        const std::optional<EditorWindow> found =
            FindEditorWindow(server_->Display(), std::chrono::seconds(10));
        ASSERT_TRUE(found) << "no editor window; stderr: " << editor_->StandardError();
        window_ = *found;
        ASSERT_TRUE(WaitForScreen()) << "the editor screen was never shown";
    }

    void TearDown() override {
        editor_.reset();
        server_.reset();
    }

    // The white title bar is drawn once the mouse driver is reset, so input counts from then.
    bool WaitForScreen() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            const std::optional<Screenshot> shot = TakeScreenshot(window_);
            if (shot && PictureColour(window_, *shot, 315, 2) == 0xFFFFFFu) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    bool Running() { return !editor_->WaitForExit(std::chrono::milliseconds(0)).has_value(); }

    // Runs one xdotool with these commands chained.
    bool Xdotool(const std::vector<std::string>& commands,
                 std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::vector<std::string> args = {"env", "DISPLAY=" + window_.display, "xdotool"};
        args.insert(args.end(), commands.begin(), commands.end());
        return RunTool(args, limit).exitCode == 0;
    }

    // A move to the window point of picture pixel (x, y), outside the picture for x, y beyond it;
    // "--" lets negative coordinates through.
    std::vector<std::string> MoveTo(int x, int y) const {
        int wx = 0;
        int wy = 0;
        WindowPointOf(window_, x, y, wx, wy);
        return {"mousemove", "--window", window_.id, "--", std::to_string(wx), std::to_string(wy)};
    }

    void Click(std::pair<int, int> at) {
        ASSERT_TRUE(ClickAt(window_, at.first, at.second));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // Files in the working directory other than the editor's captured output.
    std::vector<std::string> SavedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(work_.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "stdout.txt" && name != "stderr.txt") {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string InWork(const std::string& name) const { return work_.Path() + "/" + name; }

    void ExpectEndsWithZeroAndClosed() {
        const std::optional<int> code = editor_->WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(code) << "the editor is still running";
        EXPECT_EQ(*code, 0) << "stderr: " << editor_->StandardError();
        EXPECT_FALSE(WindowExists(window_.display, window_.id)) << "the window is still open";
    }

    ScratchDirectory work_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<RunningProgram> editor_;
    EditorWindow window_;
};
