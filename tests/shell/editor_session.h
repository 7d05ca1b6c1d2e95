// Runs the whole editor on the headless host from a script, inside a fresh temporary working
// directory, and gives the places and pixels the shell tests look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "../support/scratch_directory.h"
#include "../support/screen_points.h"
#include "export/source_file.h"
#include "hosts/headless_host.h"
#include "import/source_reader.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "shell/editor.h"

inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void Click(Point p, int button = 1) {
    ScriptClick(p.x, p.y, button);
}

// The editor's exit code, or nothing when the script ran out while the editor waited.
inline std::optional<int> RunSession(const SourceContent* opened = nullptr) {
    try {
        return RunEditor(opened);
    } catch (const HeadlessScriptEnded&) {
        return std::nullopt;
    }
}

// The screen as start-up leaves it, from a run of its own; the kit is fresh again afterwards.
inline Frame StartUpScreen() {
    ResetKit();
    UseHeadlessHost();
    ScriptIdle(1);
    RunSession();
    const Frame screen = ScreenFrame();
    ResetKit();
    UseHeadlessHost();
    return screen;
}

// Whether two frames agree on every pixel of x minX-maxX, y minY-maxY.
inline bool SameArea(const Frame& a, const Frame& b, int minX, int maxX, int minY, int maxY) {
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            if (a[y * ScreenWidth + x] != b[y * ScreenWidth + x]) {
                return false;
            }
        }
    }
    return true;
}

// The pixels a user sees in the file-name field when it holds text in that colour.
inline Frame FieldWith(std::string_view text, int16_t color) {
    ResetKit();
    UseHeadlessHost();
    SetVideoMode(EgaVideoMode);
    SetColor(15);
    FillRect(118, 220, 189, 198);
    SetColor(color);
    MoveTo(120, 197);
    DrawText(text, static_cast<int16_t>(text.size()));
    return ScreenFrame();
}

// Whether two frames agree on the whole file-name field, x 118-220, y 189-198.
inline bool SameField(const Frame& a, const Frame& b) {
    return SameArea(a, b, 118, 220, 189, 198);
}

inline uint8_t PixelOf(const Frame& frame, int x, int y) {
    return frame[y * ScreenWidth + x];
}

// Each test starts with a fresh kit in a temporary directory of its own, since Save writes into
// the current directory.
class EditorSession : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Entered()) << "no scratch directory";
        SetSourceWriteCall(nullptr);
        ResetKit();
        UseHeadlessHost();
    }

    void TearDown() override { SetSourceWriteCall(nullptr); }

    bool FileExists(const std::string& name) const {
        return std::filesystem::exists(scratch_.Path() / name);
    }

    const std::filesystem::path& Directory() const { return scratch_.Path(); }

  private:
    ScratchWorkingDirectory scratch_{"shell"};
};
