/*
 * Shows the window from a small set of shared memory buffers that take turns. For a frame,
 * WaylandSurfaceSize settles the size and drops buffers of another one, NextWaylandPixels finds a
 * free buffer and copies in what it missed, and ShowWaylandPixels marks the changes stale in the
 * others and commits. The compositor's releases arrive on the host's queue and are dispatched when
 * a free buffer is sought. The calls share the Surface state, which StartWaylandSurface has to
 * fill first.
 */
#include "wayland_surface.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "hosts/output_scale.h"
#include "wayland_outputs.h"
#include <viewporter-client-protocol.h>

namespace {

// A buffer waits for the compositor to release it before it is written again; what was shown
// through the others since it was shown last is copied into it first.
struct Buffer {
    wl_buffer* buffer = nullptr;
    uint32_t* pixels = nullptr;
    size_t bytes = 0;
    // Set when the buffer is committed, cleared by Released.
    bool busy = false;
    std::vector<OutputRect> stale;
};

// Past this many stale rectangles a buffer is brought up to date whole.
constexpr size_t MostStaleRects = 32;
// Beyond this many buffers in the compositor's hands, the next present waits for one.
constexpr size_t MostBuffers = 3;

struct SurfaceState {
    SDL_Window* window = nullptr;
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    wp_viewport* viewport = nullptr;
    int logicalW = 0, logicalH = 0; // the viewport's destination
    int deviceW = 0, deviceH = 0;   // the buffers' size
    // Held by pointer, since the release listener, next and shown all keep a Buffer's address
    // while the vector grows.
    std::vector<std::unique_ptr<Buffer>> buffers;
    Buffer* next = nullptr;  // given by NextWaylandPixels
    Buffer* shown = nullptr; // the last one attached
};

SurfaceState Surface;

void Released(void* data, wl_buffer*) {
    static_cast<Buffer*>(data)->busy = false;
}

const wl_buffer_listener BufferListener = {Released};

void DestroyBuffers() {
    for (const auto& buffer : Surface.buffers) {
        wl_buffer_destroy(buffer->buffer);
        munmap(buffer->pixels, buffer->bytes);
    }
    Surface.buffers.clear();
    // Both point into the buffers just freed. With next null, a ShowWaylandPixels that follows a
    // change of size does nothing.
    Surface.next = nullptr;
    Surface.shown = nullptr;
}

// A buffer of the window's device size in shared memory, wholly stale.
Buffer* NewBuffer() {
    // Four bytes a pixel and no padding: 1000 by 500 pixels make a pitch of 4000 and 2000000
    // bytes.
    const int pitch = Surface.deviceW * 4;
    const size_t bytes = static_cast<size_t>(pitch) * Surface.deviceH;
    const int fd = memfd_create("cursor-editor-window", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // The new file is empty, and touching mapped pages past its end would kill the program, so it
    // is given its length before it is mapped.
    void* pixels = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                       ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(WaylandShm(), fd, static_cast<int32_t>(bytes));
    auto buffer = std::make_unique<Buffer>();
    // This format ignores the top byte of each word, so the window is opaque whatever the stretch
    // writes there.
    buffer->buffer = wl_shm_pool_create_buffer(pool, 0, Surface.deviceW, Surface.deviceH, pitch,
                                               WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive in the compositor, and the mapping does so here, so
    // neither the pool nor the descriptor is needed any longer.
    wl_shm_pool_destroy(pool);
    close(fd);
    buffer->pixels = static_cast<uint32_t*>(pixels);
    buffer->bytes = bytes;
    buffer->stale = {{0, 0, Surface.deviceW, Surface.deviceH}};
    wl_buffer_add_listener(buffer->buffer, &BufferListener, buffer.get());
    Surface.buffers.push_back(std::move(buffer));
    return Surface.buffers.back().get();
}

Buffer* FreeBuffer() {
    // Handles only events already read from the connection, without waiting; releases among them
    // free their buffers before the search.
    wl_display_dispatch_queue_pending(Surface.display, WaylandHostQueue());
    for (const auto& buffer : Surface.buffers) {
        if (!buffer->busy) {
            return buffer.get();
        }
    }
    if (Surface.buffers.size() < MostBuffers) {
        return NewBuffer();
    }
    // The compositor holds them all: its answer to a round trip comes after the releases.
    if (wl_display_roundtrip_queue(Surface.display, WaylandHostQueue()) < 0) {
        return nullptr;
    }
    const auto free = std::find_if(Surface.buffers.begin(), Surface.buffers.end(),
                                   [](const auto& buffer) { return !buffer->busy; });
    // Null when the compositor still keeps every buffer; no picture is drawn then.
    return free != Surface.buffers.end() ? free->get() : nullptr;
}

// Copies what the buffer lacks from the one shown last, which has all that was shown.
void BringUpToDate(Buffer& buffer) {
    const Buffer* shown = Surface.shown;
    // The buffer shown last lacks nothing. Before anything was shown there is no source to copy
    // from, so the first picture of a size has to be drawn whole.
    if (shown != nullptr && shown != &buffer) {
        for (const OutputRect& r : buffer.stale) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                // Counts pixels, not bytes: in a buffer 1000 wide, x 10 in row 2 is at 2010.
                const size_t at = static_cast<size_t>(y) * Surface.deviceW + r.x;
                std::memcpy(buffer.pixels + at, shown->pixels + at, r.w * sizeof(uint32_t));
            }
        }
    }
    buffer.stale.clear();
}

} // namespace

bool StartWaylandSurface(SDL_Window* window) {
    Surface = SurfaceState{};
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller was built with, and
    // refuses the query without it.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return false;
    }
    if (!StartWaylandOutputs(info.info.wl.display)) {
        StopWaylandOutputs();
        SDL_SetError("the Wayland compositor offers no shared memory or no viewports");
        return false;
    }
    // Set only once all else has succeeded: a window here is what tells StopWaylandSurface and
    // WaylandSurfaceSize that there is something to work on.
    Surface.window = window;
    Surface.display = info.info.wl.display;
    Surface.surface = info.info.wl.surface;
    Surface.viewport = wp_viewporter_get_viewport(WaylandViewporter(), Surface.surface);
    return true;
}

void StopWaylandSurface() {
    if (Surface.window == nullptr) {
        return;
    }
    // Buffers go before the queue they are on, and the viewport before the viewporter that made
    // it; StopWaylandOutputs destroys both of the latter.
    DestroyBuffers();
    wp_viewport_destroy(Surface.viewport);
    StopWaylandOutputs();
    Surface = SurfaceState{};
}

bool WaylandSurfaceSize(int& outW, int& outH) {
    if (Surface.window == nullptr) {
        return false;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Surface.window, &w, &h);
    const double scale = WaylandWindowScale(Surface.window);
    outW = DevicePixelsOf(w, scale);
    outH = DevicePixelsOf(h, scale);
    // Buffers of the old size cannot be reused, and what they showed goes with them.
    if (outW != Surface.deviceW || outH != Surface.deviceH) {
        DestroyBuffers();
        Surface.deviceW = outW;
        Surface.deviceH = outH;
    }
    // Checked apart from the device size, because a new scale changes the one without the other.
    // The destination takes effect with the next commit.
    if (w != Surface.logicalW || h != Surface.logicalH) {
        Surface.logicalW = w;
        Surface.logicalH = h;
        wp_viewport_set_destination(Surface.viewport, w, h);
    }
    return outW > 0 && outH > 0;
}

void WaylandPixelsPerPoint(double& sx, double& sy) {
    // Uses the sizes WaylandSurfaceSize last settled, so 1200 device pixels over 800 logical ones
    // give 1.5; before that it gives 1.
    sx = Surface.logicalW > 0 ? static_cast<double>(Surface.deviceW) / Surface.logicalW : 1.0;
    sy = Surface.logicalH > 0 ? static_cast<double>(Surface.deviceH) / Surface.logicalH : 1.0;
}

uint32_t* NextWaylandPixels(int width, int height, int& pitchBytes) {
    // The caller writes width by height pixels, so a size that is out of date must not get a
    // buffer.
    const bool sized =
        width == Surface.deviceW && height == Surface.deviceH && width > 0 && height > 0;
    Surface.next = sized ? FreeBuffer() : nullptr;
    if (Surface.next == nullptr) {
        return nullptr;
    }
    BringUpToDate(*Surface.next);
    pitchBytes = Surface.deviceW * 4;
    return Surface.next->pixels;
}

void ShowWaylandPixels(const std::vector<OutputRect>& rects) {
    Buffer* buffer = Surface.next;
    Surface.next = nullptr;
    // Without changes nothing is committed, and the buffer stays free for the next frame.
    if (buffer == nullptr || rects.empty()) {
        return;
    }
    for (const auto& other : Surface.buffers) {
        if (other.get() == buffer) {
            continue;
        }
        // A buffer with 30 stale rectangles that would get 5 more passes the limit of 32 and is
        // marked whole, which keeps the list short while a buffer goes unused.
        if (other->stale.size() + rects.size() > MostStaleRects) {
            other->stale = {{0, 0, Surface.deviceW, Surface.deviceH}};
        } else {
            other->stale.insert(other->stale.end(), rects.begin(), rects.end());
        }
    }
    // The size the viewport shows is set with the first buffer of a new size, in one commit.
    wl_surface_set_buffer_scale(Surface.surface, 1);
    wl_surface_attach(Surface.surface, buffer->buffer, 0, 0);
    for (const OutputRect& r : rects) {
        wl_surface_damage_buffer(Surface.surface, r.x, r.y, r.w, r.h);
    }
    wl_surface_commit(Surface.surface);
    // Sends the commit now; otherwise it would sit in the connection's buffer until something else
    // flushes it.
    wl_display_flush(Surface.display);
    buffer->busy = true;
    Surface.shown = buffer;
}
