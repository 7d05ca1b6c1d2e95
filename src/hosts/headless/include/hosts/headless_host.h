// A host without a screen, for tests and for tools that render screens. The display is memory;
// whether the graphics mode and a pointing device exist is the test's to set; input comes from a
// script of batches, one batch handed over each time the kit waits for input. When the kit waits
// after the script has run out, HeadlessScriptEnded is thrown, so no test can hang.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "machine/ega_video.h"
#include "machine/frame_changes.h"

struct HeadlessScriptEnded {};

struct HeadlessConfig {
    bool canShowGraphics = true;
    bool hasPointingDevice = true;
    bool keepFrames = true;     // keep every presented frame for inspection
    bool canOpenDisplay = true; // false: the display fails to open although graphics can be shown
};

// Installs the headless host with an empty script. The machine is left as it is: a caller that
// wants power-on resets the kit first.
void UseHeadlessHost(const HeadlessConfig& config = {});

// One step of host input, for a batch handed over at once.
struct HeadlessInput {
    enum class Kind : uint8_t { Move, Press, Release, Key, ShiftFlags, Close } kind;
    int x = 0;
    int y = 0;
    int button = 1;
    uint8_t charCode = 0;
    uint8_t scanCode = 0;
    uint8_t shiftFlags = 0;
};
HeadlessInput MoveInput(int x, int y);
HeadlessInput PressInput(int button = 1);
HeadlessInput ReleaseInput(int button = 1);
// A keystroke; the scan code of the character's US key unless given.
HeadlessInput KeyInput(uint8_t charCode, int scanCode = -1);
// The modifiers held from now on, as BIOS shift-flag bits (machine/bios_keyboard.h).
HeadlessInput ShiftFlagsInput(uint8_t flags);
// The user closes the display.
HeadlessInput CloseInput();

// Script steps, each its own batch unless said otherwise.
// The steps handed over together, in order, as a desktop delivers what arrived at once.
void ScriptBatch(const std::vector<HeadlessInput>& inputs);
void ScriptMove(int x, int y);
void ScriptPress(int button = 1);
void ScriptRelease(int button = 1);
// Move, press and release handed over together in one batch: a quick click.
void ScriptClick(int x, int y, int button = 1);
// Press at (x, y), moves through the points, release at the last one; each its own batch.
void ScriptDrag(const std::vector<std::pair<int, int>>& points, int button = 1);
void ScriptKey(uint8_t charCode, uint8_t scanCode = 0);
// A keystroke typed with the modifiers held, in one batch: they go down, the key, they go up.
void ScriptKeyWith(uint8_t shiftFlags, uint8_t charCode, uint8_t scanCode = 0);
// Each character as a keystroke with its US scan code.
void ScriptText(std::string_view text);
// Batches with nothing in them: the kit finds no input that many times.
void ScriptIdle(int times = 1);
void ScriptCloseDisplay();
int ScriptBatchesLeft();
// Runs hook each time the kit waits for input, before the next batch is handed over; what the
// hook scripts is handed over as if it had been there all along.
void WhenKitWaits(std::function<void()> hook);

bool HeadlessDisplayOpen();
int HeadlessDisplayOpenCount();
const std::vector<Frame>& HeadlessFrames();
// What each kept frame's present said had changed since the one before.
const std::vector<FrameChanges>& HeadlessFrameChanges();
int HeadlessPresentCount();
// Every place the host's pointer was moved to by the machine, in order.
const std::vector<std::pair<int, int>>& HeadlessPointerMoves();
// The frame with the pointer composed over it as it stands now: what the next present shows.
Frame HeadlessVisibleFrame();
