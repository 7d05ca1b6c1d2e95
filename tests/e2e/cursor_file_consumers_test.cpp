// The cursor files --export writes, taken by the programs that really use them: on the test's X
// server libXcursor loads the Xcursor file and defines it on a window, xsetroot -cursor takes
// the X bitmap pair for the root window, and a program built with gcc against the SDL header sets
// it in an SDL window; each time XFixes reads the pointer image and hot spot back. icotool lists
// and extracts every image of the Windows cursor, and libpng reads the PNG. Every image is
// compared pixel by pixel with the grid, at every size, with the hot spot scaled.
#include <gtest/gtest.h>

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/arrow_grid.h"
#include "../support/scratch_directory.h"
#include "argb_png.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int AllSizes[] = {16, 32, 48, 64, 96, 128};

// A black cross with a white rim and Invert corners, its hot spot where the bars meet.
void PaintCross() {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            const bool bar = col == 7 || row == 7;
            const bool rim = col == 6 || col == 8 || row == 6 || row == 8;
            const bool corner = (col < 2 || col > 13) && (row < 2 || row > 13);
            CellGrid[CellIndex(col, row)] = bar ? Black : rim ? White : corner ? Invert : Transp;
        }
    }
    HotSpotSet = true;
    HotSpotCol = 7;
    HotSpotRow = 7;
}

// The README's arrow, with no hot spot: 0, 0.
void PaintArrowAtTopLeft() {
    PaintArrow();
    HotSpotSet = false;
}

struct Shape {
    const char* name;
    void (*paint)();
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

const Shape Shapes[] = {{"Cross", PaintCross}, {"Arrow", PaintArrowAtTopLeft}};

// 0xAARRGGBB as a pointer without an inverting pixel shows each colour.
uint32_t ShownArgb(CellColor cell) {
    return cell == White ? 0xFFFFFFFF : cell == Transp ? 0 : 0xFF000000;
}

// As icotool extracts a 1-bit cursor: the AND bit clears the alpha, the XOR bit gives white.
uint32_t IcotoolArgb(CellColor cell) {
    switch (cell) {
    case Black:
        return 0xFF000000;
    case White:
        return 0xFFFFFFFF;
    case Transp:
        return 0;
    default:
        return 0x00FFFFFF;
    }
}

struct PointerImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb;
};

// The shape at a size, as a consumer should show it.
PointerImage Expected(int size, uint32_t (*argbOf)(CellColor)) {
    PointerImage image{size, size, 0, 0, {}};
    const int factor = size / 16;
    image.hotX = (HotSpotSet ? HotSpotCol : 0) * factor;
    image.hotY = (HotSpotSet ? HotSpotRow : 0) * factor;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.argb.push_back(argbOf(CellGrid[CellIndex(x / factor, y / factor)]));
        }
    }
    return image;
}

// The first pixel that differs, or the size or hot spot, as a failure message; empty when equal.
std::string Difference(const PointerImage& got, const PointerImage& want) {
    std::ostringstream text;
    if (got.width != want.width || got.height != want.height) {
        text << "size " << got.width << "x" << got.height << ", want " << want.width;
    } else if (got.hotX != want.hotX || got.hotY != want.hotY) {
        text << "hot spot " << got.hotX << "," << got.hotY << ", want " << want.hotX << ","
             << want.hotY;
    } else {
        for (size_t i = 0; i < want.argb.size(); ++i) {
            if (got.argb[i] != want.argb[i]) {
                text << std::hex << "pixel " << std::dec << i % want.width << "," << i / want.width
                     << std::hex << " is " << got.argb[i] << ", want " << want.argb[i];
                break;
            }
        }
    }
    return text.str();
}

// Read on a connection of its own: after xsetroot has closed its connection, the server gives no
// image to a connection that was open before.
std::optional<PointerImage> XFixesPointer(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        return std::nullopt;
    }
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (cursor == nullptr) {
        XCloseDisplay(display);
        return std::nullopt;
    }
    PointerImage image{cursor->width, cursor->height, cursor->xhot, cursor->yhot, {}};
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        image.argb.push_back(static_cast<uint32_t>(cursor->pixels[i]));
    }
    XFree(cursor);
    XCloseDisplay(display);
    return image;
}

// The pointer image once it is the one wanted, or the last one read at the limit.
PointerImage WaitForPointer(const std::string& display, const PointerImage& want) {
    PointerImage last;
    const auto deadline = Clock::now() + 5s;
    do {
        if (const std::optional<PointerImage> image = XFixesPointer(display)) {
            last = *image;
            if (Difference(last, want).empty()) {
                break;
            }
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return last;
}

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class CursorFileConsumers : public testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "icotool", "xsetroot", "gcc", "sdl2-config"}) {
            if (!OnPath(tool)) {
                GTEST_SKIP() << tool << " is not installed (make test installs it)";
            }
        }
        ASSERT_FALSE(dir_.empty());
        GetParam().paint();
        BuildMasks();
        SourceName = ToShortString("SHAPE");
        const EnteredDirectory entered(dir_);
        ASSERT_TRUE(entered.Entered());
        WriteCSource();
    }

    void TearDown() override {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        HotSpotSet = false;
    }

    // cursor-editor --export with the arguments given, onto the file output in the directory.
    void Export(const std::vector<std::string>& arguments, const std::string& output) {
        std::vector<std::string> command = {EDITOR_PATH, "--export"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.insert(command.end(), {"--output", dir_ + "/" + output, dir_ + "/SHAPE.C"});
        const ToolResult run = RunTool(command);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // The display of an X server of the test's own, with XFixes.
    void OpenDisplay() {
        ASSERT_TRUE(server_.Running());
        display_ = XOpenDisplay(server_.Display().c_str());
        ASSERT_NE(display_, nullptr);
        int event = 0;
        int error = 0;
        ASSERT_TRUE(XFixesQueryExtension(display_, &event, &error));
    }

    void MovePointer(int x, int y) {
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
        XSync(display_, False);
    }

    const ScratchDirectory scratch_{"consumers"};
    const std::string dir_ = scratch_.Path().string();
    XServer server_;
    Display* display_ = nullptr;
};

TEST_P(CursorFileConsumers, LibXcursorLoadsEverySizeAndXFixesShowsIt) {
    std::vector<std::string> sizes;
    for (const int size : AllSizes) {
        sizes.insert(sizes.end(), {"--size", std::to_string(size)});
    }
    sizes.insert(sizes.begin(), "xcursor");
    Export(sizes, "shape.xcursor");
    OpenDisplay();
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 300, 300, 0, 0, 0);
    XMapWindow(display_, window);
    MovePointer(150, 150);
    const std::string file = dir_ + "/shape.xcursor";
    for (const int size : AllSizes) {
        SCOPED_TRACE(size);
        XcursorImage* image = XcursorFilenameLoadImage(file.c_str(), size);
        ASSERT_NE(image, nullptr);
        const Cursor cursor = XcursorImageLoadCursor(display_, image);
        XcursorImageDestroy(image);
        XDefineCursor(display_, window, cursor);
        XSync(display_, False);
        const PointerImage want = Expected(size, ShownArgb);
        EXPECT_EQ(Difference(WaitForPointer(server_.Display(), want), want), "");
        XFreeCursor(display_, cursor);
    }
}

TEST_P(CursorFileConsumers, XsetrootTakesTheBitmapPairAndXFixesShowsIt) {
    Export({"xbm"}, "shape.xbm");
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/shape_mask.xbm"));
    OpenDisplay();
    MovePointer(640, 512);
    const ToolResult set = RunTool({"env", "DISPLAY=" + server_.Display(), "xsetroot", "-cursor",
                                    dir_ + "/shape.xbm", dir_ + "/shape_mask.xbm"});
    ASSERT_EQ(set.exitCode, 0) << set.output;
    const PointerImage want = Expected(16, ShownArgb);
    EXPECT_EQ(Difference(WaitForPointer(server_.Display(), want), want), "");
}

TEST_P(CursorFileConsumers, AnSdlProgramSetsThePointerFromTheHeaderAndXFixesShowsIt) {
    Export({"sdl"}, "shape.h");
    std::ofstream(dir_ + "/show.c")
        << "#include <SDL.h>\n"
           "#include \"shape.h\"\n"
           "#include <stdio.h>\n"
           "int main(int argc, char **argv) {\n"
           "    (void)argc;\n"
           "    (void)argv;\n"
           "    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;\n"
           "    SDL_Window *window = SDL_CreateWindow(\"pointer\", 0, 0,"
           " 300, 300, SDL_WINDOW_SHOWN);\n"
           "    SDL_Cursor *cursor = SDL_CreateCursor(shape_data, "
           "shape_mask, 16, 16, shape_hot_x, shape_hot_y);\n"
           "    if (window == NULL || cursor == NULL) return 1;\n"
           "    SDL_SetCursor(cursor);\n"
           "    printf(\"ready\\n\");\n"
           "    fflush(stdout);\n"
           "    for (int i = 0; i < 1500; ++i) {\n"
           "        SDL_PumpEvents();\n"
           "        SDL_Delay(10);\n"
           "    }\n"
           "    return 0;\n"
           "}\n";
    const ToolResult built = RunTool({"sh", "-c",
                                      "cd '" + dir_ +
                                          "' && gcc -std=c99 -Wall -Wextra -Werror -o show show.c "
                                          "$(sdl2-config --cflags --libs)"},
                                     60s);
    ASSERT_EQ(built.exitCode, 0) << built.output;
    OpenDisplay();
    RunningProgram program(dir_ + "/show", dir_, server_.Display());
    const auto deadline = Clock::now() + 10s;
    while (program.StandardOutput().find("ready") == std::string::npos && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(program.StandardOutput().find("ready"), std::string::npos) << program.StandardError();
    MovePointer(150, 150);
    const PointerImage want = Expected(16, ShownArgb);
    EXPECT_EQ(Difference(WaitForPointer(server_.Display(), want), want), "");
}

PointerImage FromPng(const std::string& path) {
    ArgbImage png;
    std::string error;
    EXPECT_TRUE(ReadArgbPng(path, png, error)) << error;
    return {png.width, png.height, 0, 0, png.pixels};
}

TEST_P(CursorFileConsumers, IcotoolListsAndExtractsEveryImageWithItsHotSpot) {
    std::vector<std::string> arguments = {"cur"};
    for (const int size : AllSizes) {
        arguments.insert(arguments.end(), {"--size", std::to_string(size)});
    }
    Export(arguments, "shape.cur");
    const ToolResult list = RunTool({"icotool", "-l", dir_ + "/shape.cur"});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    std::string wantList;
    int index = 0;
    for (const int size : AllSizes) {
        const PointerImage want = Expected(size, IcotoolArgb);
        wantList += "--cursor --index=" + std::to_string(++index) +
                    " --width=" + std::to_string(size) + " --height=" + std::to_string(size) +
                    " --bit-depth=1 --palette-size=2 --hotspot-x=" + std::to_string(want.hotX) +
                    " --hotspot-y=" + std::to_string(want.hotY) + "\n";
    }
    EXPECT_EQ(list.output, wantList);
    std::filesystem::create_directory(dir_ + "/images");
    const ToolResult extract =
        RunTool({"icotool", "-x", "-o", dir_ + "/images", dir_ + "/shape.cur"});
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    index = 0;
    for (const int size : AllSizes) {
        SCOPED_TRACE(size);
        const std::string name = "shape_" + std::to_string(++index) + "_" + std::to_string(size) +
                                 "x" + std::to_string(size) + "x1.png";
        PointerImage want = Expected(size, IcotoolArgb);
        want.hotX = want.hotY = 0; // listed above; the PNG has none
        EXPECT_EQ(Difference(FromPng(dir_ + "/images/" + name), want), "");
    }
}

TEST_P(CursorFileConsumers, LibpngReadsThePngAtEverySize) {
    for (const int size : AllSizes) {
        SCOPED_TRACE(size);
        Export({"png", "--size", std::to_string(size)}, "shape.png");
        PointerImage want = Expected(size, ShownArgb);
        want.hotX = want.hotY = 0; // in the CSS line, tested with the command line
        EXPECT_EQ(Difference(FromPng(dir_ + "/shape.png"), want), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CursorFileConsumers, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
