// The signals that ask the program to end (SIGHUP, SIGINT, SIGQUIT, SIGTERM), held back while
// --export writes, as the window lets a Save under way complete: the export then ends as it
// would have, with its files whole or its line, and the signal asked for nothing more. One the
// program was started with ignored stays ignored. SIGXFSZ is ignored meanwhile, so a write past
// the file-size limit fails with EFBIG and its line instead of ending the program unseen, and
// SIGPIPE, so a closed standard output is a failed write.
#pragma once

#include <csignal>

struct HeldEndSignals {
    sigset_t held;
    sigset_t before; // the mask in force before
    struct sigaction fileSize;
    struct sigaction pipe;
};

void HoldEndSignals(HeldEndSignals& signals);
// Drops any of the held signals that came meanwhile and puts back what was in force before.
void ReleaseEndSignals(const HeldEndSignals& signals);
