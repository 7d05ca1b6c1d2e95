// The outside of a real desktop session for end-to-end tests: an X server of its own (Xvfb on a
// display number it picks free), the editor started as a user starts it, pointer and keys sent
// with xdotool, screenshots taken with xwd, and the window closed the way a window manager does.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "../support/scratch_directory.h"

// Empty when every outside tool the tests need is installed, else the missing ones.
std::string MissingTools();

// Output of an outside tool; exit code -1 when it could not run or timed out.
struct ToolResult {
    int exitCode;
    std::string output;
};
ToolResult RunTool(const std::vector<std::string>& args,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

class XServer {
  public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool Running() const { return pid_ > 0; }
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// A program run in a directory of its own, with DISPLAY set (or unset when display is empty),
// standard output and error kept in files there.
class RunningProgram {
  public:
    RunningProgram(const std::string& program, const std::string& workDir,
                   const std::string& display, const std::vector<std::string>& arguments = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    pid_t Pid() const { return pid_; }
    // The exit code once the program has ended, or empty when it is still running at the limit.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10));
    std::string StandardOutput() const;
    std::string StandardError() const;

  private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::string workDir_;
};

// The editor's window on a display: found by its title, seen through screenshots, worked with
// xdotool in picture coordinates (x 0 to 319, y 0 to 199).
struct EditorWindow {
    std::string display;
    std::string id;
    int width = 0;
    int height = 0;
};
std::optional<EditorWindow> FindEditorWindow(const std::string& display,
                                             std::chrono::milliseconds limit);
bool WindowExists(const std::string& display, const std::string& id);

// The window pixel at the centre of picture pixel (x, y), by the 4:3 fit with black bars.
void WindowPointOf(const EditorWindow& window, int x, int y, int& wx, int& wy);
bool MovePointerTo(const EditorWindow& window, int x, int y);
// Button 1 is the left one, 3 the right one.
bool ClickAt(const EditorWindow& window, int x, int y, int button = 1);
// Press at the first point, move through the others, release at the last.
bool DragThrough(const EditorWindow& window, const std::vector<std::pair<int, int>>& points);
bool TypeText(const EditorWindow& window, const std::string& text);
// xdotool's key names, delayMs apart.
bool PressKeys(const EditorWindow& window, const std::vector<std::string>& keys, int delayMs = 30);
// Clicks times at (x, y), delayMs apart, as fast as a user never could.
bool ClickRepeatedly(const EditorWindow& window, int x, int y, int times, int delayMs);
// A window point, for places outside the picture (the black bars).
bool ClickAtWindowPoint(const EditorWindow& window, int wx, int wy);
bool MovePointerToWindowPoint(const EditorWindow& window, int wx, int wy);
// Resizes the window and waits until the X server reports the new size; false at the limit.
bool ResizeWindow(EditorWindow& window, int width, int height);
// The host pointer's place, in window pixels.
std::optional<std::pair<int, int>> PointerInWindow(const EditorWindow& window);
// Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
bool RequestClose(const EditorWindow& window);

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, row by row
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
std::optional<Screenshot> TakeScreenshot(const EditorWindow& window);
// The colour shown at the centre of picture pixel (x, y).
uint32_t PictureColour(const EditorWindow& window, const Screenshot& shot, int x, int y);

// Whether the process's main thread is blocked in poll with no time limit, as a program waiting
// for input is; empty when /proc does not tell. WaitUntilIdle polls for it until the limit.
std::optional<bool> WaitsWithoutLimit(pid_t pid);
std::optional<bool> WaitUntilIdle(pid_t pid, std::chrono::milliseconds limit);

// Waits until a file exists with that many bytes; its contents, or empty at the limit.
std::optional<std::string> WaitForFile(const std::string& path, size_t size,
                                       std::chrono::milliseconds limit = std::chrono::seconds(5));
