// Random sessions of a user at the editor, as the host hands their input over: moves, presses
// and releases of all three buttons, strokes on the grid with the right button pressed on the
// way, held push buttons, the name edit, Test, and the editor's keys with their modifiers. Exit is
// never reached: nothing is released on its button, and Ctrl+Q is never typed. The choices come
// from a pick function, a seeded generator in the tests and the fuzzer's bytes in its harness.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hosts/headless_host.h"

// A number from 0 to bound - 1.
using Pick = std::function<int(int bound)>;

struct UserSession {
    std::vector<HeadlessInput> entries;
    // How a desktop delivers the entries: the first batchSizes[0] at once, then the next, and so
    // on; the sizes add up to the number of entries.
    std::vector<int> batchSizes;
};

// A session of about the given number of the user's actions.
UserSession RandomUserSession(const Pick& pick, int actions);
