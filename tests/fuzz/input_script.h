// Turns arbitrary bytes into a script of headless host input, and sessions back into bytes.
// Every byte string decodes to some script, so a fuzzer can hand over anything; the encoder
// writes the seed sessions in the same format.
//
// Each step starts with one opcode byte; its low three bits pick the kind, the high bits its
// details. Coordinates are two bytes near the screen (up to 16 pixels beyond each edge) or,
// when bit 7 of the opcode is set, four bytes taken as any int, far outside and negative. An
// Idle step with bit 7 set is a batch: the input of the next 2 to 17 steps is handed over at
// once, as a desktop delivers a double click or a burst of keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class InputKind : uint8_t { Move, Press, Release, Click, Key, Idle, Drag, Close };

// At most this many steps are scripted from one input, so a run stays short.
constexpr int MaxScriptSteps = 4000;

// Queues the script for the bytes on the headless host in use; returns the steps queued.
int ScriptFromBytes(const uint8_t* data, size_t size);

// Builds inputs that decode to a chosen session.
class InputEncoder {
  public:
    void Move(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    void Key(uint8_t charCode, uint8_t scanCode);
    // Each character with its US scan code.
    void Text(const std::string& text);
    void Idle(int times);
    // Press at the first point, moves through the rest, release at the last; button 1.
    void Drag(const std::vector<std::pair<int, int>>& points);
    void Close();
    // The next steps (2 to 17) handed over as one batch.
    void Batch(int steps);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

  private:
    void Op(InputKind kind, int detail, bool far = false);
    void Coordinates(int x, int y, bool far);
    std::vector<uint8_t> bytes_;
};
