// The states of the running editor that the golden pictures show: each a scripted session of the
// whole program on the headless host, and the frame of it that was presented to the user.
#pragma once

#include <span>
#include <string>

#include "machine/ega_video.h"

struct GoldenScene {
    const char* name; // the picture is tests/golden/<name>.png
    // Scripts the user's input and sets up what else the session needs, on a fresh headless host.
    void (*prepare)();
    bool opensArrow; // started with the README's ARROW.C opened
    bool firstFrame; // the first frame presented, else the last one before the script ran out
};

std::span<const GoldenScene> GoldenScenes();

// Runs the editor through the scene; false with the reason when the session did not reach the
// state (the editor ended, nothing was presented, the opened file could not be read).
bool RenderGoldenScene(const GoldenScene& scene, Frame& shown, std::string& error);
