// What a user sees right after start-up, rendered on the headless host: shared by the golden-image
// test and the tool that writes the golden image.
#pragma once

#include "machine/ega_video.h"

// Enters the graphics mode, loads the mouse driver, draws the editor's screen with the initial
// state and returns the visible frame, the default pointer composed over it at the centre.
Frame RenderStartupScreen();
