// The floor an SDL2 window reaches on this machine, for the benchmark: it opens a window sized
// as the editor's first window, shows one 320x200 frame scaled up to 4:3 with SDL's software
// renderer and waits for events. A press of any button turns the frame from light grey to black
// or back, so that the time from a click to the changed frame can be read from outside.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Floor {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    bool dark = false;
};

void Show(Floor& floor) {
    std::vector<uint32_t> pixels(320 * 200, floor.dark ? 0xFF000000u : 0xFFAAAAAAu);
    SDL_UpdateTexture(floor.frame, nullptr, pixels.data(), 320 * 4);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(floor.renderer, &w, &h);
    const int areaW = std::min(w, h * 4 / 3);
    const int areaH = areaW * 3 / 4;
    const SDL_Rect area = {(w - areaW) / 2, (h - areaH) / 2, areaW, areaH};
    SDL_SetRenderDrawColor(floor.renderer, 0, 0, 0, 255);
    SDL_RenderClear(floor.renderer);
    SDL_RenderCopy(floor.renderer, floor.frame, nullptr, &area);
    SDL_RenderPresent(floor.renderer);
}

} // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int factor = std::max(1, std::min(usable.w * 85 / 100 / 320, usable.h * 85 / 100 / 240));
    SDL_Window* window =
        SDL_CreateWindow("SDL floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * factor,
                         240 * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    Floor floor;
    floor.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    floor.frame = SDL_CreateTexture(floor.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, 320, 200);
    Show(floor);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            floor.dark = !floor.dark;
            Show(floor);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Show(floor);
        }
    }
    SDL_Quit();
    return 0;
}
