// The window host's output: SDL's video, the window, and the picture drawn in it.
#pragma once

#include <SDL.h>

#include <string_view>

#include "hosts/window_image.h"
#include "machine/ega_video.h"
#include "machine/frame_changes.h"

constexpr int FallbackFrameIntervalMs = 16;

// The window's title, the program's; set before the window opens.
void SetWindowTitle(std::string_view title);
// Starts SDL's video once; false, with the reason kept for ReportNoDisplay, when there is no
// display to show a window on.
bool StartVideo();
int DisplayFrameIntervalMs();
// Opens the window and readies its drawing; false, with the reason kept, when either fails.
bool OpenWindow();
// Closes the window and SDL's video.
void CloseWindow();
bool WindowIsOpen();
bool VideoStarted();
SDL_Window* OpenedWindow();
// The picture's place and stretch in the window's pixels.
const WindowImage& WindowPicture();
// Fits the picture to the window as it is now sized and draws it whole.
void RefitWindow();
void ToggleFullscreen();
void PresentInWindow(const Frame& visible, const FrameChanges& changes);
