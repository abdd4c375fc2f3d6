/*
 * Pairs a 32-bit memory surface with a software renderer that draws into it: create() hands both
 * to one object, endFrame() flushes the queued drawing into the surface, and the destructor tears
 * the two down in reverse order.
 */
#include "engine/platform/sdl/SdlSurfaceBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<SdlSurfaceBackend> SdlSurfaceBackend::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("render: cannot create an off-screen target of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    // Opaque like a window's surface, so both read back the same pixels; render targets keep
    // their alpha.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        Log::error(std::string("render: cannot create an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws into the surface without owning it, so a failure here has to free the
    // surface by hand.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlSurfaceBackend>(new SdlSurfaceBackend(renderer, surface));
}

SdlSurfaceBackend::SdlSurfaceBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRendererBackend(renderer), surface_(surface) {}

SdlSurfaceBackend::~SdlSurfaceBackend() {
    // The base destructor runs after this body, so the renderer is released here, while the
    // surface it draws into still exists.
    releaseRenderer();
    SDL_FreeSurface(surface_);
}

void SdlSurfaceBackend::endFrame() { SDL_RenderFlush(sdlRenderer()); }

}  // namespace eng
