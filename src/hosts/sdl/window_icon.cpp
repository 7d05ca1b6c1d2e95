// The window's icon from the built-in character art: parsed and scaled as the installed icons are.
#include "hosts/window_icon.h"

#include <string>

#include "hosts/icon_art.h"

namespace {

constexpr int IconScale = 2;

} // namespace

WindowIconImage WindowIcon() {
    IconArt art;
    std::string error;
    if (!ParseIconArt(WindowIconArt, art, error)) {
        return {};
    }
    const IconArt scaled = ScaleIconArt(art, IconScale);
    return {scaled.size, IconArtToArgb(scaled)};
}
