// A Wayland display between a client and the compositor at which every keyboard sends no
// keymap (wl_keyboard.keymap with the no_keymap format), as a seat whose keyboard is a virtual
// one that never sent a keymap shows it to its clients. sway itself gives each virtual keyboard
// a keymap of its own, so without the proxy no client of a headless sway sees a keyboard
// without one. Everything else passes as it is, file descriptors and all.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class KeymapDroppingProxy {
  public:
    // Listens at runtimeDir/name and connects each client to runtimeDir/compositor.
    KeymapDroppingProxy(const std::string& runtimeDir, const std::string& name,
                        const std::string& compositor);
    ~KeymapDroppingProxy();
    KeymapDroppingProxy(const KeymapDroppingProxy&) = delete;
    KeymapDroppingProxy& operator=(const KeymapDroppingProxy&) = delete;
    bool Listening() const { return listener_ >= 0; }
    // The keymaps turned into none so far.
    int KeymapsDropped() const { return dropped_; }

  private:
    void Accept();
    void Pass(int client, int compositor);
    int listener_ = -1;
    std::string path_;
    std::string compositorPath_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> dropped_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};
