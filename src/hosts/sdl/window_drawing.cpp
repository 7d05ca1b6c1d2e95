/*
 * Puts the stretched picture into the window in one of three ways, chosen by the name of SDL's
 * running video driver. CreateDrawnWindow and StartDrawing both ask DriversWay, so the window's
 * flags suit the way it is drawn later. For a frame, ReadyDrawing gives the output size and
 * readies the texture or the shadow, and DrawFrame then takes an image made for that size. What
 * they share is in Drawing, which lasts from StartDrawing to StopDrawing.
 */
#include "window_drawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "wayland_surface.h"
#include "wayland_window.h"
#include "x_window_size.h"

namespace {

enum class DrawingWay { WindowPixels, WaylandBuffers, Renderer };

// The driver's name is null before SDL's video has started, which gives Renderer, so the video has
// to be up before a window is created.
DrawingWay DriversWay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        return DrawingWay::WindowPixels;
    }
    if (driver != nullptr && std::strcmp(driver, "wayland") == 0) {
        return DrawingWay::WaylandBuffers;
    }
    return DrawingWay::Renderer;
}

struct DrawingState {
    SDL_Window* window = nullptr;
    DrawingWay way = DrawingWay::WindowPixels;
    // Without pixels of the window's own: the renderer and its texture, the output's size.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0;
    int textureH = 0;
    // The window's own pixels: where the window is smaller than they are (SDL's size for it is
    // wrong), the picture fits the window, in their top left.
    int windowW = 0;
    // Zero means not known, and the surface's own size then counts.
    int windowH = 0;
    // Where the output's pixels are not 0xXXRRGGBB words, or are a texture's: the stretch
    // written first here.
    std::vector<uint32_t> shadow;
};

DrawingState Drawing;

// The stretch writes 0xAARRGGBB words; most X11 visuals take them as they are.
bool TakesStretchedWords(const SDL_Surface& surface) {
    // RGB888 has the same layout as ARGB8888 with the top byte unused, so both take the words
    // unchanged.
    return surface.format->format == SDL_PIXELFORMAT_RGB888 ||
           surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

// Writes the whole output or only the changes into pixels; gives the rectangles written.
std::vector<OutputRect> DrawStretch(const WindowImage& image, const Frame& frame,
                                    const FrameChanges* changes, uint32_t* pixels, int pitch) {
    // Null changes ask for the whole picture. It is needed whenever the target does not hold the
    // last one, as after a change of size.
    if (changes == nullptr) {
        DrawWholeImage(image, frame, pixels, pitch);
        return {{0, 0, image.outW, image.outH}};
    }
    return DrawChangedImage(image, frame, *changes, pixels, pitch);
}

// Straight into the window's pixels, or through the shadow with a conversion.
void DrawIntoSurface(SDL_Surface* surface, const WindowImage& image, const Frame& frame,
                     const FrameChanges* changes) {
    const bool direct = TakesStretchedWords(*surface);
    // A surface that cannot be locked has no pixels to write to, and the frame is left out.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    auto* pixels = direct ? static_cast<uint32_t*>(surface->pixels) : Drawing.shadow.data();
    // The shadow's rows are as long as the surface's, even where the picture is narrower, so the
    // offsets below hold for both.
    const int pitch = direct ? surface->pitch : surface->w * 4;
    std::vector<SDL_Rect> rects;
    for (const OutputRect& r : DrawStretch(image, frame, changes, pixels, pitch)) {
        if (!direct) {
            // The shadow is indexed in words, the surface in bytes: with a surface 640 wide and
            // two bytes a pixel, x 5 in row 3 is word 1925 of the shadow, and 10 bytes into the
            // surface's row.
            const size_t at = static_cast<size_t>(r.y) * surface->w + r.x;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, Drawing.shadow.data() + at, pitch,
                              surface->format->format,
                              static_cast<uint8_t*>(surface->pixels) + r.y * surface->pitch +
                                  r.x * surface->format->BytesPerPixel,
                              surface->pitch);
        }
        rects.push_back({r.x, r.y, r.w, r.h});
    }
    // Unlocked before the update, which hands the pixels on to the window.
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(Drawing.window, rects.data(), static_cast<int>(rects.size()));
    }
}

// The texture keeps the whole picture, so a present uploads only what changed; the renderer
// shows the whole texture each time, as a swap of buffers needs.
void DrawIntoTexture(const WindowImage& image, const Frame& frame, const FrameChanges* changes) {
    const int pitch = Drawing.textureW * 4;
    bool drawn = false;
    for (const OutputRect& r : DrawStretch(image, frame, changes, Drawing.shadow.data(), pitch)) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        const size_t at = static_cast<size_t>(r.y) * Drawing.textureW + r.x;
        // The shadow pointer is moved to the rectangle's first pixel, while the pitch stays that
        // of a full row, so SDL steps from row to row within the whole picture.
        SDL_UpdateTexture(Drawing.texture, &rect, Drawing.shadow.data() + at, pitch);
        drawn = true;
    }
    // With nothing drawn the window keeps its last picture and no present is made.
    if (drawn) {
        SDL_RenderCopy(Drawing.renderer, Drawing.texture, nullptr, nullptr);
        SDL_RenderPresent(Drawing.renderer);
    }
}

void DrawIntoWaylandBuffer(const WindowImage& image, const Frame& frame,
                           const FrameChanges* changes) {
    int pitch = 0;
    // The buffer comes with the last shown picture already in it, so drawing only the changes
    // completes it. Null leaves the frame out.
    uint32_t* pixels = NextWaylandPixels(image.outW, image.outH, pitch);
    if (pixels != nullptr) {
        ShowWaylandPixels(DrawStretch(image, frame, changes, pixels, pitch));
    }
}

bool ReadyTexture(int& outW, int& outH) {
    if (SDL_GetRendererOutputSize(Drawing.renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
        return false;
    }
    // The usual case: the size is unchanged, and the texture and shadow keep their picture.
    if (Drawing.texture != nullptr && outW == Drawing.textureW && outH == Drawing.textureH) {
        return true;
    }
    if (Drawing.texture != nullptr) {
        SDL_DestroyTexture(Drawing.texture);
    }
    Drawing.texture = SDL_CreateTexture(Drawing.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, outW, outH);
    // A size of zero marks a texture that could not be made. The next call then tries again, and
    // PixelsPerPoint falls back to 1.
    Drawing.textureW = Drawing.texture != nullptr ? outW : 0;
    Drawing.textureH = Drawing.texture != nullptr ? outH : 0;
    // The shadow is blank after a new size, as is the texture, so the next frame has to be drawn
    // whole.
    Drawing.shadow.assign(static_cast<size_t>(Drawing.textureW) * Drawing.textureH, 0);
    return Drawing.texture != nullptr;
}

} // namespace

// The Wayland buffers are in device pixels at the scale the host follows, so SDL is kept from
// scaling the surface itself.
SDL_Window* CreateDrawnWindow(const char* title, int w, int h, Uint32 flags) {
    switch (DriversWay()) {
    case DrawingWay::WindowPixels:
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        break;
    case DrawingWay::WaylandBuffers:
        return CreateWaylandWindow(title, w, h, flags);
    case DrawingWay::Renderer:
        // SDL's OpenGL renderer would make the window anew if it lacked the OpenGL flag.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
        break;
    }
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}

bool StartDrawing(SDL_Window* window) {
    // Clears the state without freeing anything, so an earlier drawing has to be ended with
    // StopDrawing first.
    Drawing = DrawingState{};
    Drawing.window = window;
    Drawing.way = DriversWay();
    // StartWaylandSurface has undone its own work when it fails, so there is nothing to stop here.
    if (Drawing.way == DrawingWay::WaylandBuffers && !StartWaylandSurface(window)) {
        return false;
    }
    if (Drawing.way == DrawingWay::Renderer) {
        // The texture is copied to the window pixel for pixel.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        Drawing.renderer = SDL_CreateRenderer(window, -1, 0);
        if (Drawing.renderer == nullptr) {
            return false;
        }
    }
    int outW = 0;
    int outH = 0;
    // A trial for its result alone: a window without pixels is found out now and not at the first
    // frame.
    if (!ReadyDrawing(outW, outH)) {
        // SDL's own reason is kept where it left one.
        if (std::strlen(SDL_GetError()) == 0) {
            SDL_SetError("the video driver gives the window no pixels to draw in");
        }
        StopDrawing();
        return false;
    }
    return true;
}

void StopDrawing() {
    if (Drawing.way == DrawingWay::WaylandBuffers) {
        StopWaylandSurface();
    }
    // The texture belongs to the renderer and has to go before it. The null checks let this run
    // after a start that got only part of the way, and a second call finds nothing to do.
    if (Drawing.texture != nullptr) {
        SDL_DestroyTexture(Drawing.texture);
    }
    if (Drawing.renderer != nullptr) {
        SDL_DestroyRenderer(Drawing.renderer);
    }
    Drawing = DrawingState{};
}

bool ReadyDrawing(int& outW, int& outH) {
    if (Drawing.way == DrawingWay::WaylandBuffers) {
        return WaylandSurfaceSize(outW, outH);
    }
    if (Drawing.renderer != nullptr) {
        return ReadyTexture(outW, outH);
    }
    // Asked for each time and not kept, because SDL replaces the window's surface when the window
    // changes size.
    SDL_Surface* surface =
        Drawing.window != nullptr ? SDL_GetWindowSurface(Drawing.window) : nullptr;
    if (surface == nullptr) {
        return false;
    }
    // The shadow is needed only for conversion; DrawIntoSurface relies on it having a word for
    // each pixel of the surface.
    if (!TakesStretchedWords(*surface)) {
        Drawing.shadow.resize(static_cast<size_t>(surface->w) * surface->h);
    }
    // The smaller of the two wins: a surface 1920 wide in a window of 1280 gives 1280, and a
    // window larger than the surface never gives more than the surface has.
    outW = Drawing.windowW > 0 ? std::min(surface->w, Drawing.windowW) : surface->w;
    outH = Drawing.windowH > 0 ? std::min(surface->h, Drawing.windowH) : surface->h;
    return true;
}

void ReadWindowSize() {
    if (Drawing.way == DrawingWay::WindowPixels && Drawing.window != nullptr &&
        !XWindowSize(Drawing.window, Drawing.windowW, Drawing.windowH)) {
        // A failed reading drops the size read before, so that a stale one does not go on cutting
        // the picture.
        Drawing.windowW = 0;
        Drawing.windowH = 0;
    }
}

void PixelsPerPoint(double& sx, double& sy) {
    sx = 1.0;
    sy = 1.0;
    if (Drawing.way == DrawingWay::WaylandBuffers) {
        WaylandPixelsPerPoint(sx, sy);
        return;
    }
    int pointsW = 0;
    int pointsH = 0;
    // The window's own pixels count one to a point, and so does a renderer that has no texture
    // yet.
    if (Drawing.renderer == nullptr || Drawing.textureW == 0) {
        return;
    }
    SDL_GetWindowSize(Drawing.window, &pointsW, &pointsH);
    if (pointsW > 0 && pointsH > 0) {
        // A texture 1600 wide in a window of 800 points gives 2.
        sx = static_cast<double>(Drawing.textureW) / pointsW;
        sy = static_cast<double>(Drawing.textureH) / pointsH;
    }
}

void DrawFrame(const WindowImage& image, const Frame& frame, const FrameChanges* changes) {
    if (Drawing.way == DrawingWay::WaylandBuffers) {
        DrawIntoWaylandBuffer(image, frame, changes);
        return;
    }
    if (Drawing.renderer != nullptr) {
        // The texture has to match exactly, since it is stretched over the whole window and its
        // width sets the shadow's rows.
        if (Drawing.texture != nullptr && image.outW == Drawing.textureW &&
            image.outH == Drawing.textureH) {
            DrawIntoTexture(image, frame, changes);
        }
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(Drawing.window);
    // A larger surface will do, as the picture lies in its top left; in a smaller one the stretch
    // would write past the end.
    if (surface != nullptr && surface->w >= image.outW && surface->h >= image.outH) {
        DrawIntoSurface(surface, image, frame, changes);
    }
}
