// The signals that ask the program to end, as test parameters: the window and --export both
// finish what they write first.
#pragma once

#include <csignal>
#include <ostream>

struct EndSignal {
    const char* name;
    int number;
};

inline void PrintTo(const EndSignal& signal, std::ostream* os) {
    *os << signal.name;
}

inline const EndSignal EndSignals[] = {
    {"SIGHUP", SIGHUP},
    {"SIGQUIT", SIGQUIT},
    {"SIGTERM", SIGTERM},
    {"SIGINT", SIGINT},
};
