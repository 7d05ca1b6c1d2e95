// The PNG pair and the CSS line --export png writes, on a page in Chromium at two device pixels
// to the CSS pixel: XFixes must read the 2x image itself as the pointer, every pixel opaque or
// clear as the shape has it, none blended by scaling, its hot spot the CSS one doubled. The
// file's name has a space, which the line percent-encodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "../support/scratch_directory.h"
#include "cursor_consumers.h"
#include "model/editor_state.h"
#include "x_session.h"

namespace {

class ChromiumCssPointer : public testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "chromium is not installed (make test installs it)";
        }
        ASSERT_FALSE(dir_.empty());
        SaveArrowWithHotSpot(dir_);
        ASSERT_TRUE(server_.Running());
    }

    void TearDown() override { HotSpotSet = false; }

    const ScratchDirectory scratch_{"chromium-pointer"};
    const std::string dir_ = scratch_.Path().string();
    XServer server_;
};

TEST_F(ChromiumCssPointer, AtTwoDevicePixelsTheImageSetGivesTheSharpDoubleImage) {
    const ToolResult exported = RunTool(
        {EDITOR_PATH, "--export", "png", "--output", dir_ + "/my arrow.png", dir_ + "/ARROW.C"});
    ASSERT_EQ(exported.exitCode, 0);
    ASSERT_NE(exported.output.find("image-set("), std::string::npos) << exported.output;
    // The line applies once the page runs at ratio 2: a renderer that starts before it learns
    // the forced ratio would otherwise pick the 1x image for good.
    std::ofstream(dir_ + "/page.html")
        << "<!doctype html><html><head><style>html, body { margin: 0; height: 100%; }\n"
           "#area { position: fixed; inset: 0; }\n#area.ratio2 { "
        << exported.output
        << "}\n</style></head><body><div id=\"area\"></div><script>\n"
           "function mark() {\n"
           "  if (window.devicePixelRatio === 2) {\n"
           "    document.getElementById(\"area\").className = \"ratio2\";\n"
           "  } else {\n"
           "    requestAnimationFrame(mark);\n"
           "  }\n"
           "}\n"
           "mark();\n"
           "</script></body></html>\n";
    const PointerImage want = ShapeAsShown(64);
    const PointerImage shown =
        PointerOverChromium(server_, "file://" + dir_ + "/page.html", want, dir_);
    EXPECT_EQ(Difference(shown, want), "");
    int blended = 0;
    for (const uint32_t pixel : shown.argb) {
        blended += (pixel >> 24) != 0 && (pixel >> 24) != 0xFF;
    }
    EXPECT_EQ(blended, 0);
}

} // namespace
