// Each state of the running editor against its golden picture, pixel for pixel as colour
// indices. `make golden` writes the pictures again after an intended change of the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "../support/frame_pixels.h"
#include "golden_scenes.h"
#include "hosts/frame_png.h"

// How GoogleTest shows a scene in a test's name.
void PrintTo(const GoldenScene& scene, std::ostream* out) {
    *out << scene.name;
}

namespace {

const std::filesystem::path GoldenDir = TESTS_SOURCE_DIR;
const std::filesystem::path ActualDir = GOLDEN_ACTUAL_DIR;

// Where two frames differ: how many pixels, the first in reading order and their box.
std::string DescribeDifferences(const Frame& golden, const Frame& actual) {
    const Pixels differ = FrameDifferences(golden, actual);
    if (differ.empty()) {
        return {};
    }
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        if (golden[i] != actual[i]) {
            std::ostringstream out;
            out << differ.size() << (differ.size() == 1 ? " pixel differs" : " pixels differ")
                << ", the first at (" << i % ScreenWidth << ", " << i / ScreenWidth << "): colour "
                << int{golden[i]} << " in the golden, " << int{actual[i]} << " shown; all within "
                << BoundsOf(differ);
            return out.str();
        }
    }
    return {};
}

class Golden : public testing::TestWithParam<GoldenScene> {};

TEST_P(Golden, TheShownFrameMatchesItsPicture) {
    const GoldenScene& scene = GetParam();
    const std::filesystem::path goldenPath = GoldenDir / (std::string(scene.name) + ".png");
    const std::filesystem::path actualPath = ActualDir / (std::string(scene.name) + ".png");
    Frame golden{};
    ASSERT_TRUE(ReadFramePng(goldenPath, golden)) << "cannot read " << goldenPath.string();

    Frame actual{};
    std::string error;
    testing::internal::CaptureStderr(); // the failed Save's line
    const bool rendered = RenderGoldenScene(scene, actual, error);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(rendered) << error;

    const std::string differences = DescribeDifferences(golden, actual);
    if (differences.empty()) {
        std::filesystem::remove(actualPath);
        return;
    }
    std::filesystem::create_directories(ActualDir);
    ASSERT_TRUE(WriteFramePng(actualPath, actual)) << "cannot write " << actualPath.string();
    FAIL() << goldenPath.string() << ": " << differences << ". The frame shown is in "
           << actualPath.string() << "; `make golden` writes the pictures again if the change is "
           << "intended.";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Golden, testing::ValuesIn(GoldenScenes()),
                         [](const testing::TestParamInfo<GoldenScene>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
