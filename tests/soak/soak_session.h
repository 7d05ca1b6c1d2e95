// The editor in a window on an X server of its own, for the long random session and the
// signal cases, worked with xdotool.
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

#include "editor_in_window.h"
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

class SoakSession : public EditorInWindow {
  protected:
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

    void Click(std::pair<int, int> at) { ASSERT_TRUE(ClickAt(window_, at.first, at.second)); }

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

    void ExpectEndsWithZeroAndClosed() {
        const std::optional<int> code = editor_->WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(code) << "the editor is still running";
        EXPECT_EQ(*code, 0) << "stderr: " << editor_->StandardError();
        EXPECT_FALSE(WindowExists(window_.display, window_.id)) << "the window is still open";
    }
};
