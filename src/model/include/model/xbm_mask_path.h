// Where the files that go with another lie: an X bitmap's mask, which the export writes beside
// the bitmap and the reader looks for there, and the like.
#pragma once

#include <string>
#include <string_view>

// path with suffix before its extension, or at its end when it has none.
std::string PathWithSuffix(const std::string& path, std::string_view suffix);
// The name of the mask file beside an XBM file: "arrow.xbm" gives "arrow_mask.xbm".
std::string XbmMaskPath(const std::string& path);
