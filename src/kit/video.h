// Emulated video state: the BIOS mode in force and the 320x200 frame of 4-bit EGA colour
// indices. Only two modes exist here: 3, the host's text screen the program starts in, and 13,
// the EGA graphics mode, which opens the host's display. Text-mode output is not emulated: the
// program never draws in mode 3, so ResetText leaves the host's terminal alone.
#pragma once

#include <array>
#include <cstdint>

constexpr int16_t TextVideoMode = 3;
constexpr int16_t EgaVideoMode = 13;
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;

using Frame = std::array<uint8_t, ScreenWidth * ScreenHeight>;

int16_t GetVideoMode();
// 1 when the mode can be set with that many pages, else 0. Our frame holds one page.
int16_t TestVideoMode(int16_t mode, int16_t pages);
// Sets the mode, clears the frame, sets colour 0, position (0, 0), the clipping region to the
// whole screen, and makes the mouse driver forget everything until MouseInit. When the host's
// display cannot open for the graphics mode, nothing changes: GetVideoMode tells.
void SetVideoMode(int16_t mode);
void ResetText();
int16_t GetMaxX();
int16_t GetMaxY();

// The frame as drawn, without the mouse pointer; 0 outside the screen.
uint8_t ScreenPixel(int x, int y);
const Frame& ScreenFrame();

// For the drawing module: the one place that writes pixels. Ignores points outside the frame.
void PutFramePixel(int x, int y, uint8_t color);
void ResetVideo();

// For the presentation: the frame's pixels written since the last call (all of them after a mode
// change), handed over once.
struct FrameChanges;
void TakeFrameChanges(FrameChanges& changes);
