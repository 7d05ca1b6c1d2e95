// A theme that --install-theme put in a home folder of the test's own, taken by the programs
// that really load pointer themes, on an X server of the test's own: xsetroot -cursor_name and
// GTK 3's Gdk.Cursor.new_from_name, at the pointer sizes desktops ask for. XFixes reads back the
// shape at a size no smaller than asked with its hot spot scaled, a pointer the theme does not
// hold from the theme it inherits, and after the uninstall the pointer a missing theme gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/scratch_directory.h"
#include "cursor_consumers.h"
#include "model/editor_state.h"
#include "x_session.h"

namespace {

// The size asked for and the image the theme gives for it.
struct AskedSize {
    int asked;
    int pixels;
};
constexpr AskedSize AskedSizes[] = {{24, 32}, {32, 32}, {48, 48}};

// Not the system's default theme (Adwaita), so that a pointer the theme lacks shows where it
// came from.
constexpr const char* InheritedTheme = "redglass";

class CursorThemeConsumers : public testing::Test {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingConsumer() + MissingThemeConsumer();
            !missing.empty()) {
            GTEST_SKIP() << missing << " is not installed (make test installs it)";
        }
        ASSERT_FALSE(dir_.empty());
        std::filesystem::create_directory(home_);
        SaveArrowWithHotSpot(dir_);
        ASSERT_TRUE(server_.Running());
    }

    void TearDown() override { HotSpotSet = false; }

    ToolResult Editor(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {"env", "-u", "XDG_DATA_HOME", "HOME=" + home_,
                                            "XCURSOR_THEME=" + std::string(InheritedTheme)};
        command.push_back(EDITOR_PATH);
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunTool(command);
    }

    // The environment of a program on a desktop whose pointer theme is theme at size.
    std::vector<std::string> Desktop(const std::string& theme, int size) const {
        return {"HOME=" + home_, "XCURSOR_THEME=" + theme, "XCURSOR_SIZE=" + std::to_string(size)};
    }

    const ScratchDirectory scratch_{"theme-consumers"};
    const std::string dir_ = scratch_.Path().string();
    const std::string home_ = dir_ + "/home";
    XServer server_;
};

TEST_F(CursorThemeConsumers, XsetrootAndGtkShowTheShapeAtTheSizeAskedAndTheRestInherited) {
    const ToolResult installed = Editor({"--install-theme", "rasterkin", dir_ + "/ARROW.C"});
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    for (const AskedSize& size : AskedSizes) {
        SCOPED_TRACE(size.asked);
        const PointerImage shape = ShapeAsShown(size.pixels);
        const std::vector<std::string> ours = Desktop("rasterkin", size.asked);
        EXPECT_EQ(Difference(PointerAfterXsetroot(server_, ours, "left_ptr", shape), shape), "");
        for (const char* name : {"default", "left_ptr"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Difference(PointerFromGtk(server_, ours, name, shape, dir_), shape), "");
        }
        const PointerImage inherited =
            PointerAfterXsetroot(server_, Desktop(InheritedTheme, size.asked), "xterm", {});
        ASSERT_NE(Difference(inherited, shape), "");
        EXPECT_EQ(Difference(PointerAfterXsetroot(server_, ours, "left_ptr", shape), shape), "");
        EXPECT_EQ(Difference(PointerAfterXsetroot(server_, ours, "xterm", inherited), inherited),
                  "");
    }
}

TEST_F(CursorThemeConsumers, AfterTheUninstallThePointerIsTheOneOfAMissingThemeAndNothingIsLeft) {
    ASSERT_EQ(Editor({"--install-theme", "rasterkin", dir_ + "/ARROW.C"}).exitCode, 0);
    const PointerImage shape = ShapeAsShown(32);
    const std::vector<std::string> ours = Desktop("rasterkin", 24);
    EXPECT_EQ(Difference(PointerAfterXsetroot(server_, ours, "left_ptr", shape), shape), "");
    const ToolResult removed = Editor({"--uninstall-theme", "rasterkin"});
    ASSERT_EQ(removed.exitCode, 0) << removed.output;
    EXPECT_TRUE(std::filesystem::is_empty(home_));
    // libXcursor falls back to the theme called default for a theme it cannot find.
    const PointerImage fallback =
        PointerAfterXsetroot(server_, Desktop("default", 24), "left_ptr", {});
    ASSERT_NE(Difference(fallback, shape), "");
    // Another pointer first, so that the fallback is seen to come.
    const PointerImage other =
        PointerAfterXsetroot(server_, Desktop(InheritedTheme, 24), "xterm", {});
    ASSERT_NE(Difference(other, fallback), "");
    EXPECT_EQ(Difference(PointerAfterXsetroot(server_, ours, "left_ptr", fallback), fallback), "");
}

} // namespace
