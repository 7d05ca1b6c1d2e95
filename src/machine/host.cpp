// The host in use. Until a host is installed the machine has no display and no pointing device.
#include "machine/host.h"

namespace {

void DoNothing() {}
bool No() {
    return false;
}
void IgnoreFrame(const Frame&, const FrameChanges&) {}
void IgnoreWait(int) {}
void IgnoreMove(int16_t, int16_t) {}

constexpr Host NullHost = {No,        No,         No,         DoNothing, IgnoreFrame,
                           DoNothing, IgnoreWait, IgnoreMove, 0,         nullptr};

const Host* CurrentHost = &NullHost;

} // namespace

void UseHost(const Host& host) {
    CurrentHost = &host;
}

const Host& ActiveHost() {
    return *CurrentHost;
}
