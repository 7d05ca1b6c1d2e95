// The theme goes to $XDG_DATA_HOME/icons (~/.local/share/icons when that is not set), with a link
// in ~/.icons.
#include "theme_command.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "desktop_cursor_setting.h"
#include "export/cursor_files.h"
#include "export/cursor_theme.h"
#include "export/theme_folder.h"
#include "model/shape.h"

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/";
}

ThemePlaces UsersThemePlaces() {
    const std::string home = HomeFolder();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directories have it.
    const std::string data =
        dataHome != nullptr && dataHome[0] == '/' ? dataHome : home + "/.local/share";
    return {data + "/icons", home + "/.icons"};
}

int Answer(const ThemeOutcome& outcome, std::FILE* err) {
    if (!outcome.line.empty()) {
        std::fprintf(err, "%s\n", outcome.line.c_str());
    }
    return outcome.result == ThemeResult::Done ? 0 : outcome.result == ThemeResult::Refused ? 2 : 1;
}

} // namespace

int RunInstallTheme(const CommandLine& command, std::FILE* out, std::FILE* err) {
    const ThemePlaces places = UsersThemePlaces();
    const std::string& name = command.themeName;
    // Refused before the desktop is asked anything.
    if (const std::string refusal = ThemeFolderRefusal(places, name); !refusal.empty()) {
        return Answer({ThemeResult::Refused, refusal}, err);
    }
    std::string inherits = CursorThemeInUse();
    if (inherits == name) {
        // Installed again while selected: inherit what it inherited, not itself.
        inherits = InstalledThemeInherits(places, name);
        inherits = inherits.empty() || inherits == name ? "default" : inherits;
    }
    const Shape shape = ShapeOfContent(*command.opened);
    const ThemeOutcome outcome = InstallThemeFolder(
        places, name,
        CursorThemeEntries(shape, name, inherits, CursorFormatNamed("theme")->defaults));
    if (outcome.result == ThemeResult::Done) {
        std::fprintf(out, "%s\n", SelectThemeCommand(name).c_str());
        std::fflush(out);
    }
    return Answer(outcome, err);
}

int RunUninstallTheme(const CommandLine& command, std::FILE* err) {
    return Answer(UninstallThemeFolder(UsersThemePlaces(), command.themeName), err);
}
