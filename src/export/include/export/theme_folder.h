// A cursor theme put in place in the user's icon folders, and taken away again. The theme folder
// holds a list of what the install made, which marks the folder as ours: a folder of that name
// without it is left alone, and the uninstall removes what the list names and nothing else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/cursor_theme.h"

// Where themes go: the folder libXcursor and the freedesktop icon lookup search first
// ($XDG_DATA_HOME/icons), and the older one where the theme gets a link when that name is free
// there, for the programs and settings tools that search only ~/.icons.
struct ThemePlaces {
    std::string iconsFolder;
    std::string linkFolder;
};

enum class ThemeResult { Done, Refused, Failed };

struct ThemeOutcome {
    ThemeResult result;
    std::string line; // why, for Refused or Failed; standard error's line
};

// Whether name can be a folder in iconsFolder: not empty, not . or .., no '/' and no control
// character.
bool IsPlainFolderName(std::string_view name);
// Why the theme folder name cannot be installed (one line: a folder of that name not installed
// by the editor is there), or empty.
std::string ThemeFolderRefusal(const ThemePlaces& places, std::string_view name);
// Writes the entries as the theme folder name, replacing a theme of that name installed before.
ThemeOutcome InstallThemeFolder(const ThemePlaces& places, std::string_view name,
                                const std::vector<ThemeEntry>& entries);
ThemeOutcome UninstallThemeFolder(const ThemePlaces& places, std::string_view name);
// The Inherits= of the theme of that name installed before, or empty.
std::string InstalledThemeInherits(const ThemePlaces& places, std::string_view name);
