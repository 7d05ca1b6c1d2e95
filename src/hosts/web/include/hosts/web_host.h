// A host that shows the machine on a web page: the canvas with id "screen" is the display, its
// mouse and keyboard are the pointing device and the keyboard. Built with Emscripten only.
#pragma once

// Resets the whole kit and installs the web host.
void UseWebHost();
