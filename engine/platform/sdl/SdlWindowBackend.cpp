/*
 * Opens a resizable window with an SDL renderer and puts finished frames on the screen. create()
 * acquires the video subsystem, the window and the renderer in that order, undoing the earlier
 * steps when a later one fails; the destructor releases them in reverse. A frame goes out through
 * endFrame(), which presents all of it, or through present(), which in software sends only the
 * changed rectangles.
 */
#include "engine/platform/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Shrinks the requested size to 90 % of the usable screen height, keeping the portrait shape.
void fitToDisplay(int& w, int& h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    int maxH = usable.h * 9 / 10;
    if (h <= maxH) return;
    // With 800 usable rows maxH is 720, so 450x800 becomes 405x720. The width is worked out first
    // because it needs the old height.
    w = std::max(1, w * maxH / h);
    h = maxH;
}
}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("window: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when it creates a renderer, so it is set before either attempt below.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    int w = std::max(1, options.width), h = std::max(1, options.height);
    if (options.fitToScreen) fitToDisplay(w, h);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error(std::string("window: cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!options.software)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Null here means either that software was asked for or that the accelerated attempt failed;
    // only the second is logged.
    if (!renderer) {
        if (!options.software)
            Log::info(std::string("window: no accelerated renderer (") + SDL_GetError() +
                      "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::error(std::string("window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(window, renderer));
}

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRendererBackend(renderer), window_(window) {}

SdlWindowBackend::~SdlWindowBackend() {
    // The renderer belongs to the window, so it goes first; the base destructor would run too
    // late.
    releaseRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::endFrame() {
    // The window is what gets shown, so drawing returns to target 0 before presenting.
    if (renderTarget() != 0) setRenderTarget(0);
    SDL_RenderPresent(sdlRenderer());
}

void SdlWindowBackend::present(const std::vector<RectI>& areas) {
    if (!keepsScreen()) {
        endFrame();
        return;
    }
    if (renderTarget() != 0) setRenderTarget(0);
    if (areas.empty()) return;
    // The software renderer's present shows the whole surface; the surface is the window's
    // own, so once the drawing is done only the changed parts need to go out.
    SDL_RenderFlush(sdlRenderer());
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const RectI& a : areas)
        if (!a.empty()) rects.push_back({a.x, a.y, a.w, a.h});
    if (rects.empty()) return;
    // If the partial update fails, the whole frame is presented instead.
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(sdlRenderer());
}

}  // namespace eng
