// Measures a windowed program from outside, on the X server in DISPLAY: start-up time to the
// first drawn frame, idle CPU, peak memory and threads, the time from a mouse press to the
// changed frame on screen and, when asked, what a moving pointer and a fast drag cost and show
// (probe_motion.h). Frames are read back from the screen; presses are made with xdotool and timed
// from the moment the server holds the button down.
//
//   frame_probe [--fullscreen] [--motion SECONDS] [--drag] [--server PID]
//               RUNS CLICKS IDLE_SECONDS PROGRAM [ARGS...]
//
// --fullscreen presses Alt+Enter once the program has started and measures it full screen; it
// waits for a window manager first, which full screen needs.
// --server names the X server's process, whose CPU time is read while the pointer moves.
//
// The program must show light grey (AAAAAA) at picture pixel (70, 100) once drawn, and change
// the picture at the top-left of the cell it is pressed on (the editor's grid cells).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "probe_motion.h"
#include "probe_process.h"
#include "probe_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int MoveIntervalMs = 16;
constexpr int DragStepMs = 2;

struct Options {
    bool fullscreen = false;
    double motionSeconds = 0;
    bool drag = false;
    pid_t server = -1;
    int runs = 1;
    int clicks = 0;
    int idleSeconds = 1;
    std::vector<std::string> program;
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    int at = 1;
    for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
        const std::string option = argv[at];
        if (option == "--fullscreen") {
            options.fullscreen = true;
        } else if (option == "--drag") {
            options.drag = true;
        } else if (option == "--motion" && at + 1 < argc) {
            options.motionSeconds = std::max(0.0, std::atof(argv[++at]));
        } else if (option == "--server" && at + 1 < argc) {
            options.server = std::atoi(argv[++at]);
        } else {
            return std::nullopt;
        }
    }
    if (argc - at < 4) {
        return std::nullopt;
    }
    options.runs = std::max(1, std::atoi(argv[at]));
    options.clicks = std::max(0, std::atoi(argv[at + 1]));
    options.idleSeconds = std::max(1, std::atoi(argv[at + 2]));
    options.program.assign(argv + at + 3, argv + argc);
    return options;
}

bool ShowsFrame(const Placed& window) {
    int rx = 0;
    int ry = 0;
    RootPointOf(window, 70, 100, rx, ry);
    return PixelAt(rx, ry) == LightGrey;
}

// Waits for the program's window to show its frame, and for the window to cover the screen
// when asked; gives the window as it is then.
std::optional<Placed> WaitForFrame(pid_t pid, bool coveringScreen, Clock::time_point deadline) {
    const int screenW = DisplayWidth(Server, DefaultScreen(Server));
    const int screenH = DisplayHeight(Server, DefaultScreen(Server));
    while (Clock::now() < deadline) {
        if (const std::optional<Placed> placed = WindowOf(pid)) {
            const bool covers = placed->w == screenW && placed->h == screenH;
            if ((covers || !coveringScreen) && ShowsFrame(*placed)) {
                return placed;
            }
        }
    }
    return std::nullopt;
}

std::optional<Placed> GoFullscreen(pid_t pid, const Placed& window) {
    WarpPointer(window.x + window.w / 2, window.y + window.h / 2);
    RunAndWait({"xdotool", "key", "alt+Return"});
    return WaitForFrame(pid, true, Clock::now() + 10s);
}

std::vector<double> MeasureClicks(const Placed& window, int clicks) {
    std::vector<double> latencies;
    for (int i = 0; i < clicks; ++i) {
        // The last rows of cells, which the drag leaves alone.
        const int col = i % 16;
        const int row = 13 + (i / 16) % 3;
        int pressX = 0;
        int pressY = 0;
        int probeX = 0;
        int probeY = 0;
        RootPointOf(window, 115 + 6 * col, 35 + 6 * row, pressX, pressY);
        RootPointOf(window, 111 + 6 * col, 31 + 6 * row, probeX, probeY);
        RunAndWait({"xdotool", "mousemove", std::to_string(pressX), std::to_string(pressY)});
        std::this_thread::sleep_for(100ms);
        const uint32_t before = PixelAt(probeX, probeY);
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
    return latencies;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double Median(const std::vector<double>& values) {
    return Percentile(values, 0.5);
}

void PrintList(const char* name, const std::vector<double>& values) {
    std::printf("%s", name);
    for (const double value : values) {
        std::printf(" %.1f", value);
    }
    std::printf("\n");
}

void PrintMotion(const std::optional<MotionFigures>& motion) {
    if (!motion) {
        std::fprintf(stderr, "frame_probe: the program's pointer did not show on the grid\n");
        return;
    }
    std::printf("moves %d\n", motion->moves);
    std::printf("motion_cpu_percent %.2f\n", motion->programCpuPercent);
    std::printf("server_cpu_percent %.2f\n", motion->serverCpuPercent);
    std::printf("moves_shown %zu\n", motion->shownMs.size());
    std::printf("median_shown_ms %.2f\n", Median(motion->shownMs));
    std::printf("p90_shown_ms %.2f\n", Percentile(motion->shownMs, 0.9));
    std::printf("shown_per_second %.1f\n", motion->shownPerSecond);
}

void PrintDrag(const std::optional<DragFigures>& drag) {
    if (!drag) {
        std::fprintf(stderr, "frame_probe: the cells were not empty before the drag\n");
        return;
    }
    std::printf("drag_cells %d\n", drag->crossed);
    std::printf("drag_skipped %d\n", drag->crossed - drag->painted);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: frame_probe [--fullscreen] [--motion SECONDS] [--drag] "
                             "[--server PID] RUNS CLICKS IDLE_SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    Server = XOpenDisplay(nullptr);
    if (Server == nullptr) {
        std::fprintf(stderr, "frame_probe: no X display\n");
        return 2;
    }

    const Clock::time_point managerLimit = Clock::now() + 10s;
    while (options->fullscreen && !WindowManagerRuns() && Clock::now() < managerLimit) {
        std::this_thread::sleep_for(10ms);
    }

    std::vector<double> startups;
    pid_t pid = -1;
    std::optional<Placed> window;
    for (int run = 0; run < options->runs; ++run) {
        const Clock::time_point start = Clock::now();
        pid = Spawn(options->program);
        window = WaitForFrame(pid, false, start + 10s);
        if (!window) {
            std::fprintf(stderr, "frame_probe: no frame drawn within 10 s\n");
            Stop(pid);
            return 1;
        }
        startups.push_back(MillisecondsSince(start));
        if (run + 1 < options->runs) {
            Stop(pid);
        }
    }
    if (options->fullscreen) {
        window = GoFullscreen(pid, *window);
        if (!window) {
            std::fprintf(stderr, "frame_probe: the window did not go full screen\n");
            Stop(pid);
            return 1;
        }
    }

    std::this_thread::sleep_for(1s);
    const long ticksBefore = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(options->idleSeconds));
    const double idleCpu = CpuPercent(CpuTicks(pid) - ticksBefore, options->idleSeconds);

    std::optional<MotionFigures> motion;
    if (options->motionSeconds > 0) {
        motion =
            MeasureMotion(pid, options->server, *window, options->motionSeconds, MoveIntervalMs);
    }
    const std::vector<double> latencies = MeasureClicks(*window, options->clicks);
    std::optional<DragFigures> drag;
    if (options->drag) {
        drag = MeasureDrag(*window, DragStepMs);
    }

    std::printf("window %dx%d\n", window->w, window->h);
    PrintList("startup_ms", startups);
    std::printf("median_startup_ms %.1f\n", Median(startups));
    std::printf("idle_cpu_percent %.2f\n", idleCpu);
    std::printf("peak_rss_kb %ld\n", StatusField(pid, "VmHWM"));
    std::printf("threads %ld\n", StatusField(pid, "Threads"));
    PrintList("click_ms", latencies);
    std::printf("median_click_ms %.2f\n", Median(latencies));
    if (options->motionSeconds > 0) {
        PrintMotion(motion);
    }
    if (options->drag) {
        PrintDrag(drag);
    }
    Stop(pid);
    XCloseDisplay(Server);
    return 0;
}
