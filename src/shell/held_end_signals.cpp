/*
 * Signals are blocked and their old settings kept in one HeldEndSignals, which the release then
 * reads, so each release needs a hold before it.
 */
#include "held_end_signals.h"

#include <csignal>

namespace {

constexpr int EndSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

} // namespace

void HoldEndSignals(HeldEndSignals& signals) {
    sigemptyset(&signals.held);
    for (const int signal : EndSignals) {
        struct sigaction now {};
        // With a null new action sigaction only reads the current one; an ignored signal stays out
        // of the set, so it is neither blocked nor drained.
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) {
            sigaddset(&signals.held, signal);
        }
    }
    sigprocmask(SIG_BLOCK, &signals.held, &signals.before);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &signals.fileSize);
    sigaction(SIGPIPE, &ignore, &signals.pipe);
}

void ReleaseEndSignals(const HeldEndSignals& signals) {
    sigset_t pending;
    sigemptyset(&pending);
    // Pending signals are taken by sigwait before the old mask returns; otherwise unblocking would
    // deliver them. A pass that takes none ends the loop.
    while (sigpending(&pending) == 0) {
        int taken = 0;
        for (const int signal : EndSignals) {
            if (sigismember(&signals.held, signal) == 1 && sigismember(&pending, signal) == 1) {
                sigset_t one;
                sigemptyset(&one);
                sigaddset(&one, signal);
                sigwait(&one, &taken);
            }
        }
        if (taken == 0) {
            break;
        }
    }
    sigaction(SIGXFSZ, &signals.fileSize, nullptr);
    sigaction(SIGPIPE, &signals.pipe, nullptr);
    sigprocmask(SIG_SETMASK, &signals.before, nullptr);
}
