// The program's name and version as the user sees it: on the screen, in the window's title bar
// and in the answer to --version.
#pragma once

#include <string_view>

inline constexpr std::string_view ProgramTitle = "Rasterkin Cursor Editor 1.00";
