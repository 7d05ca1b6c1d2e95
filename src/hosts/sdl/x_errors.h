// A guard for the window host on X11 against a harmless error SDL 2.26 can cause at shutdown.
#pragma once

// Call before the SDL video subsystem starts: its X11 driver keeps the handler it finds and puts
// it back when it ends, just before it closes its connections.
void IgnoreLateWakeUpErrors();
