// The window host's explanation when no window can open.
#include "hosts/no_display_reason.h"

#include <cstdlib>

namespace {

// The text belongs to the environment, not to the caller: the pointer is good only until that
// variable is changed.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string Quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

// When SDL said nothing the text stands alone, without empty brackets after it.
std::string WithSdlError(const std::string& text, const std::string& sdlError) {
    return sdlError.empty() ? text : text + " (SDL: " + sdlError + ")";
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("SDL_VIDEODRIVER")};
}

std::string NoDisplayReason(const DisplayEnvironment& environment, const char* noWindowDriver,
                            const std::string& sdlError) {
    // A driver picked by name is SDL's only choice, so this is tested first and the display
    // variables are then not mentioned.
    if (environment.videoDriver != nullptr) {
        const std::string named = std::string("SDL_VIDEODRIVER=") + environment.videoDriver;
        if (noWindowDriver != nullptr) {
            return named + " opens no window: SDL's " + Quoted(noWindowDriver) +
                   " driver shows nothing";
        }
        return WithSdlError(named + " opens no window", sdlError);
    }
    if (environment.display == nullptr && environment.waylandDisplay == nullptr) {
        return "DISPLAY is not set (nor WAYLAND_DISPLAY): there is no desktop to open the window "
               "on; start the editor in a desktop session, or over ssh -X";
    }
    // At least one of the two displays is named from here on, so the sentence always gets a
    // subject.
    std::string named;
    if (environment.display != nullptr) {
        named = "the X display " + Quoted(environment.display) + " named by DISPLAY";
    }
    if (environment.waylandDisplay != nullptr) {
        // The joining word comes only after an X display: ":0" and "wayland-0" give both names
        // with " and " between them, "wayland-0" alone starts the sentence.
        named += std::string(named.empty() ? "" : " and ") + "the Wayland display " +
                 Quoted(environment.waylandDisplay) + " named by WAYLAND_DISPLAY";
    }
    return WithSdlError(named + " cannot be reached", sdlError);
}
