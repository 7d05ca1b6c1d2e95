// The window's pixels on Wayland: buffers of shared memory exactly as large as the window is in
// device pixels at its output's scale (wayland_outputs.h), shown through a viewport at the
// window's logical size, so that the compositor puts each buffer pixel on one device pixel at
// any scale, fractional ones too. No GPU and no GL: the stretch is written straight into the
// buffer, only where the picture changed, and only that is damaged. SDL makes the window without
// its high-DPI flag, so that it leaves the surface's scale and viewport to the host.
#pragma once

#include <SDL.h>

#include <vector>

#include "hosts/window_image.h"

// Readies the window's surface; false, with the reason in SDL_GetError, when the compositor
// lacks what it needs.
bool StartWaylandSurface(SDL_Window* window);
void StopWaylandSurface();
// The window's size now in device pixels; false when it has none.
bool WaylandSurfaceSize(int& outW, int& outH);
// Device pixels per logical pixel of the window, across and down.
void WaylandPixelsPerPoint(double& sx, double& sy);
// The pixels of the buffer to show next, kept up to date with what was shown last, and their
// pitch in bytes; null when no buffer can be had or the window is no longer width by height.
uint32_t* NextWaylandPixels(int width, int height, int& pitchBytes);
// Shows the buffer NextWaylandPixels gave, changed in rects.
void ShowWaylandPixels(const std::vector<OutputRect>& rects);
