// The one interface between the emulated machine and what shows it to a person: a window, a
// memory frame for tests, a web page. A host tells what it can show, opens and closes the
// display, presents finished frames and hands over input; nothing else of it reaches the kit.
#pragma once

#include <cstdint>

#include "machine/ega_video.h"
#include "machine/frame_changes.h"

struct Host {
    bool (*canShowGraphics)(); // can the EGA graphics mode be shown here at all
    bool (*hasPointingDevice)();
    bool (*openDisplay)(); // false when the display cannot be opened after all
    void (*closeDisplay)();
    // The frame with the pointer drawn over it, and what changed since the last present.
    void (*present)(const Frame& visible, const FrameChanges& changed);
    void (*pollInput)();              // hand over pending input without waiting
    void (*waitInput)(int timeoutMs); // wait for input (timeoutMs < 0: no limit), hand it over
    void (*movePointer)(int16_t x, int16_t y); // the driver moved the pointer by itself
    int frameIntervalMs;                       // least time between two presents
    // Optional (nullptr: the pointer is always composed into the frames). The host shows the
    // driver's pointer as its own over the picture: this shape (masks as the driver's function 9
    // takes them) with this hot spot, or none while the driver hides it. A shape with inverting
    // pixels, which no host's own pointer can show, is never offered (visible is false then) and
    // stays in the frames; a shape the host shows is left out of them, so moving it changes no
    // pixel. Told at a present, and only when what it is to show changed.
    void (*showPointerShape)(const uint16_t (&masks)[32], int16_t xHot, int16_t yHot, bool visible);
};

void UseHost(const Host& host);
// The host in use; until one is installed, a host that shows nothing and has no pointing device.
const Host& ActiveHost();

// Input that a host hands over, applied by the kit's next input queries in arrival order.
void HostPointerAt(int x, int y);
void HostButton(int button, bool down); // 1 left, 2 right, 3 middle
void HostKeystroke(uint8_t charCode, uint8_t scanCode);
// The modifiers now held, as the BIOS shift-flag bits (machine/bios_keyboard.h).
void HostShiftFlags(uint8_t flags);
void HostClose();

// The program's latest input query waits for a keystroke: it is reading typed text, so a host
// offers its keyboard and takes the typing keys that it otherwise leaves to its surroundings.
bool ProgramWaitsForKeystroke();
// The loop the program went round when it last waited reads the keyboard beside the mouse: it
// acts on keys while it reads clicks, so a host takes the keys the program uses then.
bool ProgramReadsKeysBesideMouse();

// The host's own pointer left the picture (false) or came back onto it (true); at first it is on
// it. While it is off, the frames are shown without the driver's pointer, for the host's own
// pointer stands in for it there; the driver, and all the program reads of it, stay as they are.
// Not queued: the next present shows it.
void HostPointerOnPicture(bool onPicture);
