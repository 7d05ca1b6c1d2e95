// Why the window host found no display, in words a user can act on: the environment names no
// display at all, or names one that cannot be reached, or SDL_VIDEODRIVER picked a driver that
// shows nothing.
#pragma once

#include <string>

// The variables that choose a display; an unset or empty one is nullptr.
struct DisplayEnvironment {
    const char* display;        // DISPLAY
    const char* waylandDisplay; // WAYLAND_DISPLAY
    const char* videoDriver;    // SDL_VIDEODRIVER
};

DisplayEnvironment CurrentDisplayEnvironment();

// noWindowDriver: the driver SDL started that shows nothing, or nullptr when SDL did not start;
// sdlError: what SDL said, if anything.
std::string NoDisplayReason(const DisplayEnvironment& environment, const char* noWindowDriver,
                            const std::string& sdlError);
