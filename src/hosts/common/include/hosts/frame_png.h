// Writes a frame as an 8-bit RGB PNG in the standard EGA palette, and reads one back as colour
// indices (for golden-image tests).
#pragma once

#include <string>

#include "machine/ega_video.h"

bool WriteFramePng(const std::string& path, const Frame& frame);
// False when the file is missing, unreadable, not 320x200, or holds a colour outside the palette.
bool ReadFramePng(const std::string& path, Frame& frame);
