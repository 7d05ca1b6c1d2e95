// The emulated PC as a whole.
#pragma once

// Power-on: the monitor on the text screen, a blank page, no mouse driver loaded, an empty
// keyboard buffer, no host input queued, nothing presented yet.
void ResetMachine();
