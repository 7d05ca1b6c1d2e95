// The graphics kit as the editor calls it: video modes, drawing, text, mouse and keyboard.
// Everything behind these headers emulates the PC the editor was made for: an EGA card in its
// 320x200 16-colour mode, the interrupt 33h mouse driver and the BIOS keyboard service.
#pragma once

#include "kit/display_closed.h"
#include "kit/draw.h"
#include "kit/keyboard.h"
#include "kit/mouse.h"
#include "kit/video.h"

// Puts the whole emulated machine back to its power-on state: text mode, blank frame, no mouse
// driver loaded, empty keyboard buffer, no queued host input.
void ResetKit();
