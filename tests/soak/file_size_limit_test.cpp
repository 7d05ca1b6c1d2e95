// A file-size limit of 100 bytes on the editor in its window, with SIGXFSZ as a program started
// from a terminal has it: a Save that would pass the limit fails like any failed Save (the name
// turns light red, one line on standard error, no file left), and the editor goes on: a cell
// painted afterwards shows, and Exit ends it with 0.
#include <chrono>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "soak_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t LightRed = 0xFF5555;

class FileSizeLimit : public SoakSession {
  protected:
    // The colours shown in the field, x 118-220, y 189-198: how many light red, how many black.
    std::pair<int, int> FieldRedAndBlack() {
        const std::optional<Screenshot> shot = TakeScreenshot(window_);
        std::pair<int, int> counts{0, 0};
        for (int y = 189; shot && y <= 198; ++y) {
            for (int x = 118; x <= 220; ++x) {
                const uint32_t colour = PictureColour(window_, *shot, x, y);
                counts.first += colour == LightRed ? 1 : 0;
                counts.second += colour == 0x000000u ? 1 : 0;
            }
        }
        return counts;
    }

    template <typename Condition>
    bool WaitFor(Condition condition, std::chrono::milliseconds limit = 5s) {
        const auto deadline = Clock::now() + limit;
        while (!condition()) {
            if (Clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
};

TEST_F(FileSizeLimit, FailsTheSaveAndTheEditorGoesOn) {
    const rlimit limit{100, 100};
    ASSERT_EQ(prlimit(editor_->Pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    ASSERT_GT(FieldRedAndBlack().second, 50) << "the field does not show CURSOR.PAS in black";

    Click(SavePoint);
    const std::string line = "Could not save CURSOR.PAS: File too large\n";
    ASSERT_TRUE(WaitFor([&] { return editor_->StandardError() == line; }))
        << "stderr: " << editor_->StandardError();
    EXPECT_TRUE(Running());
    EXPECT_TRUE(WaitFor([&] {
        const std::pair<int, int> field = FieldRedAndBlack();
        return field.first > 50 && field.second == 0;
    })) << "the name did not turn light red";
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});

    Click(CellPoint(3, 3));
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<Screenshot> shot = TakeScreenshot(window_);
        return shot && PictureColour(window_, *shot, CellPoint(3, 3).first,
                                     CellPoint(3, 3).second) == 0x000000u;
    })) << "the cell painted after the Save does not show";
    Click(ExitPoint);
    ExpectEndsWithZeroAndClosed();
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

} // namespace
