// The pointer theme the desktop uses now, and the command that selects another: what
// --install-theme inherits and tells the user to run.
#pragma once

#include <string>
#include <string_view>

// XCURSOR_THEME when set; else GNOME's setting, read with gsettings where it is installed (run
// directly, with no shell, and given up after two seconds); else "default", the system's theme.
std::string CursorThemeInUse();
// "gsettings set org.gnome.desktop.interface cursor-theme NAME" where gsettings is installed,
// else "XCURSOR_THEME=NAME"; NAME quoted for a shell when it needs it.
std::string SelectThemeCommand(std::string_view name);
