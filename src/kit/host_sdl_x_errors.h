// A guard for the window host on X11 against a harmless error SDL 2.26 can cause at shutdown.
#pragma once

// Call once the SDL video subsystem runs on its X11 driver.
void IgnoreLateWakeUpErrors();
