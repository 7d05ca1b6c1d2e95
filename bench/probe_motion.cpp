// The pointer-motion and drag figures.
#include "probe_motion.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "probe_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The editor's grid: lines every 6 picture pixels from (110, 30), 16 x 16 cells.
constexpr int GridLeft = 110;
constexpr int GridTop = 30;
constexpr int CellPitch = 6;
constexpr int GridCells = 16;
constexpr int DragRows = 13;

// The pointer's path: across the grid and back, 12 picture pixels further down each time, so
// that no place repeats within 8 crossings and the pixels that tell the tip's place apart are
// never the pointer's at a place of another crossing.
constexpr int PathLeft = GridLeft + 2;
constexpr int PathSpan = 89;
constexpr int PathTop = GridTop + 3;
constexpr int PathRowStep = 12;
constexpr int PathRows = 8;
// Moves still unseen that one read of the screen looks for.
constexpr int LookAhead = 64;

struct Spot {
    int x, y;
};

Spot PathSpot(int move) {
    const int crossing = move / PathSpan;
    const int along = move % PathSpan;
    const int x = crossing % 2 == 0 ? PathLeft + along : PathLeft + PathSpan - 1 - along;
    return {x, PathTop + PathRowStep * (crossing % PathRows)};
}

bool Plain(long colour) {
    return colour >= 0 && colour != Black && colour != White;
}

// Whether the screen shows the pointer's tip at that picture pixel.
bool ShowsTipAt(const Placed& window, const ScreenArea& area, Spot spot) {
    return PictureColour(window, area, spot.x, spot.y) == Black &&
           PictureColour(window, area, spot.x + 1, spot.y + 2) == White &&
           Plain(PictureColour(window, area, spot.x - 1, spot.y + 2)) &&
           Plain(PictureColour(window, area, spot.x, spot.y - 1));
}

// The screen around the tips of moves first..last.
ScreenArea AreaAroundTips(const Placed& window, int first, int last) {
    int minX = 320;
    int maxX = -1;
    int minY = 200;
    int maxY = -1;
    for (int move = first; move <= last; ++move) {
        const Spot spot = PathSpot(move);
        minX = std::min(minX, spot.x - 1);
        maxX = std::max(maxX, spot.x + 1);
        minY = std::min(minY, spot.y - 1);
        maxY = std::max(maxY, spot.y + 2);
    }
    ScreenArea area = PictureAreaOf(window, minX, maxX, minY, maxY);
    ReadScreen(area);
    return area;
}

void MovePointerTo(const Placed& window, Spot spot) {
    int rx = 0;
    int ry = 0;
    RootPointOf(window, spot.x, spot.y, rx, ry);
    WarpPointer(rx, ry);
}

bool WaitForTip(const Placed& window, int move, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (ShowsTipAt(window, AreaAroundTips(window, move, move), PathSpot(move))) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Moves first..first+count-1, one each interval, and nothing else.
void MoveOnly(const Placed& window, int first, int count, std::chrono::milliseconds interval) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_until(start + i * interval);
        MovePointerTo(window, PathSpot(first + i));
    }
    std::this_thread::sleep_until(start + count * interval);
}

// Moves first..first+count-1, one each interval, and between them reads the screen back until
// the newest move shows; a program that falls behind is waited for up to a second afterwards.
// A move counts as shown when a read finds the pointer there; a move that a later one replaced
// before any read found it never shows.
void MoveAndWatch(const Placed& window, int first, int count, std::chrono::milliseconds interval,
                  MotionFigures& figures) {
    std::vector<Clock::time_point> sentAt(count);
    int sent = 0;
    int newestSeen = -1;
    const Clock::time_point start = Clock::now();
    const Clock::time_point movesEnd = start + count * interval;
    while (newestSeen < count - 1 && Clock::now() < movesEnd + 1s) {
        if (sent < count && Clock::now() >= start + sent * interval) {
            sentAt[sent] = Clock::now();
            MovePointerTo(window, PathSpot(first + sent++));
            continue;
        }
        if (newestSeen == sent - 1) {
            std::this_thread::sleep_until(start + sent * interval);
            continue;
        }
        const int from = newestSeen + 1;
        const int to = std::min(sent - 1, from + LookAhead - 1);
        const ScreenArea area = AreaAroundTips(window, first + from, first + to);
        const Clock::time_point readAt = Clock::now();
        for (int move = to; move >= from; --move) {
            if (ShowsTipAt(window, area, PathSpot(first + move))) {
                newestSeen = move;
                figures.shownMs.push_back(
                    std::chrono::duration<double, std::milli>(readAt - sentAt[move]).count());
                if (readAt <= movesEnd) {
                    figures.shownPerSecond += 1;
                }
                break;
            }
        }
    }
    figures.shownPerSecond /= std::chrono::duration<double>(movesEnd - start).count();
}

int CountCells(const Placed& window, const ScreenArea& area, long colour) {
    int count = 0;
    for (int row = 0; row < DragRows; ++row) {
        for (int col = 0; col < GridCells; ++col) {
            count += PictureColour(window, area, GridLeft + 3 + CellPitch * col,
                                   GridTop + 3 + CellPitch * row) == colour;
        }
    }
    return count;
}

bool AllCells(const Placed& window, const ScreenArea& area, long colour) {
    return CountCells(window, area, colour) == DragRows * GridCells;
}

ScreenArea DragCells(const Placed& window) {
    ScreenArea area = PictureAreaOf(window, GridLeft, GridLeft + CellPitch * GridCells, GridTop,
                                    GridTop + CellPitch * DragRows);
    ReadScreen(area);
    return area;
}

// The root points a drag passes through: the centres of the cells' rows, back and forth.
std::vector<Spot> DragCorners(const Placed& window) {
    std::vector<Spot> corners;
    for (int row = 0; row < DragRows; ++row) {
        for (const int col : {0, GridCells - 1}) {
            const int x = GridLeft + 3 + CellPitch * (row % 2 == 0 ? col : GridCells - 1 - col);
            Spot root{};
            RootPointOf(window, x, GridTop + 3 + CellPitch * row, root.x, root.y);
            corners.push_back(root);
        }
    }
    return corners;
}

} // namespace

std::optional<MotionFigures> MeasureMotion(pid_t program, pid_t server, const Placed& window,
                                           double seconds, int intervalMs) {
    const std::chrono::milliseconds interval(std::max(1, intervalMs));
    const int count = std::max(1, static_cast<int>(seconds * 1000 / interval.count()));
    MovePointerTo(window, PathSpot(0));
    if (!WaitForTip(window, 0, 3s)) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(200ms);
    MotionFigures figures;
    figures.moves = count;
    const long programBefore = CpuTicks(program);
    const long serverBefore = server > 0 ? CpuTicks(server) : 0;
    MoveOnly(window, 1, count, interval);
    const double moving = std::chrono::duration<double>(count * interval).count();
    figures.programCpuPercent = CpuPercent(CpuTicks(program) - programBefore, moving);
    figures.serverCpuPercent =
        server > 0 ? CpuPercent(CpuTicks(server) - serverBefore, moving) : -1;
    WaitForTip(window, count, 10s);
    MoveAndWatch(window, count + 1, count, interval, figures);
    return figures;
}

std::optional<DragFigures> MeasureDrag(const Placed& window, int stepMs) {
    if (!AllCells(window, DragCells(window), LightGrey)) {
        return std::nullopt;
    }
    const std::vector<Spot> corners = DragCorners(window);
    WarpPointer(corners[0].x, corners[0].y);
    XSync(Server, False);
    const pid_t press = Spawn({"xdotool", "mousedown", "1"});
    const Clock::time_point limit = Clock::now() + 2s;
    while (!ButtonHeld() && Clock::now() < limit) {
        std::this_thread::sleep_for(1ms);
    }
    waitpid(press, nullptr, 0);
    const std::chrono::milliseconds step(std::max(1, stepMs));
    Clock::time_point next = Clock::now();
    Spot at = corners[0];
    for (const Spot& corner : corners) {
        while (at.x != corner.x || at.y != corner.y) {
            at.x += (corner.x > at.x) - (corner.x < at.x);
            at.y += at.x == corner.x ? (corner.y > at.y) - (corner.y < at.y) : 0;
            next += step;
            std::this_thread::sleep_until(next);
            WarpPointer(at.x, at.y);
        }
    }
    RunAndWait({"xdotool", "mouseup", "1"});
    // Away from the grid, so that the program's pointer covers no cell.
    int awayX = 0;
    int awayY = 0;
    RootPointOf(window, 20, 120, awayX, awayY);
    WarpPointer(awayX, awayY);
    const Clock::time_point deadline = Clock::now() + 2s;
    ScreenArea cells = DragCells(window);
    while (!AllCells(window, cells, Black) && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        cells = DragCells(window);
    }
    return DragFigures{DragRows * GridCells, CountCells(window, cells, Black)};
}
