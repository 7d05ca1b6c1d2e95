// A host whose display is memory and whose user is a script. Each time the kit waits for input
// the next batch of the script is handed over; running out of script while the kit waits ends
// the run with HeadlessScriptEnded. Every presented frame can be kept for inspection.
#include "kit/host_headless.h"

#include <deque>

#include "kit/host.h"
#include "kit/kit.h"
#include "kit/present.h"
#include "kit/scan_codes.h"

namespace {

enum class StepKind : uint8_t { Move, Press, Release, Key, Close };

// One flat record for all kinds: HandOver reads just the fields that belong to the kind, and the
// rest stay zero.
struct ScriptStep {
    StepKind kind;
    int x;
    int y;
    int button;
    uint8_t charCode;
    uint8_t scanCode;
};

using Batch = std::vector<ScriptStep>;

struct HeadlessState {
    HeadlessConfig config;
    std::deque<Batch> script;
    bool displayOpen = false;
    int displayOpenCount = 0;
    std::vector<Frame> frames;
    int presentCount = 0;
    Frame lastPresented{};
};

HeadlessState Headless;

bool CanShowGraphics() {
    return Headless.config.canShowGraphics;
}
bool HasPointingDevice() {
    return Headless.config.hasPointingDevice;
}

void OpenDisplay() {
    Headless.displayOpen = true;
    ++Headless.displayOpenCount;
}

void CloseDisplay() {
    Headless.displayOpen = false;
}

void Present(const Frame& visible) {
    // Counts every presentation, while frames grows only with keepFrames set, so the two can
    // differ.
    ++Headless.presentCount;
    Headless.lastPresented = visible;
    if (Headless.config.keepFrames) {
        Headless.frames.push_back(visible);
    }
}

// Polling hands over nothing, so the script advances only when the kit waits.
void PollInput() {}

void HandOver(const ScriptStep& step) {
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
    case StepKind::Close:
        HostClose();
        break;
    }
}

// The timeout is ignored: a wait returns at once with the next batch, which makes runs independent
// of real time. An empty batch is a wait that brought no input.
void WaitInput(int) {
    if (Headless.script.empty()) {
        throw HeadlessScriptEnded{};
    }
    // Taken off the queue before its steps run, so the loop works on its own copy and
    // ScriptBatchesLeft no longer counts it.
    const Batch batch = std::move(Headless.script.front());
    Headless.script.pop_front();
    for (const ScriptStep& step : batch) {
        HandOver(step);
    }
}

void MovePointer(int16_t, int16_t) {}

// Filled by position, in the order the SDL host uses too; the last value is the frame interval in
// milliseconds.
constexpr Host HeadlessHost = {CanShowGraphics, HasPointingDevice, OpenDisplay,
                               CloseDisplay,    Present,           PollInput,
                               WaitInput,       MovePointer,       0};

void AddBatch(Batch batch) {
    Headless.script.push_back(std::move(batch));
}

ScriptStep Step(StepKind kind) {
    return {kind, 0, 0, 0, 0, 0};
}

ScriptStep MoveStep(int x, int y) {
    ScriptStep step = Step(StepKind::Move);
    step.x = x;
    step.y = y;
    return step;
}

ScriptStep ButtonStep(StepKind kind, int button) {
    ScriptStep step = Step(kind);
    step.button = button;
    return step;
}

} // namespace

// Call this before any Script function, because it discards the queued script along with the old
// counts and frames.
void UseHeadlessHost(const HeadlessConfig& config) {
    ResetKit();
    Headless = HeadlessState{};
    Headless.config = config;
    UseHost(HeadlessHost);
}

void ScriptMove(int x, int y) {
    AddBatch({MoveStep(x, y)});
}

void ScriptPress(int button) {
    AddBatch({ButtonStep(StepKind::Press, button)});
}

void ScriptRelease(int button) {
    AddBatch({ButtonStep(StepKind::Release, button)});
}

// All three steps share a batch, so one wait delivers the whole click. Separate ScriptMove,
// ScriptPress and ScriptRelease calls would take three waits.
void ScriptClick(int x, int y, int button) {
    AddBatch({MoveStep(x, y), ButtonStep(StepKind::Press, button),
              ButtonStep(StepKind::Release, button)});
}

// Uses one wait more than there are points: three points give move with press, move, move,
// release. A single point gives a press and a release in separate waits.
void ScriptDrag(const std::vector<std::pair<int, int>>& points, int button) {
    if (points.empty()) {
        return;
    }
    AddBatch({MoveStep(points.front().first, points.front().second),
              ButtonStep(StepKind::Press, button)});
    for (size_t i = 1; i < points.size(); ++i) {
        ScriptMove(points[i].first, points[i].second);
    }
    ScriptRelease(button);
}

void ScriptKey(uint8_t charCode, uint8_t scanCode) {
    ScriptStep step = Step(StepKind::Key);
    step.charCode = charCode;
    step.scanCode = scanCode;
    AddBatch({step});
}

void ScriptText(std::string_view text) {
    // One batch per character, so \"abc\" takes three waits.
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
    AddBatch({Step(StepKind::Close)});
}

int ScriptBatchesLeft() {
    return static_cast<int>(Headless.script.size());
}

bool HeadlessDisplayOpen() {
    return Headless.displayOpen;
}

int HeadlessDisplayOpenCount() {
    return Headless.displayOpenCount;
}

// The reference follows the live list: later presentations extend it and UseHeadlessHost empties
// it.
const std::vector<Frame>& HeadlessFrames() {
    return Headless.frames;
}

int HeadlessPresentCount() {
    return Headless.presentCount;
}

// Composed at the moment of the call, so it can show drawing that has not been presented yet.
Frame HeadlessVisibleFrame() {
    Frame frame{};
    ComposeVisibleFrame(frame);
    return frame;
}
