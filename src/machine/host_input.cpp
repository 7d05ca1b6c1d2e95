// Host input on its way into the emulated machine. A desktop hands input over in batches: a
// double click, a paste, everything typed while the program was busy. The machine takes it in,
// in arrival order, at the pace the program consumes it, so that a batch is handled as if it had
// come as slowly as a person makes it:
//
// 1. A query first answers from what the devices already hold for it: a counted press or
//    release, a place that MousePos has not read yet, a key in the BIOS buffer. Only when they
//    hold nothing for it does it take in input from the head of the queue.
// 2. A mouse query takes in at most one button change and stops after it. A change waits while
//    the counter that its button's previous change fed still holds its count and the program
//    reads that counter: each press and each release is seen by a query of its own, however
//    closely they followed one another.
// 3. While a button is held and MousePos has read the place since the last button change (a
//    stroke), every mouse entry waits until the place the last move left has been read, so the
//    stroke sees each place the host reported. Moves are merged only while no button is held.
// 4. Keys that a mouse query meets go into the BIOS buffer at once, and a full buffer drops them,
//    as the keyboard interrupt would: keys typed while the program is not reading the keyboard
//    are subject to the buffer's limit and to any discard of it. A mouse query that took in a key
//    stops before a button change behind it, so a program that reads the keyboard between its
//    mouse queries reads a key typed before a click before it sees the click.
// 5. A keyboard query (its buffer is empty, by rule 1) takes in up to and including the next
//    key; mouse entries in front of it are applied as they come, since the program is not
//    reading the mouse. A burst typed while the program reads keys is read key by key, as if
//    typed slowly, without ever filling the buffer, and no mouse entry holds a key back.
// 6. MousePos takes in no button change, unless it is asked again right after a MousePos that
//    found nothing new: a program that watches only the button bits still sees them change.
// 7. A keyboard check of a program that reads the mouse too takes in pointer moves and up to and
//    including the next key, but stops before a button change, which its mouse queries take: a
//    key typed before a click acts before it, and one typed after it acts after it.
// 8. A change of the shift flags goes in with the entries around it, like a key, so a key read
//    finds the modifiers that were held when it was typed.
//
// A query that has nothing to report waits for the host only when nothing was taken in, no key
// has gone into the BIOS buffer since the last wait, and the program is not reading the buffer's
// keys beside the mouse: a program that polls the mouse and the keyboard in turn reads every key
// that a mouse query took in without waiting for more input first.
//
// A full queue drops what arrives; a request to close is never lost: no query takes in anything
// after it, and the kit ends the program's wait.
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
    bool placeFoundNothing = false; // the last query was a MousePos with nothing new
    bool keyArrived = false;        // a key went into the BIOS buffer since the last wait
    bool keysBeingRead = false;     // the last keyboard check beside the mouse found a key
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
        Input.keyArrived = true;
        break;
    case EntryKind::ShiftFlags:
        SetShiftFlags(input.charCode);
        break;
    }
}

bool HasAnswer(InputQuery query) {
    switch (query.kind) {
    case InputQueryKind::ButtonCount:
        return MouseCountPending(query.button);
    case InputQueryKind::Place:
        return MousePlaceUnread();
    case InputQueryKind::Key:
    case InputQueryKind::KeyBeside:
        return KeystrokeWaiting();
    }
    return false;
}

// Rule 5, and rule 7 when the take-in stops before a button change.
bool TakeInUpToAKey(bool stopBeforeAClick) {
    bool applied = false;
    while (Input.count > 0) {
        if (stopBeforeAClick && Input.queue[Input.head].kind == EntryKind::Button) {
            break;
        }
        const QueuedInput input = Dequeue();
        Apply(input);
        applied = true;
        if (input.kind == EntryKind::Keystroke) {
            break;
        }
    }
    return applied;
}

// Rules 2 to 4 and 6.
bool TakeInForMouse(InputQuery query, bool changesAllowed) {
    bool applied = false;
    bool tookKey = false;
    while (Input.count > 0) {
        const QueuedInput& next = Input.queue[Input.head];
        if (next.kind == EntryKind::Button && tookKey) {
            break;
        }
        const bool strokeWaits = MouseStrokeFollowsPlace() && MousePlaceUnread();
        const bool keyboard =
            next.kind == EntryKind::Keystroke || next.kind == EntryKind::ShiftFlags;
        if (!keyboard && strokeWaits) {
            break;
        }
        if (next.kind == EntryKind::Button &&
            (!changesAllowed || MouseChangeMustWait(next.button, next.down))) {
            break;
        }
        const QueuedInput input = Dequeue();
        Apply(input);
        applied = true;
        tookKey = tookKey || input.kind == EntryKind::Keystroke;
        if (input.kind == EntryKind::Button ||
            (input.kind == EntryKind::PointerAt && query.kind == InputQueryKind::Place)) {
            break;
        }
    }
    return applied;
}

bool TakeInFor(InputQuery query, bool placePolledAgain) {
    if (query.kind == InputQueryKind::Key || query.kind == InputQueryKind::KeyBeside) {
        return TakeInUpToAKey(query.kind == InputQueryKind::KeyBeside);
    }
    const bool changesAllowed = query.kind == InputQueryKind::ButtonCount || placePolledAgain;
    return TakeInForMouse(query, changesAllowed);
}

// Takes in and presents; true when either happened.
bool TakeInAndPresent(InputQuery query, bool placePolledAgain) {
    ActiveHost().pollInput();
    if (Input.closeRequested) {
        return true;
    }
    const bool applied = TakeInFor(query, placePolledAgain);
    const bool presented = PresentIfDue();
    return applied || presented;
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
    const bool placePolledAgain = query.kind == InputQueryKind::Place && Input.placeFoundNothing;
    // A keyboard check between two MousePos calls does not part them (rule 6).
    if (query.kind != InputQueryKind::KeyBeside) {
        Input.placeFoundNothing = false;
    }
    if (HasAnswer(query)) {
        Input.keysBeingRead = Input.keysBeingRead || query.kind == InputQueryKind::KeyBeside;
        return;
    }
    const bool happened = TakeInAndPresent(query, placePolledAgain);
    if (query.kind == InputQueryKind::Place) {
        Input.placeFoundNothing = !HasAnswer(query);
    }
    if (query.kind == InputQueryKind::KeyBeside) {
        Input.keysBeingRead = HasAnswer(query);
    }
    // Keys that came in give the program a turn to read them before it waits, and a program that
    // reads them beside the mouse reads all it has before it waits.
    const bool keysToRead = Input.keyArrived || (Input.keysBeingRead && KeystrokeWaiting());
    Input.keyArrived = false;
    if (happened || !mayWait || HasAnswer(query) || keysToRead) {
        return;
    }
    MoveHostPointerWhereTheProgramLeftIt();
    ActiveHost().waitInput(MillisecondsUntilPresentDue());
    TakeInAndPresent(query, placePolledAgain);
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
