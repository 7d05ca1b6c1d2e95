/* The first output's pixels exactly as the compositor made them, as a binary PPM on standard
 * output, through the compositor's screen copy protocol. grim scales what it copies to the
 * outputs' logical layout, which at a fractional scale resamples every device pixel.
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "screencopy-unstable-v1-client-protocol.h"

/* Captures one output into shared memory and writes it to standard output as RGB bytes. The
   registry callback binds the three globals below, then main requests a frame and dispatches
   events until the frame callbacks have filled in a Copy. That happens in two waits: the first
   learns the buffer's format and size, the second learns whether the pixels have arrived. The
   buffer can only be made between them, because its dimensions come from the compositor. */
static struct zwlr_screencopy_manager_v1* manager;
static struct wl_output* output;
static struct wl_shm* shm;

/* Written by the frame callbacks during wl_display_dispatch and read by main between dispatches,
   so it must outlive the frame's events. The four flags start at 0, which the wait loops rely on. */
struct Copy {
    uint32_t format, width, height, stride;
    int offered, inverted, done, failed;
};

static void GlobalAdded(void* data, struct wl_registry* registry, uint32_t name,
                        const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0 && output == NULL) {
        /* The NULL test in the condition keeps the first output announced; later ones are left
           unbound. */
        output = wl_registry_bind(registry, name, &wl_output_interface, 1);
    } else if (strcmp(interface, wl_shm_interface.name) == 0) {
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    }
}

static void GlobalRemoved(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener RegistryListener = {GlobalAdded, GlobalRemoved};

static void Buffer(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t format,
                   uint32_t width, uint32_t height, uint32_t stride) {
    (void)frame;
    struct Copy* copy = data;
    copy->format = format;
    copy->width = width;
    copy->height = height;
    copy->stride = stride;
    copy->offered = 1;
}

/* The protocol sends this before ready, so inverted is settled by the time done ends the second
   wait. */
static void Flags(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t flags) {
    (void)frame;
    ((struct Copy*)data)->inverted = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

static void Ready(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t hi, uint32_t lo,
                  uint32_t ns) {
    (void)frame;
    (void)hi;
    (void)lo;
    (void)ns;
    ((struct Copy*)data)->done = 1;
}

static void Failed(void* data, struct zwlr_screencopy_frame_v1* frame) {
    (void)frame;
    ((struct Copy*)data)->failed = 1;
}

static void Damage(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t x, uint32_t y,
                   uint32_t w, uint32_t h) {
    (void)data;
    (void)frame;
    (void)x;
    (void)y;
    (void)w;
    (void)h;
}

static void Dmabuf(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t format, uint32_t w,
                   uint32_t h) {
    (void)data;
    (void)frame;
    (void)format;
    (void)w;
    (void)h;
}

static void BufferDone(void* data, struct zwlr_screencopy_frame_v1* frame) {
    (void)data;
    (void)frame;
}

/* The initialiser is positional, so the callbacks must stay in the protocol's event order. The
   last three only fill their slots. */
static const struct zwlr_screencopy_frame_v1_listener FrameListener = {
    Buffer, Flags, Ready, Failed, Damage, Dmabuf, BufferDone};

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "output_shot: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, NULL);
    /* Globals are announced as events, so without this round trip the three pointers would still
       be NULL at the check. */
    wl_display_roundtrip(display);
    if (manager == NULL || output == NULL || shm == NULL) {
        fprintf(stderr, "output_shot: the compositor offers no screen copies\n");
        return 1;
    }
    struct Copy copy = {0};
    /* The 0 leaves the cursor out of the picture. */
    struct zwlr_screencopy_frame_v1* frame =
        zwlr_screencopy_manager_v1_capture_output(manager, 0, output);
    zwlr_screencopy_frame_v1_add_listener(frame, &FrameListener, &copy);
    while (!copy.offered && !copy.failed && wl_display_dispatch(display) >= 0) {
    }
    /* Words of 0xXXRRGGBB, as the compositor's shared memory formats 0 and 1 are. */
    if (copy.failed || !copy.offered || copy.format > WL_SHM_FORMAT_XRGB8888) {
        fprintf(stderr, "output_shot: no copy in a format of 32-bit words\n");
        return 1;
    }
    /* Widened before multiplying so the product is not computed in 32 bits; a stride of 4000 and
       800 rows give 3200000 bytes. */
    const size_t bytes = (size_t)copy.stride * copy.height;
    const int fd = memfd_create("output-shot", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)bytes) != 0) {
        return 1;
    }
    /* MAP_SHARED makes what the compositor writes through the descriptor visible here. */
    unsigned char* pixels = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, (int32_t)bytes);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(
        pool, 0, (int32_t)copy.width, (int32_t)copy.height, (int32_t)copy.stride, copy.format);
    zwlr_screencopy_frame_v1_copy(frame, buffer);
    while (!copy.done && !copy.failed && wl_display_dispatch(display) >= 0) {
    }
    /* Also reached when dispatch returned an error, where neither done nor failed is set. */
    if (!copy.done) {
        fprintf(stderr, "output_shot: the copy failed\n");
        return 1;
    }
    printf("P6\n%u %u\n255\n", copy.width, copy.height);
    for (uint32_t row = 0; row < copy.height; ++row) {
        /* PPM rows run from the top, so an inverted copy is read backwards: with 800 rows, row 0
           comes from 799. */
        const uint32_t from = copy.inverted ? copy.height - 1 - row : row;
        /* The stride counts bytes, so the offset is applied before the cast to words. */
        const uint32_t* words = (const uint32_t*)(pixels + (size_t)from * copy.stride);
        for (uint32_t x = 0; x < copy.width; ++x) {
            /* The top byte is dropped: 0xFF336699 becomes 33, 66, 99 in hexadecimal. */
            const unsigned char rgb[3] = {words[x] >> 16 & 0xFF, words[x] >> 8 & 0xFF,
                                          words[x] & 0xFF};
            fwrite(rgb, 1, 3, stdout);
        }
    }
    wl_buffer_destroy(buffer);
    wl_shm_pool_destroy(pool);
    munmap(pixels, bytes);
    close(fd);
    zwlr_screencopy_frame_v1_destroy(frame);
    zwlr_screencopy_manager_v1_destroy(manager);
    wl_output_destroy(output);
    wl_shm_destroy(shm);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    /* Buffered output may fail only when flushed, so the exit code depends on it. */
    return fflush(stdout) == 0 ? 0 : 1;
}
