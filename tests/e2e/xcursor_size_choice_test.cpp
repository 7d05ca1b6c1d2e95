// Which image of the default Xcursor export libXcursor hands a desktop that asks for a pointer
// size: the README's table, row by row, against what XcursorFilenameLoadImages really picks, and
// the sizes desktops ask for each served by an image no smaller than asked and at most twice it.
#include <gtest/gtest.h>

#include <X11/Xcursor/Xcursor.h>

#include <map>
#include <regex>
#include <string>

#include "../support/arrow_grid.h"
#include "../support/editor_shape.h"
#include "../support/readme_files.h"
#include "../support/scratch_directory.h"
#include "export/source_writers.h"
#include "x_session.h"

namespace {

// Asked size to image pixels, from the README's rows "| 24 | 32 |" under the heading.
std::map<int, int> ReadmeSizeTable() {
    const std::string text = ReadmeText();
    const size_t heading = text.find("### Which size a desktop gets");
    std::map<int, int> table;
    if (heading == std::string::npos) {
        return table;
    }
    const std::string section = text.substr(heading, text.find("\n#", heading + 1) - heading);
    const std::regex row(R"(\n\| *(\d+) *\| *(\d+) *\|)");
    for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it) {
        table[std::stoi((*it)[1])] = std::stoi((*it)[2]);
    }
    return table;
}

class XcursorSizeChoice : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        PaintArrow();
        const EnteredDirectory entered(dir_);
        ASSERT_TRUE(entered.Entered());
        WriteCSource(EditorShape(), "ARROW.C");
        const ToolResult run =
            RunTool({EDITOR_PATH, "--export", "xcursor", "--output", File(), dir_ + "/ARROW.C"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    std::string File() const { return dir_ + "/arrow.xcursor"; }

    // The images libXcursor loads for a desktop asking for size: all of one nominal size.
    std::vector<int> PickedWidths(int size) const {
        std::vector<int> widths;
        XcursorImages* images = XcursorFilenameLoadImages(File().c_str(), size);
        for (int i = 0; images != nullptr && i < images->nimage; ++i) {
            EXPECT_EQ(images->images[i]->width, images->images[i]->height);
            widths.push_back(static_cast<int>(images->images[i]->width));
        }
        if (images != nullptr) {
            XcursorImagesDestroy(images);
        }
        return widths;
    }

    const ScratchDirectory scratch_{"size-choice"};
    const std::string dir_ = scratch_.Path().string();
};

TEST_F(XcursorSizeChoice, TheReadmesTableIsWhatLibXcursorPicks) {
    const std::map<int, int> table = ReadmeSizeTable();
    ASSERT_GE(table.size(), 6U) << "no table under \"Which size a desktop gets\"";
    for (const auto& [asked, pixels] : table) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(PickedWidths(asked), std::vector<int>{pixels});
    }
}

// GNOME's 24, 21 from Xft.dpi 96 alone, and the larger sizes of accessibility settings.
TEST_F(XcursorSizeChoice, EverySizeDesktopsAskForGetsNoSmallerAndAtMostTwice) {
    for (const int asked : {16, 21, 24, 32, 48, 64, 96}) {
        SCOPED_TRACE(asked);
        const std::vector<int> widths = PickedWidths(asked);
        ASSERT_EQ(widths.size(), 1U);
        EXPECT_GE(widths[0], asked);
        EXPECT_LE(widths[0], 2 * asked);
        EXPECT_EQ(widths[0] % 16, 0) << "cells are whole pixels";
    }
}

} // namespace
