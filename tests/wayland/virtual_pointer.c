/* A pointer device for the Wayland window tests, on the compositor's virtual pointer protocol.
 * It reads commands from standard input, one a line, and answers each with "ok" once the
 * compositor has taken it (or "error" and ends):
 *   move X Y W H    the pointer to (X, Y) of a W by H frame over the whole output layout
 *   press           the left button down
 *   release         the left button up
 */
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "virtual-pointer-unstable-v1-client-protocol.h"

/* The left button's Linux input event code. */
#define LEFT_BUTTON 0x110

static struct zwlr_virtual_pointer_manager_v1* manager;

static void GlobalAdded(void* data, struct wl_registry* registry, uint32_t name,
                        const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    }
}

static void GlobalRemoved(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener RegistryListener = {GlobalAdded, GlobalRemoved};

static uint32_t NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, NULL);
    wl_display_roundtrip(display);
    if (manager == NULL) {
        fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, NULL);
    wl_display_roundtrip(display);
    setvbuf(stdout, NULL, _IOLBF, 0);
    char line[128];
    while (fgets(line, sizeof line, stdin) != NULL) {
        unsigned x = 0, y = 0, w = 0, h = 0;
        if (sscanf(line, "move %u %u %u %u", &x, &y, &w, &h) == 4) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, w, h);
        } else if (strcmp(line, "press\n") == 0 || strcmp(line, "release\n") == 0) {
            zwlr_virtual_pointer_v1_button(pointer, NowMs(), LEFT_BUTTON, line[0] == 'p');
        } else {
            printf("error: %s", line);
            return 1;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) {
            printf("error: the compositor went away\n");
            return 1;
        }
        printf("ok\n");
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
