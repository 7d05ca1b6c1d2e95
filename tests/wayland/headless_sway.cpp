// sway, swaymsg and the tests' own clients for the Wayland window tests.
#include "headless_sway.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "x_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The user sway runs as when the tests are root.
constexpr uid_t UnprivilegedUser = 65534;

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a forked child with the program args[0], so args must not be empty. If that fails,
// _exit(127) ends the child without running the exit handlers copied from the test process.
[[noreturn]] void Exec(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // The signal mask survives exec; a SIGTERM blocked in the tests would otherwise stay blocked
    // in the program they later terminate.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The name of the first entry of dir that starts with prefix and does not end with suffix.
std::string EntryStartingWith(const std::string& dir, const std::string& prefix,
                              const std::string& notSuffix) {
    // With error passed, a directory that cannot be opened gives an empty loop and an empty name,
    // not an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        // For "wayland-" and ".lock", "wayland-1.lock" is passed over and "wayland-1" returned. An
        // empty notSuffix would rule out every name, so a caller with nothing to exclude passes a
        // suffix that no wanted name has.
        const bool endsWith =
            name.size() >= notSuffix.size() &&
            name.compare(name.size() - notSuffix.size(), notSuffix.size(), notSuffix) == 0;
        if (name.rfind(prefix, 0) == 0 && !endsWith) {
            return name;
        }
    }
    return {};
}

// The number after "key": at or after from in sway's JSON; -1 when there is none.
int NumberAfter(const std::string& json, const std::string& key, size_t from) {
    const size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) {
        return -1;
    }
    // The 3 is for two quotes and the colon: key "x" matches 4 characters, 1 + 3. atoi skips the
    // blank and stops at the comma.
    return std::atoi(json.c_str() + at + key.size() + 3);
}

// Searches the text instead of parsing it, so the spacing in the key matters: a node with a null
// app_id has no quote there and is passed over. The quote opening "rect" likewise keeps
// "window_rect" from matching.
std::optional<SwayWindow> WindowInTree(const std::string& json) {
    const std::string key = "\"app_id\": \"";
    const size_t at = json.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    SwayWindow window;
    const size_t start = at + key.size();
    window.appId = json.substr(start, json.find('"', start) - start);
    // A node's own "rect" is the last one before its app id (its children's lists are empty).
    const size_t rect = json.rfind("\"rect\":", at);
    if (rect == std::string::npos) {
        return std::nullopt;
    }
    window.x = NumberAfter(json, "x", rect);
    window.y = NumberAfter(json, "y", rect);
    window.width = NumberAfter(json, "width", rect);
    window.height = NumberAfter(json, "height", rect);
    return window;
}

// A binary PPM (P6, maxval 255), as the screenshot client writes one.
std::optional<DevicePicture> ParsePpm(const std::string& data) {
    std::istringstream header(data);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255) {
        return std::nullopt;
    }
    // Extraction stops after the digits of 255, and one whitespace byte separates them from the
    // pixels. For "P6\n2 1\n255\n" tellg gives 10, the pixels start at 11, and the data needs at
    // least 11 + 2 * 3 = 17 bytes.
    const size_t at = static_cast<size_t>(header.tellg()) + 1;
    const size_t count = static_cast<size_t>(width) * height;
    if (data.size() < at + count * 3) {
        return std::nullopt;
    }
    DevicePicture picture{width, height, std::vector<uint32_t>(count)};
    for (size_t i = 0; i < count; ++i) {
        // Going through unsigned char keeps a byte of 0xFF from being sign-extended over the other
        // channels; bytes FF 80 00 become 0xFF8000.
        const auto byte = [&](size_t k) {
            return static_cast<uint32_t>(static_cast<unsigned char>(data[at + i * 3 + k]));
        };
        picture.rgb[i] = byte(0) << 16 | byte(1) << 8 | byte(2);
    }
    return picture;
}

} // namespace

std::string MissingWaylandTools() {
    std::string missing;
    for (const char* tool : {"sway", "swaymsg", "setpriv"}) {
        if (RunTool({"sh", "-c", std::string("command -v ") + tool}).exitCode != 0) {
            missing += std::string(missing.empty() ? "" : ", ") + tool;
        }
    }
    return missing;
}

// Writes a config, forks sway and blocks until it answers or 10 seconds pass. A failed mkdtemp or
// fork, or an early exit of sway, leaves pid_ at -1. display_ is filled in only once sway has
// answered, so it, rather than Running(), tells that the desktop is ready.
HeadlessSway::HeadlessSway(int width, int height, double scale) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cursor-sway-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    runtimeDir_ = pattern;
    const bool root = geteuid() == 0;
    const std::string config = runtimeDir_ + "/config";
    std::ofstream(config) << "output HEADLESS-1 mode " << width << "x" << height << " scale "
                          << scale << "\n"
                          << "default_border none\n"
                          << "default_floating_border none\n"
                          << "xwayland disable\n";
    if (root) {
        // sway's own files go in its runtime directory, which must be its user's.
        chown(runtimeDir_.c_str(), UnprivilegedUser, UnprivilegedUser);
        chown(config.c_str(), UnprivilegedUser, UnprivilegedUser);
    }
    const std::string log = runtimeDir_ + "/sway.log";
    const pid_t pid = fork();
    if (pid < 0) {
        return;
    }
    if (pid == 0) {
        // Opened before setpriv changes the user; sway then writes through the inherited
        // descriptors, and Log() reads the file by its path.
        const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(logFile, STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        setenv("HOME", runtimeDir_.c_str(), 1);
        setenv("WLR_BACKENDS", "headless", 1);
        setenv("WLR_RENDERER", "pixman", 1);
        setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
        std::vector<std::string> command = {"sway", "-c", config};
        if (root) {
            const std::string id = std::to_string(UnprivilegedUser);
            // setpriv execs sway in its own place, so the forked process id stays sway's and
            // signals to pid_ reach sway itself.
            command.insert(command.begin(),
                           {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
        }
        Exec(command);
    }
    pid_ = pid;
    // Ready once both sockets are there and the output answers.
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        const std::string wayland = EntryStartingWith(runtimeDir_, "wayland-", ".lock");
        const std::string ipc = EntryStartingWith(runtimeDir_, "sway-ipc.", "-");
        if (!wayland.empty() && !ipc.empty()) {
            // swaymsg finds its socket through SWAYSOCK, so the environment has to be set before
            // this query. A socket file may exist before sway serves it, hence the wait for the
            // output's name too.
            setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
            setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
            setenv("SWAYSOCK", (runtimeDir_ + "/" + ipc).c_str(), 1);
            const std::optional<std::string> outputs = SwayMessage({"-t", "get_outputs"});
            if (outputs && outputs->find("HEADLESS-1") != std::string::npos) {
                display_ = wayland;
                return;
            }
        }
        // sway ended early and is reaped here; clearing pid_ keeps the destructor from signalling
        // an id that the system may have given to another process.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// Waits for sway to end before deleting the directory, so that nothing is still writing there; the
// wait lasts until sway has acted on SIGTERM.
HeadlessSway::~HeadlessSway() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SWAYSOCK");
    if (!runtimeDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir_, ignored);
    }
}

void HeadlessSway::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::string HeadlessSway::Log() const {
    return ReadWholeFile(runtimeDir_ + "/sway.log");
}

std::optional<std::string> SwayMessage(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"swaymsg", "-r"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ToolResult result = RunTool(command);
    if (result.exitCode != 0) {
        return std::nullopt;
    }
    return result.output;
}

// Asks at least once, even with a limit of zero, since the deadline is checked after the query. A
// failed swaymsg, no window yet, or a size of 0 or -1 (number not found) means another try.
std::optional<SwayWindow> WaitForSwayWindow(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        if (const std::optional<std::string> tree = SwayMessage({"-t", "get_tree"})) {
            const std::optional<SwayWindow> window = WindowInTree(*tree);
            if (window && window->width > 0 && window->height > 0) {
                return window;
            }
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

std::optional<DevicePicture> TakeOutputShot() {
    const ToolResult shot = RunTool({OUTPUT_SHOT_PATH});
    if (shot.exitCode != 0) {
        return std::nullopt;
    }
    return ParsePpm(shot.output);
}

TestClient::TestClient(const std::string& path) {
    // A client that has gone away fails a command instead of ending the tests.
    signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (pipe(in) != 0) {
        return;
    }
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return;
    }
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The client must not hold the writing end of its own input, or it would never see that
        // input end.
        close(in[1]);
        close(out[0]);
        Exec({path});
    }
    close(in[0]);
    close(out[1]);
    toClient_ = in[1];
    fromClient_ = out[0];
    pid_ = pid;
}

TestClient::~TestClient() {
    if (toClient_ >= 0) {
        close(toClient_);
    }
    if (fromClient_ >= 0) {
        close(fromClient_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// Takes one answer per call. The line itself must hold no newline, or a client answering each line
// would leave answers behind for later calls to read.
bool TestClient::Command(const std::string& line) {
    if (pid_ <= 0) {
        return false;
    }
    const std::string text = line.empty() ? "" : line + "\n";
    if (write(toClient_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return false;
    }
    std::string answer;
    const auto deadline = Clock::now() + 5s;
    while (Clock::now() < deadline) {
        pollfd wait = {fromClient_, POLLIN, 0};
        // Short waits let the deadline be checked; a timeout or an interrupted poll goes round
        // again. When the client exits, poll returns at once and read gives 0, so the call fails
        // without waiting out the 5 seconds.
        if (poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char ch = 0;
        // One byte at a time, so nothing after the newline is taken from the pipe and lost to the
        // next call.
        if (read(fromClient_, &ch, 1) != 1) {
            return false;
        }
        if (ch == '\n') {
            return answer == "ok";
        }
        answer += ch;
    }
    return false;
}

bool VirtualPointer::MoveTo(int x, int y, int width, int height) {
    return client_.Command("move " + std::to_string(x) + " " + std::to_string(y) + " " +
                           std::to_string(width) + " " + std::to_string(height));
}

bool VirtualPointer::Press() {
    return client_.Command("press");
}

bool VirtualPointer::Release() {
    return client_.Command("release");
}
