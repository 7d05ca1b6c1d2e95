// A host whose display is memory and whose user is a script. Each time the kit waits for input
// the next batch of the script is handed over; running out of script while the kit waits ends
// the run with HeadlessScriptEnded. Every presented frame can be kept for inspection.
#include "hosts/headless_host.h"

#include <deque>
#include <functional>
#include <utility>

#include "hosts/scan_codes.h"
#include "machine/host.h"
#include "machine/presentation.h"

namespace {

using StepKind = HeadlessInput::Kind;
using Batch = std::vector<HeadlessInput>;

// One object holds both what the script still has to give and what the run has recorded, so
// assigning a fresh one resets everything.
struct HeadlessState {
    HeadlessConfig config;
    std::deque<Batch> script;
    bool displayOpen = false;
    int displayOpenCount = 0;
    std::vector<Frame> frames;
    std::vector<FrameChanges> changes;
    int presentCount = 0;
    Frame lastPresented{};
    std::vector<std::pair<int, int>> pointerMoves;
    std::function<void()> kitWaits;
};

HeadlessState Headless;

bool CanShowGraphics() {
    return Headless.config.canShowGraphics;
}
bool HasPointingDevice() {
    return Headless.config.hasPointingDevice;
}

// A refused opening changes nothing, so the count is of successful openings only; closing does not
// lower it.
bool OpenDisplay() {
    if (!Headless.config.canOpenDisplay) {
        return false;
    }
    Headless.displayOpen = true;
    ++Headless.displayOpenCount;
    return true;
}

void CloseDisplay() {
    Headless.displayOpen = false;
}

// Frames and changes are appended together, so the same index in both lists belongs to the same
// present. The count goes up even when frames are not kept.
void Present(const Frame& visible, const FrameChanges& changed) {
    ++Headless.presentCount;
    Headless.lastPresented = visible;
    if (Headless.config.keepFrames) {
        Headless.frames.push_back(visible);
        Headless.changes.push_back(changed);
    }
}

// Empty because the script advances only in WaitInput: polling never uses up a batch.
void PollInput() {}

void HandOver(const HeadlessInput& step) {
    switch (step.kind) {
    case StepKind::Move:
        HostPointerAt(step.x, step.y);
        break;
    case StepKind::Press:
        HostButton(step.button, true);
        break;
    case StepKind::Release:
        HostButton(step.button, false);
        break;
    case StepKind::Key:
        HostKeystroke(step.charCode, step.scanCode);
        break;
    case StepKind::ShiftFlags:
        HostShiftFlags(step.shiftFlags);
        break;
    case StepKind::Close:
        HostClose();
        break;
    }
}

// The hook runs before the check for an empty script, so a batch it adds can still keep the run
// going. The argument is ignored: no time passes here, and an empty batch simply returns with no
// input.
void WaitInput(int) {
    if (Headless.kitWaits) {
        Headless.kitWaits();
    }
    if (Headless.script.empty()) {
        throw HeadlessScriptEnded{};
    }
    // The batch leaves the queue before its steps are handed over, so a step that leads to another
    // wait or adds to the script cannot replay or disturb it.
    const Batch batch = std::move(Headless.script.front());
    Headless.script.pop_front();
    for (const HeadlessInput& step : batch) {
        HandOver(step);
    }
}

// The move is only recorded, not reported back through HostPointerAt.
void MovePointer(int16_t x, int16_t y) {
    Headless.pointerMoves.emplace_back(x, y);
}

// The entries are matched by position, and several have the same signature, so swapping two of
// those would still compile.
constexpr Host HeadlessHost = {
    CanShowGraphics, HasPointingDevice, OpenDisplay, CloseDisplay, Present, PollInput,
    WaitInput,       MovePointer,       0,           nullptr};

void AddBatch(Batch batch) {
    Headless.script.push_back(std::move(batch));
}

} // namespace

HeadlessInput MoveInput(int x, int y) {
    return {.kind = StepKind::Move, .x = x, .y = y};
}

HeadlessInput PressInput(int button) {
    return {.kind = StepKind::Press, .button = button};
}

HeadlessInput ReleaseInput(int button) {
    return {.kind = StepKind::Release, .button = button};
}

// Only a negative scan code asks for the lookup; an explicit 0 stays 0. KeyInput(13) gets scan
// code 0, since 13 is outside the printable range 32 to 126.
HeadlessInput KeyInput(uint8_t charCode, int scanCode) {
    const uint8_t scan = scanCode >= 0 ? static_cast<uint8_t>(scanCode) : ScanCodeOfChar(charCode);
    return {.kind = StepKind::Key, .charCode = charCode, .scanCode = scan};
}

HeadlessInput ShiftFlagsInput(uint8_t flags) {
    return {.kind = StepKind::ShiftFlags, .shiftFlags = flags};
}

HeadlessInput CloseInput() {
    return {.kind = StepKind::Close};
}

void ScriptBatch(const std::vector<HeadlessInput>& inputs) {
    AddBatch(inputs);
}

// Script, recordings and hook from an earlier run are all dropped, so script steps and
// WhenKitWaits must come after this call.
void UseHeadlessHost(const HeadlessConfig& config) {
    Headless = HeadlessState{};
    Headless.config = config;
    UseHost(HeadlessHost);
}

void WhenKitWaits(std::function<void()> hook) {
    Headless.kitWaits = std::move(hook);
}

void ScriptMove(int x, int y) {
    AddBatch({MoveInput(x, y)});
}

void ScriptPress(int button) {
    AddBatch({PressInput(button)});
}

void ScriptRelease(int button) {
    AddBatch({ReleaseInput(button)});
}

void ScriptClick(int x, int y, int button) {
    AddBatch({MoveInput(x, y), PressInput(button), ReleaseInput(button)});
}

// The first move and the press share a batch, so three points make four batches: move with press,
// two moves, release. A single point makes two, and no points make none.
void ScriptDrag(const std::vector<std::pair<int, int>>& points, int button) {
    if (points.empty()) {
        return;
    }
    AddBatch({MoveInput(points.front().first, points.front().second), PressInput(button)});
    for (size_t i = 1; i < points.size(); ++i) {
        ScriptMove(points[i].first, points[i].second);
    }
    ScriptRelease(button);
}

void ScriptKey(uint8_t charCode, uint8_t scanCode) {
    AddBatch({KeyInput(charCode, scanCode)});
}

// The flags end at 0 whatever an earlier ShiftFlagsInput had set.
void ScriptKeyWith(uint8_t shiftFlags, uint8_t charCode, uint8_t scanCode) {
    AddBatch({ShiftFlagsInput(shiftFlags), KeyInput(charCode, scanCode), ShiftFlagsInput(0)});
}

// Works byte by byte without decoding UTF-8. A newline goes out as character 10 with scan code 0,
// not as the Enter key.
void ScriptText(std::string_view text) {
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        ScriptKey(code, ScanCodeOfChar(code));
    }
}

void ScriptIdle(int times) {
    for (int i = 0; i < times; ++i) {
        AddBatch({});
    }
}

void ScriptCloseDisplay() {
    AddBatch({CloseInput()});
}

// A batch being handed over is no longer counted.
int ScriptBatchesLeft() {
    return static_cast<int>(Headless.script.size());
}

bool HeadlessDisplayOpen() {
    return Headless.displayOpen;
}

int HeadlessDisplayOpenCount() {
    return Headless.displayOpenCount;
}

// Refers to the live list, which grows with later presents and is emptied by UseHeadlessHost.
const std::vector<Frame>& HeadlessFrames() {
    return Headless.frames;
}

const std::vector<FrameChanges>& HeadlessFrameChanges() {
    return Headless.changes;
}

int HeadlessPresentCount() {
    return Headless.presentCount;
}

const std::vector<std::pair<int, int>>& HeadlessPointerMoves() {
    return Headless.pointerMoves;
}

// Composed afresh on each call, so it works without any present and with keepFrames off.
Frame HeadlessVisibleFrame() {
    Frame frame{};
    ComposeVisibleFrame(frame);
    return frame;
}
