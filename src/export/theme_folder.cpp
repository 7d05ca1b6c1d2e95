// The theme's folder, its link and its list. The list is written before anything it names, so a
// theme cut short by a failure is still ours to remove; each line is "entry PATH" inside the
// folder, "link PATH" for the link in the older folder, or "folder PATH" for an icon folder the
// install had to make, all removed in the reverse order, folders only once empty.
#include "export/theme_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "export/source_file.h"

namespace fs = std::filesystem;

namespace {

// Doubles as the mark of ownership: IsOurs takes a folder for one of ours only when a regular file
// of this name lies in it.
constexpr const char* ListName = ".cursor-editor-theme";
constexpr const char* ListHeading = "# Made by cursor-editor --install-theme; "
                                    "--uninstall-theme removes what this names.";

// One parsed line of the list: "entry cursors/x" gives kind "entry" and path "cursors/x".
struct ListLine {
    std::string kind;
    std::string path;
};

// Expects name to be a single plain component, as IsPlainFolderName tests: joining an absolute
// path would drop iconsFolder altogether.
fs::path FolderOf(const ThemePlaces& places, std::string_view name) {
    return fs::path(places.iconsFolder) / std::string(name);
}

// Looks at the links themselves, not through them, so a symlink to a theme folder does not count
// as ours. A missing path gives false as well.
bool IsOurs(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(folder, ignored)) &&
           fs::is_regular_file(fs::symlink_status(folder / ListName, ignored));
}

std::vector<ListLine> ReadList(const fs::path& folder) {
    std::ifstream in(folder / ListName);
    std::vector<ListLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Only the first space splits the line, so a path may itself hold spaces.
        const size_t space = line.find(' ');
        if (line.empty() || line[0] == '#' || space == std::string::npos) {
            continue;
        }
        lines.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return lines;
}

// An entry's path stays inside the folder: relative, with no "..".
bool InsideFolder(const std::string& path) {
    const fs::path relative(path);
    if (relative.empty() || relative.is_absolute()) {
        return false;
    }
    // Compared part by part, so "a/../../b" is refused while a file called "a..b" passes.
    for (const fs::path& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// The link or a made folder the list may name: the theme's link, or one of the two icon
// folders or the folders above them.
bool OursToRemove(const ThemePlaces& places, std::string_view name, const ListLine& line) {
    if (line.kind == "link") {
        return fs::path(line.path) == fs::path(places.linkFolder) / std::string(name);
    }
    for (const std::string& place : {places.iconsFolder, places.linkFolder}) {
        // For a place /home/u/icons this accepts /home/u/icons, /home/u and /home, but not the
        // root. Such wide matches cost nothing, since fs::remove takes away a folder only when it
        // is empty.
        for (fs::path above(place); !above.empty() && above != above.root_path();
             above = above.parent_path()) {
            if (fs::path(line.path) == above) {
                return true;
            }
        }
    }
    return false;
}

// The folders from the first missing one above folder down to it, made; each appended to made.
bool MakeFolders(const fs::path& folder, std::vector<std::string>& made, std::error_code& error) {
    // Gathered from the deepest up and made in reverse: with only /a there, /a/b/c gathers /a/b/c,
    // /a/b, then makes /a/b first. made therefore holds parents before children, the order the
    // list needs.
    std::vector<fs::path> missing;
    for (fs::path above = folder; !fs::exists(fs::symlink_status(above, error));
         above = above.parent_path()) {
        missing.push_back(above);
        // The root is its own parent, so the climb has to stop here.
        if (above == above.parent_path()) {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, error)) {
            return false;
        }
        made.push_back(it->string());
    }
    error.clear();
    return true;
}

// Undoes what the list names and skips lines that fail the checks. Errors are ignored because the
// list may name things that were never made or are already gone.
void RemoveListed(const ThemePlaces& places, std::string_view name) {
    const fs::path folder = FolderOf(places, name);
    // Read whole beforehand, since the list is itself deleted before the second pass needs its
    // folder lines.
    const std::vector<ListLine> lines = ReadList(folder);
    std::error_code ignored;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->kind == "entry" && InsideFolder(it->path)) {
            fs::remove(folder / it->path, ignored);
        } else if (it->kind == "link" && OursToRemove(places, name, *it)) {
            // Goes only while it is still a symlink to exactly this folder; one the user has
            // pointed elsewhere stays.
            if (fs::is_symlink(fs::symlink_status(it->path, ignored)) &&
                fs::read_symlink(it->path, ignored) == folder) {
                fs::remove(it->path, ignored);
            }
        }
    }
    // Deleted after the entries, so a removal cut short still leaves a folder that IsOurs accepts,
    // and before the folder, which could not be empty with the list in it.
    fs::remove(folder / ListName, ignored);
    fs::remove(folder, ignored); // only when empty: what the user added stays
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->kind == "folder" &&
            (it->path == folder.string() || OursToRemove(places, name, *it))) {
            fs::remove(it->path, ignored);
        }
    }
}

ThemeOutcome Failure(const fs::path& path, const std::error_code& error) {
    return {ThemeResult::Failed,
            "cursor-editor: could not install " + path.string() + ": " + error.message()};
}

} // namespace

bool IsPlainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char ch : name) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and so
        // as control characters. Refusing control characters also keeps a line break out of the
        // list.
        if (ch == '/' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            return false;
        }
    }
    return true;
}

// The rest of the first "Inherits=" line, whose key is 9 characters long. Empty when the folder is
// not ours, has no index.theme or has no such line.
std::string InstalledThemeInherits(const ThemePlaces& places, std::string_view name) {
    const fs::path folder = FolderOf(places, name);
    if (!IsOurs(folder)) {
        return {};
    }
    std::ifstream in(folder / "index.theme");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Inherits=", 0) == 0) {
            return line.substr(9);
        }
    }
    return {};
}

// An empty string means the name is free or holds a theme of ours that may be replaced.
std::string ThemeFolderRefusal(const ThemePlaces& places, std::string_view name) {
    const fs::path folder = FolderOf(places, name);
    std::error_code error;
    if (fs::exists(fs::symlink_status(folder, error)) && !IsOurs(folder)) {
        return "cursor-editor: " + folder.string() +
               " exists and was not installed by cursor-editor";
    }
    return {};
}

ThemeOutcome InstallThemeFolder(const ThemePlaces& places, std::string_view name,
                                const std::vector<ThemeEntry>& entries) {
    const fs::path folder = FolderOf(places, name);
    std::error_code error;
    if (std::string refusal = ThemeFolderRefusal(places, name); !refusal.empty()) {
        return {ThemeResult::Refused, refusal};
    }
    if (fs::exists(fs::symlink_status(folder, error))) {
        RemoveListed(places, name);
    }
    std::vector<std::string> made;
    if (!MakeFolders(places.iconsFolder, made, error) || !fs::create_directory(folder, error)) {
        return Failure(folder, error);
    }
    const fs::path link = fs::path(places.linkFolder) / std::string(name);
    // Tested after RemoveListed, so an earlier install's own link is already gone. Even a dangling
    // link counts as taken.
    const bool linkFree = !fs::exists(fs::symlink_status(link, error)) && link != folder;
    std::vector<std::string> linkFolders;
    if (linkFree && !MakeFolders(places.linkFolder, linkFolders, error)) {
        linkFolders.clear();
    }
    // Parents come before what they hold, so that reading backwards empties a folder before
    // removing it.
    std::string list = std::string(ListHeading) + "\n";
    for (const std::string& path : made) {
        list += "folder " + path + "\n";
    }
    list += "folder " + folder.string() + "\n";
    for (const ThemeEntry& entry : entries) {
        list += "entry " + entry.path + "\n";
    }
    for (const std::string& path : linkFolders) {
        list += "folder " + path + "\n";
    }
    if (linkFree) {
        list += "link " + link.string() + "\n";
    }
    if (!WriteSourceFile((folder / ListName).string(), list).written) {
        fs::remove(folder, error);
        // No message, because WriteSourceFile has already put the reason on standard error.
        return {ThemeResult::Failed, {}};
    }
    // entries must name a folder before anything inside it. linkTo makes a symlink, a path ending
    // in '/' a folder, anything else a file holding bytes.
    for (const ThemeEntry& entry : entries) {
        const fs::path path = folder / entry.path;
        const bool done =
            !entry.linkTo.empty()      ? (fs::create_symlink(entry.linkTo, path, error), !error)
            : entry.path.back() == '/' ? fs::create_directory(path, error)
                                       : WriteSourceFile(path.string(), entry.bytes).written;
        if (!done) {
            // The list already names every entry, including those not reached, whose removal
            // simply does nothing.
            RemoveListed(places, name);
            return error ? Failure(path, error) : ThemeOutcome{ThemeResult::Failed, {}};
        }
    }
    if (linkFree) {
        fs::create_symlink(folder, link, error); // the theme works without it
    }
    return {ThemeResult::Done, {}};
}

ThemeOutcome UninstallThemeFolder(const ThemePlaces& places, std::string_view name) {
    const fs::path folder = FolderOf(places, name);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) {
        return {ThemeResult::Refused, "cursor-editor: no theme " + folder.string()};
    }
    if (!IsOurs(folder)) {
        return {ThemeResult::Refused,
                "cursor-editor: " + folder.string() + " was not installed by cursor-editor"};
    }
    // The outcome is Done even when files the user added keep the folder in place.
    RemoveListed(places, name);
    return {ThemeResult::Done, {}};
}
