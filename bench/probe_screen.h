// The X server side of the probe: the measured program's window, the root point at a picture
// pixel of it, pixels read back from the screen, and the pointer moved and its button read.
// The program's picture is 320x200 shown in the largest 4:3 area centred in its window.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <sys/types.h>
#include <vector>

// A window in root coordinates.
struct Placed {
    int x, y, w, h;
};

// Pixels of a rectangle of the screen, 0xRRGGBB, row by row.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
};

constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t LightGrey = 0xAAAAAA;

extern Display* Server;

// The viewable window of that process, top-level or inside a window manager's frame.
std::optional<Placed> WindowOf(pid_t pid);
// The root point at the centre of picture pixel (x, y).
void RootPointOf(const Placed& window, int x, int y, int& rx, int& ry);
// The root rectangle that picture pixels minX..maxX, minY..maxY cover, clipped to the screen.
ScreenArea PictureAreaOf(const Placed& window, int minX, int maxX, int minY, int maxY);
uint32_t PixelAt(int rx, int ry);
// Fills area.pixels from the screen; false when the server gives nothing back.
bool ReadScreen(ScreenArea& area);
// The colour of picture pixel (x, y) in an area read back; -1 when the area does not hold it.
long PictureColour(const Placed& window, const ScreenArea& area, int x, int y);
// Whether a window manager that follows the desktop conventions runs on the display: only then
// does a window go full screen.
bool WindowManagerRuns();
// Sends the server a move of the pointer, as a mouse would: without waiting for it.
void WarpPointer(int rx, int ry);
bool ButtonHeld();
