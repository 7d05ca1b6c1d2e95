// The command line's --export: the shape and hot spot of the file it read, written as a cursor
// file, with no window.
#pragma once

#include <cstdio>

#include "shell/command_line.h"

// Writes the file or files, with one line on err when the format writes Invert black and the
// shape has any, and the CSS declaration on out after a PNG. 0 once all is written; 1 after the
// writing's own line on err when it fails.
int RunExport(const CommandLine& command, std::FILE* out, std::FILE* err);
