// Where an X bitmap's mask lies: the file the export writes beside the bitmap and the one the
// reader looks for there.
#pragma once

#include <string>

// The name of the mask file beside an XBM file: "arrow.xbm" gives "arrow_mask.xbm".
std::string XbmMaskPath(const std::string& path);
