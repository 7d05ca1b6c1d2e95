// What a window manager and a dock read off the editor's window, read the same way through Xlib:
// its class, its size hints, its icon and its state; and a maximise request as a window manager
// receives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

struct WindowClass {
    std::string name;  // res_name
    std::string klass; // res_class
};
std::optional<WindowClass> WindowClassOf(const EditorWindow& window);

struct MinimumSize {
    int width = 0;
    int height = 0;
};
// Empty when the window sets no minimum size.
std::optional<MinimumSize> MinimumSizeOf(const EditorWindow& window);

// _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB; empty when there is none.
std::vector<uint32_t> IconOf(const EditorWindow& window);

// The names of the atoms in _NET_WM_STATE.
std::vector<std::string> StateOf(const EditorWindow& window);
bool HasState(const EditorWindow& window, const std::string& state);

// Asks the window manager to maximise the window both ways, as a title bar's button does.
bool RequestMaximise(const EditorWindow& window);

// Whether a window manager that follows the desktop conventions runs on the display.
bool HasWindowManager(const std::string& display);
