// The byte format of fuzz inputs: one opcode byte per step, then the step's operands. Bytes
// missing at the end of an input read as zero.
#include "input_script.h"

#include <cstring>

#include "hosts/headless_host.h"
#include "hosts/scan_codes.h"

namespace {

// Near coordinates run from -NearMargin up to span - NearMargin - 1: x from -16 to 335 and y from
// -16 to 215.
constexpr int NearSpanX = 352;
constexpr int NearSpanY = 232;
constexpr int NearMargin = 16;
constexpr uint8_t FarBit = 0x80;

struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

bool AtEnd(const ByteReader& in) {
    return in.pos >= in.size;
}

// Past the end it returns zero and leaves pos alone, so a step cut short still decodes: a near
// coordinate with no bytes left becomes 0 % 352 - 16 = -16.
uint8_t NextByte(ByteReader& in) {
    return AtEnd(in) ? 0 : in.data[in.pos++];
}

int NextCoordinate(ByteReader& in, bool far, int span) {
    if (!far) {
        const int value = NextByte(in) | NextByte(in) << 8;
        return value % span - NearMargin;
    }
    // Far coordinates take four bytes, low byte first, and can be any int; FF FF FF FF gives -1.
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(NextByte(in)) << (8 * i);
    }
    int value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::pair<int, int> NextPoint(ByteReader& in, bool far) {
    const int x = NextCoordinate(in, far, NearSpanX);
    const int y = NextCoordinate(in, far, NearSpanY);
    return {x, y};
}

// Must accept exactly the range the near form can decode to, or the encoder would write a point
// that reads back as another.
bool IsNear(int value, int span) {
    return value >= -NearMargin && value < span - NearMargin;
}

using Batches = std::vector<std::vector<HeadlessInput>>;

std::vector<HeadlessInput> Click(std::pair<int, int> at, int button) {
    return {MoveInput(at.first, at.second), PressInput(button), ReleaseInput(button)};
}

// One step's input, as the batches it is handed over in when it stands alone.
Batches DecodeStep(ByteReader& in, uint8_t op) {
    // Opcode layout: the low three bits are the kind, the next four are detail, and the top bit
    // picks far coordinates. Op packs the same layout, so the two must change together.
    const bool far = (op & FarBit) != 0;
    const int detail = (op >> 3) & 0x0F;
    const int button = 1 + detail % 3;
    switch (static_cast<InputKind>(op & 7)) {
    case InputKind::Move: {
        const auto [x, y] = NextPoint(in, far);
        return {{MoveInput(x, y)}};
    }
    case InputKind::Press:
        return {{PressInput(button)}};
    case InputKind::Release:
        return {{ReleaseInput(button)}};
    case InputKind::Click:
        return {Click(NextPoint(in, far), button)};
    case InputKind::Key: {
        const uint8_t charCode = NextByte(in);
        const uint8_t scanCode = NextByte(in);
        return {{KeyInput(charCode, scanCode)}};
    }
    case InputKind::Idle:
        // These are 1 to 16 empty batches, handed over one by one. Inside a joined batch they add
        // nothing, as there is no input in them to append.
        return Batches(static_cast<size_t>(1 + detail));
    case InputKind::Drag: {
        Batches batches;
        // Two to five points; detail 7 gives 2 + 7 % 4 = 5. The far bit applies to all of them.
        const int points = 2 + detail % 4;
        for (int i = 0; i < points; ++i) {
            const auto [x, y] = NextPoint(in, far);
            batches.push_back({MoveInput(x, y)});
            // The press shares the first point's batch, after its move, so the button goes down at
            // the start of the drag.
            if (i == 0) {
                batches.back().push_back(PressInput());
            }
        }
        batches.push_back({ReleaseInput()});
        return batches;
    }
    case InputKind::Close:
        return {{CloseInput()}};
    }
    return {};
}

// Idle has no coordinates, so its far bit is free to mark a batch header instead.
bool IsBatchOp(uint8_t op) {
    return static_cast<InputKind>(op & 7) == InputKind::Idle && (op & FarBit) != 0;
}

} // namespace

// Returns the number of opcodes read, counting batch headers and the steps inside them, and stops
// at MaxScriptSteps. Empty input scripts nothing and returns 0.
int ScriptFromBytes(const uint8_t* data, size_t size) {
    ByteReader in{data, size, 0};
    int steps = 0;
    while (!AtEnd(in) && steps < MaxScriptSteps) {
        const uint8_t op = NextByte(in);
        ++steps;
        if (!IsBatchOp(op)) {
            for (const std::vector<HeadlessInput>& batch : DecodeStep(in, op)) {
                ScriptBatch(batch);
            }
            continue;
        }
        // The next steps' input all at once, as a desktop hands over what arrived together.
        std::vector<HeadlessInput> together;
        for (int i = 0; i < 2 + ((op >> 3) & 0x0F) && !AtEnd(in) && steps < MaxScriptSteps; ++i) {
            const uint8_t inner = NextByte(in);
            ++steps;
            // A header inside a batch is not nested: it uses up one place in the count and adds no
            // input.
            if (IsBatchOp(inner)) {
                continue;
            }
            for (const std::vector<HeadlessInput>& batch : DecodeStep(in, inner)) {
                together.insert(together.end(), batch.begin(), batch.end());
            }
        }
        ScriptBatch(together);
    }
    return steps;
}

// Detail is cut to four bits, so callers must keep it within 0 to 15 for it to read back
// unchanged.
void InputEncoder::Op(InputKind kind, int detail, bool far) {
    bytes_.push_back(
        static_cast<uint8_t>(static_cast<int>(kind) | (detail & 0x0F) << 3 | (far ? FarBit : 0)));
}

void InputEncoder::Coordinates(int x, int y, bool far) {
    if (!far) {
        const int nearX = x + NearMargin;
        const int nearY = y + NearMargin;
        bytes_.insert(bytes_.end(),
                      {static_cast<uint8_t>(nearX & 0xFF), static_cast<uint8_t>(nearX >> 8),
                       static_cast<uint8_t>(nearY & 0xFF), static_cast<uint8_t>(nearY >> 8)});
        return;
    }
    for (const int value : {x, y}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
    }
}

void InputEncoder::Move(int x, int y) {
    // One far bit covers both coordinates, so a single one out of range makes both take four
    // bytes.
    const bool far = !IsNear(x, NearSpanX) || !IsNear(y, NearSpanY);
    Op(InputKind::Move, 0, far);
    Coordinates(x, y, far);
}

// Buttons 1 to 3 are stored as 0 to 2, and DecodeStep adds the one back.
void InputEncoder::Press(int button) {
    Op(InputKind::Press, button - 1);
}

void InputEncoder::Release(int button) {
    Op(InputKind::Release, button - 1);
}

void InputEncoder::Click(int x, int y, int button) {
    const bool far = !IsNear(x, NearSpanX) || !IsNear(y, NearSpanY);
    Op(InputKind::Click, button - 1, far);
    Coordinates(x, y, far);
}

void InputEncoder::Key(uint8_t charCode, uint8_t scanCode) {
    Op(InputKind::Key, 0);
    bytes_.push_back(charCode);
    bytes_.push_back(scanCode);
}

void InputEncoder::Text(const std::string& text) {
    for (const char ch : text) {
        // Going through uint8_t keeps characters above 127 from turning negative where char is
        // signed.
        const auto code = static_cast<uint8_t>(ch);
        Key(code, ScanCodeOfChar(code));
    }
}

// One opcode holds at most 16, so longer waits are split: 20 becomes 16 and then 4. Zero or less
// writes nothing.
void InputEncoder::Idle(int times) {
    for (; times > 0; times -= 16) {
        Op(InputKind::Idle, (times > 16 ? 16 : times) - 1);
    }
}

// Written as separate move, press and release steps, not as a Drag opcode, so the path can have
// any number of points and each picks near or far itself. A path of n points takes n + 2 steps,
// which matters when counting for Batch.
void InputEncoder::Drag(const std::vector<std::pair<int, int>>& points) {
    if (points.empty()) {
        return;
    }
    Move(points.front().first, points.front().second);
    Press();
    for (size_t i = 1; i < points.size(); ++i) {
        Move(points[i].first, points[i].second);
    }
    Release();
}

void InputEncoder::Close() {
    Op(InputKind::Close, 0);
}

// Joins the input of the next steps written after it. The count must be 2 to 17: 5 is stored as 3,
// and ScriptFromBytes adds 2 back.
void InputEncoder::Batch(int steps) {
    Op(InputKind::Idle, steps - 2, true);
}
