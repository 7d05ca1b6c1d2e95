// gsettings is looked for on PATH and run with its output on a pipe; one that hangs (a session
// bus that does not answer) is killed at the limit, and the theme falls back to "default".
#include "desktop_cursor_setting.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "export/theme_folder.h"

// Finds the pointer theme in use and words the command that selects another. CursorThemeInUse asks
// the environment first, then a gsettings child process, then falls back to "default"; a name from
// the first two must pass IsPlainFolderName. GsettingsOnPath guards both public functions, so the
// child is started, or its command suggested, only where the program was found.
extern char** environ;

namespace {

constexpr auto GsettingsLimit = std::chrono::seconds(2);

bool GsettingsOnPath() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
        // Empty PATH entries are skipped; joined as they are, they would look for "/gsettings" in
        // the root folder.
        if (!folder.empty() && access((folder + "/gsettings").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// gsettings' standard output, or empty when it fails or takes too long.
std::string GsettingsCursorTheme() {
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on its
    // standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char* const argv[] = {const_cast<char*>("gsettings"), const_cast<char*>("get"),
                          const_cast<char*>("org.gnome.desktop.interface"),
                          const_cast<char*>("cursor-theme"), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gsettings", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading, or the pipe would never report
    // its end.
    close(pipeEnds[1]);
    std::string output;
    bool finished = false;
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + GsettingsLimit;
        for (;;) {
            // Worked out anew on each round, so the limit covers the whole answer and a child that
            // writes slowly cannot stretch it.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{pipeEnds[0], POLLIN, 0};
            // The time left is tested first, because poll takes a negative timeout as waiting
            // without end. A timeout and a failed poll both leave finished false.
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char chunk[256];
            const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
            if (got <= 0) {
                // Only the end of the stream counts as a whole answer; a read error drops what has
                // arrived.
                finished = got == 0;
                break;
            }
            output.append(chunk, static_cast<size_t>(got));
        }
        if (!finished) {
            // Must come before waitpid, which would otherwise wait for the hanging child. The wait
            // is needed after a kill too, so that no zombie stays behind.
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        finished = finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(pipeEnds[0]);
    return finished ? output : std::string();
}

// gsettings prints a string as 'Adwaita' and a newline.
std::string Unquoted(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// Words of plain characters come back unchanged. Others go into single quotes, where a quote
// inside closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellWord(std::string_view word) {
    bool plain = true;
    for (const char ch : word) {
        const bool safe = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                          (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.' ||
                          ch == '+' || ch == '@' || ch == ',';
        plain = plain && safe;
    }
    if (plain) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char ch : word) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

} // namespace

// A name that fails the folder check is passed over for the next source, not reported.
std::string CursorThemeInUse() {
    if (const char* theme = std::getenv("XCURSOR_THEME");
        theme != nullptr && IsPlainFolderName(theme)) {
        return theme;
    }
    if (GsettingsOnPath()) {
        if (const std::string theme = Unquoted(GsettingsCursorTheme()); IsPlainFolderName(theme)) {
            return theme;
        }
    }
    return "default";
}

// Only builds the text; nothing is run or changed here.
std::string SelectThemeCommand(std::string_view name) {
    return GsettingsOnPath()
               ? "gsettings set org.gnome.desktop.interface cursor-theme " + ShellWord(name)
               : "XCURSOR_THEME=" + ShellWord(name);
}
