// The Rasterkin graphics kit as the editor calls it: video modes, drawing, text, mouse and
// keyboard, in the EGA's 320x200 16-colour mode. Integers are signed 16-bit (key codes 8-bit),
// outputs by reference, coordinates screen pixels, colours EGA palette indices. Behind it runs the
// emulated PC of src/machine; nothing of that machine is declared here.
#pragma once

#include <cstdint>
#include <string_view>

// Video modes. Only two exist: 3, the text screen the program starts in, and 13, the EGA
// graphics mode, which opens the host's display.
constexpr int16_t TextVideoMode = 3;
constexpr int16_t EgaVideoMode = 13;

int16_t GetVideoMode();
// 1 when the mode can be set with that many pages, else 0. The frame holds one page.
int16_t TestVideoMode(int16_t mode, int16_t pages);
// Sets the mode, clears the screen, sets colour 0, position (0, 0), the clipping region to the
// whole screen, and makes the mouse driver forget everything until MouseInit. When the host's
// display cannot open for the graphics mode, nothing changes: GetVideoMode tells.
void SetVideoMode(int16_t mode);
// Text output is not emulated: the program never draws in mode 3, so this leaves the host's
// terminal alone.
void ResetText();
int16_t GetMaxX();
int16_t GetMaxY();

// Drawing in the current colour. Lines and points are clipped to the clipping region (always the
// whole screen here); FillRect is not, but the frame is memory, so a rectangle reaching past the
// screen stops at its edge. Colours keep their low 4 bits.
void SetColor(int16_t color);
void MoveTo(int16_t x, int16_t y);
// A line from the graphics position by (dx, dy), both end points drawn; the position moves to
// the end point even when that lies outside the screen.
void DrawRel(int16_t dx, int16_t dy);
// Both edges included; nothing when min exceeds max. Does not move the graphics position.
void FillRect(int16_t minX, int16_t maxX, int16_t minY, int16_t maxY);
void DrawPoint(int16_t x, int16_t y);
// Outline and disc centred on the graphics position, horizontal radius r and vertical radius
// 5r/6 rounded to the nearest, halves down, which gives the 320x200 pixels' 5:6 aspect.
void DrawCircle(int16_t r);
void FillCircle(int16_t r);
// The first n characters of text in an 8x8 font, 8 pixels apart, the bottom-left pixel of the
// first at the graphics position; only the glyphs' pixels are set. Does not move the position.
void DrawText(std::string_view text, int16_t n);

// The interrupt 33h mouse driver, in screen pixels.
// Resets the driver: 3 buttons (or -1 without a pointing device), pointer hidden and centred at
// (160, 100), the default arrow with hot spot (0, 0), counters cleared.
int16_t MouseInit();
// 1 shows the pointer, 0 hides it; a call matching the present state does nothing.
void MouseVisible(int16_t on);
// Position and button bits: 1 left, 2 right, 4 middle.
void MousePos(int16_t& x, int16_t& y, int16_t& buttons);
// b > 0 counts presses of button b (1 left, 2 right, 3 middle) since the last such query, b < 0
// releases of button -b; x, y of the last one, or (0, 0) when the count is 0. Resets the counter.
void MouseButtonPress(int16_t b, int16_t& count, int16_t& x, int16_t& y);
void MouseMoveTo(int16_t x, int16_t y);
// 16 screen-mask rows then 16 cursor-mask rows, top row first, bit 15 the leftmost pixel; the hot
// spot in pixels from the shape's top-left corner (clamped to -16..16).
void MousePointer(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot);

// The BIOS keyboard service.
// Waits for a keystroke and takes it: key is its character code, aux its scan code when the
// character code is 0, else 0.
void ReadKey(uint8_t& key, uint8_t& aux);
// The same without waiting; 0, 0 when no keystroke is waiting.
void PollKey(uint8_t& key, uint8_t& aux);
// Function 2: the modifiers that were held when the keystroke taken last was typed.
constexpr int16_t RightShiftHeld = 0x01;
constexpr int16_t LeftShiftHeld = 0x02;
constexpr int16_t CtrlHeld = 0x04;
constexpr int16_t AltHeld = 0x08;
int16_t KeyShiftState();

// The user closed the display (the window, or the process was asked to stop). The kit's input
// queries throw this, so that a program waiting anywhere for input unwinds to its entry, which
// ends the run as its own Exit would. A page's build has no exceptions: there the query jumps
// straight back to the entry instead, leaving the body's frames as they are.
struct DisplayClosed {};

// Runs body, a program's main loop; true when the display was closed while body waited for input.
bool RunUntilDisplayClosed(void (*body)());

// Puts the kit and the machine under it back to power-on: text mode, blank frame, no mouse driver
// loaded, empty keyboard buffer, no queued host input. For hosts that run the program again.
void ResetKit();
