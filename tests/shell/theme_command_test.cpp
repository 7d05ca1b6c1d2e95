// --install-theme and --uninstall-theme as the program answers them, in a home folder of the
// test's own: the folder, its files, links and list, the link in ~/.icons where that is free,
// the theme inherited and the command printed, a folder not made by the editor refused, and
// after the uninstall nothing of the theme left, while what others put there stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../support/arrow_grid.h"
#include "../support/editor_shape.h"
#include "../support/scratch_directory.h"
#include "command_answer.h"
#include "export/cursor_files.h"
#include "export/source_writers.h"
#include "shell/command_line.h"

namespace fs = std::filesystem;

namespace {

// An environment variable set or unset for the test, put back after.
class EnvironmentVariable {
  public:
    // The old value is copied into a string before Set runs, because setenv or unsetenv may
    // invalidate the pointer getenv returned. A value of nullopt unsets the variable for the
    // object's lifetime.
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    // An empty old_ means the variable did not exist, so it is unset again and not left behind as
    // an empty string.
    ~EnvironmentVariable() { Set(old_); }
    // A copy would put the old value back a second time, possibly while another object still holds
    // the variable.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Every path under folder, not following links, with "/" after a folder and "-> TARGET" after
// a link.
std::set<std::string> Tree(const fs::path& folder) {
    // A set, because directory iteration has no fixed order and the tests compare whole trees.
    std::set<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = it->path().lexically_relative(folder).string();
        // The link test comes first because is_directory follows links: a link to the theme's
        // folder would otherwise be listed as a folder.
        if (it->is_symlink()) {
            paths.insert(path + " -> " + fs::read_symlink(it->path()).string());
        } else {
            paths.insert(path + (it->is_directory() ? "/" : ""));
        }
    }
    return paths;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an empty home folder, an empty folder to use as PATH, and an arrow saved as C
// source for the commands to read. HOME already points into the scratch folder when SetUp runs,
// since the members are built before it.
class ThemeCommand : public testing::Test {
  protected:
    void SetUp() override {
        // With an empty root_, home_ would be "/home" itself, so the test stops before it creates
        // anything.
        ASSERT_FALSE(root_.empty());
        fs::create_directories(home_);
        fs::create_directories(noTools_);
        PaintArrow();
        const EnteredDirectory entered(root_);
        WriteCSource(EditorShape(), "ARROW.C");
        source_ = (fs::path(root_) / "ARROW.C").string();
    }

    // The theme's files as the install lays them out under icons/NAME.
    static std::set<std::string> ThemeTree(const std::string& icons, const std::string& name) {
        // Lists the icons folder but not its parents; a caller that compares the whole home folder
        // adds those.
        const std::string at = icons + "/" + name;
        return {icons + "/",
                at + "/",
                at + "/.cursor-editor-theme",
                at + "/index.theme",
                at + "/cursor.theme",
                at + "/cursors/",
                at + "/cursors/default",
                at + "/cursors/left_ptr -> default",
                at + "/cursors/arrow -> default",
                at + "/cursors/top_left_arrow -> default"};
    }

    // The order of these members matters: each path is built from the one above it, and
    // destruction runs backwards, so the environment is put back before scratch_ goes.
    const ScratchDirectory scratch_{"theme-command"};
    const std::string root_ = scratch_.Path().string();
    const std::string home_ = root_ + "/home";
    const std::string noTools_ = root_ + "/bin"; // a PATH without gsettings
    std::string source_;
    const EnvironmentVariable homeVariable_{"HOME", home_};
    // Both are unset so that the settings of whoever runs the tests cannot change where a theme
    // lands or what it inherits.
    const EnvironmentVariable dataVariable_{"XDG_DATA_HOME", std::nullopt};
    const EnvironmentVariable themeVariable_{"XCURSOR_THEME", std::nullopt};
};

// Where XDG_DATA_HOME points, what XCURSOR_THEME names, and what the user is told.
TEST_F(ThemeCommand, InstallsTheThemeAndItsLinkAndUninstallLeavesNothing) {
    struct InstallCase {
        const char* label;
        std::optional<std::string> dataHome; // below the scratch folder
        std::optional<std::string> themeInUse;
        std::string inherits;
        std::string icons; // below home
    };
    const InstallCase cases[] = {
        {"the theme in use", std::nullopt, "Adwaita", "Adwaita", ".local/share/icons"},
        {"nothing known", std::nullopt, std::nullopt, "default", ".local/share/icons"},
        {"a data home of its own", "/data", "whiteglass", "whiteglass", ""},
    };
    // With no gsettings to be found on this PATH, the install prints the XCURSOR_THEME line
    // checked below instead of a gsettings command.
    const EnvironmentVariable path("PATH", noTools_);
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.label);
        // These two cover the fixture's own settings for one round and restore them at its end, so
        // no case sees the one before.
        const EnvironmentVariable data(
            "XDG_DATA_HOME", c.dataHome ? std::optional(root_ + *c.dataHome) : std::nullopt);
        const EnvironmentVariable theme("XCURSOR_THEME", c.themeInUse);
        const Answer installed = RunCommand({"--install-theme", "my arrow", source_.c_str()});
        EXPECT_EQ(installed.exitCode, 0) << installed.err;
        EXPECT_EQ(installed.err, "");
        // The space in the name brings the quotes; a plain name such as arrow is printed bare in
        // the gsettings test.
        EXPECT_EQ(installed.out, "XCURSOR_THEME='my arrow'\n");
        const std::string icons =
            c.dataHome ? root_ + *c.dataHome + "/icons" : home_ + "/" + c.icons;
        const std::string folder = icons + "/my arrow";
        std::set<std::string> want = {".icons/", ".icons/my arrow -> " + folder};
        // With a data home elsewhere, the home folder gets only the link in .icons. Otherwise the
        // theme and the folders above it are expected there too.
        if (!c.dataHome) {
            for (const std::string& path : ThemeTree(c.icons, "my arrow")) {
                want.insert(path);
            }
            want.insert({".local/", ".local/share/"});
        }
        EXPECT_EQ(Tree(home_), want);
        EXPECT_EQ(ReadFile(folder + "/index.theme"),
                  "[Icon Theme]\nName=my arrow\nComment=A pointer painted in Rasterkin Cursor "
                  "Editor\nInherits=" +
                      c.inherits + "\n");
        EXPECT_EQ(ReadFile(folder + "/cursor.theme"), "[Icon Theme]\nInherits=my arrow\n");
        EXPECT_EQ(ReadFile(folder + "/cursors/default"),
                  XcursorFileBytes(EditorShape(), CursorFormatNamed("xcursor")->defaults));

        const Answer removed = RunCommand({"--uninstall-theme", "my arrow"});
        EXPECT_EQ(removed.exitCode, 0) << removed.err;
        EXPECT_EQ(removed.out + removed.err, "");
        // The uninstall must also take away .icons, .local and .local/share, which the install had
        // to create in the empty home.
        EXPECT_EQ(Tree(home_), std::set<std::string>{});
        if (c.dataHome) {
            EXPECT_FALSE(fs::exists(root_ + *c.dataHome));
        }
    }
}

// GNOME's setting, read with the real gsettings from its memory backend (the schema's default).
TEST_F(ThemeCommand, InheritsGnomesSettingAndPrintsTheGsettingsCommand) {
    // A missing tool or schema gives a nonzero status, and the test is skipped rather than failed.
    if (std::system("gsettings get org.gnome.desktop.interface cursor-theme >/dev/null 2>&1") !=
        0) {
        GTEST_SKIP() << "gsettings or GNOME's schema is not installed (make test installs them)";
    }
    const EnvironmentVariable backend("GSETTINGS_BACKEND", "memory");
    std::FILE* pipe = popen("gsettings get org.gnome.desktop.interface cursor-theme", "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    ASSERT_TRUE(read);
    std::string setting(line);
    // gsettings prints the value in single quotes. For 'Adwaita' the closing quote is at index 8,
    // so substr(1, 7) leaves Adwaita.
    setting = setting.substr(1, setting.find('\'', 1) - 1);
    const Answer installed = RunCommand({"--install-theme", "arrow", source_.c_str()});
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_EQ(installed.out, "gsettings set org.gnome.desktop.interface cursor-theme arrow\n");
    // The newlines on both sides make the whole line match, so a longer theme name that merely
    // begins with the setting does not pass.
    EXPECT_NE(ReadFile(home_ + "/.local/share/icons/arrow/index.theme")
                  .find("\nInherits=" + setting + "\n"),
              std::string::npos)
        << setting;
}

TEST_F(ThemeCommand, RefusesAFolderItDidNotMakeInOneLine) {
    // This folder has an index.theme but no .cursor-editor-theme, the file an install leaves in
    // its own themes.
    fs::create_directories(home_ + "/.local/share/icons/Theirs/cursors");
    std::ofstream(home_ + "/.local/share/icons/Theirs/index.theme") << "[Icon Theme]\n";
    const std::set<std::string> before = Tree(home_);
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{"--install-theme", "Theirs", source_.c_str()},
          std::vector<const char*>{"--uninstall-theme", "Theirs"},
          std::vector<const char*>{"--uninstall-theme", "Nothing"}}) {
        SCOPED_TRACE(arguments[0]);
        const Answer answer = RunCommand(arguments);
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_EQ(answer.out, "");
        // Needed before the next check: for an empty string both find and size() - 1 give npos,
        // and the comparison would pass.
        ASSERT_FALSE(answer.err.empty());
        // The first newline is also the last character, so the message is exactly one line.
        EXPECT_EQ(answer.err.find('\n'), answer.err.size() - 1) << answer.err;
        EXPECT_EQ(Tree(home_), before);
    }
}

// A ~/.icons entry of that name that is someone else's gets no link; a file the user put in the
// theme keeps the folder; an install over its own theme replaces it, and one made while the
// theme is selected does not inherit itself.
TEST_F(ThemeCommand, LeavesWhatIsNotItsOwnAndReplacesItsOwn) {
    const EnvironmentVariable path("PATH", noTools_);
    fs::create_directories(home_ + "/.icons/arrow");
    ASSERT_EQ(RunCommand({"--install-theme", "arrow", source_.c_str()}).exitCode, 0);
    // symlink_status does not follow links, so a link to a folder put in place of the user's own
    // would fail here.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(home_ + "/.icons/arrow")));
    {
        // The inner scope ends the setting before the uninstall; only the second install runs with
        // its own theme selected.
        const EnvironmentVariable theme("XCURSOR_THEME", "arrow");
        ASSERT_EQ(RunCommand({"--install-theme", "arrow", source_.c_str()}).exitCode, 0);
    }
    const std::string folder = home_ + "/.local/share/icons/arrow";
    EXPECT_NE(ReadFile(folder + "/index.theme").find("\nInherits=default\n"), std::string::npos);
    // No install writes this file. The uninstall still succeeds, and only the folders leading to
    // xterm remain.
    std::ofstream(folder + "/cursors/xterm") << "mine";
    ASSERT_EQ(RunCommand({"--uninstall-theme", "arrow"}).exitCode, 0);
    EXPECT_EQ(Tree(home_),
              (std::set<std::string>{".icons/", ".icons/arrow/", ".local/", ".local/share/",
                                     ".local/share/icons/", ".local/share/icons/arrow/",
                                     ".local/share/icons/arrow/cursors/",
                                     ".local/share/icons/arrow/cursors/xterm"}));
}

// --export theme, unpacked by tar, is the installed theme less its list, inheriting default.
TEST_F(ThemeCommand, TheExportedArchiveUnpacksToTheInstalledTheme) {
    // The exported theme inherits default, so the installed one is made to do the same; otherwise
    // their index.theme files could differ.
    const EnvironmentVariable theme("XCURSOR_THEME", "default");
    const std::string archive = root_ + "/arrow.tar";
    const Answer exported =
        RunCommand({"--export", "theme", "--output", archive.c_str(), source_.c_str()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string unpacked = root_ + "/unpacked";
    fs::create_directory(unpacked);
    // tar's -C needs a folder that exists, hence the one created above. The quotes keep a path
    // with spaces in one piece.
    ASSERT_EQ(std::system(("tar -xf '" + archive + "' -C '" + unpacked + "'").c_str()), 0);
    ASSERT_EQ(RunCommand({"--install-theme", "arrow", source_.c_str()}).exitCode, 0);
    const std::string installed = home_ + "/.local/share/icons";
    // Tree gives paths relative to its folder, so both sets start at arrow/ and can be compared
    // directly.
    std::set<std::string> want = Tree(installed);
    want.erase("arrow/.cursor-editor-theme");
    EXPECT_EQ(Tree(unpacked), want);
    for (const char* file : {"index.theme", "cursor.theme", "cursors/default"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadFile(unpacked + "/arrow/" + file), ReadFile(installed + "/arrow/" + file));
    }
    // The same shape, the same bytes: nothing of the time or the user goes in.
    ASSERT_EQ(
        RunCommand({"--export", "theme", "--output", (archive + "2").c_str(), source_.c_str()})
            .exitCode,
        0);
    EXPECT_EQ(ReadFile(archive + "2"), ReadFile(archive));
}

TEST_F(ThemeCommand, ANameThatIsNotAPlainFolderNameIsRefused) {
    // Joined to the icons folder, "" and "." would mean that folder itself and ".." its parent,
    // while "a/b" would reach a level deeper. The tab is refused although a file system may allow
    // it.
    for (const char* name : {"", ".", "..", "a/b", "/tmp", "tab\there"}) {
        SCOPED_TRACE(name);
        for (const std::vector<const char*>& arguments :
             {std::vector<const char*>{"--install-theme", name, source_.c_str()},
              std::vector<const char*>{"--uninstall-theme", name}}) {
            const Answer answer = RunCommand(arguments);
            EXPECT_EQ(answer.exitCode, 2);
            EXPECT_NE(answer.err.find("is not a plain folder name"), std::string::npos)
                << answer.err;
            EXPECT_EQ(answer.err.find('\n'), answer.err.size() - 1) << answer.err;
        }
    }
    // A refusal must come before any folder is made: not even .icons or .local may appear.
    EXPECT_EQ(Tree(home_), std::set<std::string>{});
}

} // namespace
