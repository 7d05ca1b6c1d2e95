// Window properties read through Xlib, on a connection of their own for each query.
#include "window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

namespace {

// Lets unique_ptr close the connection on early returns too. The deleter is not run for a null
// pointer, so a failed XOpenDisplay does not reach XCloseDisplay.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

Connection Connect(const std::string& display) {
    return Connection(XOpenDisplay(display.c_str()));
}

Connection Connect(const EditorWindow& window) {
    return Connect(window.display);
}

// The id is the decimal text that xdotool printed; std::stoul throws if it does not start with a
// number.
Window IdOf(const EditorWindow& window) {
    return static_cast<Window>(std::stoul(window.id));
}

// A property of 32-bit items, which Xlib hands over as longs; the root window's for id 0.
std::vector<unsigned long> LongProperty(const std::string& displayName, Window id, const char* name,
                                        Atom type) {
    const Connection display = Connect(displayName);
    if (!display) {
        return {};
    }
    // The root window is known only once the display is open, so callers pass 0, which is no real
    // window's id, to ask for it.
    if (id == 0) {
        id = DefaultRootWindow(display.get());
    }
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display.get(), name, False);
    // The length counts 32-bit units, so 1 << 20 asks for at most 4 MiB and a longer property is
    // cut there. An absent property leaves data null, and one of another type comes back with a
    // count of 0; both end as an empty list.
    if (XGetWindowProperty(display.get(), id, property, 0, 1 << 20, False, type, &actualType,
                           &format, &count, &left, &data) != Success ||
        data == nullptr) {
        return {};
    }
    std::vector<unsigned long> items;
    // Each 32-bit item sits in an unsigned long, 8 bytes wide on 64-bit Linux, so stepping through
    // data 4 bytes at a time would split the items.
    if (format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    XFree(data);
    return items;
}

} // namespace

std::optional<WindowClass> WindowClassOf(const EditorWindow& window) {
    const Connection display = Connect(window);
    if (!display) {
        return std::nullopt;
    }
    XClassHint hint{};
    if (XGetClassHint(display.get(), IdOf(window), &hint) == 0) {
        return std::nullopt;
    }
    // The strings are copied here because the two XFree calls below release the ones Xlib
    // allocated.
    WindowClass result{hint.res_name != nullptr ? hint.res_name : "",
                       hint.res_class != nullptr ? hint.res_class : ""};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

std::optional<MinimumSize> MinimumSizeOf(const EditorWindow& window) {
    const Connection display = Connect(window);
    if (!display) {
        return std::nullopt;
    }
    XSizeHints hints{};
    long supplied = 0;
    // The call also succeeds for hints that hold no minimum, so the PMinSize flag decides whether
    // min_width and min_height mean anything.
    if (XGetWMNormalHints(display.get(), IdOf(window), &hints, &supplied) == 0 ||
        (hints.flags & PMinSize) == 0) {
        return std::nullopt;
    }
    return MinimumSize{hints.min_width, hints.min_height};
}

std::vector<uint32_t> IconOf(const EditorWindow& window) {
    std::vector<uint32_t> icon;
    for (const unsigned long item :
         LongProperty(window.display, IdOf(window), "_NET_WM_ICON", XA_CARDINAL)) {
        // Keeps the low 32 bits, which hold the whole item whatever the width of long.
        icon.push_back(static_cast<uint32_t>(item));
    }
    return icon;
}

std::vector<std::string> StateOf(const EditorWindow& window) {
    const std::vector<unsigned long> atoms =
        LongProperty(window.display, IdOf(window), "_NET_WM_STATE", XA_ATOM);
    // LongProperty has already closed its own connection. Atoms belong to the server, not to a
    // connection, so this one can still turn them into names.
    const Connection display = Connect(window);
    std::vector<std::string> names;
    if (!display) {
        return names;
    }
    for (const unsigned long atom : atoms) {
        char* name = XGetAtomName(display.get(), static_cast<Atom>(atom));
        if (name != nullptr) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

bool HasState(const EditorWindow& window, const std::string& state) {
    const std::vector<std::string> states = StateOf(window);
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool RequestMaximise(const EditorWindow& window) {
    const Connection display = Connect(window);
    if (!display) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = IdOf(window);
    event.xclient.message_type = XInternAtom(display.get(), "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display.get(), "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display.get(), "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1; // from an application
    // By the desktop convention the message goes to the root window with these two masks, which is
    // where a window manager listens; event.xclient.window says which window is meant.
    const Status sent = XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display.get());
    // A nonzero status means the event was sent, not that the window is maximised; StateOf shows
    // whether the window manager acted on it.
    return sent != 0;
}

bool HasWindowManager(const std::string& display) {
    // Id 0 makes LongProperty read the root window, where a conforming window manager publishes
    // this property.
    return !LongProperty(display, 0, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}
