// Host input on its way into the emulated machine: a queue in arrival order, taken in by the
// kit's input queries one button change at a time. Pointer moves that follow one another are
// merged, since only the last place matters; a full queue drops what arrives, as a real one
// would, but a request to close is never lost.
#include "kit/input.h"

#include <array>

#include "kit/display_closed.h"
#include "kit/host.h"
#include "kit/keyboard.h"
#include "kit/mouse.h"
#include "kit/present.h"

namespace {

enum class InputKind : uint8_t { PointerAt, Button, Keystroke };

struct QueuedInput {
    InputKind kind;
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
    bool closeRequested = false;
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

// Applies queued input in order up to and including the first button change.
bool ApplyQueuedInput() {
    bool applied = false;
    while (Input.count > 0) {
        const QueuedInput input = Input.queue[Input.head];
        Input.head = (Input.head + 1) % QueueCapacity;
        --Input.count;
        applied = true;
        switch (input.kind) {
        case InputKind::PointerAt:
            MouseApplyPointerAt(input.x, input.y);
            break;
        case InputKind::Keystroke:
            KeyboardStore(input.charCode, input.scanCode);
            break;
        case InputKind::Button:
            MouseApplyButton(input.button, input.down);
            return true;
        }
    }
    return applied;
}

void ThrowIfClosed() {
    if (Input.closeRequested) {
        throw DisplayClosed{};
    }
}

} // namespace

void HostPointerAt(int x, int y) {
    QueuedInput* newest = NewestQueued();
    if (newest != nullptr && newest->kind == InputKind::PointerAt) {
        newest->x = x;
        newest->y = y;
        return;
    }
    Enqueue({InputKind::PointerAt, false, 0, 0, 0, x, y});
}

void HostButton(int button, bool down) {
    if (button < 1 || button > 255) {
        return;
    }
    Enqueue({InputKind::Button, down, static_cast<uint8_t>(button), 0, 0, 0, 0});
}

void HostKeystroke(uint8_t charCode, uint8_t scanCode) {
    Enqueue({InputKind::Keystroke, false, 0, charCode, scanCode, 0, 0});
}

void HostClose() {
    Input.closeRequested = true;
}

bool TakeInInput() {
    ThrowIfClosed();
    ActiveHost().pollInput();
    ThrowIfClosed();
    const bool applied = ApplyQueuedInput();
    const bool presented = PresentIfDue();
    return applied || presented;
}

void WaitForInput() {
    ActiveHost().waitInput(MillisecondsUntilPresentDue());
    ThrowIfClosed();
    ApplyQueuedInput();
    PresentIfDue();
}

void ResetInput() {
    Input = InputState{};
}
