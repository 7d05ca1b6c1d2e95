// The picture's pixels into the window, in the way the video driver allows. Where the driver
// gives the window pixels of its own (X11), the stretch is written straight into them, only the
// rectangles that changed, and those are shown: no GPU needed. On Wayland it is written straight
// into buffers of the window's device size that the host hands the compositor itself
// (wayland_surface.h), again only where it changed: SDL 2.26 would draw through GL, which
// without a GPU runs on the CPU at many times the cost, and at the scale the window was made
// with. On other drivers a renderer shows a streaming texture as large as the window is in
// device pixels, into which only the changed rectangles are uploaded.
#pragma once

#include <SDL.h>

#include "hosts/window_image.h"
#include "machine/ega_video.h"
#include "machine/frame_changes.h"

// The window, centred, made on the running driver for the way it is drawn, with flags besides.
SDL_Window* CreateDrawnWindow(const char* title, int w, int h, Uint32 flags);
// Readies drawing in the window; false when it cannot be done, with SDL's reason in SDL_GetError.
bool StartDrawing(SDL_Window* window);
void StopDrawing();
// Readies the pixels for the window's size now and gives that size in device pixels; false
// when there are none.
bool ReadyDrawing(int& outW, int& outH);
// Reads the window's size again, where SDL's may be wrong; call when it may have changed.
void ReadWindowSize();
// Device pixels per point of the window's events, across and down.
void PixelsPerPoint(double& sx, double& sy);
// Draws the frame where it changed (everywhere when changes is nullptr) and shows it; the image
// must be fitted to the size ReadyDrawing gave.
void DrawFrame(const WindowImage& image, const Frame& frame, const FrameChanges* changes);
