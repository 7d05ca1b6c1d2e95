// The signals that ask the program to end, SIGHUP, SIGINT, SIGQUIT and SIGTERM, for the SDL
// host. They are blocked in every thread and taken by a thread of their own, which notes the
// request and wakes the host's wait for input. So the request is handled between two actions
// of the editor (a Save under way completes first), and a host that waits with nothing else to
// come sees it at once: a signal handler could only set a flag that such a wait never reads.
// A signal the program was started with ignored (nohup) stays ignored.
#pragma once

// Blocks the signals in the calling thread and in every thread started after it, and starts
// the thread that takes them. Call before any other thread starts; later calls do nothing.
void WatchEndSignals();

// Called from the watching thread each time one comes; nullptr for none. Once this returns,
// no call of the one before is under way; one that came before is told to the new one at once.
void SetEndSignalWake(void (*wake)());
