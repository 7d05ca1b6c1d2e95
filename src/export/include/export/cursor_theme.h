// The shape as an Xcursor theme of its own: the files a theme folder holds, and the same folder
// as one tar archive for a download.
//
// index.theme names the theme and inherits the theme in use, so every pointer the shape does
// not stand for is still that theme's; cursor.theme says the same for the settings tools that
// read that file in place of index.theme; cursors/default is the Xcursor file at its default
// entries, and the other names toolkits ask for the ordinary pointer are links to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/shape.h"

struct ThemeEntry {
    std::string path;   // inside the theme folder, folders ending in '/'
    std::string bytes;  // a file's content
    std::string linkTo; // a symbolic link's target, beside it; empty for a file or folder
};

// The pointer names the theme answers, "default" first: the freedesktop and CSS name, then X's
// left_ptr and the older names that toolkits still ask for.
const std::vector<std::string_view>& ThemePointerNames();

// The folders, files and links of the theme called name, in the order they are made; the
// pointer's Xcursor file has the entries sizes.
std::vector<ThemeEntry> CursorThemeEntries(const Shape& shape, std::string_view name,
                                           std::string_view inherits,
                                           const std::vector<int>& sizes);
// A POSIX tar archive of the entries inside the folder name/, as `tar -xf` unpacks it.
std::string TarArchiveBytes(const std::vector<ThemeEntry>& entries, std::string_view folder);
