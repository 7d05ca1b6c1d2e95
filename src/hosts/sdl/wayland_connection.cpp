/*
 * Ends the program with a message on standard error when the window's Wayland connection has
 * failed, and returns without effect for a null window, another window system or a healthy
 * connection.
 */
#include "wayland_connection.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The name libwayland connects to when WAYLAND_DISPLAY is not set.
const char* DisplayName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != '\0' ? name : "wayland-0";
}

} // namespace

void EndIfWaylandConnectionBroke(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND || info.info.wl.display == nullptr) {
        return;
    }
    const int error = wl_display_get_error(info.info.wl.display);
    if (error == 0) {
        return;
    }
    // Worded as Xlib words the loss of its server.
    const bool lost = error == EPIPE || error == ECONNRESET;
    // Pushes out buffered standard output first, so it comes before the error message.
    std::fflush(stdout);
    std::fprintf(stderr, "Wayland connection to %s broken (%s).\n", DisplayName(),
                 lost ? "explicit kill or compositor shutdown" : std::strerror(error));
    std::exit(EXIT_FAILURE);
}
