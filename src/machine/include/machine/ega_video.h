// The EGA card: one page of 320x200 4-bit colour indices and whether the monitor shows it, that
// is whether the graphics mode is in force. Writes mark the pixels they change, for the
// presentation. Left out: the card's registers, other modes and pages, text-mode memory.
#pragma once

#include <array>
#include <cstdint>

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;

using Frame = std::array<uint8_t, ScreenWidth * ScreenHeight>;

// Graphics shown or not; either way the page is cleared and all of it counts as changed.
void SetEgaGraphics(bool shown);
bool EgaShowsGraphics();

// The frame as drawn, without the mouse pointer; 0 outside the screen.
uint8_t ScreenPixel(int x, int y);
const Frame& ScreenFrame();
// The one place that writes pixels. Ignores points outside the frame; keeps the low 4 bits.
void PutFramePixel(int x, int y, uint8_t color);

// The pixels written since the last call (all of them after a switch), handed over once.
struct FrameChanges;
void TakeFrameChanges(FrameChanges& changes);

void ResetEgaVideo();
