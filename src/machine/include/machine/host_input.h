// The service layer's input half: the queue of host input and the rules by which it reaches the
// devices, written out at the top of host_input.cpp. Input is taken in only where the program
// waits for the user; with nothing queued there it waits for the host, which keeps a program
// that polls without pause off the CPU.
#pragma once

#include <cstdint>

enum class InputQueryKind : uint8_t {
    ButtonCount, // MouseButtonPress(button)
    Place,       // MousePos
    Key,         // ReadKey, PollKey
};

struct InputQuery {
    InputQueryKind kind;
    int16_t button; // for ButtonCount: the driver's b, > 0 presses, < 0 releases
};

// Gets the devices ready to answer the query: where the program waits for the user (mayWait, and
// its whole loop found nothing), presents what is due and takes in the next entry, waiting for the
// host when none is queued.
void PrepareInputFor(InputQuery query, bool mayWait);
// The host asked to close the display; from then on nothing more is taken in.
bool HostAskedToClose();
void ResetInput();
// Host input handed over but not yet taken in.
int QueuedHostInput();
