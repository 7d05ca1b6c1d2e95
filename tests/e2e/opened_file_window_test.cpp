// The editor started with a file, in its window: each of the four files the README shows opens
// to the README's arrow, on the grid and at life size, and the first Save writes the same file
// back as Save writes it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/readme_files.h"
#include "arrow_shape.h"
#include "editor_in_window.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr std::pair<int, int> SaveButton = {33, 26};

uint32_t ArrowColour(int col, int row) {
    switch (ArrowShape[row][col]) {
    case 'K':
        return 0x000000;
    case 'W':
        return 0xFFFFFF;
    default:
        return 0xAAAAAA; // Transp, light grey
    }
}

std::string WithCrLf(const std::string& text) {
    std::string crlf;
    for (const char ch : text) {
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    return crlf;
}

class OpenedFileWindow : public EditorInWindow, public testing::WithParamInterface<ReadmeFile> {
  protected:
    void SetUp() override {
        shown_ = ReadmeShownFile(GetParam());
        ASSERT_FALSE(shown_.empty()) << "README.md shows no " << GetParam().fileName;
        std::ofstream(InWork(GetParam().fileName), std::ios::binary) << shown_;
        EditorInWindow::SetUp();
    }

    std::vector<std::string> Arguments() const override { return {GetParam().fileName}; }

    std::string shown_;
};

TEST_P(OpenedFileWindow, ShowsTheArrowAndItsFirstSaveWritesTheFileAgain) {
    // Keep the pointer off the grid and the life-size view.
    ASSERT_TRUE(MovePointerTo(window_, 300, 110));
    const std::vector<std::string> unlike = CellsStillUnlike(ArrowColour);
    EXPECT_TRUE(unlike.empty()) << unlike.size() << " cells unlike the arrow, the first at "
                                << unlike.front();

    ASSERT_TRUE(ClickAt(window_, SaveButton.first, SaveButton.second));
    const std::string expected = WithCrLf(shown_);
    const std::optional<std::string> written =
        WaitForFile(InWork(GetParam().fileName), expected.size());
    ASSERT_TRUE(written) << GetParam().fileName << " was not written again";
    EXPECT_EQ(*written, expected);
}

INSTANTIATE_TEST_SUITE_P(ReadmeFiles, OpenedFileWindow, testing::ValuesIn(ReadmeArrowFiles),
                         [](const testing::TestParamInfo<ReadmeFile>& info) {
                             return std::string(info.param.fence);
                         });

} // namespace
