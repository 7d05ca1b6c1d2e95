// A test fixture: the cursor-editor executable in a window on an X server of the test's own,
// found, and waited for until its screen is drawn, so that input sent from then on counts.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

// Colours as the window shows them, and places in picture pixels.
constexpr uint32_t WindowBlack = 0x000000;
constexpr uint32_t WindowLightGrey = 0xAAAAAA;
constexpr uint32_t WindowWhite = 0xFFFFFF;
constexpr std::pair<int, int> SaveButton = {33, 26};
constexpr std::pair<int, int> ClearButton = {33, 41};
constexpr std::pair<int, int> ExitButton = {33, 71};
constexpr std::pair<int, int> FileNameField = {150, 193};
// The Pascal file's size, whatever the shape.
constexpr size_t PascalFileSize = 287;

inline std::pair<int, int> CellCentre(int col, int row) {
    return {113 + 6 * col, 33 + 6 * row};
}

class EditorInWindow : public testing::Test {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingTools(); !missing.empty()) {
            GTEST_SKIP() << "not installed: " << missing << " (make test installs them)";
        }
        server_ = std::make_unique<XServer>();
        ASSERT_TRUE(server_->Running()) << "Xvfb did not start";
        ASSERT_FALSE(work_.Path().empty());
        ASSERT_NO_FATAL_FAILURE(StartEditor());
    }

    void StartEditor() {
        editor_ = std::make_unique<RunningProgram>(Program(), work_.Path(), server_->Display(),
                                                   Arguments());
        const std::optional<EditorWindow> found =
            FindEditorWindow(server_->Display(), std::chrono::seconds(30));
        ASSERT_TRUE(found) << "no window titled \"Rasterkin Cursor Editor 1.00\"; stderr: "
                           << editor_->StandardError();
        window_ = *found;
        ASSERT_TRUE(WaitForFirstFrame()) << "the editor screen was never shown";
    }

    // A fresh editor on the same X server, in the work directory emptied.
    void RestartEditor() {
        editor_.reset();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (FindEditorWindow(server_->Display(), std::chrono::milliseconds(0)) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(work_.Path(), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
        ASSERT_NO_FATAL_FAILURE(StartEditor());
    }

    void TearDown() override {
        editor_.reset();
        server_.reset();
    }

    // The white title bar is drawn after the mouse driver is reset.
    bool WaitForFirstFrame() {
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

    std::string InWork(const std::string& name) const { return (work_.Path() / name).string(); }

    // Polls the window until the picture satisfies shows, or the limit passes.
    bool WaitUntilShown(const std::function<bool(const Screenshot&)>& shows,
                        std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            const std::optional<Screenshot> shot = TakeScreenshot(window_);
            if (shot && shows(*shot)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // The colour shown at the centre of picture pixel at.
    uint32_t Colour(const Screenshot& shot, std::pair<int, int> at) const {
        return PictureColour(window_, shot, at.first, at.second);
    }

    // Waits until every cell shows expected(col, row) on the grid and at life size, but for the
    // marked cell, whose grid centre shows the hot spot's mark instead; gives the cells still
    // unlike it at the limit, each as "col,row".
    std::vector<std::string> CellsStillUnlike(const std::function<uint32_t(int, int)>& expected,
                                              std::pair<int, int> marked = {-1, -1}) const {
        std::vector<std::string> unlike;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            unlike.clear();
            const std::optional<Screenshot> shot = TakeScreenshot(window_);
            if (!shot) {
                unlike.push_back("no screenshot");
                continue;
            }
            for (int row = 0; row < 16; ++row) {
                for (int col = 0; col < 16; ++col) {
                    const uint32_t want = expected(col, row);
                    const bool mark = std::pair{col, row} == marked;
                    if ((Colour(*shot, CellCentre(col, row)) == want) == mark ||
                        Colour(*shot, {269 + col, 36 + row}) != want) {
                        unlike.push_back(std::to_string(col) + "," + std::to_string(row));
                    }
                }
            }
            if (!unlike.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } while (!unlike.empty() && std::chrono::steady_clock::now() < deadline);
        return unlike;
    }

    // The program started: the editor users run, unless a fixture starts a variant of it.
    virtual std::string Program() const { return EDITOR_PATH; }
    // Its command line after the program's name.
    virtual std::vector<std::string> Arguments() const { return {}; }

    ScratchDirectory work_{"e2e"};
    std::unique_ptr<XServer> server_;
    std::unique_ptr<RunningProgram> editor_;
    EditorWindow window_;
};
