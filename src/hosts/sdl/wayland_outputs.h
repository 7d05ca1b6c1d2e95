// The Wayland outputs as the host sees them beside SDL, on SDL's connection: each output's scale
// as the compositor applies it (hosts/output_scale.h), followed as it changes. SDL 2.26 reads an
// output's scale once and rounds a fractional one to what the output's logical size gives, so
// its window stays at the scale it was made with. The host's own objects live on a queue of their
// own while it asks for them, then on SDL's, so that SDL's wait dispatches their events; a change
// of scale posts the event OutputScaleChangedEvent gives.
#pragma once

#include <SDL.h>

struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wp_viewporter;

// Binds the outputs, shared memory and the viewporter on the display; false when the compositor
// lacks shared memory or the viewporter.
bool StartWaylandOutputs(wl_display* display);
void StopWaylandOutputs();
wl_shm* WaylandShm();
wp_viewporter* WaylandViewporter();
// The host's own queue, which the objects made from WaylandShm() are on.
wl_event_queue* WaylandHostQueue();
// The scale of the output SDL has the window on (its display's name is the output's
// description); without a match the largest of all, which keeps the picture sharp where it
// spans outputs.
double WaylandWindowScale(SDL_Window* window);
// The SDL event type posted when an output's scale changed.
Uint32 OutputScaleChangedEvent();
