// The floor an SDL2 window reaches on this machine, for the benchmark: it opens a window sized
// as the editor's first window, shows one 320x200 frame scaled up to 4:3 with SDL's software
// renderer and waits for events. A press of any button turns the frame from light grey to black
// or back, so that the time from a click to the changed frame can be read from outside; Alt+Enter
// switches full screen on and off.
//
//   sdl_floor [--redraw-on-motion]
//
// With --redraw-on-motion it is the floor of a program that draws its own pointer the plain way:
// every pointer motion clears the window, draws a black-edged white arrow into the frame with its
// tip at the picture pixel under the pointer, scales the whole frame to the window and presents
// the whole window. The desktop's pointer is hidden then, as such a program hides it.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int FrameW = 320;
constexpr int FrameH = 200;
constexpr int ArrowRows = 11;

struct Floor {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(FrameW * FrameH);
    SDL_Rect area{0, 0, 1, 1}; // the frame's place in the window's output pixels
    bool dark = false;
    bool drawsPointer = false;
    int pointerX = -1; // the picture pixel under the pointer; -1 before the first motion
    int pointerY = -1;
};

// Row r of the arrow spans columns 0 to r: black at both ends, white between.
void DrawArrow(Floor& floor) {
    for (int row = 0; row < ArrowRows && floor.pointerY + row < FrameH; ++row) {
        for (int col = 0; col <= row && floor.pointerX + col < FrameW; ++col) {
            const bool edge = col == 0 || col == row || row == ArrowRows - 1;
            floor.pixels[(floor.pointerY + row) * FrameW + floor.pointerX + col] =
                edge ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

void Show(Floor& floor) {
    std::fill(floor.pixels.begin(), floor.pixels.end(), floor.dark ? 0xFF000000u : 0xFFAAAAAAu);
    if (floor.drawsPointer && floor.pointerX >= 0) {
        DrawArrow(floor);
    }
    SDL_UpdateTexture(floor.frame, nullptr, floor.pixels.data(), FrameW * 4);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(floor.renderer, &w, &h);
    const int areaW = std::min(w, h * 4 / 3);
    const int areaH = areaW * 3 / 4;
    floor.area = {(w - areaW) / 2, (h - areaH) / 2, areaW, areaH};
    SDL_SetRenderDrawColor(floor.renderer, 0, 0, 0, 255);
    SDL_RenderClear(floor.renderer);
    SDL_RenderCopy(floor.renderer, floor.frame, nullptr, &floor.area);
    SDL_RenderPresent(floor.renderer);
}

// Window points are output pixels here: the floor's window is never on a HiDPI output.
void PointerMoved(Floor& floor, int wx, int wy) {
    const int x = (wx - floor.area.x) * FrameW / floor.area.w;
    const int y = (wy - floor.area.y) * FrameH / floor.area.h;
    floor.pointerX = std::clamp(x, 0, FrameW - 1);
    floor.pointerY = std::clamp(y, 0, FrameH - 1);
    Show(floor);
}

void ToggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace

int main(int argc, char** argv) {
    Floor floor;
    floor.drawsPointer = argc > 1 && std::strcmp(argv[1], "--redraw-on-motion") == 0;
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
    floor.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    floor.frame = SDL_CreateTexture(floor.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, FrameW, FrameH);
    if (floor.drawsPointer) {
        SDL_ShowCursor(SDL_DISABLE);
    }
    Show(floor);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            floor.dark = !floor.dark;
            Show(floor);
        } else if (event.type == SDL_MOUSEMOTION && floor.drawsPointer) {
            PointerMoved(floor, event.motion.x, event.motion.y);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN &&
                   (event.key.keysym.mod & KMOD_ALT) != 0 && event.key.repeat == 0) {
            ToggleFullscreen(window);
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            Show(floor);
        }
    }
    SDL_Quit();
    return 0;
}
