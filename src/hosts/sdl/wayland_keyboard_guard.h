// SDL 2.26 reads a Wayland keyboard's modifiers through the keymap the keyboard sent, and ends
// the program with a segmentation fault when it sent none, as a virtual keyboard of an on-screen
// or remote-desktop tool may. The program's own wl_proxy_add_listener, which the dynamic linker
// gives SDL in place of the Wayland library's, puts itself between each keyboard and SDL and
// holds the modifiers back until the keyboard has sent a keymap SDL reads (XKB text); the rest
// goes through as it comes.
#pragma once

// Looks up the Wayland library's own function that the program's stands in for; call before
// SDL's video starts.
void GuardKeyboardsWithoutKeymap();
