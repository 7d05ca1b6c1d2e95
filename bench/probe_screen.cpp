// Windows, picture coordinates and pixels read back through Xlib.
#include "probe_screen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

// Maps picture pixels to points of the root window and reads colours there, all through this one
// connection, which must be open before the functions that talk to the server are called. WindowOf
// gives the window's place, from which the scale and margins are worked out afresh at each use.
// For many pixels at once, PictureAreaOf sets the rectangle, ReadScreen fills it and PictureColour
// looks colours up in the copy, so one request to the server serves them all.
Display* Server = nullptr;

namespace {

// The first number of a window's property, when it has one.
std::optional<long> LongProperty(Window window, const char* name, Atom type) {
    // True means the atom is not created: None shows that no client has named it yet, so no window
    // can have the property.
    const Atom property = XInternAtom(Server, name, True);
    if (property == None) {
        return std::nullopt;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> value;
    // The length 1 counts 32-bit units; a property of another type comes back with no items and
    // leaves the value empty.
    if (XGetWindowProperty(Server, window, property, 0, 1, False, type, &actualType, &format,
                           &items, &after, &data) == Success &&
        data != nullptr && items == 1) {
        // Xlib hands over 32-bit items as longs, even where a long has 64 bits.
        value = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

// A window manager puts each top-level window into a frame of its own: one level down.
std::optional<Placed> FindWindow(Window parent, pid_t pid, int depth) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Placed> found;
    if (XQueryTree(Server, parent, &root, &up, &children, &count) == 0) {
        return found;
    }
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(Server, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        // An empty optional never equals a pid, so a frame without the property falls through to
        // the search of its children.
        if (LongProperty(children[i], "_NET_WM_PID", XA_CARDINAL) == pid) {
            int x = 0;
            int y = 0;
            Window child = 0;
            // The attributes give a position relative to the parent, which may be a frame, so the
            // corner is translated to root coordinates.
            XTranslateCoordinates(Server, children[i], root, 0, 0, &x, &y, &child);
            found = Placed{x, y, attributes.width, attributes.height};
        } else if (depth > 0) {
            found = FindWindow(children[i], pid, depth - 1);
        }
    }
    XFree(children);
    return found;
}

// The tighter side decides: 1920x1080 gives min(6, 4.5) = 4.5, a picture 1440 wide with 240 left
// free on either side.
double ScaleOf(const Placed& window) {
    return std::min(window.w / 320.0, window.h / 240.0);
}

double LeftOf(const Placed& window) {
    return window.x + (window.w - 320 * ScaleOf(window)) / 2;
}

double TopOf(const Placed& window) {
    return window.y + (window.h - 240 * ScaleOf(window)) / 2;
}

// 200 rows fill 240 units of height, so at scale 4 a row is 4.8 root pixels high.
double RowHeightOf(const Placed& window) {
    return 240 * ScaleOf(window) / 200;
}

} // namespace

std::optional<Placed> WindowOf(pid_t pid) {
    return FindWindow(DefaultRootWindow(Server), pid, 1);
}

// The added half aims at the pixel's centre, away from rounding at its edges: in a 1280x960 window
// at (0, 0), pixel (70, 100) gives (282, 482).
void RootPointOf(const Placed& window, int x, int y, int& rx, int& ry) {
    rx = static_cast<int>(LeftOf(window) + (x + 0.5) * ScaleOf(window));
    ry = static_cast<int>(TopOf(window) + (y + 0.5) * RowHeightOf(window));
}

ScreenArea PictureAreaOf(const Placed& window, int minX, int maxX, int minY, int maxY) {
    ScreenArea area;
    const int screenW = DisplayWidth(Server, DefaultScreen(Server));
    const int screenH = DisplayHeight(Server, DefaultScreen(Server));
    int right = 0;
    int bottom = 0;
    RootPointOf(window, minX, minY, area.x, area.y);
    RootPointOf(window, maxX, maxY, right, bottom);
    area.x = std::clamp(area.x, 0, screenW - 1);
    area.y = std::clamp(area.y, 0, screenH - 1);
    // Both ends count, hence the 1 added; the lower bound area.x keeps the width at 1 or more, as
    // XGetImage needs.
    area.w = std::clamp(right, area.x, screenW - 1) - area.x + 1;
    area.h = std::clamp(bottom, area.y, screenH - 1) - area.y + 1;
    return area;
}

uint32_t PixelAt(int rx, int ry) {
    ScreenArea area{rx, ry, 1, 1, {}};
    // A failed read gives 0, the same value as Black.
    return ReadScreen(area) ? area.pixels[0] : 0;
}

bool ReadScreen(ScreenArea& area) {
    XImage* image =
        XGetImage(Server, DefaultRootWindow(Server), area.x, area.y, static_cast<unsigned>(area.w),
                  static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    area.pixels.resize(static_cast<size_t>(area.w) * area.h);
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            area.pixels[static_cast<size_t>(y) * area.w + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return true;
}

long PictureColour(const Placed& window, const ScreenArea& area, int x, int y) {
    int rx = 0;
    int ry = 0;
    RootPointOf(window, x, y, rx, ry);
    rx -= area.x;
    ry -= area.y;
    // An area whose read failed has too few pixels and also gives -1, which no colour equals.
    if (rx < 0 || ry < 0 || rx >= area.w || ry >= area.h ||
        area.pixels.size() < static_cast<size_t>(area.w) * area.h) {
        return -1;
    }
    return area.pixels[static_cast<size_t>(ry) * area.w + rx];
}

bool WindowManagerRuns() {
    return LongProperty(DefaultRootWindow(Server), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
        .has_value();
}

void WarpPointer(int rx, int ry) {
    XWarpPointer(Server, None, DefaultRootWindow(Server), 0, 0, 0, 0, rx, ry);
    // Without the flush the move could wait in Xlib's buffer and reach the server late, spoiling
    // the timing.
    XFlush(Server);
}

bool ButtonHeld() {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(Server, DefaultRootWindow(Server), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return (mask & Button1Mask) != 0;
}
