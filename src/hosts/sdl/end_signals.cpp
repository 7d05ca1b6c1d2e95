// The thread that takes the end signals with sigwait, so nothing runs in a signal handler.
#include "end_signals.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

std::atomic<bool> Signalled{false};
std::mutex WakeLock;
void (*Wake)() = nullptr;
bool Watching = false;

// A signal the program was started with ignored is left out: blocked, it would be kept for
// sigwait instead of being dropped.
sigset_t EndSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

void TakeEndSignals(sigset_t set) {
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        Signalled = true;
        const std::lock_guard<std::mutex> hold(WakeLock);
        if (Wake != nullptr) {
            Wake();
        }
    }
}

} // namespace

void WatchEndSignals() {
    if (Watching) {
        return;
    }
    const sigset_t set = EndSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Never joined: it waits for signals until the process ends.
    std::thread(TakeEndSignals, set).detach();
    Watching = true;
}

void SetEndSignalWake(void (*wake)()) {
    const std::lock_guard<std::mutex> hold(WakeLock);
    Wake = wake;
    if (Wake != nullptr && Signalled) {
        Wake();
    }
}
