// The command line's --install-theme and --uninstall-theme: the opened file's shape as a cursor
// theme of the user's, and that theme taken away again.
#pragma once

#include <cstdio>

#include "shell/command_line.h"

// Installs the theme, inheriting the one in use, and prints on out the one command that
// selects it: 0. A folder of that name not installed by the editor is refused with one line on
// err, 2; a failure to write gives its line, 1.
int RunInstallTheme(const CommandLine& command, std::FILE* out, std::FILE* err);
// Removes what the install made: 0; a theme the editor did not install, one line and 2.
int RunUninstallTheme(const CommandLine& command, std::FILE* err);
