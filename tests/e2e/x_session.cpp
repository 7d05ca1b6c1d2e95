// Xvfb, the editor process, xdotool and xwd for the end-to-end tests.
#include "x_session.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Searches the directories in the order of PATH, with a short default when it is unset. Empty
// entries are skipped.
bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The pointers borrow the strings' own storage, so args must outlive the result and stay
// unchanged. The closing null is how execvp finds the end of the list.
std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// In a child: signals as a program started from a terminal has them, then exec.
[[noreturn]] void ExecWithDefaultSignals(const std::vector<std::string>& args) {
    // Blocked and ignored signals are inherited through exec. Without this reset, a test runner
    // that ignores SIGINT or blocks SIGTERM would pass that on to the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ}) {
        signal(number, SIG_DFL);
    }
    std::vector<char*> argv = ArgvOf(args);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; 127 is the shell's code for a command not found. _exit skips
    // the exit handlers and stdio buffers copied from the test process.
    _exit(127);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool through env, as in "env DISPLAY=:99 xdotool ...", so the test process's own
// DISPLAY stays as it is.
ToolResult XTool(const std::string& display, std::vector<std::string> args) {
    args.insert(args.begin(), {"env", "DISPLAY=" + display});
    return RunTool(args);
}

// The caller must make sure that four bytes exist from at. The cast to unsigned char keeps a byte
// such as 0xFF from being sign-extended over the others. Bytes 00 00 05 00 give 1280.
uint32_t BigEndian32(const std::string& data, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(data[at + i]);
    }
    return value;
}

// Counts the zero bits below the mask: 0xFF0000 gives 16 and 0x0000FF gives 0. The test for zero
// ends the loop for an empty mask.
int ShiftOfMask(uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A 24- or 32-bit TrueColor xwd dump, the kind Xvfb gives at depth 24.
std::optional<Screenshot> ParseXwd(const std::string& data) {
    // The fixed part of the header is 25 fields of 4 bytes, so this check covers the reads below,
    // the last of which ends at byte 80.
    if (data.size() < 100) {
        return std::nullopt;
    }
    const uint32_t headerSize = BigEndian32(data, 0);
    const uint32_t width = BigEndian32(data, 16);
    const uint32_t height = BigEndian32(data, 20);
    const uint32_t byteOrder = BigEndian32(data, 28);
    const uint32_t bitsPerPixel = BigEndian32(data, 44);
    const uint32_t bytesPerLine = BigEndian32(data, 48);
    const uint32_t masks[3] = {BigEndian32(data, 56), BigEndian32(data, 60), BigEndian32(data, 64)};
    const uint32_t colours = BigEndian32(data, 76);
    // The pixels follow the header, whose size includes the window's name, and a colour table of
    // 12 bytes an entry, which can be present even for TrueColor.
    const size_t pixelsAt = headerSize + static_cast<size_t>(colours) * 12;
    if (bitsPerPixel != 32 || data.size() < pixelsAt + static_cast<size_t>(bytesPerLine) * height) {
        return std::nullopt;
    }
    Screenshot shot;
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.rgb.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, which can be more than width * 4 when they are padded.
            const size_t at = pixelsAt + static_cast<size_t>(y) * bytesPerLine + x * 4;
            uint32_t pixel = 0;
            for (int i = 0; i < 4; ++i) {
                const uint32_t byte = static_cast<unsigned char>(data[at + i]);
                // Byte order 0 puts the lowest byte first: 33 22 11 00 becomes 0x00112233.
                // Otherwise the highest comes first, and 00 11 22 33 gives the same pixel.
                pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            uint32_t rgb = 0;
            for (const uint32_t mask : masks) {
                // The masks come in the order red, green, blue, so the result is 0xRRGGBB wherever
                // the server keeps each channel.
                rgb = (rgb << 8) | (((pixel & mask) >> ShiftOfMask(mask)) & 0xFF);
            }
            shot.rgb[static_cast<size_t>(y) * width + x] = rgb;
        }
    }
    return shot;
}

} // namespace

// Returns an empty string when all three are found, otherwise a list for a message, such as "Xvfb,
// xwd".
std::string MissingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) {
            missing += std::string(missing.empty() ? "" : ", ") + tool;
        }
    }
    return missing;
}

// Collects standard output through a pipe while the tool runs, then reaps it. Waiting for the exit
// first would hang on large output: a full 1280x1024 screenshot is over 5 MB, far more than a pipe
// holds. The exit code stays -1 if the tool could not be started, was killed or ran out of time.
ToolResult RunTool(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    int out[2];
    if (pipe(out) != 0) {
        return {-1, ""};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return {-1, ""};
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        ExecWithDefaultSignals(args);
    }
    // The parent has to drop its write end, or read would never report the end of the output once
    // the tool has exited.
    close(out[1]);
    ToolResult result{-1, ""};
    const auto deadline = Clock::now() + timeout;
    char buffer[65536];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd wait = {out[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the deadline is checked
        // again.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        result.output.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && Clock::now() < deadline) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

// Starts Xvfb and waits up to 10 seconds for its display number. pid_ and display_ are set only
// once a number has arrived, so a failed start leaves nothing for the destructor to stop.
XServer::XServer() {
    int ready[2];
    if (pipe(ready) != 0) {
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return;
    }
    if (pid == 0) {
        close(ready[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        // With -displayfd Xvfb picks a free display itself and writes its number and a newline to
        // the pipe, so parallel runs do not collide. -noreset keeps the server from resetting, and
        // so dropping its atoms and properties, when its last client disconnects.
        ExecWithDefaultSignals({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                "1280x1024x24", "-nolisten", "tcp", "-br", "-noreset"});
    }
    // With this end closed, a server that dies early shows up as end of file instead of using up
    // the whole wait.
    close(ready[1]);
    std::string number;
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        pollfd wait = {ready[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char ch = 0;
        if (read(ready[0], &ch, 1) != 1 || ch == '\n') {
            break;
        }
        number += ch;
    }
    close(ready[0]);
    // No digit came, so Xvfb exited or stayed silent; it is killed and reaped here because the
    // destructor will not know of it.
    if (number.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return;
    }
    pid_ = pid;
    display_ = ":" + number;
}

XServer::~XServer() {
    if (pid_ > 0) {
        // SIGTERM rather than SIGKILL lets Xvfb remove its lock file and socket; waitpid then
        // keeps it from staying as a zombie.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

RunningProgram::RunningProgram(const std::string& program, const std::string& workDir,
                               const std::string& display,
                               const std::vector<std::string>& arguments)
    : workDir_(workDir) {
    // The child opens these after chdir, so workDir should be an absolute path; a relative one
    // would be looked up inside itself.
    const std::string out = workDir + "/stdout.txt";
    const std::string err = workDir + "/stderr.txt";
    const pid_t pid = fork();
    if (pid < 0) {
        return;
    }
    if (pid == 0) {
        if (chdir(workDir.c_str()) != 0) {
            _exit(127);
        }
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        // These changes happen in the child alone. Video settings inherited from the tester's
        // session are dropped, so that DISPLAY decides where the window opens; an empty display
        // runs the program without an X server.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        if (display.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", display.c_str(), 1);
        }
        std::vector<std::string> commandLine = {program};
        commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
        ExecWithDefaultSignals(commandLine);
    }
    pid_ = pid;
}

RunningProgram::~RunningProgram() {
    // Once exitCode_ is set the process has been reaped and its pid may belong to another one, so
    // it must not be signalled.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> RunningProgram::WaitForExit(std::chrono::milliseconds limit) {
    // A child can be reaped only once, so later calls answer from the stored code.
    if (exitCode_ || pid_ <= 0) {
        return exitCode_;
    }
    const auto deadline = Clock::now() + limit;
    do {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Death by a signal is reported as a shell does: SIGSEGV, 11, gives 139.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// Can also be called while the program runs, and then gives what it has written so far.
std::string RunningProgram::StandardOutput() const {
    return ReadWholeFile(workDir_ + "/stdout.txt");
}

std::string RunningProgram::StandardError() const {
    return ReadWholeFile(workDir_ + "/stderr.txt");
}

std::optional<EditorWindow> FindEditorWindow(const std::string& display,
                                             std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        // The anchors make the whole title match, so a title with anything added, or another
        // version, is not taken for this window.
        const ToolResult found = XTool(display, {"xdotool", "search", "--onlyvisible", "--name",
                                                 "^Rasterkin Cursor Editor 1\\.00$"});
        std::stringstream ids(found.output);
        std::string id;
        if (found.exitCode == 0 && ids >> id) {
            const ToolResult geometry =
                XTool(display, {"xdotool", "getwindowgeometry", "--shell", id});
            EditorWindow window{display, id, 0, 0};
            std::stringstream lines(geometry.output);
            std::string line;
            while (std::getline(lines, line)) {
                if (line.rfind("WIDTH=", 0) == 0) {
                    window.width = std::stoi(line.substr(6));
                } else if (line.rfind("HEIGHT=", 0) == 0) {
                    window.height = std::stoi(line.substr(7));
                }
            }
            // A window that has gone or has no size yet is looked up again until the limit. The
            // size kept here is a snapshot, on which WindowPointOf relies.
            if (window.width > 0 && window.height > 0) {
                return window;
            }
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// A tool that fails to run or times out also counts as no window.
bool WindowExists(const std::string& display, const std::string& id) {
    return XTool(display, {"xdotool", "getwindowname", id}).exitCode == 0;
}

void WindowPointOf(const EditorWindow& window, int x, int y, int& wx, int& wy) {
    // The picture fills the largest 4:3 area of the window, centred.
    const double scale = std::min(window.width / 320.0, window.height / 240.0);
    const double areaW = 320 * scale;
    const double areaH = 240 * scale;
    const double left = (window.width - areaW) / 2;
    const double top = (window.height - areaH) / 2;
    // Half a pixel is added to aim at the middle of a picture pixel. The picture is 320x200 but
    // fills a 4:3 area, so its pixels are 1.2 times as tall as wide. In an 800x480 window the
    // scale is 2 and left is 80, so (33, 26) lands on (147, 63).
    wx = static_cast<int>(left + (x + 0.5) * areaW / 320);
    wy = static_cast<int>(top + (y + 0.5) * areaH / 200);
}

namespace {

std::vector<std::string> MoveArgs(const EditorWindow& window, int x, int y) {
    int wx = 0;
    int wy = 0;
    WindowPointOf(window, x, y, wx, wy);
    return {"mousemove", "--window", window.id, std::to_string(wx), std::to_string(wy)};
}

// Runs all the steps in one xdotool process, so the pauses between them do not depend on how fast
// new processes start. Their total time has to fit in RunTool's timeout.
bool XdotoolChain(const EditorWindow& window, const std::vector<std::vector<std::string>>& steps) {
    std::vector<std::string> args = {"xdotool"};
    for (const auto& step : steps) {
        args.insert(args.end(), step.begin(), step.end());
    }
    return XTool(window.display, args).exitCode == 0;
}

} // namespace

bool MovePointerTo(const EditorWindow& window, int x, int y) {
    return XdotoolChain(window, {MoveArgs(window, x, y)});
}

bool ClickAt(const EditorWindow& window, int x, int y, int button) {
    // The pause lets the editor take in the move before the button goes down.
    return XdotoolChain(
        window, {MoveArgs(window, x, y), {"sleep", "0.05"}, {"click", std::to_string(button)}});
}

// Presses the left button at the first point and releases it at the last. Two points a and b
// become: move to a, press, move to b, release, with 50 ms after each move and after the press.
bool DragThrough(const EditorWindow& window, const std::vector<std::pair<int, int>>& points) {
    std::vector<std::vector<std::string>> steps;
    for (size_t i = 0; i < points.size(); ++i) {
        steps.push_back(MoveArgs(window, points[i].first, points[i].second));
        steps.push_back({"sleep", "0.05"});
        if (i == 0) {
            steps.push_back({"mousedown", "1"});
            steps.push_back({"sleep", "0.05"});
        }
    }
    steps.push_back({"mouseup", "1"});
    return XdotoolChain(window, steps);
}

// No window id is passed, so the text goes to whichever window has the keyboard focus; window
// supplies only the display. PressKeys works the same way.
bool TypeText(const EditorWindow& window, const std::string& text) {
    return XdotoolChain(window, {{"type", "--delay", "30", text}});
}

// The keys are pressed one after another; a combination is a single entry, such as "ctrl+s".
bool PressKeys(const EditorWindow& window, const std::vector<std::string>& keys, int delayMs) {
    std::vector<std::string> step = {"key", "--delay", std::to_string(delayMs)};
    step.insert(step.end(), keys.begin(), keys.end());
    return XdotoolChain(window, {step});
}

bool ClickRepeatedly(const EditorWindow& window, int x, int y, int times, int delayMs) {
    return XdotoolChain(window, {MoveArgs(window, x, y),
                                 {"click", "--repeat", std::to_string(times), "--delay",
                                  std::to_string(delayMs), "1"}});
}

// Takes window pixels without the scaling of WindowPointOf, so it can also reach the bars beside
// or above the picture.
bool MovePointerToWindowPoint(const EditorWindow& window, int wx, int wy) {
    return XdotoolChain(
        window, {{"mousemove", "--window", window.id, std::to_string(wx), std::to_string(wy)}});
}

bool ClickAtWindowPoint(const EditorWindow& window, int wx, int wy) {
    return XdotoolChain(
        window, {{"mousemove", "--window", window.id, std::to_string(wx), std::to_string(wy)},
                 {"sleep", "0.05"},
                 {"click", "1"}});
}

namespace {

// The values of xdotool's --shell output, such as X, Y, WIDTH and HEIGHT.
std::optional<int> ShellValue(const std::string& output, const std::string& name) {
    std::stringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // The name must start the line and be followed at once by "=", so "WIDTH=640" gives 640.
        // std::stoi throws if no number follows.
        if (line.rfind(name + "=", 0) == 0) {
            return std::stoi(line.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

} // namespace

// The request may be granted late or changed by a window manager, so the size is polled until it
// matches exactly. Only then is window updated, and later clicks are scaled from those fields.
bool ResizeWindow(EditorWindow& window, int width, int height) {
    if (!XdotoolChain(window,
                      {{"windowsize", window.id, std::to_string(width), std::to_string(height)}})) {
        return false;
    }
    const auto deadline = Clock::now() + 5s;
    do {
        const ToolResult geometry =
            XTool(window.display, {"xdotool", "getwindowgeometry", "--shell", window.id});
        if (ShellValue(geometry.output, "WIDTH") == width &&
            ShellValue(geometry.output, "HEIGHT") == height) {
            window.width = width;
            window.height = height;
            return true;
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return false;
}

std::optional<std::pair<int, int>> PointerInWindow(const EditorWindow& window) {
    const ToolResult geometry =
        XTool(window.display, {"xdotool", "getwindowgeometry", "--shell", window.id});
    const ToolResult pointer = XTool(window.display, {"xdotool", "getmouselocation", "--shell"});
    const std::optional<int> left = ShellValue(geometry.output, "X");
    const std::optional<int> top = ShellValue(geometry.output, "Y");
    const std::optional<int> x = ShellValue(pointer.output, "X");
    const std::optional<int> y = ShellValue(pointer.output, "Y");
    if (!left || !top || !x || !y) {
        return std::nullopt;
    }
    // Both positions are on the screen, so the difference is relative to the window: a left edge
    // at 100 and a pointer at 167 give 67. It is negative when the pointer is left of or above the
    // window.
    return std::pair{*x - *left, *y - *top};
}

bool RequestClose(const EditorWindow& window) {
    Display* display = XOpenDisplay(window.display.c_str());
    if (display == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::stoul(window.id));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask delivers the message to the client that created the window, as a window
    // manager does for its close button. It is a request: the program may ask first or stay open.
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

std::optional<Screenshot> TakeScreenshot(const EditorWindow& window) {
    // Without an output file xwd writes the dump to standard output, which RunTool collects as raw
    // bytes.
    const ToolResult dump = XTool(window.display, {"xwd", "-silent", "-id", window.id});
    if (dump.exitCode != 0) {
        return std::nullopt;
    }
    return ParseXwd(dump.output);
}

uint32_t PictureColour(const EditorWindow& window, const Screenshot& shot, int x, int y) {
    int wx = 0;
    int wy = 0;
    WindowPointOf(window, x, y, wx, wy);
    if (wx < 0 || wy < 0 || wx >= shot.width || wy >= shot.height) {
        // Outside the screenshot the answer has its top byte set, so it cannot equal any 0xRRGGBB
        // colour.
        return 0xFFFFFFFF;
    }
    return shot.At(wx, wy);
}

// From the system call /proc shows the thread in: its number, then its arguments.
std::optional<bool> WaitsWithoutLimit(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::vector<std::string> fields;
    for (std::string field; in >> field;) {
        fields.push_back(field);
    }
    // Nothing could be read, for instance because the process has ended, which is not the same as
    // being busy.
    if (fields.empty()) {
        return std::nullopt;
    }
    // A thread that is running shows the single word "running", and one blocked outside a system
    // call shows three fields; neither is waiting in poll.
    if (fields.size() < 4) {
        return false;
    }
    const long number = std::strtol(fields[0].c_str(), nullptr, 10);
#ifdef SYS_poll
    // The timeout is the third argument of poll, so it is in fields[3]; -1 means no limit and may
    // appear in 32 or 64 bits. Some architectures have no poll call, only ppoll.
    if (number == SYS_poll) {
        return fields[3] == "0xffffffff" || fields[3] == "0xffffffffffffffff";
    }
#endif
    // For ppoll the third argument points to the time limit, and a null pointer means there is
    // none.
    return number == SYS_ppoll && fields[3] == "0x0";
}

std::optional<bool> WaitUntilIdle(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    std::optional<bool> idle = WaitsWithoutLimit(pid);
    // Stops at the first idle reading, at the limit with false, or with no value as soon as the
    // process cannot be read.
    while (idle && !*idle && Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        idle = WaitsWithoutLimit(pid);
    }
    return idle;
}

std::optional<std::string> WaitForFile(const std::string& path, size_t size,
                                       std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        std::error_code error;
        // The size is the sign that writing is complete, so a file that already has it is returned
        // at once. A test waiting for a rewrite needs a new size, as turning LF into CRLF gives.
        // The error code keeps a file that does not exist yet from throwing.
        if (std::filesystem::file_size(path, error) == size && !error) {
            return ReadWholeFile(path);
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}
