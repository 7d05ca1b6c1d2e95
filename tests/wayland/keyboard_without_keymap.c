/* A keyboard device on the compositor's virtual keyboard protocol that never sends a keymap, as
 * on-screen and remote-desktop keyboards may leave it. Once the compositor has the device it
 * writes "ok"; the device stays until standard input ends.
 */
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

/* GlobalAdded sets both during the first roundtrip in main; one still NULL afterwards means the
   compositor does not offer it. */
static struct zwp_virtual_keyboard_manager_v1* manager;
static struct wl_seat* seat;

/* Binds version 1 even when a higher one is advertised, and keeps only the first seat. */
static void GlobalAdded(void* data, struct wl_registry* registry, uint32_t name,
                        const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    } else if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    }
}

static void GlobalRemoved(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener RegistryListener = {GlobalAdded, GlobalRemoved};

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "keyboard_without_keymap: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, NULL);
    /* Returns once the compositor has handled the registry request, so its globals have been
       announced before the check. */
    wl_display_roundtrip(display);
    if (manager == NULL || seat == NULL) {
        fprintf(stderr, "keyboard_without_keymap: the compositor offers no virtual keyboards\n");
        return 1;
    }
    struct zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    /* The create request is only queued until now; this sends it and returns -1 if the compositor
       answers with a protocol error. */
    if (wl_display_roundtrip(display) < 0) {
        printf("error: the compositor refused the keyboard\n");
        return 1;
    }
    /* A pipe on stdout would be fully buffered, and the waiting reader would not get "ok" until
       exit. */
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("ok\n");
    char ch = 0;
    /* The bytes are thrown away; the end of input, or a read error, lets the keyboard go. */
    while (read(STDIN_FILENO, &ch, 1) > 0) {
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
