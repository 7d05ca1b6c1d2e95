// Opens a saved source file by its path: reads at most a little more than the largest text the
// reader takes, and hands the bytes to the reader. A file that cannot be opened or read gives
// the same kind of one-line message as a text that is not a saved file, with the system's
// reason: `ARROW.C: No such file or directory`.
#pragma once

#include <string>

#include "import/source_reader.h"

// True with content filled; false with the message.
bool OpenSourceFile(const std::string& path, SourceContent& content, std::string& message);
