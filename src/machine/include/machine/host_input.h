// The service layer's input half: the queue of host input and the rule by which the program's
// queries take it in, written out at the top of host_input.cpp. A query that has nothing to report
// and neither took in nor presented anything waits for the host, which keeps a program that polls
// without pause off the CPU.
#pragma once

#include <cstdint>

enum class InputQueryKind : uint8_t {
    ButtonCount, // MouseButtonPress(button)
    Place,       // MousePos
    Key,         // ReadKey, PollKey
    KeyBeside,   // PollKeyBesideMouse: a keyboard check of a program that reads the mouse too
};

struct InputQuery {
    InputQueryKind kind;
    int16_t button; // for ButtonCount: the driver's b, > 0 presses, < 0 releases
};

// Gets the devices ready to answer the query: takes in host input by the rule, presents what is
// due, and waits for the host when mayWait and nothing at all happened.
void PrepareInputFor(InputQuery query, bool mayWait);
// The host asked to close the display; from then on nothing more is taken in.
bool HostAskedToClose();
void ResetInput();
// Host input handed over but not yet taken in.
int QueuedHostInput();
