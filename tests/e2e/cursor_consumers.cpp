// The consumers of the cursor files, and the shape on CellGrid as each should show it.
#include "cursor_consumers.h"

#include <gtest/gtest.h>

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "../support/arrow_grid.h"
#include "../support/editor_shape.h"
#include "../support/scratch_directory.h"
#include "argb_png.h"
#include "export/source_writers.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// 0xAARRGGBB as a pointer without an inverting pixel shows each colour.
uint32_t ShownArgb(CellColor cell) {
    // Whatever is neither White nor Transp comes out opaque black, so an inverting cell can't be
    // told from a Black one here; IcotoolArgb keeps them apart.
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
        // The remaining colour has both bits set: alpha 0 from the AND bit, white from the XOR
        // bit. It differs from Transp in the colour bits alone, which Difference still sees
        // because it compares whole words.
        return 0x00FFFFFF;
    }
}

// The shape at a size, as a consumer should show it.
PointerImage Expected(int size, uint32_t (*argbOf)(CellColor)) {
    PointerImage image{size, size, 0, 0, {}};
    // The size must be a multiple of 16. Below 16 the factor is 0 and the divisions in the loop
    // fail; 40 would give factor 2 and columns up to 19, past the 16 of the grid. For 64 the
    // factor is 4, so a hot spot at 1,2 becomes 4,8 and pixel (9, 63) takes its colour from cell
    // (2, 15).
    const int factor = size / 16;
    // The hot spot and the cells are read from the editor's global state at the time of the call,
    // so the shape must be set up before and stay unchanged until the comparison. Without a hot
    // spot, 0,0 is expected.
    image.hotX = (HotSpotSet ? HotSpotCol : 0) * factor;
    image.hotY = (HotSpotSet ? HotSpotRow : 0) * factor;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.argb.push_back(argbOf(CellGrid[CellIndex(x / factor, y / factor)]));
        }
    }
    return image;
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
        // XFixes hands out each pixel as an unsigned long, which may be 64 bits wide; the ARGB
        // value is in its low 32 bits.
        image.argb.push_back(static_cast<uint32_t>(cursor->pixels[i]));
    }
    // The pixels belong to the same block as the image, so they have to be copied before this
    // call.
    XFree(cursor);
    XCloseDisplay(display);
    return image;
}

// The pointer image once done says it is, or the last one read at the limit.
template <typename Done>
PointerImage WaitForPointerThat(const std::string& display, Done done) {
    PointerImage last;
    const auto deadline = Clock::now() + 5s;
    // The image is tested before the first sleep, so a pointer that is already right costs no
    // wait. A failed read keeps the previous image and is tried again. Running out of time is not
    // reported here: the caller has to compare what it gets.
    do {
        if (const std::optional<PointerImage> image = XFixesPointer(display)) {
            last = *image;
            if (done(last)) {
                break;
            }
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return last;
}

// Returns the image rather than a yes or no, so that after a timeout the caller can still say
// which pixel, size or hot spot was wrong.
PointerImage WaitForPointer(const std::string& display, const PointerImage& want) {
    return WaitForPointerThat(
        display, [&](const PointerImage& image) { return Difference(image, want).empty(); });
}

void ExpectPointerShows(const XServer& server, const PointerImage& want) {
    EXPECT_EQ(Difference(WaitForPointer(server.Display(), want), want), "");
}

// A connection to the server, closed at the end of the scope; null when it cannot be opened or
// the server has no XFixes.
struct Connection {
    // The constructor can't report a failure, so whoever creates a Connection checks display
    // before relying on it; MovePointer uses it unchecked.
    explicit Connection(const XServer& server) : display(XOpenDisplay(server.Display().c_str())) {
        int event = 0;
        int error = 0;
        if (display != nullptr && !XFixesQueryExtension(display, &event, &error)) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    ~Connection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    // A copy would close the same display a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void MovePointer(int x, int y) const {
        // With no source window and the root as destination, x and y are absolute screen
        // positions. XSync waits until the server has handled the move, so a read on another
        // connection afterwards finds the pointer there.
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
        XSync(display, False);
    }

    Display* display;
};

bool OnPath(const std::string& tool) {
    // The name goes into the shell command unquoted, so it must be a plain word. The shell's own
    // "command -v" gives 0 when it finds the tool.
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

PointerImage FromPng(const std::string& path) {
    ArgbImage png;
    std::string error;
    // A failed read is recorded but doesn't stop the test; the caller's comparison then runs on
    // whatever png holds. The hot spot is set to 0,0, so callers have to clear it in the image
    // they want as well.
    EXPECT_TRUE(ReadArgbPng(path, png, error)) << error;
    return {png.width, png.height, 0, 0, png.pixels};
}

// GTK 3 sets the named cursor on a window once it is mapped, and says so.
constexpr const char* GtkCursorScript = R"(import sys
import gi
gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk

def on_map(window, event):
    cursor = Gdk.Cursor.new_from_name(window.get_display(), sys.argv[1])
    window.get_window().set_cursor(cursor)
    Gdk.flush()
    print("ready" if cursor is not None else "no cursor", flush=True)
    return False

window = Gtk.Window()
window.set_default_size(300, 300)
window.move(0, 0)
window.connect("map-event", on_map)
window.show_all()
Gtk.main()
)";

// Debian's Python, which has its GTK bindings, whatever python3 comes first on PATH.
constexpr const char* SystemPython = "/usr/bin/python3";

} // namespace

// The first pixel that differs, or the size or hot spot, as a failure message; empty when equal.
std::string Difference(const PointerImage& got, const PointerImage& want) {
    std::ostringstream text;
    // The size comes first because the pixel loop indexes got.argb by the positions of want.argb;
    // that relies on both vectors being filled to their width times height.
    if (got.width != want.width || got.height != want.height) {
        text << "size " << got.width << "x" << got.height << ", want " << want.width;
    } else if (got.hotX != want.hotX || got.hotY != want.hotY) {
        text << "hot spot " << got.hotX << "," << got.hotY << ", want " << want.hotX << ","
             << want.hotY;
    } else {
        for (size_t i = 0; i < want.argb.size(); ++i) {
            if (got.argb[i] != want.argb[i]) {
                // The index is turned back into column and row: at width 16, index 35 is pixel
                // 3,2. Positions are printed in decimal, colours in hex.
                text << std::hex << "pixel " << std::dec << i % want.width << "," << i / want.width
                     << std::hex << " is " << got.argb[i] << ", want " << want.argb[i];
                break;
            }
        }
    }
    return text.str();
}

void SaveArrowWithHotSpot(const std::string& dir) {
    // The grid and the hot spot are globals and stay set after the return, because Expected reads
    // them later; a test that needs no hot spot must reset HotSpotSet. Column and row differ, so a
    // consumer or writer that swaps them is noticed.
    PaintArrow();
    HotSpotSet = true;
    HotSpotCol = 1;
    HotSpotRow = 2;
    const EnteredDirectory entered(dir);
    // The file is written under a bare name, so without this stop a failed change of directory
    // would put it somewhere else.
    ASSERT_TRUE(entered.Entered());
    WriteCSource(EditorShape(), "ARROW.C");
}

PointerImage ShapeAsShown(int size) {
    return Expected(size, ShownArgb);
}

std::string MissingThemeConsumer() {
    // The import fails when the bindings are absent, and require_version fails when the GTK 3.0
    // typelib is, so one exit code covers both packages. The result names the first thing missing
    // and is empty when nothing is.
    if (std::system((std::string(SystemPython) +
                     " -c 'import gi; gi.require_version(\"Gtk\", \"3.0\")' >/dev/null 2>&1")
                        .c_str()) != 0) {
        return "python3-gi with gir1.2-gtk-3.0";
    }
    for (const char* theme : {"Adwaita", "redglass"}) {
        if (!std::filesystem::exists(std::string("/usr/share/icons/") + theme + "/cursors/xterm")) {
            return std::string("the cursor theme ") + theme;
        }
    }
    return {};
}

PointerImage PointerAfterXsetroot(const XServer& server, const std::vector<std::string>& variables,
                                  const std::string& name,
                                  const std::optional<PointerImage>& want) {
    const Connection connection(server);
    EXPECT_NE(connection.display, nullptr);
    // xsetroot sets the cursor of the root window, so the pointer has to be over the root and not
    // over some client's window.
    connection.MovePointer(640, 512);
    // Has to be read before xsetroot runs: when no image is wanted, a difference from this one is
    // the sign that the new cursor has arrived. If the cursor never changes, the old image is
    // returned once the time is up.
    const PointerImage before = XFixesPointer(server.Display()).value_or(PointerImage{});
    // env sets DISPLAY and the NAME=value entries for this one command, leaving the test's own
    // environment alone; they must stand before the program's name.
    std::vector<std::string> command = {"env", "DISPLAY=" + server.Display()};
    command.insert(command.end(), variables.begin(), variables.end());
    command.insert(command.end(), {"xsetroot", "-cursor_name", name});
    const ToolResult set = RunTool(command);
    EXPECT_EQ(set.exitCode, 0) << set.output;
    if (want) {
        return WaitForPointer(server.Display(), *want);
    }
    return WaitForPointerThat(server.Display(), [&](const PointerImage& image) {
        return !Difference(image, before).empty();
    });
}

PointerImage PointerFromGtk(const XServer& server, const std::vector<std::string>& variables,
                            const std::string& name, const PointerImage& want,
                            const std::string& dir) {
    std::ofstream(dir + "/gtk_cursor.py") << GtkCursorScript;
    const Connection connection(server);
    EXPECT_NE(connection.display, nullptr);
    std::vector<std::string> arguments = variables;
    // The variables come first for env to take up, then the interpreter, the script and the cursor
    // name, which the script reads as sys.argv[1].
    arguments.insert(arguments.end(), {SystemPython, dir + "/gtk_cursor.py", name});
    RunningProgram program("env", dir, server.Display(), arguments);
    const auto deadline = Clock::now() + 10s;
    // Waits for a whole line and not for "ready", so that "no cursor" also ends the wait at once
    // and shows up in the comparison below.
    while (program.StandardOutput().find('\n') == std::string::npos && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(program.StandardOutput(), "ready\n") << program.StandardError();
    // The script asks for a 300 by 300 window at 0,0, so this point is meant to lie inside it. The
    // program stays in scope until the pointer has been read, since the cursor goes with its
    // window.
    connection.MovePointer(150, 150);
    return WaitForPointer(server.Display(), want);
}

PointerImage PointerOverChromium(const XServer& server, const std::string& url,
                                 const PointerImage& want, const std::string& dir) {
    const Connection connection(server);
    EXPECT_NE(connection.display, nullptr);
    // As root Chromium runs only without its sandbox; its profile and home stay in dir.
    RunningProgram browser("env", dir, server.Display(),
                           {"HOME=" + dir, "chromium", "--no-sandbox", "--no-first-run",
                            "--user-data-dir=" + dir + "/profile", "--disable-gpu",
                            "--force-device-scale-factor=2", "--window-position=0,0",
                            "--window-size=400,300", "--app=" + url});
    // The page sets its pointer once loaded, and Chromium shows it on the next motion.
    PointerImage last;
    const auto deadline = Clock::now() + 30s;
    for (int step = 0; Clock::now() < deadline; ++step) {
        // Alternates between x 150 and x 170, because a warp to the same place would give the
        // browser no motion. An image read too early is simply replaced in a later round, and the
        // last one is returned even if it never matched.
        connection.MovePointer(150 + step % 2 * 20, 150);
        last = XFixesPointer(server.Display()).value_or(PointerImage{});
        if (Difference(last, want).empty()) {
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    return last;
}

std::string MissingConsumer() {
    // The first tool not found is named, and an empty result means that the whole list is there.
    for (const char* tool : {"Xvfb", "icotool", "xsetroot", "gcc", "sdl2-config"}) {
        if (!OnPath(tool)) {
            return tool;
        }
    }
    return {};
}

void ExpectXcursorShowsTheShape(const XServer& server, const std::string& file,
                                const std::vector<int>& sizes) {
    const Connection connection(server);
    ASSERT_NE(connection.display, nullptr);
    Display* display = connection.display;
    // The window covers 0,0 to 299,299 and the pointer is put at its centre, so the cursor defined
    // on it is the one the server shows.
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 300, 0, 0, 0);
    XMapWindow(display, window);
    connection.MovePointer(150, 150);
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        // Xcursor picks the nearest size the file has, so a missing size doesn't give null here
        // but an image of another size, which the comparison then reports.
        XcursorImage* image = XcursorFilenameLoadImage(file.c_str(), size);
        ASSERT_NE(image, nullptr);
        const Cursor cursor = XcursorImageLoadCursor(display, image);
        // The cursor now lives in the server, so the client's image is no longer needed.
        XcursorImageDestroy(image);
        XDefineCursor(display, window, cursor);
        // Needed because the check reads the pointer on a connection of its own: without it the
        // new cursor could still be waiting in this connection's buffer.
        XSync(display, False);
        ExpectPointerShows(server, Expected(size, ShownArgb));
        XFreeCursor(display, cursor);
    }
    XDestroyWindow(display, window);
}

void ExpectXsetrootShowsTheShape(const XServer& server, const std::string& bitmap,
                                 const std::string& mask) {
    const Connection connection(server);
    ASSERT_NE(connection.display, nullptr);
    // Over the root window, whose cursor xsetroot changes.
    connection.MovePointer(640, 512);
    const ToolResult set =
        RunTool({"env", "DISPLAY=" + server.Display(), "xsetroot", "-cursor", bitmap, mask});
    ASSERT_EQ(set.exitCode, 0) << set.output;
    ExpectPointerShows(server, Expected(16, ShownArgb));
}

void ExpectSdlShowsTheShape(const XServer& server, const std::string& header,
                            const std::string& name, const std::string& dir) {
    // The program is put together around name as a prefix: for "arrow" it uses arrow_data,
    // arrow_mask, arrow_hot_x and arrow_hot_y, all of which the header must define. After "ready"
    // it pumps events for 1500 rounds of 10 ms, about 15 seconds, which outlasts the 5 seconds the
    // pointer is waited for.
    std::ofstream(dir + "/show.c")
        << "#include <SDL.h>\n"
           "#include \""
        << header
        << "\"\n"
           "#include <stdio.h>\n"
           "int main(int argc, char **argv) {\n"
           "    (void)argc;\n"
           "    (void)argv;\n"
           "    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;\n"
           "    SDL_Window *window = SDL_CreateWindow(\"pointer\", 0, 0,"
           " 300, 300, SDL_WINDOW_SHOWN);\n"
           "    SDL_Cursor *cursor = SDL_CreateCursor("
        << name << "_data, " << name << "_mask, 16, 16, " << name << "_hot_x, " << name
        << "_hot_y);\n"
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
    // -Werror makes a warning in the exported header fail the test as an error would. dir is in
    // single quotes, so it may hold spaces but no single quote.
    const ToolResult built = RunTool({"sh", "-c",
                                      "cd '" + dir +
                                          "' && gcc -std=c99 -Wall -Wextra -Werror -o show show.c "
                                          "$(sdl2-config --cflags --libs)"},
                                     60s);
    ASSERT_EQ(built.exitCode, 0) << built.output;
    const Connection connection(server);
    ASSERT_NE(connection.display, nullptr);
    RunningProgram program(dir + "/show", dir, server.Display());
    const auto deadline = Clock::now() + 10s;
    // A program that ends early isn't noticed here; the loop runs to its limit and the assertion
    // then prints what it wrote to standard error.
    while (program.StandardOutput().find("ready") == std::string::npos && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(program.StandardOutput().find("ready"), std::string::npos) << program.StandardError();
    connection.MovePointer(150, 150);
    ExpectPointerShows(server, Expected(16, ShownArgb));
}

void ExpectIcotoolShowsTheShape(const std::string& file, const std::vector<int>& sizes,
                                const std::string& dir) {
    const ToolResult list = RunTool({"icotool", "-l", file});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    std::string wantList;
    int index = 0;
    // The listing is compared as exact text, so sizes must be in the order of the images in the
    // file. Indexes count from 1: with the hot spot at 1,2, a second image of size 32 must be
    // listed with index 2, width and height 32 and hot spot 2,4.
    for (const int size : sizes) {
        const PointerImage want = Expected(size, IcotoolArgb);
        wantList += "--cursor --index=" + std::to_string(++index) +
                    " --width=" + std::to_string(size) + " --height=" + std::to_string(size) +
                    " --bit-depth=1 --palette-size=2 --hotspot-x=" + std::to_string(want.hotX) +
                    " --hotspot-y=" + std::to_string(want.hotY) + "\n";
    }
    EXPECT_EQ(list.output, wantList);
    const ToolResult extract = RunTool({"icotool", "-x", "-o", dir, file});
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    const std::string stem = std::filesystem::path(file).stem().string();
    index = 0;
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        // icotool builds the names from the stem, the index, the size and the bit depth: the
        // second image of ARROW.CUR at 32 pixels is ARROW_2_32x32x1.png. The index starts over so
        // that it matches the listing.
        const std::string name = stem + "_" + std::to_string(++index) + "_" + std::to_string(size) +
                                 "x" + std::to_string(size) + "x1.png";
        PointerImage want = Expected(size, IcotoolArgb);
        want.hotX = want.hotY = 0; // listed above; the PNG has none
        EXPECT_EQ(Difference(FromPng(dir + "/" + name), want), "");
    }
}

void ExpectLibpngShowsTheShape(const std::string& file, int size) {
    PointerImage want = Expected(size, ShownArgb);
    // FromPng gives 0,0 as the hot spot, so the scaled one has to be cleared or Difference would
    // stop there before looking at a pixel.
    want.hotX = want.hotY = 0;
    EXPECT_EQ(Difference(FromPng(file), want), "");
}
