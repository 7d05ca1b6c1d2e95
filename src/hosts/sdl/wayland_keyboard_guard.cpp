/*
 * Stands between the Wayland library and whoever adds a keyboard listener. A listener for a
 * wl_keyboard is kept in Keyboards and the static GuardListener is registered in its stead, while
 * those for other objects pass through untouched. Each keyboard event then looks its entry up by
 * the keyboard's pointer and goes on to the kept listener. Keymap and Modifiers share the entry's
 * hasKeymap flag, which decides whether modifiers go on.
 */
#include "wayland_keyboard_guard.h"

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>
#include <vector>

namespace {

using AddListener = int (*)(wl_proxy*, void (**)(void), void*);

// A keyboard SDL listens to, and whether it has sent a keymap SDL reads.
struct GuardedKeyboard {
    wl_keyboard* keyboard;
    const wl_keyboard_listener* listener;
    bool hasKeymap;
};

AddListener LibraryAddListener = nullptr;
std::vector<GuardedKeyboard> Keyboards;

AddListener Library() {
    // RTLD_NEXT searches the objects loaded after this one, so it finds the library's function; a
    // plain lookup could find the program's own, which would then call itself without end. A
    // lookup that failed leaves null and is tried again on the next call.
    if (LibraryAddListener == nullptr) {
        LibraryAddListener =
            reinterpret_cast<AddListener>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
    }
    return LibraryAddListener;
}

GuardedKeyboard* Guarded(wl_keyboard* keyboard) {
    for (GuardedKeyboard& guarded : Keyboards) {
        if (guarded.keyboard == keyboard) {
            return &guarded;
        }
    }
    return nullptr;
}

void Keymap(void* data, wl_keyboard* keyboard, uint32_t format, int fd, uint32_t size) {
    GuardedKeyboard* guarded = Guarded(keyboard);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        guarded->hasKeymap = true;
    }
    guarded->listener->keymap(data, keyboard, format, fd, size);
}

void Enter(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface,
           wl_array* keys) {
    Guarded(keyboard)->listener->enter(data, keyboard, serial, surface, keys);
}

void Leave(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface) {
    Guarded(keyboard)->listener->leave(data, keyboard, serial, surface);
}

void Key(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key,
         uint32_t state) {
    Guarded(keyboard)->listener->key(data, keyboard, serial, time, key, state);
}

void Modifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
               uint32_t latched, uint32_t locked, uint32_t group) {
    const GuardedKeyboard* guarded = Guarded(keyboard);
    // Modifiers that come too early are dropped, not queued.
    if (guarded->hasKeymap) {
        guarded->listener->modifiers(data, keyboard, serial, depressed, latched, locked, group);
    }
}

void RepeatInfo(void* data, wl_keyboard* keyboard, int32_t rate, int32_t delay) {
    Guarded(keyboard)->listener->repeat_info(data, keyboard, rate, delay);
}

// The entries are matched by position and have to keep the order of wl_keyboard_listener's
// members.
const wl_keyboard_listener GuardListener = {Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};

} // namespace

void GuardKeyboardsWithoutKeymap() {
    Library();
}

// SDL's listener is kept for its keyboard; the keyboard listens to the guard's, with SDL's data.
// A keyboard object's listener is set once, so its place is never reused while SDL has it.
extern "C" int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
    const AddListener library = Library();
    if (library == nullptr) {
        return -1;
    }
    if (std::strcmp(wl_proxy_get_class(proxy), wl_keyboard_interface.name) != 0) {
        return library(proxy, implementation, data);
    }
    auto* keyboard = reinterpret_cast<wl_keyboard*>(proxy);
    const auto* listener = reinterpret_cast<const wl_keyboard_listener*>(implementation);
    // A new keyboard can get the address of one that is gone; its old entry is then overwritten,
    // so that it starts without a keymap again.
    if (GuardedKeyboard* guarded = Guarded(keyboard)) {
        *guarded = {keyboard, listener, false};
    } else {
        Keyboards.push_back({keyboard, listener, false});
    }
    auto* guard =
        reinterpret_cast<void (**)(void)>(const_cast<wl_keyboard_listener*>(&GuardListener));
    return library(proxy, guard, data);
}
