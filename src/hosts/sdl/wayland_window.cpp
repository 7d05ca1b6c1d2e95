#include "wayland_window.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Vulkan's layout and values for what SDL asks, without its headers.
using VoidFunction = void (*)();
struct ExtensionProperties {
    char extensionName[256];
    uint32_t specVersion;
};
constexpr int32_t Success = 0;
constexpr int32_t Incomplete = 5;
constexpr const char* SurfaceExtensions[] = {"VK_KHR_surface", "VK_KHR_wayland_surface"};
constexpr uint32_t SurfaceExtensionCount = 2;

int32_t EnumerateInstanceExtensionProperties(const char* layer, uint32_t* count,
                                             ExtensionProperties* properties) {
    if (layer != nullptr) {
        *count = 0;
        return Success;
    }
    if (properties == nullptr) {
        *count = SurfaceExtensionCount;
        return Success;
    }
    const uint32_t given = *count < SurfaceExtensionCount ? *count : SurfaceExtensionCount;
    for (uint32_t i = 0; i < given; ++i) {
        properties[i] = ExtensionProperties{};
        std::strncpy(properties[i].extensionName, SurfaceExtensions[i],
                     sizeof properties[i].extensionName - 1);
        properties[i].specVersion = 1;
    }
    *count = given;
    return given < SurfaceExtensionCount ? Incomplete : Success;
}

// What SDL_VULKAN_LIBRARY names while the window is made: "" is the program itself to dlopen.
struct LoaderChoice {
    bool usersOwn = false;
};

LoaderChoice NameProgramAsLoader() {
    LoaderChoice choice;
    choice.usersOwn = std::getenv("SDL_VULKAN_LIBRARY") != nullptr;
    if (!choice.usersOwn) {
        setenv("SDL_VULKAN_LIBRARY", "", 1);
    }
    return choice;
}

void ForgetProgramAsLoader(const LoaderChoice& choice) {
    if (!choice.usersOwn) {
        unsetenv("SDL_VULKAN_LIBRARY");
    }
}

} // namespace

// The entry point SDL looks up in the loader it loads, exported from the program (see the
// host's CMakeLists.txt); it gives only the extension query, and only before an instance.
extern "C" __attribute__((visibility("default"))) VoidFunction
vkGetInstanceProcAddr(void* instance, const char* name) {
    if (instance == nullptr && std::strcmp(name, "vkEnumerateInstanceExtensionProperties") == 0) {
        return reinterpret_cast<VoidFunction>(&EnumerateInstanceExtensionProperties);
    }
    return nullptr;
}

SDL_Window* CreateWaylandWindow(const char* title, int w, int h, Uint32 flags) {
    const LoaderChoice choice = NameProgramAsLoader();
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, flags | SDL_WINDOW_VULKAN);
    ForgetProgramAsLoader(choice);
    if (window != nullptr) {
        return window;
    }
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}
