// The page's build has no libpng (Emscripten's ports of it and of zlib are fetched from the
// network, which its build does not reach), so a PNG, alone or inside an icon, is refused there.
#include "cursor_image.h"

bool ReadPngImage(std::string_view, CursorImage&, std::string& reason) {
    reason = "PNG images are read by the desktop editor, not by the page";
    return false;
}
