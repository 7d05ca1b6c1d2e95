// The user closed the display (the window, or the process was asked to stop). The kit's input
// queries throw this so that a program waiting anywhere for input unwinds to its entry, which
// ends the run as its own Exit would.
#pragma once

struct DisplayClosed {};
