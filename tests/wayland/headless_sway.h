// A Wayland desktop for the window tests, with no X server: sway on its headless backend with
// the pixman renderer and one output of a chosen size and scale. sway will not run as root, so
// when the tests are root it runs as an unprivileged user (nobody) in a runtime directory of
// its own, whose socket root can still open; the editor, the tests' clients and swaymsg are told it
// by the environment (WAYLAND_DISPLAY, XDG_RUNTIME_DIR, SWAYSOCK) that Start sets for the test
// process.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Empty when sway, swaymsg and setpriv are installed, else the missing ones.
std::string MissingWaylandTools();

class HeadlessSway {
  public:
    // An output of width by height device pixels at that scale.
    HeadlessSway(int width, int height, double scale);
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;
    bool Running() const { return pid_ > 0; }
    const std::string& Display() const { return display_; }
    const std::string& RuntimeDir() const { return runtimeDir_; }
    // Ends sway at once, as a crash of the compositor would.
    void Kill();
    // What sway wrote, for a failure's message.
    std::string Log() const;

  private:
    pid_t pid_ = -1;
    std::string runtimeDir_;
    std::string display_;
};

// swaymsg's answer, or empty when it failed.
std::optional<std::string> SwayMessage(const std::vector<std::string>& arguments);

// A window as sway's tree shows it: its app id and its place in logical pixels.
struct SwayWindow {
    std::string appId;
    int x = 0, y = 0, width = 0, height = 0;
};
// The first window that has an app id, once one is mapped with a size, or empty at the limit.
std::optional<SwayWindow> WaitForSwayWindow(std::chrono::milliseconds limit);

struct DevicePicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, row by row
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
// The whole output in device pixels exactly, as the tests' screenshot client copies it.
std::optional<DevicePicture> TakeOutputShot();

// A client program of the tests', started with pipes on its standard input and output; it
// answers "ok" on a line when ready and after each command.
class TestClient {
  public:
    explicit TestClient(const std::string& path);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;
    // Sends a line, unless it is empty, and waits for the answer; false unless it is "ok".
    bool Command(const std::string& line);

  private:
    pid_t pid_ = -1;
    int toClient_ = -1;
    int fromClient_ = -1;
};

// The tests' virtual pointer client, driven line by line; false when it did not answer.
class VirtualPointer {
  public:
    // To device pixel (x, y) of an output of width by height device pixels.
    bool MoveTo(int x, int y, int width, int height);
    bool Press();
    bool Release();

  private:
    TestClient client_{VIRTUAL_POINTER_PATH};
};
