// The editor's entry: start-up checks, the main loop, and the shutdown that returns the display
// to the video mode the program was started in.
#pragma once

#include <cstdint>

struct SourceContent;

// The whole program: 0 after Exit or a closed display, 1 when start-up fails. With an opened
// file, the editor starts with its shape, language and name instead of the empty grid; without
// one it starts as always.
int RunEditor(const SourceContent* opened = nullptr);
// Sets the starting video mode again and clears the text screen. Exit's action.
void ShutDown();
