// What a moving pointer costs and how it shows, read from outside: the CPU time the program and
// the X server spend while the pointer crosses the editor's grid one picture pixel a frame, how
// soon each move shows at its new place, how many moves show each second, and how many of the
// grid cells a fast drag crosses end up painted.
//
// The program must draw its own pointer with the tip at the picture pixel under the host
// pointer: the tip black, the pixel one right and two below it white, and the pixels left of and
// above the tip showing the unpainted grid (neither black nor white).
#pragma once

#include <optional>
#include <sys/types.h>
#include <vector>

#include "probe_screen.h"

struct MotionFigures {
    double programCpuPercent = 0;
    double serverCpuPercent = 0;
    int moves = 0;               // in each of the two runs
    std::vector<double> shownMs; // from each move to its showing, for the moves that showed
    double shownPerSecond = 0;   // moves shown while the pointer moved
};

struct DragFigures {
    int crossed = 0; // cells the drag crossed
    int painted = 0; // of those, cells that show painted after it
};

// Moves the pointer every intervalMs for that many seconds twice: once only moving, for the CPU
// times, then reading each move back from the screen.
std::optional<MotionFigures> MeasureMotion(pid_t program, pid_t server, const Placed& window,
                                           double seconds, int intervalMs);
// With the left button held, moves the pointer one root pixel every stepMs through the centres of
// the first 13 rows of cells, row by row; nothing when the cells were not all empty before.
std::optional<DragFigures> MeasureDrag(const Placed& window, int stepMs);
