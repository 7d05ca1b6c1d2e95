/*
 * Keeps a list of the compositor's outputs with a scale for each, and the globals needed to show
 * the window's buffers. Registry events add and remove outputs, the events of an output fill in
 * its fields, and a done event makes the scale from them, so that a change is not used half told.
 * StartWaylandOutputs gathers this on a queue of its own in two round trips, then moves the
 * objects whose events matter later to the default queue. All of it shares the Outputs state, and
 * the getters give null until a start has bound something.
 */
#include "wayland_outputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hosts/output_scale.h"
#include <viewporter-client-protocol.h>
#include <xdg-output-unstable-v1-client-protocol.h>

namespace {

// What the compositor told of one output, and the scale made of it.
struct Output {
    uint32_t name = 0; // the registry's
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    int modeW = 0, modeH = 0;
    bool turned = false; // rotated a quarter turn: its mode is laid out the other way round
    int logicalW = 0, logicalH = 0;
    // Stays 1 when the output never sends a scale, as one bound at version 1 does not.
    int wholeScale = 1;
    std::string description;
    double scale = 1;
};

struct OutputsState {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr; // the host's own, while it asks
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    wp_viewporter* viewporter = nullptr;
    zxdg_output_manager_v1* xdgOutputs = nullptr;
    // Held by pointer, because the listeners keep each Output's address, and a growing vector
    // would move the objects themselves.
    std::vector<std::unique_ptr<Output>> outputs;
    // Zero until the first use registers a type.
    Uint32 changedEvent = 0;
};

OutputsState Outputs;

Uint32 ChangedEvent() {
    if (Outputs.changedEvent == 0) {
        Outputs.changedEvent = SDL_RegisterEvents(1);
    }
    return Outputs.changedEvent;
}

// Brings the mode into the orientation of the logical size before the two are compared: a mode of
// 3840 by 2160 on a turned output counts as 2160 by 3840. The event is posted only when the scale
// differs from the one kept, so a done that told of something else stays quiet.
void Rescale(Output& output) {
    const int deviceW = output.turned ? output.modeH : output.modeW;
    const int deviceH = output.turned ? output.modeW : output.modeH;
    const double scale =
        OutputScaleOf(deviceW, deviceH, output.logicalW, output.logicalH, output.wholeScale);
    if (scale != output.scale) {
        output.scale = scale;
        SDL_Event event{};
        event.type = ChangedEvent();
        SDL_PushEvent(&event);
    }
}

void Geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
              const char*, int32_t transform) {
    // The transforms with a quarter turn are 1, 3, 5 and 7, flipped or not, and share the lowest
    // bit, which is WL_OUTPUT_TRANSFORM_90; a half turn is 2 and leaves the mode as it is.
    static_cast<Output*>(data)->turned = (transform & WL_OUTPUT_TRANSFORM_90) != 0;
}

void Mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    // An output may list modes it is not using; those are passed over.
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        static_cast<Output*>(data)->modeW = width;
        static_cast<Output*>(data)->modeH = height;
    }
}

void Done(void* data, wl_output*) {
    Rescale(*static_cast<Output*>(data));
}

void Scale(void* data, wl_output*, int32_t factor) {
    static_cast<Output*>(data)->wholeScale = factor;
}

// Has to exist although it does nothing: libwayland ends the program when an event arrives whose
// handler is null.
void Name(void*, wl_output*, const char*) {}

void Description(void* data, wl_output*, const char* description) {
    static_cast<Output*>(data)->description = description;
}

const wl_output_listener OutputListener = {Geometry, Mode, Done, Scale, Name, Description};

void LogicalPosition(void*, zxdg_output_v1*, int32_t, int32_t) {}

void LogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
    static_cast<Output*>(data)->logicalW = width;
    static_cast<Output*>(data)->logicalH = height;
}

// From version 3 on the output's own done ends a change instead.
void XdgDone(void* data, zxdg_output_v1*) {
    Rescale(*static_cast<Output*>(data));
}

void XdgName(void*, zxdg_output_v1*, const char*) {}

// Fills the same field as the output's own description event, so the match by name also works
// where only one of the two is sent.
void XdgDescription(void* data, zxdg_output_v1*, const char* description) {
    static_cast<Output*>(data)->description = description;
}

const zxdg_output_v1_listener XdgOutputListener = {LogicalPosition, LogicalSize, XdgDone, XdgName,
                                                   XdgDescription};

// Does nothing without the manager or for an output already followed. It is therefore called both
// when an output appears and after the first round trip, which catches outputs announced before
// the manager.
void FollowLogicalSize(Output& output) {
    if (Outputs.xdgOutputs != nullptr && output.xdgOutput == nullptr) {
        output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(Outputs.xdgOutputs, output.output);
        zxdg_output_v1_add_listener(output.xdgOutput, &XdgOutputListener, &output);
    }
}

void DestroyOutput(Output& output) {
    if (output.xdgOutput != nullptr) {
        zxdg_output_v1_destroy(output.xdgOutput);
    }
    // The release request, which tells the compositor that the output is no longer used, exists
    // only from a certain version on; an older object can only be dropped on this side.
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(output.output)) >=
        WL_OUTPUT_RELEASE_SINCE_VERSION) {
        wl_output_release(output.output);
    } else {
        wl_output_destroy(output.output);
    }
}

void GlobalAdded(void*, wl_registry* registry, uint32_t name, const char* interface,
                 uint32_t version) {
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<Output>();
        output->name = name;
        // Binding above the offered version is a protocol error, and above 4 there could be events
        // OutputListener has no handler for: an offer of 2 is bound at 2, one of 5 at 4.
        output->output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
        wl_output_add_listener(output->output, &OutputListener, output.get());
        FollowLogicalSize(*output);
        Outputs.outputs.push_back(std::move(output));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        Outputs.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
        Outputs.viewporter = static_cast<wp_viewporter*>(
            wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        Outputs.xdgOutputs = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3u)));
    }
}

void GlobalRemoved(void*, wl_registry*, uint32_t name) {
    auto& outputs = Outputs.outputs;
    // The name may belong to a global of another kind, which is then not found here and ignored.
    const auto gone = std::find_if(outputs.begin(), outputs.end(),
                                   [name](const auto& output) { return output->name == name; });
    if (gone != outputs.end()) {
        // The proxies go before the Output is freed, since their listeners point to it.
        DestroyOutput(**gone);
        outputs.erase(gone);
    }
}

const wl_registry_listener RegistryListener = {GlobalAdded, GlobalRemoved};

void OnSdlsQueue(void* proxy) {
    if (proxy != nullptr) {
        // A null queue stands for the display's default queue, the one SDL dispatches.
        wl_proxy_set_queue(static_cast<wl_proxy*>(proxy), nullptr);
    }
}

} // namespace

bool StartWaylandOutputs(wl_display* display) {
    StopWaylandOutputs();
    Outputs.display = display;
    Outputs.queue = wl_display_create_queue(display);
    // Objects inherit the queue of the one that made them. The wrapper puts the registry on the
    // host's queue from its birth, and through it all that is bound, without moving the display
    // that SDL uses too.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), Outputs.queue);
    Outputs.registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(Outputs.registry, &RegistryListener, nullptr);
    // The globals, then the outputs' first state and their logical sizes.
    wl_display_roundtrip_queue(display, Outputs.queue);
    for (const auto& output : Outputs.outputs) {
        FollowLogicalSize(*output);
    }
    wl_display_roundtrip_queue(display, Outputs.queue);
    // From now on SDL's wait dispatches what the outputs tell; shared memory stays on the
    // host's queue, and so do the buffers made from it.
    OnSdlsQueue(Outputs.registry);
    OnSdlsQueue(Outputs.xdgOutputs);
    for (const auto& output : Outputs.outputs) {
        OnSdlsQueue(output->output);
        OnSdlsQueue(output->xdgOutput);
    }
    // On false, whatever was bound stays until StopWaylandOutputs is called.
    return Outputs.shm != nullptr && Outputs.viewporter != nullptr;
}

void StopWaylandOutputs() {
    for (const auto& output : Outputs.outputs) {
        DestroyOutput(*output);
    }
    Outputs.outputs.clear();
    if (Outputs.xdgOutputs != nullptr) {
        zxdg_output_manager_v1_destroy(Outputs.xdgOutputs);
    }
    if (Outputs.viewporter != nullptr) {
        wp_viewporter_destroy(Outputs.viewporter);
    }
    if (Outputs.shm != nullptr) {
        wl_shm_destroy(Outputs.shm);
    }
    if (Outputs.registry != nullptr) {
        wl_registry_destroy(Outputs.registry);
    }
    if (Outputs.queue != nullptr) {
        // Comes after the proxies, as shared memory is still on this queue. Buffers made from it
        // have to be destroyed before this function is called.
        wl_event_queue_destroy(Outputs.queue);
    }
    // The event type outlives a restart: SDL does not take registered types back, and a new one
    // each time would not match what a caller has already read.
    const Uint32 changedEvent = Outputs.changedEvent;
    Outputs = OutputsState{};
    Outputs.changedEvent = changedEvent;
}

wl_shm* WaylandShm() {
    return Outputs.shm;
}

wp_viewporter* WaylandViewporter() {
    return Outputs.viewporter;
}

wl_event_queue* WaylandHostQueue() {
    return Outputs.queue;
}

double WaylandWindowScale(SDL_Window* window) {
    // SDL gives null for a window it finds on no display; the loop then matches nothing and only
    // gathers the largest scale.
    const char* shown = SDL_GetDisplayName(SDL_GetWindowDisplayIndex(window));
    double largest = 0;
    for (const auto& output : Outputs.outputs) {
        if (shown != nullptr && output->description == shown) {
            return output->scale;
        }
        largest = std::max(largest, output->scale);
    }
    // With no outputs known the window counts as unscaled.
    return largest > 0 ? largest : 1;
}

Uint32 OutputScaleChangedEvent() {
    return ChangedEvent();
}
