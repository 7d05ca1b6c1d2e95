// Host input on its way into the emulated machine. A desktop hands input over in batches: a
// double click, a paste, everything typed while the program was busy. The machine takes it in,
// in arrival order, at the pace the program consumes it, so that a batch is handled as if it had
// come as slowly as a person makes it:
//
// 1. A query first answers from what the devices already hold for it: a counted press or
//    release, a place that MousePos has not read yet, a key in the BIOS buffer. Only when they
//    hold nothing for it does it take in input from the head of the queue.
// 2. A mouse query takes in at most one button change and stops after it. A change waits while
//    the counter that its button's previous change fed still holds its count and the program's
//    current wait reads that counter: each press and each release of a button the program reads
//    is seen by a query of its own, however closely they followed one another. The current wait
//    reads what the queries read (a counter, the place, the keys; a count of no button reads
//    nothing) in the round under way, begun when a read came round again, and in the round
//    before it. A counter that the loop the program is in does not read holds nothing back: a
//    click of a button only another loop reads stays counted, and the input behind it goes on.
// 3. While a button is held and MousePos has read the place since the last button change (a
//    stroke), every mouse entry waits until the place the last move left has been read, so the
//    stroke sees each place the host reported. Moves are merged only while no button is held.
//    Before that, a move waits while a press is counted in a counter the current wait reads: a
//    press taken in by the query of another counter is acted on where it was made, and the
//    stroke it starts begins there. A query that meets an entry held back for a count the
//    current wait reads does not wait for the host: the query that reads it comes next.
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
// 7. A keyboard query that does not wait (PollKey) takes in nothing, unless it is asked again
//    right after a PollKey that found nothing. The keys queued behind the entry the program last
//    acted on came after it: a program that clears the keys typed before a click, right after
//    that click, leaves those typed after it to be read; one that keeps polling still gets them.
// 8. A keyboard check of a program that reads the mouse too (PollKeyBesideMouse) takes in up to
//    and including the next key, but stops before any mouse entry, which its mouse queries take:
//    a key typed before a click acts before it, one typed after it after it, and the moves of a
//    drag stay for the stroke. Between two MousePos calls it does not part them (rule 6).
//    A mouse query that took in a key while the program's current wait reads keys stops after it
//    (rule 2): a burst typed while it reads keys beside the mouse is read key by key, as rule 5
//    reads one, without ever filling the buffer.
// 9. A change of the shift flags goes in with the entries around it, like a key, so a key read
//    finds the modifiers that were held when it was typed.
//
// A query that has nothing to report waits for the host only when nothing was taken in and the
// devices hold nothing that another query of the program's current wait reads (rule 2): a press
// that a query of another counter took in is read before the program waits, and a program that
// polls the mouse and the keyboard in turn reads every key that a mouse query took in first.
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
    bool placeFoundNothing = false;   // the last query was a MousePos with nothing new
    bool keyPollFoundNothing = false; // the last query was a PollKey with no key
    // Rule 2: ReadBit sets, of the reads since one came round again and of the round before.
    uint32_t roundReads = 0;
    uint32_t lastRoundReads = 0;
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

// The counters of buttons 1 to 8, the place, the keys and the keyboard checks beside the mouse,
// one bit each; 0 for what reads nothing.
uint32_t ReadBit(InputQuery query) {
    switch (query.kind) {
    case InputQueryKind::ButtonCount:
        if (query.button >= 1 && query.button <= 8) {
            return 1u << (query.button - 1);
        }
        if (query.button <= -1 && query.button >= -8) {
            return 1u << (7 - query.button);
        }
        return 0;
    case InputQueryKind::Place:
        return 1u << 16;
    case InputQueryKind::Key:
        return 1u << 17;
    case InputQueryKind::KeyBeside:
        return 1u << 18;
    }
    return 0;
}

void NoteRead(InputQuery query) {
    const uint32_t read = ReadBit(query);
    if ((Input.roundReads & read) != 0) {
        Input.lastRoundReads = Input.roundReads;
        Input.roundReads = read;
    } else {
        Input.roundReads |= read;
    }
}

// The program's current wait reads one of these (ReadBit sets): rule 2's rounds.
bool CurrentWaitReads(uint32_t reads) {
    return ((Input.roundReads | Input.lastRoundReads) & reads) != 0;
}

// The counter holds a count that the program's current wait will read.
bool CountAwaitsTheWait(int16_t counter) {
    return CurrentWaitReads(ReadBit({InputQueryKind::ButtonCount, counter})) &&
           MouseCountPending(counter);
}

bool ChangeMustWait(const QueuedInput& change) {
    // Presses and releases of one button alternate: a press follows a release and feeds on.
    return CountAwaitsTheWait(static_cast<int16_t>(change.down ? -change.button : change.button));
}

bool MoveMustWait() {
    for (int16_t button = 1; button <= 8; ++button) {
        if (CountAwaitsTheWait(button)) {
            return true;
        }
    }
    return false;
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

bool WaitReadsKeys() {
    return CurrentWaitReads(ReadBit({InputQueryKind::Key, 0}) |
                            ReadBit({InputQueryKind::KeyBeside, 0}));
}

// What the devices hold for another query of the loop the program is in (rule 2's rounds).
bool AnswerWaitsForTheLoop() {
    for (int16_t button = -8; button <= 8; ++button) {
        if (CountAwaitsTheWait(button)) {
            return true;
        }
    }
    for (const InputQueryKind kind :
         {InputQueryKind::Place, InputQueryKind::Key, InputQueryKind::KeyBeside}) {
        const InputQuery query = {kind, 0};
        if (CurrentWaitReads(ReadBit(query)) && HasAnswer(query)) {
            return true;
        }
    }
    return false;
}

bool IsKeyboardEntry(const QueuedInput& input) {
    return input.kind == EntryKind::Keystroke || input.kind == EntryKind::ShiftFlags;
}

// Rule 5, and rule 8 when the take-in stops before a mouse entry.
bool TakeInUpToAKey(bool stopBeforeTheMouse) {
    bool applied = false;
    while (Input.count > 0) {
        if (stopBeforeTheMouse && !IsKeyboardEntry(Input.queue[Input.head])) {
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

// Rules 2 to 4, 6 and 9. True when input was taken in, or when what comes next waits for a count
// that the current wait reads: another query of it takes that in, with no need for the host.
bool TakeInForMouse(InputQuery query, bool changesAllowed) {
    bool applied = false;
    bool tookKey = false;
    while (Input.count > 0) {
        const QueuedInput& next = Input.queue[Input.head];
        if (next.kind == EntryKind::Button && tookKey) {
            break;
        }
        const bool strokeWaits = MouseStrokeFollowsPlace() && MousePlaceUnread();
        if (!IsKeyboardEntry(next) && strokeWaits) {
            break;
        }
        if (next.kind == EntryKind::Button && !changesAllowed) {
            break;
        }
        if ((next.kind == EntryKind::Button && ChangeMustWait(next)) ||
            (next.kind == EntryKind::PointerAt && MoveMustWait())) {
            return true;
        }
        const QueuedInput input = Dequeue();
        Apply(input);
        applied = true;
        tookKey = tookKey || input.kind == EntryKind::Keystroke;
        if (input.kind == EntryKind::Keystroke && WaitReadsKeys()) {
            break;
        }
        if (input.kind == EntryKind::Button ||
            (input.kind == EntryKind::PointerAt && query.kind == InputQueryKind::Place)) {
            break;
        }
    }
    return applied;
}

// askedAgain: the same query found nothing right before (rules 6 and 7).
bool TakeInFor(InputQuery query, bool mayWait, bool askedAgain) {
    if (query.kind == InputQueryKind::Key) {
        return mayWait || askedAgain ? TakeInUpToAKey(false) : false;
    }
    if (query.kind == InputQueryKind::KeyBeside) {
        return TakeInUpToAKey(true);
    }
    const bool changesAllowed = query.kind == InputQueryKind::ButtonCount || askedAgain;
    return TakeInForMouse(query, changesAllowed);
}

// Takes in and presents; true when either happened or the program has input to go on with.
bool TakeInAndPresent(InputQuery query, bool mayWait, bool askedAgain) {
    ActiveHost().pollInput();
    if (Input.closeRequested) {
        return true;
    }
    const bool applied = TakeInFor(query, mayWait, askedAgain);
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
    Input.waitsForKeystroke = query.kind == InputQueryKind::Key && mayWait;
    const bool keyPoll = query.kind == InputQueryKind::Key && !mayWait;
    const bool askedAgain = (query.kind == InputQueryKind::Place && Input.placeFoundNothing) ||
                            (keyPoll && Input.keyPollFoundNothing);
    if (query.kind != InputQueryKind::KeyBeside) {
        Input.placeFoundNothing = false;
    }
    Input.keyPollFoundNothing = false;
    NoteRead(query);
    if (HasAnswer(query)) {
        return;
    }
    const bool happened = TakeInAndPresent(query, mayWait, askedAgain);
    if (query.kind == InputQueryKind::Place) {
        Input.placeFoundNothing = !HasAnswer(query);
    }
    if (keyPoll) {
        Input.keyPollFoundNothing = !HasAnswer(query);
    }
    if (happened || !mayWait || HasAnswer(query) || AnswerWaitsForTheLoop()) {
        return;
    }
    MoveHostPointerWhereTheProgramLeftIt();
    ActiveHost().waitInput(MillisecondsUntilPresentDue());
    TakeInAndPresent(query, mayWait, askedAgain);
}

bool ProgramWaitsForKeystroke() {
    return Input.waitsForKeystroke;
}

bool ProgramReadsKeysBesideMouse() {
    return CurrentWaitReads(ReadBit({InputQueryKind::KeyBeside, 0}));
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
