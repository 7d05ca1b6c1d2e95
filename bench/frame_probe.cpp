// Measures a windowed program from outside, on the X server in DISPLAY: start-up time to the
// first drawn frame, idle CPU, peak memory and threads, and the time from a mouse press to the
// changed frame on screen. Frames are read back from the screen; presses are made with xdotool
// and timed from the moment the server holds the button down.
//
//   frame_probe RUNS CLICKS IDLE_SECONDS PROGRAM [ARGS...]
//
// The program must show light grey (AAAAAA) at picture pixel (70, 100) once drawn, and change
// the picture at the top-left of the cell it is pressed on (the editor's grid cells).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Placed {
    int x, y, w, h;
};

Display* Server = nullptr;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Spawn(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void RunAndWait(const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args);
    waitpid(pid, nullptr, 0);
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::optional<long> PidOfWindow(Window window) {
    const Atom wmPid = XInternAtom(Server, "_NET_WM_PID", True);
    if (wmPid == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Server, window, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    const long pid = items == 1 ? *reinterpret_cast<long*>(data) : -1;
    XFree(data);
    return pid;
}

// The visible top-level window of that process, in root coordinates.
std::optional<Placed> WindowOf(pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Placed> found;
    if (XQueryTree(Server, DefaultRootWindow(Server), &root, &parent, &children, &count) == 0) {
        return found;
    }
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (PidOfWindow(children[i]) == pid &&
            XGetWindowAttributes(Server, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = Placed{attributes.x, attributes.y, attributes.width, attributes.height};
        }
    }
    XFree(children);
    return found;
}

// The root point at the centre of picture pixel (x, y): a 4:3 area centred in the window.
void RootPointOf(const Placed& window, int x, int y, int& rx, int& ry) {
    const double scale = std::min(window.w / 320.0, window.h / 240.0);
    const double left = window.x + (window.w - 320 * scale) / 2;
    const double top = window.y + (window.h - 240 * scale) / 2;
    rx = static_cast<int>(left + (x + 0.5) * scale);
    ry = static_cast<int>(top + (y + 0.5) * 240 * scale / 200);
}

unsigned long PixelAt(int rx, int ry) {
    XImage* image = XGetImage(Server, DefaultRootWindow(Server), rx, ry, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool ButtonHeld() {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(Server, DefaultRootWindow(Server), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return (mask & Button1Mask) != 0;
}

long StatusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::atol(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::atol(field.c_str());
        }
    }
    return ticks;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void PrintList(const char* name, const std::vector<double>& values) {
    std::printf("%s", name);
    for (const double value : values) {
        std::printf(" %.1f", value);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: frame_probe RUNS CLICKS IDLE_SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const int clicks = std::max(0, std::atoi(argv[2]));
    const int idleSeconds = std::max(1, std::atoi(argv[3]));
    const std::vector<std::string> program(argv + 4, argv + argc);
    Server = XOpenDisplay(nullptr);
    if (Server == nullptr) {
        std::fprintf(stderr, "frame_probe: no X display\n");
        return 2;
    }

    std::vector<double> startups;
    pid_t pid = -1;
    Placed window{};
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        pid = Spawn(program);
        bool drawn = false;
        while (!drawn && MillisecondsSince(start) < 10000) {
            if (const std::optional<Placed> placed = WindowOf(pid)) {
                window = *placed;
                int rx = 0;
                int ry = 0;
                RootPointOf(window, 70, 100, rx, ry);
                drawn = PixelAt(rx, ry) == 0xAAAAAA;
            }
        }
        if (!drawn) {
            std::fprintf(stderr, "frame_probe: no frame drawn within 10 s\n");
            Stop(pid);
            return 1;
        }
        startups.push_back(MillisecondsSince(start));
        if (run + 1 < runs) {
            Stop(pid);
        }
    }

    std::this_thread::sleep_for(1s);
    const long ticksBefore = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long ticksAfter = CpuTicks(pid);
    const double idleCpu = 100.0 * (ticksAfter - ticksBefore) / sysconf(_SC_CLK_TCK) / idleSeconds;

    std::vector<double> latencies;
    for (int i = 0; i < clicks; ++i) {
        const int col = i % 16;
        const int row = 8 + (i / 16) % 8;
        int pressX = 0;
        int pressY = 0;
        int probeX = 0;
        int probeY = 0;
        RootPointOf(window, 115 + 6 * col, 35 + 6 * row, pressX, pressY);
        RootPointOf(window, 111 + 6 * col, 31 + 6 * row, probeX, probeY);
        RunAndWait({"xdotool", "mousemove", std::to_string(pressX), std::to_string(pressY)});
        std::this_thread::sleep_for(100ms);
        const unsigned long before = PixelAt(probeX, probeY);
        const pid_t press = Spawn({"xdotool", "mousedown", "1"});
        const Clock::time_point limit = Clock::now() + 2s;
        while (!ButtonHeld() && Clock::now() < limit) {
        }
        const Clock::time_point held = Clock::now();
        while (PixelAt(probeX, probeY) == before && Clock::now() < limit) {
        }
        if (Clock::now() < limit) {
            latencies.push_back(MillisecondsSince(held));
        }
        waitpid(press, nullptr, 0);
        RunAndWait({"xdotool", "mouseup", "1"});
        std::this_thread::sleep_for(100ms);
    }

    PrintList("startup_ms", startups);
    std::printf("median_startup_ms %.1f\n", Median(startups));
    std::printf("idle_cpu_percent %.2f\n", idleCpu);
    std::printf("peak_rss_kb %ld\n", StatusField(pid, "VmHWM"));
    std::printf("threads %ld\n", StatusField(pid, "Threads"));
    PrintList("click_ms", latencies);
    std::printf("median_click_ms %.2f\n", Median(latencies));
    Stop(pid);
    XCloseDisplay(Server);
    return 0;
}
