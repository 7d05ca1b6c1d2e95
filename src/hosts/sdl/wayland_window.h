// The window on Wayland, made without EGL. SDL 2.26 loads EGL and GL for every Wayland window
// that is marked neither for GL nor for Vulkan, and makes an EGL surface for it; without a GPU
// that is Mesa's software rasterizer with LLVM, some 45 MB resident for a window the host draws
// in buffers of its own (wayland_surface.h). Marked for Vulkan, SDL loads no EGL; it only loads
// a Vulkan loader and asks it for the instance extensions a Wayland surface needs. The program
// answers that question itself, so that no real loader (which would load every Vulkan driver
// installed) is loaded either: no Vulkan instance is ever made. When a user names a loader in
// SDL_VULKAN_LIBRARY, SDL loads that one; when the window cannot be made so, it is made as SDL
// makes it by default.
#pragma once

#include <SDL.h>

SDL_Window* CreateWaylandWindow(const char* title, int w, int h, Uint32 flags);
