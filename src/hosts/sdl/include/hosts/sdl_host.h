// The host for people: an SDL2 window on the desktop. It shows the picture at 4:3 with sharp
// pixels, feeds the pointer's place on the picture, the buttons and typed keys to the kit, and
// turns closing the window, SIGHUP, SIGINT, SIGQUIT and SIGTERM into a request to close.
#pragma once

#include <string_view>

// Installs the window host. The window, titled windowTitle, opens with the graphics mode and
// closes with it.
void UseSdlHost(std::string_view windowTitle);
// When no window could open, writes why to standard error: which display the environment names,
// or that it names none, or why the window or its drawing could not be made. It comes after the
// program's own line on standard output.
void ReportNoDisplay();
