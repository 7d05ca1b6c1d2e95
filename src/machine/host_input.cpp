// Host input on its way into the emulated machine. A desktop hands input over in batches: a
// double click, a paste, everything typed while the program was busy. The machine takes it in so
// that a batch ends exactly as the same input made slowly would, by these rules:
//
// 1. The host's input waits in a queue, in the order it came. Moves made while no button is held
//    are merged as they arrive: then only where the pointer ends up counts.
// 2. A query answers from what the devices hold: a counted press or release, a place MousePos
//    has not read, a key in the BIOS buffer. It takes nothing from the queue.
// 3. The program waits for the user when a query that may wait (a button count, ReadKey) finds
//    nothing for the second time while every query since the last change found nothing: it has
//    gone round its whole loop with nothing to do. There, and only there, one queued entry goes
//    into the devices, as it would have come while the program waited for it: a move, a button
//    change, a key into the BIOS buffer (dropped when that is full, as the keyboard interrupt
//    drops it), a change of the shift flags. With nothing queued, the program waits for the
//    host. Taking an entry in, and a query finding something, are the changes.
// 4. A request to close is never dropped: from then on nothing more is taken in, and the kit
//    ends the program's wait.
//
// So every entry reaches the program at the very point where a person's next action would
// have found it waiting, and the program answers each before it sees the next. A full queue
// drops what arrives.
#include "machine/host_input.h"

#include <array>

#include "machine/bios_keyboard.h"
#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "machine/presentation.h"

namespace {

enum class EntryKind : uint8_t { PointerAt, Button, Keystroke, ShiftFlags };

struct QueuedInput {
    EntryKind kind;
    bool down;
    uint8_t button;
    uint8_t charCode;
    uint8_t scanCode;
    int x;
    int y;
};

constexpr int QueueCapacity = 4096;

struct InputState {
    std::array<QueuedInput, QueueCapacity> queue{};
    int head = 0;
    int count = 0;
    unsigned hostHeld = 0; // buttons held once everything queued is applied
    bool closeRequested = false;
    // Rule 3: the queries (ReadBit sets) that found nothing since the last change, and those of
    // the loop the program went round when it last waited.
    uint32_t foundNothing = 0;
    uint32_t loopReads = 0;
    bool waitsForKeystroke = false; // the last query was one that waits for a key
};

InputState Input;

QueuedInput* NewestQueued() {
    if (Input.count == 0) {
        return nullptr;
    }
    return &Input.queue[(Input.head + Input.count - 1) % QueueCapacity];
}

void Enqueue(const QueuedInput& input) {
    if (Input.count == QueueCapacity) {
        return;
    }
    Input.queue[(Input.head + Input.count) % QueueCapacity] = input;
    ++Input.count;
}

QueuedInput Dequeue() {
    const QueuedInput input = Input.queue[Input.head];
    Input.head = (Input.head + 1) % QueueCapacity;
    --Input.count;
    return input;
}

void Apply(const QueuedInput& input) {
    switch (input.kind) {
    case EntryKind::PointerAt:
        MouseApplyPointerAt(input.x, input.y);
        break;
    case EntryKind::Button:
        MouseApplyButton(input.button, input.down);
        break;
    case EntryKind::Keystroke:
        StoreKeystroke(input.charCode, input.scanCode);
        break;
    case EntryKind::ShiftFlags:
        SetShiftFlags(input.charCode);
        break;
    }
}

constexpr uint32_t PlaceRead = 1u << 16;
constexpr uint32_t KeysRead = 1u << 17;
constexpr uint32_t OtherCountRead = 1u << 18;
constexpr uint32_t MouseReads = PlaceRead | OtherCountRead | 0xFFFFu;

// The press and release counters of buttons 1 to 8, the place and the keys, one bit each; the
// counts of any other button share one.
uint32_t ReadBit(InputQuery query) {
    switch (query.kind) {
    case InputQueryKind::ButtonCount:
        if (query.button >= 1 && query.button <= 8) {
            return 1u << (query.button - 1);
        }
        if (query.button <= -1 && query.button >= -8) {
            return 1u << (7 - query.button);
        }
        return OtherCountRead;
    case InputQueryKind::Place:
        return PlaceRead;
    case InputQueryKind::Key:
        return KeysRead;
    }
    return OtherCountRead;
}

bool HasAnswer(InputQuery query) {
    switch (query.kind) {
    case InputQueryKind::ButtonCount:
        return MouseCountPending(query.button);
    case InputQueryKind::Place:
        return MousePlaceUnread();
    case InputQueryKind::Key:
        return KeystrokeWaiting();
    }
    return false;
}

// Rule 3: the program waits here for the user's next entry.
void TakeInTheNextEntry() {
    Input.loopReads = Input.foundNothing;
    ActiveHost().pollInput();
    PresentIfDue();
    if (Input.count == 0 && !Input.closeRequested) {
        MoveHostPointerWhereTheProgramLeftIt();
        ActiveHost().waitInput(MillisecondsUntilPresentDue());
        PresentIfDue();
    }
    if (Input.count > 0 && !Input.closeRequested) {
        Apply(Dequeue());
        Input.foundNothing = 0;
    }
}

} // namespace

void HostPointerAt(int x, int y) {
    QueuedInput* newest = NewestQueued();
    if (newest != nullptr && newest->kind == EntryKind::PointerAt && Input.hostHeld == 0) {
        newest->x = x;
        newest->y = y;
        return;
    }
    Enqueue({EntryKind::PointerAt, false, 0, 0, 0, x, y});
}

void HostButton(int button, bool down) {
    if (button < 1 || button > 255) {
        return;
    }
    if (button <= 8) {
        const unsigned bit = 1u << (button - 1);
        Input.hostHeld = down ? Input.hostHeld | bit : Input.hostHeld & ~bit;
    }
    Enqueue({EntryKind::Button, down, static_cast<uint8_t>(button), 0, 0, 0, 0});
}

void HostKeystroke(uint8_t charCode, uint8_t scanCode) {
    Enqueue({EntryKind::Keystroke, false, 0, charCode, scanCode, 0, 0});
}

void HostShiftFlags(uint8_t flags) {
    Enqueue({EntryKind::ShiftFlags, false, 0, flags, 0, 0, 0});
}

void HostClose() {
    Input.closeRequested = true;
}

void PrepareInputFor(InputQuery query, bool mayWait) {
    if (Input.closeRequested) {
        return;
    }
    Input.waitsForKeystroke = query.kind == InputQueryKind::Key && mayWait;
    const uint32_t read = ReadBit(query);
    if (HasAnswer(query)) {
        Input.foundNothing = 0;
        return;
    }
    const bool wentRound = (Input.foundNothing & read) != 0;
    Input.foundNothing |= read;
    if (mayWait && wentRound) {
        TakeInTheNextEntry();
    }
}

bool ProgramWaitsForKeystroke() {
    return Input.waitsForKeystroke;
}

bool ProgramReadsKeysBesideMouse() {
    return (Input.loopReads & KeysRead) != 0 && (Input.loopReads & MouseReads) != 0;
}

bool HostAskedToClose() {
    return Input.closeRequested;
}

void ResetInput() {
    Input = InputState{};
}

int QueuedHostInput() {
    return Input.count;
}
